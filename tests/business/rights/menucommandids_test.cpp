#include "business/rights/menucommandids.h"

#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/undo/undoableedit.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

constexpr uint32_t kCmdID = 847;

class MenuCommandIDsTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    root->LookupOrCreateClassDef(104, CZTStringPool::Instance().Intern(L"Menu"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Command_Menu_CmdID", kCmdID, kValueTypeInt4, false, false);
    project = CZTBProject::From(root->CreateProject(L"P"));
    customMenu = Menu(project, L"CustomMenu", -1);
  }
  CZTObject* Menu(CZTObject* parent, const wchar_t* code, int32_t id) {
    auto* menu = new CZTObject(code, 104);
    CZTObject::LinkChild(parent, menu);
    if (id >= 0) menu->PutPropertyValue(kCmdID, CZTValue(id), 0);
    return menu;
  }
  static int32_t IdOf(CZTObject* menu) { return GetAsInteger(menu, kCmdID, 1, -1); }
  CZTBProject* project = nullptr;
  CZTObject* customMenu = nullptr;
};

TEST_F(MenuCommandIDsTest, CopiesTakeTheFreeIdsInOrderAndFoldersKeepNone) {
  Menu(customMenu, L"A", 0xD000);
  Menu(customMenu, L"B", 0xD002);
  // A copied folder without id holding three commands with ids.
  CZTObject copies(L"Copies", 104);
  CZTObject* folder = Menu(&copies, L"Folder", -1);
  CZTObject* first = Menu(folder, L"1", 0xD000);
  CZTObject* second = Menu(folder, L"2", 0xD002);
  CZTObject* third = Menu(folder, L"3", 0xD7FF);
  MenuCommandIDSet used;
  ASSERT_TRUE(CollectUsedMenuCommandIDs(used));
  int32_t position = 0;
  EXPECT_TRUE(AssignFreeMenuCommandIDs(folder, used, position, nullptr, false));
  EXPECT_EQ(IdOf(folder), -1);
  EXPECT_EQ(IdOf(first), 0xD001);
  EXPECT_EQ(IdOf(second), 0xD003);
  EXPECT_EQ(IdOf(third), 0xD004);
  EXPECT_EQ(position, 5);
  EXPECT_FALSE(AssignFreeMenuCommandIDs(nullptr, used, position, nullptr, false));
}

TEST_F(MenuCommandIDsTest, AllIdsInUseLeaveNoneFree) {
  MenuCommandIDSet used;
  for (int32_t bit = 0; bit < MenuCommandIDSet::kCount; ++bit) used.MarkUsed(bit);
  EXPECT_FALSE(CollectUsedMenuCommandIDs(used));
  CZTObject command(L"C", 104);
  command.PutPropertyValue(kCmdID, CZTValue(0xD010), 0);
  int32_t position = 0;
  EXPECT_FALSE(AssignFreeMenuCommandIDs(&command, used, position, nullptr, false));
  EXPECT_EQ(IdOf(&command), 0xD010);
}

}  // namespace
