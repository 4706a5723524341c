#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "business/work/expressionduration.h"
#include "business/project/propertycache.h"
#include "business/calendar/ztbcalendar.h"
#include "business/master/ztbinstructionmaster.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/assign/temporalintegratedmaster.h"
#include "tests/business/orderchain.h"

namespace {

constexpr uint32_t kLeadTime = 2236;
constexpr uint32_t kItemResource = 2237;
constexpr uint32_t kItemCapacity = 2842;
constexpr uint32_t kItemResQty = 2843;
constexpr uint32_t kDefaultLeadTime = 2844;
constexpr uint32_t kDefaultResQty = 2845;
constexpr uint32_t kCapacity1 = 665;  // task 1; the production task is 2 unless a task master says otherwise
constexpr uint32_t kCapacity2 = 666;
constexpr uint32_t kResQty1 = 2487;
constexpr uint32_t kResQty2 = 2488;
constexpr uint32_t kTestQty = 40001;
constexpr uint32_t kTestMinutes = 40002;

class TemporalMasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBResource, L"Resource"},       {kZTBWork, L"Work"},
        {kZTBOrder, L"Order"},             {kZTBItem, L"Item"},
        {kZTBOutputInstruction, L"OutputInstruction"},
        {kZTBMasterUseInstruction, L"MasterUseInstruction"},
        {kZTBCalendar, L"Calendar"},       {kZTBShift, L"Shift"},
        {kZTBMaster, L"Master"},           {kZTBUseInstructionMaster, L"UseInstructionMaster"},
        {kZTBTaskMaster, L"TaskMaster"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    RegisterCalendarPropertyDefs(root);
    struct Row {
      const wchar_t* code;
      uint32_t id;
      int32_t type;
      bool multi;
    };
    const Row rows[] = {{L"Master_UseInstruction", kZTBBom_UseInstruction, kValueTypeObject, true},
                        {L"UseBomInst_UseInstructionMaster", 161, kValueTypeObject, false},
                        {L"UseInstMaster_UseBom", 162, kValueTypeObject, true},
                        {L"UseInstMaster_Type", 160, kValueTypeEnum, false},
                        {L"UseBomInst_Resource", 1344, kValueTypeObject, true},
                        {L"UseBomInst_Resource_Rev", 1345, kValueTypeObject, true},
                        {L"UseBomInst_ResourceQty", 1342, kValueTypeFloat8, false},
                        {L"UseBomInst_Task01CapacityExpr", kCapacity1, kValueTypeExpression, false},
                        {L"UseBomInst_Task02CapacityExpr", kCapacity2, kValueTypeExpression, false},
                        {L"UseBomInst_Task01ResQtyExpr", kResQty1, kValueTypeExpression, false},
                        {L"UseBomInst_Task02ResQtyExpr", kResQty2, kValueTypeExpression, false},
                        {L"Item_ManufacturingLeadTimeMRP", kLeadTime, kValueTypeExpression, false},
                        {L"Item_Resource", kItemResource, kValueTypeObject, false},
                        {L"Item_CapacityExpr", kItemCapacity, kValueTypeExpression, false},
                        {L"Item_ResQtyExpr", kItemResQty, kValueTypeExpression, false},
                        {L"Project_DefaultManufacturingLeadTimeExpr", kDefaultLeadTime, kValueTypeExpression, false},
                        {L"Project_DefaultResQtyExpr", kDefaultResQty, kValueTypeExpression, false},
                        {L"Work_ExpansionRate", kZTBWork_ExpansionRate, kValueTypeFloat8, false},
                        {L"TaskMaster_Type", 725, kValueTypeEnum, false},
                        {L"TestQty", kTestQty, kValueTypeFloat8, false},
                        {L"TestMinutes", kTestMinutes, kValueTypeInt4, false}};
    for (const Row& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
    }
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
    resources = Table(L"Resources", 108);
    calendars = Table(L"Calendars", 111);
    Table(L"Shifts", 100);
    CZTObject* kinds = Table(L"UseInstructionMasters", 130);
    mainKind = new CZTBUseInstructionMaster(L"M");
    CZTObject::LinkChild(kinds, mainKind);
    mainKind->PutPropertyValue(160, CZTValue(CZTEnum(0)), 0);
    subKind = new CZTBUseInstructionMaster(L"S");
    CZTObject::LinkChild(kinds, subKind);
    subKind->PutPropertyValue(160, CZTValue(CZTEnum(1)), 0);
    manager = static_cast<CZTLTemporalIntegratedMasterManager*>(
        project->GetTemporalIntegratedMasterManager());
  }
  void TearDown() override {
    DestroyRootObject();
  }

  CZTObject* Table(const wchar_t* code, int32_t tableID) {
    auto* table = new CZTObject(code, 0);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  static CZTValue Expr(const wchar_t* text) {
    return CZTValue(kValueTypeExpression,
                    new CZTExpression(text, kZTBWork, kZTBResource, kZTBMasterUseInstruction));
  }
  static void Put(CZTObject* object, uint32_t id, CZTValue value) {
    object->PutPropertyValueMove(id, value, 0);
  }
  static std::wstring Text(CZTBUseBomInstruction* instruction, uint32_t id) {
    CZTValue value;
    if (!instruction->GetPropertyValue(id, value, 1) || value.GetType() != kValueTypeExpression) return L"-";
    return static_cast<CZTExpression*>(value.GetRecord())->GetStorageText();
  }
  CZTBResource* Resource(const wchar_t* code) {
    return ToResource(resources->CreateChildOfClass(code, 0, kZTBResource, true, true));
  }
  CZTBUseBomInstruction* NewInstruction(CZTObject* master, CZTBUseInstructionMaster* kind) {
    auto* instruction = ToUseBomInstruction(
        root->GetObjectFactory()->CreateObject(L"", kZTBMasterUseInstruction, true, -1, true));
    instruction->PutPropertyValue(kZTBUseBomInstruction_Master, CZTValue(master), 0);
    master->PutPropertyValue(kZTBBom_UseInstruction, CZTValue(instruction), 0);
    if (kind != nullptr) instruction->SetUseInstructionMaster(kind, true);
    return instruction;
  }
  using Chain = OrderChain;
  Chain MakeChain(const wchar_t* code) { return MakeOrderChain(project, code); }
  std::vector<CZTBUseBomInstruction*> Instructions(CZTObject* master) {
    std::vector<CZTValue> values;
    master->GetPropertyValues(kZTBBom_UseInstruction, values);
    std::vector<CZTBUseBomInstruction*> out;
    for (const CZTValue& value : values) out.push_back(ToUseBomInstruction(value.GetObject()));
    return out;
  }
  int32_t CountCode(CZTObject* table, const wchar_t* code) {
    int32_t n = 0;
    for (int32_t i = 1; i <= table->GetChildCount(); ++i)
      if (std::wstring(table->GetChildAt(i)->GetCode()) == code) ++n;
    return n;
  }
  void SetMultiSite(int32_t mode) {
    project->PutPropertyValue(kProject_MultiSite, CZTValue(CZTEnum(mode)), 0);
    ASSERT_EQ(project->GetMultiSite(), mode);
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* resources = nullptr;
  CZTObject* calendars = nullptr;
  CZTBUseInstructionMaster* mainKind = nullptr;
  CZTBUseInstructionMaster* subKind = nullptr;
  CZTLTemporalIntegratedMasterManager* manager = nullptr;
};

TEST_F(TemporalMasterTest, ProjectOwnsOneManagerWithTheDefaultLeadTime) {
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->HasRecordedChanges());
  EXPECT_EQ(CZTLTemporalIntegratedMasterManager::GetProductionTaskNumber(project), 2);
}

