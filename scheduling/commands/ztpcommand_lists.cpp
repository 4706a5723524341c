#include "scheduling/commands/ztpcommand_lists.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/stepfeedback.h"
#include "scheduling/commands/viewselection.h"

namespace {

IZTPViewSelection* g_viewSelection = nullptr;

constexpr int32_t kOperationGroupTableID = 156;

CZTBProject* ListProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

void MarkNarrowed(IZTPCommand* command, bool on) {
  if (auto* container = dynamic_cast<CZTPCommand*>(command)) container->SetListsNarrowed(on);
}

// Replaces every value of the list by the objects, in their order.
void WriteObjectList(IZTPCommand* command, uint32_t propertyID,
                     const std::vector<CZTObject*>& objects) {
  if (command->GetValueCount(propertyID) > 0) command->RemovePropertyValueAt(propertyID, -1, false);
  for (CZTObject* object : objects) command->PutPropertyValue(propertyID, CZTValue(object), 0);
}

void ClearObjectList(IZTPCommand* command, uint32_t propertyID) {
  if (command->GetValueCount(propertyID) > 0) command->RemovePropertyValueAt(propertyID, -1, false);
}

// The objects of an inherited working list and the command that holds it.
IZTPCommand* ReadWorkingList(IZTPCommand* command, uint32_t propertyID,
                             std::vector<CZTObject*>& out) {
  std::vector<CZTValue> values;
  IZTPCommand* holder = IZTPCommand::GetInheritedObjectList(
      command, static_cast<uint16_t>(propertyID), values, kZTPDefaultSchedulingParameter, false,
      false);
  out.clear();
  out.reserve(values.size());
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeObject) out.push_back(value.GetObject());
  return holder;
}

bool IsListedOrderType(int32_t type) {
  switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 8:
      return true;
    default:
      return false;
  }
}

// The order's operations, split-operation roots replaced by their pieces.
void AppendOperations(CZTObject* order, std::vector<CZTObject*>& out) {
  std::vector<CZTBWork*> works;
  CZTBOrder::CollectOperations(order, works, false);
  out.insert(out.end(), works.begin(), works.end());
}

void SortUnique(std::vector<CZTObject*>& objects) {
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
}

bool IsOrderObject(CZTObject* object) {
  return object != nullptr && (object->GetClassNumber() == kZTBOrder || ToOrder(object) != nullptr);
}

std::wstring NameOf(const CZTObject* object) {
  if (object == nullptr) return std::wstring();
  InternedString text = GetObjectDisplayText(object, 2);
  return text ? std::wstring(text) : std::wstring();
}

void AddListMessage(int32_t id, const std::wstring& text) {
  CZTBProject* project = ListProject();
  if (project == nullptr) return;
  project->AddMessage(id, CZTStringPool::Instance().InternWString(std::wstring(text)), nullptr,
                      nullptr, nullptr, false);
}

// "%s ( LLC Min=%d / Max=%d )" and its variant without the upper bound.
std::wstring RangeText(const std::wstring& name, int32_t min, int32_t max, bool withMax) {
  char buffer[96];
  if (withMax)
    std::snprintf(buffer, sizeof buffer, " ( LLC Min=%d / Max=%d )", min, max);
  else
    std::snprintf(buffer, sizeof buffer, " ( LLC Min=%d )", min);
  std::wstring out = name;
  for (const char* p = buffer; *p; ++p) out += static_cast<wchar_t>(*p);
  return out;
}

// The low-level-code range of a filter: min inclusive (missing or
// 2147483647 means 0), max inclusive (missing or negative means none).
struct CodeRange {
  int32_t min = 0;
  int32_t max = INT_MAX;
  bool minFound = false;
  bool maxFound = false;
  bool Active() const { return min != 0 || max != INT_MAX; }
};

CodeRange ReadCodeRange(IZTPCommand* command) {
  CodeRange range;
  CZTValue value;
  if (IZTPCommand::GetInheritedProperty(command, kCommand_LowLevelCodeMin, value, false)) {
    range.minFound = true;
    if (value.GetType() == kValueTypeInt4 && value.GetInt4() != INT_MAX) range.min = value.GetInt4();
  }
  value.Reset();
  if (IZTPCommand::GetInheritedProperty(command, kCommand_LowLevelCodeMax, value, false)) {
    range.maxFound = true;
    if (value.GetType() == kValueTypeInt4 && value.GetInt4() >= 0) range.max = value.GetInt4();
  }
  return range;
}

