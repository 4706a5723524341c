// Workspace, view and property-window settings definitions: rows under
// their root classes with their follow-ups, unchanged by a second run, and
// the table hierarchy's look-up-only classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "core/objmodel/definitions/schemasteps.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class SettingsFeatureDefsTest : public ::testing::Test {
 protected:
  // The routines on their own: a root set up without the GUI settings
  // sequence, which would run them first.
  void SetUp() override {
    InstallSchemaStep(SchemaStep::kGuiSettings, nullptr);
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    InstallFeaturePropertyDefs();
  }
  void TearDown() override { DestroyRootObject(); }

  CZTClassDef* MakeClass(int32_t number, const wchar_t* code) {
    return root->LookupOrCreateClassDef(number, CZTStringPool::Instance().Intern(code));
  }
  void MakeHierarchyClasses(bool withLoadValue) {
    MakeClass(66, L"TableViewProps");
    MakeClass(71, L"TimeChartProps");
    MakeClass(244, L"ZTGHierarchySetting");
    if (withLoadValue) MakeClass(124, L"LoadValue");
  }
  static void RunAll() {
    RegisterPropertyDefs_HtmlView(nullptr);
    RegisterPropertyDefs_TableHierarchy(nullptr);
    RegisterPropertyDefs_LoadGraphOutputFormat(nullptr);
    RegisterPropertyDefs_ParamComboFilter(nullptr);
    RegisterPropertyDefs_BackColorMethod(nullptr);
    RegisterPropertyDefs_PropertyColor(nullptr);
    RegisterPropertyDefs_ArrayIndexName(nullptr);
    RegisterPropertyDefs_PropertyWindowDisplay(nullptr);
  }
  size_t ChildCount(int32_t classNumber) const {
    std::vector<CZTObject*> children;
    root->GetClassDef(classNumber, true)->GetChildList(children);
    return children.size();
  }
  std::vector<int32_t> EnumNumbers(uint32_t id) const {
    std::vector<int32_t> out;
    CZTEnumDefinition* enumDef = root->GetPropertyDef(id)->GetEnumDef();
    if (!enumDef) return out;
    for (size_t i = 0; i < enumDef->GetCount(); ++i) out.push_back(enumDef->GetAt(i)->number);
    return out;
  }

  CZTRootObject* root = nullptr;
};

