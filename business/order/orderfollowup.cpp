#include "business/order/orderfollowup.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "business/work/workfollowup.h"
#include "business/work/workresultids.h"
#include "business/order/ztborder.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kOrderEST = 1188;
constexpr uint32_t kOrderLET = 1194;
constexpr uint32_t kOrderQtyFixedLevelUserSpecified = 1450;
constexpr uint32_t kOrderResultProgress = 4074;
constexpr uint32_t kOrderResultObtainTime = 4075;
constexpr int32_t kOrderStarted = 50;
constexpr int32_t kOrderCompleted = 100;

CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

bool IsOrderObject(CZTObject* object) {
  return object != nullptr && (object->GetClassNumber() == kZTBOrder || ToOrder(object) != nullptr);
}

// INT_MAX when unset.
int32_t OrderStatus(CZTObject* order) {
  CZTValue value;
  if (order->GetValueCount(kZTBOrder_Status) == 0 || !order->GetPropertyValue(kZTBOrder_Status, value, 1))
    return INT_MAX;
  return value.GetInt4();
}

UTime OrderTime(CZTObject* order, uint32_t id) {
  UTime t = INT_MAX;
  GetAsTime(order, id, 1, t, INT_MAX);
  return t;
}

void UpdateOrderFixedLevels(CZTObject* order) {
  if (CZTBWork* work = ToWork(order)) work->UpdateFixedLevels();
}

void PropagateOrderResults(CZTObject* order) {
  if (CZTBOrder* typed = ToOrder(order)) typed->PropagateResults(true);
  else Logger::Instance().Print(2, L"An order object without the order class cannot pass its results on");
}

void WriteOrderStatus(CZTObject* order, int32_t status, bool record) {
  if (CZTBOrder* typed = ToOrder(order)) {
    typed->SetStatus(status, record);
    return;
  }
  const CZTValue value{CZTEnum(status)};
  if (order->GetValueCount(kZTBOrder_Status) > 0)
    UndoableModifyPropertyValue(order, kZTBOrder_Status, value, 1, ActiveChangeSet(), record);
  else
    UndoablePutPropertyValue(order, kZTBOrder_Status, value, 1, ActiveChangeSet(), record);
}

void RaiseStatus(CZTObject* order, int32_t status) {
  const int32_t current = OrderStatus(order);
  const bool raised = current == INT_MAX || current < status;
  if (raised) WriteOrderStatus(order, status, true);
  CZTValue type;
  const int32_t orderType =
      order->GetValueCount(kZTBOrder_OrderType) > 0 && order->GetPropertyValue(kZTBOrder_OrderType, type, 1)
          ? type.GetInt4()
          : 0;
  if (orderType >= 0 && orderType <= 3) {
    PropagateOrderResults(order);
    if (raised) UpdateOrderFixedLevels(order);
  }
}

void ForEachOperation(CZTObject* order, void (*f)(CZTBWork*)) {
  std::vector<CZTBWork*> operations;
  CZTBOrder::CollectOperations(order, operations, true);
  for (CZTBWork* operation : operations) f(operation);
}

}  // namespace

void ClearOrderResults(CZTObject* order) {
  if (order == nullptr) return;
  const int32_t status = OrderStatus(order);
  if (status == kOrderCompleted) return;
  std::vector<uint32_t> ids;
  if (status != INT_MAX && status != 0)
    ids = {kZTBOrder_ResultEndTime, kZTBOrder_ResultQty};
  else
    ids = {kOrderResultObtainTime, kZTBOrder_ResultStartTime, kZTBOrder_ResultEndTime, kZTBOrder_ResultQty,
           kOrderResultProgress};
  for (uint32_t id : ids)
    if (order->GetValueCount(id) > 0) UndoableRemoveAllPropertyValues(order, id, ActiveChangeSet(), true);
}

void CompleteOrderFromResult(CZTObject* order, bool record) {
  if (order == nullptr || order->GetValueCount(kZTBOrder_ResultQty) == 0) return;
  if (OrderStatus(order) != kOrderCompleted) WriteOrderStatus(order, kOrderCompleted, record);
  CZTValue type;
  if (order->GetValueCount(kZTBOrder_OrderType) > 0 && order->GetPropertyValue(kZTBOrder_OrderType, type, 1) &&
      type.GetInt4() == 1)
    PropagateOrderResults(order);
}

