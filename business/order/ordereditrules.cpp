// What may be chosen for an order and in which direction it is assigned.
#include <cfloat>
#include <vector>

#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kEditUnofficialOrderRev = 809;
constexpr uint32_t kEditIsAbsoluteInventoryFromAutoCalc = 873;
constexpr uint32_t kEditForecastPurchaseOrder = 2911;
constexpr uint32_t kEditOrderVersion = 1218;
constexpr uint32_t kEditInputVersion = 1101;
constexpr uint32_t kEditReplenishmentForInventoryMin = 1557;
constexpr uint32_t kEditAssignmentDirection = 1180;
constexpr uint32_t kEditPriority = 1201;
constexpr int32_t kEditInputInstructionClass = 22;
constexpr int32_t kEditOutputInstructionClass = 23;
constexpr int32_t kForecastOrderType = 7;

bool EditProjectIsMultiSite() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  return project != nullptr && project->IsMultiSite();
}

int32_t EditFirstInt(const CZTObject* object, uint32_t id, int32_t absent) {
  CZTValue value;
  if (object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1)) return value.GetInt4();
  return absent;
}

// The value's text; empty for a value that is none.
InternedString EditFirstText(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1) && value.GetType() == kValueTypeSymbol)
    return value.GetSymbol();
  return nullptr;
}

// The class number of the first entry of the order's own item instructions.
int32_t FirstItemInstructionClass(CZTObject* order) {
  CZTBWork* work = ToWork(order);
  if (work == nullptr) return -1;
  const std::vector<CZTObject*>* items = work->GetInstructions().GetItemVector();
  if (items == nullptr || items->empty() || items->front() == nullptr) return -1;
  return items->front()->GetClassNumber();
}

constexpr int32_t kByPriority = -1;

int32_t DirectionOf(int32_t value) {
  if (value == 1 || value == 5) return 1;
  if (value == 2 || value == 6) return 2;
  if (value == 0 || value == 3) return kByPriority;
  return 0;
}

// The default of the project's definition of the property, else the root's.
const CZTValue* EditDefinitionDefault(uint32_t id) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return nullptr;
  CZTProjectBase* project = root->GetActiveProject();
  CZTPropertyDef* def = project != nullptr ? project->FindPropertyDef(id) : nullptr;
  const CZTValue* fallback = def != nullptr ? def->GetDefaultValue() : nullptr;
  if (fallback != nullptr && !fallback->IsEmpty()) return fallback;
  CZTPropertyDef* rootDef = root->GetPropertyDef(id, false);
  fallback = rootDef != nullptr ? rootDef->GetDefaultValue() : nullptr;
  return fallback != nullptr && !fallback->IsEmpty() ? fallback : nullptr;
}

double EditNumber(const CZTValue& value) {
  return value.GetType() == kValueTypeFloat8 ? value.GetFloat8() : static_cast<double>(value.GetInt4());
}

// Priorities from 50 up to below 90 go backward, the rest forward.
int32_t DirectionByPriority(const CZTObject* order) {
  double priority = DBL_MAX;
  CZTValue value;
  if (order != nullptr && order->GetValueCount(kEditPriority) > 0 && order->GetPropertyValue(kEditPriority, value, 1))
    priority = EditNumber(value);
  else if (const CZTValue* fallback = EditDefinitionDefault(kEditPriority))
    priority = EditNumber(*fallback);
  return priority - 50.0 > -0.000001 && 90.0 - priority >= 0.000001 ? 2 : 1;
}

}  // namespace

void CZTBOrder::CollectSelectableOrderTypes(CZTObject* order, std::vector<int32_t>& out) {
  if (order == nullptr) return;
  const bool multiSite = EditProjectIsMultiSite();
  std::vector<CZTObject*> children;
  order->GetChildList(children);
  if (!children.empty()) {
    const int32_t type = GetOrderType(order);
    out.push_back(type);
    if (type == 4) out.insert(out.end(), {6, 8});
    else if (type == 6) out.insert(out.end(), {4, 8});
    return;
  }
  if (order->GetValueCount(kEditUnofficialOrderRev) > 0) {
    out.push_back(5);
    return;
  }
  if (EditFirstInt(order, kEditIsAbsoluteInventoryFromAutoCalc, 0) != 0) {
    out.push_back(4);
    return;
  }
  const int32_t first = FirstItemInstructionClass(order);
  if (first == kEditInputInstructionClass) {
    out.insert(out.end(), {4, 6, 8});
    if (!multiSite) out.push_back(0);
    return;
  }
  if (first == kEditOutputInstructionClass) {
    out.insert(out.end(), {4, 6, 8, 2});
    return;
  }
  if (order->GetValueCount(kZTBOrder_GroupMember) > 0) {
    out.push_back(9);
    return;
  }
  const bool hasType = order->GetValueCount(kZTBOrder_OrderType) > 0;
  if (hasType && order->GetValueCount(kEditForecastPurchaseOrder) > 0) {
    if (multiSite) out.push_back(kForecastOrderType);
    return;
  }
  const int32_t type = GetOrderType(order);
  if (hasType && !((type >= 0 && type <= 9) || type == 65535)) return;
  out.insert(out.end(), {1, 4, 6, 8, 5});
  if (!multiSite) out.push_back(0);
  out.push_back(2);
  if (multiSite) out.push_back(kForecastOrderType);
  out.push_back(9);
}

void CZTBOrder::CollectSelectablePeriodKinds(CZTObject* order, std::vector<int32_t>& out) {
  if (order == nullptr || GetOrderType(order) != kForecastOrderType) return;
  for (int32_t week = 100; week <= 109; ++week) out.push_back(week);
  for (int32_t month = 1; month <= 12; ++month) out.push_back(month);
  out.push_back(13);
}

bool CZTBOrder::IsInputInstructionVersionAllowed(CZTObject* order, CZTObject* masterInput) {
  if (masterInput == nullptr) return true;
  InternedString version = EditFirstText(masterInput, kEditInputVersion);
  if (version == nullptr || version[0] == L'\0') return true;
  if (order == nullptr) return false;
  for (int32_t k = 1, n = order->GetValueCount(kEditOrderVersion); k <= n; ++k) {
    CZTValue value;
    if (order->GetPropertyValue(kEditOrderVersion, value, k) && value.GetType() == kValueTypeSymbol &&
        value.GetSymbol() == version)
      return true;
  }
  return false;
}

int32_t CZTBOrder::GetEffectiveAssignmentDirection(CZTObject* order, int32_t requested,
                                                   int32_t inventoryMinDirection,
                                                   int32_t targetInventoryMinDirection) {
  if (order != nullptr) {
    const int32_t replenishment = EditFirstInt(order, kEditReplenishmentForInventoryMin, 0);
    if (replenishment == 1) return inventoryMinDirection == 2 ? 2 : 1;
    if (replenishment == 2) {
      std::vector<CZTObject*> right;
      if (CollectRightOrders(order, right, kPegTypeExternal, true) == 0)
        return targetInventoryMinDirection == 2 ? 2 : 1;
    }
  }
  if (requested == 1 || requested == 5) return 1;
  if (requested == 2 || requested == 6) return 2;
  int32_t direction = kByPriority;
  if (order != nullptr && order->GetValueCount(kEditAssignmentDirection) > 0)
    direction = DirectionOf(EditFirstInt(order, kEditAssignmentDirection, 0));
  else if (const CZTValue* fallback = EditDefinitionDefault(kEditAssignmentDirection))
    direction = DirectionOf(fallback->GetInt4());
  return direction == kByPriority ? DirectionByPriority(order) : direction;
}
