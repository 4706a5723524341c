// The window-style rules that editing, deleting and the container classes
// of window settings follow.
#include <gtest/gtest.h>

#include "core/objmodel/rights/objectrules.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/gui/props/windowsettingsfixture.h"

namespace {

enum : uint32_t {
  kStyleID = 1858,
  kLastStyle = 973,
  kAlias = 2775,
  kEditableUser = 3927,
  kShared = 2263,
  kCaptionText = 50001,
};

class WindowStyleRulesTest : public WindowSettingsFixture {
 protected:
  void SetUp() override {
    WindowSettingsFixture::SetUp();
    const struct {
      uint32_t id;
      const wchar_t* code;
      TValueType type;
    } rows[] = {{kStyleID, L"ZTGWindowProps_StyleID", kValueTypeInt4},
                {kLastStyle, L"ZTGWindowProps_LastStyle", kValueTypeObject},
                {kAlias, L"ZTGWindowProps_Alias", kValueTypeSymbol},
                {kEditableUser, L"ZTGWindowProps_EditableUser", kValueTypeObject},
                {kShared, L"ZTGWindowProps_Shared", kValueTypeBool},
                {kCaptionText, L"Caption", kValueTypeSymbol}};
    for (const auto& row : rows) {
      CZTPropertyDef* def = nullptr;
      if (root->GetPropertyDef(row.id) == nullptr) root->RegisterPropertyDef(def, row.code, row.id, row.type, false, false);
    }
    views = dynamic_cast<CZTGViews*>(root->CreateObject(L"Views", 42, true, true));
    ASSERT_NE(views, nullptr);
    workspace->AddProjectViews(views);
    tableStyles = AddCategory(views, 1);
  }
  // A style of the table category with the standard-style id.
  CZTGDockingViewProps* Style(int32_t styleID) {
    CZTGDockingViewProps* style = MakeWindow(155);
    EXPECT_NE(style, nullptr);
    style->SetWindowStyles(tableStyles);
    if (styleID != 0) style->PutPropertyValue(kStyleID, CZTValue(styleID), 0);
    return style;
  }
  CZTGViews* views = nullptr;
  CZTGWindowStyles* tableStyles = nullptr;
};

TEST_F(WindowStyleRulesTest, ReservedStylesKeepTheirSettingsUntilAStyleWasApplied) {
  CZTGDockingViewProps* standard = Style(3);
  CZTGDockingViewProps* own = Style(0);
  EXPECT_TRUE(standard->IsReservedStyle());
  EXPECT_FALSE(own->IsReservedStyle());
  struct Case {
    CZTGWindowProps* window;
    uint32_t id;
    bool editable;
  } cases[] = {
      {own, kCaptionText, true},   {standard, kCaptionText, false},
      // Only a reserved style is given an alias.
      {standard, kAlias, true},    {own, kAlias, false},
      {own, kShared, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.window->IsReservedStyle() << " " << k.id);
    EXPECT_EQ(IsPropertyEditable(k.window, k.id, nullptr), k.editable);
  }
  // Once a style was applied the window is the user's own.
  standard->PutPropertyValue(kLastStyle, CZTValue(static_cast<CZTObject*>(own)), 0);
  EXPECT_EQ(standard->GetLastStyle(), own);
  EXPECT_TRUE(IsPropertyEditable(standard, kCaptionText, nullptr));
  // The organiser speaks for its window.
  EXPECT_TRUE(IsPropertyEditable(own->GetPropertyOrganizer(), kCaptionText, nullptr));
}

TEST_F(WindowStyleRulesTest, StylesAndTheirOrganisersAreDeletedByTheEditingRule) {
  CZTGDockingViewProps* standard = Style(2);
  CZTGDockingViewProps* own = Style(0);
  EXPECT_FALSE(IsObjectDeletable(standard));
  EXPECT_TRUE(IsObjectDeletable(own));
  EXPECT_FALSE(IsObjectDeletable(standard->GetPropertyOrganizer()));
  EXPECT_TRUE(IsObjectDeletable(own->GetPropertyOrganizer()));
}

TEST_F(WindowStyleRulesTest, StyleContainersHoldTheirCategorysWindowKind) {
  CZTGWindowStyles* dialogs = AddCategory(views, 7);
  CZTGWindowStyles* masters = AddCategory(views, 3);
  CZTGWindowStyles* html = AddCategory(views, 8);
  EXPECT_EQ(GetContainedClassID(dialogs), 46);
  EXPECT_EQ(GetContainedClassID(masters), 47);
  EXPECT_EQ(GetContainedClassID(html), 121);
  // A container of a class inside the table category holds docking views.
  auto* byClass = new CZTGWindowStyles(L"Order");
  CZTObject::LinkChild(tableStyles, byClass);
  EXPECT_EQ(GetContainedClassID(byClass), 47);
  EXPECT_EQ(GetContainedClassID(tableStyles), 121);
}

}  // namespace
