#include "core/objmodel/definitions/ztpropertydef.h"

#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

using PropertyDef = RootFixture;

CZTPropertyDef* RegisterDef(CZTRootObject* root, const wchar_t* code, uint32_t id, int32_t type,
                         bool multi = false, bool* created = nullptr) {
  CZTPropertyDef* def = nullptr;
  bool made = root->RegisterPropertyDef(def, code, id, type, multi, false);
  if (created) *created = made;
  return def;
}

TEST_F(PropertyDef, RegisteringTwiceReturnsTheFirstUnchanged) {
  bool created = false;
  CZTPropertyDef* def = RegisterDef(root, L"Hundred", 100, kValueTypeInt4, false, &created);
  ASSERT_NE(def, nullptr);
  EXPECT_TRUE(created);
  EXPECT_EQ(def->GetObjectID(), 1100);
  EXPECT_EQ(def->GetPropertyID(), 100);
  EXPECT_EQ(def->GetValueType(), kValueTypeInt4);
  EXPECT_EQ(root->GetPropertyDef(100), def);
  EXPECT_EQ(root->FindPropertyDefByName(CZTStringPool::Instance().Intern(L"Hundred")), def);

  CZTPropertyDef* again = RegisterDef(root, L"Other", 100, kValueTypeSymbol, false, &created);
  EXPECT_FALSE(created);
  EXPECT_EQ(again, def);
  EXPECT_EQ(def->GetValueType(), kValueTypeInt4);
}

TEST_F(PropertyDef, ColumnWidthFollowsValueTypeAndId) {
  struct Case { uint32_t id; int32_t type; bool multi; int32_t width; };
  const Case cases[] = {
      {200, kValueTypeObject, true, 330}, {201, kValueTypeObject, false, 220},
      {202, kValueTypeColor, false, 150}, {66, kValueTypeSymbol, false, 15},
      {11, kValueTypeSymbol, false, 120}, {203, kValueTypeTime, false, 180},
      {204, kValueTypeShiftExpr, false, 450}, {205, kValueTypeNotSpecified, false, 125},
  };
  for (const Case& c : cases) {
    CZTPropertyDef* def = RegisterDef(root, (L"P" + std::to_wstring(c.id)).c_str(), c.id, c.type,
                                   c.multi);
    ASSERT_NE(def, nullptr) << c.id;
    EXPECT_EQ(def->GetColWidth(), c.width) << c.id;
  }
}

TEST_F(PropertyDef, UserPropertiesAboveFiftyThousandShowInAllModes) {
  root->CreateProject(L"Project");
  CZTPropertyDef* at = RegisterDef(root, L"U0", 50000, kValueTypeInt4);
  CZTPropertyDef* above = RegisterDef(root, L"U1", 50001, kValueTypeInt4);
  ASSERT_NE(at, nullptr);
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(root->GetActiveProject()->FindPropertyDef(50000), at);
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_FALSE(at->IsDisplayedInMode(mode));
    EXPECT_TRUE(above->IsDisplayedInMode(mode));
  }
  EXPECT_FALSE(above->IsDisplayedInMode(4));
}

TEST_F(PropertyDef, DeletedProjectDefinitionHidesRootDefinition) {
  CZTPropertyDef* rootDef = RegisterDef(root, L"Shared", 300, kValueTypeInt4);
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  CZTPropertyDef* projectDef = RegisterDef(root, L"Shared", 301, kValueTypeInt4);
  ASSERT_NE(rootDef, nullptr);
  ASSERT_NE(projectDef, nullptr);
  EXPECT_EQ(project->FindPropertyDef(301), projectDef);
  EXPECT_EQ(root->GetPropertyDef(300), rootDef);
  projectDef->SetStatusFlagDirect(kDeleted);
  EXPECT_EQ(root->GetPropertyDef(301), nullptr);
  EXPECT_EQ(root->GetPropertyDef(301, true, true), projectDef);
  EXPECT_EQ(root->GetPropertyIDByName(projectDef->GetCode(), false), kNoPropertyID);
  EXPECT_EQ(root->GetPropertyIDByName(projectDef->GetCode(), true), 301);
  EXPECT_EQ(root->GetPropertyDef(0xFFFF), nullptr);
  EXPECT_EQ(root->GetPropertyValueType(0xFFFF), 48);
}

