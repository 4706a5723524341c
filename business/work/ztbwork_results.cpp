// Work status, result accessors and the propagation of results through the
// work tree.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>
#include <vector>

#include "business/work/workfollowup.h"
#include "business/work/workresultids.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "business/order/ztbpeg.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

using namespace zt_work;

namespace {

CZTSynchroChangeSet* ResultsChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

bool ReadFirst(const CZTObject* object, uint32_t id, CZTValue& value) {
  return object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1);
}

// Writes one value at position 1: modify when one is stored, else put.
bool WriteFirstValue(CZTObject* object, uint32_t id, const CZTValue& value, bool record) {
  if (object->GetValueCount(id) > 0)
    return UndoableModifyPropertyValue(object, id, value, 1, ResultsChangeSet(), record);
  return UndoablePutPropertyValue(object, id, value, 1, ResultsChangeSet(), record);
}

bool RemoveAll(CZTObject* object, uint32_t id, bool record) {
  if (object->GetValueCount(id) == 0) return true;
  return UndoableRemoveAllPropertyValues(object, id, ResultsChangeSet(), record);
}

TimeSeriesList* StoredSeries(const CZTBWork* work) {
  CZTValue value;
  if (!ReadFirst(work, kResultTimeSeries, value) || value.GetType() != kValueTypeTimeSeries) return nullptr;
  return static_cast<TimeSeriesList*>(value.GetRecord());
}

bool WriteSeries(CZTBWork* work, std::vector<UTime> entries, bool undoable, int32_t putPosition) {
  CZTValue value(kValueTypeTimeSeries, new TimeSeriesList(std::move(entries)));
  if (work->GetValueCount(kResultTimeSeries) > 0)
    return UndoableModifyPropertyValue(work, kResultTimeSeries, value, 1, ResultsChangeSet(), undoable);
  return UndoablePutPropertyValue(work, kResultTimeSeries, value, putPosition, ResultsChangeSet(), undoable);
}

void CollectChildWorks(const CZTBWork* work, std::vector<CZTBWork*>& out) { work->GetChildWorks(out); }

template <class F>
void ForEachTaskBelow(CZTBWork* work, F f) {
  std::vector<CZTBWork*> children;
  CollectChildWorks(work, children);
  for (CZTBWork* child : children) {
    if (!child->IsTask()) continue;
    f(child);
    ForEachTaskBelow(child, f);
  }
}

CZTBResultInfo RecordOfStatus(int32_t status) {
  CZTBResultInfo record;
  record.Status = status;
  return record;
}

}  // namespace

// ---------------------------------------------------------------------------
// Status

void CZTBWork::SetStatus(int32_t status, bool undoable) {
  if (!undoable) {
    SetStatusField(status & 0xF);
    return;
  }
  const int32_t current = GetStatus();
  if (current == status) return;
  if (current >= kWorkStatus_Started && status < kWorkStatus_Started) {
    SetResultObtainTime(INT_MAX, true);
    SetResultStartTime(INT_MAX, true);
    SetResultEndTime(INT_MAX, true);
    SetResultQty(DBL_MAX, true);
    RemoveAll(this, kResultQtyAdditional, true);
    SetResultMainRes(nullptr, true);
    SetResultRecursiveFlag(false, true);
  }
  if (!WriteFirstValue(this, kStatus, CZTValue(CZTEnum(status)), true))
    Logger::Instance().Print(1, L"Status %d of a work could not be written", static_cast<int>(status));
}

// ---------------------------------------------------------------------------
// Result accessors

void CZTBWork::SetResultQty(double qty, bool undoable) {
  if (GetValueCount(kResultQty) > 0) {
    if (qty != DBL_MAX)
      UndoableModifyPropertyValue(this, kResultQty, CZTValue(qty), 1, ResultsChangeSet(), undoable);
    else
      RemoveAll(this, kResultQty, undoable);
  } else if (qty != DBL_MAX) {
    UndoablePutPropertyValue(this, kResultQty, CZTValue(qty), 1, ResultsChangeSet(), undoable);
  }
}

