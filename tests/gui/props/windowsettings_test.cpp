#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "core/objmodel/objects/referencesfromtext.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"
#include "tests/gui/props/windowsettingsfixture.h"

namespace {

using WindowSettingsTest = WindowSettingsFixture;

TEST_F(WindowSettingsTest, FactoryMakesOrganisersOfEachCategoryUnderClassNumber41) {
  struct Case {
    int32_t number;
    const wchar_t* categoryName;
  };
  const Case cases[] = {
      {41, L"PropertyOrganizer"},
      {155, L"TableWindowStyle"},
      {158, L"ChartWindowStyle"},
      {159, L"EasyMasterWindowStyle"},
      {160, L"WorkInstructionsWindowStyle"},
      {161, L"ObjectWindowStyle"},
      {162, L"PropertiesWindowStyle"},
      {163, L"MessageWindowStyle"},
      {178, L"GraphicalBOMViewStyle"},
      {179, L"HTMLViewStyle"},
      {186, L"DispatchingViewStyle"},
      {191, L"PurchaseEasyMasterWindowStyle"},
      {220, L"ObjectBrowserWindowStyle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    CZTObject* made = root->CreateObject(L"Organizer", c.number, true, true);
    CZTGPropertyOrganizer* organizer = AsPropertyOrganizer(made);
    ASSERT_NE(organizer, nullptr);
    EXPECT_EQ(organizer->GetClassID(), 41);
    EXPECT_EQ(DefinedClass(organizer), c.number);
    EXPECT_STREQ(GetStyleCategoryName(c.number), c.categoryName);
    EXPECT_TRUE(IsPropertyOrganizerClassID(c.number));
    EXPECT_EQ(organizer->IsMessageWindowOrganizer(), c.number == 163);
    EXPECT_EQ(organizer->IsObjectBrowserWindowOrganizer(), c.number == 220);
    EXPECT_EQ(organizer->IsDispatchingViewOrganizer(), c.number == 186);
    EXPECT_EQ(organizer->IsWorkInstructionsWindowOrganizer(), c.number == 160);
    root->UnregisterObjectID(made);
    delete made;
  }
  EXPECT_STREQ(GetStyleCategoryName(156), L"PropertyOrganizer");
  for (int32_t number : {156, 157, 40}) EXPECT_FALSE(IsPropertyOrganizerClassID(number)) << number;
  for (int32_t number : {44, 45, 50, 70}) EXPECT_FALSE(IsSettingsClassID(number)) << number;
  for (int32_t number : {43, 46, 47, 219}) EXPECT_TRUE(IsSettingsClassID(number)) << number;
}

TEST_F(WindowSettingsTest, FactoryMakesWindowSettingsContainersAndViewsButNotTheAbstractBase) {
  EXPECT_EQ(root->CreateObject(L"WindowProps", CZTGWindowProps::kClassNumber, true, true), nullptr);

  CZTObject* docking = root->CreateObject(L"Docking", 47, true, true);
  ASSERT_NE(dynamic_cast<CZTGDockingViewProps*>(docking), nullptr);
  EXPECT_EQ(docking->GetClassID(), 47);
  CZTObject* bar = root->CreateObject(L"Bar", 46, true, true);
  auto* barProps = dynamic_cast<CZTGControlBarProps*>(bar);
  ASSERT_NE(barProps, nullptr);
  EXPECT_EQ(bar->GetClassID(), 43);  // control bars answer the window settings' number
  EXPECT_EQ(barProps->GetWindowKind(), 1);
  EXPECT_EQ(barProps->GetDefaultState(), 9);
  CZTObject* styles = root->CreateObject(L"Styles", 121, true, true);
  EXPECT_NE(dynamic_cast<CZTGWindowStyles*>(styles), nullptr);
  CZTObject* views = root->CreateObject(L"Views", 42, true, true);
  EXPECT_NE(dynamic_cast<CZTGViews*>(views), nullptr);
  for (CZTObject* object : {docking, bar, styles, views}) {
    root->UnregisterObjectID(object);
    delete object;
  }
}

TEST_F(WindowSettingsTest, NewWindowSettingsOwnAGenericOrganiserAndAGuidExceptWhileReading) {
  auto* props = dynamic_cast<CZTGDockingViewProps*>(
      project->CreateChildOfClass(L"Window", 0, CZTGDockingViewProps::kClassNumber, true, true));
  ASSERT_NE(props, nullptr);
  CZTGPropertyOrganizer* organizer = props->GetPropertyOrganizer();
  ASSERT_NE(organizer, nullptr);
  EXPECT_STREQ(organizer->GetCode(), L"PropertyOrganizer");
  EXPECT_EQ(DefinedClass(organizer), 41);
  InternedString guid = nullptr;
  GetAsSymbol(props, kZTGWindowProps_GUID, 1, guid, nullptr);
  ASSERT_NE(guid, nullptr);
  EXPECT_NE(std::wcslen(guid), 0u);

  root->SetEditMode(kEditMode_Reading);
  CZTObject* read = root->CreateObject(L"Read", CZTGDockingViewProps::kClassNumber, true, true);
  root->SetEditMode(kEditMode_SetUp);
  auto* readProps = dynamic_cast<CZTGWindowProps*>(read);
  ASSERT_NE(readProps, nullptr);
  EXPECT_EQ(readProps->GetPropertyOrganizer(), nullptr);
  EXPECT_EQ(readProps->GetValueCount(kZTGWindowProps_GUID), 0);
  root->UnregisterObjectID(read);
  delete read;
}

TEST_F(WindowSettingsTest, OrganiserOfACategoryReplacesTheGenericOneAndLinksTheWindow) {
  CZTGDockingViewProps* props = MakeWindow(155);
  ASSERT_NE(props, nullptr);
  CZTGPropertyOrganizer* organizer = props->GetPropertyOrganizer();
  ASSERT_NE(dynamic_cast<CZTGTableWindowPropsOrganizer*>(organizer), nullptr);
  EXPECT_STREQ(organizer->GetCode(), L"TableWindowStyle");
  EXPECT_EQ(organizer->GetDockingViewProps(), props);
  EXPECT_EQ(organizer->GetMainWindowProps(), props);
  EXPECT_EQ(organizer->GetControlBarProps(), nullptr);
  EXPECT_TRUE(organizer->GetClassDef()->HasUsableProperty(kZTGPropertyOrganizer_DockingViewProps));

  // Asking for the class it already serves keeps it; nothing new while saving.
  EXPECT_EQ(props->GetOrCreatePropertyOrganizer(155, false), organizer);
  root->SetEditMode(kEditMode_Saving);
  EXPECT_EQ(props->GetOrCreatePropertyOrganizer(163, false), nullptr);
  root->SetEditMode(kEditMode_SetUp);
  EXPECT_EQ(props->GetPropertyOrganizer(), organizer);

  CZTGPropertyOrganizer* forced = props->GetOrCreatePropertyOrganizer(155, true);
  ASSERT_NE(forced, nullptr);
  EXPECT_EQ(props->GetPropertyOrganizer(), forced);
  EXPECT_EQ(props->GetValueCount(kZTGWindowProps_PropertyOrganizer), 1);

  auto* bar = dynamic_cast<CZTGControlBarProps*>(
      project->CreateChildOfClass(L"Bar", 0, CZTGControlBarProps::kClassNumber, true, true));
  ASSERT_NE(bar, nullptr);
  CZTGPropertyOrganizer* barOrganizer = bar->GetOrCreatePropertyOrganizer(163, false);
  ASSERT_NE(barOrganizer, nullptr);
  EXPECT_EQ(barOrganizer->GetControlBarProps(), bar);
  EXPECT_EQ(barOrganizer->GetMainWindowProps(), bar);
}

class StyleContainerTest : public WindowSettingsFixture {
 protected:
  void SetUp() override {
    WindowSettingsFixture::SetUp();
    projectViews = dynamic_cast<CZTGViews*>(root->CreateObject(L"Views", 42, true, true));
    globalViews = dynamic_cast<CZTGViews*>(root->CreateObject(L"GlobalViews", 42, true, true));
    ASSERT_NE(projectViews, nullptr);
    ASSERT_NE(globalViews, nullptr);
    workspace->AddProjectViews(projectViews);
    ASSERT_TRUE(workspace->SetGlobalViews(globalViews));
    tableStyles = AddCategory(projectViews, 1);
    htmlStyles = AddCategory(projectViews, 8);
    messageStyles = AddCategory(globalViews, 7);
  }
  CZTGViews* projectViews = nullptr;
  CZTGViews* globalViews = nullptr;
  CZTGWindowStyles* tableStyles = nullptr;
  CZTGWindowStyles* htmlStyles = nullptr;
  CZTGWindowStyles* messageStyles = nullptr;
};

TEST_F(StyleContainerTest, CategoryContainersHangUnderTheViewsStyleRoot) {
  ASSERT_NE(tableStyles, nullptr);
  EXPECT_STREQ(tableStyles->GetCode(), L"TableView");
  CZTGWindowStyles* root1 = projectViews->GetWindowStylesRoot();
  ASSERT_NE(root1, nullptr);
  EXPECT_STREQ(root1->GetCode(), L"WindowStyles");
  EXPECT_EQ(tableStyles->GetParent(), root1);
  EXPECT_EQ(projectViews->GetCategoryWindowStyles(1, true), tableStyles);
  EXPECT_EQ(projectViews->GetCategoryWindowStyles(2, false), nullptr);
  EXPECT_EQ(root1->GetChildCount(), 2);  // looking without create made nothing
  EXPECT_EQ(projectViews->GetCategoryWindowStyles(13, true), nullptr);
  EXPECT_EQ(root1->GetChildCount(), 2);
}

TEST_F(StyleContainerTest, OrganiserFindsTheContainerOfItsCategoryInTheRightViews) {
  struct Case {
    int32_t organizerClass;
    CZTGWindowStyles* expected;
  };
  const Case cases[] = {
      {155, tableStyles},    // project views
      {179, htmlStyles},     // project views
      {163, messageStyles},  // global views
      {158, nullptr},        // category container missing: not made
      {220, nullptr},        // global category missing
      {41, nullptr},         // the generic organiser has no category
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.organizerClass);
    CZTObject* made = root->CreateObject(L"Organizer", c.organizerClass, true, true);
    auto* organizer = AsPropertyOrganizer(made);
    ASSERT_NE(organizer, nullptr);
    EXPECT_EQ(GetStylesOfOrganizer(organizer), c.expected);
    EXPECT_EQ(GetStylesOfOrganizerClass(c.organizerClass), c.expected);
    root->UnregisterObjectID(made);
    delete made;
  }
  EXPECT_EQ(projectViews->GetCategoryWindowStyles(2, false), nullptr);
  EXPECT_EQ(GetStylesOfCategoryName(L"HTMLViewStyle"), htmlStyles);
  EXPECT_EQ(GetStylesOfCategoryName(L"HtmlViewStyle"), nullptr);
  EXPECT_EQ(GetStylesOfCategoryName(L"tablewindowstyle"), nullptr);
  EXPECT_EQ(GetStylesOfOrganizer(nullptr), nullptr);
}

TEST_F(StyleContainerTest, CurrentViewsAreThoseOfTheCurrentProjectOrWithoutProject) {
  EXPECT_EQ(workspace->GetCurrentViews(), projectViews);
  EXPECT_FALSE(workspace->SetGlobalViews(projectViews));  // the first global views stay
  EXPECT_EQ(workspace->GetGlobalViews(), globalViews);

  CZTObject* other = root->CreateObject(L"Other", 0, true, true);
  ASSERT_TRUE(projectViews->PutPropertyValue(kZTGViews_Project, CZTValue(other), 0));
  EXPECT_EQ(workspace->GetCurrentViews(), nullptr);
  EXPECT_EQ(GetStylesOfOrganizerClass(155), nullptr);
  ASSERT_TRUE(projectViews->RemovePropertyValueAt(kZTGViews_Project, 1, false));
  ASSERT_TRUE(projectViews->PutPropertyValue(kZTGViews_Project, CZTValue(static_cast<CZTObject*>(project)), 0));
  EXPECT_EQ(workspace->GetCurrentViews(), projectViews);
  root->UnregisterObjectID(other);
  delete other;
}

TEST_F(StyleContainerTest, WindowStylePropertiesReferToTheOrganisersContainer) {
  CZTGDockingViewProps* table = MakeWindow(155);
  CZTGDockingViewProps* generic = MakeWindow(41);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(generic, nullptr);
  for (uint32_t id : {966u, 4191u}) {
    SCOPED_TRACE(id);
    CZTPropertyDef* def = root->GetPropertyDef(id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetReferenceContainer(table), tableStyles);
    EXPECT_EQ(def->GetReferenceContainer(generic), nullptr);
    EXPECT_EQ(def->GetReferenceContainer(project), nullptr);
    EXPECT_EQ(def->GetReferenceContainer(nullptr), nullptr);
  }
}

TEST_F(StyleContainerTest, TypedStyleCodeIsFoundAmongTheOrganisersStyles) {
  CZTGDockingViewProps* table = MakeWindow(155);
  CZTGDockingViewProps* generic = MakeWindow(41);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(generic, nullptr);
  CZTObject* style = root->CreateObject(L"Wide", 47, true, true);
  ASSERT_NE(style, nullptr);
  CZTObject::LinkChild(tableStyles, style);
  CZTObject* elsewhere = root->CreateObject(L"Narrow", 47, true, true);
  ASSERT_NE(elsewhere, nullptr);
  CZTObject::LinkChild(htmlStyles, elsewhere);
  const PropertyTextSettings locale;
  const auto set = [&](CZTObject* holder, const wchar_t* text) {
    return UndoableSetObjectReferenceFromText(holder, kZTGWindowProps_WindowStyles, 1, text, locale, nullptr, L"",
                                              nullptr, false);
  };
  EXPECT_EQ(set(table, L"Narrow"), -1);  // another category's style
  EXPECT_EQ(set(generic, L"Wide"), -1);  // no styles for this organiser
  EXPECT_EQ(set(table, L"Wide"), 0);
  CZTValue value;
  ASSERT_TRUE(table->GetPropertyValue(kZTGWindowProps_WindowStyles, value, 1));
  EXPECT_EQ(value.GetObject(), style);
}

TEST_F(StyleContainerTest, DefaultStyleSkipsADeletedOneAndIsNullWhenEmpty) {
  EXPECT_EQ(tableStyles->GetDefaultStyle(), nullptr);
  std::vector<CZTGDockingViewProps*> styles;
  for (const wchar_t* code : {L"First", L"Second", L"Third"}) {
    auto* style = dynamic_cast<CZTGDockingViewProps*>(root->CreateObject(code, 47, true, true));
    ASSERT_NE(style, nullptr);
    ASSERT_TRUE(tableStyles->PutPropertyValue(kZTGWindowStyles_Style, CZTValue(static_cast<CZTObject*>(style)), 0));
    styles.push_back(style);
  }
  EXPECT_EQ(tableStyles->GetStyleCount(), 3);
  EXPECT_EQ(tableStyles->GetStyleAt(1), styles[1]);
  EXPECT_EQ(tableStyles->GetStyleAt(3), nullptr);
  EXPECT_EQ(tableStyles->GetDefaultStyle(), styles[0]);
  ASSERT_TRUE(tableStyles->PutPropertyValue(kZTGWindowStyles_DefaultStyle,
                                            CZTValue(static_cast<CZTObject*>(styles[2])), 0));
  EXPECT_EQ(tableStyles->GetDefaultStyle(), styles[2]);
  styles[2]->SetStatusFlagDirect(kDeleted);
  EXPECT_EQ(tableStyles->GetDefaultStyle(), styles[0]);
  ASSERT_TRUE(tableStyles->PutPropertyValue(kZTGWindowStyles_CategoryID, CZTValue(int32_t{8}), 0));
  EXPECT_EQ(tableStyles->GetCategoryID(), 8);
  EXPECT_EQ(tableStyles->GetDefaultStyle(), styles[1]);
}

// A saved window keeps its identity and its category organiser, which the
// reading does not replace with a new one.
TEST_F(WindowSettingsTest, WindowSettingsTravelWithTheDocument) {
  CZTGDockingViewProps* props = MakeWindow(155);
  ASSERT_NE(props, nullptr);
  InternedString guid = nullptr;
  GetAsSymbol(props, kZTGWindowProps_GUID, 1, guid, nullptr);
  ASSERT_NE(guid, nullptr);
  const std::wstring savedGuid = guid;
  zt::CArchive out(zt::CArchive::store);
  ASSERT_TRUE(root->SerializeDocument(out, kArchiveMode_ProjectFile));
  const std::vector<uint8_t> bytes = out.GetBytes();

  makeProject = false;
  Reopen();
  zt::CArchive in(zt::CArchive::load, bytes);
  ASSERT_TRUE(root->SerializeDocument(in, kArchiveMode_ProjectFile));
  CZTBProject* read = CZTBProject::From(root->GetActiveProject());
  ASSERT_NE(read, nullptr);
  auto* readProps = dynamic_cast<CZTGDockingViewProps*>(
      read->FindChildByCode(CZTStringPool::Instance().Intern(L"Window"), false));
  ASSERT_NE(readProps, nullptr);
  GetAsSymbol(readProps, kZTGWindowProps_GUID, 1, guid, nullptr);
  ASSERT_NE(guid, nullptr);
  EXPECT_EQ(std::wstring(guid), savedGuid);
  EXPECT_EQ(readProps->GetValueCount(kZTGWindowProps_PropertyOrganizer), 1);
  CZTGPropertyOrganizer* organizer = readProps->GetPropertyOrganizer();
  ASSERT_NE(dynamic_cast<CZTGTableWindowPropsOrganizer*>(organizer), nullptr);
  EXPECT_EQ(organizer->GetDockingViewProps(), readProps);
  EXPECT_STREQ(readProps->GetCode(), L"Window");
  // The organiser's identity is its window's, in the file as in memory.
  CZTValue code;
  ASSERT_TRUE(organizer->GetPropertyValue(kZTOObject_Code, code, 1));
  EXPECT_STREQ(code.GetSymbol(), L"Window");
}

}  // namespace
