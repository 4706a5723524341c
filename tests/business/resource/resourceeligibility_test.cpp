// Whether a resource may serve an operation: its valid conditions and the
// operation's named and numeric specs against what the resource accepts.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "business/project/ztbspec.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/workfixture.h"

namespace {

constexpr uint32_t kOrderSpec1 = 1207;
constexpr uint32_t kOrderNumSpec2 = 1198;
constexpr uint32_t kResSpec1 = 1276;
constexpr uint32_t kResNumSpec2Min = 1262;
constexpr uint32_t kResNumSpec2Max = 1261;
constexpr uint32_t kResValidCondition = 148;

class ResourceEligibilityTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    order = MakeOrder(L"O", 1);
    op = MakeWork(L"Op", kWorkTypeOperation, order);
    machine = MakeResource(L"M");
    for (CZTBSpec*& spec : specs) {
      spec = new CZTBSpec(L"S");
      CZTObject::LinkChild(project, spec);
    }
  }
  void Require(CZTBSpec* spec) {
    order->RemovePropertyValueAt(kOrderSpec1, -1, false);
    if (spec != nullptr) order->PutPropertyValue(kOrderSpec1, CZTValue(static_cast<CZTObject*>(spec)), 0);
  }

  CZTObject* order = nullptr;
  CZTBWork* op = nullptr;
  CZTBResource* machine = nullptr;
  CZTBSpec* specs[3] = {};
};

TEST_F(ResourceEligibilityTest, NamedSpecsRestrictOnlyWhenTheResourceListsSome) {
  Require(specs[2]);
  EXPECT_TRUE(machine->CheckSpecs(op, false));  // no Spec1 values: any
  machine->PutPropertyValue(kResSpec1, CZTValue(static_cast<CZTObject*>(specs[0])), 0);
  machine->PutPropertyValue(kResSpec1, CZTValue(static_cast<CZTObject*>(specs[1])), 0);
  EXPECT_FALSE(machine->CheckSpecs(op, false));
  EXPECT_FALSE(machine->IsEligibleFor(op, false, true));
  Require(specs[1]);
  EXPECT_TRUE(machine->CheckSpecs(op, false));
  Require(specs[0]);
  EXPECT_TRUE(machine->IsEligibleFor(op, false, false));
  Require(nullptr);  // the operation requires nothing
  EXPECT_TRUE(machine->CheckSpecs(op, false));
}

TEST_F(ResourceEligibilityTest, NumericSpecBounds) {
  machine->PutPropertyValue(kResNumSpec2Min, CZTValue(2.0), 0);
  machine->PutPropertyValue(kResNumSpec2Max, CZTValue(5.0), 0);
  EXPECT_TRUE(machine->CheckSpecs(op, false));  // no numeric spec: skipped
  const struct {
    double value;
    bool accepted;
  } cases[] = {{5.0, true}, {5.0 + 5e-7, true}, {5.0 + 2e-6, false}, {2.0, true}, {1.9, false}, {3.0, true}};
  for (const auto& c : cases) {
    order->RemovePropertyValueAt(kOrderNumSpec2, -1, false);
    order->PutPropertyValue(kOrderNumSpec2, CZTValue(c.value), 0);
    EXPECT_EQ(machine->CheckSpecs(op, false), c.accepted) << c.value;
  }
}

TEST_F(ResourceEligibilityTest, ValidConditionFailsOnlyOnAFalseResult) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Res_ValidConditionExpr", kResValidCondition, kValueTypeExpression, true, false);
  EXPECT_TRUE(machine->CheckValidCondition(op));
  auto* passes = new CZTExpression(L"1==1", 0, 0, 0);
  machine->PutPropertyValue(kResValidCondition, CZTValue(kValueTypeExpression, passes), 0);
  EXPECT_TRUE(machine->CheckValidCondition(op));
  auto* fails = new CZTExpression(L"1==2", 0, 0, 0);
  machine->PutPropertyValue(kResValidCondition, CZTValue(kValueTypeExpression, fails), 0);
  EXPECT_FALSE(machine->CheckValidCondition(op));
  EXPECT_FALSE(machine->IsEligibleFor(op, false, true));
  EXPECT_TRUE(machine->IsEligibleFor(op, false, false));
}

TEST_F(ResourceEligibilityTest, FurnaceConditionsCompareTheTwoWorks) {
  CZTPropertyDef* def = nullptr;
  for (uint32_t id : {550u, 1906u, 1907u})
    root->RegisterPropertyDef(def, (L"Furnace" + std::to_wstring(id)).c_str(), id, kValueTypeExpression, true, false);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, order);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, order);
  CZTBWork* a2 = MakeWork(L"A", kWorkTypeOperation, order);

  machine->PutPropertyValue(kZTBResource_ResClass, CZTValue(0), 0);
  EXPECT_TRUE(machine->CanShareFurnaceBatch(a, b));  // no furnace
  machine->RemovePropertyValueAt(kZTBResource_ResClass, -1, false);
  machine->PutPropertyValue(kZTBResource_ResClass, CZTValue(6), 0);
  EXPECT_TRUE(machine->CanShareFurnaceBatch(a, b));  // no condition

  machine->PutPropertyValue(550, CZTValue(kValueTypeExpression, new CZTExpression(L"ME.Code", 0, 0, 0)), 0);
  EXPECT_FALSE(machine->CanShareFurnaceBatch(a, b));
  EXPECT_TRUE(machine->CanShareFurnaceBatch(a, a2));
  EXPECT_TRUE(machine->CanShareFurnaceSetup(a, b));  // setups have their own conditions

  // A condition on the pair is evaluated once, with the other work as OTHER.
  machine->PutPropertyValue(1907, CZTValue(kValueTypeExpression, new CZTExpression(L"OTHER.Code==\"B\"", 0, 0, 0)), 0);
  EXPECT_TRUE(machine->CanShareFurnaceTeardown(a, b));
  EXPECT_FALSE(machine->CanShareFurnaceTeardown(b, a));

  // A started work never shares with one that has not started.
  a2->SetStatusField(kWorkStatus_Started);
  EXPECT_FALSE(machine->CanShareFurnaceBatch(a, a2));
  EXPECT_FALSE(machine->CanShareFurnaceSetup(a, a2));
}

}  // namespace