double CZTBWork::GetTotalResultQty() const {
  CZTValue value;
  const double q = ReadFirst(this, kResultQty, value) ? value.GetFloat8() : DBL_MAX;
  std::vector<CZTValue> additional;
  GetPropertyValues(kResultQtyAdditional, additional);
  double sum = 0.0;
  for (const CZTValue& v : additional)
    if (!v.IsEmpty() && v.GetFloat8() != DBL_MAX) sum += v.GetFloat8();
  if (additional.empty() || (sum > -1e-6 && sum < 1e-6)) return q;
  return q == DBL_MAX ? sum : std::max(q, sum);
}

void CZTBWork::SetResultProgress(double percent, bool undoable) {
  if (percent == DBL_MAX) {
    // Clearing is never recorded.
    while (GetValueCount(kResultProgress) > 0)
      if (!RemovePropertyValueAt(kResultProgress, 1, false)) break;
    return;
  }
  WriteFirstValue(this, kResultProgress, CZTValue(percent), undoable);
}

double CZTBWork::GetResultProgress() const {
  CZTValue value;
  return ReadFirst(this, kResultProgress, value) ? value.GetFloat8() : DBL_MAX;
}

void CZTBWork::SetResultObtainTime(UTime time, bool undoable) {
  if (!IsValidTime(time)) {
    RemoveAll(this, kResultObtainTime, undoable);
    return;
  }
  if (GetResultObtainTime() == time) return;
  WriteFirstValue(this, kResultObtainTime, CZTValue::FromTime(time), undoable);
}

UTime CZTBWork::GetResultObtainTime() const {
  CZTValue value;
  return ReadFirst(this, kResultObtainTime, value) ? static_cast<UTime>(value.GetInt4()) : INT_MAX;
}

void CZTBWork::SetResultStartTime(UTime time, bool undoable) {
  if (GetValueCount(kResultTimeSeries) > 0) {
    TimeSeriesList* stored = StoredSeries(this);
    if (stored == nullptr) return;
    std::vector<UTime> entries = stored->Entries();
    if (!entries.empty() && entries.front() == time) return;
    if (entries.empty()) entries.push_back(time);
    else entries.front() = time;
    if (undoable) WriteSeries(this, std::move(entries), true, 1);
    else stored->Entries() = std::move(entries);
    return;
  }
  if (!IsValidTime(time)) return;
  if (undoable) WriteSeries(this, {time}, true, 1);
  else PutPropertyValue(kResultTimeSeries, CZTValue(kValueTypeTimeSeries, new TimeSeriesList({time})), 1);
}

UTime CZTBWork::GetResultStartTime() const {
  const TimeSeriesList* series = StoredSeries(this);
  return series && !series->Entries().empty() ? series->Entries().front() : INT_MAX;
}

void CZTBWork::SetResultEndTime(UTime time, bool undoable) {
  const bool valid = IsValidTime(time);
  if (GetValueCount(kResultTimeSeries) == 0) {
    if (valid) WriteSeries(this, {INT_MAX, time}, undoable, 0);
    return;
  }
  TimeSeriesList* stored = StoredSeries(this);
  if (stored == nullptr) return;
  std::vector<UTime> entries = stored->Entries();
  if (entries.empty()) {
    if (!valid) return;
    entries = {INT_MAX, time};
  } else if (entries.size() % 2 == 1) {
    if (!valid) return;
    entries.push_back(time);
  } else if (!valid) {
    entries.pop_back();
  } else if (IsCompleted()) {
    entries.back() = time;
  } else {
    entries.push_back(INT_MAX);
    entries.push_back(time);
  }
  if (undoable) WriteSeries(this, std::move(entries), true, 1);
  else stored->Entries() = std::move(entries);
}

