#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <vector>

#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "tests/business/itemfixture.h"
#include "platform/archive.h"

namespace {

using ItemWorkInstructionTest = ItemFixture;

CZTObject* MakePeg(CZTObject* left, CZTObject* right, double qty, bool qtyFixed) {
  auto* peg = new CZTLinkObject();
  if (left != nullptr) peg->PutPropertyValue(kZTBPeg_LeftInstruction, CZTValue(left), 0);
  if (right != nullptr) peg->PutPropertyValue(kZTBPeg_RightInstruction, CZTValue(right), 0);
  if (qty != DBL_MAX) peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 0);
  CZTValue fixed;
  fixed.SetBool(qtyFixed);
  peg->PutPropertyValue(kZTBPeg_QtyFixed, fixed, 0);
  return peg;
}

TEST_F(ItemWorkInstructionTest, NewInstructionsHaveNoQuantityOrTimeAndPegManyToMany) {
  CZTBInputWorkInstruction input;
  CZTBOutputWorkInstruction output;
  EXPECT_EQ(input.GetCode(), CZTStringPool::Instance().Intern(L"IN"));
  EXPECT_EQ(output.GetCode(), CZTStringPool::Instance().Intern(L"OUT"));
  CZTValue v;
  EXPECT_FALSE(input.GetPropertyValue(kZTBInputInstruction_Qty, v, 1));
  EXPECT_FALSE(input.GetPropertyValue(kZTBInputInstruction_Time, v, 1));
  ASSERT_TRUE(input.GetPropertyValue(kZTBInputInstruction_PeggingMethod, v, 1));
  EXPECT_EQ(v.GetInt4(), 5);
  EXPECT_EQ(output.GetPeggingMethod(), 5);
  EXPECT_EQ(input.GetPropertyCount(), 13 + static_cast<int32_t>(input.GetValueEntries().size()));
  EXPECT_EQ(output.GetPropertyCount(), 12 + static_cast<int32_t>(output.GetValueEntries().size()));
  const uint32_t inputIDs[] = {182, 184, 493, 497, 753, 181, 4147, 3, 2, 8, 9, 78, 1333};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(input.GetPropertyIDAt(i), inputIDs[i]) << i;

  // Only 86401 .. 2147397246 counts as a time.
  const std::pair<UTime, bool> times[] = {{86400, false}, {86401, true}, {2147397246, true}, {2147397247, false}};
  for (const auto& [t, valid] : times) {
    output.SetTime(t);
    EXPECT_EQ(output.GetPropertyValue(kZTBOutputInstruction_Time, v, 1), valid) << t;
    EXPECT_EQ(output.GetValueCount(kZTBOutputInstruction_Time), valid ? 1 : 0) << t;
  }
}

TEST_F(ItemWorkInstructionTest, SharedIDsAddressEachKindsOwnProperties) {
  CZTBItem* item = MakeItem(L"IT");
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBInputWorkInstruction* input = AddInput(op, item);
  CZTBOutputWorkInstruction* output = AddOutput(op, item);
  for (CZTBItemWorkInstruction* instruction : {static_cast<CZTBItemWorkInstruction*>(input),
                                               static_cast<CZTBItemWorkInstruction*>(output)}) {
    SCOPED_TRACE(instruction->GetClassID());
    ASSERT_TRUE(instruction->PutPropertyValue(kWorkInst_Qty, CZTValue(12.5), 1));
    EXPECT_EQ(instruction->GetQty(), 12.5);
    CZTValue v;
    ASSERT_TRUE(instruction->GetPropertyValue(kWorkInst_Work, v, 1));
    EXPECT_EQ(v.GetObject(), op);
    ASSERT_TRUE(instruction->GetPropertyValue(kWorkInst_Item, v, 1));
    EXPECT_EQ(v.GetObject(), item);
    ASSERT_TRUE(instruction->GetPropertyValue(kWorkInst_Operation, v, 1));
    EXPECT_EQ(v.GetObject(), op);
    EXPECT_TRUE(instruction->RemovePropertyValueAt(kWorkInst_Qty, 1, false));
    EXPECT_EQ(instruction->GetQty(), DBL_MAX);
    EXPECT_FALSE(instruction->PutPropertyValue(kWorkInst_Qty, CZTValue(1.0), 2));  // single value
  }
  EXPECT_TRUE(input->PutPropertyValue(kZTBInputInstruction_Qty, CZTValue(3.0), 0));
  EXPECT_EQ(output->GetQty(), DBL_MAX);
}

