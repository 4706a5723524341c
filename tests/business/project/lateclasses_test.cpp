// The small business classes the factory builds (results, graphs, specs)
// and the sales plan's effective item and customer.
#include <gtest/gtest.h>

#include <cfloat>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "business/project/custominfo.h"
#include "business/order/salesplanroutines.h"
#include "business/project/ztbgroup.h"
#include "business/item/lowlevelcodestale.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbpurchaseusebominstruction.h"
#include "business/resource/ztbresource.h"
#include "business/project/ztbresultobjects.h"
#include "business/order/ztbsalesplan.h"
#include "business/project/ztbspec.h"
#include "business/work/ztbusebominstruction.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class LateClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    for (int32_t number : std::initializer_list<int32_t>{kZTBCustomer, kZTBSpec, kZTBSchedEvalResult, kZTOAggregateSalesPlan,
                           kZTODailySalesPlan, kZTOPurchaseScheduleSummary,
                           kZTOManufacturingScheduleSummary, kZTOKPIEvalResult, 243, 251, 257,
                           258, 259, 265, 274, kZTBItem, kZTBResource, kZTBPurchaseBom,
                           kZTBPurchaseUseBomInstruction, kZTBMasterUseInstruction})
      root->LookupOrCreateClassDef(number, pool.Intern((L"C" + std::to_wstring(number)).c_str()));
    const struct {
      uint32_t id;
      const wchar_t* code;
      int32_t type;
    } defs[] = {
        {kZTBSalesPlan_Item, L"SalesPlan_Item", kValueTypeObject},
        {kZTBSalesPlan_Customer, L"SalesPlan_Customer", kValueTypeObject},
        {kZTBSalesPlan_PeriodExpr, L"SalesPlan_PeriodExpr", kValueTypeExpression},
        {kZTBSalesPlan_Type, L"SalesPlan_Type", kValueTypeEnum},
        {kDailySalesPlan_AggregateSalesPlanCode, L"DailySalesPlan_AggregateSalesPlanCode",
         kValueTypeSymbol},
        {kProject_SalesPlanType, L"Project_SalesPlanType", kValueTypeEnum},
        {812, L"GroupContent", kValueTypeObject},
        {1253, L"Res_Group_Rev", kValueTypeObject},
        {kPurchaseUseBomInst_Resource, L"PurchaseUseBomInst_Resource", kValueTypeObject},
        {kUseBomInst_Resource_Rev, L"UseBomInst_Resource_Rev", kValueTypeObject},
        {kUseInst_UseBomInst_Rev, L"UseInst_UseBomInst_Rev", kValueTypeObject},
        {kPurchaseUseBomInst_StartTimeID, L"PurchaseUseBomInst_StartTime", kValueTypeTime},
        {kPurchaseUseBomInst_LeadTime, L"PurchaseUseBomInst_LeadTime", kValueTypeExpression},
        {kZTBUseBomInstruction_Task01ResQtyExpr, L"UseBomInst_Task01ResQtyExpr",
         kValueTypeExpression},
    };
    for (const auto& d : defs) {
      CZTPropertyDef* def = root->GetPropertyDef(d.id, false);
      if (def == nullptr) root->RegisterPropertyDef(def, d.code, d.id, d.type, true, false);
    }
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
    item = MakeItem(L"Item");
    customer = MakeChild(project, L"Customer", kZTBCustomer);
  }
  void TearDown() override { DestroyRootObject(); }

  // Items are plain objects until their class is built.
  CZTObject* MakeItem(const wchar_t* code) {
    auto* object = new CZTObject(code, kZTBItem);
    CZTObject::LinkChild(project, object);
    return object;
  }
  CZTObject* MakeChild(CZTObject* parent, const wchar_t* code, int32_t number) {
    CZTObject* object = parent->CreateChildOfClass(code, 0, number, true, true);
    EXPECT_NE(object, nullptr) << number;
    return object;
  }
  void SetOldLayout(bool old) {
    project->RemovePropertyValueAt(kProject_SalesPlanType, -1, false);
    project->PutPropertyValue(kProject_SalesPlanType, CZTValue(CZTEnum(old ? 0 : 1)), 0);
  }
  // Sales-plan table 144 with one aggregate plan that stores item and customer.
  CZTBSalesPlan* MakeAggregate(const wchar_t* code) {
    if (table == nullptr) {
      table = MakeChild(project, L"SalesPlans", kZTOObject);
      table->PutPropertyValue(kTableID, CZTValue(kTableID_SalesPlan), 0);
    }
    auto* plan = dynamic_cast<CZTBSalesPlan*>(MakeChild(table, code, kZTOAggregateSalesPlan));
    plan->PutPropertyValue(kZTBSalesPlan_Item, CZTValue(item), 0);
    plan->PutPropertyValue(kZTBSalesPlan_Customer, CZTValue(customer), 0);
    return plan;
  }
  CZTObject* Read(const CZTObject* plan, uint32_t id) {
    CZTValue value;
    EXPECT_TRUE(plan->GetPropertyValue(id, value, 1));
    return value.GetObject();
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* item = nullptr;
  CZTObject* customer = nullptr;
  CZTObject* table = nullptr;
};

