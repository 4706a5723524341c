// Schedule summary definitions: owning classes, enumerators, the computed
// sum texts, reverse links only on classes the project holds, second run.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class ScheduleSummaryDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->LookupOrCreateClassDef(kZTBProject, CZTStringPool::Instance().Intern(L"Project"));
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTClassDef* ProjectClass(int32_t number, const wchar_t* code) {
    return project->RegisterClassDef(number, CZTStringPool::Instance().Intern(code), true);
  }
  CZTPropertyDef* Def(uint32_t id) const { return project->FindPropertyDef(id); }
  int32_t OwnerClass(uint32_t id) const {
    auto* owner = dynamic_cast<CZTClassDef*>(Def(id)->GetParent());
    return owner ? owner->GetDefinedClassNumber() : -1;
  }
  std::wstring Enumerators(uint32_t id) const {
    CZTEnumDefinition* enumDef = Def(id)->GetEnumDef();
    if (!enumDef) return L"<none>";
    std::wstring out;
    for (ZTEnumerator* e : enumDef->Enumerators()) out += std::to_wstring(e->number) + L"," + e->name + L";";
    return out;
  }
  std::wstring Virtual(uint32_t id) const {
    CZTValue value;
    if (!Def(id)->GetPropertyValue(kPropertyDef_VirtualPropertyExpression, value, 0)) return L"<none>";
    auto* expression = static_cast<CZTExpression*>(value.GetRecord());
    return expression ? expression->GetText() : L"";
  }
  size_t ChildCount(int32_t classNumber) const {
    std::vector<CZTObject*> children;
    project->FindUserClassDef(classNumber)->GetChildList(children);
    return children.size();
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(ScheduleSummaryDefsTest, RowsLandOnTheirClassesWithTypesAndEnumerators) {
  ProjectClass(17, L"Item");
  ProjectClass(29, L"Customer");
  ProjectClass(14, L"Resource");
  RegisterPropertyDefs_ScheduleSummary(project);

  struct Case {
    uint32_t id;
    const wchar_t* code;
    int32_t type;
    int32_t owner;
  };
  for (const Case& c : std::vector<Case>{
           {2153, L"Command_GenerateScheduleSummary_PurchaseStartTime", kValueTypeExpression, 77},
           {2392, L"Command_GenerateScheduleSummary_ManufacturingQtyCalcType", kValueTypeEnum, 77},
           {2202, L"ManufacturingScheduleSummary_FormatedDay01", kValueTypeSymbol, 165},
           {2232, L"ManufacturingScheduleSummary_FormatedDay31", kValueTypeSymbol, 165},
           {2090, L"ScheduleSummary_Day01", kValueTypeFloat8, 165},
           {2120, L"ScheduleSummary_Day31", kValueTypeFloat8, 165},
           {2162, L"ScheduleSummary_ResourceCode", kValueTypeWBSRef, 164},
           {2166, L"ScheduleSummary_Item", kValueTypeObject, 164},
           {2179, L"PurchaseScheduleSummary_FormatedDay09", kValueTypeSymbol, 164},
           {2233, L"PurchaseScheduleSummary_FormatedMonth", kValueTypeSymbol, 164},
           {2167, L"ScheduleSummary_Item_Rev", kValueTypeObject, 17},
           {2170, L"PurchaseScheduleSummary_Customer_Rev", kValueTypeObject, 29},
           {2164, L"ScheduleSummary_Resource_Rev", kValueTypeObject, 14},
       }) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(Def(c.id), nullptr);
    EXPECT_EQ(std::wstring(Def(c.id)->GetCode()), c.code);
    EXPECT_EQ(Def(c.id)->GetValueType(), c.type);
    EXPECT_EQ(OwnerClass(c.id), c.owner);
  }
  EXPECT_EQ(Enumerators(2155), L"1,M1;2,M2;3,M3;4,M4;5,M5;6,M6;7,M7;8,M8;9,M9;10,M10;11,M11;12,M12;13,E;");
  EXPECT_EQ(Enumerators(2391), L"0,S;1,E;2,P;");
  EXPECT_EQ(Virtual(2439),
            L"If(FValid(ME.ManufacturingScheduleSummary_SumQty),Roundup(ME.ManufacturingScheduleSummary_SumQty,1),'')");
  EXPECT_EQ(Virtual(2440),
            L"If(FValid(ME.PurchaseScheduleSummary_SumQty),Roundup(ME.PurchaseScheduleSummary_SumQty,1),'')");
  // Shared columns go under one summary class only.
  EXPECT_EQ(ChildCount(165), 31u + 3u + 31u);
  EXPECT_EQ(ChildCount(164), 7u + 31u + 3u);

  // A second run adds no definition, link or enumerator.
  RegisterPropertyDefs_ScheduleSummary(project);
  EXPECT_EQ(ChildCount(165), 65u);
  EXPECT_EQ(ChildCount(164), 41u);
  EXPECT_EQ(Def(2155)->GetEnumDef()->GetCount(), 13u);
}

