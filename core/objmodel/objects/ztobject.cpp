// CZTObject: fields, value store, fixed properties and property access.
// The ownership tree, codes and child index are in ztobject_tree.cpp.
#include "core/objmodel/objects/ztobject.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/objmodel/archive/archivedefinitions.h"
#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

// The workspace's string display methods (0 shows codes).
constexpr int32_t kDisplayMethodStrings = 1;
constexpr int32_t kDisplayMethodAliases = 2;

// Property ids that the flag word and fields answer.
bool IsFieldProperty(uint32_t id) {
  switch (id) {
    case kZTOObject_ObjectID:
    case kZTOObject_ClassDef:
    case kZTOObject_InvalidFlag:
    case kZTOObject_StatusFlag:
    case kZTOObject_StatusFlagExt:
      return true;
    default:
      return CZTObject::IsCodeAlias(id);
  }
}

// The store keeps 16-bit ids; anything wider names no property.
bool IsStorableID(uint32_t id) { return id <= 0xFFFF; }

// Every built-in id the base class answers from fields or routes elsewhere
// is below this limit; one bit per id tells a plain stored property apart
// with a single test instead of a chain of compares.
constexpr uint32_t kRoutedIDLimit = 2048;
struct IDBits {
  uint64_t words[kRoutedIDLimit / 64] = {};
};

inline bool TestIDBit(const IDBits& bits, uint32_t id) {
  return ((bits.words[id / 64] >> (id % 64)) & 1u) != 0;
}

constexpr uint32_t kBuiltInCodeAliasIDs[] = {
    kZTOObject_Code, kTaskMaster_Code, kInputInstMaster_Code, kOutputInstMaster_Code,
    kUseInstMaster_Code, kInCodeFunction_Name, kCust_Code, kItem_Code, kOrder_Code,
    kProc_Code, kRes_Code, kShift_Code, kSpec_Code, kWork_Code, kExpressionRepository_Code};
// The other fixed properties and the two ids that reads route elsewhere.
constexpr uint32_t kOtherRoutedIDs[] = {
    kZTOObject_ObjectID,      kZTOObject_ClassDef, kZTOObject_InvalidFlag,
    kZTOObject_StatusFlag,    kZTOObject_StatusFlagExt, kOwnedObjectID,
    kObject_CodeDisplayNameOrAlias};

template <std::size_t N>
constexpr IDBits AddIDBits(IDBits bits, const uint32_t (&ids)[N]) {
  for (uint32_t id : ids) bits.words[id / 64] |= uint64_t{1} << (id % 64);
  return bits;
}

constexpr IDBits kBuiltInCodeAliasBits = AddIDBits(IDBits{}, kBuiltInCodeAliasIDs);
constexpr IDBits kRoutedIDBits = AddIDBits(kBuiltInCodeAliasBits, kOtherRoutedIDs);

constexpr bool AllBelowLimit() {
  for (uint32_t id : kBuiltInCodeAliasIDs)
    if (id >= kRoutedIDLimit) return false;
  for (uint32_t id : kOtherRoutedIDs)
    if (id >= kRoutedIDLimit) return false;
  return kFirstUserPropertyID >= kRoutedIDLimit;
}
static_assert(AllBelowLimit(), "routed ids must fit the bit table");

// Whether a read or count of a built-in id leaves the plain value-store path
// (user ids are settled by IsUserCodeAlias).
inline bool IsBuiltInRoutedID(uint32_t id) {
  return id < kRoutedIDLimit && TestIDBit(kRoutedIDBits, id);
}

// A user property of kind WBSKey defined by a user definition.
bool IsUserCodeAlias(uint32_t id) {
  if (id < kFirstUserPropertyID || !IsStorableID(id)) return false;
  // Saving reads every user property of every object: while a document is
  // written its definitions do not change, and each id is looked up once.
  CZTPropertyDef* def = ArchiveLookupPropertyDefinition(id);
  return def != nullptr && def->GetPropertyID() >= kFirstUserPropertyID &&
         def->GetValueType() == kValueTypeWBSKey;
}

constexpr uint32_t kFixedPropertyIDs[6] = {kZTOObject_Code,        kZTOObject_ObjectID,
                                           kZTOObject_ClassDef,    kZTOObject_InvalidFlag,
                                           kZTOObject_StatusFlag,  kZTOObject_StatusFlagExt};

bool IsPerValueBulkClass(int32_t classNumber) {
  switch (classNumber) {
    case kZTGIntegratedMaster:
    case kClassNumberPurchaseEMObject:
    case kClassNumberPropertyOrganizer:
    case kClassNumberTableWindowPropsOrganizer:
    case kClassNumberTimeChartWindowPropsOrganizer:
    case kClassNumberEasyMasterWindowPropsOrganizer:
    case kClassNumberWorkInstructionsWindowPropsOrganizer:
    case kClassNumberObjectWindowPropsOrganizer:
    case kClassNumberPropertiesWindowPropsOrganizer:
    case kClassNumberMessageWindowPropsOrganizer:
    case kClassNumberGraphicalBOMViewPropsOrganizer:
    case kClassNumberHtmlViewPropsOrganizer:
    case kClassNumberDispatchingViewPropsOrganizer:
    case kClassNumberPurchaseEasyMasterWindowPropsOrganizer:
    case kClassNumberObjectBrowserWindowPropsOrganizer:
      return true;
    default:
      return false;
  }
}

// A stored value made from the given value: a deep copy, object values in
// the id form when the entry stores objects by id. An object given by id is
// looked up first.
void CopyStoredValue(CZTValue& target, const CZTValue& value, bool byId) {
  CZTValue::CloneFrom(target, value, byId && value.GetType() == kValueTypeObject);
}

// A stored value that takes the value's payload over (the source is left
// empty). A borrowed copy cannot give its payload away, so it is cloned.
void MoveStoredValue(CZTValue& target, CZTValue& value, bool byId) {
  if (value.IsBorrowed()) {
    CopyStoredValue(target, value, byId);
  } else if (value.GetType() == kValueTypeObject) {
    target.SetIdForm(byId);
    CZTValue::MoveFromResolving(target, value);
  } else {
    CZTValue::MoveFrom(target, value);
  }
  value.Clear();
}

CZTValue* MakeCopiedCell(const CZTValue& value, bool byId) {
  CZTValue* cell = NewValueCell();
  CopyStoredValue(*cell, value, byId);
  return cell;
}

CZTValue* MakeMovedCell(CZTValue& value, bool byId) {
  CZTValue* cell = NewValueCell();
  MoveStoredValue(*cell, value, byId);
  return cell;
}

// Equality used by remove-by-value: object values compare by their objects
// (a stored id against a given pointer), everything else by CZTValue::Equals.
bool StoredValueMatches(const CZTValue& stored, const CZTValue& given) {
  if (stored.GetType() == kValueTypeObject && given.GetType() == kValueTypeObject)
    return stored.GetObject() == given.GetObject();
  return CZTValue::Equals(stored, given);
}

uint32_t ObjectIdKey(const CZTObject* object) {
  return object ? static_cast<uint32_t>(object->GetObjectID()) : 0u;
}

// Inserts a cell into an id-sorted list after the values of equal rank.
void InsertSorted(ZTValueList& list, CZTValue* cell) {
  auto at = std::upper_bound(list.begin(), list.end(), cell,
                             [](const CZTValue* a, const CZTValue* b) { return LessByObjectId(*a, *b); });
  list.insert(at, cell);
}

