#include "business/work/workfollowup.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "business/order/orderfollowup.h"
#include "business/work/workresultids.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/objects/objectcopy.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

using namespace zt_work;

namespace {

constexpr uint32_t kResFixedFlag = 1170;

CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

void WriteFirst(CZTObject* object, uint32_t id, const CZTValue& value, bool record) {
  if (object->GetValueCount(id) > 0) UndoableModifyPropertyValue(object, id, value, 1, nullptr, record);
  else UndoablePutPropertyValue(object, id, value, 1, nullptr, record);
}

bool IsItemWorkInstruction(CZTObject* object) {
  return dynamic_cast<CZTBItemWorkInstruction*>(object) != nullptr;
}

// A series whose first entry is a valid time.
bool HasValidResultStart(const CZTBWork* work) { return IsValidTime(work->GetResultStartTime()); }

bool HasCompletedTimeSeries(const CZTBWork* work) {
  CZTValue value;
  if (work->GetValueCount(kResultTimeSeries) == 0 || !work->GetPropertyValue(kResultTimeSeries, value, 1) ||
      value.GetType() != kValueTypeTimeSeries)
    return false;
  const auto& entries = static_cast<const TimeSeriesList*>(value.GetRecord())->Entries();
  return entries.size() >= 2 && entries.size() % 2 == 0 && IsValidTime(entries.back());
}

void Fix(CZTBWork* work) { work->UpdateFixedLevels(); }

void Propagate(CZTBWork* work) {
  work->PropagateResults(true);
  Fix(work);
}

void Started(CZTBWork* work) {
  if (work->GetStatus() < kWorkStatus_Started) work->SetStatus(kWorkStatus_Started, true);
  Propagate(work);
}

void FollowUpWork(CZTBWork* work, uint32_t id, bool normal) {
  switch (id) {
    case kTimeFixedLevelUserSpecified:
      work->UpdateTimeFixedLevelRecursive(0);
      return;
    case kUEST:
      work->UpdateTotalOperationUEST();
      return;
    case kULET:
      work->UpdateTotalOperationULET();
      return;
    case kUProductionTime:
      work->GetUProductionTime();
      return;
    case kStatus: case kResultObtainTime: case kResultTimeSeries: case kResultStartTime:
    case kResultMainRes: case kTimeFixedFlag: case kResultRecursiveFlag: case kResultProgress:
    case kResultEndTime: case kResultQty: case kResultQtyAdditional:
      break;
    default:
      return;
  }
  if (!normal) {
    Fix(work);
    return;
  }
  switch (id) {
    case kStatus:
      ClearResultsForStatus(work, true);
      Propagate(work);
      return;
    case kResultObtainTime:
      if (IsValidTime(work->GetResultObtainTime())) return Started(work);
      work->ClearDescendantResultObtainTime();
      return Fix(work);
    case kResultTimeSeries:
    case kResultStartTime:
      if (HasValidResultStart(work)) return Started(work);
      work->ClearDescendantResultStartTime();
      return Fix(work);
    case kResultMainRes:
      if (work->GetResultMainRes() != nullptr) return Started(work);
      work->ClearDescendantResultMainRes();
      return Fix(work);
    case kTimeFixedFlag: {
      // Looked up per change: a kept pointer would outlive its document.
      CZTSynchroChangeSet* changeSet = ActiveChangeSet();
      SetWorkFixFlags(work, work->GetTimeFixedFlag() != 0, false, true, changeSet, true);
      return Fix(work);
    }
    case kResultRecursiveFlag:
      return Propagate(work);
    case kResultProgress:
      if (work->GetResultProgress() != DBL_MAX) return Started(work);
      work->ClearDescendantResultProgress();
      return Fix(work);
    case kResultEndTime:
      if (HasCompletedTimeSeries(work)) {
        if (work->GetStatus() < kWorkStatus_Completed) work->SetStatus(kWorkStatus_Completed, true);
        return Propagate(work);
      }
      work->ClearDescendantResultEndTime();
      return Fix(work);
    case kResultQty:
    case kResultQtyAdditional:
      if (work->GetTotalResultQty() != DBL_MAX) return Started(work);
      work->ClearDescendantResultQty();
      return Fix(work);
    default:
      return;
  }
}

}  // namespace