UTime CZTBWork::GetResultEndTime() const {
  const TimeSeriesList* series = StoredSeries(this);
  if (series == nullptr || series->Entries().empty() || series->Entries().size() % 2 != 0) return INT_MAX;
  return series->Entries().back();
}

bool CZTBWork::SetResultMainRes(CZTObject* resource, bool record) {
  if (resource != nullptr && resource == GetResultMainRes()) return true;
  CZTSynchroChangeSet* changeSet = ResultsChangeSet();
  if (resource == nullptr) {
    if (GetValueCount(kResultMainRes) == 0) return true;
    return UndoableRemoveAllObjectLinks(this, kResultMainRes, changeSet, record, false);
  }
  if (GetValueCount(kResultMainRes) > 0)
    return UndoableSetObjectLink(this, kResultMainRes, resource, 1, changeSet, record, false);
  return UndoableAddObjectLink(this, kResultMainRes, resource, 0, changeSet, record, false);
}

CZTObject* CZTBWork::GetResultMainRes() const {
  CZTValue value;
  return ReadFirst(this, kResultMainRes, value) ? value.GetObject() : nullptr;
}

bool CZTBWork::SetResultRecursiveFlag(bool flag, bool record) {
  CZTValue value;
  CZTValue wanted;
  wanted.SetBool(flag);
  if (ReadFirst(this, kResultRecursiveFlag, value)) {
    if (value.GetBool() == flag) return true;
    return UndoableModifyPropertyValue(this, kResultRecursiveFlag, wanted, 1, ResultsChangeSet(), record);
  }
  if (!flag) return true;
  return UndoablePutPropertyValue(this, kResultRecursiveFlag, wanted, 1, ResultsChangeSet(), record);
}

bool CZTBWork::GetResultRecursiveFlag(bool useFallbacks) {
  CZTValue value;
  if (ReadFirst(this, kResultRecursiveFlag, value) && value.GetBool()) return true;
  if (!useFallbacks) return false;
  if (CZTObject* item = GetMainOutputItem()) {
    CZTValue own;
    if (ReadFirst(item, kItemResultRecursiveFlag, own) && own.GetBool()) return true;
  }
  if (CZTObject* project = GetProjectOf()) {
    CZTValue own;
    if (ReadFirst(project, kProjectResultRecursiveFlag, own)) return own.GetBool();
  }
  if (const CZTPropertyDef* def = zt_edit::FindEditPropertyDef(kResultRecursiveFlag))
    if (const CZTValue* fallback = def->GetDefaultValue(); fallback && !fallback->IsEmpty())
      return fallback->GetBool();
  return false;
}

// ---------------------------------------------------------------------------
// Descendant clearers

void CZTBWork::ClearDescendantResultQty() {
  ForEachTaskBelow(this, [](CZTBWork* task) { task->SetResultQty(DBL_MAX, false); });
}
void CZTBWork::ClearDescendantResultObtainTime() {
  ForEachTaskBelow(this, [](CZTBWork* task) { task->SetResultObtainTime(INT_MAX, false); });
}
void CZTBWork::ClearDescendantResultStartTime() {
  ForEachTaskBelow(this, [](CZTBWork* task) { task->SetResultStartTime(INT_MAX, false); });
}
void CZTBWork::ClearDescendantResultEndTime() {
  ForEachTaskBelow(this, [](CZTBWork* task) { task->SetResultEndTime(INT_MAX, false); });
}
void CZTBWork::ClearDescendantResultProgress() {
  ForEachTaskBelow(this, [](CZTBWork* task) { task->SetResultProgress(DBL_MAX, false); });
}
void CZTBWork::ClearDescendantResultMainRes() {
  ForEachTaskBelow(this, [](CZTBWork* task) { task->SetResultMainRes(nullptr, false); });
}

// ---------------------------------------------------------------------------
// Propagation

void CZTBWork::PropagateResults(bool undoable) {
  std::set<CZTBWork*> visited;
  PropagateResultsWithSet(visited, undoable);
}

