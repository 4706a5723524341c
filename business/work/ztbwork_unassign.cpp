// Unassignment of works: taking a work tree off its resources, rejoining
// the pieces of split operations, and the neighbour-setup update that
// follows a change on a resource.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>
#include <string>
#include <stdexcept>
#include <vector>

#include "business/project/commandrunhooks.h"
#include "business/project/storedvalues.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// Short names of the shared property ids used here.
constexpr uint32_t kSplitConversationFlag = kZTBWork_SplitConversationFlag;
constexpr uint32_t kConstraintIgnoredResLock = kZTBWork_ConstraintIgnoredResLock;
constexpr uint32_t kConstraintIgnoredOverlapMax = kZTBWork_ConstraintIgnoredOverlapMax;
constexpr uint32_t kConstraintIgnoredGroupAssign = kZTBWork_ConstraintIgnoredGroupAssign;
constexpr uint32_t kUTeardownTime = kZTBOperation_UTeardownTime;
constexpr uint32_t kUnassignUProductionTime = kZTBOperation_UProductionTime;

// The neighbour window when operations outside the working-time building
// period are left out.
constexpr UTime kNeighbourWindowStart = 172800;
constexpr UTime kNeighbourWindowEnd = 2147310847;

bool IsValidTime(int64_t t) { return t >= 86400 && t <= 2147397247; }



// A project setting: the stored value, else the definition's default, else
// the fallback.
int32_t ProjectSetting(const CZTBProject* project, uint32_t id, int32_t fallback) {
  int32_t n = 0;
  if (StoredInt(project, id, n)) return n;
  CZTPropertyDef* def = project != nullptr ? project->FindPropertyDef(id) : nullptr;
  if (def == nullptr) def = LookupPropertyDefinition(id);
  const CZTValue* standard = def != nullptr ? def->GetDefaultValue() : nullptr;
  if (standard == nullptr || standard->GetType() == kValueTypeNotSpecified) return fallback;
  return standard->GetInt4();
}

CZTBProject* UnassignActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

CZTSynchroChangeSet* UnassignChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch != nullptr ? batch->GetActiveChangeSet() : nullptr;
}

bool IsOperationKind(int32_t type) {
  return type == kWorkTypeOperation || type == kWorkTypeSplitOperationRoot || type == kWorkTypeOperationGroup;
}

// The rescheduling recorder of the time chart keeps undo pairs only while an
// interactive rescheduling records; this build has no time chart, so nothing
// is ever recording and the hand-over keeps nothing.
void RecordWorkForUndo(CZTBWork* /*work*/, bool /*flag*/) {}

// Where a neighbour's combination setup would be re-evaluated: say so
// rather than skip the work silently.
[[noreturn]] void SetupRecalculationMissing(const char* routine) {
  throw std::logic_error(std::string("combination setups cannot be re-evaluated: waits for ") + routine);
}

// Waits for RecalculateCombinationSetup.
bool IsSetupRecalculationAllowed(CZTBWork*, UTime, UTime, bool, bool) {
  SetupRecalculationMissing("IsSetupRecalculationAllowed");
}

// Disabled, or (without a Disabled value) not editable by the user.
bool IsResourceOut(const CZTBResource* resource) {
  int32_t disabled = 0;
  if (StoredInt(resource, kZTBResource_Disabled, disabled)) return disabled != 0;
  return !CanEditObject(resource);
}

// Earliest start / latest end over the production tasks of the work tree.
void ProductionUseBounds(const CZTBWork* work, UTime& start, UTime& end) {
  if (work->IsProductionTask()) {
    for (int32_t i = 0; i < work->GetUseInstructionCount(); ++i) {
      const CZTBUseInstruction* use = work->GetUseInstruction(i);
      if (IsValidTime(use->GetStartTime()) && (!IsValidTime(start) || use->GetStartTime() < start))
        start = use->GetStartTime();
      if (IsValidTime(use->GetEndTime()) && (!IsValidTime(end) || use->GetEndTime() > end)) end = use->GetEndTime();
    }
    return;
  }
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  for (const CZTBWork* child : children) ProductionUseBounds(child, start, end);
}