void OnOrderPropertyChanged(const std::vector<CZTObject*>& objects, uint32_t propertyID) {
  const bool normal = IsCommandManagerInNormalMode();
  for (CZTObject* order : objects) {
    if (!IsOrderObject(order)) continue;
    switch (propertyID) {
      case kOrderEST:
        ForEachOperation(order, [](CZTBWork* w) { w->UpdateTotalOperationUEST(); });
        break;
      case kOrderLET:
        ForEachOperation(order, [](CZTBWork* w) { w->UpdateTotalOperationULET(); });
        break;
      case kZTBOrder_Status:
        if (normal) {
          ClearOrderResults(order);
          PropagateOrderResults(order);
        }
        UpdateOrderFixedLevels(order);
        break;
      case kZTBOrder_ResultStartTime:
        if (normal && zt_work::IsValidTime(OrderTime(order, propertyID))) RaiseStatus(order, kOrderStarted);
        break;
      case kZTBOrder_ResultEndTime:
        if (normal && zt_work::IsValidTime(OrderTime(order, propertyID))) RaiseStatus(order, kOrderCompleted);
        break;
      case kZTBOrder_ResultQty:
        if (normal) CompleteOrderFromResult(order, true);
        UpdateOrderFixedLevels(order);
        break;
      case kOrderQtyFixedLevelUserSpecified:
        if (CZTBWork* work = ToWork(order)) work->UpdateQtyFixedLevelRecursive();
        break;
      case kOrderResultProgress: {
        const double progress = GetAsDouble(order, propertyID, 1, DBL_MAX);
        if (normal && progress != DBL_MAX && progress >= 1e-6) RaiseStatus(order, kOrderStarted);
        break;
      }
      case kOrderResultObtainTime:
        if (normal && zt_work::IsValidTime(OrderTime(order, propertyID))) RaiseStatus(order, kOrderStarted);
        break;
      default:
        break;
    }
  }
}

void OnOrderGroupPropertyChanged(CZTObject* order, uint32_t propertyID) {
  constexpr uint32_t kOrderGroupCode = 3602;
  constexpr uint32_t kOrderGroup = 3603;
  if (order == nullptr) return;
  if (propertyID != kOrderGroupCode && propertyID != kOrderGroup && order->GetValueCount(kZTBOrder_GroupMember) == 0)
    return;
  const CZTValue value{CZTEnum(kOrderTypeGroupOrder)};
  if (order->GetValueCount(kZTBOrder_OrderType) > 0)
    UndoableModifyPropertyValue(order, kZTBOrder_OrderType, value, 1, ActiveChangeSet(), true);
  else
    UndoablePutPropertyValue(order, kZTBOrder_OrderType, value, 1, ActiveChangeSet(), true);
}

namespace {

// Whether a piece of a split operation carries a status beyond Scheduled or
// any result.
bool HasProgressOrResult(const CZTBWork* work) {
  return work->GetStatus() > kWorkStatus_Scheduled || work->GetTotalResultQty() != DBL_MAX ||
         zt_work::IsValidTime(work->GetResultStartTime()) || zt_work::IsValidTime(work->GetResultEndTime()) ||
         zt_work::IsValidTime(work->GetResultObtainTime()) || work->GetResultProgress() != DBL_MAX ||
         work->GetResultMainRes() != nullptr;
}

}  // namespace

void ApplyOrderResults(CZTObject* order, bool upstream, const std::unordered_set<int32_t>* ids) {
  if (order == nullptr) return;
  std::vector<CZTBWork*> operations;
  CZTBOrder::CollectOperations(order, operations, true);
  for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
    CZTBWork* operation = *it;
    if (upstream) {
      // Waits for ComputePegTimeConstraint.
      Logger::Instance().Print(2, L"Passing an operation's completion upstream waits for ComputePegTimeConstraint");
      return;
    }
    if (ids != nullptr && !ids->empty() && ids->count(operation->GetObjectID()) == 0) continue;
    if (operation->IsSplitOperationRoot()) {
      std::vector<CZTBWork*> pieces;
      operation->GetChildWorks(pieces);
      if (std::any_of(pieces.begin(), pieces.end(), HasProgressOrResult)) continue;
    }
    operation->ApplyResultInfo(operation->GetResultInfo());
  }
}
