// The order's status summarised from its operations and pushed into them.
#include <algorithm>
#include <climits>

#include "business/order/ztborder.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kResultsOrderStarted = 50;
constexpr int32_t kResultsOrderCompleted = 100;

CZTSynchroChangeSet* ResultsChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

void StartWithChildren(CZTBWork* work, int32_t status, bool record) {
  work->SetStatus(status, record);
  CZTBResultInfo info;
  info.Status = status;
  work->ApplyStatusToChildren(info, record);
}

// The first child when it is a work.
CZTBWork* FirstChildWork(const CZTObject* object) {
  std::vector<CZTObject*> children;
  object->GetChildList(children);
  return children.empty() ? nullptr : ToWork(children.front());
}

}  // namespace

int32_t CZTBOrder::GetOrderStatus() const {
  CZTValue value;
  if (GetValueCount(kZTBOrder_Status) == 0 || !GetPropertyValue(kZTBOrder_Status, value, 1)) return INT_MAX;
  return value.GetInt4();
}

bool CZTBOrder::SetStatus(int32_t status, bool record) {
  const CZTValue value{CZTEnum(status)};
  const int32_t current = GetOrderStatus();
  if (current != INT_MAX) {
    if (current == status) return true;
    return UndoableModifyPropertyValue(this, kZTBOrder_Status, value, 1, ResultsChangeSet(), record);
  }
  if (status == 0) return true;
  return UndoablePutPropertyValue(this, kZTBOrder_Status, value, 1, ResultsChangeSet(), record);
}

void CZTBOrder::PropagateResults(bool record) {
  const int32_t status = GetOrderStatus();
  if (status == kResultsOrderCompleted) {
    std::vector<CZTBWork*> operations;
    CollectOperations(this, operations, true);
    CZTBResultInfo info;
    info.Status = kWorkStatus_Completed;
    for (CZTBWork* operation : operations) {
      operation->CZTBWork::SetStatus(kWorkStatus_Completed, record);
      if (!operation->IsSplitOperation()) operation->ApplyStatusToChildren(info, record);
    }
  } else if (status == kResultsOrderStarted) {
    std::vector<CZTBWork*> operations;
    CollectOperations(this, operations, false);
    for (CZTBWork* operation : operations)
      if (operation->IsStartedOrCompleted()) return;
    CZTBWork* first = FirstChildWork(this);
    if (first != nullptr && first->IsSplitOperationRoot()) first = FirstChildWork(first);
    if (first != nullptr) StartWithChildren(first, kWorkStatus_Started, record);
  }
}

void CZTBOrder::UpdateStatusFromChildren(bool record) {
  std::vector<CZTBWork*> operations;
  CollectOperations(this, operations, true);
  int32_t status = 0;
  if (!operations.empty()) {
    bool allCompleted = true;
    bool anyProgress = false;
    for (const CZTBWork* operation : operations) {
      const int32_t s = operation->GetStatus();
      if (s == kWorkStatus_Completed || s == kWorkStatus_Started) anyProgress = true;
      if (s != kWorkStatus_Completed) allCompleted = false;
    }
    status = allCompleted ? kResultsOrderCompleted : anyProgress ? kResultsOrderStarted : 0;
  }
  SetStatus(status, record);
}

int32_t CZTBOrder::UpdateQtyFixedLevel() {
  const int32_t user = GetQtyFixedLevelUserSpecified();
  if (user != INT_MAX) {
    SetQtyFixedLevel(user);
    return user;
  }
  CZTObject* project = GetProjectOf();
  const int32_t status = GetOrderStatus();
  int32_t base = 0;
  if (status == kResultsOrderStarted) base = project ? GetAsInteger(project, kProject_QtyFixedLevel_Started, 1, 40) : 40;
  else if (status == kResultsOrderCompleted) base = project ? GetAsInteger(project, kProject_QtyFixedLevel_Complete, 1, 50) : 50;
  const int32_t orderLevel = project ? GetAsInteger(project, kProject_QtyFixedLevel_Order, 1, 0) : 0;
  int32_t level = base;
  if (orderLevel != INT_MAX || base == INT_MAX) level = std::max(base, orderLevel);
  SetQtyFixedLevel(level);
  return level;
}
