// Sharing a split operation's instructions with a new sibling, and merging
// the sibling back: quantities and pegs survive the round trip.
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "business/order/ztbpeg.h"
#include "business/work/splitportions.h"
#include "core/objmodel/objects/linkobject.h"
#include "tests/business/itemfixture.h"

namespace {

class SplitSharingTest : public ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    nextID = 500000;
    order = MakeOrder(L"O", 1);
    item = MakeItem(L"I");
  }
  CZTBPeg* Peg(CZTBOutputWorkInstruction* supplier, CZTBInputWorkInstruction* consumer, double qty) {
    auto* peg = new CZTBPeg(L"I");
    peg->SetObjectID(nextID++);
    peg->SetPegType(kPegTypeInternal);
    peg->SetLeftInstruction(supplier);
    peg->SetRightInstruction(consumer);
    peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
    supplier->AddPeg(peg, 0);
    consumer->AddPeg(peg, 0);
    return peg;
  }
  template <class T>
  T* Named(T* instruction, const std::wstring& code) {
    instruction->SetInternedCode(CZTStringPool::Instance().Intern(code.c_str()));
    return instruction;
  }
  // The pegged quantity of each supplying output instruction, over the
  // given inputs.
  static std::map<CZTObject*, double> PegTotals(const std::vector<CZTBInputWorkInstruction*>& inputs) {
    std::map<CZTObject*, double> totals;
    for (CZTBInputWorkInstruction* input : inputs)
      for (int32_t i = 0; i < input->GetPegCount(); ++i) {
        auto* peg = dynamic_cast<CZTLinkObject*>(input->GetPeg(i));
        EXPECT_GE(PortionPegQty(peg), -1e-9);
        EXPECT_EQ(peg->GetRightInstruction(), input);
        totals[peg->GetLeftInstruction()] += PortionPegQty(peg);
      }
    return totals;
  }
  static std::map<std::wstring, double> QtyByCode(const std::vector<CZTBWork*>& works) {
    std::map<std::wstring, double> totals;
    for (CZTBWork* work : works) {
      std::vector<CZTBInputWorkInstruction*> inputs;
      work->GetInputInstructions(inputs);
      for (CZTBInputWorkInstruction* input : inputs) totals[input->GetCode()] += input->GetQty();
    }
    return totals;
  }
  static void ExpectNear(const std::map<CZTObject*, double>& a, const std::map<CZTObject*, double>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [key, value] : a) {
      ASSERT_TRUE(b.count(key));
      EXPECT_NEAR(value, b.at(key), 1e-6);
    }
  }

  CZTBOrder* order = nullptr;
  CZTBItem* item = nullptr;
};

TEST_F(SplitSharingTest, RatioDividesAnInputAndCutsThePegThatCrossesTheLine) {
  CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
  CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, root);
  CZTBWork* s = MakeWork(L"S", kWorkTypeOperation, root);
  w->SetOperationOutMainItemQty(60);
  s->SetOperationOutMainItemQty(40);
  CZTBInputWorkInstruction* in = Named(AddInput(w, item), L"In");
  in->SetQty(100);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, order);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, order);
  CZTBOutputWorkInstruction* fromA = AddOutput(a, item);
  CZTBOutputWorkInstruction* fromB = AddOutput(b, item);
  Peg(fromA, in, 50);
  Peg(fromB, in, 50);

  EXPECT_TRUE(w->ShareInstructionsWithSibling(s));

  EXPECT_DOUBLE_EQ(in->GetQty(), 60);
  std::vector<CZTBInputWorkInstruction*> moved;
  s->GetInputInstructions(moved);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_DOUBLE_EQ(moved[0]->GetQty(), 40);
  EXPECT_EQ(moved[0]->GetCode(), std::wstring(L"In"));
  EXPECT_EQ(PegTotals({in}), (std::map<CZTObject*, double>{{fromA, 50}, {fromB, 10}}));
  EXPECT_EQ(PegTotals(moved), (std::map<CZTObject*, double>{{fromB, 40}}));
  EXPECT_EQ(fromB->GetPegCount(), 2);
}

