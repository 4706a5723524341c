// The business answers behind the property caches, as the program installs
// them: no test double below unless a test sets one.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "business/project/propertycache.h"
#include "business/work/ztbinstruction.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/project/ztbspec.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/assign/temporalintegratedmaster.h"
#include "tests/business/orderchain.h"

namespace {

constexpr uint32_t kOrderSpec1 = 1207;
constexpr uint32_t kOrderNumSpec2 = 1198;
constexpr uint32_t kItemResource = 2237;

class CacheServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    ASSERT_NE(NZTPropertyCache::GetPropertyCacheServices(), nullptr);
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBResource, L"Resource"},       {kZTBWork, L"Work"},
        {kZTBOrder, L"Order"},             {kZTBItem, L"Item"},
        {kZTBSpec, L"Spec"},               {kZTBUseInstruction, L"UseInstruction"},
        {kZTBOutputInstruction, L"OutputInstruction"},
        {kZTBMasterUseInstruction, L"MasterUseInstruction"},
        {kZTBCalendar, L"Calendar"},       {kZTBShift, L"Shift"},
        {kZTBMaster, L"Master"},           {kZTBUseInstructionMaster, L"UseInstructionMaster"},
        {kZTBTaskMaster, L"TaskMaster"},   {kZTBChangeSpec, L"ChangeN"},
        {273, L"TeardownN"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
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
                        {L"UseBomInst_Task02CapacityExpr", 666, kValueTypeExpression, false},
                        {L"UseBomInst_Task02ResQtyExpr", 2488, kValueTypeExpression, false},
                        {L"Item_Resource", kItemResource, kValueTypeObject, false},
                        {L"Work_ExpansionRate", kZTBWork_ExpansionRate, kValueTypeFloat8, false},
                        {L"TaskMaster_Type", 725, kValueTypeEnum, false},
                        {L"Order_Spec1", kOrderSpec1, kValueTypeObject, false},
                        {L"Order_NumSpec2", kOrderNumSpec2, kValueTypeFloat8, false},
                        {L"Item_NumSpec1", kItem_NumSpec1, kValueTypeFloat8, false},
                        {L"Project_ExtendedSpecSetupIndexes", kZTBProject_ExtendedSpecSetupIndexes,
                         kValueTypeInt4, true}};
    for (const Row& row : rows) {
      if (root->GetPropertyDef(row.id, false) != nullptr) continue;
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
    }
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
    resources = Table(L"Resources", 108);
    Table(L"Calendars", 111);
    Table(L"Shifts", 100);
    CZTObject* kinds = Table(L"UseInstructionMasters", 130);
    mainKind = new CZTObject(L"M", kZTBUseInstructionMaster);
    CZTObject::LinkChild(kinds, mainKind);
    mainKind->PutPropertyValue(160, CZTValue(CZTEnum(0)), 0);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTObject* Table(const wchar_t* code, int32_t tableID) {
    auto* table = new CZTObject(code, 0);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  using Chain = OrderChain;
  Chain MakeChain(const wchar_t* code) {
    Chain chain = MakeOrderChain(project, code);
    Register(chain.work);
    return chain;
  }
  CZTBWork* AddTask(CZTBWork* operation, int32_t type, UTime start, UTime end, CZTBResource* resource) {
    auto* task = new CZTBWork(L"T");
    task->SetWorkType(type);
    Register(task);
    CZTObject::LinkChild(operation, task);
    auto* use = new CZTBUseInstruction();
    use->SetObjectID(project->NewObjectID());
    task->AddUseInstruction(use);
    use->SetSpans({start, end}, {});
    if (resource != nullptr) use->SetResource(resource);
    return task;
  }
  // Caches are dropped by object id.
  void Register(CZTObject* object) {
    object->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(object);
  }
  CZTBResource* Resource(const wchar_t* code) {
    return ToResource(resources->CreateChildOfClass(code, 0, kZTBResource, true, true));
  }
  CZTBUseBomInstruction* NewInstruction(CZTObject* master) {
    auto* instruction = ToUseBomInstruction(
        root->GetObjectFactory()->CreateObject(L"", kZTBMasterUseInstruction, true, -1, true));
    instruction->PutPropertyValue(kZTBUseBomInstruction_Master, CZTValue(master), 0);
    master->PutPropertyValue(kZTBBom_UseInstruction, CZTValue(instruction), 0);
    return instruction;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* resources = nullptr;
  CZTObject* mainKind = nullptr;
};

// Answers one marked main resource and nothing else.
class StandIn : public NZTPropertyCache::CZTPropertyCacheServices {
 public:
  CZTObject* GetRootChangeSpec(CZTBProject*, int32_t, bool) override { return nullptr; }
  CZTObject* GetRootTeardownSpec(CZTBProject*, int32_t, bool) override { return nullptr; }
  CZTObject* GetMainOutputItem(CZTObject*) override { return nullptr; }
  CZTObject* GetWorkSpec(CZTObject*, int32_t) override { return nullptr; }
  double GetWorkNumSpec(CZTObject*, int32_t) override { return 0.0; }
  CZTObject* GetMainResource(CZTObject*) override { return marker; }
  void GetWorkTimes(CZTObject*, UTime*) override {}
  void CollectUseInstructions(CZTObject*, std::vector<CZTObject*>&) override {}
  CZTObject* marker = nullptr;
};

}  // namespace