void CZTBWork::PropagateResultsWithSet(std::set<CZTBWork*>& visited, bool undoable) {
  CZTBResultInfo record;
  record.Status = GetStatus();
  record.ResultQty = GetTotalResultQty();
  record.Progress = GetResultProgress();
  record.ObtainTime = GetResultObtainTime();
  record.TimeSeries = {GetResultStartTime(), GetResultEndTime()};
  if (IsOperationGroup()) {
    ApplyStatusToChildren(record, undoable);
    if (record.Status == kWorkStatus_Started) {
      ApplyStartedStatusToChildren(record, undoable);
      return;
    }
    std::vector<CZTBWork*> members;
    CollectGroupMembers(members, true);
    for (CZTBWork* member : members) {
      member->SetStatus(record.Status, undoable);
      if (record.Status < kWorkStatus_Started) ClearResultsForStatus(member, undoable);
      member->ApplyStatusToChildren(record, undoable);
    }
    return;
  }
  ApplyStatusToChildren(record, undoable);
  CompleteSuppliersInOrder(visited, undoable);
  if (CZTBWork* parent = ToWork(GetParent())) parent->UpdateStatusFromChildren(undoable);
}

void CZTBWork::ApplyStatusToChildren(const CZTBResultInfo& record, bool undoable) {
  if (record.Status == kWorkStatus_Started && record.RecursiveFlag <= 1) {
    ApplyStartedStatusToChildren(record, undoable);
    return;
  }
  std::vector<CZTBWork*> children;
  CollectChildWorks(this, children);
  for (CZTBWork* child : children) {
    child->SetStatus(record.Status, undoable);
    if (record.Status < kWorkStatus_Started) ClearResultsForStatus(child, undoable);
    child->ApplyStatusToChildren(record, undoable);
  }
}

void CZTBWork::ApplyStartedStatusToChildren(const CZTBResultInfo& record, bool undoable) {
  std::vector<CZTBWork*> children;
  CollectChildWorks(this, children);
  if (children.empty()) return;
  const UTime firstTime = record.TimeSeries.empty() ? INT_MAX : record.TimeSeries.front();
  const bool resultsPresent = record.ResultQty != DBL_MAX || IsValidTime(firstTime);
  if (children.front()->IsTask()) {
    bool seenProduction = false;
    bool earlierStarted = false;
    int32_t previous = -1;
    for (CZTBWork* task : children) {
      const int32_t type = task->GetWorkType();
      if (type != kWorkTypeProductionTask && type != kWorkTypeSetupTask && type != kWorkTypeTeardownTask) continue;
      const int32_t e = task->GetStatus();
      int32_t d;
      if (seenProduction) {
        d = kWorkStatus_Scheduled;
      } else if (type == kWorkTypeProductionTask) {
        seenProduction = true;
        d = earlierStarted && previous == kWorkStatus_Started ? e : record.Status;
      } else if (resultsPresent || e < kWorkStatus_Started) {
        d = kWorkStatus_Completed;
      } else {
        d = e;
        if (e == kWorkStatus_Started) earlierStarted = true;
      }
      if (!(IsSetupTask() && d < e)) task->SetStatus(d, undoable);
      previous = d;
    }
    bool passedStarted = false;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (passedStarted) {
        (*it)->SetStatus(kWorkStatus_Completed, undoable);
        continue;
      }
      if ((*it)->IsStartedOrCompleted()) passedStarted = true;
    }
    return;
  }
  for (CZTBWork* child : children)
    if (child->IsStartedOrCompleted()) return;
  children.front()->SetStatus(kWorkStatus_Started, undoable);
  children.front()->ApplyStatusToChildren(record, undoable);
}