TEST_F(SplitSharingTest, NothingMovingDropsThePegsBeyondTheInstructionsQuantity) {
  CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
  CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, root);
  CZTBWork* s = MakeWork(L"S", kWorkTypeOperation, root);
  w->SetOperationOutMainItemQty(100);
  s->SetOperationOutMainItemQty(0);
  CZTBInputWorkInstruction* in = Named(AddInput(w, item), L"In");
  in->SetQty(100);
  CZTBOutputWorkInstruction* fromA = AddOutput(MakeWork(L"A", kWorkTypeOperation, order), item);
  CZTBOutputWorkInstruction* fromB = AddOutput(MakeWork(L"B", kWorkTypeOperation, order), item);
  Peg(fromA, in, 60);
  Peg(fromB, in, 60);

  EXPECT_TRUE(w->ShareInstructionsWithSibling(s));

  EXPECT_DOUBLE_EQ(in->GetQty(), 100);
  EXPECT_EQ(PegTotals({in}), (std::map<CZTObject*, double>{{fromA, 60}, {fromB, 40}}));
  // The cut-off rest is gone from its supplier too.
  EXPECT_EQ(fromB->GetPegCount(), 1);
  std::vector<CZTBInputWorkInstruction*> moved;
  s->GetInputInstructions(moved);
  EXPECT_TRUE(moved.empty());
}

TEST_F(SplitSharingTest, AlternativeMaterialStaysWholeWhenItsNeedCoversIt) {
  // W and S of 100 each: a plain input of 40 is halved; an alternative
  // material needs W's 100 at the sibling's share, 50, which covers all 40,
  // so nothing moves.
  for (bool alternative : {false, true}) {
    SCOPED_TRACE(alternative);
    CZTBItem* material = MakeItem(L"M");
    if (alternative) material->PutPropertyValue(2683, CZTValue(static_cast<CZTObject*>(MakeItem(L"Alt"))), 1);
    CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
    CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, root);
    CZTBWork* s = MakeWork(L"S", kWorkTypeOperation, root);
    w->SetOperationOutMainItemQty(100);
    s->SetOperationOutMainItemQty(100);
    CZTBInputWorkInstruction* in = Named(AddInput(w, material), L"In");
    in->SetQty(40);

    EXPECT_TRUE(w->ShareInstructionsWithSibling(s));

    std::vector<CZTBInputWorkInstruction*> moved;
    s->GetInputInstructions(moved);
    EXPECT_DOUBLE_EQ(in->GetQty(), alternative ? 40 : 20);
    ASSERT_EQ(moved.size(), alternative ? 0u : 1u);
    if (!alternative) {
      EXPECT_DOUBLE_EQ(moved[0]->GetQty(), 20);
    }
  }
}

