// The item instructions in a work's instruction list, and the work's main
// output instruction and item.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/business/itemfixture.h"

namespace {

using ItemInstructionListTest = ItemFixture;

std::vector<CZTObject*> Inputs(const CZTBWork& work) {
  std::vector<CZTBInputWorkInstruction*> inputs;
  work.GetInputInstructions(inputs);
  return {inputs.begin(), inputs.end()};
}

TEST_F(ItemInstructionListTest, InputInstructionsFollowTheirMastersAndPrecedeOutputs) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBOutputWorkInstruction* output = AddOutput(op, nullptr);
  // Keys 2, 1, none, 1: equal keys keep their arrival order, none goes last.
  CZTBInputWorkInstruction* two = AddInput(op, nullptr, MasterInput(1));
  CZTBInputWorkInstruction* one = AddInput(op, nullptr, MasterInput(0));
  CZTBInputWorkInstruction* none = AddInput(op, nullptr);
  CZTBInputWorkInstruction* oneAgain = AddInput(op, nullptr, MasterInput(0));
  EXPECT_EQ(Inputs(*op), (std::vector<CZTObject*>{one, oneAgain, two, none}));
  CZTBWorkInstructionList& list = op->GetInstructions();
  EXPECT_EQ(list.GetOutputInstruction(0), output);
  EXPECT_EQ(list.GetOutputInstruction(1), nullptr);
  ASSERT_NE(list.GetItemVector(), nullptr);
  EXPECT_EQ(list.GetItemVector()->back(), output);

  // Past the inputs with an output after them: refused; at the end: true.
  EXPECT_FALSE(list.RemoveInputInstructionAt(5));
  EXPECT_TRUE(list.RemoveOutputInstruction(output));
  EXPECT_TRUE(list.RemoveInputInstructionAt(5));
  EXPECT_EQ(Inputs(*op).size(), 4u);
  EXPECT_TRUE(list.RemoveLastInputInstruction());
  EXPECT_EQ(Inputs(*op), (std::vector<CZTObject*>{one, oneAgain, two}));
  EXPECT_TRUE(list.RemoveAllInputInstructions());
  EXPECT_EQ(list.GetItemVector(), nullptr);  // freed with its last entry
  EXPECT_FALSE(list.RemoveAllOutputInstructions());
  for (CZTObject* instruction : {static_cast<CZTObject*>(output), static_cast<CZTObject*>(two),
                                 static_cast<CZTObject*>(one), static_cast<CZTObject*>(none),
                                 static_cast<CZTObject*>(oneAgain)})
    delete instruction;
}

TEST_F(ItemInstructionListTest, WorkPropertiesListAndTakeItemInstructions) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  auto* input = new CZTBInputWorkInstruction();
  ASSERT_TRUE(op->PutPropertyValue(kZTBWork_InputInstruction, CZTValue(static_cast<CZTObject*>(input)), 7));
  EXPECT_EQ(input->GetOwner(), op);
  EXPECT_FALSE(op->PutPropertyValue(kZTBWork_OutputInstruction, CZTValue(static_cast<CZTObject*>(input)), 0));
  CZTValue v;
  ASSERT_TRUE(op->GetPropertyValue(kZTBWork_InputInstruction, v, 0));
  EXPECT_EQ(v.GetObject(), input);
  EXPECT_FALSE(op->GetPropertyValue(kZTBWork_InputInstruction, v, 2));
  EXPECT_FALSE(op->PutPropertyValue(kZTBWork_OperationOutMainItem, CZTValue(static_cast<CZTObject*>(input)), 1));

  // Removal by value only takes it off; with the delete flag it is deleted
  // and leaves its item.
  EXPECT_TRUE(op->RemovePropertyValue(kZTBWork_InputInstruction, CZTValue(static_cast<CZTObject*>(input)), true));
  EXPECT_EQ(op->GetValueCount(kZTBWork_InputInstruction), 0);
  CZTBItem* item = MakeItem(L"IT");
  op->AddInputInstruction(input);
  input->SetItem(item, true);
  EXPECT_TRUE(op->RemovePropertyValueAt(kZTBWork_InputInstruction, -1, true));
  EXPECT_EQ(op->GetValueCount(kZTBWork_InputInstruction), 0);
  EXPECT_EQ(item->GetValueCount(kZTBItem_InputWorkInstruction), 0);
}

TEST_F(ItemInstructionListTest, DeletingAWorkTakesItsInstructionsOffTheirItems) {
  CZTBItem* item = MakeItem(L"IT");
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBWork* task = MakeWork(L"T", kWorkTypeProductionTask, op);
  AddInput(task, item);
  AddOutput(task, item);
  AddOutput(op, item);
  ASSERT_EQ(item->GetValueCount(kZTBItem_OutputWorkInstruction), 2);
  CZTBWork::DeleteWorkTree(op);
  EXPECT_EQ(item->GetValueCount(kZTBItem_InputWorkInstruction), 0);
  EXPECT_EQ(item->GetValueCount(kZTBItem_OutputWorkInstruction), 0);
}

TEST_F(ItemInstructionListTest, MainOutputInstructionHasTheSmallestMasterOrder) {
  CZTBOrder* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  CZTBWork* task = MakeWork(L"T", kWorkTypeProductionTask, op);
  CZTBItem* a = MakeItem(L"A");
  CZTBItem* b = MakeItem(L"B");
  AddOutput(task, a, MasterOutput(5));
  CZTBOutputWorkInstruction* three = AddOutput(task, b, MasterOutput(3));
  AddOutput(task, nullptr);  // no item: not a candidate
  CZTBOutputWorkInstruction* virtualOne = AddOutput(task, a);
  virtualOne->SetVirtualFlag(true);
  EXPECT_EQ(op->GetMainOutputInstruction(), three);
  EXPECT_EQ(op->GetMainOutputItem(), b);
  EXPECT_EQ(task->GetMainOutputInstruction(), nullptr);  // a task has none
  CZTValue v;
  ASSERT_TRUE(op->GetPropertyValue(kZTBWork_OperationOutMainItem, v, 1));
  EXPECT_EQ(v.GetObject(), b);

  // An instruction without a master instruction is the answer at once.
  CZTBOutputWorkInstruction* plain = AddOutput(op, a);
  EXPECT_EQ(op->GetMainOutputInstruction(), plain);
}

TEST_F(ItemInstructionListTest, SplitOperationsFallBackToTheirRoot) {
  CZTBOrder* order = MakeOrder(L"O", 1);
  CZTBWork* splitRoot = MakeWork(L"S", kWorkTypeSplitOperationRoot, order);
  CZTBWork* piece = MakeWork(L"S1", kWorkTypeOperation, splitRoot);
  CZTBWork* sibling = MakeWork(L"S2", kWorkTypeOperation, splitRoot);
  CZTBOutputWorkInstruction* output = AddOutput(sibling, MakeItem(L"IT"));
  EXPECT_EQ(piece->GetMainOutputInstruction(), output);
  CZTBWork* other = MakeWork(L"Op", kWorkTypeOperation, order);
  EXPECT_EQ(other->GetMainOutputInstruction(), nullptr);
}

}  // namespace