TEST_F(TemporalMasterTest, MasterWithoutInstructionGetsOneLinkedToMUntilRestore) {
  Chain chain = MakeChain(L"A");
  CZTBResource* own = Resource(L"R1");
  Put(chain.item, kItemResource, CZTValue(static_cast<CZTObject*>(own)));

  manager->Apply({chain.work});
  std::vector<CZTBUseBomInstruction*> made = Instructions(chain.master);
  ASSERT_EQ(made.size(), 1u);
  CZTBUseBomInstruction* instruction = made[0];
  ASSERT_NE(instruction, nullptr);
  const int32_t id = instruction->GetObjectID();
  EXPECT_EQ(instruction->GetOwner(), chain.master);
  EXPECT_EQ(instruction->GetUseInstructionMaster(), mainKind);
  EXPECT_EQ(std::wstring(instruction->GetCode()), L"M");
  EXPECT_EQ(mainKind->GetValueCount(162), 1);
  EXPECT_EQ(instruction->GetResource(0), own);  // the item's resource
  // No lead time on the item: one day, with the item as HOLDER.
  EXPECT_EQ(instruction->EvaluateTaskDuration(chain.work, own, 1, false), 86400);
  EXPECT_EQ(manager->FindCapacityExprSource(instruction), chain.item);
  EXPECT_EQ(CountCode(resources, L"MRP"), 0);

  manager->Restore();
  EXPECT_FALSE(manager->HasRecordedChanges());
  EXPECT_TRUE(Instructions(chain.master).empty());
  EXPECT_EQ(mainKind->GetValueCount(162), 0);
  EXPECT_EQ(project->LookupObjectFromObjectID(id), nullptr);
  EXPECT_EQ(own->GetValueCount(kUseBomInst_Resource_Rev), 0);
}