void SortList(ZTValueList& list) {
  // LessByObjectId is a strict weak order (null objects rank last, equal ids
  // are equivalent); stable keeps the insertion order among equals.
  std::stable_sort(list.begin(), list.end(),
                   [](const CZTValue* a, const CZTValue* b) { return LessByObjectId(*a, *b); });
}

}  // namespace

// ---------------------------------------------------------------------------
// Free helpers

namespace {
std::atomic<uint64_t> g_propertyDefinitionGeneration{1};
}  // namespace

uint64_t PropertyDefinitionGeneration() {
  return g_propertyDefinitionGeneration.load(std::memory_order_acquire);
}

void NotePropertyDefinitionsChanged() {
  g_propertyDefinitionGeneration.fetch_add(1, std::memory_order_acq_rel);
}

CZTPropertyDef* LookupPropertyDefinition(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || !IsStorableID(propertyID)) return nullptr;
  if (root->GetActiveProject() != nullptr) return root->GetPropertyDef(propertyID, true, false);
  // Without a project the root's table answers alone (as GetPropertyDef
  // does); read it in place, since every read of a user property asks.
  const std::vector<CZTPropertyDef*>& table = root->PropertyDefsByID();
  if (propertyID == kNoPropertyID || propertyID >= table.size()) return nullptr;
  CZTPropertyDef* def = table[propertyID];
  return (def != nullptr && def->GetStatusFlag() == kDeleted) ? nullptr : def;
}

bool ValuesEqual(const CZTValue& a, const CZTValue& b) {
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case kValueTypeInt4:
    case kValueTypeTime:
    case kValueTypeTimeSpan:
    case kValueTypeEnum:
      return a.GetInt4() == b.GetInt4();
    case kValueTypeFloat8:
      return a.GetFloat8() == b.GetFloat8();
    case kValueTypeVoid:
    case kValueTypeSymbol:
    case kValueTypeWBSKey:
    case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate:
      return a.GetPayload() == b.GetPayload();
    case kValueTypeObject:
      return a.GetObject() == b.GetObject();
    case kValueTypeBool:
      return a.GetByte() == b.GetByte();
    default:
      return false;
  }
}

bool CZTObject::IsCodeAlias(uint32_t id) {
  if (id < kRoutedIDLimit) return TestIDBit(kBuiltInCodeAliasBits, id);
  return IsUserCodeAlias(id);
}

// ---------------------------------------------------------------------------
// Construction and destruction

CZTObject::CZTObject() : m_code(CZTStringPool::Empty()) {}

CZTObject::CZTObject(const wchar_t* code, int32_t classNumber)
    : m_code(CZTStringPool::Instance().Intern(code)) {
  SetClassDefByNumber(classNumber);
}

CZTObject::CZTObject(InternedString code, int32_t classNumber, InternedCodeTag)
    : m_code(code ? code : CZTStringPool::Empty()) {
  SetClassDefByNumber(classNumber);
}

CZTObject::CZTObject(int32_t /*ignored*/) : m_code(CZTStringPool::Empty()) {}

void CZTObject::SetClassDefByNumber(int32_t classNumber) {
  CZTRootObject* root = GetRootObject();
  m_classDef = root ? root->GetClassDef(classNumber, true) : nullptr;
}

int32_t CZTObject::GetClassNumber() const {
  // The number the definition describes, not the definition's own class (2).
  return m_classDef ? m_classDef->GetDefinedClassNumber() : kNoClassID;
}

// ---------------------------------------------------------------------------
// Per-object locks

namespace {

// The side table of per-object locks, split by address so that threads
// asking for different objects' locks rarely meet on one mutex.
struct ObjectLockShard {
  std::mutex mutex;
  std::unordered_map<const CZTObject*, std::unique_ptr<zt::CCriticalSection>> locks;
};
constexpr std::size_t kObjectLockShards = 64;

ObjectLockShard& ObjectLockShardOf(const CZTObject* object) {
  // Never destroyed: objects may outlive static destruction.
  static ObjectLockShard* const shards = new ObjectLockShard[kObjectLockShards];
  return shards[(reinterpret_cast<std::uintptr_t>(object) >> 6) % kObjectLockShards];
}

}  // namespace

zt::CCriticalSection& CZTObject::GetLock() const {
  ObjectLockShard& shard = ObjectLockShardOf(this);
  std::lock_guard<std::mutex> guard(shard.mutex);
  std::unique_ptr<zt::CCriticalSection>& lock = shard.locks[this];
  if (lock == nullptr) {
    lock = std::make_unique<zt::CCriticalSection>();
    m_hasSideLock = true;
  }
  return *lock;
}

CZTObject::~CZTObject() {
  if (m_hasSideLock) {
    ObjectLockShard& shard = ObjectLockShardOf(this);
    std::lock_guard<std::mutex> guard(shard.mutex);
    shard.locks.erase(this);
  }
  // Only base-class behaviour from here on: every call below is qualified.
  if (ValueEntry* entry = CZTObject::FindValueEntry(kObject_ChildIndex); entry && entry->HasValues()) {
    CZTObject::RemovePropertyValueAtBase(kObject_ChildIndex, -1, true);
  }
  CZTRootObject* root = GetRootObject();
  if (root != nullptr && root != this && !root->IsBeingDestroyed() && m_objectId != -1)
    root->UnregisterObjectID(this);

  for (uint32_t id : kFixedPropertyIDs) CZTObject::RemoveFixedAt(id, -1);

  // Children and right pegs are owned and go with their holder; other object
  // values are plain references.
  for (ValueEntry& entry : m_valueStore) {
    if (!entry.HasValues()) continue;
    const uint16_t id = entry.GetPropertyID();
    entry.ClearValues(id == kZTOObject_Child || id == kZTOObject_RightPeg);
  }
  m_valueStore.clear();
}

// ---------------------------------------------------------------------------
// Virtual operations with simple base behaviour

const std::type_info& CZTObject::GetRuntimeClass() const { return typeid(*this); }

void CZTObject::Serialize(zt::CArchive& /*archive*/) {}

int32_t CZTObject::GetClassID() const { return kZTOObject; }

void CZTObject::PrepareForDeletion() {}

void CZTObject::SerializeExtra(zt::CArchive& /*archive*/) {}

void CZTObject::EmptyHook() {}

// Serialize2_Type2 and Serialize2_Type2_ForClip: ztobject_serialize2.cpp.

void CZTObject::UpdateCodeFromProperties() {}

void CZTObject::ClearStatusFlag() { m_objectFlags &= static_cast<uint16_t>(~kObjectFlags_StatusMask); }

void CZTObject::SetOwner(CZTObject* /*owner*/) {}

uint32_t CZTObject::GetOwnerPropertyID() const { return kZTOObject_Parent; }

uint32_t CZTObject::GetOwnerListPropertyID() const { return kZTOObject_Child; }

int32_t CZTObject::GetPropertyCount() const { return 6 + static_cast<int32_t>(m_valueStore.size()); }

uint32_t CZTObject::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < 6) return kFixedPropertyIDs[index];
  const size_t at = static_cast<size_t>(index - 6);
  return at < m_valueStore.size() ? m_valueStore[at].GetPropertyID() : kNoPropertyID;
}

int32_t CZTObject::FindMemberValuePosition(uint32_t /*propertyID*/, const CZTObject* /*object*/) const {
  return -1;
}

// CopyPropertiesFrom and Duplicate: ztobject_copy.cpp.

bool CZTObject::LookupEvaluationRecord(const void* /*context*/, EvaluationRecord** record) {
  if (record) *record = nullptr;
  return false;
}