TEST_F(CacheServicesTest, OperationCacheReadsTheRealWork) {
  Chain chain = MakeChain(L"A");
  auto* red = new CZTBSpec(L"Red");
  CZTObject::LinkChild(project, red);
  chain.order->PutPropertyValue(kOrderSpec1, CZTValue(static_cast<CZTObject*>(red)), 0);
  chain.order->PutPropertyValue(kOrderNumSpec2, CZTValue(3.5), 0);
  chain.item->PutPropertyValue(kItem_NumSpec1, CZTValue(7.0), 0);  // the order has no number spec 1
  CZTBResource* machine = Resource(L"R1");
  AddTask(chain.work, kWorkTypeSetupTask, 90000, 100000, machine);
  AddTask(chain.work, kWorkTypeProductionTask, 100000, 200000, machine);
  AddTask(chain.work, kWorkTypeProductionTask, 300000, 400000, machine);
  AddTask(chain.work, kWorkTypeTeardownTask, 400000, 410000, machine);

  auto* cache = GetOperCustomInfo(chain.work);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->m_mainOutputItem, static_cast<CZTObject*>(chain.item));
  EXPECT_EQ(cache->m_mainResource, static_cast<CZTObject*>(machine));
  ASSERT_EQ(cache->m_specs.size(), 4u);
  EXPECT_EQ(cache->m_specs[0], (std::pair<CZTObject*, int32_t>(red, 1)));
  EXPECT_EQ(cache->m_specs[1], (std::pair<CZTObject*, int32_t>(nullptr, 2)));
  ASSERT_EQ(cache->m_numSpecs.size(), 4u);
  EXPECT_EQ(cache->m_numSpecs[0], (std::pair<double, int32_t>(7.0, 1)));
  EXPECT_EQ(cache->m_numSpecs[1], (std::pair<double, int32_t>(3.5, 2)));
  EXPECT_EQ(cache->m_numSpecs[2], (std::pair<double, int32_t>(DBL_MAX, 3)));
  const UTime expected[6] = {100000, 200000, 100000, 400000, 300000, 400000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cache->m_times[i], expected[i]) << i;

  // A task answers for itself; a work without order or item has no specs.
  CZTBWork* task = chain.work->GetProductionTask(1);
  NZTPropertyCache::ResetSchedulingCaches(project);
  auto* taskCache = GetOperCustomInfo(task);
  ASSERT_NE(taskCache, nullptr);
  const UTime taskTimes[6] = {300000, 400000, 300000, 400000, 300000, 400000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(taskCache->m_times[i], taskTimes[i]) << i;
  EXPECT_EQ(taskCache->m_specs[0].first, red);  // through the order of its operation
  auto* loose = new CZTBWork(L"Loose");
  CZTObject::LinkChild(project, loose);
  auto* looseCache = GetOperCustomInfo(loose);
  ASSERT_NE(looseCache, nullptr);
  EXPECT_EQ(looseCache->m_specs[0].first, nullptr);
  EXPECT_EQ(looseCache->m_numSpecs[0].first, DBL_MAX);
  for (UTime t : looseCache->m_times) EXPECT_EQ(t, INT_MAX);
}

