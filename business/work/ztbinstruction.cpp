#include "business/work/ztbinstruction.h"

#include <algorithm>
#include <cmath>

#include "business/resource/ztbresource.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"
#include "platform/archive.h"

namespace {

constexpr int32_t kLogError = 2;
constexpr int32_t kPurchaseUseBomInstructionClassID = 202;

// Ids read from the order, the operation or the resource.
constexpr uint32_t kUseInst_OrderItem = 4541;
constexpr uint32_t kUseInst_OrderItemName = 4542;
constexpr uint32_t kUseInst_OrderCustomer = 4543;
constexpr uint32_t kUseInst_OrderCustomerName = 4544;
constexpr uint32_t kUseInst_OrderLET = 4545;
constexpr uint32_t kUseInst_OperationProcCode = 4546;
constexpr uint32_t kUseInst_OperationProcName = 4547;
constexpr uint32_t kUseInst_ResourceName = 4550;

constexpr uint32_t kListedIDs[] = {
    kZTBUseInstruction_Resource,   kZTBUseInstruction_TotalUseTime,
    kZTBUseInstruction_ResQty,     kZTBUseInstruction_TimeArray,
    kZTBUseInstruction_Operation,  kZTBUseInstruction_StartTime,
    kZTBUseInstruction_MasterUseInstruction, kZTBUseInstruction_Work,
    kZTBUseInstruction_EndTime,    kZTBUseInstruction_MainOutItem,
    kZTBUseInstruction_Qty,        kUseInst_PurchaseUseBomInst,
};
constexpr int32_t kListedCount = static_cast<int32_t>(sizeof(kListedIDs) / sizeof(kListedIDs[0]));

CZTObject* ObjectOfValue(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// The number of a stored Bool or Enum value at position 1; -1 when none.
int32_t StoredNumber(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return -1;
  if (value.GetType() == kValueTypeBool) return value.GetBool() ? 1 : 0;
  return value.GetInt4();
}

void StoreSetting(CZTObject* object, uint32_t id, const CZTValue& value) {
  if (object->GetValueCount(id) > 0)
    object->ModifyPropertyValue(id, value, 1);
  else
    object->PutPropertyValue(id, value, 0);
}

// Inserts by the list rule: 1 <= n <= count makes the value the n-th, any
// other position appends.
template <class T>
void InsertAt(std::vector<T>& list, int32_t position, T value) {
  if (position >= 1 && position <= static_cast<int32_t>(list.size()))
    list.insert(list.begin() + (position - 1), value);
  else
    list.push_back(value);
}

// Removes position n (1-based), 0 the last, -1 all; false when empty or
// beyond the count.
template <class T>
bool RemoveAt(std::vector<T>& list, int32_t position) {
  if (list.empty()) return false;
  if (position == -1) {
    list.clear();
    return true;
  }
  if (position == 0) {
    list.pop_back();
    return true;
  }
  if (position < 0 || position > static_cast<int32_t>(list.size())) return false;
  list.erase(list.begin() + (position - 1));
  return true;
}

template <class T>
bool ReadAt(const std::vector<T>& list, int32_t position, T& out) {
  if (list.empty() || position < 0 || position > static_cast<int32_t>(list.size())) return false;
  out = position == 0 ? list.back() : list[static_cast<size_t>(position - 1)];
  return true;
}

CZTObject* LookupByID(int32_t id) {
  if (id == 0) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root ? root->LookupObjectFromObjectID(id) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Numeric helpers

double RoundHalfAwayFromZero(double x) {
  if (x > 0) return static_cast<double>(TruncateDoubleToInt(x + 0.5));
  if (x < 0) return static_cast<double>(TruncateDoubleToInt(x - 0.5));
  return 0.0;
}

// ---------------------------------------------------------------------------
// CZTBInstruction

CZTBInstruction::CZTBInstruction(const wchar_t* code, int32_t classNumber)
    : CZTObject(code, classNumber) {}

CZTBInstruction::CZTBInstruction(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {}

CZTBInstruction::~CZTBInstruction() = default;

CZTBInstruction* CZTBInstruction::CreateObject() { return new CZTBInstruction(kDefaultCode); }

const std::type_info& CZTBInstruction::GetRuntimeClass() const { return typeid(CZTBInstruction); }

int32_t CZTBInstruction::GetClassID() const { return kZTBInstructionClassID; }

bool CZTBInstruction::DetachFromOwner() {
  bool removed = false;
  switch (GetClassID()) {
    case kZTBUseInstruction: {
      CZTBWork* work = ToWork(m_owner);
      if (work == nullptr) return false;
      removed = work->GetInstructions().RemoveUseInstruction(static_cast<CZTBUseInstruction*>(this));
      break;
    }
    default:
      // The item instructions and master instructions detach themselves
      // once their classes exist; until then nothing is removed.
      return false;
  }
  if (removed) m_owner = nullptr;
  return removed;
}

CZTBWork* CZTBInstruction::GetOperation() const {
  CZTBWork* work = ToWork(m_owner);
  if (work == nullptr) return nullptr;
  if (work->IsOperationLike()) return work;
  return ToWork(work->GetParent());
}

CZTBWork* CZTBInstruction::GetOwnerTask() const {
  CZTBWork* work = ToWork(m_owner);
  return work != nullptr && work->IsTask() ? work : nullptr;
}

CZTObject* CZTBInstruction::GetOrder() const {
  CZTBWork* work = ToWork(m_owner);
  if (work != nullptr) return work->GetOrder();
  // An order that is not yet a work class of its own answers itself.
  return m_owner != nullptr && m_owner->GetClassNumber() == kZTBOrder ? m_owner : nullptr;
}

// ---------------------------------------------------------------------------
// CZTBUseInstruction

CZTBUseInstruction::CZTBUseInstruction() : CZTBUseInstruction(kDefaultCode) {}

CZTBUseInstruction::CZTBUseInstruction(const wchar_t* code) : CZTBInstruction(code, kZTBUseInstruction) {}

CZTBUseInstruction::CZTBUseInstruction(InternedString code, InternedCodeTag)
    : CZTBInstruction(code, kZTBUseInstruction, kInternedCode) {}

// Frees the vectors only: the work unlinks the instruction before deleting it.
CZTBUseInstruction::~CZTBUseInstruction() = default;

CZTBUseInstruction* CZTBUseInstruction::CreateObject() { return new CZTBUseInstruction(); }

const std::type_info& CZTBUseInstruction::GetRuntimeClass() const { return typeid(CZTBUseInstruction); }

int32_t CZTBUseInstruction::GetClassID() const { return kZTBUseInstruction; }

uint32_t CZTBUseInstruction::GetOwnerPropertyID() const { return kZTBUseInstruction_Work; }

uint32_t CZTBUseInstruction::GetOwnerListPropertyID() const { return kZTBWork_UseInstruction; }

bool CZTBUseInstruction::GetTimeSpan(int32_t n, UTime& start, UTime& end, double& factor) const {
  if (n < 0 || 2 * static_cast<size_t>(n) + 1 >= m_timeArray.size()) return false;
  start = m_timeArray[2 * static_cast<size_t>(n)];
  end = m_timeArray[2 * static_cast<size_t>(n) + 1];
  if (!m_resQty.empty()) {
    // One factor per span is expected; a short list repeats its last value.
    const size_t at = m_resQty.size() == 1 ? 0 : std::min(static_cast<size_t>(n), m_resQty.size() - 1);
    factor = m_resQty[at];
  } else if (auto* master = dynamic_cast<CZTBUseBomInstruction*>(m_masterUseInstruction)) {
    const CZTBWork* owner = dynamic_cast<const CZTBWork*>(GetOwner());
    if (owner == nullptr || !owner->IsTask()) {
      // No task: the index below every task.
      factor = master->GetTaskResourceQty(-2, GetOperation(), m_resource);
    } else {
      // Waits for CZTBWork::GetDefaultTaskMaster.
      // Meanwhile a task's own quantity cannot be told from the others.
      static bool reported = false;
      if (!reported) {
        reported = true;
        Logger::Instance().Print(kLogError,
                                 L"CZTBUseInstruction::GetTimeSpan: the task master of a task is not available"
                                 L" in this build; factor 1 used");
      }
      factor = 1.0;
    }
  } else {
    factor = 1.0;
  }
  return true;
}

void CZTBUseInstruction::SetSingleSpan(UTime start, UTime end) {
  m_startTime = start;
  if (m_timeArray.size() == 2) {
    m_timeArray[0] = start;
    m_timeArray[1] = end;
  } else {
    m_timeArray.clear();
    m_timeArray.push_back(start);
    m_timeArray.push_back(end);
  }
}

void CZTBUseInstruction::SetSpans(const std::vector<UTime>& times, const std::vector<double>& factors) {
  if (times.empty()) return;
  if (factors.empty())
    m_resQty.push_back(1.0);
  else
    m_resQty = factors;
  m_timeArray = times;
  m_startTime = times.front();
  int64_t total = 0;
  for (size_t i = 0; i + 1 < times.size(); i += 2) total += static_cast<int64_t>(times[i + 1]) - times[i];
  m_totalUseTime = static_cast<UTimeSpan>(total);
}

double CZTBUseInstruction::SumRemainingUse(UTime t) const {
  const bool noTime = t < kTimeSetMin || t > kTimeSetMax;
  double sum = 0.0;
  for (int32_t n = 0; n < GetSpanCount(); ++n) {
    UTime start = 0, end = 0;
    double factor = 1.0;
    GetTimeSpan(n, start, end, factor);
    if (noTime || start >= t)
      sum += static_cast<double>(end - start) * factor;
    else if (t < end)
      sum += static_cast<double>(end - t) * factor;
  }
  return sum;
}

bool CZTBUseInstruction::SetResource(CZTBResource* resource) {
  if (resource == m_resource) return false;
  CZTBResource* old = m_resource;
  m_resource = resource;
  if (old != nullptr) old->DetachUseInstruction(this);
  if (resource == nullptr) return false;
  resource->AppendPendingUseInstruction(this);
  return true;
}

void CZTBUseInstruction::SetMasterUseInstruction(CZTObject* master, bool addToMasterList) {
  auto useMasterOf = [](CZTObject* m) -> CZTObject* {
    CZTValue value;
    if (m->GetValueCount(kZTBUseBomInstruction_UseInstructionMaster) <= 0 ||
        !m->GetPropertyValue(kZTBUseBomInstruction_UseInstructionMaster, value, 1))
      return nullptr;
    return ObjectOfValue(value);
  };
  if (master != nullptr && master == m_masterUseInstruction) {
    if (GetCode() == master->GetCode()) return;
    if (CZTObject* useMaster = useMasterOf(master)) SetInternedCode(useMaster->GetCode());
    return;
  }
  if (master != nullptr) {
    if (CZTObject* useMaster = useMasterOf(master))
      SetInternedCode(useMaster->GetCode());
    else if (master->GetClassNumber() == kPurchaseUseBomInstructionClassID)
      SetInternedCode(master->GetCode());
    if (addToMasterList) master->PutPropertyValue(kZTBUseBomInstruction_UseInstruction, CZTValue(this), 0);
  }
  if (m_masterUseInstruction != nullptr)
    m_masterUseInstruction->RemovePropertyValue(kZTBUseBomInstruction_UseInstruction, CZTValue(this), true);
  m_masterUseInstruction = master;
}

bool CZTBUseInstruction::IsMainResource() const {
  if (CZTObject* master = m_masterUseInstruction) {
    if (master->GetClassNumber() == kPurchaseUseBomInstructionClassID) return true;
    // The master's use-instruction master of Type 0 marks the main resource.
    CZTValue value;
    if (master->GetValueCount(kZTBUseBomInstruction_UseInstructionMaster) <= 0 ||
        !master->GetPropertyValue(kZTBUseBomInstruction_UseInstructionMaster, value, 1))
      return false;
    CZTObject* useMaster = ObjectOfValue(value);
    if (useMaster == nullptr) return false;
    int32_t type = StoredNumber(useMaster, kZTBUseInstructionMaster_Type);
    if (type < 0) {
      CZTPropertyDef* def = LookupPropertyDefinition(kZTBUseInstructionMaster_Type);
      const CZTValue* fallback = def != nullptr ? def->GetDefaultValue() : nullptr;
      type = fallback != nullptr && !fallback->IsEmpty() ? fallback->GetInt4() : 10000;
    }
    return type == 0;
  }
  CZTBWork* owner = ToWork(GetOwner());
  if (owner != nullptr) {
    if (CZTObject* order = owner->GetOrder()) {
      if (StoredNumber(order, kZTBOrder_OrderType) != 1) return true;
      return owner->GetUseInstruction(0) == this;
    }
  }
  CZTBWork* operation = GetOperation();
  return operation != nullptr && operation->IsOperationGroup();
}

bool CZTBUseInstruction::IsResFixed() const { return StoredNumber(this, kZTBUseInstruction_ResFixed) > 0; }

void CZTBUseInstruction::SetResFixed(bool on) {
  CZTValue value;
  value.SetBool(on);
  StoreSetting(this, kZTBUseInstruction_ResFixed, value);
}

bool CZTBUseInstruction::IsQtyNotConsumedDuringSuspend() const {
  return StoredNumber(this, kZTBUseInstruction_QtyNotConsumedDuringSuspend) == 1;
}

void CZTBUseInstruction::SetQtyNotConsumedDuringSuspend(bool on) {
  StoreSetting(this, kZTBUseInstruction_QtyNotConsumedDuringSuspend, CZTValue(CZTEnum(on ? 1 : 0)));
}

// ---------------------------------------------------------------------------
// Property interface

bool CZTBUseInstruction::IsMemberHeldProperty(uint32_t id) {
  for (uint32_t listed : kListedIDs)
    if (listed == id) return true;
  switch (id) {
    case kWorkInst_Order:
    case kWorkInst_Operation:
    case kUseInst_OrderItem:
    case kUseInst_OrderItemName:
    case kUseInst_OrderCustomer:
    case kUseInst_OrderCustomerName:
    case kUseInst_OrderLET:
    case kUseInst_OperationProcCode:
    case kUseInst_OperationProcName:
    case kUseInst_ResourceName:
      return true;
    default:
      return false;
  }
}

int32_t CZTBUseInstruction::GetPropertyCount() const { return CZTObject::GetPropertyCount() + kListedCount; }

uint32_t CZTBUseInstruction::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kListedCount) return kListedIDs[index];
  return CZTObject::GetPropertyIDAt(index - kListedCount);
}

// The object a derived id reads from, and the id read there.
CZTObject* CZTBUseInstruction::DerivedSource(uint32_t id, uint32_t& sourceID) const {
  switch (id) {
    case kUseInst_OrderItem: sourceID = 1192; return GetOrder();
    case kUseInst_OrderItemName: sourceID = 4533; return GetOrder();
    case kUseInst_OrderCustomer: sourceID = 1185; return GetOrder();
    case kUseInst_OrderCustomerName: sourceID = 4534; return GetOrder();
    case kUseInst_OrderLET: sourceID = 1194; return GetOrder();
    case kUseInst_OperationProcName: sourceID = 4540; return GetOperation();
    case kUseInst_ResourceName: sourceID = kZTBResource_Name; return m_resource;
    case kUseInst_OperationProcCode: {
      sourceID = kZTOObject_Code;
      CZTBWork* work = ToWork(GetOwner());
      return work != nullptr ? work->GetMaster() : nullptr;
    }
    default:
      return nullptr;
  }
}

int32_t CZTBUseInstruction::GetValueCount(uint32_t id) const {
  switch (id) {
    case kZTBUseInstruction_Resource: return m_resource ? 1 : 0;
    case kZTBUseInstruction_TotalUseTime: return m_totalUseTime != INT_MAX ? 1 : 0;
    case kZTBUseInstruction_ResQty: return static_cast<int32_t>(m_resQty.size());
    case kZTBUseInstruction_TimeArray: return static_cast<int32_t>(m_timeArray.size());
    case kZTBUseInstruction_Operation:
    case kWorkInst_Operation: return GetOperation() ? 1 : 0;
    // No output instructions or quantities in this build: never a value.
    case kZTBUseInstruction_MainOutItem:
    case kZTBUseInstruction_Qty: return 0;
    case kZTBUseInstruction_StartTime: return 1;
    case kZTBUseInstruction_MasterUseInstruction:
    case kUseInst_PurchaseUseBomInst: return m_masterUseInstruction ? 1 : 0;
    case kZTBUseInstruction_EndTime: return m_timeArray.empty() ? 0 : 1;
    case kZTBUseInstruction_Work: return GetOwner() ? 1 : 0;
    case kWorkInst_Order: return GetOrder() ? 1 : 0;
    default:
      break;
  }
  uint32_t sourceID = 0;
  if (IsMemberHeldProperty(id)) {
    const CZTObject* source = DerivedSource(id, sourceID);
    return source ? source->GetValueCount(sourceID) : 0;
  }
  return CZTObject::GetValueCount(id);
}

bool CZTBUseInstruction::ReadMember(uint32_t id, CZTValue& value, int32_t position) const {
  const bool single = position == 0 || position == 1;
  switch (id) {
    case kZTBUseInstruction_Resource:
      if (!single) return false;
      value = CZTValue(static_cast<CZTObject*>(m_resource));
      return true;
    case kZTBUseInstruction_TotalUseTime:
      if (!single) return false;
      value = CZTValue::FromTimeSpan(m_totalUseTime);
      return true;
    case kZTBUseInstruction_ResQty: {
      double x = 0;
      if (!ReadAt(m_resQty, position, x)) return false;
      value = CZTValue(x);
      return true;
    }
    case kZTBUseInstruction_TimeArray: {
      UTime t = 0;
      if (!ReadAt(m_timeArray, position, t)) return false;
      value = CZTValue::FromTime(t);
      return true;
    }
    case kZTBUseInstruction_Operation:
    case kWorkInst_Operation:
      if (!single) return false;
      value = CZTValue(static_cast<CZTObject*>(GetOperation()));
      return true;
    case kZTBUseInstruction_StartTime:
      if (!single) return false;
      value = CZTValue::FromTime(m_startTime);
      return true;
    case kZTBUseInstruction_MasterUseInstruction:
    case kUseInst_PurchaseUseBomInst:
      if (!single) return false;
      value = CZTValue(m_masterUseInstruction);
      return true;
    case kZTBUseInstruction_EndTime:
      if (!single || m_timeArray.empty()) return false;
      value = CZTValue::FromTime(m_timeArray.back());
      return true;
    case kZTBUseInstruction_MainOutItem:
    case kZTBUseInstruction_Qty:
      return false;
    case kZTBUseInstruction_Work:
      if (!single) return false;
      value = CZTValue(GetOwner());
      return true;
    case kWorkInst_Order:
      if (!single) return false;
      value = CZTValue(GetOrder());
      return true;
    default: {
      if (!single) return false;
      uint32_t sourceID = 0;
      const CZTObject* source = DerivedSource(id, sourceID);
      return source != nullptr && source->GetPropertyValue(sourceID, value, 0);
    }
  }
}

bool CZTBUseInstruction::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (!IsMemberHeldProperty(id)) return CZTObject::GetPropertyValue(id, value, position);
  return ReadMember(id, value, position);
}

bool CZTBUseInstruction::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  if (!IsMemberHeldProperty(id)) return CZTObject::GetPropertyValues(id, values);
  if (id == kZTBUseInstruction_ResQty) {
    if (m_resQty.empty()) return false;
    for (double x : m_resQty) values.emplace_back(x);
    return true;
  }
  if (id == kZTBUseInstruction_TimeArray) {
    if (m_timeArray.empty()) return false;
    for (UTime t : m_timeArray) values.push_back(CZTValue::FromTime(t));
    return true;
  }
  uint32_t sourceID = 0;
  if (const CZTObject* source = DerivedSource(id, sourceID)) return source->GetPropertyValues(sourceID, values);
  if (GetValueCount(id) <= 0) return false;
  CZTValue value;
  if (!ReadMember(id, value, 1)) return false;
  values.push_back(value);
  return true;
}