bool CZTObject::LookupEvaluationRecordEx(const void* /*context*/, EvaluationRecord** record) {
  if (record) *record = nullptr;
  return false;
}

bool CZTObject::IsPersistent() const { return true; }

// ---------------------------------------------------------------------------
// Status and flags

void CZTObject::SetStatusFlagDirect(TStatusFlag status) {
  m_objectFlags = static_cast<uint16_t>((m_objectFlags & ~kObjectFlags_StatusMask) |
                                        (static_cast<uint16_t>(status) & kObjectFlags_StatusMask));
}

TStatusFlagExt CZTObject::GetStatusFlagExt() const {
  return static_cast<TStatusFlagExt>((m_objectFlags & kObjectFlags_StatusExtMask) >> kObjectFlags_StatusExtShift);
}

void CZTObject::ChangeStatusFlag(TStatusFlag next) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || !root->IsTrackingStatus() || next == kNone) return;
  const TStatusFlag current = GetStatusFlag();
  TStatusFlag result = current;
  switch (current) {
    case kNone:
      result = next;
      break;
    case kAdded:
      result = next == kDeleted ? kNone : kAdded;
      break;
    case kModified:
      result = next;
      break;
    case kDeleted:
      result = kDeleted;
      break;
  }
  SetStatusFlagDirect(result);
}

void CZTObject::SetInvalidFlag(bool on) {
  if (on)
    m_objectFlags |= kObjectFlags_Invalid;
  else
    m_objectFlags &= static_cast<uint16_t>(~kObjectFlags_Invalid);
}

bool CZTObject::IsMarked(int32_t mark) const {
  if (mark < 1 || mark > 5) return false;
  return (m_objectFlags & (1u << (kObjectFlags_FirstMarkBit + mark - 1))) != 0;
}

// ---------------------------------------------------------------------------
// Value store

void* CZTObject::operator new(std::size_t size) { return lfa::AllocateBytes(size); }

void CZTObject::operator delete(void* block, std::size_t size) noexcept {
  lfa::DeallocateBytes(block, size);
}

const ZTValueStore& CZTObject::GetValueEntries() const { return m_valueStore; }

ZTValueStore& CZTObject::GetValueEntries() { return m_valueStore; }

const ValueEntry* CZTObject::FindValueEntryConst(uint32_t propertyID) const {
  if (!IsStorableID(propertyID)) return nullptr;
  // Most objects hold a handful of entries: scan those here (the store's own
  // search scans up to 16 as well) and leave larger stores to the halving.
  if (m_valueStore.empty() || m_valueStore.back().GetPropertyID() < propertyID) return nullptr;
  if (m_valueStore.size() <= 16) {
    for (const ValueEntry& entry : m_valueStore) {
      if (entry.GetPropertyID() >= propertyID)
        return entry.GetPropertyID() == propertyID ? &entry : nullptr;
    }
    return nullptr;
  }
  auto it = ValueStoreLowerBound(m_valueStore, propertyID);
  return (it != m_valueStore.end() && it->GetPropertyID() == propertyID) ? &*it : nullptr;
}

ValueEntry* CZTObject::FindValueEntry(uint32_t propertyID) {
  return const_cast<ValueEntry*>(FindValueEntryConst(propertyID));
}

ValueEntry* CZTObject::CreateEntryAt(uint32_t propertyID) {
  if (!IsStorableID(propertyID)) return nullptr;
  auto it = ValueStoreLowerBound(m_valueStore, propertyID);
  if (it != m_valueStore.end() && it->GetPropertyID() == propertyID) return &*it;
  return CreateEntryWithDef(propertyID, LookupPropertyDefinition(propertyID));
}

ValueEntry* CZTObject::CreateEntryWithDef(uint32_t propertyID, CZTPropertyDef* def) {
  if (!IsStorableID(propertyID)) return nullptr;
  // Objects are mostly filled, and always read, in ascending id order: an
  // id above the last entry's is appended without a search.
  auto it = m_valueStore.end();
  if (!m_valueStore.empty() && m_valueStore.back().GetPropertyID() >= propertyID) {
    it = ValueStoreLowerBound(m_valueStore, propertyID);
    if (it->GetPropertyID() == propertyID) return &*it;
  }
  const uint16_t flags = (def && def->IsStoreObjectByID()) ? kValueEntry_ById : 0;
  if (m_valueStore.size() == m_valueStore.capacity()) {
    // A new store starts as large as the class's objects have needed so
    // far. Past that it grows from four entries on: each step of the
    // default growth (1, 2, 4, ...) is a heap round trip. Up to 16 entries
    // the store grows by four (4, 8, 12, 16), so a typical object with
    // about a dozen properties wastes little of its block.
    const auto at = it - m_valueStore.begin();
    const size_t capacity = m_valueStore.capacity();
    size_t wanted = capacity < 16 ? capacity + 4 - capacity % 4 : capacity * 2;
    if (m_classDef != nullptr) {
      const size_t hint = m_classDef->GetStoreSizeHint();
      if (capacity == 0 && hint > 0) wanted = hint;
      else m_classDef->NoteStoreSize(capacity + 1);
    }
    m_valueStore.reserve(wanted);
    it = m_valueStore.begin() + at;
  }
  it = m_valueStore.emplace(it, static_cast<uint16_t>(propertyID), flags);
  return &*it;
}

ValueEntry* CZTObject::FindOrAddValueEntry(uint32_t propertyID, bool create) {
  ValueEntry* entry = FindValueEntry(propertyID);
  if (entry == nullptr && create) entry = CreateEntryAt(propertyID);
  return entry;
}

ZTValueList* CZTObject::GetValueList(uint32_t propertyID) {
  ValueEntry* entry = FindValueEntry(propertyID);
  return (entry && entry->IsPlainList()) ? entry->GetList() : nullptr;
}

ZTValueList* CZTObject::GetSortedValueList(uint32_t propertyID) {
  ValueEntry* entry = FindValueEntry(propertyID);
  return (entry && entry->IsSortedList()) ? entry->GetList() : nullptr;
}

int32_t CZTObject::GetStoredEntryValueCount(uint32_t propertyID) const {
  const ValueEntry* entry = FindValueEntryConst(propertyID);
  if (entry == nullptr || !entry->HasValues()) return 0;
  return entry->HoldsList() ? static_cast<int32_t>(entry->GetList()->size()) : 1;
}

// ---------------------------------------------------------------------------
// Fixed properties

uint32_t CZTObject::RouteDisplayNameOrAlias() const {
  // No open workspace shows aliases, as an open one does by default.
  const int32_t method = GetWorkspaceServices().GetStringDisplayMethod(kDisplayMethodAliases);
  if (method == kDisplayMethodAliases) {
    const InternedString alias = GetDisplayAlias();
    if (alias != nullptr && *alias != L'\0') return kDisplayAlias;
  }
  if (method == kDisplayMethodStrings || method == kDisplayMethodAliases) {
    const InternedString shown = GetDisplayCode(false);
    if (shown != nullptr && *shown != L'\0') return kDisplayString;
  }
  return kZTOObject_Code;
}

bool CZTObject::ReadFixed(uint32_t id, CZTValue& value) const {
  value.Reset();
  if (IsCodeAlias(id)) {
    value.SetSymbol(m_code);
    return true;
  }
  switch (id) {
    case kZTOObject_ObjectID:
      value.SetUint4(static_cast<uint32_t>(m_objectId));
      return true;
    case kZTOObject_ClassDef:
      value.SetObject(m_classDef);
      return true;
    case kZTOObject_InvalidFlag:
      value.SetBool(IsInvalid());
      return true;
    case kZTOObject_StatusFlag:
      value.SetEnum(static_cast<int32_t>(GetStatusFlag()));
      return true;
    case kZTOObject_StatusFlagExt:
      value.SetEnum(static_cast<int32_t>(GetStatusFlagExt()));
      return true;
    default:
      return false;
  }
}

