// The order: construction, its field-kept item and latest end time, the
// derived properties it refuses to store, and its operation lists.
#include <gtest/gtest.h>

#include <climits>

#include "business/order/ztborder.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "tests/business/workfixture.h"

namespace {

class OrderTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    root->LookupOrCreateClassDef(kZTBItem, CZTStringPool::Instance().Intern(L"Item"));
  }
  CZTBOrder* NewOrder(const wchar_t* code) {
    auto* order = new CZTBOrder(code);
    CZTObject::LinkChild(project, order);
    return order;
  }
  std::vector<std::wstring> Codes(const std::vector<CZTBWork*>& works) {
    std::vector<std::wstring> out;
    for (CZTBWork* work : works) out.emplace_back(work->GetCode());
    return out;
  }
};

TEST_F(OrderTest, FactoryBuildsAnOrderOfClass16) {
  CZTObjectFactory factory;
  CZTObject* object = factory.CreateObject(L"O1", kZTBOrder, true, kObjectID_None, true);
  CZTBOrder* order = ToOrder(object);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->GetClassID(), kZTBOrder);
  EXPECT_EQ(order->GetClassNumber(), kZTBOrder);
  EXPECT_EQ(order->GetRuntimeClass(), typeid(CZTBOrder));
  EXPECT_TRUE(order->IsOrder());
  EXPECT_EQ(order->GetExplosionMark(), 0xFF);
  EXPECT_EQ(order->GetOrder(), order);
  EXPECT_EQ(ToWork(object), order);
  CZTBGroup* group = order;
  EXPECT_EQ(group->GetObject(), object);
  EXPECT_FALSE(group->IsGroup());
  // Works of the order find it as their order.
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  EXPECT_EQ(op->GetOrder(), order);
  delete object;
  EXPECT_STREQ(CZTBOrder().GetCode(), L"ORDER");
}

TEST_F(OrderTest, ListsItemAndLetFirstAndHidesWorkOnlyValues) {
  CZTBOrder* order = NewOrder(L"O");
  CZTBOrder alone(L"O");
  CZTBWork plain(L"W");
  EXPECT_EQ(alone.GetPropertyCount(), plain.GetPropertyCount() + 2);
  EXPECT_EQ(order->GetPropertyIDAt(0), kOrderProp_Item);
  EXPECT_EQ(order->GetPropertyIDAt(1), kOrderProp_LET);
  for (int32_t i = 0; i < plain.GetPropertyCount(); ++i)
    EXPECT_EQ(order->GetPropertyIDAt(i + 2), plain.GetPropertyIDAt(i)) << i;
  for (uint32_t id : {198u, 199u, 203u, 1148u}) EXPECT_EQ(order->GetValueCount(id), 0) << id;
  CZTValue value;
  EXPECT_FALSE(order->GetPropertyValue(1148, value, 1));
  ASSERT_TRUE(order->GetPropertyValue(203, value, 1));
  EXPECT_EQ(value.GetInt4(), 0);
  EXPECT_EQ(order->GetValueCount(kOrderProp_Item), 0);
  EXPECT_EQ(order->GetValueCount(kOrderProp_LET), 0);
}

TEST_F(OrderTest, LetLivesInItsCellOnceWritten) {
  CZTBOrder* order = NewOrder(L"O");
  CZTValue value;
  EXPECT_FALSE(order->GetPropertyValue(kOrderProp_LET, value, 1));
  EXPECT_FALSE(order->PutPropertyValue(kOrderProp_LET, CZTValue::FromTime(200000), 2));
  ASSERT_TRUE(order->PutPropertyValue(kOrderProp_LET, CZTValue::FromTime(200000), 1));
  EXPECT_EQ(order->GetLET(), 200000);
  EXPECT_EQ(order->GetValueCount(kOrderProp_LET), 1);
  // Nothing went to the value store.
  EXPECT_EQ(order->CZTObject::GetValueCount(kOrderProp_LET), 0);
  ASSERT_TRUE(order->RemovePropertyValueAt(kOrderProp_LET, 1, false));
  EXPECT_EQ(order->GetValueCount(kOrderProp_LET), 0);
  ASSERT_TRUE(order->GetPropertyValue(kOrderProp_LET, value, 0));
  EXPECT_EQ(value.GetInt4(), INT_MAX);
  EXPECT_FALSE(order->RemovePropertyValueAt(kOrderProp_LET, 2, false));
}

TEST_F(OrderTest, ItemMustBeAnItemAndRemovesOnlyItself) {
  CZTBOrder* order = NewOrder(L"O");
  CZTObject item(L"I", kZTBItem);
  CZTObject other(L"X", kZTBWork);
  EXPECT_FALSE(order->PutPropertyValue(kOrderProp_Item, CZTValue(&other), 1));
  EXPECT_FALSE(order->PutPropertyValue(kOrderProp_Item, CZTValue(nullptr), 1));
  EXPECT_FALSE(order->PutPropertyValue(kOrderProp_Item, CZTValue(&item), 2));
  EXPECT_EQ(order->GetItem(), nullptr);
  ASSERT_TRUE(order->PutPropertyValue(kOrderProp_Item, CZTValue(&item), 0));
  CZTValue value;
  ASSERT_TRUE(order->GetPropertyValue(kOrderProp_Item, value, 1));
  EXPECT_EQ(value.GetObject(), &item);
  EXPECT_FALSE(order->GetPropertyValue(kOrderProp_Item, value, 2));
  EXPECT_FALSE(order->RemovePropertyValue(kOrderProp_Item, CZTValue(&other), true));
  EXPECT_EQ(order->GetItem(), &item);
  EXPECT_TRUE(order->RemovePropertyValue(kOrderProp_Item, CZTValue(&item), true));
  EXPECT_EQ(order->GetItem(), nullptr);
  // The moving form empties its source once the position is accepted.
  CZTValue moved(&item);
  ASSERT_TRUE(order->PutPropertyValueMove(kOrderProp_Item, moved, 1));
  EXPECT_EQ(moved.GetType(), 0);
  order->RemovePropertyValueAt(kOrderProp_Item, 1, false);  // the item dies first
}

