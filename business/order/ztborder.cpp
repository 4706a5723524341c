#include "business/order/ztborder.h"

#include <climits>
#include <new>

#include "business/project/ztbproject.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kWorkBom = 198;
constexpr uint32_t kWorkCurrSelectorBom = 199;
constexpr uint32_t kWorkStatus = 203;
constexpr uint32_t kWorkOperationLevel = 1148;
constexpr int32_t kOwnListedCount = 2;

bool IsValidTime(int64_t t) { return t >= 86400 && t <= 2147397247; }

// Derived ids the four put operations refuse (the list-valued ones go to the
// work's implementation).
bool IsPutRefused(uint32_t id) {
  switch (id) {
    case kOrderProp_SalesOrderPeggingLET:
    case kWorkOperationLevel:
    case kOrderProp_RightOrderEarliestPeggingLET:
    case kOrderProp_OneToOnePeggingOrderSourceGeneric:
    case kOrderProp_IsAllOperationsAssigned:
    case kOrderProp_ItemName:
    case kOrderProp_CustomerName:
      return true;
    default:
      return false;
  }
}

bool IsListDerived(uint32_t id) {
  switch (id) {
    case kOrderProp_LeftOrder:
    case kOrderProp_RightOrder:
    case kOrderProp_LeftmostOrder:
    case kOrderProp_RightmostOrder:
    case kOrderProp_FinalOperations:
    case kOrderProp_FirstOperations:
    case kOrderProp_LeftRecursiveOrder:
    case kOrderProp_RightRecursiveOrder:
    case kOrderProp_Operations:
      return true;
    default:
      return false;
  }
}

// The derived ids that a TableID value silences.
bool IsSilencedByTable(uint32_t id) {
  return CZTBOrder::IsDerivedProperty(id) && id != kOrderProp_IsAllOperationsAssigned &&
         id != kOrderProp_ItemName && id != kOrderProp_CustomerName;
}

// A derived value that no routine computes yet is answered as absent, and
// the gap is logged so it is never mistaken for an empty result.
void LogDerivedNotBuilt(uint32_t id) {
  Logger::Instance().Print(2, L"CZTBOrder: derived property %u is not computed in this build",
                           static_cast<unsigned>(id));
}

// Next-order pegs count as left and right links only when the project says so.
int32_t LeftRightPegFilter() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  CZTValue value;
  if (project != nullptr && project->GetPropertyValue(kProject_IncludeNextLotV9InLeftAndRightOrders, value, 1) &&
      value.GetInt4() != 0)
    return -1;
  return kPegTypeExternal;
}