void CZTBWork::UpdateStatusFromChildren(bool undoable) {
  if (GetChildCount() == 0) return;
  const int32_t old = GetStatus();
  std::vector<CZTBWork*> children;
  CollectChildWorks(this, children);
  bool allCompleted = true, allFrozen = true, allInstructed = true;
  bool anyStartedOrCompleted = false, anyFrozen = false, anyInstructed = false;
  int32_t last = 0;
  for (CZTBWork* child : children) {
    const int32_t type = child->GetWorkType();
    if (type == kWorkTypeResLockTask || type == kWorkTypeExtraTask) continue;
    const int32_t s = child->GetStatus();
    allCompleted = allCompleted && s == kWorkStatus_Completed;
    allFrozen = allFrozen && s == kWorkStatus_Frozen;
    allInstructed = allInstructed && s == kWorkStatus_Instructed;
    anyStartedOrCompleted = anyStartedOrCompleted || s == kWorkStatus_Started || s == kWorkStatus_Completed;
    anyFrozen = anyFrozen || s == kWorkStatus_Frozen;
    anyInstructed = anyInstructed || s == kWorkStatus_Instructed;
    last = s;
  }
  if (last == kWorkStatus_Completed && !IsSplitOperationRoot()) {
    if (children.size() >= 2) ApplyStatusToChildren(RecordOfStatus(kWorkStatus_Completed), undoable);
    SetStatus(kWorkStatus_Completed, undoable);
  } else if (allCompleted) {
    SetStatus(kWorkStatus_Completed, undoable);
  } else if (allFrozen) {
    SetStatus(kWorkStatus_Frozen, undoable);
  } else if (allInstructed) {
    SetStatus(kWorkStatus_Instructed, undoable);
  } else if (anyStartedOrCompleted) {
    SetStatus(kWorkStatus_Started, undoable);
    bool laterStarted = false;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      CZTBWork* task = *it;
      const int32_t type = task->GetWorkType();
      if (type != kWorkTypeProductionTask && type != kWorkTypeSetupTask && type != kWorkTypeTeardownTask) continue;
      const int32_t s = task->GetStatus();
      int32_t next = s;
      if (s == kWorkStatus_Completed) {
        laterStarted = true;
      } else if (s == kWorkStatus_Started) {
        if (laterStarted) next = kWorkStatus_Completed;
        laterStarted = true;
      } else {
        next = laterStarted ? kWorkStatus_Completed : kWorkStatus_Scheduled;
      }
      if (next != s) {
        task->SetStatus(next, undoable);
        task->ApplyStatusToChildren(RecordOfStatus(next), undoable);
      }
    }
  } else if (IsSplitOperationRoot()) {
    const bool keepStarted = old == kWorkStatus_Started &&
                             (GetTotalResultQty() != DBL_MAX || GetResultProgress() != DBL_MAX);
    SetStatus(keepStarted ? kWorkStatus_Started : kWorkStatus_Scheduled, undoable);
  } else if (anyFrozen) {
    SetStatus(kWorkStatus_Frozen, undoable);
    ApplyStatusToChildren(RecordOfStatus(kWorkStatus_Frozen), undoable);
  } else if (anyInstructed) {
    SetStatus(kWorkStatus_Instructed, undoable);
    ApplyStatusToChildren(RecordOfStatus(kWorkStatus_Instructed), undoable);
  } else {
    SetStatus(kWorkStatus_Scheduled, undoable);
  }
  if (GetStatus() != old) {
    UpdateQtyFixedLevel();
    UpdateTimeFixedLevel(0);
  }
  if (!IsOperationGroup())
    if (CZTBWork* parent = ToWork(GetParent())) parent->UpdateStatusFromChildren(undoable);
}

