// What follows a change of an order's planning and result properties.
#include <gtest/gtest.h>

#include <unordered_set>

#include "business/order/orderfollowup.h"
#include "business/order/ztborder.h"
#include "tests/business/followupfixture.h"

namespace {

class OrderFollowUpTest : public FollowUpFixture {
 protected:
  CZTBOrder* MakeTypedOrder(int32_t type) {
    auto* order = new CZTBOrder(L"O");
    CZTObject::LinkChild(project, order);
    order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(type)), 0);
    return order;
  }
};

TEST_F(OrderFollowUpTest, ResultValuesRaiseTheStatusOnlyWhenSet) {
  const struct {
    uint32_t id;
    CZTValue value;
    int32_t before;  // INT_MAX: no status
    int32_t after;
  } cases[] = {
      {4074, CZTValue(0.0), INT_MAX, INT_MAX},  // no progress yet
      {4074, CZTValue(0.5), 0, 50},
      {4075, CZTValue::FromTime(kT1), INT_MAX, 50},
      {1403, CZTValue::FromTime(kT1), 100, 100},  // never lowered
      {1404, CZTValue::FromTime(kT2), 50, 100},
      {1405, CZTValue(3.0), 0, 100},              // a result quantity completes
  };
  for (const auto& c : cases) {
    CZTBOrder* order = MakeTypedOrder(0);
    if (c.before != INT_MAX) Put(order, 1402, CZTValue(CZTEnum(c.before)));
    Put(order, c.id, c.value);
    OnOrderPropertyChanged({order}, c.id);
    EXPECT_EQ(order->GetOrderStatus(), c.after) << c.id << " from " << c.before;
  }
}

TEST_F(OrderFollowUpTest, StartedSalesOrderStartsItsFirstOperation) {
  CZTBOrder* order = MakeTypedOrder(0);
  CZTBWork* first = MakeOperation(order, kWorkStatus_Scheduled);
  CZTBWork* second = MakeWork(L"Op2", kWorkTypeOperation, order);
  second->SetStatusField(kWorkStatus_Scheduled);
  Put(order, 4075, CZTValue::FromTime(kT1));
  OnOrderPropertyChanged({order}, 4075);
  EXPECT_EQ(first->GetStatus(), kWorkStatus_Started);
  EXPECT_EQ(production->GetStatus(), kWorkStatus_Started);
  EXPECT_EQ(second->GetStatus(), kWorkStatus_Scheduled);

  // Completed: every operation completes.
  Put(order, 1404, CZTValue::FromTime(kT2));
  OnOrderPropertyChanged({order}, 1404);
  EXPECT_EQ(second->GetStatus(), kWorkStatus_Completed);
  EXPECT_EQ(teardown->GetStatus(), kWorkStatus_Completed);
}

TEST_F(OrderFollowUpTest, StatusClearsResultsOnlyInNormalMode) {
  for (TCommandMode mode : {kCommandMode_Normal, kCommandMode_Undoing}) {
    CZTBOrder* order = MakeTypedOrder(1);
    Put(order, 1405, CZTValue(4.0));
    Put(order, 4074, CZTValue(20.0));
    Put(order, 1402, CZTValue(CZTEnum(0)));
    commands.mode = mode;
    OnOrderPropertyChanged({order}, 1402);
    commands.mode = kCommandMode_Normal;
    const int32_t kept = mode == kCommandMode_Normal ? 0 : 1;
    EXPECT_EQ(order->GetValueCount(1405), kept) << mode;
    EXPECT_EQ(order->GetValueCount(4074), kept) << mode;
  }
}

TEST_F(OrderFollowUpTest, OrderTimesRecomputeOperationTotals) {
  CZTBOrder* order = MakeTypedOrder(1);
  CZTBWork* op = MakeOperation(order, kWorkStatus_Scheduled);
  Put(op, 1176, CZTValue::FromTime(kT1));
  Put(order, 1188, CZTValue::FromTime(kT2));  // later than the user's bound
  OnOrderPropertyChanged({order}, 1188);
  EXPECT_EQ(Int(op, 219), kT2);
  Put(order, 1194, CZTValue::FromTime(kT3));
  OnOrderPropertyChanged({order}, 1194);
  EXPECT_EQ(Int(op, 220), kT3);
  // Objects that are not orders are skipped.
  OnOrderPropertyChanged({op, nullptr}, 1402);
  EXPECT_EQ(op->GetStatus(), kWorkStatus_Scheduled);
}

}  // namespace

namespace {

TEST_F(OrderFollowUpTest, GroupPropertiesMakeAnOrderGroup) {
  const struct {
    uint32_t id;
    bool member;
    int32_t type;
  } cases[] = {{3602, false, 9}, {3603, false, 9}, {1203, true, 9}, {1203, false, 1}};
  for (const auto& c : cases) {
    CZTBOrder* order = MakeTypedOrder(1);
    if (c.member) order->PutPropertyValue(kZTBOrder_GroupMember, CZTValue(static_cast<CZTObject*>(project)), 0);
    OnOrderGroupPropertyChanged(order, c.id);
    EXPECT_EQ(Int(order, kZTBOrder_OrderType), c.type) << c.id << ' ' << c.member;
  }
}

TEST_F(OrderFollowUpTest, ApplyOrderResultsSkipsUnlistedOperationsAndProgressedSplitRoots) {
  CZTBOrder* order = MakeTypedOrder(1);
  CZTBWork* listed = MakeOperation(order, kWorkStatus_Scheduled);
  listed->SetObjectID(501);
  listed->SetStatusField(kWorkStatus_Completed);
  CZTBWork* listedTask = production;
  CZTBWork* unlisted = MakeOperation(order, kWorkStatus_Scheduled);
  unlisted->SetObjectID(502);
  unlisted->SetStatusField(kWorkStatus_Completed);
  CZTBWork* unlistedTask = production;
  const std::unordered_set<int32_t> ids{501};
  ApplyOrderResults(order, false, &ids);
  EXPECT_EQ(listedTask->GetStatus(), kWorkStatus_Completed);
  EXPECT_EQ(unlistedTask->GetStatus(), kWorkStatus_Scheduled);

  // A split root one of whose pieces has a result is left alone.
  CZTBOrder* split = MakeTypedOrder(1);
  CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, split);
  root->SetStatusField(kWorkStatus_Completed);
  CZTBWork* piece = MakeOperation(root, kWorkStatus_Scheduled);
  production->SetResultQty(1.0, false);
  piece->SetResultQty(1.0, false);
  ApplyOrderResults(split, false, nullptr);
  EXPECT_EQ(piece->GetStatus(), kWorkStatus_Scheduled);
}

}  // namespace

namespace {

TEST_F(OrderFollowUpTest, OrderQtyFixedLevelFollowsOrderStatus) {
  const struct {
    int32_t status;  // INT_MAX: none
    int32_t user;    // INT_MAX: none
    int32_t level;
  } cases[] = {{INT_MAX, INT_MAX, 0}, {50, INT_MAX, 40}, {100, INT_MAX, 50}, {100, 3, 3}};
  for (const auto& c : cases) {
    CZTBOrder* order = MakeTypedOrder(1);
    if (c.status != INT_MAX) Put(order, 1402, CZTValue(CZTEnum(c.status)));
    if (c.user != INT_MAX) order->SetQtyFixedLevelUserSpecified(c.user);
    OnOrderPropertyChanged({order}, 1450);
    EXPECT_EQ(order->GetQtyFixedLevel(), c.level) << c.status << ' ' << c.user;
  }
}

}  // namespace
