// Rights that operations inherit from the items they make, on a shared
// project with exclusive control.
#include <gtest/gtest.h>

#include <vector>

#include "business/project/ztuser.h"
#include "business/rights/editrightrules.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "tests/business/itemfixture.h"

namespace {

constexpr uint32_t kOrderItemProperty = 1192;

class EditRightItems : public ItemFixture {
 protected:
  void BeforeProject() override {
    CZTUser::RegisterPropertyDefs(root);
    root->LookupOrCreateClassDef(kClassNumberUser, CZTStringPool::Instance().Intern(L"User"));
  }
  void SetUp() override {
    ItemFixture::SetUp();
    SetDataServerSession(&session);
    session.SetLoggedIn(L"alice", L"S");
    session.SetDataServerDocument(true);
    project->PutPropertyValue(kProject_ObjectExclusiveControl, CZTValue(CZTEnum(1)), 0);
    alice = MakeUser(L"alice");
    bob = MakeUser(L"bob");
  }
  void TearDown() override {
    SetDataServerSession(nullptr);
    ItemFixture::TearDown();
  }

  CZTUser* MakeUser(const wchar_t* code) {
    CZTUser* user = project->FindOrCreateUser(CZTStringPool::Instance().Intern(code), true);
    user->PutPropertyValue(kUser_UserSite, CZTValue(CZTStringPool::Instance().Intern(L"S")), 0);
    return user;
  }
  CZTBItem* InheritingItem(const wchar_t* code, int32_t inherit) {
    CZTBItem* item = MakeItem(code);
    item->PutPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(inherit)), 0);
    return item;
  }
  CZTBOrder* OrderFor(CZTBItem* item, int32_t orderType) {
    CZTBOrder* order = MakeOrder(L"O", orderType);
    if (item != nullptr) order->PutPropertyValue(kOrderItemProperty, CZTValue(static_cast<CZTObject*>(item)), 0);
    return order;
  }
  static void CheckOutDirectly(CZTObject* object, CZTObject* user) {
    object->PutPropertyValue(kObject_UserDuringCheckOut, CZTValue(user), 0);
  }
  static bool Holds(CZTObject* object, CZTObject* user) { return IsInChangeList(object, user); }

  CZTNTransactionManager session;
  CZTUser* alice = nullptr;
  CZTUser* bob = nullptr;
};

TEST_F(EditRightItems, TheMainOutputItemPassesItsRightToTheOperationThatMakesIt) {
  CZTBItem* product = InheritingItem(L"P", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, OrderFor(nullptr, 1));
  CZTBWork* task = MakeWork(L"T", kWorkTypeProductionTask, op);
  CZTBOutputWorkInstruction* output = AddOutput(task, product);
  CheckOutDirectly(product, bob);
  ReconcileWorkChangeRight(op, bob);
  EXPECT_TRUE(Holds(op, bob));
  RebuildWorkChangeRights(op);
  EXPECT_TRUE(Holds(op, bob));

  // For the login user the item is another source than a resource.
  CheckOutDirectly(product, alice);
  EXPECT_TRUE(HasOtherCheckOutSource(op, MakeItem(L"R")));
  // The instructions of the operation are judged by it.
  ReconcileWorkChangeRight(op, alice);
  EXPECT_TRUE(CanEditObject(output));

  // An item that passes nothing on leaves the operation without the right.
  product->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(0)), 1);
  ReconcileWorkChangeRight(op, bob);
  EXPECT_FALSE(Holds(op, bob));
  EXPECT_FALSE(HasOtherCheckOutSource(op, MakeItem(L"R2")));
}

TEST_F(EditRightItems, TheOrdersItemStandsInOnlyWithoutAMainOutputItem) {
  struct Case {
    int32_t orderType;
    bool withProduct;  // the operation makes an item that passes nothing on
    bool expected;
  };
  const Case cases[] = {
      {3, false, true},   // neither manufacturing nor purchase: the order's item
      {1, false, false},  // manufacturing order
      {2, false, false},  // purchase order
      {3, true, false},   // the main output item decides, and it passes nothing on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orderType * 10 + (c.withProduct ? 1 : 0));
    CZTBItem* ordered = InheritingItem(L"I", 1);
    CheckOutDirectly(ordered, bob);
    CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, OrderFor(ordered, c.orderType));
    if (c.withProduct) AddOutput(op, InheritingItem(L"P", 0));
    RebuildWorkChangeRights(op);
    EXPECT_EQ(Holds(op, bob), c.expected);
  }
}

TEST_F(EditRightItems, InheritChangeOfAnItemUpdatesItsOrdersAndOperations) {
  CZTBItem* item = InheritingItem(L"I", 0);
  CZTBOrder* making = OrderFor(nullptr, 1);
  CZTBWork* maker = MakeWork(L"Maker", kWorkTypeOperation, making);
  AddOutput(maker, item);
  CZTBWork* user = MakeWork(L"User", kWorkTypeOperation, OrderFor(nullptr, 3));
  AddInput(user, item);
  CZTBWork* manufacturing = MakeWork(L"Mfg", kWorkTypeOperation, OrderFor(nullptr, 1));
  AddInput(manufacturing, item);
  CZTBOrder* orderForItem = OrderFor(item, 3);
  item->PutPropertyValue(kOrder_Item_Rev, CZTValue(static_cast<CZTObject*>(orderForItem)), 0);
  CheckOutObject(item, alice);
  ASSERT_FALSE(Holds(maker, alice));
  ASSERT_FALSE(Holds(orderForItem, alice));

  // Value 1: the maker gets the right. The using operation of the order
  // that is no manufacturing order is reconciled too, but its product is
  // none and its order's item is not this one, so it gets nothing.
  item->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(1)), 1);
  UpdateRightsAfterInheritChange(item, true);
  EXPECT_TRUE(Holds(maker, alice));
  EXPECT_FALSE(Holds(user, alice));
  EXPECT_FALSE(Holds(manufacturing, alice));

  // Value 2: the orders for the item get it, and the maker loses it.
  item->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(2)), 1);
  UpdateRightsAfterInheritChange(item, true);
  EXPECT_TRUE(Holds(orderForItem, alice));
  EXPECT_FALSE(Holds(maker, alice));
}

TEST_F(EditRightItems, APegIsJudgedByTheOperationsOfBothItsInstructions) {
  CZTBItem* item = MakeItem(L"I");
  CZTBWork* supplier = MakeWork(L"Sup", kWorkTypeOperation, OrderFor(nullptr, 1));
  CZTBWork* consumer = MakeWork(L"Con", kWorkTypeOperation, OrderFor(nullptr, 1));
  CZTBWork* consumerTask = MakeWork(L"T", kWorkTypeProductionTask, consumer);
  CZTBOutputWorkInstruction* supply = AddOutput(supplier, item);
  CZTBInputWorkInstruction* demand = AddInput(consumerTask, item);
  auto* peg = new CZTObject(L"Peg", kZTBPeg);
  CZTObject::LinkChild(project, peg);
  peg->PutPropertyValue(kZTBPeg_LeftInstruction, CZTValue(static_cast<CZTObject*>(supply)), 0);
  peg->PutPropertyValue(kZTBPeg_RightInstruction, CZTValue(static_cast<CZTObject*>(demand)), 0);
  EXPECT_FALSE(CanEditObject(peg));
  CheckOutObject(consumer, alice);  // the task's instruction is judged by its operation
  EXPECT_TRUE(CanEditObject(demand));
  EXPECT_TRUE(CanEditObject(peg));
  EXPECT_FALSE(CanEditObject(supply));
}

}  // namespace