TEST_F(OrderTest, DerivedPropertiesAreNeverStored) {
  CZTBOrder* order = NewOrder(L"O");
  const int32_t entries = order->CZTObject::GetPropertyCount();
  const CZTValue any(CZTEnum(1));
  for (uint32_t id : {889u, 1148u, 1548u, 1593u, 2149u, 4533u, 4534u})
    EXPECT_FALSE(order->PutPropertyValue(id, any, 0)) << id;
  for (uint32_t id : {167u, 168u, 889u, 1548u, 1593u, 1793u, 1794u, 2149u, 2341u, 2737u, 2756u,
                      2758u, 3599u, 4533u, 4534u}) {
    EXPECT_FALSE(order->ModifyPropertyValue(id, any, 1)) << id;
    EXPECT_FALSE(order->RemovePropertyValueAt(id, 1, false)) << id;
    EXPECT_FALSE(order->RemovePropertyValue(id, any, true)) << id;
  }
  EXPECT_EQ(order->CZTObject::GetPropertyCount(), entries);
}

TEST_F(OrderTest, OperationsSkipInvalidWorksAndExpandSplitRoots) {
  CZTBOrder* order = NewOrder(L"O");
  MakeWork(L"A", kWorkTypeOperation, order);
  CZTBWork* bad = MakeWork(L"Bad", kWorkTypeOperation, order);
  bad->SetInvalidFlag(true);
  CZTBWork* root = MakeWork(L"Root", kWorkTypeSplitOperationRoot, order);
  MakeWork(L"S1", kWorkTypeOperation, root);
  CZTBWork* s2 = MakeWork(L"S2", kWorkTypeOperation, root);
  s2->SetInvalidFlag(true);  // the root decides for its split operations
  MakeWork(L"B", kWorkTypeOperationGroup, order);

  std::vector<CZTBWork*> works;
  CZTBOrder::CollectOperations(order, works, false);
  EXPECT_EQ(Codes(works), (std::vector<std::wstring>{L"A", L"S1", L"S2", L"B"}));
  works.clear();
  CZTBOrder::CollectOperations(order, works, true);
  EXPECT_EQ(Codes(works), (std::vector<std::wstring>{L"A", L"Root", L"S1", L"S2", L"B"}));

  // Order_Operations lists them with the split roots, last at index 0.
  EXPECT_EQ(order->GetValueCount(kOrderProp_Operations), 5);
  CZTValue value;
  ASSERT_TRUE(order->GetPropertyValue(kOrderProp_Operations, value, 0));
  EXPECT_STREQ(value.GetObject()->GetCode(), L"B");
  EXPECT_FALSE(order->GetPropertyValue(kOrderProp_Operations, value, 6));
  // A table root answers no computed lists through its counts.
  order->PutPropertyValue(kTableID, CZTValue(125), 0);
  EXPECT_EQ(order->GetValueCount(kOrderProp_Operations), 0);
  EXPECT_TRUE(order->GetPropertyValue(kOrderProp_Operations, value, 1));
}

TEST_F(OrderTest, OrderGroupListsItsOperationGroups) {
  CZTBOrder* group = NewOrder(L"G");
  MakeWork(L"Own", kWorkTypeOperation, group);
  CZTBWork* g1 = MakeWork(L"G1", kWorkTypeOperationGroup, nullptr);
  ASSERT_TRUE(group->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(9)), 0));
  ASSERT_TRUE(group->PutPropertyValue(kOrderProp_OperationGroups, CZTValue(g1), 0));
  EXPECT_TRUE(group->IsGroup());
  std::vector<CZTBWork*> works;
  CZTBOrder::CollectOperationsOrGroups(group, works, true, true);
  EXPECT_EQ(Codes(works), (std::vector<std::wstring>{L"G1"}));
  works.clear();
  CZTBOrder::CollectOperationsOrGroups(group, works, true, false);
  EXPECT_EQ(Codes(works), (std::vector<std::wstring>{L"Own"}));
  group->RemovePropertyValueAt(kOrderProp_OperationGroups, -1, false);
  delete g1;
}

TEST_F(OrderTest, AllOperationsAssignedSummarisesTheChildren) {
  CZTBOrder* order = NewOrder(L"O");
  CZTValue value;
  ASSERT_TRUE(order->GetPropertyValue(kOrderProp_IsAllOperationsAssigned, value, 1));
  EXPECT_EQ(value.GetInt4(), 0);  // no children
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, order);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, order);
  struct {
    int32_t a, b, expected;
  } const cases[] = {{1, 0, 0}, {1, 3, 1}, {2, 1, 2}, {1, 2, 2}, {2, 0, 0}};
  for (const auto& c : cases) {
    a->SetAssignedState(c.a);
    b->SetAssignedState(c.b);
    EXPECT_EQ(GetAllOperationsAssignedState(order), c.expected) << c.a << "," << c.b;
  }
  EXPECT_EQ(order->GetValueCount(kOrderProp_IsAllOperationsAssigned), 1);
}

}  // namespace