bool CZTObject::FixedFieldTakes(uint32_t id, const CZTValue& value) {
  const int kind = value.GetType();
  const bool none = kind == kValueTypeNotSpecified || kind == kValueTypeVoid;
  if (IsCodeAlias(id)) {
    // Only a text payload is a pooled string; anything else read as one
    // would crash or leave the code pointing at a freed record.
    return none || kind == kValueTypeSymbol || kind == kValueTypeWBSKey ||
           kind == kValueTypeWBSRef || kind == kValueTypeWBSRefAutoGenerate;
  }
  switch (id) {
    case kZTOObject_ObjectID:
      return kind == kValueTypeInt4 || kind == kValueTypeUint4;
    case kZTOObject_ClassDef:
      return none || kind == kValueTypeObject;
    case kZTOObject_InvalidFlag:
      return none || kind == kValueTypeBool || kind == kValueTypeInt4;
    case kZTOObject_StatusFlag:
    case kZTOObject_StatusFlagExt:
      return none || kind == kValueTypeEnum || kind == kValueTypeInt4;
    default:
      return true;
  }
}

bool CZTObject::WriteFixed(uint32_t id, const CZTValue& value, int32_t position, bool resolve) {
  if (position >= 2 || !FixedFieldTakes(id, value)) return false;
  if (IsCodeAlias(id)) {
    InternedString code = value.GetSymbol();
    SetInternedCode(code ? code : CZTStringPool::Empty());
    return true;
  }
  switch (id) {
    case kZTOObject_ObjectID:
      m_objectId = value.GetInt4();
      return true;
    case kZTOObject_ClassDef: {
      CZTObject* object = nullptr;
      if (value.GetType() == kValueTypeObject)
        object = (resolve || value.IsIdForm()) ? value.GetObject() : value.GetObjectPointer();
      m_classDef = dynamic_cast<CZTClassDef*>(object);
      return true;
    }
    case kZTOObject_InvalidFlag:
      SetInvalidFlag(value.GetByte() != 0);
      return true;
    case kZTOObject_StatusFlag:
      SetStatusFlagDirect(static_cast<TStatusFlag>(value.GetInt4() & 3));
      return true;
    case kZTOObject_StatusFlagExt: {
      CZTRootObject* root = GetRootObject();
      if (root && root->IsTrackingStatus()) {
        m_objectFlags = static_cast<uint16_t>((m_objectFlags & ~kObjectFlags_StatusExtMask) |
                                              ((value.GetInt4() & 3) << kObjectFlags_StatusExtShift));
      }
      return true;
    }
    default:
      return false;
  }
}

bool CZTObject::RemoveFixedAt(uint32_t id, int32_t position) {
  if (position >= 2) return false;
  if (IsCodeAlias(id)) {
    SetInternedCode(CZTStringPool::Empty());
    return true;
  }
  switch (id) {
    case kZTOObject_ObjectID:
      m_objectId = 0;
      return true;
    case kZTOObject_ClassDef:
      m_classDef = nullptr;
      return true;
    case kZTOObject_InvalidFlag:
      SetInvalidFlag(false);
      return true;
    case kZTOObject_StatusFlag:
      ClearStatusFlag();
      return true;
    case kZTOObject_StatusFlagExt:
      m_objectFlags &= static_cast<uint16_t>(~kObjectFlags_StatusExtMask);
      return true;
    default:
      return false;
  }
}

bool CZTObject::RemoveFixedByValue(uint32_t id, const CZTValue& value) {
  if (IsCodeAlias(id)) {
    if (value.GetSymbol() == m_code) SetInternedCode(CZTStringPool::Empty());
    return true;
  }
  switch (id) {
    case kZTOObject_ObjectID:
      if (value.GetInt4() == m_objectId) m_objectId = 0;
      return true;
    case kZTOObject_ClassDef: {
      CZTObject* object = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
      if (object != nullptr && object == static_cast<CZTObject*>(m_classDef)) m_classDef = nullptr;
      return true;
    }
    default:
      return RemoveFixedAt(id, 1);
  }
}