TEST_F(SplitSharingTest, SplitThenMergeKeepsQuantitiesAndPegs) {
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> inputsCount(1, 3), pegCount(0, 4), pegQty(1, 30);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
    CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, root);
    const double total = 100;
    w->SetOperationOutMainItemQty(total);
    std::vector<CZTBInputWorkInstruction*> inputs;
    const int n = inputsCount(random);
    for (int i = 0; i < n; ++i) {
      CZTBInputWorkInstruction* input = Named(AddInput(w, item), L"In" + std::to_wstring(i));
      double pegged = 0;
      const int pegs = pegCount(random);
      for (int k = 0; k < pegs; ++k) {
        CZTBWork* supplier = MakeWork(L"Sup", kWorkTypeOperation, order);
        const double qty = pegQty(random);
        Peg(AddOutput(supplier, item), input, qty);
        pegged += qty;
      }
      input->SetQty(pegged + pegQty(random) - 1);  // at least what its pegs cover
      inputs.push_back(input);
    }
    const std::map<CZTObject*, double> pegsBefore = PegTotals(inputs);
    const std::map<std::wstring, double> qtyBefore = QtyByCode({w});

    CZTBWork* s = MakeWork(L"S", kWorkTypeOperation, root);
    const double moving = total * share(random);
    w->SetOperationOutMainItemQty(total - moving);
    s->SetOperationOutMainItemQty(moving);
    ASSERT_TRUE(w->ShareInstructionsWithSibling(s));

    // Divided: the quantities add up and no peg is lost or doubled.
    std::vector<CZTBInputWorkInstruction*> both;
    w->GetInputInstructions(both);
    s->GetInputInstructions(both);
    const std::map<std::wstring, double> qtyDivided = QtyByCode({w, s});
    for (const auto& [code, qty] : qtyBefore) EXPECT_NEAR(qtyDivided.at(code), qty, 1e-6);
    ExpectNear(PegTotals(both), pegsBefore);

    s->MergeIntoWork(w, nullptr);

    std::vector<CZTBInputWorkInstruction*> merged;
    w->GetInputInstructions(merged);
    const std::map<std::wstring, double> qtyMerged = QtyByCode({w});
    ASSERT_EQ(qtyMerged.size(), qtyBefore.size());
    for (const auto& [code, qty] : qtyBefore) EXPECT_NEAR(qtyMerged.at(code), qty, 1e-6);
    ExpectNear(PegTotals(merged), pegsBefore);
    EXPECT_NEAR(w->GetOperationOutMainItemQty(), total, 1e-6);
  }
}

TEST_F(SplitSharingTest, DummySplitNamesTheWorksOfTheFirstPartWithoutTouchingPegs) {
  struct Case {
    bool splitRootWithAssignedChild;
    double firstQty;
    std::vector<std::wstring> suppliers;
  };
  const Case cases[] = {
      {false, 60, {L"A", L"B"}},  // A covers 30 of 60, B the rest
      {false, 20, {L"A"}},        // the first peg alone covers the need
      {true, 90, {L"A"}},         // the assigned child (10) is served first
  };
  for (const Case& c : cases) {
    CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, order);
    w->SetOperationOutMainItemQty(100);
    if (c.splitRootWithAssignedChild) {
      // Set before it becomes a root: a root passes a new quantity on to its pieces.
      w->SetWorkType(kWorkTypeSplitOperationRoot);
      MakeWork(L"Free", kWorkTypeOperation, w)->SetOperationOutMainItemQty(50);
      CZTBWork* placed = MakeWork(L"Placed", kWorkTypeOperation, w);
      placed->SetOperationOutMainItemQty(10);
      placed->SetAssignedState(kIsAssignedAssigned);
    }
    CZTBInputWorkInstruction* in = Named(AddInput(w, item), L"In");
    in->SetQty(100);
    std::vector<CZTBPeg*> pegs;
    for (const auto& [code, qty] : {std::pair{L"A", 30.0}, std::pair{L"B", 50.0}, std::pair{L"C", 40.0}}) {
      CZTBWork* supplier = MakeWork(code, kWorkTypeOperation, order);
      pegs.push_back(Peg(AddOutput(supplier, item), in, qty));
    }
    CZTBWork* virtualConsumer = MakeWork(L"V", kWorkTypeOperation, order);
    CZTBOutputWorkInstruction* out = AddOutput(w, item);
    out->SetVirtualFlag(true);
    Peg(out, AddInput(virtualConsumer, item), 5);

    std::set<CZTBWork*> suppliers, consumers;
    EXPECT_TRUE(w->EvaluateDummySplit(c.firstQty, 100 - c.firstQty, suppliers, consumers));

    std::vector<std::wstring> codes;
    for (CZTBWork* supplier : suppliers) codes.push_back(supplier->GetCode());
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, c.suppliers) << c.firstQty;
    EXPECT_TRUE(consumers.empty());
    EXPECT_EQ(in->GetPegCount(), 3);
    EXPECT_EQ(PortionPegQty(pegs[1]), 50.0);
  }
}

}  // namespace