TEST_F(ItemWorkInstructionTest, ComputedIDsRefuseEveryWrite) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBInputWorkInstruction* input = AddInput(op, MakeItem(L"IT"));
  const uint32_t refused[] = {kZTBInputInstruction_RemainingQty, kWorkInst_Order, kWorkInst_Operation,
                              kInputWorkInst_LeftPegObjectID, kZTBItemInstruction_FinalItem};
  for (uint32_t id : refused) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(input->PutPropertyValue(id, CZTValue(1), 1));
    EXPECT_FALSE(input->ModifyPropertyValue(id, CZTValue(1), 1));
    EXPECT_FALSE(input->RemovePropertyValueAt(id, 1, false));
  }
  CZTValue v;
  EXPECT_FALSE(input->GetPropertyValue(kZTBItemInstruction_FinalItem, v, 1));  // works hang under no item
  ASSERT_TRUE(input->GetPropertyValue(kInputWorkInst_LeftPegObjectID, v, 1));
  EXPECT_EQ(v.GetInt4(), -1);  // no such peg
}

TEST_F(ItemWorkInstructionTest, RawItemWritesLeaveTheOldItemButRegisterNothing) {
  CZTBItem* first = MakeItem(L"A");
  CZTBItem* second = MakeItem(L"B");
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBOutputWorkInstruction* output = AddOutput(op, first);
  ASSERT_EQ(first->GetValueCount(kZTBItem_OutputWorkInstruction), 1);

  ASSERT_TRUE(output->PutPropertyValue(kZTBOutputInstruction_Item, CZTValue(static_cast<CZTObject*>(second)), 1));
  EXPECT_EQ(output->GetItem(), second);
  EXPECT_EQ(first->GetValueCount(kZTBItem_OutputWorkInstruction), 0);
  EXPECT_EQ(second->GetValueCount(kZTBItem_OutputWorkInstruction), 0);  // the link's inverse adds it

  EXPECT_FALSE(output->RemovePropertyValue(kZTBOutputInstruction_Item, CZTValue(static_cast<CZTObject*>(first)), true));
  EXPECT_TRUE(output->RemovePropertyValue(kZTBOutputInstruction_Item, CZTValue(static_cast<CZTObject*>(second)), true));
  EXPECT_EQ(output->GetItem(), nullptr);

  // Removal at a position with the delete flag clears the links only: the
  // item and the work stay alive.
  output->SetItem(first, true);
  EXPECT_TRUE(output->RemovePropertyValueAt(kZTBOutputInstruction_Item, 1, true));
  EXPECT_EQ(output->GetItem(), nullptr);
  EXPECT_EQ(first->GetValueCount(kZTBItem_OutputWorkInstruction), 0);
  EXPECT_EQ(project->FindChild(L"A", false), first);
  EXPECT_TRUE(output->RemovePropertyValueAt(kZTBOutputInstruction_Work, 1, true));
  EXPECT_EQ(output->GetOwner(), nullptr);
  EXPECT_EQ(op->GetCode(), CZTStringPool::Instance().Intern(L"Op"));
}

TEST_F(ItemWorkInstructionTest, SumPeggedQtyCountsPegsWithAnEnd) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBOutputWorkInstruction* supply = AddOutput(op, MakeItem(L"IT"));
  supply->SetQty(10.0);
  CZTObject* demand = new CZTObject(L"D", kZTBInputInstruction);
  CZTObject::LinkChild(project, demand);
  std::vector<CZTObject*> pegs = {MakePeg(supply, demand, 3.0, true), MakePeg(supply, demand, DBL_MAX, false),
                                  MakePeg(supply, demand, 2.0, true), MakePeg(nullptr, nullptr, 9.0, false)};
  for (CZTObject* peg : pegs) supply->AddPeg(peg, -1);  // the supply's RightPeg list owns them
  int32_t count = 0, unfixed = 0;
  EXPECT_DOUBLE_EQ(supply->SumPeggedQty(count, unfixed), 5.0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(unfixed, 1);
  CZTValue v;
  ASSERT_TRUE(supply->GetPropertyValue(kWorkInst_RemainingQty, v, 1));
  EXPECT_DOUBLE_EQ(v.GetFloat8(), 5.0);
  ASSERT_TRUE(supply->GetPropertyValue(kOutputWorkInst_RightPegObjectID, v, 2));
  EXPECT_EQ(v.GetInt4(), pegs[1]->GetObjectID());
  EXPECT_EQ(supply->GetValueCount(kOutputWorkInst_RightPegObjectID), 4);
}

