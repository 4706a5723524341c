#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>
#include <unordered_set>
#include <vector>

#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "tests/business/itemfixture.h"

namespace {

using ItemTest = ItemFixture;

std::vector<CZTObject*> Listed(const CZTBItem& item, uint32_t id) {
  std::vector<CZTValue> values;
  item.GetPropertyValues(id, values);
  std::vector<CZTObject*> out;
  for (const CZTValue& value : values) out.push_back(value.GetObject());
  return out;
}

TEST_F(ItemTest, FactoryMakesItemsWithEmptyInstructionListsListedFirst) {
  CZTObjectFactory factory;
  CZTObject* made = factory.CreateObject(L"IT", kZTBItem, true, kObjectID_None, true);
  ASSERT_NE(made, nullptr);
  CZTObject::LinkChild(project, made);
  CZTBItem* item = ToItem(made);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetClassID(), kZTBItem);
  EXPECT_EQ(item->GetPropertyIDAt(0), static_cast<uint32_t>(kZTBItem_InputWorkInstruction));
  EXPECT_EQ(item->GetPropertyIDAt(1), static_cast<uint32_t>(kZTBItem_OutputWorkInstruction));
  EXPECT_EQ(item->GetPropertyIDAt(2), static_cast<uint32_t>(kZTOObject_Code));
  EXPECT_EQ(item->GetValueCount(kZTBItem_InputWorkInstruction), 0);
  EXPECT_EQ(item->GetValueCount(kZTBItem_OutputWorkInstruction), 0);
  for (int32_t number : {kZTBInputInstruction, kZTBOutputInstruction}) {
    CZTObject* instruction = factory.CreateObject(L"X", number, false, -1, false);
    ASSERT_NE(ToItemWorkInstruction(instruction), nullptr) << number;
    EXPECT_EQ(instruction->GetClassID(), number);
    delete instruction;
  }
}

TEST_F(ItemTest, InstructionListsAreSortedByUnsignedObjectID) {
  CZTBItem* item = MakeItem(L"IT");
  std::vector<CZTBInputWorkInstruction*> made;
  for (int32_t id : {7, -1, 3, 5}) {
    auto* input = new CZTBInputWorkInstruction();
    input->SetObjectID(id);
    input->SetItem(item, true);
    made.push_back(input);
  }
  const std::vector<CZTObject*> listed = Listed(*item, kZTBItem_InputWorkInstruction);
  ASSERT_EQ(listed.size(), 4u);
  std::vector<int32_t> order;
  for (CZTObject* object : listed) order.push_back(object->GetObjectID());
  EXPECT_EQ(order, (std::vector<int32_t>{3, 5, 7, -1}));  // unregistered last

  CZTValue value;
  ASSERT_TRUE(item->GetPropertyValue(kZTBItem_InputWorkInstruction, value, 0));
  EXPECT_EQ(value.GetObject()->GetObjectID(), -1);  // index 0: the last
  EXPECT_FALSE(item->GetPropertyValue(kZTBItem_InputWorkInstruction, value, 5));
  EXPECT_EQ(item->FindMemberValuePosition(kZTBItem_InputWorkInstruction, made[0]), 3);
  EXPECT_EQ(item->FindMemberValuePosition(kZTBItem_OutputWorkInstruction, made[0]), -1);

  // Moving an instruction to another item takes it off the first one.
  CZTBItem* other = MakeItem(L"OT");
  made[0]->SetItem(other, true);
  EXPECT_EQ(item->GetValueCount(kZTBItem_InputWorkInstruction), 3);
  EXPECT_EQ(Listed(*other, kZTBItem_InputWorkInstruction), std::vector<CZTObject*>{made[0]});
  for (CZTBInputWorkInstruction* input : made) delete input;
  EXPECT_EQ(item->GetValueCount(kZTBItem_InputWorkInstruction), 0);  // deleted ones leave the list
  EXPECT_EQ(other->GetValueCount(kZTBItem_InputWorkInstruction), 0);
}