TEST_F(LateClassesTest, FactoryBuildsEachClassWithItsNumber) {
  CZTObjectFactory factory;
  struct Case {
    int32_t number;
    const std::type_info& type;
    int32_t classID;  // what GetClassID answers
  } const cases[] = {
      {kZTBCustomer, typeid(CZTBCustomer), 29},
      {kZTBSchedEvalResult, typeid(CZTBSchedEvalResult), 143},
      {243, typeid(CZTBSearchSchedulingResult), 243},
      {251, typeid(CZTBOFV), 251},
      {257, typeid(CZTBResLoadGraph), 257},
      {258, typeid(CZTBWorkingPatternGraph), 258},
      {259, typeid(CZTBInventoryGraph), 259},
      {265, typeid(CZTBBudget1), 265},
      {274, typeid(CZTBOvertimeShift), 274},
      {kZTOKPIEvalResult, typeid(CZTBKPIEvalResult), 0},
      {kZTOAggregateSalesPlan, typeid(CZTBSalesPlan), 0},
      {kZTODailySalesPlan, typeid(CZTBSalesPlan), 0},
      {kZTOPurchaseScheduleSummary, typeid(CZTBScheduleSummary), 0},
      {kZTOManufacturingScheduleSummary, typeid(CZTBScheduleSummary), 0},
      {kZTBSpec, typeid(CZTBSpec), 0},
  };
  for (const Case& c : cases) {
    CZTObject* object = factory.CreateObject(L"X", c.number, false, -1, false);
    ASSERT_NE(object, nullptr) << c.number;
    EXPECT_EQ(object->GetRuntimeClass(), c.type) << c.number;
    EXPECT_EQ(object->GetClassID(), c.classID) << c.number;
    EXPECT_EQ(object->GetClassNumber(), c.number) << c.number;
    EXPECT_STREQ(object->GetCode(), L"X");
    delete object;
  }
}

TEST_F(LateClassesTest, DynamicCreationUsesTheDefaultCodes) {
  struct Case {
    CZTObject* object;
    const wchar_t* code;
  } const cases[] = {
      {CZTBCustomer::CreateObject(), L"Customer"},
      {CZTBOFV::CreateObject(), L"OFV"},
      {CZTBOvertimeShift::CreateObject(), L"OvertimeShift"},
      {CZTBSalesPlan::CreateObject(), L"AggregateSalesPlan"},
      {CZTBKPIEvalResult::CreateObject(), L"KPIEvalResult"},
      {CZTBBudget1::CreateObject(), L"Budget1"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.object->GetCode(), c.code);
    delete c.object;
  }
}

TEST_F(LateClassesTest, SpecIsDeletedWholeThroughAnyOfItsParts) {
  auto* spec = new CZTBSpec(L"Red");
  EXPECT_EQ(spec->GetClassNumber(), kZTBSpec);
  CZTBGroup* group = spec;
  EXPECT_EQ(group->GetObject(), static_cast<CZTObject*>(spec));
  EXPECT_FALSE(group->IsGroup());
  struct Cache : CZTCustomInfo {};
  spec->SetCustomInfo(new Cache);
  delete group;  // the cache and the whole object go; checked by the sanitizers' builds

  auto* other = new CZTBSpec(L"Blue");
  CZTCustomInfoHolder* holder = other;
  delete holder;
}

TEST_F(LateClassesTest, NewLayoutShowsThePlansOwnValues) {
  SetOldLayout(false);
  CZTBSalesPlan* aggregate = MakeAggregate(L"A1");
  auto* daily = dynamic_cast<CZTBSalesPlan*>(MakeChild(aggregate, L"D1", kZTODailySalesPlan));
  EXPECT_EQ(Read(aggregate, kZTBSalesPlan_Item), item);
  EXPECT_EQ(daily->GetEffectiveItem(), nullptr);
  EXPECT_EQ(daily->GetValueCount(kZTBSalesPlan_Item), 0);
  // Positions 0 and 1 answer true also without an object.
  CZTValue value;
  EXPECT_TRUE(daily->GetPropertyValue(kZTBSalesPlan_Customer, value, 0));
  EXPECT_EQ(value.GetObject(), nullptr);
  EXPECT_FALSE(daily->GetPropertyValue(kZTBSalesPlan_Customer, value, 2));
}