namespace {

// The supplying work at the left end of a peg; a task stands for its parent.
CZTBWork* SupplierOfPeg(const CZTLinkObject* peg, CZTBItemWorkInstruction** left) {
  auto* instruction = dynamic_cast<CZTBItemWorkInstruction*>(peg->GetLeftInstruction());
  if (left != nullptr) *left = instruction;
  CZTBWork* work = instruction != nullptr ? ToWork(instruction->GetOwner()) : nullptr;
  if (work != nullptr && work->IsTask()) work = ToWork(work->GetParent());
  return work;
}

bool CompletionHandlingOn(CZTBWork* work) {
  CZTObject* project = work->GetProjectOf();
  CZTValue value;
  if (project != nullptr && ReadFirst(project, kProject_ResultRecursiveFlagHandling, value))
    return value.GetInt4() != 0;
  if (const CZTPropertyDef* def = zt_edit::FindEditPropertyDef(kProject_ResultRecursiveFlagHandling))
    if (const CZTValue* fallback = def->GetDefaultValue(); fallback && !fallback->IsEmpty())
      return fallback->GetInt4() != 0;
  return true;
}

// The recursion of the completion with the works on the current path: with
// handling on the visited set is not consulted (a supplier reachable along
// several paths is processed once per path), so a peg cycle would otherwise
// never end.
bool CompleteSupplierOnPath(CZTBWork* supplier, std::set<CZTBWork*>& visited, const CZTBResultInfo& given,
                            CZTBItem* item, bool undoable, std::set<CZTBWork*>& path) {
  if (supplier == nullptr) return false;
  CZTBResultInfo record = given;
  const bool handling = CompletionHandlingOn(supplier);

  bool flagES = false, flagSS = false, flagSSEE = false, flagEES = false;
  bool single = true;
  CZTBWork* firstConsumer = nullptr;
  bool consumerSeen = false;
  int32_t minStatus = kWorkStatus_Completed, maxStatus = 0;
  std::vector<CZTBOutputWorkInstruction*> outputs;
  supplier->CollectOutputInstructionsRecursive(outputs, false);
  for (CZTBOutputWorkInstruction* output : outputs) {
    if (output->GetItem() != item) continue;
    for (int32_t i = 0; i < output->GetPegCount(); ++i) {
      auto* peg = dynamic_cast<CZTLinkObject*>(output->GetPeg(i));
      if (peg == nullptr || peg->GetPegType() != kPegTypeInternal) continue;
      auto* right = dynamic_cast<CZTBItemWorkInstruction*>(peg->GetRightInstruction());
      if (handling && !(flagES && flagSS && flagSSEE && flagEES)) {
        const auto* typed = dynamic_cast<const CZTBPeg*>(peg);
        switch (typed != nullptr ? typed->GetTimeConstraintMethod() : kTimeConstraintMethodES) {
          case kTimeConstraintMethodES: flagES = true; break;
          case kTimeConstraintMethodSS: flagSS = true; break;
          case kTimeConstraintMethodSSEE:
          case kTimeConstraintMethodESSEE: flagSSEE = true; break;
          case kTimeConstraintMethodEES: flagEES = true; break;
          default: break;
        }
      }
      CZTBWork* consumer = right != nullptr ? ToWork(right->GetOwner()) : nullptr;
      if (consumer == nullptr) continue;
      CZTBWork* operation = right->GetOperation();
      if (!consumerSeen) {
        firstConsumer = operation;
        consumerSeen = true;
      } else if (operation != firstConsumer) {
        single = false;
      }
      minStatus = std::min(minStatus, consumer->GetStatus());
      maxStatus = std::max(maxStatus, consumer->GetStatus());
    }
  }

  const auto started = [](int32_t s) { return s == kWorkStatus_Started || s == kWorkStatus_Completed; };
  bool apply = false;
  if (handling) {
    bool check = false;
    if (flagEES && single) {
      flagEES = false;
      check = true;
    } else if (flagES || flagSS || flagEES || flagSSEE) {
      check = true;
    } else {
      apply = single && minStatus == kWorkStatus_Completed;
    }
    if (check) apply = started(maxStatus) && record.Status == kWorkStatus_Completed;
  } else {
    apply = single || (started(minStatus) && record.Status == kWorkStatus_Completed) || minStatus >= record.Status;
  }
  if (!apply) return false;

  const int32_t s = supplier->GetStatus();
  switch (record.Status) {
    case kWorkStatus_Instructed:
    case kWorkStatus_Frozen:
      if (s < record.Status) supplier->SetStatus(record.Status, undoable);
      supplier->UpdateFixedLevels();
      supplier->ApplyStatusToChildren(record, undoable);
      break;
    case kWorkStatus_Started:
    case kWorkStatus_Completed:
      if (handling && (flagSS || ((flagEES || flagSSEE) && minStatus != kWorkStatus_Completed))) {
        if (s < kWorkStatus_Started) supplier->SetStatus(kWorkStatus_Started, undoable);
        supplier->UpdateFixedLevels();
        record.Status = kWorkStatus_Started;
        supplier->ApplyStatusToChildren(record, undoable);
        record.Status = kWorkStatus_Completed;
      } else {
        if (s == kWorkStatus_Started) supplier->SetResultQty(DBL_MAX, undoable);
        if (started(s)) supplier->SetResultObtainTime(INT_MAX, undoable);
        supplier->SetStatus(kWorkStatus_Completed, undoable);
        supplier->UpdateFixedLevels();
        supplier->ApplyStatusToChildren(record, undoable);
      }
      break;
    default:
      supplier->UpdateFixedLevels();
      supplier->ApplyStatusToChildren(record, undoable);
      break;
  }
  if (CZTBWork* parent = ToWork(supplier->GetParent()); parent != nullptr && !parent->IsOrder())
    parent->UpdateStatusFromChildren(undoable);

  path.insert(supplier);
  std::vector<CZTBInputWorkInstruction*> inputs;
  supplier->CollectInputInstructionsRecursive(inputs, true);
  for (CZTBInputWorkInstruction* input : inputs) {
    for (int32_t i = 0; i < input->GetPegCount(); ++i) {
      auto* peg = dynamic_cast<CZTLinkObject*>(input->GetPeg(i));
      if (peg == nullptr || peg->GetPegType() != kPegTypeInternal) continue;
      CZTBWork* next = SupplierOfPeg(peg, nullptr);
      if (next == nullptr || next == supplier || path.count(next) > 0) continue;
      if (!handling && visited.count(next) > 0) continue;
      if (CompleteSupplierOnPath(next, visited, record, input->GetItem(), undoable, path)) visited.insert(next);
    }
  }
  path.erase(supplier);
  return true;
}

}  // namespace