TEST_F(ItemTest, RemovingTheListWithDeletionAlsoTakesTheInstructionsOffTheirWork) {
  CZTBItem* item = MakeItem(L"IT");
  CZTBOrder* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  AddInput(op, item);
  AddInput(op, item);
  CZTBInputWorkInstruction* kept = AddInput(op, MakeItem(L"Other"));
  ASSERT_EQ(op->GetValueCount(kZTBWork_InputInstruction), 3);

  EXPECT_TRUE(item->RemovePropertyValueAt(kZTBItem_InputWorkInstruction, -1, true));
  EXPECT_EQ(item->GetValueCount(kZTBItem_InputWorkInstruction), 0);
  std::vector<CZTBInputWorkInstruction*> left;
  op->GetInputInstructions(left);
  EXPECT_EQ(left, std::vector<CZTBInputWorkInstruction*>{kept});
}

TEST_F(ItemTest, DeletingAnItemClearsTheItemOfItsInstructions) {
  CZTBItem* item = MakeItem(L"IT");
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, MakeOrder(L"O", 1));
  CZTBOutputWorkInstruction* output = AddOutput(op, item);
  item->UnlinkForDeletion(false, nullptr);
  project->RemovePropertyValue(kZTOObject_Child, CZTValue(static_cast<CZTObject*>(item)), true);
  delete item;
  EXPECT_EQ(output->GetItem(), nullptr);
  CZTValue value;
  ASSERT_TRUE(output->GetPropertyValue(kZTBOutputInstruction_Item, value, 1));
  EXPECT_EQ(value.GetObject(), nullptr);
}

TEST_F(ItemTest, ComputedPropertiesAreNeverStoredOrWritten) {
  CZTBItem* item = MakeItem(L"IT");
  const uint32_t computed[] = {kZTBItem_LeftItem,          kZTBItem_RightmostItem,          kZTBItem_ProcSelector,
                               kItem_LeftmostItemOrProcSel, kZTBItem_InventoryMin2Time,     kItem_OwningUseBomInstruction};
  for (uint32_t id : computed) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(item->ModifyPropertyValue(id, CZTValue(1), 1));
    EXPECT_FALSE(item->RemovePropertyValueAt(id, -1, false));
    EXPECT_FALSE(item->RemovePropertyValue(id, CZTValue(1), true));
    EXPECT_EQ(item->GetValueCount(id), 0);
  }
  // Puts of the owning-instruction lists are refused; a put of another
  // computed id reaches the store, where the item's reads never look.
  EXPECT_FALSE(item->PutPropertyValue(kItem_OwningInputBomInstruction, CZTValue(static_cast<CZTObject*>(item)), 0));
  item->PutPropertyValue(kZTBItem_LeftItem, CZTValue(static_cast<CZTObject*>(item)), 0);
  EXPECT_EQ(item->GetValueCount(kZTBItem_LeftItem), 0);

  // The "or process selector" lists answer a successful read of nothing.
  CZTValue untouched(42);
  EXPECT_TRUE(item->GetPropertyValue(kItem_RightmostItemOrProcSel, untouched, 1));
  EXPECT_EQ(untouched.GetInt4(), 42);
  EXPECT_FALSE(item->HasPropertyValue(kItem_LeftmostItemOrProcSel, true));
}