bool IsCommandManagerInNormalMode() {
  const CZTCommandManager* manager = GetCommandManager();
  return manager != nullptr && manager->mode == kCommandMode_Normal && !manager->giveUp;
}

void FollowUpWorkPropertyChange(const std::vector<CZTObject*>& objects, uint32_t propertyID) {
  if (propertyID == kQtyFixedLevelUserSpecified) {
    for (CZTObject* object : objects) {
      if (CZTBWork* work = ToWork(object)) work->UpdateQtyFixedLevelRecursive();
      else if (IsItemWorkInstruction(object)) static_cast<CZTBItemWorkInstruction*>(object)->UpdateQtyFixedLevel();
    }
    return;
  }
  const bool normal = IsCommandManagerInNormalMode();
  for (CZTObject* object : objects)
    if (CZTBWork* work = ToWork(object)) FollowUpWork(work, propertyID, normal);
}

void InstallPropertyFollowUps() {
  SetWorkPropertyChangeHandler(&FollowUpWorkPropertyChange);
  SetOrderPropertyChangeHandler(&OnOrderPropertyChanged);
}

// ---------------------------------------------------------------------------
// Result clearing and fix flags

bool ClearResultsForStatus(CZTBWork* work, bool record) {
  if (work == nullptr) return true;
  const int32_t status = work->GetStatus();
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  if (status < kWorkStatus_Started) {
    for (uint32_t id : {kResultQty, kResultQtyAdditional, kResultProgress, kResultStartTime, kResultEndTime,
                        kResultTimeSeries, kResultObtainTime})
      if (work->GetValueCount(id) > 0) UndoableRemoveAllPropertyValues(work, id, changeSet, record);
    if (work->GetValueCount(kResultMainRes) > 0)
      UndoableRemoveAllObjectLinks(work, kResultMainRes, changeSet, record, false);
    return true;
  }
  if (status != kWorkStatus_Started) return true;
  CZTValue value;
  if (work->GetValueCount(kResultTimeSeries) == 0 || !work->GetPropertyValue(kResultTimeSeries, value, 1) ||
      value.GetType() != kValueTypeTimeSeries)
    return true;
  auto* stored = static_cast<TimeSeriesList*>(value.GetRecord());
  std::vector<UTime> entries = stored->Entries();
  if (entries.empty() || entries.size() % 2 != 0 || !IsValidTime(entries.back())) return true;
  entries.pop_back();
  if (!entries.empty() && !IsValidTime(entries.back())) entries.pop_back();
  if (!record) {
    stored->Entries() = std::move(entries);
    return true;
  }
  UndoableRemoveAllPropertyValues(work, kResultTimeSeries, changeSet, true);
  UndoablePutPropertyValue(work, kResultTimeSeries,
                           CZTValue(kValueTypeTimeSeries, new TimeSeriesList(std::move(entries))), 1, changeSet,
                           true);
  return true;
}

void SetFixFlagsInTree(CZTBWork* work, bool on, bool res, bool time, std::vector<CZTBWork*>* out,
                       bool record) {
  if (work == nullptr) return;
  if (work->IsOperation() || work->IsOperationGroup()) {
    if (res) WriteFirst(work, kResFixedFlag, CZTValue(CZTEnum(on ? 1 : 0)), record);
    if (time) {
      CZTValue flag;
      flag.SetBool(on);
      WriteFirst(work, kTimeFixedFlag, flag, record);
    }
    if (out != nullptr) out->push_back(work);
  }
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  for (CZTBWork* child : children) SetFixFlagsInTree(child, on, res, time, out, record);
}

void SetWorkFixFlags(CZTBWork* work, bool on, bool res, bool time, CZTSynchroChangeSet* changeSet,
                     bool record) {
  if (changeSet == nullptr) {
    SetFixFlagsInTree(work, on, res, time, nullptr, record);
    return;
  }
  std::vector<CZTBWork*> written;
  SetFixFlagsInTree(work, on, res, time, &written, record);
  std::sort(written.begin(), written.end());
  written.erase(std::unique(written.begin(), written.end()), written.end());
  if (written.empty()) return;
  const std::vector<CZTObject*> objects(written.begin(), written.end());
  changeSet->AddPropertyChanges(objects, {kTimeFixedFlag, kResFixedFlag});
}
