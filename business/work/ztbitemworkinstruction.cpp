#include "business/work/ztbitemworkinstruction.h"

#include "business/item/ztbitem.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

// The shared id 4141 has no name of its own; these are its targets.
constexpr uint32_t kWorkInst_Shared4141 = 4141;
constexpr uint32_t kInputWorkInst_4141 = 646;
constexpr uint32_t kOutputWorkInst_4141 = 647;

// Archive layout slots a newer writer may describe.
constexpr int32_t kLayoutSlotQtyAndTime = 24;
constexpr int32_t kLayoutSlotInput = 25;
constexpr int32_t kLayoutSlotOutput = 26;

constexpr int32_t kPegTypeNextOrderConstraint = 2;
constexpr int32_t kTaskMasterTableID = 131;
// Master instructions have 20 per-task in/out rate expressions.
constexpr int32_t kTaskRateCount = 20;
constexpr int32_t kDefaultPeggingMethod = 5;  // many to many

constexpr WorkInstructionIDs kInputIDs{
    kZTBInputInstruction_Qty,          kZTBInputInstruction_Time,       kZTBInputInstruction_Work,
    kZTBInputInstruction_Item,         kZTBInputInstruction_PeggingMethod, kInputWorkInst_LeftPegObjectID,
    kZTBInputInstruction_RemainingQty, kZTBInputInstruction_UQty,       kZTBInputInstruction_QtyFixedLevel,
    kZTBInputInstruction_QtyFixedLevel_UserSpecified, kZTOObject_LeftPeg};

constexpr WorkInstructionIDs kOutputIDs{
    kZTBOutputInstruction_Qty,          kZTBOutputInstruction_Time,       kZTBOutputInstruction_Work,
    kZTBOutputInstruction_Item,         kZTBOutputInstruction_PeggingMethod, kOutputWorkInst_RightPegObjectID,
    kZTBOutputInstruction_RemainingQty, kZTBOutputInstruction_UQty,       kZTBOutputInstruction_QtyFixedLevel,
    kZTBOutputInstruction_QtyFixedLevel_UserSpecified, kZTOObject_RightPeg};

constexpr uint32_t kBaseListed[] = {kWorkInst_VirtualFlag};
constexpr uint32_t kInputListed[] = {
    kZTBInputInstruction_Qty,  kZTBInputInstruction_Time, kZTBInputInstruction_Work,
    kZTBInputInstruction_Item, kZTBInputInstruction_MasterInputInstruction, kZTBInputInstruction_PeggingMethod,
    kWorkInst_VirtualFlag};
constexpr uint32_t kOutputListed[] = {
    kZTBOutputInstruction_Qty,  kZTBOutputInstruction_Time,          kZTBOutputInstruction_Work,
    kZTBOutputInstruction_Item, kZTBOutputInstruction_PeggingMethod, kWorkInst_VirtualFlag};
constexpr int32_t kBaseListedCount = 1;
constexpr int32_t kInputListedCount = 7;
constexpr int32_t kOutputListedCount = 6;

bool IsValidInstructionTime(UTime t) { return t >= 86401 && t <= 2147397246; }

bool ItemInstructionTearingDown() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr && (root->GetEditMode() == kEditMode_DestroyingProject ||
                             root->GetEditMode() == kEditMode_Closing || root->IsBeingDestroyed());
}

CZTObject* ItemInstructionLookup(int32_t id) {
  if (id == 0) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->LookupObjectFromObjectID(id) : nullptr;
}

// The object of an Object value; in the plain forms an id is not resolved.
CZTObject* ItemInstructionObjectOf(const CZTValue& value, bool resolve) {
  if (value.GetType() != kValueTypeObject) return nullptr;
  if (resolve) return value.GetObject();
  return value.IsIdForm() ? nullptr : value.GetObjectPointer();
}

double NumberOf(const CZTValue& value) {
  return value.GetType() == kValueTypeFloat8 ? value.GetFloat8() : static_cast<double>(value.GetInt4());
}

CZTObject* ItemInstructionStoredObject(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// The stored number at position 1; false when there is none.
bool ItemInstructionStoredNumber(const CZTObject* object, uint32_t id, int32_t& out) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return false;
  if (value.GetType() == kValueTypeBool) {
    out = value.GetBool() ? 1 : 0;
    return true;
  }
  if (value.GetType() != kValueTypeEnum && value.GetType() != kValueTypeInt4) return false;
  out = value.GetInt4();
  return true;
}

bool StoredFlag(const CZTObject* object, uint32_t id) {
  int32_t number = 0;
  return ItemInstructionStoredNumber(object, id, number) && number != 0;
}

// The peg's supplying (left) or demanding (right) instruction.
CZTObject* PegEnd(const CZTObject* peg, bool left) {
  if (const auto* link = dynamic_cast<const CZTLinkObject*>(peg))
    return left ? link->GetLeftInstruction() : link->GetRightInstruction();
  return ItemInstructionStoredObject(peg, left ? kZTBPeg_LeftInstruction : kZTBPeg_RightInstruction);
}

void ClearPegEnd(CZTObject* peg, bool left) {
  if (auto* link = dynamic_cast<CZTLinkObject*>(peg)) {
    if (left)
      link->SetLeftInstruction(nullptr);
    else
      link->SetRightInstruction(nullptr);
    return;
  }
  peg->RemovePropertyValueAt(left ? kZTBPeg_LeftInstruction : kZTBPeg_RightInstruction, -1, false);
}

// Adds or removes one object value under the holder's lock (taken only in
// multi-thread mode): explosion threads add to master instructions.
void PutLockedLink(CZTObject* holder, uint32_t id, CZTObject* object) {
  OptionalGuard guard(holder->GetLock());
  holder->PutPropertyValue(id, CZTValue(object), 0);
}

void RemoveLockedLink(CZTObject* holder, uint32_t id, CZTObject* object) {
  OptionalGuard guard(holder->GetLock());
  holder->RemovePropertyValue(id, CZTValue(object), true);
}

}  // namespace

// ---------------------------------------------------------------------------
// Conversions

CZTBItemWorkInstruction* ToItemWorkInstruction(CZTObject* object) {
  return dynamic_cast<CZTBItemWorkInstruction*>(object);
}

