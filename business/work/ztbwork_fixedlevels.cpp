// Time and quantity fixed levels of works and the totals of the user time
// bounds.
#include <algorithm>
#include <climits>

#include "business/work/workresultids.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "business/order/ztborder.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

using namespace zt_work;

namespace {

constexpr uint32_t kProjectQtyFixedLevelNormal = 265;
constexpr uint32_t kProjectQtyFixedLevelSplitRoot = 1842;
constexpr uint32_t kItemTimeFixedLevelNormal = 523;
constexpr uint32_t kItemQtyFixedLevelNormal = 529;
constexpr uint32_t kItemQtyFixedLevelSplitRoot = 1841;
constexpr uint32_t kOrderEST = 1188;
constexpr uint32_t kOrderLET = 1194;
constexpr uint32_t kOrderHalfwayProcess = 1190;

CZTBProject* WorkProjectOf(const CZTObject* object) {
  return dynamic_cast<CZTBProject*>(const_cast<CZTObject*>(object)->GetProjectOf());
}

bool StoredLevel(const CZTObject* object, uint32_t id, int32_t& out) {
  CZTValue value;
  if (object->GetValueCount(id) == 0 || !object->GetPropertyValue(id, value, 1)) return false;
  out = value.GetInt4();
  return true;
}

void StoreInt(CZTObject* object, uint32_t id, int32_t level) {
  if (object->GetValueCount(id) > 0) object->ModifyPropertyValue(id, CZTValue(level), 1);
  else object->PutPropertyValue(id, CZTValue(level), 1);
}

// The stored value, else the definition's default, else the constant.
int32_t Setting(CZTObject* object, uint32_t id, int32_t constant) {
  return object ? GetAsInteger(object, id, 1, constant) : constant;
}

int32_t LowerBound(int32_t level, int32_t bound) {
  if (bound == INT_MAX) return level;
  if (level == INT_MAX) return bound;
  return std::max(level, bound);
}

bool HasInternalPeg(const CZTBItemInstruction* instruction) {
  for (int32_t i = 0, n = instruction->GetPegCount(); i < n; ++i) {
    CZTObject* peg = instruction->GetPeg(i);
    if (peg != nullptr && GetAsEnum(peg, kZTBPeg_Type, 1, -1) == 0) return true;
  }
  return false;
}

void CollectInputsRecursive(const CZTBWork* work, std::vector<CZTBInputWorkInstruction*>& out) {
  work->GetInputInstructions(out);
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  for (CZTBWork* child : children) CollectInputsRecursive(child, out);
}

// Entries of the order's halfway process refine the bounds; meanwhile they
// are reported once per call instead of silently ignored.
// Waits for MatchHalfwayProcessEntries.
void NoteHalfwayProcess(CZTObject* order) {
  if (order != nullptr && order->GetValueCount(kOrderHalfwayProcess) > 0)
    Logger::Instance().Print(2, L"Halfway-process entries of an order are not applied to work bounds yet");
}

UTime OrderTime(CZTObject* order, uint32_t id) {
  UTime t = INT_MAX;
  if (id == kOrderLET)
    if (CZTBOrder* typed = ToOrder(order)) return typed->GetLET();
  GetAsTime(order, id, 1, t, INT_MAX);
  return t;
}

}  // namespace

// The project's and the item's quantity fixed level for a work's status.
static int32_t ProjectStatusQtyFixedLevel(CZTObject* project, const CZTBWork* work) {
  if (work == nullptr) return INT_MAX;
  const int32_t bound =
      work->IsSplitOperationRoot() ? Setting(project, kProjectQtyFixedLevelSplitRoot, INT_MAX) : INT_MAX;
  int32_t level = INT_MAX;
  switch (work->GetStatus()) {
    case kWorkStatus_Scheduled: level = Setting(project, kProject_QtyFixedLevel_Scheduled, 0); break;
    case kWorkStatus_Instructed: level = Setting(project, kProject_QtyFixedLevel_Instructed, 20); break;
    case kWorkStatus_Frozen: level = Setting(project, kProject_QtyFixedLevel_Decided, 30); break;
    case kWorkStatus_Started: level = Setting(project, kProject_QtyFixedLevel_Started, 40); break;
    case kWorkStatus_Completed: level = Setting(project, kProject_QtyFixedLevel_Complete, 50); break;
    default: break;
  }
  return LowerBound(level, bound);
}