// The first entry of the work's result time series; INT_MAX without one.
UTime FirstResultTime(const CZTBWork* work) {
  CZTValue value;
  if (!StoredValue(work, kZTBOperation_ResultTimeSeries, value) || value.GetType() != kValueTypeTimeSeries)
    return INT_MAX;
  const auto* series = static_cast<const TimeSeriesList*>(value.GetRecord());
  return series != nullptr && !series->Entries().empty() ? series->Entries().front() : INT_MAX;
}

CZTBWork* OperationOf(const CZTBUseInstruction* use) { return use->GetOperation(); }

bool IsProductionUse(const CZTBUseInstruction* use) {
  const CZTBWork* owner = ToWork(use->GetOwner());
  return owner != nullptr && owner->IsProductionTask();
}

// Forward: the production instructions starting at the first start time at
// or after t (within the window) that belong to another operation.
void SearchForward(const CZTBResource* resource, UTime t, UTime windowEnd, const CZTBWork* self,
                   std::vector<CZTBUseInstruction*>& found) {
  const CZTBResource::UseList& list = resource->GetProductionStartList();
  auto it = std::partition_point(list.begin(), list.end(),
                                 [t](const CZTBUseInstruction* u) { return u->GetStartTime() < t; });
  UTime first = INT_MAX;
  for (; it != list.end(); ++it) {
    CZTBUseInstruction* use = *it;
    if (use->GetStartTime() > windowEnd) break;
    if (first != INT_MAX && use->GetStartTime() != first) break;
    if (OperationOf(use) == self || !IsProductionUse(use)) continue;
    first = use->GetStartTime();
    found.push_back(use);
  }
}

// Backward: the production instructions ending at the last end time at or
// before t (after the window start) that belong to another operation.
void SearchBackward(const CZTBResource* resource, UTime t, UTime windowStart, const CZTBWork* self,
                    std::vector<CZTBUseInstruction*>& found) {
  const CZTBResource::UseList& list = resource->GetProductionEndList();
  auto it = std::partition_point(list.begin(), list.end(),
                                 [t](const CZTBUseInstruction* u) { return u->GetEndTime() <= t; });
  UTime first = INT_MAX;
  while (it != list.begin()) {
    --it;
    CZTBUseInstruction* use = *it;
    if (use->GetEndTime() <= windowStart) break;
    if (first != INT_MAX && use->GetEndTime() != first) break;
    if (OperationOf(use) == self || !IsProductionUse(use)) continue;
    first = use->GetEndTime();
    found.push_back(use);
  }
}

UTime AlignDown(UTime t, int32_t dayStart) {
  const int64_t offset = static_cast<int64_t>(t) - dayStart;
  const int64_t days = offset >= 0 ? offset / 86400 : -((-offset + 86399) / 86400);
  return static_cast<UTime>(days * 86400 + dayStart);
}

UTime AlignUp(UTime t, int32_t dayStart) {
  const UTime down = AlignDown(t, dayStart);
  if (down == t) return t;
  const int64_t up = static_cast<int64_t>(down) + 86400;
  return up > INT_MAX ? INT_MAX : static_cast<UTime>(up);
}

std::vector<CZTBWork*>& SharedWorks() {
  static std::vector<CZTBWork*> works;
  return works;
}

// Deletes a piece with its tasks, or hands it to the caller detached.
void TakeOutPiece(CZTBWork* piece, std::vector<CZTBWork*>* splitCollector) {
  if (splitCollector != nullptr) {
    splitCollector->push_back(piece);
    piece->UnlinkForDeletion(false, nullptr);
    piece->DetachFromOwner();
    return;
  }
  CZTBWork::DeleteWorkTree(piece);
}

}  // namespace

// ---------------------------------------------------------------------------
// Work routines

std::vector<CZTBWork*>& GetSharedWorkList() { return SharedWorks(); }