// The item of an order: the member an order keeps, else the property value.
CZTObject* ItemOfOrder(CZTObject* order) {
  if (CZTBOrder* typed = ToOrder(order)) return typed->GetItem();
  CZTValue value;
  if (order->GetPropertyValue(kOrderProp_Item, value, 1) && value.GetType() == kValueTypeObject)
    return value.GetObject();
  return nullptr;
}

// An order without an item never passes; an item without a code counts as
// 2147483647.
bool OrderInCodeRange(CZTObject* order, const CodeRange& range) {
  if (order == nullptr) return false;
  CZTObject* item = ItemOfOrder(order);
  if (item == nullptr) return false;
  int32_t code = INT_MAX;
  if (CZTBItem* typed = ToItem(item)) {
    code = typed->GetLowLevelCode();
  } else {
    CZTValue value;
    if (item->GetPropertyValue(kZTBItem_LowLevelCode, value, 1) && value.GetType() == kValueTypeInt4)
      code = value.GetInt4();
  }
  return range.min <= code && code <= range.max;
}

CZTObject* OrderOfWork(CZTObject* object) {
  CZTBWork* work = ToWork(object);
  return work ? work->GetOrder() : nullptr;
}

// The filter expression of a parameter, with the command that supplied it.
struct FilterExpression {
  bool found = false;
  CZTExpression* expression = nullptr;  // null when empty
  IZTPCommand* holder = nullptr;
  CZTValue value;  // keeps the expression alive while the filter runs

  bool Passes(CZTObject* object) const {
    CZTValue result;
    if (expression->Evaluate(object, nullptr, holder, result, 1) != 0) return false;
    return result.ToBool();
  }
};

void ReadFilterExpression(IZTPCommand* command, uint32_t propertyID, FilterExpression& out) {
  out.holder = IZTPCommand::GetInheritedProperty(command, static_cast<uint16_t>(propertyID),
                                                 out.value, false);
  out.found = out.holder != nullptr;
  if (out.found && out.value.GetType() == kValueTypeExpression && out.value.GetRecord() != nullptr) {
    auto* expression = static_cast<CZTExpression*>(out.value.GetRecord());
    if (expression->GetCodeLength() > 0) out.expression = expression;
  }
}

}  // namespace

void SetViewSelection(IZTPViewSelection* selection) { g_viewSelection = selection; }
IZTPViewSelection* GetViewSelection() { return g_viewSelection; }

CZTPCommand_PrepareContextForAssignment::~CZTPCommand_PrepareContextForAssignment() = default;
CZTPCommand_FilterOrder::~CZTPCommand_FilterOrder() = default;
CZTPCommand_FilterOperation::~CZTPCommand_FilterOperation() = default;
CZTPCommand_UploadOperation::~CZTPCommand_UploadOperation() = default;
CZTPCommand_UploadSelectedOperation::~CZTPCommand_UploadSelectedOperation() = default;
CZTPCommand_UploadSelectedOrder::~CZTPCommand_UploadSelectedOrder() = default;

// ---------------------------------------------------------------------------
// Filling the lists

int32_t CZTPCommand_PrepareContextForAssignment::Execute(IZTPCommand* caller) {
  if (caller == nullptr) return kCommandResult_Done;
  StepStatusText status(L"Executing PrepareContextForAssignment Command");
  std::vector<CZTObject*> orders;
  if (CZTBProject* project = ListProject()) project->CollectOrders(orders);
  std::vector<CZTObject*> kept;
  kept.reserve(orders.size());
  for (CZTObject* order : orders) {
    if (order->IsInvalid()) {
      // An order made invalid only for harmless reasons is still scheduled.
      bool harmless = true;
      const int32_t reasons = order->GetValueCount(kZTBReasonToBeInvalidated);
      for (int32_t i = 1; harmless && i <= reasons; ++i) {
        CZTValue reason;
        order->GetPropertyValue(kZTBReasonToBeInvalidated, reason, i);
        const int32_t id = reason.GetInt4();
        harmless = id == kMsgOrderExplosionFailed || id == kMsgOrderWithoutCustomer ||
                   id == kMsgDuplicateAbsoluteInventory;
      }
      if (!harmless) continue;
    }
    kept.push_back(order);
  }
  WriteObjectList(caller, kCommand_OrderList, kept);
  ClearObjectList(caller, kCommand_OperationList);
  MarkNarrowed(caller, false);
  return kCommandResult_Done;
}