TEST_F(TemporalMasterTest, SingleSiteResourceLessInstructionGetsTheMrpResource) {
  Chain chain = MakeChain(L"A");
  CZTBUseBomInstruction* bare = NewInstruction(chain.master, mainKind);
  CZTBResource* named = Resource(L"R1");
  CZTBUseBomInstruction* resourced = NewInstruction(chain.master, subKind);
  resourced->AddResource(named, false, true);

  manager->Apply({chain.work});
  ASSERT_EQ(CountCode(resources, L"MRP"), 1);
  CZTBResource* mrp = bare->GetResource(0);
  ASSERT_NE(mrp, nullptr);
  EXPECT_EQ(std::wstring(mrp->GetCode()), L"MRP");
  EXPECT_EQ(mrp->GetResourceType(), kResourceTypeMain);
  EXPECT_EQ(mrp->GetResQtyConstraintMethod(), 1);
  EXPECT_EQ(manager->GetMrpResourceId(), mrp->GetObjectID());
  EXPECT_EQ(mrp->GetValueCount(kUseBomInst_Resource_Rev), 1);
  ASSERT_EQ(calendars->GetChildCount(), 1);
  CZTBCalendar* entry = ToCalendar(calendars->GetChildAt(1));
  ASSERT_NE(entry, nullptr);
  EXPECT_DOUBLE_EQ(entry->GetSortOrder(), 10000.0);
  std::vector<CZTBResource*> covered;
  entry->CollectResources(covered);
  EXPECT_EQ(covered, std::vector<CZTBResource*>{mrp});
  std::vector<std::wstring> codes;
  entry->GetShiftCodeEntries(codes);
  EXPECT_EQ(codes, std::vector<std::wstring>{L"[0:00 - 0:00]"});
  EXPECT_EQ(entry->GetShiftList().size(), 1u);  // the inline shift is linked
  // An instruction that names a resource keeps it and is not recorded.
  EXPECT_EQ(resourced->GetResourceCount(), 1);
  EXPECT_EQ(manager->GetResourcedInstructions(), std::vector<CZTBUseBomInstruction*>{bare});

  manager->Restore();
  EXPECT_EQ(bare->GetResourceCount(), 0);
  EXPECT_EQ(mrp->GetValueCount(kUseBomInst_Resource_Rev), 0);
  EXPECT_EQ(resourced->GetResource(0), named);
  EXPECT_EQ(Text(bare, kCapacity2), L"-");

  // Found again, not made twice; a deleted one is replaced.
  manager->Apply({chain.work});
  EXPECT_EQ(bare->GetResource(0), mrp);
  manager->Restore();
  UndoableDeleteObject(mrp, nullptr, false);
  manager->Apply({chain.work});
  CZTBResource* replacement = bare->GetResource(0);
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(std::wstring(replacement->GetCode()), L"MRP");
  EXPECT_EQ(CountCode(resources, L"MRP"), 1);
  EXPECT_EQ(manager->GetMrpResourceId(), replacement->GetObjectID());
  manager->Restore();
}