TEST_F(ItemWorkInstructionTest, DetachingPegsFromEitherEnd) {
  CZTBItem* item = MakeItem(L"IT");
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBOutputWorkInstruction* supply = AddOutput(op, item);
  CZTBInputWorkInstruction* demand = AddInput(op, item);
  CZTBInputWorkInstruction* otherDemand = AddInput(op, item);
  auto link = [&](CZTBInputWorkInstruction* to) {
    auto* peg = static_cast<CZTLinkObject*>(MakePeg(supply, to, 1.0, false));
    supply->AddPeg(peg, -1);
    to->AddPeg(peg, -1);
    return peg;
  };
  CZTLinkObject* first = link(demand);
  CZTLinkObject* second = link(demand);
  CZTLinkObject* third = link(otherDemand);

  // Only the last peg from the supplier leaves the demand.
  demand->DetachPegFromSupplier(supply);
  EXPECT_EQ(demand->GetPegCount(), 1);
  EXPECT_EQ(demand->GetPeg(0), first);
  EXPECT_EQ(second->GetRightInstruction(), nullptr);
  EXPECT_EQ(supply->GetPegCount(), 3);  // the supply still lists it

  // Every peg to the consumer leaves the supply.
  supply->DetachPegsToConsumer(demand);
  EXPECT_EQ(supply->GetPegCount(), 2);  // second (no consumer now) and third
  EXPECT_EQ(first->GetLeftInstruction(), nullptr);

  // Unlinking takes the peg out of both ends.
  EXPECT_TRUE(otherDemand->UnlinkPeg(third));
  EXPECT_EQ(otherDemand->GetPegCount(), 0);
  EXPECT_EQ(supply->GetPegCount(), 1);
  EXPECT_EQ(third->GetLeftInstruction(), nullptr);
  EXPECT_EQ(third->GetRightInstruction(), nullptr);

  std::vector<CZTObject*> detached;
  EXPECT_TRUE(demand->DetachPegs(detached));
  EXPECT_EQ(detached, std::vector<CZTObject*>{first});
  EXPECT_EQ(demand->GetPegCount(), 0);
  delete first;
  delete third;  // second stays owned by the supply's RightPeg list
}

TEST_F(ItemWorkInstructionTest, DeletedInstructionsLeaveNoPegPointingAtThem) {
  CZTBItem* item = MakeItem(L"IT");
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  auto* supply = AddOutput(op, item);
  auto* demand = AddInput(op, item);
  auto* peg = static_cast<CZTLinkObject*>(MakePeg(supply, demand, 1.0, false));
  supply->AddPeg(peg, -1);
  demand->AddPeg(peg, -1);
  op->GetInstructions().RemoveInputInstruction(demand);
  delete demand;
  EXPECT_EQ(peg->GetRightInstruction(), nullptr);
  EXPECT_EQ(supply->GetPegCount(), 1);

  auto* consumer = AddInput(op, item);
  consumer->AddPeg(peg, -1);
  peg->SetRightInstruction(consumer);
  op->GetInstructions().RemoveOutputInstruction(supply);
  delete supply;  // deletes the peg it owns
  EXPECT_EQ(consumer->GetPegCount(), 0);
}

TEST_F(ItemWorkInstructionTest, PegSupplyToDemandGivesWhatTheSupplyHasLeft) {
  CZTBItem* item = MakeItem(L"IT");
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBOutputWorkInstruction* supply = AddOutput(op, item);
  CZTBInputWorkInstruction* earlier = AddInput(op, item);
  CZTBInputWorkInstruction* demand = AddInput(op, nullptr);
  supply->SetQty(6.0);
  double first = 4.0;
  ASSERT_NE(PegSupplyToDemand(earlier, supply, first, 5), nullptr);
  EXPECT_EQ(first, 0.0);

  double remaining = 10.0;
  EXPECT_EQ(PegSupplyToDemand(demand, supply, remaining, 1), nullptr);  // at its peg limit
  CZTObject* peg = PegSupplyToDemand(demand, supply, remaining, 5);
  ASSERT_NE(peg, nullptr);
  EXPECT_DOUBLE_EQ(remaining, 8.0);
  CZTValue v;
  ASSERT_TRUE(peg->GetPropertyValue(kZTBPeg_Qty, v, 1));
  EXPECT_DOUBLE_EQ(v.GetFloat8(), 2.0);
  EXPECT_EQ(peg->GetCode(), CZTStringPool::Instance().Intern(L"No Item Pegging"));
  EXPECT_EQ(static_cast<CZTLinkObject*>(peg)->GetPegType(), kPegTypeExternal);
  EXPECT_EQ(demand->GetPeg(0), peg);
  EXPECT_EQ(PegSupplyToDemand(demand, supply, remaining, 5), nullptr);  // nothing left
}