CZTBInputWorkInstruction* ToInputWorkInstruction(CZTObject* object) {
  return dynamic_cast<CZTBInputWorkInstruction*>(object);
}

CZTBOutputWorkInstruction* ToOutputWorkInstruction(CZTObject* object) {
  return dynamic_cast<CZTBOutputWorkInstruction*>(object);
}

// ---------------------------------------------------------------------------
// CZTBItemWorkInstruction

CZTBItemWorkInstruction::CZTBItemWorkInstruction(const wchar_t* code, int32_t classNumber)
    : CZTBItemInstruction(code, classNumber) {}

CZTBItemWorkInstruction::CZTBItemWorkInstruction(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTBItemInstruction(code, classNumber, kInternedCode) {}

CZTBItemWorkInstruction::~CZTBItemWorkInstruction() = default;

CZTBItemWorkInstruction* CZTBItemWorkInstruction::CreateObject() {
  return new CZTBItemWorkInstruction(L"WorkInstruction");
}

const std::type_info& CZTBItemWorkInstruction::GetRuntimeClass() const { return typeid(CZTBItemWorkInstruction); }

int32_t CZTBItemWorkInstruction::GetClassID() const { return kZTBItemWorkInstructionClassID; }

bool CZTBItemWorkInstruction::DetachFromOwner() {
  CZTBWork* work = ToWork(GetOwner());
  if (work == nullptr) return false;
  bool removed = false;
  if (CZTBInputWorkInstruction* input = ToInputWorkInstruction(this))
    removed = work->GetInstructions().RemoveInputInstruction(input);
  else if (CZTBOutputWorkInstruction* output = ToOutputWorkInstruction(this))
    removed = work->GetInstructions().RemoveOutputInstruction(output);
  if (removed) SetOwner(nullptr);
  return removed;
}

int32_t CZTBItemWorkInstruction::GetPropertyCount() const {
  return CZTObject::GetPropertyCount() + kBaseListedCount;
}

uint32_t CZTBItemWorkInstruction::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kBaseListedCount) return kBaseListed[index];
  return CZTObject::GetPropertyIDAt(index - kBaseListedCount);
}

uint32_t CZTBItemWorkInstruction::TranslateID(uint32_t id) const {
  if (id < kWorkInst_WorkCode || id > kWorkInst_RemainingQty) return id;
  const WorkInstructionIDs* ids = GetIDs();
  if (ids == nullptr) return id;
  const bool input = ids == &kInputIDs;
  switch (id) {
    case kWorkInst_WorkCode: return input ? kInputWorkInst_WorkCode : kOutputWorkInst_WorkCode;
    case kWorkInst_Work: return ids->work;
    case kWorkInst_OperationCode: return input ? kInputWorkInst_OperationCode : kOutputWorkInst_OperationCode;
    case kWorkInst_OrderCode: return input ? kInputWorkInst_OrderCode : kOutputWorkInst_OrderCode;
    case kWorkInst_ItemCode: return input ? kInputWorkInst_ItemCode : kOutputWorkInst_ItemCode;
    case kWorkInst_Item: return ids->item;
    case kWorkInst_QtyFixedLevel: return ids->qtyFixedLevel;
    case kWorkInst_QtyFixedLevel_UserSpecified: return ids->qtyFixedLevelUser;
    case kWorkInst_PeggingMethod: return ids->peggingMethod;
    case kWorkInst_Shared4141: return input ? kInputWorkInst_4141 : kOutputWorkInst_4141;
    case kWorkInst_Qty: return ids->qty;
    case kWorkInst_UQty: return ids->uqty;
    case kWorkInst_Time: return ids->time;
    case kWorkInst_RemainingQty: return ids->remainingQty;
    default: return id;
  }
}

bool CZTBItemWorkInstruction::IsOwnID(uint32_t id) const {
  if (id == kWorkInst_VirtualFlag) return true;
  const WorkInstructionIDs* ids = GetIDs();
  if (ids == nullptr) return false;
  if (id == kZTBInputInstruction_MasterInputInstruction) return ids == &kInputIDs;
  return id == ids->qty || id == ids->time || id == ids->work || id == ids->item || id == ids->peggingMethod ||
         id == ids->pegObjectIDs || id == ids->remainingQty || id == kWorkInst_Order || id == kWorkInst_Operation;
}

int32_t CZTBItemWorkInstruction::ReadPeggingMethod() const {
  if (m_peggingMethod != 0) return m_peggingMethod;
  if (CZTObject* master = GetMasterInstruction()) {
    const uint32_t id = GetClassID() == kZTBInputInstruction ? kZTBMasterInputInstruction_PeggingMethod
                                                              : kZTBMasterOutputInstruction_PeggingMethod;
    int32_t method = 0;
    if (ItemInstructionStoredNumber(master, id, method)) return method;
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    const CZTValue* standard = def != nullptr ? def->GetDefaultValue() : nullptr;
    if (standard != nullptr && (standard->GetType() == kValueTypeEnum || standard->GetType() == kValueTypeInt4))
      return standard->GetInt4();
  }
  return kDefaultPeggingMethod;
}

int32_t CZTBItemWorkInstruction::CountOwn(uint32_t id) const {
  const WorkInstructionIDs* ids = GetIDs();
  if (id == kWorkInst_VirtualFlag) return m_virtualFlag ? 1 : 0;
  if (id == ids->qty) return m_qty != DBL_MAX ? 1 : 0;
  if (id == ids->time) return IsValidInstructionTime(m_time) ? 1 : 0;
  if (id == ids->work) return GetOwner() != nullptr ? 1 : 0;
  if (id == ids->item) return GetItem() != nullptr ? 1 : 0;
  if (id == kZTBInputInstruction_MasterInputInstruction) return GetMasterMember() != nullptr ? 1 : 0;
  if (id == ids->peggingMethod) return ReadPeggingMethod() != 0 ? 1 : 0;
  if (id == ids->pegObjectIDs) return GetPegCount();
  if (id == ids->remainingQty) {
    int32_t n = 0, unfixed = 0;
    return GetQty() - SumPeggedQty(n, unfixed) != DBL_MAX ? 1 : 0;
  }
  if (id == kWorkInst_Order) {
    CZTBWork* work = ToWork(GetOwner());
    return work != nullptr && work->GetOrder() != nullptr ? 1 : 0;
  }
  if (id == kWorkInst_Operation) return GetOperation() != nullptr ? 1 : 0;
  return 0;
}