TEST_F(TemporalMasterTest, SingleSiteCapacityComesFromTheLeadTimeOfMainResourceInstructions) {
  Chain chain = MakeChain(L"A");
  Put(chain.item, kLeadTime, Expr(L"2h"));
  CZTBResource* r = Resource(L"R1");
  CZTBUseBomInstruction* plain = NewInstruction(chain.master, mainKind);
  CZTBUseBomInstruction* kept = NewInstruction(chain.master, mainKind);
  Put(kept, kCapacity2, Expr(L"5m"));
  CZTBUseBomInstruction* sub = NewInstruction(chain.master, subKind);
  for (CZTBUseBomInstruction* i : {plain, kept, sub}) i->AddResource(r, false, true);

  manager->Apply({chain.work});
  EXPECT_EQ(plain->EvaluateTaskDuration(chain.work, r, 1, false), 7200);
  EXPECT_EQ(manager->FindCapacityExprSource(plain), chain.item);
  EXPECT_EQ(Text(kept, kCapacity2), L"5m");
  EXPECT_EQ(Text(sub, kCapacity2), L"-");
  EXPECT_EQ(sub->EvaluateTaskDuration(chain.work, r, 1, true), 0);
  EXPECT_TRUE(manager->GetResourcedInstructions().empty());

  manager->Restore();
  EXPECT_EQ(Text(plain, kCapacity2), L"-");
  EXPECT_EQ(Text(kept, kCapacity2), L"5m");
  EXPECT_EQ(plain->GetResource(0), r);
}

TEST_F(TemporalMasterTest, ProductionTaskNumberChoosesTheTaskProperties) {
  CZTObject* taskMasters = Table(L"TaskMasters", 131);
  const std::pair<int32_t, int32_t> kinds[] = {{0, 1}, {1, 1}};  // {type, order}: setup, production
  for (const auto& [type, order] : kinds) {
    auto* taskMaster = new CZTObject(L"T", kZTBTaskMaster);
    CZTObject::LinkChild(taskMasters, taskMaster);
    taskMaster->PutPropertyValue(725, CZTValue(CZTEnum(type)), 0);
    taskMaster->PutPropertyValue(kZTBTaskMaster_Order, CZTValue(order), 0);
  }
  EXPECT_EQ(CZTLTemporalIntegratedMasterManager::GetProductionTaskNumber(project), 1);
  Chain chain = MakeChain(L"A");
  CZTBUseBomInstruction* i = NewInstruction(chain.master, mainKind);
  i->AddResource(Resource(L"R1"), false, true);
  manager->Apply({chain.work});
  EXPECT_EQ(Text(i, kCapacity1), L"1d");
  EXPECT_EQ(Text(i, kCapacity2), L"-");
  manager->Restore();
  EXPECT_EQ(Text(i, kCapacity1), L"-");
}

TEST_F(TemporalMasterTest, SecondApplyRestoresTheFirst) {
  Chain a = MakeChain(L"A");
  Chain b = MakeChain(L"B");
  manager->Apply({a.work});
  ASSERT_EQ(Instructions(a.master).size(), 1u);
  manager->Apply({b.work});
  EXPECT_TRUE(Instructions(a.master).empty());
  EXPECT_EQ(Instructions(b.master).size(), 1u);
  EXPECT_EQ(manager->GetCreatedInstructions().size(), 1u);
  manager->Restore();
  EXPECT_TRUE(Instructions(b.master).empty());
}

TEST_F(TemporalMasterTest, WorksWithoutItemOrMasterAreSkipped) {
  Chain chain = MakeChain(L"A");
  chain.work->SetMaster(nullptr);
  auto* lonely = new CZTBWork(L"W");
  lonely->SetWorkType(kWorkTypeOperation);
  CZTObject::LinkChild(chain.order, lonely);
  manager->Apply({chain.work, lonely, chain.order, nullptr});
  EXPECT_FALSE(manager->HasRecordedChanges());
  EXPECT_TRUE(Instructions(chain.master).empty());
}

