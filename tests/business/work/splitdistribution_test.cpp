// Dividing a split-operation root's item instructions over its split
// operations: quantities by the pieces' shares, pegs in split order.
#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "business/order/ztbpeg.h"
#include "business/work/splitportions.h"
#include "core/objmodel/objects/linkobject.h"
#include "tests/business/itemfixture.h"

namespace {

class SplitDistributionTest : public ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    nextID = 600000;
    order = MakeOrder(L"O", 1);
    item = MakeItem(L"I");
  }
  // A root of the quantity with one unassigned piece per quantity.
  CZTBWork* Root(double qty, const std::vector<double>& pieces) {
    CZTBWork* root = MakeWork(L"R", kWorkTypeOperation, order);
    root->SetOperationOutMainItemQty(qty);
    root->SetWorkType(kWorkTypeSplitOperationRoot);
    for (size_t n = 0; n < pieces.size(); ++n)
      MakeWork((L"P" + std::to_wstring(n)).c_str(), kWorkTypeOperation, root)->SetOperationOutMainItemQty(pieces[n]);
    return root;
  }
  CZTBPeg* Peg(CZTBOutputWorkInstruction* supplier, CZTBInputWorkInstruction* consumer, double qty,
               uint8_t type = kPegTypeInternal) {
    auto* peg = new CZTBPeg(L"I");
    peg->SetObjectID(nextID++);
    peg->SetPegType(type);
    peg->SetLeftInstruction(supplier);
    peg->SetRightInstruction(consumer);
    peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
    supplier->AddPeg(peg, 0);
    consumer->AddPeg(peg, 0);
    return peg;
  }
  // An output of a new operation under the order, to peg from.
  CZTBOutputWorkInstruction* Supplier(const wchar_t* code) {
    return AddOutput(MakeWork(code, kWorkTypeOperation, order), item);
  }
  CZTBInputWorkInstruction* Consumer(const wchar_t* code) {
    return AddInput(MakeWork(code, kWorkTypeOperation, order), item);
  }
  template <class T>
  static T* Named(T* instruction, const wchar_t* code) {
    instruction->SetInternedCode(CZTStringPool::Instance().Intern(code));
    return instruction;
  }
  static std::vector<CZTBWork*> Pieces(CZTBWork* root) {
    std::vector<CZTBWork*> out;
    root->GetChildWorks(out);
    return out;
  }
  static std::vector<CZTBInputWorkInstruction*> Inputs(CZTBWork* work) {
    std::vector<CZTBInputWorkInstruction*> out;
    work->GetInputInstructions(out);
    return out;
  }
  static std::vector<CZTBOutputWorkInstruction*> Outputs(CZTBWork* work) {
    std::vector<CZTBOutputWorkInstruction*> out;
    work->GetOutputInstructions(out);
    return out;
  }
  // The pegs of an instruction as (code of the work at the other end, qty),
  // checking that each peg points back at the instruction.
  static std::vector<std::pair<std::wstring, double>> PegsOf(CZTBItemWorkInstruction* instruction, bool input) {
    std::vector<std::pair<std::wstring, double>> out;
    for (int32_t i = 0; i < instruction->GetPegCount(); ++i) {
      auto* peg = dynamic_cast<CZTLinkObject*>(instruction->GetPeg(i));
      EXPECT_EQ(input ? peg->GetRightInstruction() : peg->GetLeftInstruction(), instruction);
      CZTObject* other = input ? peg->GetLeftInstruction() : peg->GetRightInstruction();
      out.emplace_back(other != nullptr ? std::wstring(other->GetOwner()->GetCode()) : L"-", PortionPegQty(peg));
    }
    return out;
  }
  using PegList = std::vector<std::pair<std::wstring, double>>;

  CZTBOrder* order = nullptr;
  CZTBItem* item = nullptr;
};