bool CZTBItemWorkInstruction::ReadOwn(uint32_t id, CZTValue& value, int32_t position) const {
  const WorkInstructionIDs* ids = GetIDs();
  if (ids != nullptr && id == ids->pegObjectIDs) {
    CZTObject* peg = position >= 1 ? GetPeg(position - 1) : nullptr;
    value.SetUint4(peg != nullptr ? static_cast<uint32_t>(peg->GetObjectID()) : 0xFFFFFFFFu);
    return true;
  }
  if (position != 0 && position != 1) return false;
  if (id == kWorkInst_VirtualFlag) {
    value = CZTValue(CZTEnum(m_virtualFlag ? 1 : 0));
    return true;
  }
  if (id == ids->qty) {
    if (m_qty == DBL_MAX) return false;
    value = CZTValue(m_qty);
    return true;
  }
  if (id == ids->time) {
    if (!IsValidInstructionTime(m_time)) return false;
    value = CZTValue::FromTime(m_time);
    return true;
  }
  if (id == ids->work) {
    value = CZTValue(GetOwner());
    return true;
  }
  if (id == ids->item) {
    value = CZTValue(static_cast<CZTObject*>(GetItem()));
    return true;
  }
  if (id == kZTBInputInstruction_MasterInputInstruction) {
    value = CZTValue(GetMasterMember());
    return true;
  }
  if (id == ids->peggingMethod) {
    value = CZTValue(CZTEnum(ReadPeggingMethod()));
    return true;
  }
  if (id == ids->remainingQty) {
    int32_t n = 0, unfixed = 0;
    const double remaining = GetQty() - SumPeggedQty(n, unfixed);
    if (remaining == DBL_MAX) return false;
    value = CZTValue(remaining);
    return true;
  }
  if (id == kWorkInst_Order) {
    CZTBWork* work = ToWork(GetOwner());
    CZTObject* order = work != nullptr ? work->GetOrder() : nullptr;
    if (order == nullptr) return false;
    value = CZTValue(order);
    return true;
  }
  if (id == kWorkInst_Operation) {
    CZTBWork* operation = GetOperation();
    if (operation == nullptr) return false;
    value = CZTValue(static_cast<CZTObject*>(operation));
    return true;
  }
  return false;
}

int32_t CZTBItemWorkInstruction::GetValueCount(uint32_t propertyID) const {
  const uint32_t id = TranslateID(propertyID);
  if (!IsOwnID(id)) return CZTBItemInstruction::GetValueCount(id);
  return CountOwn(id);
}

bool CZTBItemWorkInstruction::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  const uint32_t id = TranslateID(propertyID);
  if (!IsOwnID(id)) return CZTBItemInstruction::GetPropertyValue(id, value, position);
  return ReadOwn(id, value, position);
}

bool CZTBItemWorkInstruction::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  const uint32_t id = TranslateID(propertyID);
  if (!IsOwnID(id)) return CZTBItemInstruction::GetPropertyValues(id, values);
  const int32_t count = CountOwn(id);
  if (count <= 0) return false;
  const bool list = GetIDs() != nullptr && id == GetIDs()->pegObjectIDs;
  for (int32_t i = 1; i <= (list ? count : 1); ++i) {
    CZTValue value;
    if (ReadOwn(id, value, i)) values.push_back(value);
  }
  return true;
}

int CZTBItemWorkInstruction::PutOwn(uint32_t id, const CZTValue& value, int32_t position, bool resolve,
                                    bool modify) {
  if (!IsOwnID(id)) return -1;
  const bool single = position == 0 || position == 1;
  const WorkInstructionIDs* ids = GetIDs();
  if (id == kWorkInst_VirtualFlag) {
    if (!modify && position >= 2) return 0;
    m_virtualFlag = value.GetType() == kValueTypeBool ? value.GetBool() : value.GetInt4() != 0;
    return 1;
  }
  if (!single) return 0;
  if (id == ids->qty) {
    m_qty = NumberOf(value);
  } else if (id == ids->time) {
    m_time = value.GetInt4();
  } else if (id == ids->work) {
    SetOwner(ItemInstructionObjectOf(value, resolve));
  } else if (id == ids->item) {
    // The raw write registers nothing with the new item (the link's
    // inverse does that), but the old item always loses the instruction,
    // so no item keeps a pointer the instruction no longer answers for.
    SetItem(ToItem(ItemInstructionObjectOf(value, resolve)), false);
  } else if (id == kZTBInputInstruction_MasterInputInstruction) {
    return PutMasterMember(ItemInstructionObjectOf(value, resolve)) ? 1 : 0;
  } else if (id == ids->peggingMethod) {
    m_peggingMethod = static_cast<uint8_t>(value.GetInt4());
  } else {
    return 0;  // computed
  }
  return 1;
}

int CZTBItemWorkInstruction::RemoveOwnAt(uint32_t id, int32_t position) {
  if (!IsOwnID(id)) return -1;
  const WorkInstructionIDs* ids = GetIDs();
  if (position > 1) return 0;
  if (id == kWorkInst_VirtualFlag) {
    m_virtualFlag = false;
  } else if (id == ids->qty) {
    m_qty = DBL_MAX;
  } else if (id == ids->time) {
    m_time = INT_MAX;
  } else if (id == ids->work) {
    // Only the link is cleared: deleting the owning work from here would
    // delete this instruction while it is in use.
    SetOwner(nullptr);
  } else if (id == ids->item) {
    // The item is not deleted: it belongs to the project's item table and
    // other instructions and orders may still name it.
    SetItem(nullptr, false);
  } else if (id == kZTBInputInstruction_MasterInputInstruction) {
    PutMasterMember(nullptr);
  } else if (id == ids->peggingMethod) {
    m_peggingMethod = 0;
  } else {
    return 0;
  }
  return 1;
}

