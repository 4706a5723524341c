#include "gui/frame/guipropertyeditrules.h"

#include <gtest/gtest.h>

#include "core/objmodel/rights/propertyeditable.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

constexpr uint32_t kStyleFolderPath = 2829;
constexpr uint32_t kWindowStyles = 966;
constexpr uint32_t kCaption = 50001;
constexpr int32_t kStyledSettingsClass = 46;
constexpr uint32_t kMenuAlias = 270;

class GuiPropertyEditRulesTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    WorkspaceFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"ZTGWorkspace_StyleManagement", kZTGWorkspace_StyleManagement,
                              kValueTypeEnum, false, false);
    root->RegisterPropertyDef(def, L"ZTGWorkspace_StyleXMLFolderPath", kStyleFolderPath, kValueTypeSymbol,
                              false, false);
    root->RegisterPropertyDef(def, L"ZTGWindowProps_WindowStyles", kWindowStyles, kValueTypeObject, false,
                              false);
    root->RegisterPropertyDef(def, L"Caption", kCaption, kValueTypeSymbol, false, false);
  }
  void SetManagement(uint32_t id, int32_t on) {
    workspace->RemovePropertyValueAt(id, -1, false);
    workspace->PutPropertyValue(id, CZTValue(CZTEnum(on)), 0);
  }
};

TEST_F(GuiPropertyEditRulesTest, StyleFolderIsTheMenusUnderStyleManagement) {
  struct Case {
    int32_t style;
    int32_t menu;
    bool editable;
  } cases[] = {{1, 1, false}, {1, 0, true}, {0, 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.style << k.menu);
    SetManagement(kZTGWorkspace_StyleManagement, k.style);
    SetManagement(kZTGWorkspace_MenuManagement, k.menu);
    EXPECT_EQ(IsPropertyEditable(workspace, kStyleFolderPath, nullptr), k.editable);
  }
}

TEST_F(GuiPropertyEditRulesTest, StyleMembershipOfSettingsIsNeverEditedDirectly) {
  root->LookupOrCreateClassDef(kStyledSettingsClass, CZTStringPool::Instance().Intern(L"Settings"));
  CZTObject settings(L"settings", kStyledSettingsClass);
  EXPECT_FALSE(IsPropertyEditable(&settings, kWindowStyles, nullptr));
  EXPECT_TRUE(IsPropertyEditable(&settings, kCaption, nullptr));
}

TEST_F(GuiPropertyEditRulesTest, MenuCommandsOfTheCustomMenu) {
  auto& pool = CZTStringPool::Instance();
  root->LookupOrCreateClassDef(104, pool.Intern(L"Menu"));
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Command_Menu_SortOrder", 3894, kValueTypeInt4, false, false);
  root->RegisterPropertyDef(def, L"Command_Menu_Caption", 846, kValueTypeSymbol, false, false);
  if (root->GetPropertyDef(kMenuAlias) == nullptr)
    root->RegisterPropertyDef(def, L"DisplayAlias", kMenuAlias, kValueTypeSymbol, false, false);
  auto make = [](CZTObject* parent, const wchar_t* code, int32_t cls) {
    auto* object = new CZTObject(code, cls);
    CZTObject::LinkChild(parent, object);
    return object;
  };
  CZTObject* customMenu = make(project, L"CustomMenu", kZTOObject);
  CZTObject* folder = make(customMenu, L"Default", 104);
  CZTObject* command = make(folder, L"Open", 104);
  CZTObject* system = make(customMenu, L"SystemDefault", 104);
  CZTObject* fixed = make(system, L"Save", 104);
  struct Case {
    const CZTObject* object;
    uint32_t id;
    bool editable;
  } cases[] = {
      {folder, kMenuAlias, false}, {command, kMenuAlias, true},
      {folder, 3894, true},                        {command, 3894, false},
      {folder, 846, false},                        {command, 846, true},
      // Nothing of the system's default menu is edited.
      {fixed, 846, false},                         {fixed, kMenuAlias, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.object->GetCode() << " " << k.id);
    EXPECT_EQ(IsPropertyEditable(k.object, k.id, nullptr), k.editable);
  }
  // Without a login user the user administers: the switches are free.
  SetManagement(kZTGWorkspace_MenuManagement, 0);
  EXPECT_TRUE(IsPropertyEditable(workspace, kZTGWorkspace_MenuManagement, nullptr));
}

}  // namespace