TEST_F(SplitDistributionTest, PiecesTakeTheirShareAndThePegsThatCoverIt) {
  CZTBWork* root = Root(100, {30, 70});
  CZTBInputWorkInstruction* in = Named(AddInput(root, item), L"In");
  in->SetQty(100);
  CZTBOutputWorkInstruction* fromA = Supplier(L"A");
  Peg(Supplier(L"B"), in, 50);
  Peg(fromA, in, 50);
  CZTBOutputWorkInstruction* out = Named(AddOutput(root, item), L"Out");
  out->SetQty(200);
  Peg(out, Consumer(L"X"), 120);
  Peg(out, Consumer(L"Y"), 80);

  EXPECT_TRUE(root->DistributeSplitInstructions(false, nullptr));

  const std::vector<CZTBWork*> pieces = Pieces(root);
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(Inputs(pieces[0]).size(), 1u);
  ASSERT_EQ(Inputs(pieces[1]).size(), 1u);
  CZTBInputWorkInstruction* first = Inputs(pieces[0])[0];
  CZTBInputWorkInstruction* second = Inputs(pieces[1])[0];
  EXPECT_EQ(first->GetCode(), std::wstring(L"In"));
  EXPECT_DOUBLE_EQ(first->GetQty(), 30);
  EXPECT_DOUBLE_EQ(second->GetQty(), 70);
  // Pegs go out by the supplier's operation code: A's is cut into 30 and 20.
  EXPECT_EQ(PegsOf(first, true), (PegList{{L"A", 30}}));
  EXPECT_EQ(PegsOf(second, true), (PegList{{L"A", 20}, {L"B", 50}}));
  EXPECT_EQ(fromA->GetPegCount(), 2);
  // The new instructions are listed by their item.
  std::vector<CZTBInputWorkInstruction*> listed;
  item->GetInputWorkInstructions(listed);
  EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end());

  ASSERT_EQ(Outputs(pieces[0]).size(), 1u);
  ASSERT_EQ(Outputs(pieces[1]).size(), 1u);
  EXPECT_DOUBLE_EQ(Outputs(pieces[0])[0]->GetQty(), 60);
  EXPECT_DOUBLE_EQ(Outputs(pieces[1])[0]->GetQty(), 140);
  EXPECT_EQ(PegsOf(Outputs(pieces[0])[0], false), (PegList{{L"X", 60}}));
  EXPECT_EQ(PegsOf(Outputs(pieces[1])[0], false), (PegList{{L"X", 60}, {L"Y", 80}}));

  // The root keeps no item instruction.
  EXPECT_TRUE(Inputs(root).empty());
  EXPECT_TRUE(Outputs(root).empty());
}

