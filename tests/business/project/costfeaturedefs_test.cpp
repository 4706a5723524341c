// Cost, price and KPI result definitions: where each lands, the display
// modifiers, the owning link of the final operations, classes missing from
// the project, and a second run.
#include <gtest/gtest.h>

#include "tests/business/featuredefsfixture.h"

#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class CostFeatureDefsTest : public FeatureDefsFixture {
 protected:
  CZTClassDef* MakeClass(int32_t number, const wchar_t* code) { return MakeClassDef(number, code); }
  void MakeStandardClasses(bool withKpiResult = true) {
    MakeClass(14, L"Resource");
    MakeClass(15, L"Work");
    MakeClass(16, L"Order");
    if (withKpiResult) MakeClass(168, L"KPIEvalResult");
  }
  int32_t ParentClass(uint32_t id) const {
    CZTPropertyDef* def = root->GetPropertyDef(id);
    if (!def) return -1;
    auto* parent = dynamic_cast<CZTClassDef*>(def->GetParent());
    return parent ? parent->GetDefinedClassNumber() : -1;
  }
  std::wstring Modifier(uint32_t id) const {
    CZTPropertyDef* def = root->GetPropertyDef(id);
    if (!def) return L"<none>";
    CZTValue value;
    if (!def->GetPropertyValue(kZTOPropertyDef_DisplayModifierExpression, value, 0)) return L"";
    auto* expression = static_cast<CZTExpression*>(value.GetRecord());
    return expression ? expression->GetText() : L"";
  }
};

TEST_F(CostFeatureDefsTest, RowsLandUnderTheirFirstClassWithTypeAndModifier) {
  MakeStandardClasses();
  RegisterPropertyDefs_CostsAndPrices(project);

  struct Case {
    uint32_t id;
    int32_t valueType;
    int32_t owner;
    const wchar_t* modifier;
  };
  const Case cases[] = {
      {2376, kValueTypeEnum, 14, L""},
      {2285, kValueTypeFloat8, 14, L"CurrencyFormat(INPUT)"},  // also named for KPIEvalResult and Work
      {2259, kValueTypeFloat8, 14, L"Format(INPUT,'0.0%')"},
      {2301, kValueTypeFloat8, 17, L"INPUT"},
      {2297, kValueTypeFloat8, 17, L"CurrencyFormat(INPUT)"},
      {2246, kValueTypeFloat8, 17, L"Roundup(INPUT,1)"},
      {2284, kValueTypeFloat8, 17, L"CurrencyFormat(INPUT)"},
      {2323, kValueTypeExpression, 167, L""},
      {1715, kValueTypeTime, 168, L""},
      {2288, kValueTypeFloat8, 168, L"CurrencyFormat(INPUT)"},
      {2290, kValueTypeFloat8, 168, L"Format(INPUT,'0.0%')"},
      {2329, kValueTypeFloat8, 16, L"CurrencyFormat(INPUT)"},
      {3599, kValueTypeObject, 16, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CZTPropertyDef* def = root->GetPropertyDef(c.id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetValueType(), c.valueType);
    EXPECT_EQ(ParentClass(c.id), c.owner);
    EXPECT_EQ(Modifier(c.id), c.modifier);
  }
  // Item and the KPI evaluator are created in the project when missing.
  EXPECT_NE(root->GetClassDef(17, true), nullptr);
  EXPECT_NE(root->GetClassDef(167, true), nullptr);
  // Work holds only codes registered first elsewhere.
  EXPECT_TRUE(Children(15).empty());

  CZTEnumDefinition* priceTypes = root->GetPropertyDef(2376)->GetEnumDef();
  ASSERT_NE(priceTypes, nullptr);
  ASSERT_EQ(priceTypes->GetCount(), 3u);
  EXPECT_EQ(priceTypes->GetAt(2)->number, 3);
  EXPECT_EQ(priceTypes->FindByNumber(2), nullptr);

  CZTPropertyDef* finals = root->GetPropertyDef(2341);
  ASSERT_NE(finals, nullptr);
  EXPECT_TRUE(finals->OwnsObjects());
  EXPECT_TRUE(finals->IsMultiValued());
  EXPECT_EQ(finals->GetInversePropertyID(), 0xFFFF);
  EXPECT_FALSE(root->GetPropertyDef(2737)->IsMultiValued());
}

TEST_F(CostFeatureDefsTest, MissingLookedUpClassesSkipOnlyTheirRows) {
  // Without Resource and KPIEvalResult the shared codes fall to the next
  // class that exists, and the KPIEvalResult-only rows are absent.
  MakeClass(15, L"Work");
  MakeClass(16, L"Order");
  RegisterPropertyDefs_CostsAndPrices(project);

  EXPECT_EQ(root->GetPropertyDef(2376), nullptr);
  EXPECT_EQ(root->GetPropertyDef(1714), nullptr);
  EXPECT_EQ(root->GetPropertyDef(2291), nullptr);
  EXPECT_EQ(ParentClass(2239), 17);
  EXPECT_EQ(ParentClass(2261), 167);
  EXPECT_EQ(ParentClass(2285), 15);
  EXPECT_EQ(ParentClass(2288), 15);
  EXPECT_EQ(ParentClass(2289), 16);
  EXPECT_EQ(Modifier(2289), L"CurrencyFormat(INPUT)");
}

TEST_F(CostFeatureDefsTest, DeliveryCostsCreateTheirClasses) {
  RegisterPropertyDefs_DeliveryCosts(project);
  EXPECT_EQ(Children(17), std::vector<std::wstring>{L"Item_PenaltyRatio"});
  EXPECT_EQ(Children(168), (std::vector<std::wstring>{L"KPIEvalResult_Penalty", L"KPIEvalResult_DeliveryCosts"}));
  EXPECT_EQ(Children(15), std::vector<std::wstring>{L"Work_CumulativeDeliveryCost"});
  EXPECT_EQ(Children(14), std::vector<std::wstring>{L"Res_DeliveryUnitPrice"});
  EXPECT_EQ(Modifier(4157), L"CurrencyFormat(INPUT)");
  EXPECT_EQ(Modifier(4159), L"");
}

TEST_F(CostFeatureDefsTest, ASecondRunChangesNothing) {
  MakeStandardClasses();
  RegisterPropertyDefs_CostsAndPrices(project);
  RegisterPropertyDefs_DeliveryCosts(project);
  std::vector<std::vector<std::wstring>> before;
  for (int32_t number : {14, 15, 16, 17, 167, 168}) before.push_back(Children(number));
  CZTPropertyDef* priceType = root->GetPropertyDef(2376);

  RegisterPropertyDefs_CostsAndPrices(project);
  RegisterPropertyDefs_DeliveryCosts(project);
  std::vector<std::vector<std::wstring>> after;
  for (int32_t number : {14, 15, 16, 17, 167, 168}) after.push_back(Children(number));
  EXPECT_EQ(before, after);
  EXPECT_EQ(root->GetPropertyDef(2376), priceType);
  EXPECT_EQ(priceType->GetEnumDef()->GetCount(), 3u);
  EXPECT_EQ(Modifier(2285), L"CurrencyFormat(INPUT)");
}

TEST_F(CostFeatureDefsTest, WithoutAProjectNothingIsRegistered) {
  RegisterPropertyDefs_CostsAndPrices(nullptr);
  RegisterPropertyDefs_DeliveryCosts(nullptr);
  EXPECT_EQ(root->GetPropertyDef(2150), nullptr);
  EXPECT_EQ(root->GetPropertyDef(4155), nullptr);
}

}  // namespace