bool CZTBUseInstruction::PutMember(uint32_t id, const CZTValue& value, int32_t position, bool resolve) {
  const bool single = position == 0 || position == 1;
  auto objectOf = [&](const CZTValue& v) -> CZTObject* {
    if (v.GetType() != kValueTypeObject) return nullptr;
    return resolve || !v.IsIdForm() ? v.GetObject() : nullptr;
  };
  switch (id) {
    case kZTBUseInstruction_Resource:
      if (!single) return false;
      // The raw put leaves the registry alone; SetResource keeps it.
      m_resource = ToResource(objectOf(value));
      return true;
    case kZTBUseInstruction_TotalUseTime:
      if (!single) return false;
      m_totalUseTime = value.GetInt4();
      return true;
    case kZTBUseInstruction_ResQty:
      InsertAt(m_resQty, position, value.GetType() == kValueTypeFloat8 ? value.GetFloat8()
                                                                       : static_cast<double>(value.GetInt4()));
      return true;
    case kZTBUseInstruction_TimeArray:
      InsertAt(m_timeArray, position, static_cast<UTime>(value.GetInt4()));
      m_startTime = m_timeArray.front();
      return true;
    case kZTBUseInstruction_StartTime:
      if (!single) return false;
      m_startTime = value.GetInt4();
      return true;
    case kZTBUseInstruction_MasterUseInstruction:
    case kUseInst_PurchaseUseBomInst:
      if (!single) return false;
      m_masterUseInstruction = objectOf(value);
      return true;
    case kZTBUseInstruction_Work:
      if (!single) return false;
      SetOwner(objectOf(value));
      return true;
    default:
      return false;  // computed ids
  }
}