TEST_F(SettingsFeatureDefsTest, RowsLandUnderTheirClassesWithIdAndType) {
  MakeHierarchyClasses(true);
  RunAll();
  struct Case {
    const wchar_t* code;
    uint32_t id;
    int32_t type;
    int32_t classNumber;
  };
  const Case cases[] = {
      {L"ZTGHtmlViewProps_URL", 1985, kValueTypeSymbol, 149},
      {L"ZTGHtmlViewProps_DisplayOrder", 4529, kValueTypeFloat8, 149},
      {L"ZTGTableViewProps_HierarchySetting", 4183, kValueTypeObject, 66},
      {L"ZTGTimeChartProps_LoadAbsoluteGraphTextExpr", 4192, kValueTypeExpression, 71},
      {L"ZTGHierarchySetting_SortExpr", 4186, kValueTypeSortExpression, 244},
      {L"ZTGLoadValue_WorkingTimeAvailable", 4196, kValueTypeTimeSpan, 124},
      {L"ZTGLoadValue_SummaryUnitEndTime", 4205, kValueTypeTime, 124},
      {L"ZTGTimeChartProps_LoadGraphRDBOutputFormat", 2529, kValueTypeEnum, 71},
      {L"ZTGWorkspace_ParamComboFilterExpr", 2672, kValueTypeExpression, 40},
      {L"PropertyDef_BackColorMethod", 2465, kValueTypeEnum, 3},
      {L"PropertyDef_Color", 2779, kValueTypeColor, 3},
      {L"UserDescriptionString", 2773, kValueTypeSymbol, 3},
      {L"PropertyDef_ArrayIndexName", 2776, kValueTypeSymbol, 3},
      {L"ZTGWorkspace_CommandDialogHeight", 3811, kValueTypeInt4, 40},
      // Colour names kept as texts, not colours.
      {L"ZTGWorkspace_StandardStyleTabBackgroundColor", 4344, kValueTypeSymbol, 40},
      {L"ZTGWorkspace_StandardStyleTabTextColor", 4345, kValueTypeSymbol, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_wstring(c.id));
    CZTPropertyDef* def = root->GetPropertyDef(c.id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(std::wstring(def->GetCode()), c.code);
    EXPECT_EQ(def->GetValueType(), c.type);
    EXPECT_EQ(def->GetParent(), root->GetClassDef(c.classNumber, true));
  }
}

TEST_F(SettingsFeatureDefsTest, FollowUpsOfNewDefinitions) {
  MakeHierarchyClasses(true);
  RunAll();
  CZTPropertyDef* owning = root->GetPropertyDef(4183);
  EXPECT_TRUE(owning->OwnsObjects());
  EXPECT_EQ(owning->GetInversePropertyID(), 4209);
  EXPECT_EQ(owning->GetCodePropertyID(), 0xFFFF);
  EXPECT_EQ(owning->GetControlID(), 232);
  CZTPropertyDef* back = root->GetPropertyDef(4209);
  EXPECT_FALSE(back->OwnsObjects());
  EXPECT_EQ(back->GetInversePropertyID(), 4183);
  CZTPropertyDef* properties = root->GetPropertyDef(4184);
  EXPECT_EQ(properties->GetInversePropertyID(), 4206);
  EXPECT_TRUE(properties->IsStoreObjectByID());
  EXPECT_EQ(properties->GetControlID(), 232);
  EXPECT_TRUE(root->GetPropertyDef(4190)->IsStoreObjectByID());
  EXPECT_TRUE(root->GetPropertyDef(4191)->IsStoreObjectByID());
  EXPECT_FALSE(root->GetPropertyDef(4193)->IsStoreObjectByID());
  EXPECT_EQ(root->GetPropertyDef(4188)->GetControlID(), 218);
  EXPECT_EQ(root->GetPropertyDef(4187)->GetControlID(), 218);
  EXPECT_EQ(root->GetPropertyDef(4186)->GetControlID(), 207);

  std::vector<int32_t> rowKinds;
  for (int32_t n = 1; n <= 14; ++n) rowKinds.push_back(n);
  EXPECT_EQ(EnumNumbers(4185), rowKinds);  // no 0
  EXPECT_EQ(EnumNumbers(2016), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(EnumNumbers(2465), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(EnumNumbers(2529), (std::vector<int32_t>{0, 1}));
  CZTEnumDefinition* format = root->GetPropertyDef(2529)->GetEnumDef();
  EXPECT_EQ(std::wstring(format->FindByNumber(1)->name), L"LoadTimeAndTotalTime");
}

TEST_F(SettingsFeatureDefsTest, SecondRunChangesNothingAndHtmlListsStayComplete) {
  MakeHierarchyClasses(true);
  RunAll();
  const int32_t classes[] = {149, 66, 71, 244, 124, 40, 3};
  std::vector<size_t> before;
  for (int32_t number : classes) before.push_back(ChildCount(number));
  RunAll();
  for (size_t i = 0; i < std::size(classes); ++i) EXPECT_EQ(ChildCount(classes[i]), before[i]) << classes[i];
  EXPECT_EQ(EnumNumbers(4185).size(), 14u);

  CZTClassDef* html = root->GetClassDef(149, true);
  for (uint32_t id : {1985u, 4491u, 4525u, 4529u}) {
    int usable = 0, displayed = 0;
    for (int i = 1; i <= html->GetUsablePropertyCount(); ++i)
      if (html->GetUsablePropertyDef(i) && html->GetUsablePropertyDef(i)->GetPropertyID() == id) ++usable;
    for (int i = 1; i <= html->GetDisplayedPropertyCount(); ++i)
      if (html->GetDisplayedPropertyDef(i) && html->GetDisplayedPropertyDef(i)->GetPropertyID() == id) ++displayed;
    EXPECT_EQ(usable, 1) << id;
    EXPECT_EQ(displayed, 1) << id;
  }
}

TEST_F(SettingsFeatureDefsTest, HtmlListsAreToppedUpForDefinitionsThatExistedBefore) {
  CZTClassDef* html = MakeClass(149, L"HtmlViewProps");
  RegisterPropertyDefs_HtmlView(nullptr);
  html->RemoveAllUsableProperties();
  html->RemoveAllDisplayedProperties();
  RegisterPropertyDefs_HtmlView(nullptr);
  EXPECT_TRUE(html->HasUsableProperty(4491));
  EXPECT_TRUE(html->IsDisplayedProperty(4491));
}

TEST_F(SettingsFeatureDefsTest, TableHierarchyOnlyUsesClassesThatExist) {
  MakeClass(66, L"TableViewProps");
  MakeClass(244, L"ZTGHierarchySetting");
  const bool timeChartBefore = root->GetClassDef(71, true) != nullptr;
  const bool loadValueBefore = root->GetClassDef(124, true) != nullptr;
  if (timeChartBefore || loadValueBefore) GTEST_SKIP() << "the set-up already made these classes";
  RegisterPropertyDefs_TableHierarchy(nullptr);
  EXPECT_NE(root->GetPropertyDef(4183), nullptr);
  EXPECT_NE(root->GetPropertyDef(4187), nullptr);
  EXPECT_EQ(root->GetPropertyDef(4192), nullptr);  // TimeChartProps missing
  EXPECT_EQ(root->GetPropertyDef(4193), nullptr);  // LoadValue missing
  EXPECT_EQ(root->GetClassDef(71, true), nullptr);
  EXPECT_EQ(root->GetClassDef(124, true), nullptr);
}

TEST_F(SettingsFeatureDefsTest, AnExistingDefinitionGetsNoFollowUps) {
  MakeClass(71, L"TimeChartProps");
  CZTPropertyDef* def = nullptr;
  ASSERT_TRUE(root->RegisterPropertyDef(def, L"ZTGTimeChartProps_LoadGraphRDBOutputFormat", 2529, kValueTypeEnum,
                                        false, false));
  RegisterPropertyDefs_LoadGraphOutputFormat(nullptr);
  EXPECT_EQ(root->GetPropertyDef(2529), def);
  EXPECT_EQ(def->GetEnumDef(), nullptr);
  EXPECT_EQ(def->GetParent(), nullptr);
}

}  // namespace
