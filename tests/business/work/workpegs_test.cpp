// Works along their pegs: neighbour lists and chains, collectors over the
// work tree, completion of suppliers, and pegging a supply to a demand.
#include <gtest/gtest.h>

#include <cfloat>
#include <set>
#include <vector>

#include "business/work/workvectorpool.h"
#include "business/work/ztbinstruction.h"
#include "core/objmodel/objects/linkobject.h"
#include "tests/business/itemfixture.h"

namespace {

class WorkPegsTest : public ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    order = MakeOrder(L"O", 0);
    item = MakeItem(L"I");
  }
  CZTLinkObject* PegFrom(CZTBOutputWorkInstruction* supplier, CZTBInputWorkInstruction* consumer, double qty,
                         uint8_t type = kPegTypeInternal) {
    auto* peg = new CZTLinkObject();
    peg->SetObjectID(nextID++);
    peg->SetPegType(type);
    peg->SetLeftInstruction(supplier);
    peg->SetRightInstruction(consumer);
    peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 0);
    supplier->AddPeg(peg, 0);
    consumer->AddPeg(peg, 0);
    return peg;
  }
  // An operation of the order with one production task.
  CZTBWork* Operation(const wchar_t* code) {
    CZTBWork* op = MakeWork(code, kWorkTypeOperation, order);
    MakeWork(L"P", kWorkTypeProductionTask, op);
    return op;
  }

  static void RecursiveResult(CZTBWork* work) {
    CZTValue on;
    on.SetBool(true);
    work->PutPropertyValue(kZTBOperation_ResultRecursiveFlag, on, 0);
  }

  CZTBOrder* order = nullptr;
  CZTBItem* item = nullptr;
};

TEST_F(WorkPegsTest, NeighbourListsFollowPegsWithTheirFlags) {
  CZTBWork* a = Operation(L"A");
  CZTBWork* b = Operation(L"B");
  CZTBWork* c = Operation(L"C");
  CZTBInputWorkInstruction* bIn = AddInput(b, item);
  PegFrom(AddOutput(a, item), bIn, 1);
  PegFrom(AddOutput(a, item), bIn, 1);
  CZTBOutputWorkInstruction* bOut = AddOutput(b, item);
  PegFrom(bOut, AddInput(c, item), 1);

  std::vector<CZTBWork*> right;
  a->GetRightWorkList(right, true, true, false, false);
  EXPECT_EQ(right, (std::vector<CZTBWork*>{b, b}));
  right.clear();
  a->GetRightWorkList(right, true, true, true, false);
  EXPECT_EQ(right, std::vector<CZTBWork*>{b});
  std::vector<CZTBWork*> first{c};
  a->GetRightWorkList(first, true, true, false, true);
  EXPECT_EQ(first, std::vector<CZTBWork*>{c});

  std::vector<CZTBWork*> chain;
  a->GetNextOperations(chain, true, true, false);
  EXPECT_EQ(chain, (std::vector<CZTBWork*>{b, c}));
  std::vector<CZTBWork*> upstream;
  c->GetPrevOperations(upstream, true, true, false);
  EXPECT_EQ(upstream, (std::vector<CZTBWork*>{b, a}));

  // An Instructed work is left out and the chain stops there.
  b->SetStatus(kWorkStatus_Instructed, false);
  chain.clear();
  a->GetNextOperations(chain, false, true, false);
  EXPECT_TRUE(chain.empty());

  // A cycle of pegs ends: every work is listed once.
  PegFrom(AddOutput(c, item), AddInput(a, item), 1);
  chain.clear();
  a->GetNextOperations(chain, true, true, false);
  EXPECT_EQ(chain, (std::vector<CZTBWork*>{b, c, a}));
}

TEST_F(WorkPegsTest, NotFullyPeggedInstructionsUseTheTolerance) {
  struct Case {
    double second;
    int32_t expected;
  };
  for (const Case& c : {Case{5.99, 1}, Case{5.9999995, 0}}) {
    CZTBWork* supplier = Operation(L"S");
    CZTBWork* consumer = Operation(L"D");
    CZTBOutputWorkInstruction* out = AddOutput(supplier, item);
    out->SetQty(10);
    PegFrom(out, AddInput(consumer, item), 4);
    PegFrom(out, AddInput(consumer, item), c.second);
    EXPECT_EQ(supplier->CountNotFullPeggedOutputInstructions(), c.expected) << c.second;
    // Inputs without a quantity count as not covered.
    EXPECT_EQ(consumer->CountNotFullPeggedInputInstructions(), 2);
  }
}