TEST_F(LateClassesTest, OldLayoutShowsTheAggregatesItemAndCustomer) {
  SetOldLayout(true);
  CZTBSalesPlan* aggregate = MakeAggregate(L"A1");
  auto* daily = dynamic_cast<CZTBSalesPlan*>(MakeChild(aggregate, L"D1", kZTODailySalesPlan));
  ASSERT_NE(daily, nullptr);
  EXPECT_TRUE(IsAggregateSalesPlan(aggregate));
  EXPECT_FALSE(IsAggregateSalesPlan(daily));
  EXPECT_EQ(GetAggregateSalesPlan(daily, true), aggregate);

  EXPECT_EQ(daily->GetEffectiveItem(), item);
  EXPECT_EQ(daily->GetEffectiveCustomer(), customer);
  EXPECT_EQ(daily->GetStoredItem(), nullptr);
  EXPECT_EQ(daily->GetValueCount(kZTBSalesPlan_Item), 1);
  std::vector<CZTValue> values;
  ASSERT_TRUE(daily->GetPropertyValues(kZTBSalesPlan_Customer, values));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetObject(), customer);

  // Product and backlog plans show no customer, but still the item.
  for (int32_t type : {kSalesPlanTypeProduct, kSalesPlanTypeBacklog}) {
    daily->RemovePropertyValueAt(kZTBSalesPlan_Type, -1, false);
    daily->PutPropertyValue(kZTBSalesPlan_Type, CZTValue(CZTEnum(type)), 0);
    EXPECT_EQ(daily->GetEffectiveCustomer(), nullptr) << type;
    EXPECT_EQ(daily->GetEffectiveItem(), item) << type;
  }

  // Writes go to the plan itself, never to its aggregate.
  CZTObject* ownItem = MakeItem(L"Own");
  EXPECT_TRUE(daily->PutPropertyValue(kZTBSalesPlan_Item, CZTValue(ownItem), 0));
  EXPECT_EQ(daily->GetStoredItem(), ownItem);
  EXPECT_EQ(aggregate->GetStoredItem(), item);
  EXPECT_EQ(daily->GetEffectiveItem(), item);

  // The period expression is the aggregate's alone.
  CZTValue none;
  EXPECT_FALSE(daily->PutPropertyValue(kZTBSalesPlan_PeriodExpr, none, 0));
  EXPECT_FALSE(daily->ModifyPropertyValue(kZTBSalesPlan_PeriodExpr, none, 1));
  EXPECT_FALSE(daily->PutPropertyValueMove(kZTBSalesPlan_PeriodExpr, none, 0));
  EXPECT_EQ(daily->GetStoredEntryValueCount(kZTBSalesPlan_PeriodExpr), 0);
}

TEST_F(LateClassesTest, OldLayoutFindsTheAggregateByCode) {
  SetOldLayout(true);
  MakeAggregate(L"A1");
  auto* daily = new CZTBSalesPlan(L"D1", kZTODailySalesPlan);
  CZTObject* ownItem = MakeItem(L"Own");
  daily->PutPropertyValue(kZTBSalesPlan_Item, CZTValue(ownItem), 0);
  auto& pool = CZTStringPool::Instance();
  daily->PutPropertyValue(kDailySalesPlan_AggregateSalesPlanCode, CZTValue(pool.Intern(L"A1")), 0);
  EXPECT_FALSE(IsAggregateSalesPlan(daily));
  EXPECT_EQ(daily->GetEffectiveItem(), item);

  // A code that names no aggregate shows neither item nor customer.
  daily->ModifyPropertyValue(kDailySalesPlan_AggregateSalesPlanCode,
                             CZTValue(pool.Intern(L"Nowhere")), 1);
  EXPECT_EQ(daily->GetEffectiveItem(), nullptr);
  EXPECT_EQ(daily->GetEffectiveCustomer(), nullptr);
  EXPECT_EQ(daily->GetValueCount(kZTBSalesPlan_Item), 0);
  EXPECT_EQ(daily->GetStoredItem(), ownItem);
  delete daily;
}