int CZTBItemWorkInstruction::RemoveOwnValue(uint32_t id, const CZTValue& value) {
  if (!IsOwnID(id)) return -1;
  const WorkInstructionIDs* ids = GetIDs();
  CZTObject* given = ItemInstructionObjectOf(value, true);
  if (id == kWorkInst_VirtualFlag) {
    m_virtualFlag = false;
  } else if (id == ids->qty) {
    m_qty = DBL_MAX;
  } else if (id == ids->time) {
    m_time = INT_MAX;
  } else if (id == ids->peggingMethod) {
    m_peggingMethod = 0;
  } else if (id == ids->work) {
    if (given == nullptr || given != GetOwner()) return 0;
    SetOwner(nullptr);
  } else if (id == ids->item) {
    if (given == nullptr || ToItem(given) != GetItem()) return 0;
    SetItem(nullptr, false);
  } else if (id == kZTBInputInstruction_MasterInputInstruction) {
    if (given == nullptr || given != GetMasterMember()) return 0;
    PutMasterMember(nullptr);
  } else {
    return 0;
  }
  return 1;
}

bool CZTBItemWorkInstruction::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  const uint32_t id = TranslateID(propertyID);
  const int done = PutOwn(id, value, position, false, false);
  return done < 0 ? CZTBItemInstruction::PutPropertyValue(id, value, position) : done == 1;
}

bool CZTBItemWorkInstruction::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                                        int32_t position) {
  const uint32_t id = TranslateID(propertyID);
  const int done = PutOwn(id, value, position, true, false);
  return done < 0 ? CZTBItemInstruction::PutPropertyValueResolving(id, value, position) : done == 1;
}

bool CZTBItemWorkInstruction::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  const uint32_t id = TranslateID(propertyID);
  const int done = PutOwn(id, value, position, false, false);
  if (done < 0) return CZTBItemInstruction::PutPropertyValueMove(id, value, position);
  if (done == 1) value.Reset();
  return done == 1;
}

bool CZTBItemWorkInstruction::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                            int32_t position) {
  const uint32_t id = TranslateID(propertyID);
  const int done = PutOwn(id, value, position, true, false);
  if (done < 0) return CZTBItemInstruction::PutPropertyValueMoveResolving(id, value, position);
  if (done == 1) value.Reset();
  return done == 1;
}

bool CZTBItemWorkInstruction::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  const uint32_t id = TranslateID(propertyID);
  const int done = PutOwn(id, value, position, false, true);
  return done < 0 ? CZTBItemInstruction::ModifyPropertyValue(id, value, position) : done == 1;
}

bool CZTBItemWorkInstruction::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  const uint32_t id = TranslateID(propertyID);
  const int done = RemoveOwnAt(id, position);
  return done < 0 ? CZTBItemInstruction::RemovePropertyValueAt(id, position, deleteObjects) : done == 1;
}

bool CZTBItemWorkInstruction::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  const uint32_t id = TranslateID(propertyID);
  const int done = RemoveOwnValue(id, value);
  return done < 0 ? CZTBItemInstruction::RemovePropertyValue(id, value, firstOnly) : done == 1;
}

// ---- Typed settings in the value store -------------------------------------------

int32_t CZTBItemWorkInstruction::StoredInt(uint32_t id, int32_t fallback) const {
  CZTValue value;
  if (GetValueCount(id) > 0 && GetPropertyValue(id, value, 1)) return value.GetInt4();
  if (CZTPropertyDef* def = LookupPropertyDefinition(id)) {
    const CZTValue* standard = def->GetDefaultValue();
    if (standard != nullptr && standard->GetType() != kValueTypeNotSpecified) return standard->GetInt4();
  }
  return fallback;
}

double CZTBItemWorkInstruction::StoredDouble(uint32_t id, double fallback) const {
  CZTValue value;
  if (GetValueCount(id) > 0 && GetPropertyValue(id, value, 1)) return NumberOf(value);
  if (CZTPropertyDef* def = LookupPropertyDefinition(id)) {
    const CZTValue* standard = def->GetDefaultValue();
    if (standard != nullptr && standard->GetType() != kValueTypeNotSpecified) return NumberOf(*standard);
  }
  return fallback;
}

void CZTBItemWorkInstruction::StoreValue(uint32_t id, const CZTValue& value) {
  if (GetValueCount(id) > 0)
    ModifyPropertyValue(id, value, 1);
  else
    PutPropertyValue(id, value, 0);
}

void CZTBItemWorkInstruction::SetPeggedWorkType(int32_t type) {
  StoreValue(kWorkInst_PeggedWorkType, CZTValue(CZTEnum(type)));
}

void CZTBItemWorkInstruction::SetTaskToRelinkDown(int32_t task) {
  StoreValue(kWorkInst_TaskToRelinkDown, CZTValue(CZTEnum(task)));
}

// ---- Queries ---------------------------------------------------------------------

CZTBWork* CZTBItemWorkInstruction::GetOperation() const {
  CZTObject* owner = GetOwner();
  if (owner == nullptr || owner->GetClassNumber() == kZTBOrder) return nullptr;
  CZTBWork* work = ToWork(owner);
  if (work == nullptr || work->IsOrder()) return nullptr;
  const int32_t kind = work->GetWorkType();
  if (CZTBWork::IsOperationLikeType(kind)) return work;
  if (CZTBWork::IsTaskType(kind)) return ToWork(work->GetParent());
  return nullptr;
}

bool CZTBItemWorkInstruction::IsExcluded() const {
  if (GetItem() != nullptr) return false;
  int32_t pegged = kPeggedWorkType_None;
  if (ItemInstructionStoredNumber(this, kWorkInst_PeggedWorkType, pegged) && pegged != kPeggedWorkType_None) return true;
  if (GetPegCount() <= 0) return false;
  int32_t type = -1;
  return ItemInstructionStoredNumber(GetPeg(0), kZTBPeg_Type, type) && type == kPegTypeNextOrderConstraint;
}

bool CZTBItemWorkInstruction::HasFixedNextOrderConstraintPeg() const {
  if (GetItem() != nullptr) return false;
  for (int32_t i = 0; i < GetPegCount(); ++i) {
    CZTObject* peg = GetPeg(i);
    int32_t type = -1;
    if (!ItemInstructionStoredNumber(peg, kZTBPeg_Type, type) || type != kPegTypeNextOrderConstraint) continue;
    if (StoredFlag(peg, kZTBPeg_LinkFixed) || StoredFlag(peg, kZTBPeg_QtyFixed)) return true;
  }
  return false;
}