int32_t CZTObject::FixedValueCount(uint32_t id) const {
  if (IsCodeAlias(id)) return HasEmptyCode() ? 0 : 1;
  switch (id) {
    case kZTOObject_ObjectID:
      return 1;
    case kZTOObject_ClassDef:
      return m_classDef ? 1 : 0;
    case kZTOObject_InvalidFlag:
      return IsInvalid() ? 1 : 0;
    case kZTOObject_StatusFlag:
      return GetStatusFlag() != kNone ? 1 : 0;
    case kZTOObject_StatusFlagExt:
      return GetStatusFlagExt() != kNoneExt ? 1 : 0;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Reading

// Reset of a value a read fills: a value that holds nothing (the usual
// case) has nothing to destroy, and the out-of-line reset cost as much as
// the copy that follows it.
static void ResetForRead(CZTValue& value) {
  if (!value.IsEmpty() || value.IsBorrowed()) value.Reset();
}

// The value-store part of GetPropertyValue (no routing).
static bool ReadStoredValue(const CZTObject& object, uint32_t propertyID, CZTValue& value,
                            int32_t position) {
  if (position < 0) return false;
  const ValueEntry* entry = object.FindValueEntryConst(propertyID);
  if (entry == nullptr || !entry->HasValues()) return false;
  const CZTValue* cell = nullptr;
  if (entry->HoldsList()) {
    const ZTValueList* list = entry->GetList();
    if (list->empty() || static_cast<size_t>(position) > list->size()) return false;
    cell = position == 0 ? list->back() : (*list)[static_cast<size_t>(position - 1)];
  } else {
    if (position > 1) return false;
    cell = entry->GetSingleValue();
  }
  ResetForRead(value);
  CZTValue::CopyShallowResolved(value, *cell);
  return value.GetType() != kValueTypeNotSpecified;
}

bool CZTObject::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  // Most reads are of stored properties: settle those with one bit test and,
  // for user ids, a single definition look-up for the code-alias question.
  if (!IsBuiltInRoutedID(propertyID)) {
    if (propertyID >= kFirstUserPropertyID && IsUserCodeAlias(propertyID)) {
      value.Reset();
      value.SetSymbol(m_code);
      return true;
    }
    return ReadStoredValue(*this, propertyID, value, position);
  }
  if (propertyID == kObject_CodeDisplayNameOrAlias) {
    CZTValue chosen;
    if (!GetPropertyValue(RouteDisplayNameOrAlias(), chosen, position)) return false;
    std::wstring text = chosen.GetSymbol() ? chosen.GetSymbol() : L"";
    std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
    value.Reset();
    value.SetSymbol(CZTStringPool::Instance().InternWString(text));
    return true;
  }
  if (IsFieldProperty(propertyID)) return ReadFixed(propertyID, value);
  if (propertyID == kOwnedObjectID) {
    if (CZTObject* owner = GetOwner()) {
      value.Reset();
      value.SetUint4(static_cast<uint32_t>(owner->GetObjectID()));
    }
    return true;
  }
  return ReadStoredValue(*this, propertyID, value, position);
}

int32_t CZTObject::ReadSingleStoredNumber(uint32_t propertyID, uint16_t& position, uint32_t& type,
                                          double& number) const {
  // Derived classes may answer any id themselves; the type is compared by
  // address, which at worst sends a plain object to the general reads.
  if (&typeid(*this) != &typeid(CZTObject) || IsBuiltInRoutedID(propertyID)) return -1;
  const ValueEntry* entry = nullptr;
  if (position < m_valueStore.size() && m_valueStore[position].GetPropertyID() == propertyID) {
    entry = &m_valueStore[position];
  } else {
    entry = FindValueEntryConst(propertyID);
    if (entry == nullptr) return 0;
    position = static_cast<uint16_t>(entry - m_valueStore.data());
  }
  if (!entry->HasValues()) return 0;
  if (entry->HoldsList()) return entry->GetList()->size() > 1 ? 2 : -1;
  const CZTValue& cell = *entry->GetSingleValue();
  type = cell.GetType();
  if (type == kValueTypeInt4) number = cell.GetInt4();
  else if (type == kValueTypeFloat8) number = cell.GetFloat8();
  return 1;
}

int32_t CZTObject::GetValueCount(uint32_t propertyID) const {
  if (!IsBuiltInRoutedID(propertyID)) {
    if (propertyID >= kFirstUserPropertyID && IsUserCodeAlias(propertyID)) return HasEmptyCode() ? 0 : 1;
    return GetStoredEntryValueCount(propertyID);
  }
  if (propertyID == kObject_CodeDisplayNameOrAlias) return GetValueCount(RouteDisplayNameOrAlias());
  if (IsFieldProperty(propertyID)) return FixedValueCount(propertyID);
  if (propertyID == kOwnedObjectID) return GetOwner() ? 1 : 0;
  return GetStoredEntryValueCount(propertyID);
}

bool CZTObject::HasPropertyValue(uint32_t propertyID, bool defaultCounts) const {
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  if (def == nullptr) return false;
  if (defaultCounts) {
    const CZTValue* fallback = def->GetDefaultValue();
    if (fallback != nullptr && fallback->IsSet()) return true;
  }
  // Virtual properties answer through their accessor, which is not part of
  // the object model core; their stored values (if any) are counted.
  return GetValueCount(propertyID) > 0;
}

int32_t CZTObject::GetStoredValueCount(uint32_t propertyID) const {
  const bool filtered = (propertyID == kZTOObject_Child && GetClassNumber() == kClassNumberTimeChartProps) ||
                        propertyID == kZTGViews_WindowProps;
  if (filtered) {
    CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
    if (def != nullptr && def->GetValueType() == kValueTypeObject) {
      const ValueEntry* entry = FindValueEntryConst(propertyID);
      if (entry == nullptr) return 0;
      int32_t count = 0;
      const int32_t n = static_cast<int32_t>(entry->GetValueCount());
      for (int32_t i = 1; i <= n; ++i) {
        const CZTValue* cell = entry->GetValueAt(i);
        CZTObject* object = cell ? cell->GetObject() : nullptr;
        if (object != nullptr && object->IsPersistent()) ++count;
      }
      return count;
    }
  }
  return GetValueCount(propertyID);
}

bool CZTObject::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  values.clear();
  if (GetRootObject() == nullptr || LookupPropertyDefinition(propertyID) == nullptr) return false;
  if (UsesPerValueBulkAdd(propertyID)) {
    const int32_t count = GetValueCount(propertyID);
    for (int32_t i = 1; i <= count; ++i) {
      CZTValue value;
      if (GetPropertyValue(propertyID, value, i)) values.push_back(value);
    }
    return true;
  }
  const ValueEntry* entry = FindValueEntryConst(propertyID);
  if (entry == nullptr || !entry->HasValues()) return true;
  const int32_t n = static_cast<int32_t>(entry->GetValueCount());
  values.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue copy;
    CZTValue::CopyShallowResolved(copy, *entry->GetValueAt(i));
    values.push_back(copy);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Adding

void CZTObject::ChildIndexBeforeAdd(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kTableID) NoteTableIDChange();
  if (propertyID != kZTOObject_Child) return;
  CZTObject* child = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
  // Position 1 and on may insert before others: only the end is told as such.
  ChildDirectoryChanged(child, child != nullptr && position <= 0 ? kChildAppended : kChildListChanged);
  if (CZTChildIndex* index = GetChildIndex()) {
    if (child != nullptr) index->AddChild(child);
  }
}

void CZTObject::NoteTableIDChange() {
  if (CZTObject* owner = GetOwner()) owner->ChildDirectoryChanged(this, kChildListChanged);
}

void CZTObject::ChildDirectoryChanged(CZTObject* /*child*/, int32_t /*change*/) {}

// Places a stored cell (ownership passes) as the add rules say.
bool CZTObject::StoreAdd(uint32_t propertyID, CZTValue* cell, int32_t position) {
  return StoreAddWithDef(propertyID, cell, position, LookupPropertyDefinition(propertyID));
}

bool CZTObject::StoreAddWithDef(uint32_t propertyID, CZTValue* cell, int32_t position,
                                CZTPropertyDef* def) {
  ValueEntry* entry = CreateEntryWithDef(propertyID, def);
  if (entry == nullptr) {
    FreeValueCell(cell);
    return false;
  }
  const bool sorted = def != nullptr && def->IsSortedByID();
  if (!entry->HasValues()) {
    if (propertyID == kZTOObject_Child || entry->HoldsList()) {
      entry->Reserve(1, sorted && !entry->HoldsList());
      ZTValueList* list = entry->GetList();
      if (entry->IsSortedList())
        InsertSorted(*list, cell);
      else
        list->push_back(cell);
    } else {
      entry->SetSingleValue(cell);
    }
    return true;
  }
  if (!entry->HoldsList()) {
    // A single value becomes a list holding both.
    entry->MakeList();
    ZTValueList* list = entry->GetList();
    if (sorted) {
      entry->SetFlags(static_cast<uint16_t>((entry->GetFlags() & ~kValueEntry_List) | kValueEntry_SortedById));
      InsertSorted(*list, cell);
    } else if (position == 1) {
      list->insert(list->begin(), cell);
    } else {
      list->push_back(cell);
    }
    return true;
  }
  ZTValueList* list = entry->GetList();
  if (entry->IsSortedList()) {
    InsertSorted(*list, cell);
  } else if (position >= 1 && static_cast<size_t>(position) <= list->size()) {
    list->insert(list->begin() + (position - 1), cell);
  } else {
    list->push_back(cell);
  }
  return true;
}

// An add to a property without values that is no list lands in place, as
// the entry's single value: that entry (created when missing), else null.
// The definition is looked up only when the entry must be created or the
// add goes the general way; it is left in def for that way.
ValueEntry* CZTObject::SingleValueEntryFor(uint32_t propertyID, ValueEntry* entry, CZTPropertyDef*& def) {
  if (propertyID == kZTOObject_Child) {
    def = LookupPropertyDefinition(propertyID);
    return nullptr;
  }
  if (entry != nullptr) {
    if (!entry->HasValues() && !entry->HoldsList()) return entry;
    def = LookupPropertyDefinition(propertyID);
    return nullptr;
  }
  def = LookupPropertyDefinition(propertyID);
  return CreateEntryWithDef(propertyID, def);
}