bool IsItemObject(CZTObject* object) {
  return object != nullptr && object->GetClassNumber() == kZTBItem;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CZTBOrder::CZTBOrder() : CZTBOrder(kOrderDefaultCode) {}

CZTBOrder::CZTBOrder(const wchar_t* code) : CZTBWork(code, kZTBOrder) { SetExplosionMark(0xFF); }

CZTBOrder::CZTBOrder(InternedString code, InternedCodeTag)
    : CZTBWork(code, kZTBOrder, kInternedCode) {
  SetExplosionMark(0xFF);
}

CZTBOrder::~CZTBOrder() {
  delete m_letCell;
  m_letCell = nullptr;
}

const std::type_info& CZTBOrder::GetRuntimeClass() const { return typeid(CZTBOrder); }

int32_t CZTBOrder::GetClassID() const { return kZTBOrder; }

CZTBOrder* ToOrder(CZTObject* object) { return dynamic_cast<CZTBOrder*>(object); }

bool CZTBOrder::IsGroup() const {
  CZTValue type;
  return CZTBWork::GetValueCount(kZTBOrder_OrderType) > 0 &&
         CZTBWork::GetPropertyValue(kZTBOrder_OrderType, type, 1) &&
         type.GetInt4() == kOrderTypeGroupOrder;
}

bool CZTBOrder::IsDerivedProperty(uint32_t id) {
  switch (id) {
    case kOrderProp_SalesOrderPeggingLET:
    case kOrderProp_RightOrderEarliestPeggingLET:
    case kOrderProp_OneToOnePeggingOrderSourceGeneric:
    case kOrderProp_IsAllOperationsAssigned:
    case kOrderProp_ItemName:
    case kOrderProp_CustomerName:
      return true;
    default:
      return IsListDerived(id);
  }
}

UTime CZTBOrder::GetLET() const { return m_letCell ? *m_letCell : kTimeNotSet; }

bool CZTBOrder::HoldsTableID() const { return CZTBWork::GetValueCount(kTableID) > 0; }

// ---------------------------------------------------------------------------
// Operations

void CZTBOrder::CollectOperations(CZTObject* order, std::vector<CZTBWork*>& out,
                                  bool includeSplitRoots) {
  if (order == nullptr) return;
  std::vector<CZTObject*> children;
  order->GetChildList(children);
  for (CZTObject* child : children) {
    CZTBWork* work = ToWork(child);
    if (work == nullptr || work->IsInvalid()) continue;
    if (work->IsSplitOperationRoot()) {
      if (includeSplitRoots) out.push_back(work);
      // Split operations stay even when flagged invalid: the root decides.
      work->GetChildWorks(out);
      continue;
    }
    out.push_back(work);
  }
}

void CZTBOrder::CollectOperationsOrGroups(CZTObject* order, std::vector<CZTBWork*>& out,
                                          bool includeSplitRoots, bool groupsForOrderGroup) {
  CZTBOrder* asOrder = ToOrder(order);
  if (groupsForOrderGroup && asOrder != nullptr && asOrder->IsGroup()) {
    for (int32_t i = 1, n = asOrder->CZTBWork::GetValueCount(kOrderProp_OperationGroups); i <= n;
         ++i) {
      CZTValue value;
      if (!asOrder->CZTBWork::GetPropertyValue(kOrderProp_OperationGroups, value, i)) continue;
      if (CZTBWork* group = ToWork(value.GetObject())) out.push_back(group);
    }
    return;
  }
  CollectOperations(order, out, includeSplitRoots);
}

bool CZTBOrder::ComputeList(uint32_t id, std::vector<CZTObject*>& out) const {
  auto* self = const_cast<CZTBOrder*>(this);
  switch (id) {
    case kOrderProp_Operations: {
      std::vector<CZTBWork*> works;
      CollectOperationsOrGroups(self, works, true, true);
      out.assign(works.begin(), works.end());
      return true;
    }
    case kOrderProp_LeftOrder:
      CollectLeftOrders(self, out, LeftRightPegFilter(), false);
      return true;
    case kOrderProp_RightOrder:
      CollectRightOrders(self, out, LeftRightPegFilter(), false);
      return true;
    case kOrderProp_LeftRecursiveOrder:
    case kOrderProp_RightRecursiveOrder: {
      // The order heads its list; a chain leading back to it does not list it again.
      std::vector<CZTObject*> reached;
      if (id == kOrderProp_LeftRecursiveOrder) CollectLeftRecursiveOrders(self, reached, false);
      else CollectRightRecursiveOrders(self, reached);
      out.push_back(self);
      for (CZTObject* order : reached)
        if (order != self) out.push_back(order);
      return true;
    }
    default:
      // Waits for CZTBOrderNetwork.
      LogDerivedNotBuilt(id);
      return false;
  }
}

int32_t GetAllOperationsAssignedState(CZTObject* order) {
  if (order == nullptr) return 0;
  std::vector<CZTObject*> children;
  order->GetChildList(children);
  int32_t result = 0;
  for (CZTObject* child : children) {
    const CZTBWork* work = ToWork(child);
    if (work == nullptr) continue;
    const int32_t state = work->GetAssignedState();
    if (state == kIsAssignedUnassigned || state == 4) return 0;
    if (state == kIsAssignedAssignedToDummyResource) result = 2;
    else if (result != 2) result = 1;
  }
  return result;
}

// ---------------------------------------------------------------------------
// Property reads

int32_t CZTBOrder::GetPropertyCount() const { return CZTBWork::GetPropertyCount() + kOwnListedCount; }

uint32_t CZTBOrder::GetPropertyIDAt(int32_t index) const {
  if (index == 0) return kOrderProp_Item;
  if (index == 1) return kOrderProp_LET;
  return CZTBWork::GetPropertyIDAt(index < 0 ? index : index - kOwnListedCount);
}

int32_t CZTBOrder::GetValueCount(uint32_t id) const {
  switch (id) {
    case kWorkBom:
    case kWorkCurrSelectorBom:
    case kWorkStatus:
    case kWorkOperationLevel:
      return 0;
    case kOrderProp_Item:
      return m_item ? 1 : 0;
    case kOrderProp_LET:
      return m_letCell && IsValidTime(*m_letCell) ? 1 : 0;
    default:
      break;
  }
  if (!IsDerivedProperty(id)) return CZTBWork::GetValueCount(id);
  if (IsSilencedByTable(id) && HoldsTableID()) return 0;
  if (IsListDerived(id)) {
    std::vector<CZTObject*> list;
    return ComputeList(id, list) ? static_cast<int32_t>(list.size()) : 0;
  }
  if (id == kOrderProp_IsAllOperationsAssigned) return 1;
  LogDerivedNotBuilt(id);
  return 0;
}

bool CZTBOrder::HasPropertyValue(uint32_t id, bool defaultCounts) const {
  if (IsListDerived(id)) {
    if (HoldsTableID()) return false;
    std::vector<CZTObject*> list;
    return ComputeList(id, list) && !list.empty();
  }
  return CZTBWork::HasPropertyValue(id, defaultCounts);
}

bool CZTBOrder::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  switch (id) {
    case kOrderProp_Item:
      if (position > 1 || position < 0 || m_item == nullptr) return false;
      value = CZTValue(m_item);
      return true;
    case kOrderProp_LET:
      if (position > 1 || position < 0 || m_letCell == nullptr) return false;
      value = CZTValue::FromTime(*m_letCell);
      return true;
    case kWorkOperationLevel:
      return false;
    case kWorkStatus:
      // An order has no status of its own here; its progress is Order_Status.
      value = CZTValue(0);
      return true;
    default:
      break;
  }
  if (IsListDerived(id)) {
    std::vector<CZTObject*> list;
    if (!ComputeList(id, list)) return false;
    const int32_t n = static_cast<int32_t>(list.size());
    if (n == 0 || position < 0 || position > n) return false;
    value = CZTValue(list[static_cast<size_t>(position == 0 ? n - 1 : position - 1)]);
    return true;
  }
  if (id == kOrderProp_IsAllOperationsAssigned) {
    if (position > 1 || position < 0) return false;
    value = CZTValue(CZTEnum(GetAllOperationsAssignedState(const_cast<CZTBOrder*>(this))));
    return true;
  }
  if (IsDerivedProperty(id)) {
    LogDerivedNotBuilt(id);
    return false;
  }
  return CZTBWork::GetPropertyValue(id, value, position);
}