static int32_t ItemStatusQtyFixedLevel(CZTObject* item, const CZTBWork* work) {
  if (item == nullptr || work == nullptr) return INT_MAX;
  uint32_t id = 0;
  switch (work->GetStatus()) {
    case kWorkStatus_Scheduled: id = 530; break;
    case kWorkStatus_Instructed: id = 528; break;
    case kWorkStatus_Frozen: id = 527; break;
    case kWorkStatus_Started: id = 526; break;
    case kWorkStatus_Completed: id = 525; break;
    default: break;
  }
  const int32_t level = id ? Setting(item, id, INT_MAX) : INT_MAX;
  const int32_t bound = work->IsSplitOperationRoot() ? Setting(item, kItemQtyFixedLevelSplitRoot, INT_MAX) : INT_MAX;
  return LowerBound(level, bound);
}

// ---------------------------------------------------------------------------
// Time fixed level

uint8_t CZTBWork::GetTimeFixedFlag() const {
  CZTValue value;
  return GetValueCount(kTimeFixedFlag) > 0 && GetPropertyValue(kTimeFixedFlag, value, 1) ? value.GetByte() : 0;
}

void CZTBWork::SetTimeFixedLevel(int32_t level) { StoreInt(this, kTimeFixedLevel, level); }

int32_t CZTBWork::UpdateTimeFixedLevel(int32_t direction) {
  int32_t level = 0;
  if (StoredLevel(this, kTimeFixedLevelUserSpecified, level) && level != INT_MAX) {
    SetTimeFixedLevel(level);
    return level;
  }
  CZTBProject* project = WorkProjectOf(this);
  CZTBItem* item = GetMainOutputItem();
  const int32_t status = GetStatus();
  level = 0;
  if (GetTimeFixedFlag() != 0) {
    const int32_t fromItem = item ? Setting(item, kItemTimeFixedLevelNormal, INT_MAX) : INT_MAX;
    level = fromItem != INT_MAX ? fromItem : (project ? project->GetTimeFixedLevelNormal() : 10);
  }
  // Only a direction the command gives is used: the order's own effective
  // direction belongs to the assignment layer.
  if (project != nullptr && GetOrder() != nullptr) {
    if (direction == kWorkAssignmentDirectionForward && HasNoInternalInputPegs())
      level = std::max(level, project->GetTimeFixedLevelForwardFirstOperation());
    else if (direction == kWorkAssignmentDirectionBackward && HasNoInternalOutputPegs())
      level = std::max(level, project->GetTimeFixedLevelBackwardFinalOperation());
  }
  const int32_t fromItem = item ? item->GetTimeFixedLevel(status) : INT_MAX;
  if (item != nullptr && fromItem != INT_MAX && status >= kWorkStatus_Scheduled && status <= kWorkStatus_Completed) {
    level = std::max(level, fromItem);
  } else if (project != nullptr) {
    const int32_t fromProject = project->GetTimeFixedLevelOfStatus(status);
    if (fromProject != INT_MAX) level = std::max(level, fromProject);
  }
  SetTimeFixedLevel(level);
  return level;
}

void CZTBWork::UpdateTimeFixedLevelRecursive(int32_t direction) {
  UpdateTimeFixedLevel(direction);
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  for (CZTBWork* child : children) child->UpdateTimeFixedLevelRecursive(direction);
}

// ---------------------------------------------------------------------------
// Quantity fixed level