bool CZTBItemWorkInstruction::IsNotPeggedToSplitPiece() const {
  int32_t pegged = 0;
  return !(ItemInstructionStoredNumber(this, kWorkInst_PeggedWorkType, pegged) && pegged == kPeggedWorkType_SplitPiece);
}

CZTObject* CZTBItemWorkInstruction::GetPeggedWork() const {
  int32_t pegged = 0;
  if (!ItemInstructionStoredNumber(this, kWorkInst_PeggedWorkType, pegged)) return nullptr;
  CZTBWork* operation = nullptr;
  switch (pegged) {
    case kPeggedWorkType_Order: {
      CZTBWork* work = ToWork(GetOwner());
      return work != nullptr ? work->GetOrder() : nullptr;
    }
    case kPeggedWorkType_Operation:
      return GetOperation();
    case kPeggedWorkType_OperationOrSplitRoot:
      operation = GetOperation();
      if (operation != nullptr && operation->IsSplitOperation()) return operation->GetParent();
      return operation;
    case kPeggedWorkType_SplitPiece:
      operation = GetOperation();
      return operation != nullptr && operation->IsSplitOperation() ? operation : nullptr;
    case kPeggedWorkType_OperationGroup:
      operation = GetOperation();
      if (operation == nullptr || operation->IsOperationGroup()) return operation;
      return ItemInstructionStoredObject(operation, kZTBOperation_Group);
    default:
      return nullptr;
  }
}

double CZTBItemWorkInstruction::SumPeggedQty(int32_t& pegCount, int32_t& unfixedCount) const {
  pegCount = 0;
  unfixedCount = 0;
  double sum = 0.0;
  for (int32_t i = 0; i < GetPegCount(); ++i) {
    CZTObject* peg = GetPeg(i);
    if (peg == nullptr) continue;
    if (PegEnd(peg, true) == nullptr && PegEnd(peg, false) == nullptr) continue;
    CZTValue qty;
    if (peg->GetValueCount(kZTBPeg_Qty) > 0 && peg->GetPropertyValue(kZTBPeg_Qty, qty, 1)) {
      const double x = NumberOf(qty);
      if (x != DBL_MAX) sum += x;
    }
    ++pegCount;
    if (!StoredFlag(peg, kZTBPeg_QtyFixed)) ++unfixedCount;
  }
  return sum;
}

namespace {

constexpr int32_t kOrderTypeInventoryAbsolute = 4;

CZTObject* OrderOfOwner(const CZTBItemWorkInstruction* instruction) {
  CZTBWork* work = ToWork(instruction->GetOwner());
  return work != nullptr ? work->GetOrder() : nullptr;
}

// Order_Type through the default chain is 4.
bool IsInventoryOrderAbsolute(const CZTObject* order) {
  int32_t type = 0;
  if (ItemInstructionStoredNumber(order, kZTBOrder_OrderType, type)) return type == kOrderTypeInventoryAbsolute;
  CZTPropertyDef* def = LookupPropertyDefinition(kZTBOrder_OrderType);
  const CZTValue* standard = def != nullptr ? def->GetDefaultValue() : nullptr;
  return standard != nullptr && standard->GetType() != kValueTypeNotSpecified &&
         standard->GetInt4() == kOrderTypeInventoryAbsolute;
}

}  // namespace

bool CZTBItemWorkInstruction::IsEarlier(const CZTBItemWorkInstruction* a, const CZTBItemWorkInstruction* b) {
  if (a->GetTime() != b->GetTime()) return a->GetTime() < b->GetTime();
  CZTObject* orderA = OrderOfOwner(a);
  CZTObject* orderB = OrderOfOwner(b);
  if (orderA == nullptr || orderB == nullptr) return false;
  return !IsInventoryOrderAbsolute(orderA) && IsInventoryOrderAbsolute(orderB);
}

CZTBWork* CZTBItemWorkInstruction::GetTaskToRelinkDown() const {
  CZTBWork* owner = ToWork(GetOwner());
  CZTBWork* operation = owner != nullptr ? owner->GetOperation() : nullptr;
  if (operation == nullptr) return nullptr;
  int32_t named = 0;
  if (ItemInstructionStoredNumber(this, kWorkInst_TaskToRelinkDown, named)) {
    if (named == 2) return operation->GetProductionTask(0);
    if (named == 3) return operation->GetSetupTask(0);
    if (named == 4) return operation->GetTeardownTask(0);
  }
  if (CZTObject* master = GetMasterInstruction()) {
    // Task i of the project's task masters: 0 setup, 2 teardown, any other
    // production; the first one whose in/out rate the master sets decides.
    CZTRootObject* root = GetRootObject();
    CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
    CZTObject* taskMasters = project != nullptr ? project->FindTableContainer(kTaskMasterTableID) : nullptr;
    const int32_t tasks = taskMasters != nullptr ? taskMasters->GetChildCount() : 0;
    const uint32_t firstRate =
        GetClassID() == kZTBInputInstruction ? kZTBMasterInputInstruction_Task01InOutRateExpr
                                              : kZTBMasterOutputInstruction_Task01InOutRateExpr;
    for (int32_t i = 0; i < tasks && i < kTaskRateCount; ++i) {
      CZTValue rate;
      const uint32_t id = firstRate + static_cast<uint32_t>(i);
      if (master->GetValueCount(id) <= 0 || !master->GetPropertyValue(id, rate, 1) ||
          rate.GetType() != kValueTypeExpression || rate.GetRecord() == nullptr)
        continue;
      if (i == 0) return operation->GetSetupTask(0);
      if (i == 2) return operation->GetTeardownTask(0);
      return operation->GetProductionTask(0);
    }
  }
  return operation->GetProductionTask(0);
}

// ---- Pegs --------------------------------------------------------------------------