TEST_F(LateClassesTest, PurchaseInstructionExpandsGroupsAndLeavesTheDummyOut) {
  CZTBResource* a = new CZTBResource(L"A");
  CZTBResource* b = new CZTBResource(L"B");
  CZTBResource* dummy = new CZTBResource(L"Dummy");
  CZTBResource* group = new CZTBResource(L"G");
  for (CZTBResource* r : {a, b, dummy, group}) CZTObject::LinkChild(project, r);
  group->PutPropertyValue(1253, CZTValue(static_cast<CZTObject*>(project)), 0);
  group->PutPropertyValue(812, CZTValue(static_cast<CZTObject*>(b)), 0);
  group->PutPropertyValue(812, CZTValue(static_cast<CZTObject*>(dummy)), 0);
  project->PutPropertyValue(kProject_DummyRes, CZTValue(static_cast<CZTObject*>(dummy)), 0);

  auto* use = new CZTBPurchaseUseBomInstruction();
  EXPECT_TRUE(use->IsPurchaseUseInstruction());
  EXPECT_TRUE(use->AddResource(a, true, true));
  EXPECT_TRUE(use->AddResource(group, true, false));
  EXPECT_TRUE(use->AddResource(a, true, true));  // already listed: nothing added
  EXPECT_EQ(use->GetResourceCount(), 2);
  EXPECT_EQ(use->GetResource(1), group);
  EXPECT_EQ(use->GetResource(2), nullptr);
  EXPECT_EQ(a->GetValueCount(kUseBomInst_Resource_Rev), 1);

  std::vector<CZTBResource*> listed;
  EXPECT_EQ(use->CollectResources(listed, false), 3);
  EXPECT_EQ(listed, (std::vector<CZTBResource*>{a, b, dummy}));
  listed.clear();
  EXPECT_EQ(use->CollectResources(listed, true), 2);
  EXPECT_EQ(listed, (std::vector<CZTBResource*>{a, b}));
  EXPECT_TRUE(use->IsCandidateResource(b));
  EXPECT_FALSE(use->IsCandidateResource(dummy));

  EXPECT_TRUE(use->RemoveResource(a, true));
  EXPECT_EQ(use->GetResourceCount(), 1);
  EXPECT_EQ(a->GetValueCount(kUseBomInst_Resource_Rev), 0);
  EXPECT_EQ(use->GetResourcePriority(), DBL_MAX);
  EXPECT_EQ(use->GetResourcePriorityOrZero(), 0.0);
  delete use;
}

TEST_F(LateClassesTest, PurchaseInstructionOwnerAndReverseUseList) {
  auto* bom = new CZTObject(L"PBom", kZTBPurchaseBom);
  CZTObject::LinkChild(project, bom);
  CZTBPurchaseUseBomInstruction use;
  EXPECT_EQ(use.GetOwnerPropertyID(), kPurchaseUseBomInst_Owner);
  EXPECT_EQ(use.GetPropertyIDAt(0), kPurchaseUseBomInst_Owner);
  EXPECT_EQ(use.GetPropertyIDAt(1), kZTBUseBomInstruction_Master);
  EXPECT_EQ(use.GetPropertyIDAt(use.GetPropertyCount()), kNoPropertyID);

  SetLowLevelCodesStale(project, false);
  EXPECT_TRUE(use.PutPropertyValue(kPurchaseUseBomInst_Owner, CZTValue(bom), 5));
  EXPECT_TRUE(AreLowLevelCodesStale(project));  // the owner is a BOM-structure property
  EXPECT_EQ(use.GetOwner(), bom);
  CZTValue value;
  EXPECT_TRUE(use.GetPropertyValue(kPurchaseUseBomInst_Owner, value, 1));
  EXPECT_EQ(value.GetObject(), bom);
  EXPECT_FALSE(use.GetPropertyValue(kPurchaseUseBomInst_Owner, value, 2));
  EXPECT_FALSE(use.ModifyPropertyValue(kPurchaseUseBomInst_Owner, CZTValue(nullptr), 2));
  EXPECT_EQ(use.GetOwner(), bom);

  // An id that names nothing clears the owner; anything but a purchase BOM too.
  CZTValue byId;
  byId.SetObjectID(-1);
  EXPECT_TRUE(use.PutPropertyValueResolving(kPurchaseUseBomInst_Owner, byId, 1));
  EXPECT_EQ(use.GetOwner(), nullptr);
  use.PutPropertyValue(kPurchaseUseBomInst_Owner, CZTValue(bom), 0);
  EXPECT_TRUE(use.PutPropertyValue(kPurchaseUseBomInst_Owner, CZTValue(item), 0));
  EXPECT_EQ(use.GetOwner(), nullptr);
  EXPECT_EQ(use.GetValueCount(kPurchaseUseBomInst_Owner), 0);

  // The reverse use list is read from the master use instruction's one and
  // cannot be written.
  CZTObject* work = MakeItem(L"UseOfWork");
  use.PutPropertyValue(kUseInst_UseBomInst_Rev, CZTValue(work), 0);
  EXPECT_EQ(use.GetValueCount(kUseInst_PurchaseUseBomInst_Rev), 1);
  EXPECT_TRUE(use.GetPropertyValue(kUseInst_PurchaseUseBomInst_Rev, value, 1));
  EXPECT_EQ(value.GetObject(), work);
  EXPECT_FALSE(use.PutPropertyValue(kUseInst_PurchaseUseBomInst_Rev, CZTValue(work), 0));
  EXPECT_FALSE(use.RemovePropertyValueAt(kUseInst_PurchaseUseBomInst_Rev, 1, false));
  EXPECT_EQ(use.GetValueCount(kUseInst_UseBomInst_Rev), 1);
}