bool CZTBOrder::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  switch (id) {
    case kOrderProp_Item:
      if (m_item == nullptr) return false;
      values.emplace_back(m_item);
      return true;
    case kOrderProp_LET:
      if (m_letCell == nullptr) return false;
      values.push_back(CZTValue::FromTime(*m_letCell));
      return true;
    case kWorkOperationLevel:
      return false;
    default:
      break;
  }
  if (IsDerivedProperty(id)) {
    if (IsSilencedByTable(id) && HoldsTableID()) return false;
    if (id == kOrderProp_IsAllOperationsAssigned) {
      values.emplace_back(CZTEnum(GetAllOperationsAssignedState(const_cast<CZTBOrder*>(this))));
      return true;
    }
    if (!IsListDerived(id)) {
      LogDerivedNotBuilt(id);
      return false;
    }
    std::vector<CZTObject*> list;
    if (!ComputeList(id, list)) return false;
    for (CZTObject* object : list) values.emplace_back(object);
    return !list.empty();
  }
  return CZTBWork::GetPropertyValues(id, values);
}

// ---------------------------------------------------------------------------
// Property writes

bool CZTBOrder::PutItem(CZTObject* object, int32_t position) {
  if (position > 1 || !IsItemObject(object)) return false;
  CZTRootObject* root = GetRootObject();
  if (root != nullptr && root->GetEditMode() == kEditMode_Idle) {
    // Only ordinary editing checks: files and command runs may hold groups.
    auto* group = dynamic_cast<CZTBGroup*>(object);
    if (group != nullptr && group->IsGroup()) {
      if (CZTBProject* project = CZTBProject::From(root->GetActiveProject()))
        project->AddMessage(kMsgOrderItemIsGroup, CZTStringPool::Empty(), nullptr, object,
                            nullptr, false);
      return false;
    }
  }
  m_item = object;
  return true;
}