TEST_F(CacheServicesTest, ProjectCacheFindsTheChangeTablesWithoutMakingUnavailableOnes) {
  ASSERT_FALSE(CZTObjectFactory::IsClassAvailable(kZTBChangeSpec)) << "update this test when tables exist";
  auto* change1 = new CZTObject(L"Change1", kZTBChangeSpec);  // found by its kind
  CZTObject::LinkChild(project, change1);
  change1->PutPropertyValue(kTableID, CZTValue(112), 0);
  auto* teardown2 = new CZTObject(L"Teardown2", 273);  // no kind: found by code
  CZTObject::LinkChild(project, teardown2);
  auto* change5 = new CZTObject(L"Change5", kZTBChangeSpec);
  CZTObject::LinkChild(project, change5);
  auto* fake6 = new CZTObject(L"Change6", 0);  // right code, wrong class
  CZTObject::LinkChild(project, fake6);
  project->PutPropertyValue(kZTBProject_ExtendedSpecSetupIndexes, CZTValue(5), 0);
  project->PutPropertyValue(kZTBProject_ExtendedSpecSetupIndexes, CZTValue(6), 0);
  const int32_t childrenBefore = project->GetChildCount();

  auto* cache = GetProjectCustomInfo(project);
  ASSERT_NE(cache, nullptr);
  using Entry = std::pair<CZTObject*, int32_t>;
  EXPECT_EQ(cache->m_setupChangeTables, (std::vector<Entry>{{change1, 1}, {change5, 5}}));
  EXPECT_EQ(cache->m_teardownTables, (std::vector<Entry>{{teardown2, 2}}));
  EXPECT_EQ(project->GetChildCount(), childrenBefore);  // nothing made, nothing logged per rebuild
}

TEST_F(CacheServicesTest, MasterUseInstructionsSkipOtherValues) {
  Chain chain = MakeChain(L"A");
  CZTBUseBomInstruction* first = NewInstruction(chain.master);
  chain.master->PutPropertyValue(kZTBBom_UseInstruction, CZTValue(static_cast<CZTObject*>(chain.item)), 0);
  CZTBUseBomInstruction* second = NewInstruction(chain.master);
  NZTPropertyCache::CZTPropertyCacheServices* services = NZTPropertyCache::GetPropertyCacheServices();
  std::vector<CZTObject*> listed;
  services->CollectUseInstructions(chain.master, listed);
  EXPECT_EQ(listed, (std::vector<CZTObject*>{first, second}));
  // Only a master has that list, only a work the work answers.
  EXPECT_THROW(services->CollectUseInstructions(chain.item, listed), CZTPropertyCacheError);
  EXPECT_THROW(services->GetMainResource(chain.item), CZTPropertyCacheError);
}

TEST_F(CacheServicesTest, TemporalMasterRunsOnTheInstalledServices) {
  EXPECT_EQ(CZTLTemporalIntegratedMasterManager::GetProductionTaskNumber(project), 2);
  Chain chain = MakeChain(L"A");
  CZTBResource* own = Resource(L"R1");
  chain.item->PutPropertyValue(kItemResource, CZTValue(static_cast<CZTObject*>(own)), 0);
  auto* manager =
      static_cast<CZTLTemporalIntegratedMasterManager*>(project->GetTemporalIntegratedMasterManager());
  ASSERT_NE(manager, nullptr);

  manager->Apply({chain.work});
  ASSERT_EQ(chain.master->GetValueCount(kZTBBom_UseInstruction), 1);
  CZTValue made;
  ASSERT_TRUE(chain.master->GetPropertyValue(kZTBBom_UseInstruction, made, 1));
  CZTBUseBomInstruction* instruction = ToUseBomInstruction(made.GetObject());
  ASSERT_NE(instruction, nullptr);
  EXPECT_EQ(instruction->GetResource(0), own);
  EXPECT_TRUE(manager->HasRecordedChanges());

  manager->Restore();
  EXPECT_FALSE(manager->HasRecordedChanges());
  EXPECT_EQ(chain.master->GetValueCount(kZTBBom_UseInstruction), 0);
}

TEST_F(CacheServicesTest, AStandInWinsWhileSetAndTheRealServicesReturnAfter) {
  Chain chain = MakeChain(L"A");
  CZTBResource* machine = Resource(L"R1");
  AddTask(chain.work, kWorkTypeProductionTask, 100000, 200000, machine);
  NZTPropertyCache::CZTPropertyCacheServices* real = NZTPropertyCache::GetPropertyCacheServices();
  ASSERT_NE(real, nullptr);

  StandIn standIn;
  standIn.marker = resources;
  NZTPropertyCache::SetPropertyCacheServices(&standIn);
  EXPECT_EQ(NZTPropertyCache::GetPropertyCacheServices(), &standIn);
  EXPECT_EQ(GetOperCustomInfo(chain.work)->m_mainResource, resources);

  NZTPropertyCache::SetPropertyCacheServices(nullptr);
  NZTPropertyCache::ResetSchedulingCaches(project);
  EXPECT_EQ(NZTPropertyCache::GetPropertyCacheServices(), real);
  EXPECT_EQ(GetOperCustomInfo(chain.work)->m_mainResource, static_cast<CZTObject*>(machine));
}