// Step by step through the multi-site choices: which capacity and resource
// quantity expressions the item (L lead time, D capacity, S resource
// quantity) and the project defaults give, and whose settings they read.
TEST_F(TemporalMasterTest, MultiSiteChoosesExpressionsFromItemAndProjectSettings) {
  enum Source { kNone, kItem, kProject };
  struct Case {
    const wchar_t* L;
    const wchar_t* D;
    const wchar_t* S;
    const wchar_t* projectLead;
    const wchar_t* projectQty;
    const wchar_t* ownCapacity;
    const wchar_t* ownQty;
    const wchar_t* capacity;  // expected texts, "-" for none
    Source capacitySource;
    const wchar_t* qty;
    Source qtySource;
  } cases[] = {
      {L"2h", nullptr, L"3", nullptr, nullptr, nullptr, nullptr, L"2h", kItem, L"3", kItem},
      {L"2h", nullptr, L"3", nullptr, nullptr, L"5m", L"7", L"5m", kNone, L"7", kNone},
      {L"2h", L"1h", nullptr, nullptr, nullptr, nullptr, nullptr, L"2h", kItem,
       L"If(FValid(ME.ExpansionRate),1/ME.ExpansionRate,HOLDER.UseBomInst_ResourceQty)", kNone},
      {L"2h", nullptr, nullptr, nullptr, L"4", nullptr, nullptr, L"2h", kItem, L"4", kProject},
      {L"2h", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, L"2h", kItem, L"-", kNone},
      {nullptr, L"1h", L"3", nullptr, nullptr, nullptr, nullptr, L"(1h)/(3)", kItem, L"3", kItem},
      {nullptr, L"1h", nullptr, nullptr, L"4", nullptr, nullptr, L"(1h)/(4)", kProject, L"-", kNone},
      {nullptr, L"1h", nullptr, nullptr, L"4", nullptr, L"7", L"-", kNone, L"7", kNone},
      {nullptr, nullptr, L"3", L"8h", L"4", nullptr, nullptr, L"8h", kProject, L"3", kItem},
      {nullptr, nullptr, nullptr, L"8h", L"4", nullptr, nullptr, L"8h", kProject, L"4", kProject},
      {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, L"-", kNone, L"-", kNone},
  };
  SetMultiSite(1);
  CZTBResource* r = Resource(L"R1");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    for (uint32_t id : {kDefaultLeadTime, kDefaultResQty})
      while (project->GetValueCount(id) > 0) project->RemovePropertyValueAt(id, 1, false);
    if (c.projectLead) Put(project, kDefaultLeadTime, Expr(c.projectLead));
    if (c.projectQty) Put(project, kDefaultResQty, Expr(c.projectQty));
    Chain chain = MakeChain(L"A");
    if (c.L) Put(chain.item, kLeadTime, Expr(c.L));
    if (c.D) Put(chain.item, kItemCapacity, Expr(c.D));
    if (c.S) Put(chain.item, kItemResQty, Expr(c.S));
    CZTBUseBomInstruction* i = NewInstruction(chain.master, mainKind);
    i->AddResource(r, false, true);
    if (c.ownCapacity) Put(i, kCapacity2, Expr(c.ownCapacity));
    if (c.ownQty) Put(i, kResQty2, Expr(c.ownQty));

    manager->Apply({chain.work});
    EXPECT_EQ(Text(i, kCapacity2), c.capacity);
    EXPECT_EQ(Text(i, kResQty2), c.qty);
    CZTObject* sources[] = {nullptr, chain.item, project};
    EXPECT_EQ(manager->FindCapacityExprSource(i), sources[c.capacitySource]);
    EXPECT_EQ(manager->FindResQtyExprSource(i), sources[c.qtySource]);
    manager->Restore();
    EXPECT_EQ(Text(i, kCapacity2), c.ownCapacity ? c.ownCapacity : L"-");
    EXPECT_EQ(Text(i, kResQty2), c.ownQty ? c.ownQty : L"-");
  }
}

