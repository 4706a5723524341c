// The property-edit step over pegs: the right pegs of every order's
// operations, each visited once, only those in the active state.
#include <gtest/gtest.h>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/linkobject.h"
#include "scheduling/commands/ztpcommand_expressionexecutor.h"
#include "tests/business/itemfixture.h"

namespace {

constexpr uint32_t kVisits = 9211;
constexpr int32_t kOrderTable = 119;

class ExpressionExecutorPegsTest : public ItemFixture {
 protected:
  void BeforeProject() override {
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTPDefaultSchedulingParameter, pool.Intern(L"Parameter"));
    root->LookupOrCreateClassDef(kZTPExpressionExecutor, pool.Intern(L"ExpressionExecutor"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Visits", kVisits, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"TestPegExpr", kCommand_ExpressionExecutor_PegExpr,
                              kValueTypeExpression, true, false);
  }
  CZTLinkObject* Peg(CZTBOutputWorkInstruction* supplier, CZTBInputWorkInstruction* consumer,
                     uint8_t state) {
    auto* peg = new CZTLinkObject();
    peg->SetObjectID(nextID++);
    peg->SetPegType(kPegTypeInternal);
    peg->SetLeftInstruction(supplier);
    peg->SetRightInstruction(consumer);
    peg->SetSubclassByte(state);
    peg->PutPropertyValue(kVisits, CZTValue(0), 0);
    supplier->AddPeg(peg, 0);
    consumer->AddPeg(peg, 0);
    return peg;
  }
  static int32_t Visits(CZTObject* peg) {
    CZTValue value;
    return peg->GetPropertyValue(kVisits, value, 1) ? value.GetInt4() : -1;
  }
};

TEST_F(ExpressionExecutorPegsTest, EachActivePegOfTheOrdersIsEditedOnce) {
  auto* orders = new CZTObject(L"Orders", kZTBOrder);
  CZTObject::LinkChild(project, orders);
  orders->PutPropertyValue(kTableID, CZTValue(kOrderTable), 0);
  auto* supplierOrder = new CZTBOrder(L"S");
  auto* consumerOrder = new CZTBOrder(L"C");
  CZTObject::LinkChild(orders, supplierOrder);
  CZTObject::LinkChild(orders, consumerOrder);
  CZTBItem* item = MakeItem(L"I");
  CZTBWork* split = MakeWork(L"R", kWorkTypeSplitOperationRoot, supplierOrder);
  CZTBWork* piece = MakeWork(L"R1", kWorkTypeOperation, split);
  CZTBWork* consumer = MakeWork(L"K", kWorkTypeOperation, consumerOrder);
  CZTBInputWorkInstruction* input = AddInput(consumer, item);
  CZTLinkObject* active = Peg(AddOutput(piece, item), input, 1);
  CZTLinkObject* inactive = Peg(AddOutput(piece, item), input, 0);

  auto* parameter = project->CreateChildOfClass(L"", 0, kZTPDefaultSchedulingParameter, true, true);
  auto* executor = dynamic_cast<CZTPCommand_ExpressionExecutor*>(
      parameter->CreateChildOfClass(L"Edit", 0, kZTPExpressionExecutor, true, true));
  ASSERT_NE(executor, nullptr);
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(L"ME.Visits = ME.Visits + 1"), 0);
  CZTValue value(kValueTypeExpression, expression);
  ASSERT_TRUE(executor->PutPropertyValueMove(kCommand_ExpressionExecutor_PegExpr, value, 0));

  EXPECT_EQ(executor->Execute(dynamic_cast<IZTPCommand*>(parameter)), 1);
  // The split root and its piece both reach the active peg: edited once.
  EXPECT_EQ(Visits(active), 1);
  EXPECT_EQ(Visits(inactive), 0);
}

}  // namespace