TEST_F(SplitDistributionTest, ReduceRuleGivesTheLastPieceWhatIsLeft) {
  struct Case {
    const char* name;
    std::vector<double> pieces;
    bool reduceOff;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"last takes the remainder", {60, 60}, false, {60, 40}},
      {"negative remainder gives 0", {120, 30}, false, {120, 0}},
      {"without the rule each takes its need", {60, 60}, true, {60, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZTBWork* root = Root(100, c.pieces);
    if (c.reduceOff) {
      root->PutPropertyValue(1817, CZTValue(CZTEnum(0)), 1);
      item->PutPropertyValue(kZTBItem_SplitReduceExcessQty, CZTValue(CZTEnum(0)), 1);
    }
    for (bool pegged : {false, true}) {
      SCOPED_TRACE(pegged ? "pegged" : "unpegged");
      CZTBInputWorkInstruction* in = Named(AddInput(root, item), pegged ? L"Pegged" : L"Free");
      in->SetQty(100);
      if (pegged) Peg(Supplier(L"A"), in, 100);
    }
    ASSERT_TRUE(root->DistributeSplitInstructions(false, nullptr));
    const std::vector<CZTBWork*> pieces = Pieces(root);
    for (size_t n = 0; n < pieces.size(); ++n) {
      const std::vector<CZTBInputWorkInstruction*> inputs = Inputs(pieces[n]);
      ASSERT_EQ(inputs.size(), 2u);
      for (CZTBInputWorkInstruction* input : inputs) EXPECT_NEAR(input->GetQty(), c.expected[n], 1e-9);
    }
    item->RemoveAllPropertyValues(kZTBItem_SplitReduceExcessQty, false);
  }
}

TEST_F(SplitDistributionTest, AssignedPieceHoldingTheCodeIsSkippedAndLeftoversGo) {
  CZTBWork* root = Root(100, {40, 60});
  CZTBWork* placed = Pieces(root)[1];
  CZTBInputWorkInstruction* own = Named(AddInput(placed, item), L"In");
  own->SetQty(5);
  placed->SetAssignedState(kIsAssignedAssigned);
  CZTBInputWorkInstruction* in = Named(AddInput(root, item), L"In");
  in->SetQty(100);
  CZTBOutputWorkInstruction* fromA = Supplier(L"A");
  CZTBOutputWorkInstruction* fromB = Supplier(L"B");
  Peg(fromA, in, 70);
  Peg(fromB, in, 30);

  std::vector<CZTObject*> deletionList;
  EXPECT_TRUE(root->DistributeSplitInstructions(false, &deletionList));

  // The assigned piece is served first but keeps only its own instruction;
  // the free piece, the only candidate and so the last, takes all that is left.
  EXPECT_EQ(Inputs(placed), (std::vector<CZTBInputWorkInstruction*>{own}));
  const std::vector<CZTBInputWorkInstruction*> free = Inputs(Pieces(root)[0]);
  ASSERT_EQ(free.size(), 1u);
  EXPECT_DOUBLE_EQ(free[0]->GetQty(), 100);
  EXPECT_EQ(PegsOf(free[0], true), (PegList{{L"A", 70}, {L"B", 30}}));
  // The root's instruction went to the caller's list, marked deleted.
  ASSERT_EQ(deletionList.size(), 1u);
  EXPECT_EQ(deletionList[0], in);
  EXPECT_EQ(in->GetStatusFlag(), kDeleted);
  EXPECT_TRUE(Inputs(root).empty());
  delete in;

  // Pegs beyond what the pieces take leave their supplier.
  CZTBWork* small = Root(100, {10});
  CZTBInputWorkInstruction* over = Named(AddInput(small, item), L"In");
  over->SetQty(100);
  Peg(fromA, over, 30);
  Peg(fromB, over, 30);
  EXPECT_TRUE(small->DistributeSplitInstructions(false, nullptr));
  EXPECT_DOUBLE_EQ(Inputs(Pieces(small)[0])[0]->GetQty(), 100);
  EXPECT_EQ(PegsOf(Inputs(Pieces(small)[0])[0], true), (PegList{{L"A", 30}, {L"B", 30}}));
  EXPECT_EQ(fromA->GetPegCount(), 2);
  EXPECT_EQ(fromB->GetPegCount(), 2);
}

TEST_F(SplitDistributionTest, TimeOrderedPegsFollowCodeOrderWhenTheOrderIsKept) {
  item->PutPropertyValue(2717, CZTValue(CZTEnum(1)), 1);
  for (bool keepOrder : {false, true}) {
    SCOPED_TRACE(keepOrder);
    CZTBWork* root = Root(100, {50, 50});
    CZTBInputWorkInstruction* in = Named(AddInput(root, item), L"In");
    in->SetQty(100);
    // B supplies earlier than A: time order serves B first, code order A.
    CZTBOutputWorkInstruction* fromA = Supplier(L"A");
    CZTBOutputWorkInstruction* fromB = Supplier(L"B");
    fromA->SetTime(2000000);
    fromB->SetTime(1000000);
    ToWork(fromA->GetOwner())->SetAssignedState(kIsAssignedAssigned);
    ToWork(fromB->GetOwner())->SetAssignedState(kIsAssignedAssigned);
    Peg(fromA, in, 50);
    Peg(fromB, in, 50);

    ASSERT_TRUE(root->DistributeSplitInstructions(keepOrder, nullptr));
    EXPECT_EQ(PegsOf(Inputs(Pieces(root)[0])[0], true), (PegList{{keepOrder ? L"A" : L"B", 50}}));
    EXPECT_EQ(PegsOf(Inputs(Pieces(root)[1])[0], true), (PegList{{keepOrder ? L"B" : L"A", 50}}));
  }
}

TEST_F(SplitDistributionTest, WholeAndFixedLinkInstructionsAreCopiedToEveryPiece) {
  CZTBWork* root = Root(100, {30, 70});
  CZTBInputWorkInstruction* virtualIn = Named(AddInput(root, item), L"Virtual");
  virtualIn->SetVirtualFlag(true);
  virtualIn->SetQty(100);
  CZTBPeg* virtualPeg = Peg(Supplier(L"A"), virtualIn, 40);
  // No item and a fixed next-order link: replicated with fixed links.
  CZTBInputWorkInstruction* constraint = Named(AddInput(root, nullptr), L"Next");
  constraint->SetQty(100);
  CZTBOutputWorkInstruction* previous = AddOutput(MakeWork(L"N", kWorkTypeOperation, order), nullptr);
  CZTBPeg* fixed = Peg(previous, constraint, 7, kPegTypeNextOrderContraint);
  fixed->SetLinkFixed(true);

  ASSERT_TRUE(root->DistributeSplitInstructions(false, nullptr));

  const std::vector<CZTBWork*> pieces = Pieces(root);
  std::map<std::wstring, std::vector<CZTBInputWorkInstruction*>> byCode;
  for (CZTBWork* piece : pieces)
    for (CZTBInputWorkInstruction* input : Inputs(piece)) byCode[input->GetCode()].push_back(input);
  ASSERT_EQ(byCode[L"Virtual"].size(), 2u);
  ASSERT_EQ(byCode[L"Next"].size(), 2u);
  for (CZTBInputWorkInstruction* copy : byCode[L"Virtual"]) EXPECT_DOUBLE_EQ(copy->GetQty(), 100);
  // The first copy holds the root's peg itself, the other a copy of it.
  EXPECT_EQ(byCode[L"Virtual"][0]->GetPeg(0), virtualPeg);
  EXPECT_EQ(PegsOf(byCode[L"Virtual"][1], true), (PegList{{L"A", 40}}));
  EXPECT_EQ(byCode[L"Next"][0]->GetPeg(0), fixed);
  ASSERT_EQ(byCode[L"Next"][1]->GetPegCount(), 1);
  auto* link = dynamic_cast<CZTLinkObject*>(byCode[L"Next"][1]->GetPeg(0));
  EXPECT_EQ(link->GetLeftInstruction(), previous);
  EXPECT_TRUE(link->GetLinkFixed());
  EXPECT_EQ(link->GetPegType(), kPegTypeNextOrderContraint);
  CZTValue qty;
  ASSERT_TRUE(link->GetPropertyValue(kZTBPeg_Qty, qty, 1));
  EXPECT_EQ(qty.GetFloat8(), DBL_MAX);
  EXPECT_EQ(previous->GetPegCount(), 2);
}

TEST_F(SplitDistributionTest, OnlyASplitOperationRootIsDivided) {
  CZTBWork* work = MakeWork(L"W", kWorkTypeOperation, order);
  CZTBInputWorkInstruction* in = AddInput(work, item);
  in->SetQty(10);
  EXPECT_FALSE(work->DistributeSplitInstructions(false, nullptr));
  EXPECT_EQ(Inputs(work), (std::vector<CZTBInputWorkInstruction*>{in}));
  EXPECT_FALSE(order->DistributeSplitInstructions(false, nullptr));
}

}  // namespace
