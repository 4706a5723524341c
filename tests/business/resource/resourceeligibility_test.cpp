// Whether a resource may serve an operation: its valid conditions and the
// operation's named and numeric specs against what the resource accepts.
#include <gtest/gtest.h>

#include <cfloat>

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

}  // namespace
