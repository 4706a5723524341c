// What may be chosen for an order and the direction it is assigned in.
#include <gtest/gtest.h>

#include <vector>

#include "business/order/ztbpeg.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/business/itemfixture.h"

namespace {

constexpr uint32_t kRulesInputVersion = 1101;
constexpr uint32_t kRulesOrderVersion = 1218;
constexpr uint32_t kRulesReplenishment = 1557;
constexpr uint32_t kRulesDirection = 1180;
constexpr uint32_t kRulesPriority = 1201;

using Types = std::vector<int32_t>;

class OrderEditRulesTest : public ItemFixture {
 protected:
  void BeforeProject() override {
    const struct {
      const wchar_t* code;
      uint32_t id;
      int32_t type;
      bool multi;
    } rows[] = {{L"InputBomInst_Version", kRulesInputVersion, kValueTypeSymbol, false},
                {L"Order_Version", kRulesOrderVersion, kValueTypeSymbol, true},
                {L"Order_IsReplenishmentOrderForInventoryMin", kRulesReplenishment, kValueTypeEnum, false},
                {L"Order_AssignmentDirection", kRulesDirection, kValueTypeEnum, false},
                {L"Order_Priority", kRulesPriority, kValueTypeFloat8, false}};
    for (const auto& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
    }
  }
  static Types Selectable(CZTObject* order) {
    Types out;
    CZTBOrder::CollectSelectableOrderTypes(order, out);
    return out;
  }
  static void PutEnum(CZTObject* object, uint32_t id, int32_t n) {
    ASSERT_TRUE(object->PutPropertyValue(id, CZTValue(CZTEnum(n)), 0));
  }
  static InternedString Text(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }
};

TEST_F(OrderEditRulesTest, SelectableOrderTypesFollowTheFirstRuleThatApplies) {
  auto* untyped = new CZTBOrder(L"N");
  CZTObject::LinkChild(project, untyped);
  EXPECT_EQ(Selectable(untyped), (Types{1, 4, 6, 8, 5, 0, 2, 9}));

  CZTBOrder* inventory = MakeOrder(L"Inv", 4);
  MakeWork(L"Op", kWorkTypeOperation, inventory);
  EXPECT_EQ(Selectable(inventory), (Types{4, 6, 8}));
  CZTBOrder* sales = MakeOrder(L"S", 0);
  MakeWork(L"Op2", kWorkTypeOperation, sales);
  EXPECT_EQ(Selectable(sales), (Types{0}));

  CZTBOrder* consuming = MakeOrder(L"C", 1);
  AddInput(consuming, MakeItem(L"I1"));
  EXPECT_EQ(Selectable(consuming), (Types{4, 6, 8, 0}));
  CZTBOrder* supplying = MakeOrder(L"P", 1);
  AddOutput(supplying, MakeItem(L"I2"));
  EXPECT_EQ(Selectable(supplying), (Types{4, 6, 8, 2}));

  CZTBOrder* group = MakeOrder(L"G", 9);
  ASSERT_TRUE(group->PutPropertyValue(kZTBOrder_GroupMember, CZTValue(static_cast<CZTObject*>(sales)), 0));
  EXPECT_EQ(Selectable(group), (Types{9}));

  EXPECT_EQ(Selectable(MakeOrder(L"Odd", 12)), Types{});
  EXPECT_EQ(Selectable(MakeOrder(L"Plain", 1)), (Types{1, 4, 6, 8, 5, 0, 2, 9}));
}

TEST_F(OrderEditRulesTest, ForecastOrdersOfferWeeksMonthsAndExpression) {
  Types kinds;
  CZTBOrder::CollectSelectablePeriodKinds(MakeOrder(L"F", 7), kinds);
  ASSERT_EQ(kinds.size(), 23u);
  EXPECT_EQ(kinds.front(), 100);
  EXPECT_EQ(kinds[9], 109);
  EXPECT_EQ(kinds[10], 1);
  EXPECT_EQ(kinds.back(), 13);
  Types none;
  CZTBOrder::CollectSelectablePeriodKinds(MakeOrder(L"M", 1), none);
  EXPECT_TRUE(none.empty());
}

TEST_F(OrderEditRulesTest, InputVersionMustBeOneTheOrderAccepts) {
  CZTBOrder* order = MakeOrder(L"O", 1);
  ASSERT_TRUE(order->PutPropertyValue(kRulesOrderVersion, CZTValue(Text(L"V1")), 0));
  ASSERT_TRUE(order->PutPropertyValue(kRulesOrderVersion, CZTValue(Text(L"V2")), 0));
  CZTObject* master = MakeItem(L"MasterStandIn");
  EXPECT_TRUE(CZTBOrder::IsInputInstructionVersionAllowed(order, master));
  ASSERT_TRUE(master->PutPropertyValue(kRulesInputVersion, CZTValue(Text(L"V2")), 0));
  EXPECT_TRUE(CZTBOrder::IsInputInstructionVersionAllowed(order, master));
  ASSERT_TRUE(master->ModifyPropertyValue(kRulesInputVersion, CZTValue(Text(L"V3")), 1));
  EXPECT_FALSE(CZTBOrder::IsInputInstructionVersionAllowed(order, master));
}

TEST_F(OrderEditRulesTest, EffectiveAssignmentDirection) {
  struct Case {
    const char* what;
    int32_t replenishment;  // -1: none
    int32_t stored;         // -1: none
    double priority;        // -1: none
    int32_t requested, inventoryMin, targetMin;
    int32_t expected;
  };
  const Case cases[] = {
      {"inventory minimum backward", 1, 1, -1, 1, 2, 1, 2},
      {"inventory minimum otherwise forward", 1, 2, -1, 2, 0, 2, 1},
      {"target minimum without right order", 2, -1, -1, 1, 1, 2, 2},
      {"requested force forward", -1, 2, -1, 5, 2, 2, 1},
      {"requested backward", -1, 1, -1, 2, 1, 1, 2},
      {"the order's own", -1, 6, -1, 0, 1, 1, 2},
      {"a direction of no known kind", -1, 4, 60, 0, 1, 1, 0},
      {"by priority 50", -1, 3, 50, 0, 1, 1, 2},
      {"by priority just below 90", -1, 0, 89.9999, 0, 1, 1, 2},
      {"by priority 90", -1, 3, 90, 0, 1, 1, 1},
      {"by priority just below 50", -1, -1, 49.9999, 0, 1, 1, 1},
      {"nothing set", -1, -1, -1, 0, 1, 1, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CZTBOrder* order = MakeOrder((L"D" + std::to_wstring(++n)).c_str(), 1);
    if (c.replenishment >= 0) PutEnum(order, kRulesReplenishment, c.replenishment);
    if (c.stored >= 0) PutEnum(order, kRulesDirection, c.stored);
    if (c.priority >= 0) {
      ASSERT_TRUE(order->PutPropertyValue(kRulesPriority, CZTValue(c.priority), 0));
    }
    EXPECT_EQ(CZTBOrder::GetEffectiveAssignmentDirection(order, c.requested, c.inventoryMin, c.targetMin),
              c.expected);
  }
  // A target-minimum replenishment with a right order falls through to the request.
  CZTBOrder* supplier = MakeOrder(L"Sup", 1);
  CZTBOrder* consumer = MakeOrder(L"Con", 1);
  CZTBItem* item = MakeItem(L"PegItem");
  AddOutput(MakeWork(L"W1", kWorkTypeOperation, supplier), item)
      ->CreatePeg(AddInput(MakeWork(L"W2", kWorkTypeOperation, consumer), item), kPegTypeExternal, 1.0, nullptr,
                  false);
  PutEnum(supplier, kRulesReplenishment, 2);
  EXPECT_EQ(CZTBOrder::GetEffectiveAssignmentDirection(supplier, 1, 2, 2), 1);
}

}  // namespace