void CZTBWork::SetQtyFixedLevel(int32_t level) { StoreInt(this, kQtyFixedLevel, level); }

int32_t CZTBWork::GetQtyFixedLevel() const {
  int32_t level = 0;
  return StoredLevel(this, kQtyFixedLevel, level) ? level : 0;
}

void CZTBWork::SetQtyFixedLevelUserSpecified(int32_t level) { StoreInt(this, kQtyFixedLevelUserSpecified, level); }

int32_t CZTBWork::GetQtyFixedLevelUserSpecified() const {
  int32_t level = INT_MAX;
  return StoredLevel(this, kQtyFixedLevelUserSpecified, level) ? level : INT_MAX;
}

int32_t CZTBWork::UpdateQtyFixedLevel() {
  if (IsTask()) return 0;
  const int32_t user = GetQtyFixedLevelUserSpecified();
  if (user != INT_MAX) {
    SetQtyFixedLevel(user);
    return user;
  }
  CZTBProject* project = WorkProjectOf(this);
  int32_t level = 0;
  if (HasNoInternalInputPegs()) {
    const int32_t v = Setting(project, kProject_QtyFixedLevel_FirstOperation, 0);
    if (v != INT_MAX) level = v;
  }
  CZTBItem* item = GetMainOutputItem();
  if (item != nullptr) {
    const int32_t m = ItemStatusQtyFixedLevel(item, this);
    if (m != INT_MAX) level = std::max(level, m);
  }
  if (GetTimeFixedFlag() != 0) {
    if (item != nullptr) {
      const int32_t v = Setting(item, kItemQtyFixedLevelNormal, INT_MAX);
      if (v != INT_MAX) level = std::max(level, v);
    }
    const int32_t v = Setting(project, kProjectQtyFixedLevelNormal, 0);
    if (v != INT_MAX) level = std::max(level, v);
  }
  const int32_t p = ProjectStatusQtyFixedLevel(project, this);
  if (p != INT_MAX) level = std::max(level, p);
  SetQtyFixedLevel(level);
  return level;
}

namespace {

void UpdateInstructionLevels(const CZTBWork* work) {
  std::vector<CZTBOutputWorkInstruction*> outputs;
  work->GetOutputInstructions(outputs);
  for (CZTBOutputWorkInstruction* output : outputs) output->UpdateQtyFixedLevel();
  std::vector<CZTBInputWorkInstruction*> inputs;
  work->GetInputInstructions(inputs);
  for (CZTBInputWorkInstruction* input : inputs) input->UpdateQtyFixedLevel();
}

}  // namespace

void CZTBWork::UpdateQtyFixedLevelRecursive() {
  UpdateQtyFixedLevel();
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  for (CZTBWork* child : children) child->UpdateQtyFixedLevelRecursive();
  UpdateInstructionLevels(this);
}

void CZTBWork::UpdateFixedLevels() {
  UpdateTimeFixedLevel(0);
  UpdateQtyFixedLevel();
  UpdateInstructionLevels(this);
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  for (CZTBWork* child : children) child->UpdateFixedLevels();
}

// ---------------------------------------------------------------------------
// Pegs and user time bounds

bool CZTBWork::HasNoInternalInputPegs() const {
  std::vector<CZTBInputWorkInstruction*> inputs;
  CollectInputsRecursive(this, inputs);
  return std::none_of(inputs.begin(), inputs.end(),
                      [](const CZTBInputWorkInstruction* i) { return i != nullptr && HasInternalPeg(i); });
}

bool CZTBWork::HasNoInternalOutputPegs() const {
  const CZTBWork* start = this;
  if (IsTask()) {
    while (start != nullptr && !start->IsOperationLike()) start = ToWork(start->GetParent());
    if (start == nullptr) return false;
  } else if (!IsOperationLike()) {
    return true;
  }
  std::vector<CZTBOutputWorkInstruction*> outputs;
  start->CollectOutputInstructionsRecursive(outputs);
  return std::none_of(outputs.begin(), outputs.end(),
                      [](const CZTBOutputWorkInstruction* o) { return o != nullptr && HasInternalPeg(o); });
}