TEST_F(WorkPegsTest, CollectorsWalkPreOrderAndReusePooledVectors) {
  CZTBWork* op = Operation(L"A");
  CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
  CZTBWork* p1 = MakeWork(L"R1", kWorkTypeOperation, root);
  CZTBWork* p2 = MakeWork(L"R2", kWorkTypeOperation, root);

  std::vector<CZTBWork*> ops;
  EXPECT_EQ(order->CollectOperationsRecursive(ops, false), 3);
  EXPECT_EQ(ops, (std::vector<CZTBWork*>{op, p1, p2}));
  ops.clear();
  EXPECT_EQ(order->CollectOperationsRecursive(ops, true), 4);
  EXPECT_EQ(ops, (std::vector<CZTBWork*>{op, root, p1, p2}));

  AddInput(op, item);
  AddInput(ToWork(op->GetChildAt(1)), item);
  std::vector<CZTBInputWorkInstruction*> inputs(3, nullptr);
  EXPECT_EQ(op->CollectInputInstructionsRecursive(inputs, true), 5);

  std::vector<CZTObject*> pegs;
  order->CollectInputLeftPegsRecursive(pegs);
  const size_t before = PooledVector<CZTBWork>::AllocatedCount() + PooledVector<CZTObject>::AllocatedCount() +
                        PooledVector<CZTBInputWorkInstruction>::AllocatedCount();
  for (int i = 0; i < 3; ++i) {
    pegs.clear();
    order->CollectInputLeftPegsRecursive(pegs);
    ops.clear();
    order->CollectOperationsRecursive(ops, true);
  }
  EXPECT_EQ(PooledVector<CZTBWork>::AllocatedCount() + PooledVector<CZTObject>::AllocatedCount() +
                PooledVector<CZTBInputWorkInstruction>::AllocatedCount(),
            before);
}

TEST_F(WorkPegsTest, CompletingSuppliersEndsOnACycleOfPegs) {
  // X supplies Y and Y supplies X; Y is reported Completed.
  project->PutPropertyValue(kProject_ResultRecursiveFlagHandling, CZTValue(CZTEnum(1)), 0);
  CZTBItem* other = MakeItem(L"J");
  CZTBWork* x = Operation(L"X");
  CZTBWork* y = Operation(L"Y");
  PegFrom(AddOutput(x, item), AddInput(y, item), 1);
  PegFrom(AddOutput(y, other), AddInput(x, other), 1);
  y->SetStatus(kWorkStatus_Completed, false);
  RecursiveResult(y);

  y->PropagateResults(false);

  EXPECT_EQ(x->GetStatus(), kWorkStatus_Completed);
  EXPECT_EQ(ToWork(x->GetChildAt(1))->GetStatus(), kWorkStatus_Completed);
}

TEST_F(WorkPegsTest, CompletingSuppliersFollowsTheChainWithHandlingOff) {
  project->PutPropertyValue(kProject_ResultRecursiveFlagHandling, CZTValue(CZTEnum(0)), 0);
  CZTBWork* a = Operation(L"A");
  CZTBWork* b = Operation(L"B");
  CZTBWork* c = Operation(L"C");
  PegFrom(AddOutput(a, item), AddInput(b, item), 1);
  PegFrom(AddOutput(b, item), AddInput(c, item), 1);
  // A work of another order is never completed.
  CZTBOrder* elsewhere = MakeOrder(L"O2", 0);
  CZTBWork* foreign = MakeWork(L"F", kWorkTypeOperation, elsewhere);
  PegFrom(AddOutput(foreign, item), AddInput(c, item), 1);
  c->SetStatus(kWorkStatus_Completed, false);
  RecursiveResult(c);

  c->PropagateResults(false);

  EXPECT_EQ(b->GetStatus(), kWorkStatus_Completed);
  EXPECT_EQ(a->GetStatus(), kWorkStatus_Completed);
  EXPECT_NE(foreign->GetStatus(), kWorkStatus_Completed);
}

TEST_F(WorkPegsTest, PeggingASupplyNeverGivesANegativeQuantity) {
  struct Case {
    double remaining;
    double alreadyPegged;
    bool created;
    double pegQty;
    double remainingAfter;
  };
  const Case cases[] = {
      {10, 4, true, 2, 8},
      {3, 0, true, 3, 0},
      {5, 6, false, 0, 5},  // nothing left to give
      {0, 8, true, 0, 0},   // over-pegged: a zero peg, never a negative one
  };
  for (const Case& c : cases) {
    CZTBWork* supplier = Operation(L"S");
    CZTBWork* consumer = Operation(L"D");
    CZTBOutputWorkInstruction* supply = AddOutput(supplier, item);
    supply->SetQty(6);
    if (c.alreadyPegged > 0) PegFrom(supply, AddInput(consumer, item), c.alreadyPegged);
    CZTBInputWorkInstruction* demand = AddInput(consumer, item);
    double remaining = c.remaining;
    CZTObject* peg = PegSupplyToDemand(demand, supply, remaining, 10);
    ASSERT_EQ(peg != nullptr, c.created) << c.remaining << "/" << c.alreadyPegged;
    EXPECT_DOUBLE_EQ(remaining, c.remainingAfter);
    if (peg == nullptr) continue;
    CZTValue qty;
    ASSERT_TRUE(peg->GetPropertyValue(kZTBPeg_Qty, qty, 1));
    EXPECT_DOUBLE_EQ(qty.GetFloat8(), c.pegQty);
  }
}

}  // namespace
