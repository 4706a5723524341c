// Construction and execution of the operation-assignment undo records.
#include <cfloat>
#include <climits>
#include <set>
#include <string>

#include "business/project/propertycache.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbwork.h"
#include "scheduling/assign/cmd_assignoper.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/assign/assignroutines.h"

namespace {

// The window every re-assignment searches in.
constexpr UTime kWindowStart = 172800;
constexpr UTime kWindowEnd = 2147310847;
constexpr int32_t kForward = 1;
constexpr uint32_t kOperationViewProperty1153 = 1153;

bool IsValidTime(int32_t t) { return t >= 86400 && t <= 2147397247; }

CZTObject* LookupObject(uint32_t id) {
  CZTRootObject* root = GetRootObject();
  return root != nullptr && id != 0 ? root->LookupObjectFromObjectID(static_cast<int32_t>(id)) : nullptr;
}

CZTBWork* LookupWork(uint32_t id) { return ToWork(LookupObject(id)); }

CZTBResource* LookupResource(uint32_t id) { return ToResource(LookupObject(id)); }

CZTObject* ObjectValue(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

CZTBWork* OperationGroupOf(const CZTBWork* work) { return ToWork(ObjectValue(work, kZTBOperation_Group)); }

// The stored number at value 1, else the definition's default, else fallback.
int32_t NumberSetting(const CZTObject* object, uint32_t id, int32_t fallback) {
  CZTValue value;
  if (object != nullptr && object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1))
    return value.GetInt4();
  if (CZTPropertyDef* def = LookupPropertyDefinition(id)) {
    const CZTValue* defaultValue = def->GetDefaultValue();
    if (defaultValue != nullptr && !defaultValue->IsEmpty()) return defaultValue->GetInt4();
  }
  return fallback;
}

bool IsDeliveryLikeOrderType(int32_t type) { return type == 0 || type == 2 || type == 4 || type == 6; }

bool HasResource(const CZTBUseInstruction* use) { return use->GetResource() != nullptr; }

std::wstring CodeText(InternedString code) { return code != nullptr ? std::wstring(code) : std::wstring(); }

// The key under which a use instruction finds its recorded id: the code of
// its master use instruction when it has one, else its own code.
std::wstring UseInstructionKey(const CZTBUseInstruction* use) {
  const CZTObject* master = use->GetMasterUseInstruction();
  return CodeText(master != nullptr ? master->GetCode() : use->GetCode());
}

void RecordInverse(CZTCommand* command) {
  if (CZTCommandManager* manager = GetCommandManager())
    manager->AddCommand(command);
  else
    delete command;
}

// The follow-up of Unassign rejoins split pieces; delivery-like orders skip it.
void UnassignWork(CZTBWork* work, bool followUp, bool checkRights) {
  work->Unassign(false, true, !followUp, nullptr, checkRights, true, nullptr, nullptr);
}

bool ReadStoredTimeSpan(const CZTObject* object, uint32_t id, int32_t& out) {
  CZTValue value;
  if (object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1)) {
    out = value.GetInt4();
    return true;
  }
  out = INT_MAX;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reporter

void IZTGModifyActionReporter_Assign::Reset() {
  operationIDs_.clear();
  useInstructionIDs_.clear();
  resources_.clear();
  inputInstructions_.clear();
  outputInstructions_.clear();
}

void IZTGModifyActionReporter_Assign::Collect(CZTBWork* work) {
  if (work == nullptr) return;
  CollectTree(work);
  if (CZTBWork* operation = work->GetOperation()) CollectSupplierResLockResources(operation, resources_);
}

void IZTGModifyActionReporter_Assign::CollectTree(CZTBWork* work) {
  operationIDs_.push_back(static_cast<uint32_t>(work->GetObjectID()));
  for (int32_t i = 0; i < work->GetUseInstructionCount(); ++i) {
    CZTBUseInstruction* use = work->GetUseInstruction(i);
    useInstructionIDs_.push_back(static_cast<uint32_t>(use->GetObjectID()));
    if (CZTBResource* resource = use->GetResource()) resources_.push_back(resource);
  }
  std::vector<CZTBInputWorkInstruction*> inputs;
  work->GetInputInstructions(inputs);
  inputInstructions_.insert(inputInstructions_.end(), inputs.begin(), inputs.end());
  std::vector<CZTBOutputWorkInstruction*> outputs;
  work->GetOutputInstructions(outputs);
  outputInstructions_.insert(outputInstructions_.end(), outputs.begin(), outputs.end());
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  for (CZTBWork* child : children) CollectTree(child);
}

void IZTGModifyActionReporter_Assign::Report() {
  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  if (changeSet == nullptr) return;
  auto resolve = [](const std::vector<uint32_t>& ids) {
    std::vector<CZTObject*> objects;
    for (uint32_t id : ids)
      if (CZTObject* object = LookupObject(id)) objects.push_back(object);
    return objects;
  };
  changeSet->AddPropertyChanges(
      resolve(operationIDs_),
      {kZTBWork_UseInstruction, kZTBOperation_OperationOutMainItemQty, kZTBOperation_OperationProductionStartTime,
       kZTBOperation_OperationProductionEndTime, kZTBOperation_OperationProductionTime,
       kZTBOperation_OperationSetupStartTime, kZTBOperation_OperationSetupEndTime, kZTBOperation_OperationSetupTime,
       kZTBOperation_OperationMainRes, kOperationViewProperty1153});
  changeSet->AddPropertyChanges(resolve(useInstructionIDs_),
                                {kZTBUseInstruction_Resource, kZTBUseInstruction_TotalUseTime,
                                 kZTBUseInstruction_ResQty, kZTBUseInstruction_TimeArray, kZTOObject_InvalidFlag});
  changeSet->AddPropertyChanges(resources_, {kZTBResource_UseInstruction});
  changeSet->AddPropertyChanges(inputInstructions_, {kZTBInputInstruction_Time});
  changeSet->AddPropertyChanges(outputInstructions_, {kZTBOutputInstruction_Time});
}

// ---------------------------------------------------------------------------
// User-time override

CZTOperationTimeOverride::CZTOperationTimeOverride(CZTBWork* work, int32_t setup, int32_t production,
                                                   int32_t teardown)
    : work_(work) {
  if (work_ == nullptr) return;
  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  // Stored values are read without the definition's default, so that a
  // former absence is put back as absence.
  ReadStoredTimeSpan(work_, kZTBOperation_USetupTime, savedSetup_);
  SetAsTimeSpan(work_, kZTBOperation_USetupTime, setup == INT_MAX ? 0 : setup, 1, changeSet, true);
  ReadStoredTimeSpan(work_, kZTBOperation_UProductionTime, savedProduction_);
  work_->SetUProductionTime(production == INT_MAX ? 0 : production);
  ReadStoredTimeSpan(work_, kZTBOperation_UTeardownTime, savedTeardown_);
  SetAsTimeSpan(work_, kZTBOperation_UTeardownTime, teardown == INT_MAX ? 0 : teardown, 1, changeSet, true);
}

CZTOperationTimeOverride::~CZTOperationTimeOverride() { Close(); }

void CZTOperationTimeOverride::Close() {
  if (work_ == nullptr) return;
  CZTBWork* work = work_;
  work_ = nullptr;
  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  if (savedSetup_ == INT_MAX)
    UndoableRemovePropertyValueAt(work, kZTBOperation_USetupTime, 1, changeSet, true);
  else
    SetAsTimeSpan(work, kZTBOperation_USetupTime, savedSetup_, 1, changeSet, true);
  if (savedProduction_ == INT_MAX)
    work->RemovePropertyValueAt(kZTBOperation_UProductionTime, -1, false);
  else
    work->SetUProductionTime(savedProduction_);
  if (savedTeardown_ == INT_MAX)
    UndoableRemovePropertyValueAt(work, kZTBOperation_UTeardownTime, 1, changeSet, true);
  else
    SetAsTimeSpan(work, kZTBOperation_UTeardownTime, savedTeardown_, 1, changeSet, true);
}

// ---------------------------------------------------------------------------
// Assign

CZTCmd_AssignOper::CZTCmd_AssignOper(CZTBWork* operation)
    : operationID_(operation != nullptr ? static_cast<uint32_t>(operation->GetObjectID()) : 0) {
  if (operation == nullptr) return;
  if (CZTObject* selector = operation->GetSelectorMaster())
    selectorMasterID_ = static_cast<uint32_t>(selector->GetObjectID());
  startTime_ = operation->GetEarliestUseStartTime();
  setupTime_ = operation->GetSetupTimeByResQty();
  productionTime_ = operation->GetProductionTimeByResQty();
  teardownTime_ = operation->GetTeardownTimeByResQty();
  if (CZTBWork* group = OperationGroupOf(operation)) {
    if (!GetSavedGroupSetupTeardown(group, groupSetupTime_, groupTeardownTime_)) {
      groupSetupTime_ = group->GetSetupTask(0) != nullptr ? group->GetSetupTime() : 0;
      groupTeardownTime_ = group->GetTeardownTask(0) != nullptr ? group->GetTeardownTime() : 0;
    }
  }
  std::vector<CZTBWork*> tasks;
  operation->GetChildWorks(tasks);
  for (CZTBWork* task : tasks) {
    CZTAssignTaskSnapshot snapshot;
    snapshot.taskID = static_cast<uint32_t>(task->GetObjectID());
    snapshot.taskCode = task->GetCode();
    snapshot.taskFixes = CZTPropertySnapshot({kZTBWork_ResFixedFlag, kZTBOperation_TimeFixedFlag});
    snapshot.taskFixes.Capture(task);
    for (int32_t i = 0; i < task->GetUseInstructionCount(); ++i) {
      CZTBUseInstruction* use = task->GetUseInstruction(i);
      if (!HasResource(use)) continue;
      const std::wstring code = CodeText(use->GetCode());
      CZTObject* master = use->GetMasterUseInstruction();
      resourceMap_[code] = {static_cast<uint32_t>(use->GetResource()->GetObjectID()),
                            master != nullptr ? static_cast<uint32_t>(master->GetObjectID()) : 0u};
      CZTPropertySnapshot fixes({kZTBUseInstruction_ResFixed, kZTBUseInstruction_TimeFixedFlag});
      fixes.Capture(use);
      snapshot.useInstructions[code] = {static_cast<uint32_t>(use->GetObjectID()), std::move(fixes)};
    }
    taskSnapshots_.push_back(std::move(snapshot));
  }
}

bool CZTCmd_AssignOper::Execute(CZTSynchroChangeSet*) {
  CZTBWork* work = LookupWork(operationID_);
  if (work == nullptr) return false;
  if (work->IsOperationGroup()) return true;
  if (!IsValidTime(startTime_)) return false;
  if (work->IsAssigned()) return false;
  if (!skipRights && !CanEditObject(work)) return false;
  // Without an order nothing can be re-assigned; asked before any edit so a
  // refused record leaves nothing to take back.
  CZTObject* order = work->GetOrder();
  if (order == nullptr) return false;

  Reset();
  Collect(work);

  std::vector<CZTObject*> touched{work};
  work->CollectDescendants(touched);
  std::vector<CZTBUseInstruction*> uses;
  work->CollectUseInstructionsRecursive(uses);
  touched.insert(touched.end(), uses.begin(), uses.end());
  ResFixedSuspension fixes;
  fixes.Suspend(touched);

  CZTBWork* group = OperationGroupOf(work);
  CZTOperationTimeOverride workTimes(work, setupTime_, productionTime_, teardownTime_);
  CZTOperationTimeOverride groupTimes(group, groupSetupTime_, INT_MAX, groupTeardownTime_);

  PureTimeCalculator::ForgetWork(work);
  RestoreObjectIDs(work);

  const bool assigned = Reassign(work, order);

  Collect(work);
  if (group != nullptr) Collect(group);
  Report();

  fixes.Resume();
  // Copies are restored, so executing leaves the record as it was.
  for (const CZTAssignTaskSnapshot& task : taskSnapshots_) {
    CZTPropertySnapshot taskFixes = task.taskFixes;
    taskFixes.Restore();
    for (const auto& [code, entry] : task.useInstructions) {
      CZTPropertySnapshot useFixes = entry.second;
      useFixes.Restore();
    }
  }

  if (assigned && GetCommandManager() != nullptr) {
    auto* inverse = new CZTCmd_UnassignOper(work);
    inverse->skipRights = skipRights;
    RecordInverse(inverse);
  }
  groupTimes.Close();
  workTimes.Close();
  return true;
}

void CZTCmd_AssignOper::RestoreObjectIDs(CZTBWork* work) {
  std::vector<CZTObject*> children;
  work->GetChildList(children);
  if (children.size() != taskSnapshots_.size()) return;
  std::vector<std::pair<CZTObject*, int32_t>> pairs;
  for (size_t i = 0; i < children.size(); ++i) {
    CZTObject* child = children[i];
    const CZTAssignTaskSnapshot& snapshot = taskSnapshots_[i];
    CZTBWork* task = ToWork(child);
    const int32_t useCount = task != nullptr ? task->GetUseInstructionCount() : 0;
    if (child == nullptr || CodeText(child->GetCode()) != CodeText(snapshot.taskCode) ||
        static_cast<size_t>(useCount) != snapshot.useInstructions.size())
      return;
    pairs.emplace_back(child, static_cast<int32_t>(snapshot.taskID));
    for (int32_t u = 0; u < useCount; ++u) {
      CZTBUseInstruction* use = task->GetUseInstruction(u);
      auto found = snapshot.useInstructions.find(UseInstructionKey(use));
      if (found != snapshot.useInstructions.end()) pairs.emplace_back(use, static_cast<int32_t>(found->second.first));
    }
  }
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return;
  // All ids leave the table before any comes back, so ids may move between
  // the recreated objects without clashing.
  for (const auto& [object, id] : pairs)
    if (object->GetObjectID() != id) root->UnregisterObjectID(object);
  for (const auto& [object, id] : pairs) {
    if (object->GetObjectID() == id) continue;
    object->SetObjectID(id);
    root->RegisterObjectID(object);
  }
}

bool CZTCmd_AssignOper::Reassign(CZTBWork* work, CZTObject* order) {
  const int32_t type = CZTBOrder::GetOrderType(order);
  switch (type) {
    case 0:
    case 2:
    case 4:
    case 6:
      return ReassignOnResource(work, order, type);
    case 3:
      return ObjectValue(order, kZTBWork_Master) == nullptr ? ReassignSingle(work, order) : ReassignGeneral(work, order);
    case 1:
    case 5:
      return ReassignGeneral(work, order);
    default:
      return false;
  }
}

CZTObject* CZTCmd_AssignOper::FindFirstTaskResource(CZTBWork* work) const {
  CZTBUseInstruction* use = work->GetFirstChildUseInstruction();
  if (use == nullptr) return nullptr;
  auto found = resourceMap_.find(CodeText(use->GetCode()));
  return found != resourceMap_.end() ? LookupResource(found->second.resourceID) : nullptr;
}

bool CZTCmd_AssignOper::ReassignOnResource(CZTBWork* work, CZTObject* order, int32_t orderType) {
  auto* resource = static_cast<CZTBResource*>(FindFirstTaskResource(work));
  if (resource == nullptr) return false;
  // The routine's own answer is not looked at: reaching it counts as done.
  if (orderType == 0)
    AssignDeliveryOperation(order, work, kWindowStart, kWindowEnd, true, kForward, startTime_, resource);
  else if (orderType == 2)
    AssignPurchaseOperation(order, work, kWindowStart, kWindowEnd, true, kForward, startTime_, resource);
  else
    AssignInventoryOperation(order, work, resource, startTime_);
  return true;
}

bool CZTCmd_AssignOper::ReassignSingle(CZTBWork* work, CZTObject* order) {
  auto* resource = static_cast<CZTBResource*>(FindFirstTaskResource(work));
  if (resource == nullptr) return false;
  AssignSingleOperation(order, work, resource, kWindowStart, kWindowEnd, true, kForward, startTime_, false, 3, true,
                        INT_MAX, nullptr);
  return true;
}

bool CZTCmd_AssignOper::ReassignGeneral(CZTBWork* work, CZTObject* order) {
  CZTObject* selector = LookupObject(selectorMasterID_);
  if (selector != nullptr && selector->GetClassNumber() != kZTBMaster) selector = nullptr;
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;

  if (project != nullptr && NumberSetting(project, kProject_MultiSite, 0) == 1) {
    CZTBWork* production = work->GetProductionTask(0);
    CZTBUseInstruction* use =
        production != nullptr && production->GetUseInstructionCount() > 0 ? production->GetUseInstruction(0) : nullptr;
    CZTBResource* resource = nullptr;
    for (const auto& [code, entry] : resourceMap_) {
      resource = LookupResource(entry.resourceID);
      if (resource == nullptr) return false;
    }
    return AssignOperationAtTime(order, work, use, startTime_, resource, kForward);
  }

  // Mark 1 is bit 0x20 of the flag word.
  work->SetMark(1, false);
  CZTLAssigner engine;
  CZTLReassignmentSettings settings;
  settings.project = project;
  if (project != nullptr) {
    settings.setupTimeCalculation = project->GetSetupTimeCalculation();
    settings.teardownTimeCalculation = project->GetTeardownTimeCalculation();
    settings.zeroSetupTimeBetweenSameItems = project->GetZeroSetupTimeBetweenSameItems();
    settings.zeroSetupTimeBetweenSameSplitOperations = project->GetZeroSetupTimeBetweenSameSplitOperations();
  }
  settings.work = work;
  settings.earliestStart = startTime_;
  settings.purchaseOrder = CZTBOrder::IsPurchaseOrder(order);
  engine.SetupSingleWorkReassignment(settings);
  if (selector != nullptr && NumberSetting(selector, kZTBMaster_Type, 1) == 2)
    engine.UseInstructionSelector(work, selector);

  bool dummy = false;
  for (const auto& [code, entry] : resourceMap_) {
    CZTBResource* resource = LookupResource(entry.resourceID);
    if (resource == nullptr) return false;
    CZTObject* masterUse = LookupObject(entry.masterUseInstructionID);
    if (masterUse != nullptr && masterUse->GetClassNumber() != kZTBMasterUseInstruction &&
        dynamic_cast<CZTBUseBomInstruction*>(masterUse) == nullptr)
      masterUse = nullptr;
    if (resource->GetResourceType() == kResourceTypeDummy)
      dummy = true;
    else
      engine.SetUseInstructionCandidate(CZTStringPool::Instance().Intern(code.c_str()), resource, masterUse);
  }

  bool assigned = false;
  if (dummy) {
    assigned = engine.PrepareForWork(work, kWindowStart, kWindowEnd, kForward, startTime_) == 0;
  } else {
    engine.SetWindowAndStart(kWindowStart, kWindowEnd, startTime_);
    const int32_t status = engine.RunAssignment(true);
    engine.RestoreWorkAssignmentDirections();
    assigned = status == 0;
  }
  if (assigned) {
    std::set<CZTBWork*> visited;
    UpdateSupplyingOperations(work, visited);
    if (CZTBWork* group = OperationGroupOf(work)) CheckWorkGroupAssignment(group);
  }
  return assigned;
}

// ---------------------------------------------------------------------------
// Unassign

CZTCmd_UnassignOper::CZTCmd_UnassignOper(CZTBWork* operation)
    : operationID_(operation != nullptr ? static_cast<uint32_t>(operation->GetObjectID()) : 0) {}

bool CZTCmd_UnassignOper::Execute(CZTSynchroChangeSet*) {
  CZTBWork* work = LookupWork(operationID_);
  if (work == nullptr) return false;
  if (work->IsOperationGroup()) return true;
  if (!skipRights && !CanEditObject(work)) return false;
  if (!work->IsAssigned()) return true;

  Reset();
  Collect(work);
  if (GetCommandManager() != nullptr) {
    auto* inverse = new CZTCmd_AssignOper(work);
    inverse->skipRights = skipRights;
    RecordInverse(inverse);
  }
  CZTObject* order = work->GetOrder();
  const bool followUp = order == nullptr || !IsDeliveryLikeOrderType(CZTBOrder::GetOrderType(order));
  UnassignWork(work, followUp, !skipRights);
  CZTBWork* group = OperationGroupOf(work);
  if (group != nullptr && group->IsAssigned()) {
    UnassignWork(group, followUp, true);
    Collect(group);
  }
  Report();
  return true;
}

// ---------------------------------------------------------------------------
// Setup and teardown times only

CZTCmd_UpdateSetupAndTeardownOnly::CZTCmd_UpdateSetupAndTeardownOnly(CZTBWork* operation)
    : operationID_(operation != nullptr ? static_cast<uint32_t>(operation->GetObjectID()) : 0) {
  if (operation == nullptr) return;
  // Worker threads may only read a cache that already exists.
  const NZTPropertyCache::NZTBOperationCache::CZTCustomInfo_Oper* cache =
      IsMultiThreadMode()
          ? dynamic_cast<const NZTPropertyCache::NZTBOperationCache::CZTCustomInfo_Oper*>(operation->GetCustomInfo())
          : GetOperCustomInfo(operation);
  if (cache == nullptr) return;
  productionStart_ = cache->m_times[0];
  productionEnd_ = cache->m_times[1];
  setupStart_ = cache->m_times[2];
  setupEnd_ = cache->m_times[3];
  teardownStart_ = cache->m_times[4];
  teardownEnd_ = cache->m_times[5];
}

bool CZTCmd_UpdateSetupAndTeardownOnly::Execute(CZTSynchroChangeSet*) {
  CZTBWork* work = LookupWork(operationID_);
  if (work == nullptr) return false;
  if (work->IsOperationGroup()) return true;
  if (!IsValidTime(productionStart_) || !IsValidTime(productionEnd_)) return false;
  if (!skipRights && !CanEditObject(work)) return false;
  if (!work->IsAssigned()) return true;
  // Tasks are deleted below without undo; without the engine the placement
  // could not follow, so nothing may change before it is there.
  // Waits for CZTLAssigner::AssignWork.
  RequireAssignmentEngine("UpdateSetupAndTeardownOnly");

  Reset();
  Collect(work);
  if (GetCommandManager() != nullptr) {
    auto* inverse = new CZTCmd_UpdateSetupAndTeardownOnly(work);
    inverse->skipRights = skipRights;
    RecordInverse(inverse);
  }
  UnassignWork(work, false, false);

  bool setupPlaced = false;
  bool teardownPlaced = false;
  CZTBWork* production = work->GetProductionTask(0);
  if (production != nullptr && PlaceTaskAtTimes(production, productionStart_, productionEnd_)) {
    production->SetAssignedState(kIsAssignedAssigned);
    auto place = [&](bool setup, int32_t start, int32_t end) {
      if (start == end) return false;
      CZTBWork* task = setup ? work->GetSetupTask(0) : work->GetTeardownTask(0);
      if (task == nullptr) task = CreateSetupOrTeardownTask(work, production->GetMainResource(), setup);
      if (task == nullptr || !PlaceTaskAtTimes(task, start, end)) return false;
      task->SetAssignedState(kIsAssignedAssigned);
      return true;
    };
    setupPlaced = place(true, setupStart_, setupEnd_);
    teardownPlaced = place(false, teardownStart_, teardownEnd_);
  }
  if (!setupPlaced || !teardownPlaced) {
    std::vector<CZTObject*> children;
    work->GetChildList(children);
    for (auto i = static_cast<int32_t>(children.size()); i >= 1; --i) {
      CZTBWork* task = ToWork(children[static_cast<size_t>(i - 1)]);
      if (task == nullptr) continue;
      const int32_t type = task->GetWorkType();
      const bool isSetup = type == kWorkTypeSetupTask || type == kWorkTypeSeqDependentSetupTask;
      const bool isTeardown = type == kWorkTypeTeardownTask;
      if ((isSetup && !setupPlaced) || (isTeardown && !teardownPlaced))
        work->RemovePropertyValueAt(kZTOObject_Child, i, true);
    }
  }
  work->SetAssignedState(kIsAssignedAssigned);
  UpdateAfterAssignment(work);
  Report();
  return true;
}