bool CZTBUseInstruction::PutPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) return CZTObject::PutPropertyValue(id, value, position);
  return PutMember(id, value, position, false);
}

bool CZTBUseInstruction::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) return CZTObject::PutPropertyValueResolving(id, value, position);
  return PutMember(id, value, position, true);
}

bool CZTBUseInstruction::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) return CZTObject::PutPropertyValueMove(id, value, position);
  const bool stored = PutMember(id, value, position, false);
  if (stored) value.Reset();
  return stored;
}

bool CZTBUseInstruction::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) return CZTObject::PutPropertyValueMoveResolving(id, value, position);
  const bool stored = PutMember(id, value, position, true);
  if (stored) value.Reset();
  return stored;
}

bool CZTBUseInstruction::RemoveMemberAt(uint32_t id, int32_t position) {
  switch (id) {
    case kZTBUseInstruction_Resource:
      m_resource = nullptr;
      return true;
    case kZTBUseInstruction_ResQty:
      return RemoveAt(m_resQty, position);
    case kZTBUseInstruction_TimeArray:
      return RemoveAt(m_timeArray, position);  // StartTime stays
    case kZTBUseInstruction_StartTime:
      m_startTime = INT_MAX;
      return true;
    case kZTBUseInstruction_MasterUseInstruction:
    case kUseInst_PurchaseUseBomInst:
      m_masterUseInstruction = nullptr;
      return true;
    case kZTBUseInstruction_Work:
      // Only the owner link is cleared: deleting the owning work here would
      // delete this instruction while it is being used.
      SetOwner(nullptr);
      return true;
    default:
      return false;
  }
}