bool CZTBOrder::PutLET(const CZTValue& value, int32_t position) {
  if (position > 1) return false;
  if (m_letCell == nullptr) {
    m_letCell = new (std::nothrow) UTime(kTimeNotSet);
    if (m_letCell == nullptr) return false;
  }
  *m_letCell = value.GetInt4();
  return true;
}

bool CZTBOrder::PutPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (IsPutRefused(id)) return false;
  if (id == kOrderProp_Item)
    return PutItem(value.IsIdForm() ? nullptr : value.GetObjectPointer(), position);
  if (id == kOrderProp_LET) return PutLET(value, position);
  return CZTBWork::PutPropertyValue(id, value, position);
}

bool CZTBOrder::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  if (IsPutRefused(id)) return false;
  if (id == kOrderProp_Item) return PutItem(value.GetObject(), position);
  if (id == kOrderProp_LET) return PutLET(value, position);
  return CZTBWork::PutPropertyValueResolving(id, value, position);
}

bool CZTBOrder::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  if (IsPutRefused(id)) return false;
  if (id == kOrderProp_Item || id == kOrderProp_LET) {
    if (position > 1) return false;
    const bool stored = PutPropertyValue(id, value, position);
    value.Clear();
    return stored;
  }
  return CZTBWork::PutPropertyValueMove(id, value, position);
}

bool CZTBOrder::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  if (IsPutRefused(id)) return false;
  if (id == kOrderProp_Item || id == kOrderProp_LET) {
    if (position > 1) return false;
    const bool stored = PutPropertyValueResolving(id, value, position);
    value.Clear();
    return stored;
  }
  return CZTBWork::PutPropertyValueMoveResolving(id, value, position);
}

bool CZTBOrder::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (IsDerivedProperty(id)) return false;
  if (id == kOrderProp_Item)
    return PutItem(value.IsIdForm() ? nullptr : value.GetObjectPointer(), position);
  if (id == kOrderProp_LET) return PutLET(value, position);
  return CZTBWork::ModifyPropertyValue(id, value, position);
}

bool CZTBOrder::RemovePropertyValueAt(uint32_t id, int32_t position, bool deleteObjects) {
  if (IsDerivedProperty(id)) return false;
  if (id == kOrderProp_Item || id == kOrderProp_LET) {
    // Position -1 removes every value, which for a single field is the one.
    if (position > 1) return false;
    if (id == kOrderProp_Item) m_item = nullptr;
    else if (m_letCell) *m_letCell = kTimeNotSet;
    return true;
  }
  return CZTBWork::RemovePropertyValueAt(id, position, deleteObjects);
}

bool CZTBOrder::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  if (IsDerivedProperty(id)) return false;
  if (id == kOrderProp_Item) {
    if (m_item == nullptr || value.GetObject() != m_item) return false;
    m_item = nullptr;
    return true;
  }
  if (id == kOrderProp_LET) {
    if (m_letCell) *m_letCell = kTimeNotSet;
    return true;
  }
  return CZTBWork::RemovePropertyValue(id, value, firstOnly);
}