bool CZTBWork::PropagateCompletionToSupplier(CZTBWork* supplier, std::set<CZTBWork*>& visited,
                                             const CZTBResultInfo& record, CZTBItem* item, bool undoable) {
  std::set<CZTBWork*> path{this};
  return CompleteSupplierOnPath(supplier, visited, record, item, undoable, path);
}

void CZTBWork::CompleteSuppliersInOrder(std::set<CZTBWork*>& visited, bool undoable) {
  if (!IsStartedOrCompleted() || !GetResultRecursiveFlag(true)) return;
  const CZTBResultInfo record = RecordOfStatus(kWorkStatus_Completed);
  CZTObject* order = GetOrder();
  std::vector<CZTBInputWorkInstruction*> inputs;
  CollectInputInstructionsRecursive(inputs, false);
  for (CZTBInputWorkInstruction* input : inputs) {
    for (int32_t i = 0; i < input->GetPegCount(); ++i) {
      auto* peg = dynamic_cast<CZTLinkObject*>(input->GetPeg(i));
      if (peg == nullptr) continue;
      CZTBItemWorkInstruction* left = nullptr;
      CZTBWork* supplier = SupplierOfPeg(peg, &left);
      if (supplier == nullptr || supplier->GetOrder() != order) continue;
      if (visited.count(supplier) > 0) continue;
      if (PropagateCompletionToSupplier(supplier, visited, record, left->GetItem(), undoable))
        visited.insert(supplier);
    }
  }
}

// ---------------------------------------------------------------------------
// Result records