void CZTBWork::SetTotalUEST(UTime time) {
  if (!IsValidTime(time)) {
    while (GetValueCount(kTotalUEST) > 0)
      if (!RemovePropertyValueAt(kTotalUEST, 1, false)) break;
    return;
  }
  if (GetValueCount(kTotalUEST) > 0) ModifyPropertyValue(kTotalUEST, CZTValue::FromTime(time), 1);
  else PutPropertyValue(kTotalUEST, CZTValue::FromTime(time), 1);
}

void CZTBWork::SetTotalULET(UTime time) {
  if (!IsValidTime(time)) {
    while (GetValueCount(kTotalULET) > 0)
      if (!RemovePropertyValueAt(kTotalULET, 1, false)) break;
    return;
  }
  if (GetValueCount(kTotalULET) > 0) ModifyPropertyValue(kTotalULET, CZTValue::FromTime(time), 1);
  else PutPropertyValue(kTotalULET, CZTValue::FromTime(time), 1);
}

bool CZTBWork::UpdateTotalOperationUEST() {
  UTime a = INT_MAX;
  GetAsTime(this, kUEST, 1, a, INT_MAX);
  if (!IsValidTime(a)) a = INT_MAX;
  CZTObject* order = GetOrder();
  UTime c = INT_MAX;
  if (order != nullptr) {
    NoteHalfwayProcess(order);
    if (HasNoInternalInputPegs()) c = OrderTime(order, kOrderEST);
  }
  // Later of: an unset side gives way to the other.
  if (IsValidTime(c) && (!IsValidTime(a) || c > a)) a = c;
  SetTotalUEST(a);
  return true;
}

bool CZTBWork::UpdateTotalOperationULET() {
  UTime a = INT_MAX;
  GetAsTime(this, kULET, 1, a, INT_MAX);
  if (!IsValidTime(a)) a = INT_MAX;
  CZTObject* order = GetOrder();
  UTime c = INT_MAX;
  if (order != nullptr) {
    NoteHalfwayProcess(order);
    if (HasNoInternalOutputPegs()) c = OrderTime(order, kOrderLET);
  }
  if (IsValidTime(c) && (!IsValidTime(a) || c < a)) a = c;
  SetTotalULET(a);
  return true;
}

UTimeSpan CZTBWork::GetUProductionTime() {
  while (GetValueCount(kTotalUProductionTime) > 0)
    if (!RemovePropertyValueAt(kTotalUProductionTime, 1, false)) break;
  UTimeSpan own = INT_MAX;
  GetAsTimeSpan(this, kUProductionTime, own, INT_MAX);
  if (GetValueCount(kUProductionTime) > 0 && own != INT_MAX) {
    PutPropertyValue(kTotalUProductionTime, CZTValue::FromTimeSpan(own), 1);
    return own;
  }
  NoteHalfwayProcess(GetOrder());
  return INT_MAX;
}

// ---------------------------------------------------------------------------
// Item work instructions

int32_t CZTBItemWorkInstruction::UpdateQtyFixedLevel() {
  const int32_t user = GetQtyFixedLevelUserSpecified();
  if (user != INT_MAX && user != -1) {
    SetQtyFixedLevel(user);
    return user;
  }
  const CZTBWork* work = ToWork(GetOwner());
  if (CZTBItem* item = GetItem()) {
    int32_t level = ItemStatusQtyFixedLevel(item, work);
    if (level != INT_MAX) {
      level = std::max(level, 0);
      SetQtyFixedLevel(level);
      return level;
    }
  }
  int32_t level = ProjectStatusQtyFixedLevel(GetOwner() ? GetOwner()->GetProjectOf() : nullptr, work);
  level = level == INT_MAX ? 0 : std::max(level, 0);
  SetQtyFixedLevel(level);
  return level;
}