TEST_F(TemporalMasterTest, MultiSiteModeTwoLeavesInstructionsWithCapacityAlone) {
  SetMultiSite(2);
  Chain chain = MakeChain(L"A");
  Put(chain.item, kLeadTime, Expr(L"2h"));
  Put(chain.item, kItemResQty, Expr(L"3"));
  CZTBUseBomInstruction* i = NewInstruction(chain.master, mainKind);
  i->AddResource(Resource(L"R1"), false, true);
  Put(i, kCapacity2, Expr(L"5m"));
  manager->Apply({chain.work});
  EXPECT_EQ(Text(i, kResQty2), L"-");
  EXPECT_FALSE(manager->HasRecordedChanges());
}

TEST_F(TemporalMasterTest, MultiSiteGivesTheSiteResourceAndSkipsOtherOrders) {
  SetMultiSite(1);
  Chain chain = MakeChain(L"A");
  CZTBUseBomInstruction* i = NewInstruction(chain.master, mainKind);
  chain.order->PutPropertyValue(kObject_Site, CZTValue(CZTStringPool::Instance().Intern(L"S1")), 0);
  Chain viaItem = MakeChain(L"B");
  CZTBUseBomInstruction* j = NewInstruction(viaItem.master, mainKind);
  viaItem.item->PutPropertyValue(kObject_Site, CZTValue(CZTStringPool::Instance().Intern(L"S2")), 0);
  Chain purchase = MakeChain(L"C");
  purchase.order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(2)), 0);
  CZTBUseBomInstruction* k = NewInstruction(purchase.master, mainKind);

  manager->Apply({chain.work, viaItem.work, purchase.work});
  CZTBResource* site = i->GetResource(0);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(std::wstring(site->GetCode()), L"S1");
  EXPECT_EQ(site->GetResourceType(), kResourceTypeFactory);
  EXPECT_EQ(site->GetResQtyConstraintMethod(), 1);
  CZTValue value;
  ASSERT_TRUE(site->GetPropertyValue(kObject_Site, value, 1));
  EXPECT_EQ(std::wstring(value.GetSymbol()), L"S1");
  ASSERT_EQ(calendars->GetChildCount(), 2);
  CZTBCalendar* entry = ToCalendar(calendars->GetChildAt(1));
  std::vector<std::wstring> codes;
  entry->GetShiftCodeEntries(codes);
  EXPECT_EQ(codes, std::vector<std::wstring>{L"[0:00-0:00]"});
  EXPECT_EQ(entry->GetShiftList().size(), 1u);
  ASSERT_NE(j->GetResource(0), nullptr);
  EXPECT_EQ(std::wstring(j->GetResource(0)->GetCode()), L"S2");
  EXPECT_EQ(k->GetResourceCount(), 0);
  EXPECT_EQ(CountCode(resources, L"MRP"), 0);
  manager->Restore();
  EXPECT_EQ(i->GetResourceCount(), 0);

  // The site resource is found, not made again.
  manager->Apply({chain.work});
  EXPECT_EQ(i->GetResource(0), site);
  EXPECT_EQ(CountCode(resources, L"S1"), 1);
  manager->Restore();
}

TEST_F(TemporalMasterTest, LeadTimeAndCapacityGiveTheWorkItsExpansionRate) {
  SetMultiSite(1);
  const std::pair<const wchar_t*, double> cases[] = {{L"1h", 2.0}, {L"30", 4.0}, {L"0", 0.0}};
  for (const auto& [capacity, rate] : cases) {
    SCOPED_TRACE(capacity);
    Chain chain = MakeChain(L"A");
    Put(chain.item, kLeadTime, Expr(L"2h"));
    Put(chain.item, kItemCapacity, Expr(capacity));
    NewInstruction(chain.master, mainKind)->AddResource(Resource(L"R1"), false, true);
    manager->Apply({chain.work});
    CZTValue value;
    ASSERT_TRUE(chain.work->GetPropertyValue(kZTBWork_ExpansionRate, value, 1));
    EXPECT_DOUBLE_EQ(value.GetFloat8(), rate);
    manager->Restore();
    // The rate stays.
    EXPECT_TRUE(chain.work->GetPropertyValue(kZTBWork_ExpansionRate, value, 1));
  }
}