bool CZTBItemWorkInstruction::DetachPegs(std::vector<CZTObject*>& out) {
  const WorkInstructionIDs* ids = GetIDs();
  if (ids == nullptr) return false;
  const bool input = ids->pegList == kZTOObject_LeftPeg;
  for (int32_t i = GetPegCount() - 1; i >= 0; --i) {
    CZTObject* peg = GetPeg(i);
    CZTObject::RemovePropertyValueAt(ids->pegList, i + 1, false);
    if (peg == nullptr) continue;
    if (CZTObject* other = PegEnd(peg, input))
      other->RemovePropertyValue(input ? kZTOObject_RightPeg : kZTOObject_LeftPeg, CZTValue(peg), false);
    ClearPegEnd(peg, true);
    ClearPegEnd(peg, false);
    out.push_back(peg);
  }
  return true;
}

void CZTBItemWorkInstruction::ClearPegs() {
  const WorkInstructionIDs* ids = GetIDs();
  if (ids == nullptr) return;
  const bool input = ids->pegList == kZTOObject_LeftPeg;
  for (int32_t i = GetPegCount() - 1; i >= 0; --i) {
    CZTObject* peg = GetPeg(i);
    CZTObject::RemovePropertyValueAt(ids->pegList, i + 1, false);
    if (peg != nullptr) ClearPegEnd(peg, !input);  // the end that pointed here
  }
}

bool CZTBItemWorkInstruction::UnlinkPeg(CZTObject* peg) {
  if (peg == nullptr) return false;
  const CZTValue value(peg);
  if (CZTObject* right = PegEnd(peg, false)) right->RemovePropertyValue(kZTOObject_LeftPeg, value, false);
  if (CZTObject* left = PegEnd(peg, true)) left->RemovePropertyValue(kZTOObject_RightPeg, value, false);
  ClearPegEnd(peg, true);
  ClearPegEnd(peg, false);
  CZTObject::RemovePropertyValue(kZTOObject_LeftPeg, value, false);
  CZTObject::RemovePropertyValue(kZTOObject_RightPeg, value, false);
  return true;
}

void CZTBInputWorkInstruction::DetachPegFromSupplier(CZTBOutputWorkInstruction* supplier) {
  for (int32_t i = GetPegCount() - 1; i >= 0; --i) {
    CZTObject* peg = GetPeg(i);
    if (peg == nullptr || PegEnd(peg, true) != static_cast<CZTObject*>(supplier)) continue;
    CZTObject::RemovePropertyValueAt(kZTOObject_LeftPeg, i + 1, false);
    ClearPegEnd(peg, false);
    return;
  }
}

void CZTBOutputWorkInstruction::DetachPegsToConsumer(CZTBInputWorkInstruction* consumer) {
  for (int32_t i = GetPegCount() - 1; i >= 0; --i) {
    CZTObject* peg = GetPeg(i);
    if (peg == nullptr || PegEnd(peg, false) != static_cast<CZTObject*>(consumer)) continue;
    CZTObject::RemovePropertyValueAt(kZTOObject_RightPeg, i + 1, false);
    ClearPegEnd(peg, true);
  }
}

CZTObject* CZTBItemWorkInstruction::CreatePeg(CZTBItemWorkInstruction* other, int32_t pegType, double qty,
                                              CZTSynchroChangeSet* changeSet, bool undoable) {
  if (other == nullptr) return nullptr;
  CZTObject* peg = CZTObject::CreatePeg(other, changeSet, undoable);
  if (peg == nullptr) {
    // Without a peg class the factory makes nothing: say so, so that no
    // caller takes the missing peg for a supply with nothing left.
    Logger::Instance().Print(2, L"CZTBItemWorkInstruction::CreatePeg: no peg could be created");
    return nullptr;
  }
  CZTBItem* item = other->GetItem();
  const InternedString code =
      item != nullptr ? item->GetCode() : CZTStringPool::Instance().Intern(L"No Item Pegging");
  if (changeSet != nullptr || undoable) {
    UndoablePutPropertyValue(peg, kZTOObject_Code, CZTValue(code), 1, changeSet, undoable);
    UndoablePutPropertyValue(peg, kZTBPeg_Qty, CZTValue(qty), 1, changeSet, undoable);
    UndoablePutPropertyValue(peg, kZTBPeg_Type, CZTValue(CZTEnum(pegType)), 1, changeSet, undoable);
    return peg;
  }
  peg->SetInternedCode(code);
  peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
  if (auto* link = dynamic_cast<CZTLinkObject*>(peg))
    link->SetPegType(static_cast<uint8_t>(pegType));
  else
    peg->PutPropertyValue(kZTBPeg_Type, CZTValue(CZTEnum(pegType)), 1);
  return peg;
}

CZTObject* PegSupplyToDemand(CZTBItemWorkInstruction* demand, CZTBItemWorkInstruction* supply, double& remaining,
                             int32_t maxPegs) {
  if (demand == nullptr || supply == nullptr) return nullptr;
  int32_t pegs = 0, unfixed = 0;
  const double pegged = supply->SumPeggedQty(pegs, unfixed);
  if (pegs >= maxPegs) return nullptr;
  const double left = supply->GetQty() - pegged;
  if (!(remaining > -1e-6 && remaining < 1e-6) && left < 1e-6) return nullptr;
  // An over-pegged supply leaves a negative rest; a peg never carries less
  // than nothing.
  double qty = remaining < left ? remaining : left;
  if (qty < 0) qty = 0;
  CZTObject* peg = supply->CreatePeg(demand, kPegTypeExternal, qty, nullptr, false);
  if (peg != nullptr) remaining -= qty;
  return peg;
}

// ---- Archive -----------------------------------------------------------------------

void CZTBItemWorkInstruction::SerializeQtyAndTime(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    archive << m_qty << static_cast<int32_t>(m_time);
    return;
  }
  CZTRootObject* root = GetRootObject();
  const ArchiveLoadContext* context = root != nullptr ? root->GetArchiveVersionInfo() : nullptr;
  if (context != nullptr && context->IsFeatureSkipped(kLayoutSlotQtyAndTime)) return;
  double qty = 0;
  int32_t time = 0;
  archive >> qty >> time;
  m_qty = qty;
  m_time = time;
}