int32_t CZTPCommand_UploadOperation::Execute(IZTPCommand* caller) {
  if (caller == nullptr) return kCommandResult_Done;
  StepStatusText status(L"Executing UploadOperation Command");
  ClearObjectList(caller, kCommand_OperationList);
  std::vector<CZTObject*> operations;
  CZTBProject* project = ListProject();
  if (project != nullptr) {
    std::vector<CZTObject*> orders;
    project->CollectOrders(orders);
    for (CZTObject* order : orders) {
      if (order->IsInvalid() || !IsListedOrderType(CZTBOrder::GetOrderType(order))) continue;
      AppendOperations(order, operations);
    }
    if (CZTObject* groups = project->FindTableContainer(kOperationGroupTableID)) {
      std::vector<CZTObject*> children;
      groups->GetChildList(children);
      for (CZTObject* child : children)
        if (ToWork(child) != nullptr) operations.push_back(child);
    }
  }
  WriteObjectList(caller, kCommand_OperationList, operations);
  MarkNarrowed(caller, false);
  return kCommandResult_Done;
}

int32_t CZTPCommand_UploadSelectedOperation::Execute(IZTPCommand* caller) {
  if (caller == nullptr) return kCommandResult_Done;
  IZTPViewSelection* selection = GetViewSelection();
  const ZTPSelectionViewKind kind =
      selection ? selection->GetActiveViewKind() : ZTPSelectionViewKind::kNone;
  if (kind == ZTPSelectionViewKind::kNone) return kCommandResult_Done;
  StepStatusText status(L"Uploading Selected Operations ...");
  std::vector<CZTObject*> result;
  if (kind == ZTPSelectionViewKind::kTimeChart) {
    std::vector<CZTObject*> works;
    selection->GetSelectedWorks(works);
    for (CZTObject* work : works)
      if (CanEditObject(work)) result.push_back(work);
    std::vector<CZTObject*> orders;
    selection->GetSelectedObjectsOfClass(kZTBOrder, orders);
    for (CZTObject* order : orders)
      if (IsOrderObject(order) && CanEditObject(order)) AppendOperations(order, result);
    SortUnique(result);
    WriteObjectList(caller, kCommand_OperationList, result);
  } else if (kind == ZTPSelectionViewKind::kDispatchingView) {
    selection->GetSelectedWorks(result);
    selection->AddOperationsOfSelectedInstructions(result);
    SortUnique(result);
    WriteObjectList(caller, kCommand_OperationList, result);
  } else if (kind == ZTPSelectionViewKind::kTableView) {
    std::vector<CZTObject*> selected;
    selection->GetSelectedObjectsOfClass(kZTBWork, selected);
    for (CZTObject* object : selected) {
      CZTBWork* work = ToWork(object);
      if (work == nullptr) continue;
      const int32_t type = work->GetWorkType();
      if (type == kWorkTypeOperation || type == kWorkTypeOperationGroup) {
        result.push_back(work);
      } else if (type == kWorkTypeSplitOperationRoot) {
        std::vector<CZTBWork*> pieces;
        work->GetChildWorks(pieces);
        result.insert(result.end(), pieces.begin(), pieces.end());
      }
    }
    selected.clear();
    selection->GetSelectedObjectsOfClass(kZTBOrder, selected);
    for (CZTObject* order : selected)
      if (IsOrderObject(order)) AppendOperations(order, result);
    selected.clear();
    selection->GetSelectedObjectsOfClass(kZTBUseInstruction, selected);
    for (CZTObject* object : selected)
      if (auto* use = dynamic_cast<CZTBUseInstruction*>(object))
        if (CZTObject* operation = use->GetOperation()) result.push_back(operation);
    SortUnique(result);
    WriteObjectList(caller, kCommand_OperationList, result);
  }
  MarkNarrowed(caller, true);
  return kCommandResult_Done;
}