bool CZTObject::PutPropertyValueBase(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kObject_CodeDisplayNameOrAlias)
    return PutPropertyValueBase(RouteDisplayNameOrAlias(), value, position);
  if (IsFieldProperty(propertyID)) return WriteFixed(propertyID, value, position, false);
  if (propertyID == kOwnedObjectID || !IsStorableID(propertyID)) return false;
  ChildIndexBeforeAdd(propertyID, value, position);
  ValueEntry* entry = FindValueEntry(propertyID);
  CZTPropertyDef* def = nullptr;
  if (ValueEntry* single = SingleValueEntryFor(propertyID, entry, def)) {
    // Copied aside first: a failing copy leaves the entry as it was.
    CZTValue stored;
    CopyStoredValue(stored, value, single->IsById());
    *single->EmplaceSingleValue() = std::move(stored);
    return true;
  }
  const bool byId = entry ? entry->IsById() : def != nullptr && def->IsStoreObjectByID();
  return StoreAddWithDef(propertyID, MakeCopiedCell(value, byId), position, def);
}

bool CZTObject::PutPropertyValueResolvingBase(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (IsFieldProperty(propertyID)) return WriteFixed(propertyID, value, position, true);
  // Cells are cloned with look-up of an id-form object in every form.
  return PutPropertyValueBase(propertyID, value, position);
}

bool CZTObject::PutPropertyValueMoveBase(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID == kObject_CodeDisplayNameOrAlias)
    return PutPropertyValueMoveBase(RouteDisplayNameOrAlias(), value, position);
  if (IsFieldProperty(propertyID)) {
    const bool ok = WriteFixed(propertyID, value, position, true);
    if (ok) value.Reset();
    return ok;
  }
  if (propertyID == kOwnedObjectID || !IsStorableID(propertyID)) return false;
  ChildIndexBeforeAdd(propertyID, value, position);
  ValueEntry* entry = FindValueEntry(propertyID);
  CZTPropertyDef* def = nullptr;
  if (ValueEntry* single = SingleValueEntryFor(propertyID, entry, def)) {
    CZTValue stored;
    MoveStoredValue(stored, value, single->IsById());
    *single->EmplaceSingleValue() = std::move(stored);
    return true;
  }
  const bool byId = entry ? entry->IsById() : def != nullptr && def->IsStoreObjectByID();
  return StoreAddWithDef(propertyID, MakeMovedCell(value, byId), position, def);
}

bool CZTObject::PutPropertyValueMoveResolvingBase(uint32_t propertyID, CZTValue& value, int32_t position) {
  return PutPropertyValueMoveBase(propertyID, value, position);
}

bool CZTObject::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  return PutPropertyValueBase(propertyID, value, position);
}

bool CZTObject::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  return PutPropertyValueResolvingBase(propertyID, value, position);
}

bool CZTObject::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  return PutPropertyValueMoveBase(propertyID, value, position);
}

bool CZTObject::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  return PutPropertyValueMoveResolvingBase(propertyID, value, position);
}

bool CZTObject::UsesPerValueBulkAdd(uint32_t propertyID) const {
  if (IsFieldProperty(propertyID) || propertyID == kObject_CodeDisplayNameOrAlias) return true;
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  if (def != nullptr && def->IsFixedMember()) return true;
  return IsPerValueBulkClass(GetClassNumber());
}

bool CZTObject::StoreBulkAdd(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position,
                             bool resolve, bool copyMany) {
  if (UsesPerValueBulkAdd(propertyID)) {
    int32_t at = position;
    for (CZTValue& value : values) {
      const bool ok = resolve ? PutPropertyValueResolving(propertyID, value, at)
                              : PutPropertyValue(propertyID, value, at);
      if (!ok) return false;
      if (at > 0) ++at;
    }
    return true;
  }
  if (propertyID == kOwnedObjectID || !IsStorableID(propertyID)) return false;
  if (values.empty()) {
    return CreateEntryAt(propertyID) != nullptr;
  }
  if (values.size() == 1) {
    CZTValue& only = values.front();
    ChildIndexBeforeAdd(propertyID, only, position);
    ValueEntry* entry = CreateEntryAt(propertyID);
    if (entry == nullptr) return false;
    return StoreAdd(propertyID, MakeMovedCell(only, entry->IsById()), position);
  }
  if (propertyID == kZTOObject_Child) ChildDirectoryChanged(nullptr, kChildListChanged);
  if (propertyID == kTableID) NoteTableIDChange();
  ValueEntry* entry = CreateEntryAt(propertyID);
  if (entry == nullptr) return false;
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  const bool sortedDef = def != nullptr && def->IsSortedByID();
  std::vector<CZTValue*> cells;
  cells.reserve(values.size());
  for (CZTValue& value : values)
    cells.push_back(copyMany ? MakeCopiedCell(value, entry->IsById()) : MakeMovedCell(value, entry->IsById()));

  if (!entry->HasValues()) {
    entry->Reserve(static_cast<int>(cells.size()), sortedDef && !entry->HoldsList());
    ZTValueList* list = entry->GetList();
    list->insert(list->end(), cells.begin(), cells.end());
    if (entry->IsSortedList()) SortList(*list);
  } else if (!entry->HoldsList()) {
    // Old single value first, then the new ones; sorted when the definition
    // asks for it. The position is ignored here.
    entry->MakeList();
    ZTValueList* list = entry->GetList();
    list->insert(list->end(), cells.begin(), cells.end());
    if (sortedDef) {
      entry->SetFlags(static_cast<uint16_t>((entry->GetFlags() & ~kValueEntry_List) | kValueEntry_SortedById));
      SortList(*list);
    }
  } else {
    ZTValueList* list = entry->GetList();
    if (entry->IsSortedList()) {
      list->insert(list->end(), cells.begin(), cells.end());
      SortList(*list);
    } else if (position >= 1 && static_cast<size_t>(position) <= list->size()) {
      list->insert(list->begin() + (position - 1), cells.begin(), cells.end());
    } else {
      list->insert(list->end(), cells.begin(), cells.end());
    }
  }
  if (propertyID == kZTOObject_Child) {
    if (CZTChildIndex* index = GetChildIndex()) index->Build(this, index->GetKeyMode());
  }
  return true;
}

bool CZTObject::PutPropertyValueListBase(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) {
  return StoreBulkAdd(propertyID, values, position, false, false);
}

bool CZTObject::PutPropertyValueListMoveBase(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) {
  return StoreBulkAdd(propertyID, values, position, true, false);
}

bool CZTObject::PutPropertyValueList(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) {
  return PutPropertyValueListBase(propertyID, values, position);
}

bool CZTObject::PutPropertyValueListMove(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) {
  return PutPropertyValueListMoveBase(propertyID, values, position);
}

bool CZTObject::AddPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) {
  if (LookupPropertyDefinition(propertyID) == nullptr) return false;
  return StoreBulkAdd(propertyID, values, position, false, true);
}

// ---------------------------------------------------------------------------
// Modifying

bool CZTObject::ModifyPropertyValueBase(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kObject_CodeDisplayNameOrAlias)
    return ModifyPropertyValueBase(RouteDisplayNameOrAlias(), value, position);
  if (IsFieldProperty(propertyID)) return WriteFixed(propertyID, value, position, false);
  ValueEntry* entry = FindValueEntry(propertyID);
  if (entry == nullptr || position < 0) return false;
  CZTValue** slot = nullptr;
  CZTValue* single = nullptr;
  if (entry->HoldsList()) {
    if (entry->IsSortedList()) return false;
    ZTValueList* list = entry->GetList();
    if (list->empty() || static_cast<size_t>(position) > list->size()) return false;
    slot = position == 0 ? &list->back() : &(*list)[static_cast<size_t>(position - 1)];
  } else {
    single = entry->GetSingleValue();
    if (single == nullptr || position > 1) return false;
  }
  if (propertyID == kTableID) NoteTableIDChange();
  if (propertyID == kZTOObject_Child) {
    ChildDirectoryChanged(nullptr, kChildListChanged);
    if (CZTChildIndex* index = GetChildIndex()) {
      index->RemoveChild((slot ? *slot : single)->GetObject());
      if (value.GetType() == kValueTypeObject) index->AddChild(value.GetObject());
    }
  }
  if (slot != nullptr) {
    CZTValue* cell = MakeCopiedCell(value, entry->IsById());
    FreeValueCell(*slot);
    *slot = cell;
  } else {
    // The copy is made before the old value goes: the given value may be
    // the stored one.
    CZTValue stored;
    CopyStoredValue(stored, value, entry->IsById());
    entry->ClearValues(false);
    *entry->EmplaceSingleValue() = std::move(stored);
  }
  return true;
}