void SetSharedWorkList(const std::vector<CZTBWork*>& works) {
  std::vector<CZTBWork*>& list = SharedWorks();
  list = works;
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

bool IsInSharedWorkList(const CZTBWork* work) {
  const std::vector<CZTBWork*>& list = SharedWorks();
  return std::binary_search(list.begin(), list.end(), const_cast<CZTBWork*>(work));
}

void MarkWorkModified(CZTBWork* work) {
  CZTRootObject* root = GetRootObject();
  if (work == nullptr || root == nullptr || !root->IsTrackingStatus()) return;
  auto mark = [](CZTObject* object) {
    if (object != nullptr && object->GetStatusFlag() == kNone) object->SetStatusFlagDirect(kModified);
  };
  mark(work);
  mark(work->GetOrder());
  std::vector<CZTBInputWorkInstruction*> inputs;
  work->GetInputInstructions(inputs);
  for (CZTBInputWorkInstruction* input : inputs) mark(input);
  std::vector<CZTBOutputWorkInstruction*> outputs;
  work->GetOutputInstructions(outputs);
  for (CZTBOutputWorkInstruction* output : outputs) mark(output);
  for (int32_t i = 0; i < work->GetUseInstructionCount(); ++i) mark(work->GetUseInstruction(i));
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  for (CZTBWork* child : children) MarkWorkModified(child);
}

bool CanEditWork(const CZTBWork* work) {
  if (work == nullptr) return false;
  if (!CanEditObject(work)) return false;
  const CZTObject* group = StoredObject(work, kZTBOperation_Group);
  return group == nullptr || CanEditObject(group);
}

// ---------------------------------------------------------------------------
// Unassign

void CZTBWork::Unassign(bool absorbSinglePiece, bool updateNeighbours, bool keepSplitPieces,
                        std::vector<CZTBUseInstruction*>* collector, bool requireEditRight,
                        bool resetConstraintFlags, const std::set<CZTBWork*>* selection,
                        std::vector<CZTBWork*>* splitCollector) {
  const bool root = IsSplitOperationRoot() && !IsOrder();
  if (!root && !IsAssigned()) return;
  const bool operationKind = IsOperationKind(GetWorkType());
  if (requireEditRight && !IsOrder() && operationKind && !CanEditWork(this)) return;
  if (IsAssigned() && operationKind) RecordWorkForUndo(this, false);

  // Off the registries only: the instructions keep resource and times.
  if (GetUseInstructionCount() > 0) {
    for (int32_t i = 0; i < GetUseInstructionCount(); ++i) {
      CZTBUseInstruction* use = GetUseInstruction(i);
      if (CZTBResource* resource = use->GetResource()) resource->RemoveUseInstruction(use);
    }
    RelinkInstructionsToOperation();
  }

  const int32_t assignedBefore = GetAssignedState() & 0xF;
  SetAssignedState(kIsAssignedUnassigned);

  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  for (size_t i = 0; i < children.size(); ++i) {
    CZTBWork* child = children[i];
    if (root && selection != nullptr && selection->count(child) == 0) continue;
    const int32_t type = child->GetWorkType();
    child->Unassign(absorbSinglePiece, updateNeighbours, keepSplitPieces, collector,
                    type == kWorkTypeOperation || type == kWorkTypeOperationGroup, true, selection, nullptr);
    if (i + 1 == children.size() && updateNeighbours) UpdateNeighbourSetups(collector, assignedBefore, 0);
  }

  if (root && !keepSplitPieces) RejoinSplitOperations(absorbSinglePiece, selection, splitCollector);
  MarkWorkModified(this);
  if (resetConstraintFlags && IsOperationKind(GetWorkType())) {
    RemoveAllPropertyValues(kConstraintIgnoredOverlapMax, false);
    RemoveAllPropertyValues(kConstraintIgnoredResLock, false);
    RemoveAllPropertyValues(kConstraintIgnoredGroupAssign, false);
  }
}

// ---------------------------------------------------------------------------
// Neighbour setups

void CZTBWork::UpdateNeighbourSetups(std::vector<CZTBUseInstruction*>* collector, int32_t assignedStateBefore,
                                     int32_t searchMode) {
  if (CZTObject* order = GetOrder()) {
    const int32_t type = CZTBOrder::GetOrderType(order);
    if (type != 1 && type != 3) return;
  }
  CZTBProject* project = UnassignActiveProject();
  if (project == nullptr) return;

  CZTBWork* operation = nullptr;
  if (IsSplitOperationRoot() && !IsOrder()) {
    std::vector<CZTBWork*> children;
    GetChildWorks(children);
    for (CZTBWork* child : children) child->UpdateNeighbourSetups(collector, assignedStateBefore, 0);
    operation = this;
  } else {
    const int32_t type = GetWorkType();
    if (IsOrder()) return;
    if (type == kWorkTypeOperation || type == kWorkTypeOperationGroup)
      operation = this;
    else if (IsTask())
      operation = ToWork(GetParent());
    else
      return;
    if (operation != nullptr && assignedStateBefore == kIsAssignedForciblyAssigned) {
      // A forcibly placed work wholly outside the period leaves its
      // neighbours alone.
      UTime start = INT_MAX, end = INT_MAX;
      if (!ReadRunningAssignmentPeriod(project, start, end)) {
        start = project->GetSchedulingStartTime();
        end = project->GetSchedulingEndTime();
      }
      UTime earliest = INT_MAX, latest = INT_MAX;
      ProductionUseBounds(operation, earliest, latest);
      if (IsValidTime(latest) && latest <= start) return;
      if (IsValidTime(earliest) && earliest >= end) return;
    }
  }

  const bool sameItems = project->GetZeroSetupTimeBetweenSameItems();
  const bool sameSplit = project->GetZeroSetupTimeBetweenSameSplitOperations();
  // No combination-duration plug-in can be loaded in this build.
  if (!sameItems && !sameSplit) {
    const bool setup = project->HasCombinationSetup();
    const bool teardown = project->HasCombinationTeardown();
    if (!setup && !teardown) return;
  }

  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  CZTBWork* production = nullptr;
  for (CZTBWork* child : children)
    if (child->IsProductionTask()) production = child;
  if (production == nullptr) return;
  std::vector<CZTBUseInstruction*> uses;
  production->GetUseInstructions(uses);
  std::reverse(uses.begin(), uses.end());

  CZTObject* dummy = StoredObject(project, kProject_DummyRes);
  UTime windowStart = kNeighbourWindowStart, windowEnd = kNeighbourWindowEnd;
  if (ProjectSetting(project, kProject_CombiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod, 0) != 0) {
    windowStart = std::min(project->GetSchedulingStartTime(), project->GetDisplayStartTime());
    windowEnd = std::max(project->GetSchedulingEndTime(), project->GetDisplayEndTime());
  }

  std::set<CZTBWork*> handled;
  for (CZTBUseInstruction* use : uses) {
    const UTime e = use->GetEndTime();
    CZTBResource* resource = use->GetResource();
    if (!IsValidTime(e) || resource == nullptr || static_cast<CZTObject*>(resource) == dummy ||
        IsResourceOut(resource))
      continue;
    std::vector<CZTBUseInstruction*> found;
    if (searchMode == 0 || searchMode == 1) {
      SearchForward(resource, e, windowEnd, operation, found);
      if (searchMode == 1 || project->ResourceMayHaveTeardown(resource))
        SearchBackward(resource, use->GetStartTime(), windowStart, operation, found);
    } else if (searchMode == 2) {
      SearchBackward(resource, use->GetStartTime(), windowStart, operation, found);
    } else {
      continue;
    }
    bool fallback = false;
    if (found.empty()) {
      SearchBackward(resource, e, windowStart, operation, found);
      fallback = true;
    }
    if (collector != nullptr) {
      collector->insert(collector->end(), found.begin(), found.end());
      continue;
    }
    if (found.empty()) continue;

    UTime s = project->GetSchedulingStartTime(), f = project->GetSchedulingEndTime();
    if (!IsValidTime(s) || !IsValidTime(f)) {
      project->EvaluateTimeSettings();
      const UTime start = std::min(project->GetSchedulingStartTime(), project->GetDisplayStartTime());
      const UTime end = std::max(project->GetSchedulingEndTime(), project->GetDisplayEndTime());
      const bool align = IsValidTime(start) && IsValidTime(end);
      const int32_t dayStart = static_cast<int32_t>(project->GetDayStartTime());
      if (!IsValidTime(s)) s = align ? AlignDown(start, dayStart) : start;
      if (!IsValidTime(f)) f = align ? AlignUp(end, dayStart) : end;
    }
    for (CZTBUseInstruction* neighbour : found) {
      CZTBWork* o = OperationOf(neighbour);
      if (o == nullptr || !handled.insert(o).second) continue;
      if (IsInSharedWorkList(o) || !IsSetupRecalculationAllowed(o, s, f, searchMode != 2, searchMode == 2)) continue;
      if (!sameItems && sameSplit && fallback) continue;
      if (searchMode == 2) {
        RemoveTeardownTaskIfNotNeeded(o);
        continue;
      }
      // Waits for RecalculateCombinationSetup.
      SetupRecalculationMissing("RecalculateCombinationSetup");
    }
  }
}

void CZTBWork::RemoveTeardownTaskIfNotNeeded(CZTBWork* neighbourOperation) {
  if (neighbourOperation == nullptr) return;
  CZTBWork* teardown = nullptr;
  std::vector<CZTBWork*> children;
  neighbourOperation->GetChildWorks(children);
  for (CZTBWork* child : children)
    if (child->GetWorkType() == kWorkTypeTeardownTask) {
      teardown = child;
      break;
    }
  if (teardown == nullptr) return;

  int32_t n = 0;
  if (StoredInt(neighbourOperation, kUTeardownTime, n) && n != 0) return;
  // A teardown that reported anything stays.
  if (IsValidTime(FirstResultTime(teardown))) return;
  if (IsValidTime(teardown->GetResultEndTime())) return;
  if (teardown->GetResultMainRes() != nullptr) return;
  if (teardown->GetResultProgress() != DBL_MAX) return;
  if (teardown->GetTotalResultQty() != DBL_MAX) return;
  if (IsValidTime(teardown->GetResultObtainTime())) return;

  CZTBProject* project = UnassignActiveProject();
  if (project == nullptr) return;
  bool remove = false;
  if (project->GetZeroSetupTimeBetweenSameItems()) {
    remove = GetMainOutputItem() == neighbourOperation->GetMainOutputItem();
  } else if (project->GetZeroSetupTimeBetweenSameSplitOperations()) {
    CZTBWork* parent = ToWork(GetParent());
    remove = parent != nullptr && parent->IsSplitOperationRoot() && !parent->IsOrder() &&
             static_cast<CZTObject*>(parent) == neighbourOperation->GetParent();
  }
  if (!remove) return;

  teardown->Unassign(false, true, false, nullptr, true, true, nullptr, nullptr);
  // The removal is recorded, so the task must survive in the restore record:
  // freeing it here would leave the undo step pointing at a freed object.
  UndoableDeleteObject(teardown, UnassignChangeSet(), true);
}

// ---------------------------------------------------------------------------
// Split operations

void CZTBWork::RejoinSplitOperations(bool absorbSinglePiece, const std::set<CZTBWork*>* selection,
                                     std::vector<CZTBWork*>* splitCollector) {
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  CZTBWork* target = nullptr;
  for (CZTBWork* child : children) {
    child->SetMark(1, false);
    int32_t n = 0;
    if (target == nullptr && !child->IsAssigned() && child->GetQtyFixedLevel() == 0 &&
        child->GetNextSplitWork() != nullptr && child->GetUOperationOutMainItemQty() == DBL_MAX &&
        !StoredInt(child, kUnassignUProductionTime, n) && !UsesPeggedWorkTypeC(child) &&
        child->GetStatus() <= kWorkStatus_Scheduled)
      target = child;
  }

  // Free pieces fold into their predecessors along each chain, from its end.
  std::vector<CZTObject*> deletionList;
  for (CZTBWork* child : children) {
    if (child->IsMarked(1)) continue;
    std::vector<CZTBWork*> chain{child};
    std::set<CZTBWork*> seen{child};
    for (CZTBWork* next = child->GetNextSplitWork(); next != nullptr && seen.insert(next).second;
         next = next->GetNextSplitWork())
      chain.push_back(next);
    for (size_t k = chain.size(); k-- > 1;) {
      CZTBWork* later = chain[k];
      if (!later->IsAssigned()) later->MergeIntoWorkIfFree(chain[k - 1], target, &deletionList);
    }
  }
  for (CZTObject* object : deletionList) delete object;

  // Absorbed and empty free pieces leave the root.
  std::vector<CZTBWork*> removed;
  for (size_t g = children.size(); g-- > 0;) {
    CZTBWork* c = children[g];
    const double qty = c->GetOperationOutMainItemQty();
    const bool empty = qty > -1e-6 && qty < 1e-6 && c->GetStatus() < kWorkStatus_Instructed &&
                       (selection == nullptr || selection->count(c) != 0);
    if (!(c->IsMarked(1) || empty) || c->HasUserSettings()) continue;
    for (size_t k = children.size(); k-- > 0;)
      if (children[k] != c && children[k]->GetNextSplitWork() == c) {
        children[k]->SetNextSplitWork(c->GetNextSplitWork());
        break;
      }
    RemovePropertyValue(kZTOObject_Child, CZTValue(static_cast<CZTObject*>(c)), true);
    c->SetStatusFlagDirect(kDeleted);
    removed.push_back(c);
  }
  std::vector<CZTBWork*> remaining;
  GetChildWorks(remaining);
  for (CZTBWork* child : remaining)
    if (std::find(removed.begin(), removed.end(), child->GetNextSplitWork()) != removed.end())
      child->SetNextSplitWork(nullptr);
  for (CZTBWork* piece : removed) TakeOutPiece(piece, splitCollector);

  if (remaining.size() == 1) {
    CZTBWork* c = remaining.front();
    if (absorbSinglePiece) {
      AbsorbSingleSplitOperation(true);
      MergeSplitInstructionsIntoRoot(selection);
      UndoableRemoveAllPropertyValues(this, kZTOObject_Child, UnassignChangeSet(), true);
      SetWorkType(kWorkTypeOperation);
      return;
    }
    int32_t n = 0;
    const bool stays = (StoredInt(c, kSplitConversationFlag, n) && n != 0) ||
                       (StoredInt(c, kZTBOperation_TimeFixedFlag, n) && n != 0) ||
                       (StoredInt(c, kZTBWork_ResFixedFlag, n) && n != 0) ||
                       c->GetStatus() >= kWorkStatus_Instructed || c->HasUserSettings();
    if (!stays && (selection == nullptr || selection->count(c) != 0)) AbsorbSingleSplitOperation(true);
  }
  MergeSplitInstructionsIntoRoot(selection);
}

void CZTBWork::AbsorbSingleSplitOperation(bool deleteChild) {
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  if (children.empty()) return;
  CZTBWork* c = children.front();
  std::vector<CZTBInputWorkInstruction*> inputs;
  c->GetInputInstructions(inputs);
  std::vector<CZTBOutputWorkInstruction*> outputs;
  c->GetOutputInstructions(outputs);
  // An input never keeps more than the root's quantity needs. What an input
  // with a master instruction needs comes from the master's quantity
  // formulas; check before anything moves.
  const double rootQty = GetOperationOutMainItemQty();
  if (rootQty != DBL_MAX)
    for (CZTBInputWorkInstruction* input : inputs)
      if (input->GetMasterInputInstruction() != nullptr)
        // Waits for CalcInputInstructionQty.
        throw std::logic_error("CZTBWork::AbsorbSingleSplitOperation waits for CalcInputInstructionQty");
  for (CZTBInputWorkInstruction* input : inputs) {
    input->DetachFromOwner();
    AddInputInstruction(input);
    if (rootQty != DBL_MAX && input->GetQty() != DBL_MAX && input->GetQty() - rootQty >= 1e-6)
      input->SetQty(rootQty);
  }
  for (CZTBOutputWorkInstruction* output : outputs) {
    output->DetachFromOwner();
    AddOutputInstruction(output);
  }
  SetAssignmentDirection(c->GetAssignmentDirection());
  SetWorkType(kWorkTypeOperation);
  if (deleteChild) {
    CZTBWork::DeleteWorkTree(c);
  } else {
    RemovePropertyValue(kZTOObject_Child, CZTValue(static_cast<CZTObject*>(c)), true);
  }
}

bool CZTBWork::RemoveSplitOperation(CZTBWork* piece, const std::set<CZTBWork*>* selection) {
  (void)selection;
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  CZTBWork* target = nullptr;
  for (CZTBWork* child : children)
    if (child != piece && !child->IsAssigned() && child->GetQtyFixedLevel() == 0 &&
        child->GetNextSplitWork() != nullptr) {
      target = child;
      break;
    }
  if (target == nullptr || piece == nullptr) return false;
  piece->MergeIntoWork(target, nullptr);
  if (UsesPeggedWorkTypeC(piece)) return false;
  for (CZTBWork* child : children)
    if (child->GetNextSplitWork() == piece) child->SetNextSplitWork(piece->GetNextSplitWork());
  for (CZTBWork* child : children)
    if (child->GetNextSplitWork() == piece) child->SetNextSplitWork(nullptr);
  RemovePropertyValue(kZTOObject_Child, CZTValue(static_cast<CZTObject*>(piece)), true);
  return true;
}
