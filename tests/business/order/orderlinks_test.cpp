// The orders pegged to an order: direct links by peg type, transitive links
// through chains (cycles included), each order listed once.
#include <gtest/gtest.h>

#include <vector>

#include "business/order/ztbpeg.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/business/itemfixture.h"

namespace {

class OrderLinksTest : public ItemFixture {
 protected:
  void BeforeProject() override {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Order_IsAbsoluteInventoryFromAutoCalc", kAutoCalcFlag, kValueTypeEnum, false,
                              false);
  }
  static constexpr uint32_t kAutoCalcFlag = 873;
  // A fresh operation in each order, the supplier's output pegged to the
  // consumer's input.
  void Peg(CZTBOrder* supplierOrder, CZTBOrder* consumerOrder, int32_t type) {
    ++n;
    CZTBItem* item = MakeItem((L"I" + std::to_wstring(n)).c_str());
    CZTBWork* from = MakeWork((L"S" + std::to_wstring(n)).c_str(), kWorkTypeOperation, supplierOrder);
    CZTBWork* to = MakeWork((L"C" + std::to_wstring(n)).c_str(), kWorkTypeOperation, consumerOrder);
    ASSERT_NE(AddOutput(from, item)->CreatePeg(AddInput(to, item), type, 1.0, nullptr, false), nullptr);
  }
  static std::vector<CZTObject*> Read(CZTObject* order, uint32_t id) {
    std::vector<CZTObject*> out;
    const int32_t count = order->GetValueCount(id);
    for (int32_t k = 1; k <= count; ++k) {
      CZTValue value;
      EXPECT_TRUE(order->GetPropertyValue(id, value, k));
      out.push_back(value.GetObject());
    }
    return out;
  }
  int n = 0;
};

using Orders = std::vector<CZTObject*>;

TEST_F(OrderLinksTest, DirectLinksListEachOrderOnceByPegType) {
  CZTBOrder* a = MakeOrder(L"A", 1);
  CZTBOrder* b = MakeOrder(L"B", 1);
  CZTBOrder* c = MakeOrder(L"C", 1);
  CZTBOrder* d = MakeOrder(L"D", 1);
  Peg(a, c, kPegTypeExternal);
  Peg(a, c, kPegTypeExternal);
  Peg(b, c, kPegTypeNextOrderContraint);
  Peg(d, c, kPegTypeInternal);

  EXPECT_EQ(Read(c, kOrderProp_LeftOrder), (Orders{a}));
  EXPECT_EQ(Read(a, kOrderProp_RightOrder), (Orders{c}));
  EXPECT_EQ(Read(b, kOrderProp_RightOrder), Orders{});
  Orders out;
  EXPECT_EQ(CZTBOrder::CollectLeftOrders(c, out, -1, false), 2);
  EXPECT_EQ(out, (Orders{a, b}));
  out.clear();
  EXPECT_EQ(CZTBOrder::CollectLeftOrders(c, out, kPegTypeNextOrderContraint, false), 1);
  EXPECT_EQ(out, (Orders{b}));
  out.clear();
  EXPECT_EQ(CZTBOrder::CollectLeftOrders(c, out, -1, true), 1);

  // The project's switch lets next-order pegs count.
  CZTValue on;
  on.SetEnum(1);
  ASSERT_TRUE(project->PutPropertyValue(kProject_IncludeNextLotV9InLeftAndRightOrders, on, 1));
  EXPECT_EQ(Read(c, kOrderProp_LeftOrder), (Orders{a, b}));
}

TEST_F(OrderLinksTest, RecursiveListsFollowChainsAndCyclesOnce) {
  CZTBOrder* a = MakeOrder(L"A", 1);
  CZTBOrder* b = MakeOrder(L"B", 1);
  CZTBOrder* c = MakeOrder(L"C", 1);
  CZTBOrder* lone = MakeOrder(L"L", 1);
  Peg(a, b, kPegTypeExternal);
  Peg(b, c, kPegTypeNextOrderContraint);
  Peg(c, a, kPegTypeExternal);  // closes a cycle

  EXPECT_EQ(Read(c, kOrderProp_LeftRecursiveOrder), (Orders{c, b, a}));
  EXPECT_EQ(c->GetValueCount(kOrderProp_LeftRecursiveOrder), 3);
  EXPECT_EQ(Read(a, kOrderProp_RightRecursiveOrder), (Orders{a, b, c}));
  EXPECT_EQ(Read(lone, kOrderProp_LeftRecursiveOrder), (Orders{lone}));
  // The walk itself lists the order only because the chain leads back to it.
  Orders out;
  CZTBOrder::CollectLeftRecursiveOrders(c, out, false);
  EXPECT_EQ(out, (Orders{b, a, c}));
  out.clear();
  CZTBOrder::CollectLeftRecursiveOrders(c, out, true);
  EXPECT_EQ(out, (Orders{b}));
}

TEST_F(OrderLinksTest, OrdersOfATableAndTheAutomaticAbsoluteInventory) {
  CZTObject* table = MakeItem(L"TableStandIn");
  CZTBItem* item = MakeItem(L"Stock");
  auto* a = new CZTBOrder(L"A");
  auto* skipped = new CZTBOrder(L"B");
  auto* c = new CZTBOrder(L"C");
  for (CZTObject* child : {static_cast<CZTObject*>(a), static_cast<CZTObject*>(skipped),
                           static_cast<CZTObject*>(new CZTBWork(L"W")), static_cast<CZTObject*>(c)})
    CZTObject::LinkChild(table, child);
  skipped->SetInvalidFlag(true);
  Orders out{item};
  EXPECT_EQ(CollectValidOrders(table, out), 2);
  EXPECT_EQ(out, (Orders{item, a, c}));

  for (CZTBOrder* order : {a, c}) ASSERT_TRUE(order->PutPropertyValue(kOrderProp_Item, CZTValue(item), 0));
  EXPECT_EQ(FindAutoCalcAbsoluteInventoryOrder(table, item), nullptr);
  ASSERT_TRUE(c->PutPropertyValue(kAutoCalcFlag, CZTValue(CZTEnum(1)), 0));
  EXPECT_EQ(FindAutoCalcAbsoluteInventoryOrder(table, item), c);
  EXPECT_EQ(FindAutoCalcAbsoluteInventoryOrder(table, MakeItem(L"Other")), nullptr);
}

}  // namespace