TEST_F(ScheduleSummaryDefsTest, MissingClassSkipsOnlyItsReverseRow) {
  ProjectClass(17, L"Item");
  ProjectClass(14, L"Resource");
  RegisterPropertyDefs_ScheduleSummary(project);
  EXPECT_EQ(Def(2170), nullptr);
  EXPECT_NE(Def(2169), nullptr);
  EXPECT_NE(Def(2167), nullptr);
  EXPECT_NE(Def(2164), nullptr);
}

TEST_F(ScheduleSummaryDefsTest, ExistingSumTextKeepsItsExpression) {
  CZTPropertyDef* def = nullptr;
  ASSERT_TRUE(root->RegisterPropertyDef(def, L"ManufacturingScheduleSummary_FormatedSumQty", 2439, kValueTypeSymbol,
                                        false, false));
  CZTValue value(kValueTypeExpression, new CZTExpression(L"1+1", 165, 0xFFFF, 0xFFFF));
  def->PutPropertyValueMove(kPropertyDef_VirtualPropertyExpression, value, 0);
  RegisterPropertyDefs_ScheduleSummary(project);
  EXPECT_EQ(Virtual(2439), L"1+1");
  EXPECT_EQ(Def(2439)->GetParent(), nullptr);  // an existing definition is not linked again
}

TEST_F(ScheduleSummaryDefsTest, WithoutProjectNothingHappens) {
  RegisterPropertyDefs_ScheduleSummary(nullptr);
  EXPECT_EQ(root->GetPropertyDef(2153), nullptr);
}

}  // namespace

namespace {

// The sum text rounds up to one decimal place and is empty without a sum.
TEST_F(ScheduleSummaryDefsTest, SumTextRoundsUpToOneDecimal) {
  RegisterPropertyDefs_ScheduleSummary(project);
  CZTValue held;
  ASSERT_TRUE(Def(2440)->GetPropertyValue(kPropertyDef_VirtualPropertyExpression, held, 0));
  auto* expression = static_cast<CZTExpression*>(held.GetRecord());
  ASSERT_NE(expression, nullptr);
  CZTObject* summary = root->CreateObject(L"S1", 164, true, true);
  ASSERT_NE(summary, nullptr);
  auto text = [&]() {
    CZTValue result;
    if (expression->Evaluate(summary, nullptr, summary, result, 0) != 0) return std::wstring(L"<failed>");
    if (result.GetType() == kValueTypeSymbol) return std::wstring(result.GetSymbol() ? result.GetSymbol() : L"");
    if (result.GetType() != kValueTypeFloat8) return std::wstring(L"<type ") + std::to_wstring(result.GetType()) + L">";
    wchar_t buffer[32];
    swprintf(buffer, 32, L"%g", result.GetFloat8());
    return std::wstring(buffer);
  };
  EXPECT_EQ(text(), L"");
  for (auto [sum, shown] : std::vector<std::pair<double, const wchar_t*>>{{12.4, L"12.4"}, {12.41, L"12.5"}}) {
    ASSERT_TRUE(summary->PutPropertyValue(2161, CZTValue(sum), 0));
    EXPECT_EQ(text(), shown) << sum;
  }
}

}  // namespace