TEST_F(TemporalMasterTest, TemporaryExpressionsReadTheirSourceAsHolder) {
  SetMultiSite(1);
  Chain chain = MakeChain(L"A");
  CZTBResource* r = Resource(L"R1");
  Put(chain.item, kLeadTime, Expr(L"HOLDER.TestMinutes"));
  Put(chain.item, kItemResQty, Expr(L"HOLDER.TestQty"));
  chain.item->PutPropertyValue(kTestQty, CZTValue(5.0), 0);
  chain.item->PutPropertyValue(kTestMinutes, CZTValue(30), 0);
  CZTBUseBomInstruction* i = NewInstruction(chain.master, mainKind);
  i->AddResource(r, false, true);
  i->PutPropertyValue(kTestQty, CZTValue(3.0), 0);
  i->PutPropertyValue(kTestMinutes, CZTValue(10), 0);

  manager->Apply({chain.work});
  EXPECT_DOUBLE_EQ(i->GetTaskResourceQty(1, chain.work, r), 5.0);
  EXPECT_EQ(i->EvaluateTaskDuration(chain.work, r, 1, false), 1800);
  manager->Restore();

  // The same expressions on the instruction itself read the instruction.
  Put(i, kResQty2, Expr(L"HOLDER.TestQty"));
  Put(i, kCapacity2, Expr(L"HOLDER.TestMinutes"));
  EXPECT_DOUBLE_EQ(i->GetTaskResourceQty(1, chain.work, r), 3.0);
  EXPECT_EQ(i->EvaluateTaskDuration(chain.work, r, 1, false), 600);
}

TEST_F(TemporalMasterTest, DurationsCountNumbersAsMinutes) {
  const std::pair<const wchar_t*, UTimeSpan> cases[] = {
      {L"90", 5400},  {L"2h", 7200}, {L"1.5", 90},          {L"-1.5", -60},
      {L"0.0000005", 0}, {L"1=1", INT_MAX}, {L"'x'", INT_MAX}};
  for (const auto& [text, seconds] : cases) {
    CZTValue value = Expr(text);
    EXPECT_EQ(EvaluateExpressionAsDuration(static_cast<CZTExpression*>(value.GetRecord()), nullptr,
                                           nullptr, nullptr),
              seconds)
        << text;
  }
  EXPECT_EQ(EvaluateExpressionAsDuration(nullptr, nullptr, nullptr, nullptr), INT_MAX);
}

TEST_F(TemporalMasterTest, UseInstructionMasterLinkMovesBetweenLists) {
  Chain chain = MakeChain(L"A");
  CZTBUseBomInstruction* i = NewInstruction(chain.master, mainKind);
  EXPECT_TRUE(i->IsMainResource());
  EXPECT_TRUE(i->SetUseInstructionMaster(subKind, true));
  EXPECT_EQ(std::wstring(i->GetCode()), L"S");
  EXPECT_EQ(mainKind->GetValueCount(162), 0);
  EXPECT_EQ(subKind->GetValueCount(162), 1);
  EXPECT_FALSE(i->IsMainResource());
  EXPECT_TRUE(i->SetUseInstructionMaster(subKind, true));
  EXPECT_EQ(subKind->GetValueCount(162), 1);
  EXPECT_EQ(subKind->GetType(), 1);
}

TEST_F(TemporalMasterTest, RestoreLeavesAnInstructionDeletedMeanwhileAlone) {
  Chain chain = MakeChain(L"A");
  CZTBUseBomInstruction* i = NewInstruction(chain.master, mainKind);
  manager->Apply({chain.work});
  ASSERT_FALSE(manager->GetResourcedInstructions().empty());
  UndoableDeleteObject(i, nullptr, false);
  manager->Restore();
  EXPECT_FALSE(manager->HasRecordedChanges());
}

}  // namespace