TEST_F(ItemTest, GroupRegistrationAndMembers) {
  CZTBItem* group = MakeItem(L"G");
  CZTBItem* a = MakeItem(L"A");
  CZTBItem* b = MakeItem(L"B");
  for (CZTBItem* member : {a, b}) {
    member->AddGroup(group);
    group->PutPropertyValue(kItem_Group_Rev, CZTValue(static_cast<CZTObject*>(member)), 0);
  }
  EXPECT_TRUE(group->IsGroup());
  EXPECT_FALSE(a->IsGroup());
  // In ordinary editing a group cannot be an order's item.
  CZTBOrder* order = MakeOrder(L"O", 1);
  EXPECT_FALSE(order->PutPropertyValue(kOrderProp_Item, CZTValue(static_cast<CZTObject*>(group)), 1));
  EXPECT_TRUE(order->PutPropertyValue(kOrderProp_Item, CZTValue(static_cast<CZTObject*>(a)), 1));

  // A member only in GroupContent does not make a group.
  CZTBItem* listing = MakeItem(L"L");
  EXPECT_TRUE(listing->AddGroupMember(a, nullptr));
  EXPECT_TRUE(listing->AddGroupMember(a, nullptr));  // already listed: not again
  EXPECT_EQ(listing->GetGroupMemberCount(), 1);
  EXPECT_FALSE(listing->IsGroup());
  std::unordered_set<CZTBGroup*> visited;
  CZTBItem* other = MakeItem(L"L2");
  listing->AddGroupMember(b, &visited);
  other->AddGroupMember(b, &visited);  // the same rebuild: added once
  EXPECT_EQ(listing->GetGroupMemberCount(), 2);
  EXPECT_EQ(other->GetGroupMemberCount(), 0);
  EXPECT_EQ(listing->GetItemGroupMember(0), a);
  EXPECT_EQ(listing->GetItemGroupMember(1), b);

  // Leaving with the back reference keeps the other member in the group.
  EXPECT_TRUE(a->RemoveGroupAt(0, true));
  EXPECT_EQ(a->GetValueCount(kZTBItem_Group), 0);
  EXPECT_EQ(group->GetValueCount(kItem_Group_Rev), 1);
  EXPECT_TRUE(group->IsGroup());
  // Without back references the group's list stays as it was.
  EXPECT_TRUE(b->RemoveFromAllGroups(false));
  EXPECT_EQ(b->GetValueCount(kZTBItem_Group), 0);
  EXPECT_EQ(group->GetValueCount(kItem_Group_Rev), 1);
}

TEST_F(ItemTest, CollectGroupsRecursiveEndsOnGroupsThatNameEachOther) {
  CZTBItem* a = MakeItem(L"A");
  CZTBItem* g1 = MakeItem(L"G1");
  CZTBItem* g2 = MakeItem(L"G2");
  a->AddGroup(g1);
  g1->AddGroup(g2);
  g2->AddGroup(g1);
  std::set<CZTBItem*> groups;
  EXPECT_EQ(a->CollectGroupsRecursive(groups), 2);
  EXPECT_EQ(groups, (std::set<CZTBItem*>{g1, g2}));
}

TEST_F(ItemTest, TypedAccessorsApplyTheirFallbacks) {
  CZTBItem* item = MakeItem(L"IT");
  const std::pair<double, double> factors[] = {{0.0, 1.0}, {-2.0, 1.0}, {1e-7, 1.0}, {0.5, 0.5}, {DBL_MAX, 1.0}};
  for (const auto& [stored, expected] : factors) {
    item->RemovePropertyValueAt(kZTBItem_ProductionFactor, -1, false);
    item->PutPropertyValue(kZTBItem_ProductionFactor, CZTValue(stored), 0);
    EXPECT_EQ(item->GetProductionFactor(), expected) << stored;
  }
  item->SetColor(-5);
  EXPECT_EQ(item->GetColor(), -5);
  EXPECT_EQ(item->GetColorNumber(), 5);
  item->SetColor(7);  // modifies the stored value
  EXPECT_EQ(item->GetValueCount(kZTBItem_Color), 1);
  EXPECT_EQ(item->GetColorNumber(), 7);
  EXPECT_EQ(item->GetTimeFixedLevel(1), INT_MAX);
  EXPECT_EQ(item->GetTimeFixedLevel(7), 0);
  EXPECT_EQ(item->GetNumSpec(7), DBL_MAX);  // the project defines no numeric spec 7
  EXPECT_EQ(item->GetSpec(9), nullptr);
  EXPECT_EQ(item->GetLowLevelCode(), INT_MAX);
  item->SetLowLevelCode(3);
  EXPECT_EQ(item->GetLowLevelCode(), 3);
  EXPECT_FALSE(item->IsAutoGeneratedIntermediateItem());
  item->SetIsAutoGeneratedIntermediateItem(true);
  EXPECT_TRUE(item->IsAutoGeneratedIntermediateItem());
}

}  // namespace