int32_t CZTPCommand_UploadSelectedOrder::Execute(IZTPCommand* caller) {
  if (caller == nullptr) return kCommandResult_Done;
  IZTPViewSelection* selection = GetViewSelection();
  const ZTPSelectionViewKind kind =
      selection ? selection->GetActiveViewKind() : ZTPSelectionViewKind::kNone;
  if (kind == ZTPSelectionViewKind::kNone) return kCommandResult_Done;
  // The same text as the operation form.
  StepStatusText status(L"Uploading Selected Operations ...");
  std::vector<CZTObject*> orders;
  bool fromView = true;
  if (kind == ZTPSelectionViewKind::kTimeChart) {
    selection->GetSelectedOrders(orders);
  } else if (kind == ZTPSelectionViewKind::kDispatchingView) {
    std::vector<CZTObject*> works;
    selection->GetSelectedWorks(works);
    selection->AddOperationsOfSelectedInstructions(works);
    SortUnique(works);
    for (CZTObject* work : works)
      if (CZTObject* order = OrderOfWork(work)) orders.push_back(order);
  } else if (kind == ZTPSelectionViewKind::kTableView) {
    std::vector<CZTObject*> selected;
    selection->GetSelectedObjects(selected);
    for (CZTObject* object : selected)
      if (IsOrderObject(object)) orders.push_back(object);
  } else {
    fromView = false;
  }
  if (fromView) {
    SortUnique(orders);
    orders.erase(std::remove_if(orders.begin(), orders.end(),
                                [](CZTObject* order) { return !CanEditObject(order); }),
                 orders.end());
    WriteObjectList(caller, kCommand_OrderList, orders);
  }
  MarkNarrowed(caller, true);
  return kCommandResult_Done;
}

// ---------------------------------------------------------------------------
// Filters

int32_t CZTPCommand_FilterOrder::Execute(IZTPCommand* caller) {
  if (caller == nullptr) return kCommandResult_Done;
  StepStatusText status(L"Executing FilterOrder Command");
  FilterExpression filter;
  ReadFilterExpression(this, kCommand_WorkFilterExpression, filter);
  const CodeRange range = ReadCodeRange(this);
  if (!filter.found && !range.Active()) return kCommandResult_Done;

  const std::wstring name = NameOf(this);
  StepProgress progress;
  std::unique_ptr<StepStatusText> filtering;

  // Order stage.
  std::vector<CZTObject*> orders;
  IZTPCommand* holder = ReadWorkingList(this, kCommand_OrderList, orders);
  const int64_t ordersBefore = static_cast<int64_t>(orders.size());
  int64_t ordersAfter = 0;
  if (!orders.empty()) {
    if (range.Active()) {
      if (ordersBefore > kFilterProgressThreshold)
        progress.Begin(RangeText(name, range.min, range.max, true), ordersBefore);
      std::vector<CZTObject*> kept;
      kept.reserve(orders.size());
      for (CZTObject* order : orders) {
        progress.Step();
        if (OrderInCodeRange(order, range)) kept.push_back(order);
      }
      orders.swap(kept);
    }
    if (filter.expression != nullptr) {
      if (static_cast<int64_t>(orders.size()) > kFilterProgressThreshold) {
        filtering = std::make_unique<StepStatusText>(L"Filtering Orders ...");
        progress.Begin(name, ordersBefore);
      }
      std::vector<CZTObject*> kept;
      kept.reserve(orders.size());
      for (CZTObject* order : orders) {
        progress.Step();
        if (filter.Passes(order)) kept.push_back(order);
      }
      orders.swap(kept);
    }
    if (holder != nullptr) {
      WriteObjectList(holder, kCommand_OrderList, orders);
      MarkNarrowed(holder, true);
    }
    ordersAfter = static_cast<int64_t>(orders.size());
  }

  // Operation stage: only when the order list's holder has operations.
  const bool operationStage =
      holder != nullptr && holder->GetValueCount(kCommand_OperationList) > 0;
  int64_t operationsBefore = 0;
  int64_t operationsAfter = 0;
  if (operationStage) {
    std::vector<CZTObject*> operations;
    IZTPCommand* operationHolder = ReadWorkingList(this, kCommand_OperationList, operations);
    operationsBefore = static_cast<int64_t>(operations.size());
    // Operations grouped by their order, so each order is tested once.
    std::vector<std::pair<CZTObject*, CZTObject*>> pairs;
    pairs.reserve(operations.size());
    for (CZTObject* operation : operations)
      if (CZTObject* order = OrderOfWork(operation)) pairs.emplace_back(order, operation);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto keepPairs = [&](auto&& passes) {
      std::vector<std::pair<CZTObject*, CZTObject*>> kept;
      kept.reserve(pairs.size());
      for (size_t i = 0; i < pairs.size();) {
        size_t end = i;
        while (end < pairs.size() && pairs[end].first == pairs[i].first) ++end;
        for (size_t k = i; k < end; ++k) progress.Step();
        if (passes(pairs[i].first)) kept.insert(kept.end(), pairs.begin() + i, pairs.begin() + end);
        i = end;
      }
      pairs.swap(kept);
    };
    if (range.Active()) {
      if (static_cast<int64_t>(pairs.size()) > kFilterProgressThreshold)
        progress.Begin(RangeText(name, range.min, range.max, true),
                       static_cast<int64_t>(pairs.size()));
      keepPairs([&](CZTObject* order) { return OrderInCodeRange(order, range); });
    }
    if (filter.expression != nullptr) {
      if (static_cast<int64_t>(pairs.size()) > kFilterProgressThreshold)
        progress.Begin(L"Filtering Operations by expressions...", static_cast<int64_t>(pairs.size()));
      keepPairs([&](CZTObject* order) { return filter.Passes(order); });
    }
    IZTPCommand* target = operationHolder ? operationHolder : caller;
    std::vector<CZTObject*> kept;
    kept.reserve(pairs.size());
    for (const auto& pair : pairs) kept.push_back(pair.second);
    WriteObjectList(target, kCommand_OperationList, kept);
    MarkNarrowed(target, true);
    operationsAfter = static_cast<int64_t>(kept.size());
  }
  progress.End();
  filtering.reset();

  std::wstring text = name + L" : " + FormatGroupedNumber(ordersBefore) + L" -> " +
                      FormatGroupedNumber(ordersAfter);
  if (operationStage)
    text += L" (operation " + FormatGroupedNumber(operationsBefore) + L" -> " +
            FormatGroupedNumber(operationsAfter) + L")";
  AddListMessage(kMsgFilterOrders, text);
  return kCommandResult_Done;
}