TEST_F(PropertyDef, FieldBackedSettingsReadAndWriteAsProperties) {
  CZTPropertyDef* def = RegisterDef(root, L"Fields", 400, kValueTypeInt4);
  CZTValue value;
  ASSERT_TRUE(def->GetPropertyValue(kZTOPropertyDef_PropertyID, value, 1));
  EXPECT_EQ(value.GetInt4(), 400);
  ASSERT_TRUE(def->PutPropertyValue(14, CZTValue(1), 1));  // ReadOnly
  EXPECT_TRUE(def->IsReadOnly());
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_PropertyID), 1);
  EXPECT_TRUE(def->RemovePropertyValueAt(kZTOPropertyDef_PropertyID, -1, false));
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_PropertyID), 0);
}

TEST_F(PropertyDef, EnumDefinitionOnlyForEnumTypes) {
  CZTPropertyDef* intDef = RegisterDef(root, L"I", 500, kValueTypeInt4);
  CZTPropertyDef* enumDef = RegisterDef(root, L"E", 501, kValueTypeEnum);
  EXPECT_EQ(intDef->GetEnumDef(true), nullptr);
  auto* given = new CZTEnumDefinition();
  EXPECT_EQ(intDef->SetEnumDef(given), -1);
  delete given;
  CZTEnumDefinition* boolean = enumDef->MakeBooleanEnumDef();
  ASSERT_NE(boolean, nullptr);
  EXPECT_EQ(boolean->GetCount(), 2u);
  EXPECT_TRUE(enumDef->HasFlag(kPropDefFlag_HasEnumDef));
  enumDef->DeleteEnumDef();
  EXPECT_FALSE(enumDef->HasFlag(kPropDefFlag_HasEnumDef));
}

TEST_F(PropertyDef, LinkRecordAndTrio) {
  CZTPropertyDef* def = RegisterDef(root, L"L", 600, kValueTypeObject);
  def->SetInversePropertyID(0);
  EXPECT_TRUE(def->HasInverseProperty());
  def->RemoveInversePropertyID();
  EXPECT_FALSE(def->HasInverseProperty());
  EXPECT_EQ(def->GetLinkInfo(), nullptr);

  def->SetIOType(kIOType_Result);
  def->SetResultID(94);
  EXPECT_FALSE(def->HasFlag(kPropDefFlag_ResultIDSet));
  def->SetOverridableCalcID(96);
  EXPECT_EQ(def->GetOverridableCalcID(), 96);
}

TEST_F(PropertyDef, ColumnIdsAndDisplayOrder) {
  CZTPropertyDef* def = RegisterDef(root, L"C", 700, kValueTypeInt4);
  def->SetColumnID(5, 7);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_ColumnID), 1);
  def->SetColumnID(5, -1);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_ColumnID), 0);
  def->SetColumnID(6, 0);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_ColumnID), 0);
  EXPECT_EQ(def->GetDisplayOrder(true), 2147483647);
}

// A default text that cannot be parsed never destroys the default in place.
TEST_F(PropertyDef, FailedDefaultTextKeepsOldDefault) {
  CZTPropertyDef* def = RegisterDef(root, L"D", 800, kValueTypeInt4);
  ASSERT_TRUE(def->SetDefaultValue(CZTValue(17)));
  EXPECT_FALSE(def->SetDefaultValueFromText(L"not a number"));
  ASSERT_NE(def->GetDefaultValue(), nullptr);
  EXPECT_EQ(def->GetDefaultValue()->GetInt4(), 17);
  EXPECT_TRUE(def->SetDefaultValueFromText(L""));
  EXPECT_EQ(def->GetDefaultValue(), nullptr);
}

}  // namespace
