// Work times derived from the use instructions of its tasks.
#include <climits>
#include <cmath>

#include "business/work/ztbinstruction.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr UTime kNoTime = INT_MAX;

bool IsValidWorkTime(UTime t) { return t >= 86400 && t <= INT_MAX - 86400; }

bool IsSetupKind(int32_t type) { return type == kWorkTypeSetupTask || type == kWorkTypeSeqDependentSetupTask; }
bool IsTeardownKind(int32_t type) { return type == kWorkTypeTeardownTask; }
bool IsProductionKind(int32_t type) { return type == kWorkTypeProductionTask; }

// Earliest (or latest) valid answer over the children.
template <typename Getter>
UTime CombineOverChildren(const CZTBWork& work, Getter get, bool earliest) {
  std::vector<CZTBWork*> children;
  work.GetChildWorks(children);
  UTime result = kNoTime;
  for (CZTBWork* child : children) {
    const UTime t = (child->*get)();
    if (!IsValidWorkTime(t)) continue;
    if (!IsValidWorkTime(result) || (earliest ? t < result : t > result)) result = t;
  }
  return result;
}

UTimeSpan SumFirstUseOfLeaves(CZTBWork& work, bool (*matches)(int32_t)) {
  if (work.IsSplitOperationRoot()) return INT_MAX;
  std::vector<CZTObject*> leaves;
  work.CollectLeafWorks(leaves, true);
  int64_t sum = 0;
  bool any = false;
  for (CZTObject* leaf : leaves) {
    CZTBWork* task = ToWork(leaf);
    if (task == nullptr || !matches(task->GetWorkType()) || task->GetUseInstructionCount() == 0) continue;
    sum += task->GetUseInstruction(0)->GetTotalUseTime();
    any = true;
  }
  if (!any) return INT_MAX;
  return sum > INT_MAX || sum < INT_MIN ? INT_MAX : static_cast<UTimeSpan>(sum);
}

UTimeSpan FirstLeafTimeByResQty(CZTBWork& work, bool (*matches)(int32_t)) {
  if (work.IsSplitOperationRoot()) return INT_MAX;
  // Leaves in tree order: a fixed order, so the same task answers each time.
  std::vector<CZTObject*> leaves;
  work.CollectLeafWorks(leaves, false);
  CZTBWork* task = nullptr;
  for (CZTObject* leaf : leaves) {
    CZTBWork* candidate = ToWork(leaf);
    if (candidate != nullptr && matches(candidate->GetWorkType())) {
      task = candidate;
      break;
    }
  }
  if (task == nullptr || task->GetUseInstructionCount() == 0) return INT_MAX;
  for (int32_t i = 0; i < task->GetUseInstructionCount(); ++i) {
    CZTBUseInstruction* use = task->GetUseInstruction(i);
    CZTBResource* resource = use->GetResource();
    if (resource != nullptr && resource->IsAccordingToResQty()) {
      const double load = std::round(use->SumRemainingUse(INT_MAX));
      return load > INT_MAX || load < INT_MIN ? INT_MAX : static_cast<UTimeSpan>(load);
    }
  }
  return task->GetUseInstruction(0)->GetTotalUseTime();
}

}  // namespace

UTime CZTBWork::GetFirstUseStartTime() const {
  for (int32_t i = 0; i < GetUseInstructionCount(); ++i)
    if (IsValidWorkTime(GetUseInstruction(i)->GetStartTime())) return GetUseInstruction(i)->GetStartTime();
  return kNoTime;
}

UTime CZTBWork::GetFirstUseEndTime() const {
  for (int32_t i = 0; i < GetUseInstructionCount(); ++i)
    if (IsValidWorkTime(GetUseInstruction(i)->GetEndTime())) return GetUseInstruction(i)->GetEndTime();
  return kNoTime;
}

UTime CZTBWork::GetEarliestUseStartTime() const {
  if (GetWorkType() == kWorkTypeProductionTask && !IsOrder()) return GetFirstUseStartTime();
  return CombineOverChildren(*this, &CZTBWork::GetEarliestUseStartTime, true);
}

UTime CZTBWork::GetLatestUseEndTime() const {
  if (GetWorkType() == kWorkTypeProductionTask && !IsOrder()) return GetFirstUseEndTime();
  return CombineOverChildren(*this, &CZTBWork::GetLatestUseEndTime, false);
}

UTimeSpan CZTBWork::GetSetupTime() { return SumFirstUseOfLeaves(*this, IsSetupKind); }

UTimeSpan CZTBWork::GetTeardownTime() { return SumFirstUseOfLeaves(*this, IsTeardownKind); }

UTimeSpan CZTBWork::GetSetupTimeByResQty() { return FirstLeafTimeByResQty(*this, IsSetupKind); }

UTimeSpan CZTBWork::GetProductionTimeByResQty() { return FirstLeafTimeByResQty(*this, IsProductionKind); }

UTimeSpan CZTBWork::GetTeardownTimeByResQty() { return FirstLeafTimeByResQty(*this, IsTeardownKind); }

CZTObject* CZTBWork::GetSelectorMaster() const {
  CZTValue value;
  if (GetValueCount(kZTBWork_SelectorMaster) <= 0 || !GetPropertyValue(kZTBWork_SelectorMaster, value, 1) ||
      value.GetType() != kValueTypeObject)
    return nullptr;
  CZTObject* master = value.GetObject();
  return master != nullptr && master->GetClassNumber() == kZTBMaster ? master : nullptr;
}

void CZTBWork::SetUProductionTime(UTimeSpan span) {
  const CZTValue value = CZTValue::FromTimeSpan(span);
  if (GetValueCount(kZTBOperation_UProductionTime) > 0)
    ModifyPropertyValue(kZTBOperation_UProductionTime, value, 1);
  else
    PutPropertyValue(kZTBOperation_UProductionTime, value, 0);
}

CZTBUseInstruction* CZTBWork::GetFirstChildUseInstruction() const {
  std::vector<CZTObject*> children;
  GetChildList(children);
  CZTBWork* first = children.empty() ? nullptr : ToWork(children.front());
  return first != nullptr && first->GetUseInstructionCount() > 0 ? first->GetUseInstruction(0) : nullptr;
}
