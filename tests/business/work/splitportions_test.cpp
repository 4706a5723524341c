// Dividing an instruction's pegs over pieces: split direction, peg order and
// the hand-out of pegs for a quantity.
#include "business/work/splitportions.h"

#include <gtest/gtest.h>

#include <vector>

#include "business/order/ztbpeg.h"
#include "business/work/ztbinstruction.h"
#include "tests/business/itemfixture.h"

namespace {

class SplitPortionsTest : public ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    item = MakeItem(L"I");
    consumerOp = MakeWork(L"C", kWorkTypeOperation, project);
    consumer = AddInput(consumerOp, item);
  }
  // A peg of qty from a new supplying operation (code) to the consumer.
  CZTBPeg* Peg(double qty, const wchar_t* code = L"S") {
    CZTBWork* op = MakeWork(code, kWorkTypeOperation, project);
    CZTBOutputWorkInstruction* output = AddOutput(op, item);
    auto* peg = new CZTBPeg(L"I");
    peg->SetObjectID(nextID++);
    peg->SetPegType(0);
    peg->SetLeftInstruction(output);
    peg->SetRightInstruction(consumer);
    peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
    output->AddPeg(peg, 0);
    consumer->AddPeg(peg, 0);
    return peg;
  }
  static std::vector<double> Qtys(const PegQueue& pegs) {
    std::vector<double> out;
    for (CZTLinkObject* peg : pegs) out.push_back(PortionPegQty(peg));
    return out;
  }

  CZTBItem* item = nullptr;
  CZTBWork* consumerOp = nullptr;
  CZTBInputWorkInstruction* consumer = nullptr;
};

TEST_F(SplitPortionsTest, SplitDirectionFollowsAgreeingChildrenElseTheWorkItself) {
  struct Case {
    int32_t own;
    std::vector<int32_t> children;
    int32_t expected;
  };
  const Case cases[] = {
      {0, {}, 1},
      {2, {}, 2},
      {5, {}, 2},
      {2, {0, 1, 1}, 1},
      {2, {1, 0}, 2},     // a later None disagrees
      {1, {1, 2}, 1},     // split children: the work's own direction
      {0, {4, 1}, 1},     // forced forward reduces to forward
      {1, {5, 2}, 2},
  };
  for (const Case& c : cases) {
    CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, project);
    root->SetAssignmentDirection(c.own);
    for (int32_t d : c.children) MakeWork(L"P", kWorkTypeOperation, root)->SetAssignmentDirection(d);
    EXPECT_EQ(root->GetSplitDirection(), c.expected) << "own " << c.own << " children " << c.children.size();
  }
}

TEST_F(SplitPortionsTest, TakingPegsCutsTheLastOneAndLeavesTheRestInFront) {
  CZTBPeg* a = Peg(4);
  CZTBPeg* b = Peg(3);
  CZTBPeg* c = Peg(5);
  PegQueue source{a, b, c}, target;
  TakeInputPegsForQty(source, target, 6, false, nullptr);

  EXPECT_EQ(Qtys(target), (std::vector<double>{4, 2}));
  ASSERT_EQ(source.size(), 2u);
  EXPECT_EQ(Qtys(source), (std::vector<double>{1, 5}));
  // The cut-off rest stays with the supplier and awaits its consumer.
  CZTLinkObject* rest = source.front();
  EXPECT_EQ(rest->GetLeftInstruction(), b->GetLeftInstruction());
  EXPECT_EQ(rest->GetRightInstruction(), nullptr);
  auto* supplier = dynamic_cast<CZTBItemWorkInstruction*>(b->GetLeftInstruction());
  ASSERT_NE(supplier, nullptr);
  EXPECT_EQ(supplier->GetPegCount(), 2);

  // A need equal to the first two pegs takes both without cutting.
  PegQueue again{Peg(4), Peg(3), Peg(5)}, taken;
  TakeInputPegsForQty(again, taken, 7, false, nullptr);
  EXPECT_EQ(Qtys(taken), (std::vector<double>{4, 3}));
  EXPECT_EQ(Qtys(again), (std::vector<double>{5}));
}