int32_t CZTPCommand_FilterOperation::Execute(IZTPCommand* caller) {
  if (caller == nullptr) return kCommandResult_Done;
  StepStatusText status(L"Executing FilterOperation Command");
  const std::wstring name = NameOf(this);
  std::vector<CZTObject*> operations;
  IZTPCommand* holder = ReadWorkingList(this, kCommand_OperationList, operations);
  const int64_t before = static_cast<int64_t>(operations.size());
  const CodeRange range = ReadCodeRange(this);
  FilterExpression filter;
  ReadFilterExpression(this, kCommand_OperFilterExpression, filter);
  const bool inForce = range.minFound || range.maxFound || filter.found;
  int64_t after = 0;
  if (before > 0) {
    StepProgress progress;
    if (range.Active()) {
      if (before > kFilterProgressThreshold)
        progress.Begin(RangeText(name, range.min, range.max, range.max != INT_MAX), before);
      std::vector<CZTObject*> kept;
      kept.reserve(operations.size());
      for (CZTObject* operation : operations) {
        progress.Step();
        if (OrderInCodeRange(OrderOfWork(operation), range)) kept.push_back(operation);
      }
      operations.swap(kept);
    }
    if (inForce && filter.found) {
      std::unique_ptr<StepStatusText> filtering;
      if (static_cast<int64_t>(operations.size()) > kFilterProgressThreshold) {
        filtering = std::make_unique<StepStatusText>(L"Filtering Operations by expression ...");
        progress.Begin(name, static_cast<int64_t>(operations.size()));
      }
      std::vector<CZTObject*> kept;
      kept.reserve(operations.size());
      for (CZTObject* operation : operations) {
        progress.Step();
        // An empty expression holds no condition: everything passes.
        if (filter.expression == nullptr || filter.Passes(operation)) kept.push_back(operation);
      }
      operations.swap(kept);
    }
    // A list read has a holder; the caller only guards against a lookup
    // that found values without naming where.
    IZTPCommand* target = holder ? holder : caller;
    WriteObjectList(target, kCommand_OperationList, operations);
    if (inForce) MarkNarrowed(target, true);
    after = static_cast<int64_t>(operations.size());
    progress.End();
  }
  AddListMessage(kMsgFilterOperations, name + L" : " + FormatGroupedNumber(before) + L" -> " +
                                           FormatGroupedNumber(after));
  return kCommandResult_Done;
}