CZTBResultInfo CZTBWork::GetResultInfo() const {
  CZTBResultInfo record;
  record.Status = GetStatus();
  record.ObtainTime = GetResultObtainTime();
  if (const TimeSeriesList* series = StoredSeries(this)) record.TimeSeries = series->Entries();
  CZTValue value;
  record.ResultQty = ReadFirst(this, kResultQty, value) ? value.GetFloat8() : DBL_MAX;
  record.Progress = GetResultProgress();
  record.MainResource = GetResultMainRes();
  record.RecursiveFlag = ReadFirst(this, kResultRecursiveFlag, value) && value.GetBool() ? 1 : 0;
  return record;
}

void CZTBWork::ApplyResultInfo(const CZTBResultInfo& given) {
  CZTBResultInfo record = given;
  if (record.Status == 0) {
    if (record.ResultQty != DBL_MAX && record.ResultQty >= 1e-6) record.Status = kWorkStatus_Started;
    else if (!record.TimeSeries.empty() && IsValidTime(record.TimeSeries.front())) record.Status = kWorkStatus_Started;
  }
  SetResultObtainTime(record.ObtainTime, false);
  if (!record.TimeSeries.empty()) {
    if (TimeSeriesList* stored = StoredSeries(this)) stored->Entries() = record.TimeSeries;
    else PutPropertyValue(kResultTimeSeries, CZTValue(kValueTypeTimeSeries, new TimeSeriesList(record.TimeSeries)), 0);
  }
  SetResultQty(record.ResultQty, false);
  SetResultProgress(record.Progress, false);
  SetStatus(record.Status, false);
  SetResultRecursiveFlag(record.RecursiveFlag != 0, false);
  SetResultMainRes(record.MainResource, false);
  ApplyStatusToChildren(record, false);
  CZTBWork* parent = ToWork(GetParent());
  if (parent != nullptr && !parent->IsOrder()) parent->UpdateStatusFromChildren(false);
  if ((record.Status == kWorkStatus_Started || record.Status == kWorkStatus_Completed) && record.RecursiveFlag == 1) {
    std::set<CZTBWork*> visited;
    const CZTBResultInfo completed = RecordOfStatus(kWorkStatus_Completed);
    CZTObject* order = GetOrder();
    std::vector<CZTBInputWorkInstruction*> inputs;
    CollectInputInstructionsRecursive(inputs, true);
    for (CZTBInputWorkInstruction* input : inputs)
      for (int32_t i = 0; i < input->GetPegCount(); ++i) {
        auto* peg = dynamic_cast<CZTLinkObject*>(input->GetPeg(i));
        CZTBItemWorkInstruction* left = nullptr;
        CZTBWork* supplier = peg != nullptr ? SupplierOfPeg(peg, &left) : nullptr;
        if (supplier != nullptr && supplier->GetOrder() == order)
          PropagateCompletionToSupplier(supplier, visited, completed, left->GetItem(), false);
      }
  }
}

bool CZTBWork::ApplyResultInfoIfNewer(const CZTBResultInfo& record) {
  const UTime t = GetResultObtainTime();
  bool apply = false;
  if (IsValidTime(t) && IsValidTime(record.ObtainTime) && t != record.ObtainTime) {
    apply = record.ObtainTime > t;
  } else {
    const int32_t s = record.Status;
    const int32_t e = GetStatus();
    switch (s) {
      case 0: case 1:
        apply = s > e;
        break;
      case 3: case 4:
        if (e == 1 || e == 2) apply = true;
        else if (e == 4)
          apply = !IsValidTime(GetResultStartTime()) && !IsValidTime(GetResultEndTime()) &&
                  (record.TimeSeries.empty() || record.MainResource == nullptr);
        break;
      case 5: {
        if (e == kWorkStatus_Completed) break;
        const double own = GetTotalResultQty();
        apply = record.ResultQty == DBL_MAX || own == DBL_MAX || record.ResultQty >= own;
        break;
      }
      case 6:
        apply = true;
        break;
      default:
        break;
    }
  }
  if (apply) ApplyResultInfo(record);
  return apply;
}
