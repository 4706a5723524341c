// Project upkeep: the calendar serial number, the fixed levels of
// manufacturing orders and a resource's decision-term end.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "business/order/ztborder.h"
#include "business/resource/ztbresource.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/followupfixture.h"

namespace {

constexpr uint32_t kNextSerial = 134;
constexpr uint32_t kSerialIncrement = 825;
constexpr uint32_t kDecisionTermEnd = 1248;
constexpr uint32_t kFrozenPeriodEnd = 99;

class ProjectUpkeepTest : public FollowUpFixture {
 protected:
  CZTPropertyDef* Definition(uint32_t id, int32_t type) {
    if (CZTPropertyDef* existing = root->GetPropertyDef(id)) return existing;
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, (L"P" + std::to_wstring(id)).c_str(), id, type, false, false);
    EXPECT_NE(def, nullptr) << id;
    return def;
  }
  static CZTExpression* Compile(const wchar_t* text) {
    auto* expression = new CZTExpression;
    expression->CompileText(text);
    return expression;
  }
  void PutExpression(CZTObject* object, uint32_t id, const wchar_t* text) {
    CZTValue value(kValueTypeExpression, Compile(text));
    ASSERT_TRUE(object->PutPropertyValueMove(id, value, 0)) << id;
  }
  double Stored(uint32_t id) {
    CZTValue value;
    return project->GetPropertyValue(id, value, 1) ? value.GetFloat8() : -1.0;
  }
};

TEST_F(ProjectUpkeepTest, SerialNumberAdvancesByTheIncrementThroughTheDefaultChain) {
  // Neither a value nor a definition default: 0 plus the fixed increment.
  EXPECT_EQ(project->GetNextCalendarSerialNum(), 0.0);
  EXPECT_DOUBLE_EQ(project->AdvanceCalendarSerialNum(), 0.00001);
  EXPECT_DOUBLE_EQ(Stored(kNextSerial), 0.00001);

  project->SetNextCalendarSerialNum(3.0);
  EXPECT_EQ(project->GetNextCalendarSerialNum(), 3.0);
  project->SetNextCalendarSerialNum(4.0);  // modifies, never appends
  EXPECT_EQ(project->GetValueCount(kNextSerial), 1);

  Definition(kSerialIncrement, kValueTypeFloat8)->SetDefaultValue(CZTValue(0.5));
  EXPECT_DOUBLE_EQ(project->AdvanceCalendarSerialNum(), 4.5);
  project->PutPropertyValue(kSerialIncrement, CZTValue(2.0), 0);
  EXPECT_DOUBLE_EQ(project->AdvanceCalendarSerialNum(), 6.5);
  EXPECT_DOUBLE_EQ(Stored(kNextSerial), 6.5);
}

TEST_F(ProjectUpkeepTest, SerialNumberFallsBackToTheDefinitionDefault) {
  Definition(kNextSerial, kValueTypeFloat8)->SetDefaultValue(CZTValue(10.0));
  EXPECT_EQ(project->GetNextCalendarSerialNum(), 10.0);
  EXPECT_EQ(project->GetValueCount(kNextSerial), 0) << "a getter never stores";
  EXPECT_DOUBLE_EQ(project->AdvanceCalendarSerialNum(), 10.00001);
}

TEST_F(ProjectUpkeepTest, OnlyManufacturingOrdersGetTheirFixedLevelsUpdated) {
  auto* table = new CZTObject(L"Orders", 0);
  CZTObject::LinkChild(project, table);
  table->PutPropertyValue(kTableID, CZTValue(119), 0);
  auto makeOrder = [&](const wchar_t* code, int32_t type) {
    auto* order = new CZTBOrder(code);
    CZTObject::LinkChild(table, order);
    order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(type)), 0);
    order->PutPropertyValue(1402, CZTValue(CZTEnum(100)), 0);  // completed
    return order;
  };
  CZTBOrder* manufacturing = makeOrder(L"M", 1);
  CZTBWork* operation = MakeOperation(manufacturing, kWorkStatus_Completed);
  CZTBOrder* sales = makeOrder(L"S", 0);
  const int32_t salesBefore = sales->GetQtyFixedLevel();
  const int32_t operationBefore = operation->GetQtyFixedLevel();

  project->UpdateManufacturingOrderFixedLevels();
  EXPECT_EQ(manufacturing->GetQtyFixedLevel(), 50);
  EXPECT_NE(operation->GetQtyFixedLevel(), operationBefore) << "the order's works follow";
  EXPECT_EQ(sales->GetQtyFixedLevel(), salesBefore);
}

TEST_F(ProjectUpkeepTest, DecisionTermEndComesFromTheResourceOrItsDefinition) {
  project->EvaluateTimeSettings();
  EXPECT_EQ(project->GetDecisionTermEnd(nullptr), project->GetFrozenPeriodEndTime());

  CZTPropertyDef* def = Definition(kDecisionTermEnd, kValueTypeExpression);
  CZTBResource* resource = MakeResource(L"R");
  EXPECT_EQ(project->GetDecisionTermEnd(resource), INT_MAX) << "neither value nor default";

  CZTValue fallback(kValueTypeExpression, Compile(L"#2027/03/01 00:00:00#"));
  ASSERT_TRUE(def->SetDefaultValue(fallback)) << def->GetValueType();
  fallback.Reset();  // the definition holds its own copy
  const UTime march = project->GetDecisionTermEnd(resource);
  EXPECT_NE(march, INT_MAX);

  PutExpression(resource, kDecisionTermEnd, L"#2027/04/01 00:00:00#");
  EXPECT_EQ(project->GetDecisionTermEnd(resource), march + 31 * 86400);

  CZTBResource* broken = MakeResource(L"B");
  PutExpression(broken, kDecisionTermEnd, L"5");  // a number, not a time
  EXPECT_EQ(project->GetDecisionTermEnd(broken), INT_MAX);
}

TEST_F(ProjectUpkeepTest, MaterialTableSwitchReadsTheFlagWithItsDefault) {
  constexpr uint32_t kSaveMaterialTable = 118;
  CZTPropertyDef* def = Definition(kSaveMaterialTable, kValueTypeBool);
  def->ClearDefaultValue();
  EXPECT_FALSE(project->GetSaveV9MaterialTable());
  CZTValue on, off;
  on.SetBool(true);
  off.SetBool(false);
  def->SetDefaultValue(on);
  EXPECT_TRUE(project->GetSaveV9MaterialTable());
  project->PutPropertyValue(kSaveMaterialTable, off, 0);
  EXPECT_FALSE(project->GetSaveV9MaterialTable());
}

}  // namespace