TEST_F(ItemWorkInstructionTest, EarlierTimesFirstThenAbsoluteInventoryOrdersLast) {
  CZTBItem* item = MakeItem(L"IT");
  auto* absolute = AddOutput(MakeWork(L"A", kWorkTypeOperation, MakeOrder(L"OA", 4)), item);
  auto* ordinary = AddOutput(MakeWork(L"B", kWorkTypeOperation, MakeOrder(L"OB", 1)), item);
  CZTBOutputWorkInstruction orphan;
  for (auto* instruction : {absolute, ordinary, &orphan}) instruction->SetTime(1000000);
  EXPECT_TRUE(CZTBItemWorkInstruction::IsEarlier(ordinary, absolute));
  EXPECT_FALSE(CZTBItemWorkInstruction::IsEarlier(absolute, ordinary));
  EXPECT_FALSE(CZTBItemWorkInstruction::IsEarlier(ordinary, &orphan));
  absolute->SetTime(999999);
  EXPECT_TRUE(CZTBItemWorkInstruction::IsEarlier(absolute, ordinary));
}

TEST_F(ItemWorkInstructionTest, TaskToRelinkDownFollowsTheNamedTaskElseProduction) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBWork* setup = MakeWork(L"S", kWorkTypeSetupTask, op);
  CZTBWork* production = MakeWork(L"P", kWorkTypeProductionTask, op);
  CZTBWork* teardown = MakeWork(L"T", kWorkTypeTeardownTask, op);
  CZTBOutputWorkInstruction* output = AddOutput(production, MakeItem(L"IT"));
  EXPECT_EQ(output->GetTaskToRelinkDown(), production);
  const std::pair<int32_t, CZTBWork*> named[] = {{2, production}, {3, setup}, {4, teardown}, {9, production}};
  for (const auto& [value, task] : named) {
    output->SetTaskToRelinkDown(value);
    EXPECT_EQ(output->GetTaskToRelinkDown(), task) << value;
  }
  CZTBOutputWorkInstruction detached;
  EXPECT_EQ(detached.GetTaskToRelinkDown(), nullptr);
}

TEST_F(ItemWorkInstructionTest, OperationExclusionAndPeggedWork) {
  CZTBOrder* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  CZTBWork* task = MakeWork(L"T", kWorkTypeProductionTask, op);
  CZTBOutputWorkInstruction* onTask = AddOutput(task, nullptr);
  CZTBOutputWorkInstruction* onOrder = AddOutput(order, MakeItem(L"IT"));
  EXPECT_EQ(onTask->GetOperation(), op);
  EXPECT_EQ(onOrder->GetOperation(), nullptr);
  CZTBInputWorkInstruction detached;
  EXPECT_EQ(detached.GetOperation(), nullptr);

  // Without an item an instruction pegged to a work kind is excluded.
  EXPECT_FALSE(onTask->IsExcluded());
  onTask->SetPeggedWorkType(kPeggedWorkType_SplitPiece);
  EXPECT_TRUE(onTask->IsExcluded());
  EXPECT_EQ(onTask->GetPeggedWork(), nullptr);  // not a split operation
  EXPECT_FALSE(onTask->IsNotPeggedToSplitPiece());
  onTask->SetPeggedWorkType(kPeggedWorkType_OperationOrSplitRoot);
  EXPECT_EQ(onTask->GetPeggedWork(), op);
  onTask->SetPeggedWorkType(kPeggedWorkType_Order);
  EXPECT_EQ(onTask->GetPeggedWork(), order);
  onOrder->SetPeggedWorkType(kPeggedWorkType_Order);
  EXPECT_FALSE(onOrder->IsExcluded());  // an instruction with an item never is
}

TEST_F(ItemWorkInstructionTest, ArchiveRecordsHoldQuantityAndTimeTwiceAndTheOwnerTwice) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  op->SetObjectID(4711);
  CZTBInputWorkInstruction* input = AddInput(op, nullptr);
  input->SetQty(2.5);
  input->SetTime(1000000);
  zt::CArchive store(zt::CArchive::store);
  input->Serialize(store);
  const size_t recordSize = store.GetBytes().size();
  input->SerializeExtra(store);
  std::vector<std::uint8_t> bytes = store.TakeBytes();
  EXPECT_EQ(recordSize, 24u);
  EXPECT_EQ(bytes.size(), 32u);

  root->RegisterObjectID(op);
  zt::CArchive load(zt::CArchive::load, bytes);
  CZTBInputWorkInstruction copy;
  copy.Serialize(load);
  copy.SerializeExtra(load);
  EXPECT_EQ(copy.GetQty(), 2.5);
  EXPECT_EQ(copy.GetTime(), 1000000);
  EXPECT_EQ(copy.GetOwner(), op);
}

}  // namespace