bool CZTObject::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  return ModifyPropertyValueBase(propertyID, value, position);
}

// ---------------------------------------------------------------------------
// Removing

bool CZTObject::RemovePropertyValueAtBase(uint32_t propertyID, int32_t position, bool deleteObjects) {
  if (propertyID == kObject_CodeDisplayNameOrAlias)
    return RemovePropertyValueAtBase(RouteDisplayNameOrAlias(), position, deleteObjects);
  if (IsFieldProperty(propertyID)) return RemoveFixedAt(propertyID, position);
  if (propertyID == kObject_ChildIndex) {
    // The index belongs to its owner: removing it deletes it.
    position = -1;
    deleteObjects = true;
  }
  ValueEntry* entry = FindValueEntry(propertyID);
  if (entry == nullptr) return true;
  if (propertyID == kTableID) NoteTableIDChange();
  if (position == -1) {
    if (propertyID == kZTOObject_Child) {
      ChildDirectoryChanged(nullptr, kChildListChanged);
      if (CZTChildIndex* index = GetChildIndex()) index->Clear();
    }
    return entry->ClearValues(deleteObjects);
  }
  if (position < 0) return false;
  const int32_t count = static_cast<int32_t>(entry->GetValueCount());
  if (!entry->HoldsList() && position > 1) return false;
  if (count == 0 || position > count) return false;
  if (propertyID == kZTOObject_Child) {
    CZTValue* cell = entry->GetValueAt(position);
    CZTObject* child = cell != nullptr ? cell->GetObject() : nullptr;
    ChildDirectoryChanged(child, child != nullptr ? kChildRemoved : kChildListChanged);
    if (CZTChildIndex* index = GetChildIndex()) {
      if (child != nullptr) index->RemoveChild(child);
    }
  }
  return entry->RemoveValueAt(position, deleteObjects);
}

bool CZTObject::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  return RemovePropertyValueAtBase(propertyID, position, deleteObjects);
}

bool CZTObject::RemoveAllPropertyValues(uint32_t propertyID, bool deleteObjects) {
  return RemovePropertyValueAt(propertyID, -1, deleteObjects);
}

bool CZTObject::RemovePropertyValueBase(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  if (propertyID == kObject_CodeDisplayNameOrAlias)
    return RemovePropertyValueBase(RouteDisplayNameOrAlias(), value, firstOnly);
  if (IsFieldProperty(propertyID)) return RemoveFixedByValue(propertyID, value);
  ValueEntry* entry = FindValueEntry(propertyID);
  if (entry == nullptr || !entry->HasValues()) return false;
  if (propertyID == kTableID) NoteTableIDChange();
  if (propertyID == kZTOObject_Child) {
    CZTObject* child = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
    ChildDirectoryChanged(child, child != nullptr ? kChildRemoved : kChildListChanged);
  }
  if (propertyID == kZTOObject_Child && value.GetType() == kValueTypeObject) {
    if (CZTChildIndex* index = GetChildIndex()) index->RemoveChild(value.GetObject());
  }
  if (!entry->HoldsList()) {
    if (!StoredValueMatches(*entry->GetSingleValue(), value)) return false;
    return entry->ClearValues(false);
  }
  ZTValueList* list = entry->GetList();
  bool removed = false;
  if (entry->IsSortedList()) {
    const uint32_t key = ObjectIdKey(value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
    const CZTObject* wanted = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
    // First value whose object id is not below the key, then the run with it.
    auto it = std::partition_point(list->begin(), list->end(), [&](const CZTValue* cell) {
      const CZTObject* object = cell->GetObject();
      if (object == nullptr) return false;  // null objects rank last
      if (wanted == nullptr) return true;
      return ObjectIdKey(object) < key;
    });
    while (it != list->end()) {
      const CZTObject* object = (*it)->GetObject();
      const bool sameRank = wanted == nullptr ? object == nullptr : (object != nullptr && ObjectIdKey(object) == key);
      if (!sameRank) break;
      FreeValueCell(*it);
      it = list->erase(it);
      removed = true;
      if (firstOnly) break;
    }
    return removed;
  }
  for (size_t i = list->size(); i-- > 0;) {
    if (StoredValueMatches(*(*list)[i], value)) {
      FreeValueCell((*list)[i]);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
      if (firstOnly) break;
    }
  }
  return removed;
}

bool CZTObject::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  return RemovePropertyValueBase(propertyID, value, firstOnly);
}

void CZTObject::RemoveAllValuesExceptTree() {
  RemoveChildIndex();
  for (uint32_t id : kFixedPropertyIDs) RemovePropertyValueAt(id, -1, false);
  for (ValueEntry& entry : m_valueStore) {
    const uint16_t id = entry.GetPropertyID();
    if (id != kZTOObject_Parent && id != kZTOObject_Child) entry.ClearValues(false);
  }
}

bool CZTObject::ReserveValues(uint32_t propertyID, int32_t count) {
  if (count < 0) return false;
  const bool existed = FindValueEntry(propertyID) != nullptr;
  ValueEntry* entry = CreateEntryAt(propertyID);
  if (entry == nullptr) return false;
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  const bool sorted = def != nullptr && def->IsSortedByID();
  entry->Reserve(count, sorted && (!existed || !entry->HasValues()));
  return true;
}

// ---------------------------------------------------------------------------
// Per-property status

bool CZTObject::GetPropertyStatusFlags(uint32_t propertyID, int32_t& status, int32_t& statusExt) const {
  switch (propertyID) {
    case kZTOObject_ObjectID:
    case kZTOObject_ClassDef:
    case kZTOObject_InvalidFlag:
    case kZTOObject_StatusFlag:
    case kOwnedObjectID:
    case kZTOObject_StatusFlagExt:
      status = statusExt = kPropertyStatus_Fixed;
      return true;
    case kZTOObject_Code:
      return true;
    default:
      break;
  }
  const ValueEntry* entry = FindValueEntryConst(propertyID);
  if (entry == nullptr) {
    status = statusExt = kPropertyStatus_NoEntry;
  } else {
    status = entry->GetStatus();
    statusExt = entry->GetStatusExt();
  }
  return true;
}

bool CZTObject::SetPropertyStatusFlagsBase(uint32_t propertyID, int32_t status, int32_t statusExt) {
  switch (propertyID) {
    case kZTOObject_Code:
      return true;
    case kZTOObject_ObjectID:
    case kZTOObject_ClassDef:
    case kZTOObject_InvalidFlag:
    case kZTOObject_StatusFlag:
    case kOwnedObjectID:
    case kZTOObject_StatusFlagExt:
      return false;
    default:
      break;
  }
  ValueEntry* entry = FindValueEntry(propertyID);
  if (entry == nullptr) {
    if (status <= 0 && statusExt <= 0) return true;
    entry = CreateEntryAt(propertyID);
    if (entry == nullptr) return false;
  }
  entry->SetStatus(status & 3);
  CZTRootObject* root = GetRootObject();
  if (root != nullptr && root->IsTrackingStatus()) entry->SetStatusExt(statusExt & 3);
  return true;
}

