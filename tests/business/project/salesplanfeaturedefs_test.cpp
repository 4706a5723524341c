// Sales plan, kanban and planned-inventory definitions: enumerations, the
// links between daily and aggregate plans, colour method, virtual
// expressions, classes missing from the project, and a second run.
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

class SalesPlanFeatureDefsTest : public FeatureDefsFixture {
 protected:
  void MakeClass(int32_t number, const wchar_t* code) { ASSERT_NE(MakeClassDef(number, code), nullptr); }
  std::wstring Expression(uint32_t id, uint32_t slot) const {
    CZTValue value;
    if (!Def(id) || !Def(id)->GetPropertyValue(slot, value, 0)) return L"<none>";
    auto* expression = static_cast<CZTExpression*>(value.GetRecord());
    return expression ? expression->GetText() : L"";
  }
  bool ColorInternal(uint32_t id) const {
    CZTValue value;
    return Def(id) && Def(id)->GetPropertyValue(2465, value, 0) && value.GetInt4() == 1;
  }
};

TEST_F(SalesPlanFeatureDefsTest, SalesPlanRowsGetTheirSettings) {
  for (auto [number, code] : {std::pair{17, L"Item"}, {29, L"Customer"}, {14, L"Resource"}, {16, L"Order"},
                              {6, L"Project"}})
    MakeClass(number, code);
  RegisterPropertyDefs_SalesPlan(project);

  EXPECT_EQ(Children(153).size(), 17u);
  EXPECT_EQ(Children(154).size(), 40u);
  EXPECT_EQ(Children(17).front(), L"SalesPlan_Item_Rev");
  EXPECT_EQ(Children(6), (std::vector<std::wstring>{L"Project_ProductionCalendarResCode",
                                                     L"Project_ProductionCalendarRes"}));

  EXPECT_EQ(Enumerators(2089), L"10,F;20,S;30,U;40,I;50,R;60,P;70,Z;");
  EXPECT_EQ(Enumerators(2084), L"0,0;1,1;");
  EXPECT_EQ(Enumerators(2083), L"0,O;1,E;2,N;");
  const std::wstring periods = Enumerators(2131);
  EXPECT_EQ(periods.substr(0, 9), L"1,M1;2,M2");
  EXPECT_NE(periods.find(L"12,M12;13,E;100,W01;"), std::wstring::npos);
  EXPECT_EQ(periods.substr(periods.size() - 8), L"109,W10;");

  // Daily plan and aggregate plan name each other; the code resolves to the object.
  CZTPropertyDef* toAggregate = Def(2127);
  CZTPropertyDef* back = Def(2528);
  ASSERT_TRUE(toAggregate && back);
  EXPECT_EQ(toAggregate->GetInversePropertyID(), 2528);
  EXPECT_EQ(toAggregate->GetCodePropertyID(), 2126);
  EXPECT_EQ(back->GetInversePropertyID(), 2127);
  EXPECT_TRUE(toAggregate->IsStoreObjectByID());
  EXPECT_TRUE(back->IsStoreObjectByID());
  EXPECT_EQ(Def(2126)->GetObjectPointerPropertyID(), 2127);
  EXPECT_EQ(Def(2838)->GetObjectPointerPropertyID(), 2839);
  EXPECT_EQ(Def(2839)->GetInversePropertyID(), 2840);
  EXPECT_FALSE(Def(2122)->IsStoreObjectByID());

  EXPECT_TRUE(ColorInternal(2072));
  EXPECT_TRUE(ColorInternal(2423));
  EXPECT_TRUE(ColorInternal(2073));
  EXPECT_FALSE(ColorInternal(2071));
  EXPECT_FALSE(ColorInternal(2131));

  // Compared in compiled form: the text is printed back with canonical names.
  CZTExpression builtIn(L"IF(FValid(ME.SalesPlan_StartTime),GetMonthPart(ME.SalesPlan_StartTime)+'月','')", 154,
                        0xFFFF, 0xFFFF);
  EXPECT_EQ(Expression(2424, kPropertyDef_VirtualPropertyExpression), builtIn.GetText());
  EXPECT_EQ(Expression(2140, kPropertyDef_VirtualPropertyExpression),
            L"ME.Item_KanbanCount-ME.Item_CurrentKanbanCount");
}

TEST_F(SalesPlanFeatureDefsTest, MissingLookedUpClassesAreSkipped) {
  MakeClass(6, L"Project");
  RegisterPropertyDefs_SalesPlan(project);
  EXPECT_NE(Def(2089), nullptr);   // its classes are created
  EXPECT_EQ(Def(2138), nullptr);   // no Item
  EXPECT_EQ(Def(2839), nullptr);   // no Order
  EXPECT_NE(Def(2441), nullptr);   // Project still gets its rows
  EXPECT_EQ(root->GetClassDef(17, true), nullptr);
}

TEST_F(SalesPlanFeatureDefsTest, AnExistingDefinitionKeepsWhatItHas) {
  MakeClass(17, L"Item");
  // Registered before without settings: the routine leaves it bare.
  CZTPropertyDef* early = nullptr;
  ASSERT_TRUE(root->RegisterPropertyDef(early, L"Item_KanbanCountDifference", 2140, kValueTypeFloat8, false, false));
  RegisterPropertyDefs_SalesPlan(project);
  EXPECT_EQ(Def(2140), early);
  EXPECT_EQ(Expression(2140, kPropertyDef_VirtualPropertyExpression), L"<none>");

  const auto daily = Children(154);
  const std::wstring types = Enumerators(2089);
  RegisterPropertyDefs_SalesPlan(project);
  EXPECT_EQ(Children(154), daily);
  EXPECT_EQ(Enumerators(2089), types);
}

TEST_F(SalesPlanFeatureDefsTest, PlannedInventoryRegistersUnderOrderItemAndProject) {
  RegisterPropertyDefs_PlannedInventory(project);
  EXPECT_EQ(Children(16).size(), 6u);
  EXPECT_EQ(Children(17), std::vector<std::wstring>{L"Item_PlannedInventoryQtyUnit"});
  EXPECT_EQ(Children(6), (std::vector<std::wstring>{L"Project_PlannedInventoryPropertyAssignExpr",
                                                     L"Project_AutoGeneratedPlannedInventoryOrderCodeExpr"}));
  EXPECT_EQ(Def(2983)->GetValueType(), kValueTypeObject);
  const auto order = Children(16);
  RegisterPropertyDefs_PlannedInventory(project);
  EXPECT_EQ(Children(16), order);
}

}  // namespace
