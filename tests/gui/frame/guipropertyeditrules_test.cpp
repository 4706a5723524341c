#include "gui/frame/guipropertyeditrules.h"

#include <gtest/gtest.h>

#include "core/objmodel/rights/propertyeditable.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

constexpr uint32_t kStyleFolderPath = 2829;
constexpr uint32_t kWindowStyles = 966;
constexpr uint32_t kCaption = 50001;
constexpr int32_t kStyledSettingsClass = 46;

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

}  // namespace