// The instruction base writes nothing of its own; the quantity-and-time
// step is written twice, and reading keeps the second copy.
void CZTBItemWorkInstruction::SerializeRecord(zt::CArchive& archive, int32_t layoutSlot) {
  if (archive.IsLoading()) {
    CZTRootObject* root = GetRootObject();
    const ArchiveLoadContext* context = root != nullptr ? root->GetArchiveVersionInfo() : nullptr;
    if (context != nullptr && context->IsFeatureSkipped(layoutSlot)) return;
  }
  SerializeQtyAndTime(archive);
  SerializeQtyAndTime(archive);
}

void CZTBItemWorkInstruction::SerializeOwnerRecord(zt::CArchive& archive, int32_t layoutSlot) {
  if (archive.IsStoring()) {
    const int32_t owner = GetOwner() != nullptr ? GetOwner()->GetObjectID() : 0;
    archive << owner << owner;
    return;
  }
  CZTRootObject* root = GetRootObject();
  const ArchiveLoadContext* context = root != nullptr ? root->GetArchiveVersionInfo() : nullptr;
  if (context != nullptr && context->IsFeatureSkipped(layoutSlot)) return;
  int32_t first = 0, second = 0;
  archive >> first >> second;
  SetOwner(ItemInstructionLookup(second));
}

// ---------------------------------------------------------------------------
// Pegs and quantity values, through the form's own ids

int32_t CZTBItemWorkInstruction::GetPegCount() const {
  const WorkInstructionIDs* ids = GetIDs();
  return ids ? CZTObject::GetValueCount(ids->pegList) : -1;
}

CZTObject* CZTBItemWorkInstruction::GetPeg(int32_t n) const {
  const WorkInstructionIDs* ids = GetIDs();
  CZTValue value;
  if (!ids || n < 0 || !CZTObject::GetPropertyValue(ids->pegList, value, n + 1) ||
      value.GetType() != kValueTypeObject)
    return nullptr;
  return value.GetObject();
}

void CZTBItemWorkInstruction::AddPeg(CZTObject* peg, int32_t position) {
  if (const WorkInstructionIDs* ids = GetIDs())
    PutPropertyValue(ids->pegList, CZTValue(peg), position < 0 ? 0 : position);
}

void CZTBItemWorkInstruction::SetQtyFixedLevelUserSpecified(int32_t level) {
  if (const WorkInstructionIDs* ids = GetIDs()) StoreValue(ids->qtyFixedLevelUser, CZTValue(level));
}

int32_t CZTBItemWorkInstruction::GetQtyFixedLevelUserSpecified() const {
  const WorkInstructionIDs* ids = GetIDs();
  return ids ? StoredInt(ids->qtyFixedLevelUser, INT_MAX) : -1;
}

void CZTBItemWorkInstruction::SetUQty(double qty) {
  if (const WorkInstructionIDs* ids = GetIDs()) StoreValue(ids->uqty, CZTValue(qty));
}

double CZTBItemWorkInstruction::GetUQty() const {
  const WorkInstructionIDs* ids = GetIDs();
  return ids ? StoredDouble(ids->uqty, DBL_MAX) : -1.0;
}

void CZTBItemWorkInstruction::SetQtyFixedLevel(int32_t level) {
  if (const WorkInstructionIDs* ids = GetIDs()) StoreValue(ids->qtyFixedLevel, CZTValue(level));
}

int32_t CZTBItemWorkInstruction::GetQtyFixedLevel() const {
  const WorkInstructionIDs* ids = GetIDs();
  return ids ? StoredInt(ids->qtyFixedLevel, 0) : -1;
}

// ---------------------------------------------------------------------------
// CZTBInputWorkInstruction

CZTBInputWorkInstruction::CZTBInputWorkInstruction() : CZTBInputWorkInstruction(kDefaultCode) {}

CZTBInputWorkInstruction::CZTBInputWorkInstruction(const wchar_t* code)
    : CZTBItemWorkInstruction(code, kZTBInputInstruction) {}

CZTBInputWorkInstruction::CZTBInputWorkInstruction(InternedString code, InternedCodeTag)
    : CZTBItemWorkInstruction(code, kZTBInputInstruction, kInternedCode) {}

// Outside a tear-down the item and the master instruction lose their link,
// so neither keeps a pointer to freed memory.
CZTBInputWorkInstruction::~CZTBInputWorkInstruction() {
  if (ItemInstructionTearingDown()) return;
  // The supplier owns the pegs: they stay, without their end here.
  ClearPegs();
  if (CZTBItem* item = GetItem()) item->RemoveInputWorkInstruction(this);
  if (m_masterInputInstruction != nullptr)
    RemoveLockedLink(m_masterInputInstruction, kZTBMasterInputInstruction_InputInstruction, this);
}

CZTBInputWorkInstruction* CZTBInputWorkInstruction::CreateObject() { return new CZTBInputWorkInstruction(); }

const std::type_info& CZTBInputWorkInstruction::GetRuntimeClass() const { return typeid(CZTBInputWorkInstruction); }

int32_t CZTBInputWorkInstruction::GetClassID() const { return kZTBInputInstruction; }

void CZTBInputWorkInstruction::Serialize(zt::CArchive& archive) { SerializeRecord(archive, kLayoutSlotInput); }

void CZTBInputWorkInstruction::SerializeExtra(zt::CArchive& archive) {
  SerializeOwnerRecord(archive, kLayoutSlotInput);
}

uint32_t CZTBInputWorkInstruction::GetOwnerPropertyID() const { return kZTBInputInstruction_Work; }

uint32_t CZTBInputWorkInstruction::GetOwnerListPropertyID() const { return kZTBWork_InputInstruction; }

int32_t CZTBInputWorkInstruction::GetPropertyCount() const {
  return CZTObject::GetPropertyCount() + kInputListedCount;
}

uint32_t CZTBInputWorkInstruction::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kInputListedCount) return kInputListed[index];
  return CZTObject::GetPropertyIDAt(index - kInputListedCount);
}

const WorkInstructionIDs* CZTBInputWorkInstruction::GetIDs() const { return &kInputIDs; }

void CZTBInputWorkInstruction::SetItem(CZTBItem* item, bool registerWithItem) {
  CZTBItem* old = GetItem();
  if (item == old) return;
  if (old != nullptr) old->RemoveInputWorkInstruction(this);
  StoreItem(item);
  if (registerWithItem && item != nullptr) item->AddInputWorkInstruction(this);
}