TEST_F(SplitPortionsTest, ZeroPegIsSharedAndOneToOneTakesOnePegHoldingBackSomeOperations) {
  CZTBPeg* zero = Peg(0);
  PegQueue source{zero, Peg(5)}, target;
  TakeInputPegsForQty(source, target, 3, false, nullptr);
  ASSERT_EQ(target.size(), 1u);
  EXPECT_EQ(target.front(), zero);
  ASSERT_EQ(source.size(), 2u);
  EXPECT_NE(source.front(), zero);
  EXPECT_EQ(PortionPegQty(source.front()), 0.0);

  CZTBPeg* held = Peg(2, L"H");
  CZTBPeg* free1 = Peg(2, L"F");
  CZTBPeg* free2 = Peg(2, L"G");
  std::set<CZTBWork*> heldBack{ToWork(dynamic_cast<CZTObject*>(held->GetLeftInstruction())->GetOwner())};
  PegQueue pegs{held, free1, free2}, piece;
  TakeInputPegsForQty(pegs, piece, 10, true, &heldBack);
  EXPECT_EQ(std::vector<CZTLinkObject*>(piece.begin(), piece.end()), std::vector<CZTLinkObject*>{free1});
  EXPECT_EQ(std::vector<CZTLinkObject*>(pegs.begin(), pegs.end()), (std::vector<CZTLinkObject*>{held, free2}));
}

TEST_F(SplitPortionsTest, DummyPortionNeverChangesARealPeg) {
  CZTBPeg* a = Peg(4);
  CZTBPeg* b = Peg(3);
  DummyPegVector dummies;
  PegQueue source{a, b}, target;
  TakePegsForQtyDummy(source, target, dummies, 5);
  EXPECT_EQ(Qtys(target), (std::vector<double>{4, 3}));
  ASSERT_EQ(dummies.size(), 1u);
  ASSERT_EQ(source.size(), 1u);
  EXPECT_EQ(source.front(), dummies.front().get());
  EXPECT_EQ(PortionPegQty(source.front()), 2.0);
  EXPECT_EQ(source.front()->GetLeftInstruction(), b->GetLeftInstruction());
  EXPECT_EQ(dummies.front()->GetCode(), std::wstring(L"DummyPeg"));
  EXPECT_EQ(dynamic_cast<CZTBItemWorkInstruction*>(b->GetLeftInstruction())->GetPegCount(), 1);
}

TEST_F(SplitPortionsTest, PegsAreHandedOutByTimeThenOperationCode) {
  // Unplaced suppliers have no time key: the operation code decides.
  CZTBPeg* b = Peg(1, L"B");
  CZTBPeg* a = Peg(1, L"A");
  CZTBPeg* longer = Peg(1, L"AB");
  // A time-fixed supplier with a placed production task comes first.
  CZTBPeg* timed = Peg(1, L"Z");
  CZTBWork* op = dynamic_cast<CZTBItemWorkInstruction*>(timed->GetLeftInstruction())->GetOperation();
  ASSERT_NE(op, nullptr);
  op->PutPropertyValue(kZTBOperation_TimeFixedFlag, CZTValue(true), 0);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  auto* use = new CZTBUseInstruction();
  use->SetObjectID(nextID++);
  task->AddUseInstruction(use);
  use->SetSpans({1'700'000'000, 1'700'003'600}, {});

  PegQueue pegs{b, a, timed, longer};
  SortInputPegs(pegs, 1);
  EXPECT_EQ(std::vector<CZTLinkObject*>(pegs.begin(), pegs.end()),
            (std::vector<CZTLinkObject*>{timed, a, longer, b}));
  PegQueue byCode{b, timed, a, longer};
  SortInputPegs(byCode, 2, true);
  EXPECT_EQ(std::vector<CZTLinkObject*>(byCode.begin(), byCode.end()),
            (std::vector<CZTLinkObject*>{a, longer, b, timed}));
}

}  // namespace