bool CZTBUseInstruction::RemoveMemberValue(uint32_t id, const CZTValue& value) {
  CZTObject* given = ObjectOfValue(value);
  switch (id) {
    case kZTBUseInstruction_Resource:
      if (given == nullptr || m_resource == nullptr ||
          static_cast<CZTObject*>(m_resource)->GetObjectID() != given->GetObjectID())
        return false;
      m_resource = nullptr;
      return true;
    case kZTBUseInstruction_StartTime:
      m_startTime = INT_MAX;
      return true;
    case kZTBUseInstruction_MasterUseInstruction:
    case kUseInst_PurchaseUseBomInst:
      m_masterUseInstruction = nullptr;
      return true;
    case kZTBUseInstruction_Work:
      if (given == nullptr || given != GetOwner()) return false;
      SetOwner(nullptr);
      return true;
    default:
      return false;
  }
}

bool CZTBUseInstruction::RemovePropertyValueAt(uint32_t id, int32_t position, bool deleteObjects) {
  if (!IsMemberHeldProperty(id)) return CZTObject::RemovePropertyValueAt(id, position, deleteObjects);
  return RemoveMemberAt(id, position);
}

bool CZTBUseInstruction::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  if (!IsMemberHeldProperty(id)) return CZTObject::RemovePropertyValue(id, value, firstOnly);
  return RemoveMemberValue(id, value);
}