bool CZTObject::SetPropertyStatusFlags(uint32_t propertyID, int32_t status, int32_t statusExt) {
  return SetPropertyStatusFlagsBase(propertyID, status, statusExt);
}

// ---------------------------------------------------------------------------
// Searching and small accessors

int32_t CZTObject::FindObjectPosition(uint32_t propertyID, const CZTValue& objectValue, bool fromEnd) const {
  const ValueEntry* entry = FindValueEntryConst(propertyID);
  if (entry == nullptr || !entry->HasValues()) return -1;
  const CZTObject* wanted = objectValue.GetType() == kValueTypeObject ? objectValue.GetObject() : nullptr;
  if (entry->IsSortedList()) {
    const ZTValueList* list = entry->GetList();
    auto it = std::partition_point(list->begin(), list->end(),
                                   [&](const CZTValue* cell) { return LessByObjectId(*cell, objectValue); });
    if (it != list->end() && (*it)->GetObject() == wanted) return static_cast<int32_t>(it - list->begin()) + 1;
    return -1;
  }
  if (!entry->HoldsList()) return entry->GetSingleValue()->GetObject() == wanted ? 1 : -1;
  const int32_t n = GetValueCount(propertyID);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t position = fromEnd ? n - k : k + 1;
    CZTValue value;
    if (GetPropertyValue(propertyID, value, position) && value.GetType() == kValueTypeObject &&
        value.GetObjectPointer() == wanted)
      return position;
  }
  return -1;
}

bool CZTObject::ReplaceRecMergeRule(const CZTValue& newValue, const CZTValue& oldValue) {
  const int32_t n = GetValueCount(kRecMergeRule);
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue value;
    if (GetPropertyValue(kRecMergeRule, value, i) && ValuesEqual(value, oldValue))
      return ModifyPropertyValue(kRecMergeRule, newValue, i);
  }
  return false;
}

bool CZTObject::PutInt4Value(uint32_t propertyID, int32_t number) {
  return PutPropertyValue(propertyID, CZTValue(number), 0);
}

bool CZTObject::PutSymbolValue(uint32_t propertyID, InternedString text) {
  return PutPropertyValue(propertyID, CZTValue(text ? text : CZTStringPool::Empty()), 0);
}

bool CZTObject::PutEnumValue(uint32_t propertyID, const CZTEnum& value) {
  return PutPropertyValue(propertyID, CZTValue(value), 0);
}

bool CZTObject::PutObjectValue(uint32_t propertyID, CZTObject* object) {
  return PutPropertyValue(propertyID, CZTValue(object), 0);
}

bool CZTObject::SetValueTypeValue(int32_t number) { return PutInt4Value(kPropertyDef_ValueType, number); }

int32_t CZTObject::GetTableID() const {
  CZTValue value;
  return GetPropertyValue(kTableID, value, 1) ? value.GetInt4() : -1;
}

bool CZTObject::HasTableID() const { return GetValueCount(kTableID) > 0; }

const CZTObject* CZTObject::FindTableIDHolder() const {
  for (const CZTObject* object = this; object != nullptr; object = object->GetOwner())
    if (object->HasTableID()) return object;
  return nullptr;
}

bool CZTObject::IsSystemObject() const {
  CZTValue value;
  return GetPropertyValue(kObject_SystemObject, value, 1) && value.GetBool();
}

namespace {
// Adds the value at position 1 when the property has none, else modifies it.
bool AddOrModifyFirst(CZTObject& object, uint32_t id, const CZTValue& value) {
  return object.GetValueCount(id) == 0 ? object.PutPropertyValue(id, value, 1)
                                       : object.ModifyPropertyValue(id, value, 1);
}

InternedString ReadSymbol(const CZTObject& object, uint32_t id) {
  CZTValue value;
  if (object.GetPropertyValue(id, value, 1) && value.GetSymbol() != nullptr &&
      (value.GetType() == kValueTypeSymbol || value.GetType() == kValueTypeWBSKey))
    return value.GetSymbol();
  return CZTStringPool::Empty();
}
}  // namespace

bool CZTObject::SetSystemObject(bool on) {
  CZTValue value;
  value.SetBool(on);
  return AddOrModifyFirst(*this, kObject_SystemObject, value);
}

UTime CZTObject::GetFlagDate() const {
  CZTValue value;
  return GetPropertyValue(kZTOObject_FlagDate, value, 1) ? value.GetInt4() : kTimeNotSet;
}

bool CZTObject::SetDisplayAlias(InternedString text) {
  return AddOrModifyFirst(*this, kDisplayAlias, CZTValue(text ? text : CZTStringPool::Empty()));
}

InternedString CZTObject::GetDisplayAlias() const { return ReadSymbol(*this, kDisplayAlias); }

bool CZTObject::SetDescriptionString(InternedString text) {
  return AddOrModifyFirst(*this, kDescriptionString, CZTValue(text ? text : CZTStringPool::Empty()));
}

InternedString CZTObject::GetDescriptionString() const { return ReadSymbol(*this, kDescriptionString); }

InternedString CZTObject::GetUserDescriptionString() const {
  CZTValue value;
  if (GetPropertyValue(kZTOPropertyDef_UserDescriptionString, value, 1) && value.GetSymbol() != nullptr)
    return value.GetSymbol();
  if (CZTPropertyDef* def = LookupPropertyDefinition(kZTOPropertyDef_UserDescriptionString)) {
    const CZTValue* fallback = def->GetDefaultValue();
    if (fallback != nullptr && fallback->IsSet() && fallback->GetType() == kValueTypeSymbol)
      return fallback->GetSymbol();
  }
  return CZTStringPool::Empty();
}

bool CZTObject::AddInvalidReason(int32_t reason) {
  SetInvalidFlag(true);
  const int32_t n = GetValueCount(kZTBReasonToBeInvalidated);
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue value;
    if (GetPropertyValue(kZTBReasonToBeInvalidated, value, i) && value.GetInt4() == reason) return false;
  }
  return PutEnumValue(kZTBReasonToBeInvalidated, CZTEnum(reason));
}

bool CZTObject::RemoveInvalidReason(int32_t reason) {
  const int32_t n = GetValueCount(kZTBReasonToBeInvalidated);
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue value;
    if (GetPropertyValue(kZTBReasonToBeInvalidated, value, i) && value.GetInt4() == reason) {
      RemovePropertyValueAt(kZTBReasonToBeInvalidated, i, false);
      if (n == 1) SetInvalidFlag(false);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Filling from text

int32_t CZTObject::SetPropertyValuesFromText(uint32_t /*propertyID*/, const wchar_t*& /*cursor*/,
                                             int32_t /*parseOption1*/, int32_t /*parseOption2*/,
                                             TValueType /*valueType*/, const wchar_t* /*separators*/,
                                             const wchar_t* /*terminators*/, bool /*references*/,
                                             bool /*autoGenerate*/) {
  // Waits for CZTValueTextParser.
  // Meanwhile refuse and change nothing.
  return -1;
}

int32_t CZTObject::SetObjectReferencesFromText(uint32_t /*propertyID*/, const wchar_t*& /*cursor*/,
                                               TValueType /*valueType*/, const wchar_t* /*separators*/,
                                               const wchar_t* /*terminators*/, bool /*autoGenerate*/) {
  // Waits for CZTValueTextParser.
  return -1;
}