TEST_F(LateClassesTest, PurchaseLeadTimeAndStartTimes) {
  CZTBPurchaseUseBomInstruction use;
  EXPECT_EQ(use.GetLeadTime(nullptr, nullptr), 0);
  const struct {
    const wchar_t* text;
    UTimeSpan seconds;
  } cases[] = {{L"2.5", 150}, {L"3", 180}, {L"-2.5", -150}, {L"0.0", 0}, {L"'x'", 0}};
  for (const auto& c : cases) {
    use.RemovePropertyValueAt(kPurchaseUseBomInst_LeadTime, -1, false);
    CZTValue expression(kValueTypeExpression, new CZTExpression(c.text, 0xFFFF, 0xFFFF, 0xFFFF));
    use.PutPropertyValueMove(kPurchaseUseBomInst_LeadTime, expression, 0);
    EXPECT_EQ(use.GetLeadTime(nullptr, nullptr), c.seconds) << c.text;
  }

  std::vector<UTime> times;
  EXPECT_EQ(use.GetStartTimes(times), 0);
  for (UTime t : {300000, 100000, 200000})
    use.PutPropertyValue(kPurchaseUseBomInst_StartTimeID, CZTValue::FromTime(t), 0);
  EXPECT_EQ(use.GetStartTimes(times), 3);
  EXPECT_EQ(times, (std::vector<UTime>{100000, 200000, 300000}));
}

TEST_F(LateClassesTest, MasterUseInstructionOwnerAndTaskQuantity) {
  auto* master = new CZTObject(L"Bom", kZTOObject);
  CZTObject::LinkChild(project, master);
  CZTBUseBomInstruction use;
  EXPECT_EQ(use.GetClassID(), kZTBMasterUseInstruction);
  EXPECT_FALSE(use.IsPurchaseUseInstruction());
  EXPECT_EQ(use.GetPropertyIDAt(0), kZTBUseBomInstruction_Master);
  EXPECT_EQ(use.GetPropertyCount(), 7);
  EXPECT_FALSE(use.PutPropertyValue(kZTBUseBomInstruction_Master, CZTValue(master), 2));
  EXPECT_TRUE(use.PutPropertyValue(kZTBUseBomInstruction_Master, CZTValue(master), 1));
  EXPECT_EQ(use.GetOwner(), master);
  // Removing by value reports true only when the owner was cleared.
  EXPECT_FALSE(use.RemovePropertyValue(kZTBUseBomInstruction_Master, CZTValue(item), true));
  EXPECT_TRUE(use.RemovePropertyValue(kZTBUseBomInstruction_Master, CZTValue(master), true));
  EXPECT_EQ(use.GetOwner(), nullptr);

  // Task quantities: the expression's number, else the resource quantity.
  EXPECT_EQ(use.GetResourceQty(true), 1.0);
  EXPECT_EQ(use.GetResourceQty(false), DBL_MAX);
  const struct {
    const wchar_t* text;
    double qty;
  } cases[] = {{L"2.5", 2.5}, {L"4", 4.0}, {L"'x'", 1.0}};
  for (const auto& c : cases) {
    use.RemovePropertyValueAt(kZTBUseBomInstruction_Task01ResQtyExpr, -1, false);
    CZTValue expression(kValueTypeExpression, new CZTExpression(c.text, 0xFFFF, 0xFFFF, 0xFFFF));
    use.PutPropertyValueMove(kZTBUseBomInstruction_Task01ResQtyExpr, expression, 0);
    EXPECT_EQ(use.GetTaskResourceQty(0, nullptr, nullptr), c.qty) << c.text;
    EXPECT_EQ(use.GetTaskResourceQty(-1, nullptr, nullptr), 1.0) << c.text;
  }
}

}  // namespace