bool CZTBUseInstruction::ModifyMember(uint32_t id, const CZTValue& value, int32_t position) {
  switch (id) {
    case kZTBUseInstruction_ResQty:
      if (!RemoveAt(m_resQty, position)) return false;
      return PutMember(id, value, position, false);
    case kZTBUseInstruction_TimeArray:
      if (!RemoveAt(m_timeArray, position)) return false;
      return PutMember(id, value, position, false);
    default:
      return PutMember(id, value, position, false);
  }
}

bool CZTBUseInstruction::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) return CZTObject::ModifyPropertyValue(id, value, position);
  return ModifyMember(id, value, position);
}

// ---------------------------------------------------------------------------
// Archive

void CZTBUseInstruction::Serialize(zt::CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(m_totalUseTime);
    ar << static_cast<int32_t>(m_resQty.size());
    for (double x : m_resQty) ar << x;
    ar << static_cast<int32_t>(m_timeArray.size());
    for (UTime t : m_timeArray) ar << static_cast<int32_t>(t);
    ar << static_cast<int32_t>(m_startTime) << int32_t{0};
    return;
  }
  int32_t total = 0, count = 0;
  ar >> total >> count;
  if (count < 0) throw zt::CArchiveException(zt::CArchiveException::badIndex);
  m_totalUseTime = total;
  for (int32_t i = 0; i < count; ++i) {
    double x = 0;
    ar >> x;
    m_resQty.push_back(x);
  }
  ar >> count;
  if (count < 0) throw zt::CArchiveException(zt::CArchiveException::badIndex);
  for (int32_t i = 0; i < count; ++i) {
    int32_t t = 0;
    ar >> t;
    m_timeArray.push_back(t);
  }
  int32_t start = 0, reserved = 0;
  ar >> start >> reserved;
  m_startTime = start;
}

void CZTBUseInstruction::SerializeExtra(zt::CArchive& ar) {
  if (ar.IsStoring()) {
    auto idOf = [](const CZTObject* o) { return o != nullptr ? o->GetObjectID() : 0; };
    ar << idOf(GetOwner()) << idOf(m_resource) << idOf(m_masterUseInstruction);
    return;
  }
  int32_t owner = 0, resource = 0, master = 0;
  ar >> owner >> resource >> master;
  SetOwner(LookupByID(owner));
  m_resource = ToResource(LookupByID(resource));
  m_masterUseInstruction = LookupByID(master);
}

// ---------------------------------------------------------------------------

CZTBUseInstruction* ToUseInstruction(CZTObject* object) {
  if (object == nullptr) return nullptr;
  if (object->GetClassNumber() == kZTBUseInstruction) {
    // A class-24 object made before the class was registered is a plain
    // object: the cast below tells the two apart.
    if (auto* use = dynamic_cast<CZTBUseInstruction*>(object)) return use;
    return nullptr;
  }
  return dynamic_cast<CZTBUseInstruction*>(object);
}