bool CZTBInputWorkInstruction::PutMasterMember(CZTObject* master) {
  m_masterInputInstruction =
      master != nullptr && master->GetClassNumber() == kZTBMasterInputInstruction ? master : nullptr;
  return true;
}

bool CZTBInputWorkInstruction::SetMasterInputInstruction(CZTObject* master) {
  if (master == m_masterInputInstruction) return true;
  if (master != nullptr) {
    // The instruction is named after the instruction master of its master.
    if (CZTObject* instructionMaster = ItemInstructionStoredObject(master, kZTBMasterInputInstruction_InputInstructionMaster))
      SetInternedCode(instructionMaster->GetCode());
    PutLockedLink(master, kZTBMasterInputInstruction_InputInstruction, this);
  }
  if (m_masterInputInstruction != nullptr)
    RemoveLockedLink(m_masterInputInstruction, kZTBMasterInputInstruction_InputInstruction, this);
  m_masterInputInstruction = master;
  return true;
}

void CZTBInputWorkInstruction::ReleasePhantomInputBomInstructions() {
  const int32_t count = CZTObject::GetValueCount(kInputWorkInst_PhantomInputBomInst);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (!CZTObject::GetPropertyValue(kInputWorkInst_PhantomInputBomInst, value, i)) continue;
    if (CZTObject* master = ItemInstructionObjectOf(value, true))
      master->RemovePropertyValue(kInputWorkInst_PhantomInputBomInst_Rev, CZTValue(static_cast<CZTObject*>(this)),
                                  true);
  }
  CZTObject::RemovePropertyValueAt(kInputWorkInst_PhantomInputBomInst, -1, false);
}

// ---------------------------------------------------------------------------
// CZTBOutputWorkInstruction

CZTBOutputWorkInstruction::CZTBOutputWorkInstruction() : CZTBOutputWorkInstruction(kDefaultCode) {}

CZTBOutputWorkInstruction::CZTBOutputWorkInstruction(const wchar_t* code)
    : CZTBItemWorkInstruction(code, kZTBOutputInstruction) {}

CZTBOutputWorkInstruction::CZTBOutputWorkInstruction(InternedString code, InternedCodeTag)
    : CZTBItemWorkInstruction(code, kZTBOutputInstruction, kInternedCode) {}

CZTBOutputWorkInstruction::~CZTBOutputWorkInstruction() {
  if (ItemInstructionTearingDown()) return;
  // The pegs go with this instruction (its RightPeg list owns them): their
  // consumers stop listing them first.
  for (int32_t i = GetPegCount() - 1; i >= 0; --i) {
    CZTObject* peg = GetPeg(i);
    if (peg == nullptr) continue;
    if (CZTObject* consumer = PegEnd(peg, false))
      consumer->RemovePropertyValue(kZTOObject_LeftPeg, CZTValue(peg), false);
    ClearPegEnd(peg, false);
  }
  if (CZTBItem* item = GetItem()) item->RemoveOutputWorkInstruction(this);
  if (CZTObject* master = GetMasterOutputInstruction())
    RemoveLockedLink(master, kZTBMasterOutputInstruction_OutputInstruction, this);
}

CZTBOutputWorkInstruction* CZTBOutputWorkInstruction::CreateObject() { return new CZTBOutputWorkInstruction(); }

const std::type_info& CZTBOutputWorkInstruction::GetRuntimeClass() const { return typeid(CZTBOutputWorkInstruction); }

int32_t CZTBOutputWorkInstruction::GetClassID() const { return kZTBOutputInstruction; }

void CZTBOutputWorkInstruction::Serialize(zt::CArchive& archive) { SerializeRecord(archive, kLayoutSlotOutput); }

void CZTBOutputWorkInstruction::SerializeExtra(zt::CArchive& archive) {
  SerializeOwnerRecord(archive, kLayoutSlotOutput);
}

uint32_t CZTBOutputWorkInstruction::GetOwnerPropertyID() const { return kZTBOutputInstruction_Work; }

uint32_t CZTBOutputWorkInstruction::GetOwnerListPropertyID() const { return kZTBWork_OutputInstruction; }

int32_t CZTBOutputWorkInstruction::GetPropertyCount() const {
  return CZTObject::GetPropertyCount() + kOutputListedCount;
}

uint32_t CZTBOutputWorkInstruction::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kOutputListedCount) return kOutputListed[index];
  return CZTObject::GetPropertyIDAt(index - kOutputListedCount);
}

const WorkInstructionIDs* CZTBOutputWorkInstruction::GetIDs() const { return &kOutputIDs; }

void CZTBOutputWorkInstruction::SetItem(CZTBItem* item, bool registerWithItem) {
  CZTBItem* old = GetItem();
  if (item == old) return;
  if (old != nullptr) old->RemoveOutputWorkInstruction(this);
  StoreItem(item);
  if (registerWithItem && item != nullptr) item->AddOutputWorkInstruction(this);
}

CZTObject* CZTBOutputWorkInstruction::GetMasterOutputInstruction() const {
  CZTObject* master = ItemInstructionStoredObject(this, kZTBOutputInstruction_MasterOutputInstruction);
  return master != nullptr && master->GetClassNumber() == kZTBMasterOutputInstruction ? master : nullptr;
}

bool CZTBOutputWorkInstruction::SetMasterOutputInstruction(CZTObject* master) {
  CZTObject* current = GetMasterOutputInstruction();
  if (current != nullptr && master == current) return true;
  if (current != nullptr) RemoveLockedLink(current, kZTBMasterOutputInstruction_OutputInstruction, this);
  if (master != nullptr) PutLockedLink(master, kZTBMasterOutputInstruction_OutputInstruction, this);
  // The output instruction keeps its code.
  if (CZTObject::GetValueCount(kZTBOutputInstruction_MasterOutputInstruction) > 0)
    return ModifyPropertyValue(kZTBOutputInstruction_MasterOutputInstruction, CZTValue(master), 1);
  return PutPropertyValue(kZTBOutputInstruction_MasterOutputInstruction, CZTValue(master), 1);
}
