// The first-generation archive form of CZTObject: the values pass
// (SerializeValues: own values with every owned object embedded) and the
// references pass (SerializeLinks: references as object ids), and the
// extra-data walk (SerializeTree).
//
// Counts are always those of the records that follow: the values to write
// are gathered before a count is written, so a null or transient object
// can never leave a count that disagrees with the stream.
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/objmodel/archive/archivedefinitions.h"
#include "core/objmodel/archive/archiveentryerror.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"

namespace {

// The definitions remembered by the open ArchiveDefinitionScope of a thread.
struct DefinitionMemory {
  static constexpr uint32_t kIds = 0x10000;
  CZTPropertyDef* defs[kIds];
  uint64_t known[kIds / 64];
};

thread_local DefinitionMemory* t_definitions = nullptr;
thread_local int t_definitionScopes = 0;
thread_local uint64_t t_scopeNumber = 0;
std::atomic<uint64_t> g_lastScopeNumber{0};

}  // namespace

ArchiveDefinitionScope::ArchiveDefinitionScope() {
  if (t_definitionScopes++ == 0) {
    t_scopeNumber = g_lastScopeNumber.fetch_add(1, std::memory_order_relaxed) + 1;
    // Only the known bits need clearing; a definition is stored before its bit is set.
    t_definitions = static_cast<DefinitionMemory*>(::operator new(sizeof(DefinitionMemory)));
    std::fill(std::begin(t_definitions->known), std::end(t_definitions->known), uint64_t{0});
  }
}

ArchiveDefinitionScope::~ArchiveDefinitionScope() {
  if (--t_definitionScopes == 0) {
    ::operator delete(t_definitions);
    t_definitions = nullptr;
    t_scopeNumber = 0;
  }
}

uint64_t ArchiveDefinitionScopeNumber() { return t_scopeNumber; }

CZTPropertyDef* ArchiveLookupPropertyDefinition(uint32_t propertyID) {
  DefinitionMemory* memory = t_definitions;
  if (memory == nullptr || propertyID >= DefinitionMemory::kIds) return LookupPropertyDefinition(propertyID);
  uint64_t& word = memory->known[propertyID / 64];
  const uint64_t bit = uint64_t{1} << (propertyID % 64);
  if ((word & bit) == 0) {
    memory->defs[propertyID] = LookupPropertyDefinition(propertyID);
    word |= bit;
  }
  return memory->defs[propertyID];
}

namespace {

constexpr uint32_t kLinksPeg_LeftObject = 136;
constexpr uint32_t kRes_UseInstructions = 144;
constexpr uint32_t kUseInst_Resource = 190;
constexpr uint32_t kEasyMasterViewTopLevelObjects = 1618;
constexpr uint32_t kPurchaseEasyMasterViewPropsTopLevelObjects = 4054;
// Reading never reserves more than this up front for a count from a file.
constexpr int32_t kLinksMaxReserve = 4096;

bool IsSaved(const CZTPropertyDef* def) {
  return def && def->GetAccessor() == nullptr && def->GetStatusFlag() != kDeleted &&
         def->IsSerialized();
}

bool IsOwningLink(const CZTPropertyDef* def) { return def && def->OwnsObjects(); }

uint32_t MakeKey(uint32_t id, int32_t status, int32_t statusExt) {
  const uint32_t s = static_cast<uint32_t>(std::max(status, 0)) & 3;
  const uint32_t e = static_cast<uint32_t>(std::max(statusExt, 0)) & 3;
  return (id & 0xFFFF) | (s << 16) | (e << 18);
}

CZTObject* Lookup(int32_t id) {
  CZTRootObject* root = GetRootObject();
  return root && id != 0 ? root->LookupObjectFromObjectID(id) : nullptr;
}

bool LinksReaderIsNewer() {
  CZTRootObject* root = GetRootObject();
  ArchiveLoadContext* context = root ? root->GetArchiveVersionInfo() : nullptr;
  return context ? context->fileAbove10200 : true;
}

int32_t ReadLinksCount(zt::CArchive& archive) {
  int32_t n = 0;
  archive >> n;
  if (n < 0) throw zt::CArchiveException(zt::CArchiveException::badIndex);
  return n;
}

// The inverse property that reading re-links, or kNoPropertyID.
uint32_t LinksInverseOf(uint32_t id, const CZTPropertyDef* def) {
  if (!def || def->GetValueType() != kValueTypeObject || !def->GetLinkInfo() ||
      def->GetInversePropertyID() == kNoPropertyID)
    return kNoPropertyID;
  return id == kZTOObject_RightPeg ? kLinksPeg_LeftObject : def->GetInversePropertyID();
}

bool IsWritableObjectValue(const CZTValue& value) {
  if (value.GetType() != kValueTypeObject) return true;
  CZTObject* object = value.GetObject();
  return object != nullptr && object->IsPersistent();
}

// Objects embedded in values being read: deleted unless handed on.
struct EmbeddedGuard {
  std::vector<CZTValue>* values;
  ~EmbeddedGuard() {
    if (!values) return;
    for (CZTValue& v : *values)
      if (v.GetType() == kValueTypeObject) delete v.GetObjectPointer();
  }
};

// A value read but not stored: its embedded object or owned record goes
// with it.
void DeleteEmbedded(CZTValue& value) {
  if (value.GetType() == kValueTypeObject) {
    delete value.GetObjectPointer();
    value.Clear();
  } else {
    value.Reset();
  }
}

// What makes a value read in the values pass unfit for its property, or
// null: a field (code, id, flags) takes only its own kinds, and an object
// embedded in the file must be owned by the property it is read for, or
// nothing would ever delete it.
const char* ReadValueFault(uint32_t id, const CZTPropertyDef* def, const CZTValue& value) {
  if (!CZTObject::FixedFieldTakes(id, value)) return "value of the wrong kind";
  if (value.GetType() != kValueTypeObject) return nullptr;
  if (id != kZTOObject_Child && id != kZTOObject_RightPeg && !IsOwningLink(def))
    return "object value for a property that does not own objects";
  // The reader holds the object it made by pointer: an id form would make
  // it look up some other object.
  if (value.IsIdForm()) return "object value marked as an object id";
  return nullptr;
}

// The object a value read in the values pass embeds; null for other kinds.
CZTObject* EmbeddedObject(const CZTValue& value) {
  return value.GetType() == kValueTypeObject && !value.IsIdForm() ? value.GetObjectPointer()
                                                                  : nullptr;
}

[[noreturn]] void ThrowValueEntryError(const char* what, const CZTObject* object, uint32_t id,
                                       int kind) {
  throw ArchiveEntryError(std::string(what) + " (kind " + std::to_string(kind) +
                          ", property " + std::to_string(id) + " on object " +
                          std::to_string(object->GetObjectID()) + ")");
}

// An id another live object holds: a document naming it twice is refused.
// Any other read of values (a paste, an undo record) keeps the object it
// made out of the table, id and all: look-ups go on finding the live one,
// and the table never holds a second object under the id, which no look-up
// finds and which nothing of the reader asked for. Ids 0 and -1 name no
// object and are not entered.
void RegisterRead(CZTObject* object) {
  CZTRootObject* root = GetRootObject();
  const int32_t id = object->GetObjectID();
  if (!root || object == root || id == 0 || id == kObjectID_None) return;
  if (CZTObject* holder = root->LookupObjectFromObjectID(id); holder && holder != object) {
    if (root->GetEditMode() == kEditMode_Reading)
      throw ArchiveEntryError("object id " + std::to_string(id) + " used twice");
    return;
  }
  root->RegisterObjectID(object);
}

// Before an object's id changes: a table entry under the old id would
// outlive the object.
void UnregisterRead(CZTObject* object) {
  CZTRootObject* root = GetRootObject();
  if (root && object != root && object->GetObjectID() != kObjectID_None)
    root->UnregisterObjectID(object);
}

void ReadLinksInto(CZTObject* target, zt::CArchive& archive, bool withChildren, bool clearFirst);

// Refuses a damaged file with a message that names the entry.
[[noreturn]] void ThrowLinksEntryError(const char* what, const CZTObject* target, uint32_t key) {
  throw ArchiveEntryError(std::string(what) + " (property " + std::to_string(key & 0xFFFF) +
                          " on object " + std::to_string(target ? target->GetObjectID() : 0) + ")");
}

// Owners are made by the values pass alone: a references entry for an
// owning property, or for the owned side of an owning pair (Parent, a peg's
// left object), would give an object a second owner that deletes it again.
bool MakesOwner(uint32_t id, const CZTPropertyDef* def) {
  if (id == kZTOObject_Parent || id == kZTOObject_Child || id == kZTOObject_RightPeg ||
      id == kLinksPeg_LeftObject)
    return true;
  if (IsOwningLink(def)) return true;
  const uint16_t inverse = def && def->GetLinkInfo() ? def->GetInversePropertyID() : kNoPropertyID;
  return inverse != kNoPropertyID && IsOwningLink(LookupPropertyDefinition(inverse));
}

// Whether a reference read may link back from the object. The root's own
// objects (definitions, containers: ids below the ordinary range) and
// those of other projects outlive a refused read, and a link back from them
// would be left pointing at the objects the refusal deletes.
bool TakesInverseFromFile(const CZTObject* object) {
  if (static_cast<uint32_t>(object->GetObjectID()) >= static_cast<uint32_t>(kObjectID_FirstOrdinary))
    return true;
  CZTRootObject* root = GetRootObject();
  const CZTObject* reading = root ? root->GetActiveProject() : nullptr;
  for (const CZTObject* o = object; o; o = o->GetParent())
    if (o == reading) return true;
  return false;
}

// The objects an owner holds under an owning property, as the values pass
// linked them: the references pass walks only owners the tree has.
struct HeldObjects {
  std::unordered_set<const CZTObject*> objects;
  HeldObjects(const CZTObject* owner, uint32_t id) {
    if (!owner) return;
    std::vector<CZTValue> values;
    owner->GetPropertyValues(id, values);
    for (const CZTValue& v : values)
      if (v.GetType() == kValueTypeObject) objects.insert(v.GetObject());
  }
};

// The links block of an object id met in an owned or children section.
// An object without an id (made by hand, never given one) is written under
// kObjectID_None; `unnamed` is the object at the same place in its owner,
// taken when it has no id either, or its links would be read and dropped.
void ReadLinksOfId(CZTObject* owner, uint32_t key, const HeldObjects& held, int32_t id,
                   zt::CArchive& archive, CZTObject* unnamed = nullptr) {
  if (id == 0) return;
  // A block whose object does not exist is read and discarded; one below
  // a discarded block still reaches its object.
  CZTObject* object = Lookup(id);
  if (!object && id == kObjectID_None && unnamed && unnamed->GetObjectID() == kObjectID_None)
    object = unnamed;
  if (owner && object && !held.objects.contains(object))
    ThrowLinksEntryError("owned entry names an object its owner does not hold", owner, key);
  ReadLinksInto(object, archive, true, false);
}

void ReadLinksInto(CZTObject* target, zt::CArchive& archive, bool withChildren, bool clearFirst) {
  const bool newer = LinksReaderIsNewer();
  // 1. Calendars.
  for (int32_t i = 0, count = ReadLinksCount(archive); i < count; ++i) {
    uint32_t key = 0;
    archive >> key;
    const uint32_t id = key & 0xFFFF;
    const int32_t n = ReadLinksCount(archive);
    std::vector<CZTValue> list;
    list.reserve(static_cast<size_t>(std::min(n, kLinksMaxReserve)));
    EmbeddedGuard guard{&list};
    for (int32_t k = 0; k < n; ++k) {
      list.emplace_back();
      list.back().ReadFromArchive(archive, id, nullptr);
    }
    if (!target) continue;
    if (MakesOwner(id, LookupPropertyDefinition(id)) ||
        std::any_of(list.begin(), list.end(),
                    [](const CZTValue& v) { return v.GetType() == kValueTypeObject; }))
      ThrowLinksEntryError("calendar entry holds objects", target, key);
    if (clearFirst) target->RemovePropertyValueAt(id, -1, false);
    if (target->PutPropertyValueListMove(id, list, 0)) guard.values = nullptr;
  }
  // 2. Single references.
  for (int32_t i = 0, count = ReadLinksCount(archive); i < count; ++i) {
    uint32_t key = 0;
    int32_t objectId = 0;
    archive >> key >> objectId;
    if (!target) continue;
    const uint32_t id = key & 0xFFFF;
    if (MakesOwner(id, LookupPropertyDefinition(id)))
      ThrowLinksEntryError("reference entry would make a second owner", target, key);
    CZTObject* object = Lookup(objectId);
    if (clearFirst) target->RemovePropertyValueAt(id, -1, false);
    if (objectId != 0 && objectId != -1 && !object) continue;
    if (newer) {
      CZTPropertyDef* def = LookupPropertyDefinition(id);
      if (!def) continue;
      target->PutPropertyValue(id, CZTValue(object), 0);
      const uint16_t inverse = def->GetLinkInfo() ? def->GetInversePropertyID() : kNoPropertyID;
      if (object && inverse != kNoPropertyID && !IsOwningLink(LookupPropertyDefinition(inverse)) &&
          TakesInverseFromFile(object))
        object->PutPropertyValue(inverse, CZTValue(target), 0);
    } else {
      target->PutPropertyValue(id, CZTValue(object), 0);
    }
  }
  // 3. Multiple references.
  for (int32_t i = 0, count = ReadLinksCount(archive); i < count; ++i) {
    uint32_t key = 0;
    archive >> key;
    const uint32_t id = key & 0xFFFF;
    const int32_t n = ReadLinksCount(archive);
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    if (target && MakesOwner(id, def))
      ThrowLinksEntryError("reference entry would make a second owner", target, key);
    if (target && clearFirst) target->RemovePropertyValueAt(id, -1, false);
    const uint16_t inverse =
        def && def->GetLinkInfo() ? def->GetInversePropertyID() : kNoPropertyID;
    std::vector<CZTValue> list;
    for (int32_t k = 0; k < n; ++k) {
      int32_t objectId = 0;
      archive >> objectId;
      CZTObject* object = Lookup(objectId);
      if (!target || !object) continue;
      if (newer) {
        if (!def) continue;
        if (id == kRes_UseInstructions && object->GetValueCount(kUseInst_Resource) > 0) continue;
        list.emplace_back(object);
        if (inverse != kNoPropertyID && TakesInverseFromFile(object))
          object->PutPropertyValue(inverse, CZTValue(target), 0);
      } else {
        list.emplace_back(object);
      }
    }
    if (target && !list.empty()) target->AddPropertyValues(id, list, 0);
  }
  // 4. Single owned objects; 5. multiple owned objects.
  for (int32_t i = 0, count = ReadLinksCount(archive); i < count; ++i) {
    uint32_t key = 0;
    int32_t objectId = 0;
    archive >> key >> objectId;
    ReadLinksOfId(target, key, HeldObjects(target, key & 0xFFFF), objectId, archive);
  }
  for (int32_t i = 0, count = ReadLinksCount(archive); i < count; ++i) {
    uint32_t key = 0;
    archive >> key;
    const HeldObjects held(target, key & 0xFFFF);
    for (int32_t k = 0, n = ReadLinksCount(archive); k < n; ++k) {
      int32_t objectId = 0;
      archive >> objectId;
      ReadLinksOfId(target, key, held, objectId, archive);
    }
  }
  // 6. Children.
  if (withChildren) {
    const HeldObjects held(target, kZTOObject_Child);
    // The children in the order the writer walked them.
    std::vector<CZTObject*> children;
    if (target) target->GetChildList(children);
    std::erase_if(children, [](CZTObject* c) { return c == nullptr || !c->IsPersistent(); });
    for (int32_t i = 0, count = ReadLinksCount(archive); i < count; ++i) {
      int32_t objectId = 0;
      archive >> objectId;
      CZTObject* atPlace = static_cast<size_t>(i) < children.size() ? children[static_cast<size_t>(i)] : nullptr;
      ReadLinksOfId(target, kZTOObject_Child, held, objectId, archive, atPlace);
    }
  }
}

struct LinksPlan {
  std::vector<uint32_t> calendarKeys;
  std::vector<uint32_t> singleKeys;
  std::vector<std::pair<uint32_t, int32_t>> multiKeys;
  std::vector<uint32_t> ownedSingleKeys;
  std::vector<std::pair<uint32_t, int32_t>> ownedMultiKeys;
};

void AddTo(std::vector<uint32_t>& single, std::vector<std::pair<uint32_t, int32_t>>& multi,
           uint32_t key, int32_t count) {
  if (count == 1)
    single.push_back(key);
  else
    multi.emplace_back(key, count);
}

// The objects of a property's values as the references pass writes them:
// null objects as null, transient ones left out.
std::vector<CZTObject*> ReferencedObjects(const CZTObject& object, uint32_t id) {
  std::vector<CZTValue> values;
  object.GetPropertyValues(id, values);
  std::vector<CZTObject*> out;
  for (const CZTValue& v : values) {
    CZTObject* o = v.GetType() == kValueTypeObject ? v.GetObject() : nullptr;
    if (o && !o->IsPersistent()) continue;
    out.push_back(o);
  }
  return out;
}

// The record lists of the values pass, one pair per level of embedded
// objects, kept between objects: writing a large project would otherwise
// allocate and grow two lists per object.
struct ValuesScratch {
  std::vector<std::pair<uint32_t, CZTValue>> singles;
  std::vector<std::pair<uint32_t, std::vector<CZTValue>>> multis;
};

thread_local std::vector<std::unique_ptr<ValuesScratch>> t_valuesScratch;
thread_local std::size_t t_valuesDepth = 0;

struct ScratchLease {
  ValuesScratch* lists;
  ScratchLease() {
    if (t_valuesDepth == t_valuesScratch.size()) t_valuesScratch.push_back(std::make_unique<ValuesScratch>());
    lists = t_valuesScratch[t_valuesDepth++].get();
  }
  ~ScratchLease() {
    lists->singles.clear();
    lists->multis.clear();
    --t_valuesDepth;
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
};

CZTObject* FirstObject(const CZTObject& object, uint32_t id) {
  CZTValue value;
  if (!object.GetPropertyValue(id, value, 1) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

}  // namespace

// ---------------------------------------------------------------------------
// Values pass

void CZTObject::SerializeValues(zt::CArchive& archive, bool withChildren) {
  if (archive.IsLoading()) {
    ReadValueRecords(archive, ReadLinksCount(archive), false);
    ReadValueRecords(archive, ReadLinksCount(archive), true);
    return;
  }
  // Gather every record first, so each count matches what follows.
  ScratchLease lease;
  auto& singles = lease.lists->singles;
  auto& multis = lease.lists->multis;
  auto add = [&](uint32_t id, int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
      CZTValue value;
      if (GetPropertyValue(id, value, 1) && IsWritableObjectValue(value))
        singles.emplace_back(id, std::move(value));
      return;
    }
    std::vector<CZTValue> values;
    GetPropertyValues(id, values);
    std::erase_if(values, [](const CZTValue& v) { return !IsWritableObjectValue(v); });
    if (values.size() == 1)
      singles.emplace_back(id, values.front());
    else if (!values.empty())
      multis.emplace_back(id, std::move(values));
  };
  for (int32_t index = 0, count = GetPropertyCount(); index < count; ++index) {
    const uint32_t id = GetPropertyIDAt(index);
    switch (id) {
      case kZTOObject_Parent:
      case kZTOObject_ClassDef:
        break;
      case kZTOObject_Child:
        if (withChildren) add(id, GetStoredValueCount(id));
        break;
      case kZTOObject_ObjectID:
      case kZTOObject_Code: {
        CZTValue value;
        GetPropertyValue(id, value, 1);
        singles.emplace_back(id, std::move(value));
        break;
      }
      case kZTOObject_RightPeg:
        add(id, GetValueCount(id));
        break;
      default: {
        CZTPropertyDef* def = ArchiveLookupPropertyDefinition(id);
        if (!IsSaved(def)) break;
        const int32_t valueCount = GetValueCount(id);
        if (valueCount <= 0) break;
        const int32_t type = def->GetValueType();
        // The stored count differs from the value count only by transient
        // objects, which only object-valued properties hold.
        if (IsOwningLink(def))
          add(id, GetStoredValueCount(id));
        else if (type != kValueTypeObject && type != kValueTypeDailyCalendar)
          add(id, valueCount);
        break;
      }
    }
  }
  archive << static_cast<int32_t>(singles.size());
  for (auto& [id, value] : singles) {
    archive << id;
    value.WriteToArchive(archive, id, this);
  }
  archive << static_cast<int32_t>(multis.size());
  for (auto& [id, values] : multis) {
    archive << id << static_cast<int32_t>(values.size());
    for (const CZTValue& value : values) value.WriteToArchive(archive, id, this);
  }
}

void CZTObject::ReadValueRecords(zt::CArchive& archive, int32_t recordCount, bool withCounts) {
  for (int32_t r = 0; r < recordCount; ++r) {
    uint32_t key = 0;
    archive >> key;
    const uint32_t id = key & 0xFFFF;
    const int32_t status = static_cast<int32_t>((key >> 16) & 3);
    const int32_t statusExt = static_cast<int32_t>((key >> 18) & 3);
    const int32_t n = withCounts ? ReadLinksCount(archive) : 1;

    if (id == kZTOObject_Child) {
      std::vector<CZTValue> values;
      values.reserve(static_cast<size_t>(std::min(n, kLinksMaxReserve)));
      EmbeddedGuard guard{&values};
      for (int32_t k = 0; k < n; ++k) {
        values.emplace_back();
        values.back().ReadFromArchive(archive, id, nullptr);
      }
      guard.values = nullptr;
      std::vector<CZTObject*> children;
      for (CZTValue& v : values) {
        CZTObject* child = v.GetType() == kValueTypeObject ? v.GetObjectPointer() : nullptr;
        if (child && child->GetObjectID() != 0)
          children.push_back(child);
        else
          delete child;  // not attached: nothing else would own it
      }
      AddChildList(children, true);
    } else {
      CZTPropertyDef* def = LookupPropertyDefinition(id);
      const uint32_t inverse = LinksInverseOf(id, def);
      if (n == 1) {
        CZTValue value;
        try {
          value.ReadFromArchive(archive, id, nullptr);
        } catch (...) {
          DeleteEmbedded(value);
          throw;
        }
        if (const char* fault = ReadValueFault(id, def, value)) {
          const int kind = value.GetType();
          DeleteEmbedded(value);
          ThrowValueEntryError(fault, this, id, kind);
        }
        if (id == kZTOObject_ObjectID) UnregisterRead(this);
        bool stored;
        if (inverse != kNoPropertyID) {
          stored = PutPropertyValueResolving(id, value, 0);
          if (stored) {
            if (CZTObject* object = EmbeddedObject(value))
              object->PutPropertyValue(inverse, CZTValue(this), 0);
          }
        } else {
          stored = PutPropertyValueMoveResolving(id, value, 0);
        }
        if (!stored) DeleteEmbedded(value);
        if (stored && id == kZTOObject_ObjectID) RegisterRead(this);
      } else if (n >= 2) {
        if (id == kZTOObject_ObjectID)
          throw ArchiveEntryError("several ids for object " + std::to_string(GetObjectID()));
        std::vector<CZTValue> values;
        values.reserve(static_cast<size_t>(std::min(n, kLinksMaxReserve)));
        EmbeddedGuard guard{&values};
        for (int32_t k = 0; k < n; ++k) {
          values.emplace_back();
          values.back().ReadFromArchive(archive, id, nullptr);
          if (const char* fault = ReadValueFault(id, def, values.back()))
            ThrowValueEntryError(fault, this, id, values.back().GetType());
        }
        if (inverse != kNoPropertyID) {
          for (CZTValue& v : values)
            if (CZTObject* object = EmbeddedObject(v)) object->PutPropertyValue(inverse, CZTValue(this), 0);
        }
        if (PutPropertyValueListMove(id, values, 0)) guard.values = nullptr;
      }
    }
    if (status != 0 || statusExt != 0) SetPropertyStatusFlags(id, status, statusExt);
  }
}

// ---------------------------------------------------------------------------
// References pass

void CZTObject::SerializeLinks(zt::CArchive& archive, bool withChildren, bool clearFirst) {
  if (archive.IsLoading()) {
    ReadLinksInto(this, archive, withChildren, clearFirst);
    return;
  }
  LinksPlan plan;
  for (int32_t index = 0, count = GetPropertyCount(); index < count; ++index) {
    const uint32_t id = GetPropertyIDAt(index);
    if (id == kZTOObject_Parent || id == kZTOObject_Child || id == kLinksPeg_LeftObject) continue;
    // The key's status is read only for the properties written.
    auto key = [&] {
      int32_t status = 0, statusExt = 0;
      GetPropertyStatusFlags(id, status, statusExt);
      return MakeKey(id, status, statusExt);
    };
    if (id == kZTOObject_RightPeg) {
      const int32_t c = GetValueCount(id);
      if (c > 0) AddTo(plan.ownedSingleKeys, plan.ownedMultiKeys, key(), c);
      continue;
    }
    CZTPropertyDef* def = ArchiveLookupPropertyDefinition(id);
    if (IsOwningLink(def)) {
      if (id == kEasyMasterViewTopLevelObjects || id == kPurchaseEasyMasterViewPropsTopLevelObjects)
        continue;
      const int32_t c = GetStoredValueCount(id);
      if (c > 0) AddTo(plan.ownedSingleKeys, plan.ownedMultiKeys, key(), c);
      continue;
    }
    if (!IsSaved(def)) continue;
    if (def->GetValueType() == kValueTypeObject) {
      const uint16_t inverse = def->GetLinkInfo() ? def->GetInversePropertyID() : kNoPropertyID;
      if (inverse != kNoPropertyID) {
        if (IsOwningLink(ArchiveLookupPropertyDefinition(inverse))) continue;
        // One side of a pair writes it. User properties are not indexed spec
        // properties here, so they take the side with the larger id.
        const bool write = def->GetPropertyID() >= kFirstUserPropertyID ? inverse <= id : inverse >= id;
        if (!write) continue;
      }
      int32_t c = GetStoredValueCount(id);
      if (c <= 0) continue;
      if (c >= 2 && !def->IsMultiValued()) c = 1;
      AddTo(plan.singleKeys, plan.multiKeys, key(), c);
    } else if (def->GetValueType() == kValueTypeDailyCalendar) {
      plan.calendarKeys.push_back(key());
    }
  }

  // 1. Calendars.
  archive << static_cast<int32_t>(plan.calendarKeys.size());
  for (uint32_t key : plan.calendarKeys) {
    const uint32_t id = key & 0xFFFF;
    std::vector<CZTValue> values;
    GetPropertyValues(id, values);
    archive << key << static_cast<int32_t>(values.size());
    for (const CZTValue& v : values) v.WriteToArchive(archive, id, this);
  }
  // 2. Single references.
  archive << static_cast<int32_t>(plan.singleKeys.size());
  for (uint32_t key : plan.singleKeys) {
    CZTObject* object = FirstObject(*this, key & 0xFFFF);
    archive << key << (object ? object->GetObjectID() : int32_t{0});
  }
  // 3. Multiple references.
  archive << static_cast<int32_t>(plan.multiKeys.size());
  for (auto& [key, planned] : plan.multiKeys) {
    (void)planned;
    const std::vector<CZTObject*> objects = ReferencedObjects(*this, key & 0xFFFF);
    archive << key << static_cast<int32_t>(objects.size());
    for (CZTObject* o : objects) archive << (o ? o->GetObjectID() : int32_t{0});
  }
  // 4. Single owned objects.
  archive << static_cast<int32_t>(plan.ownedSingleKeys.size());
  for (uint32_t key : plan.ownedSingleKeys) {
    CZTObject* object = FirstObject(*this, key & 0xFFFF);
    archive << key << (object ? object->GetObjectID() : int32_t{0});
    if (object) object->SerializeLinks(archive, true, false);
  }
  // 5. Multiple owned objects.
  archive << static_cast<int32_t>(plan.ownedMultiKeys.size());
  for (auto& [key, planned] : plan.ownedMultiKeys) {
    (void)planned;
    const std::vector<CZTObject*> objects = ReferencedObjects(*this, key & 0xFFFF);
    archive << key << static_cast<int32_t>(objects.size());
    for (CZTObject* o : objects) {
      archive << (o ? o->GetObjectID() : int32_t{0});
      if (o) o->SerializeLinks(archive, true, false);
    }
  }
  // 6. Children.
  if (withChildren) {
    std::vector<CZTObject*> children;
    GetChildList(children);
    std::erase_if(children, [](CZTObject* c) { return c == nullptr || !c->IsPersistent(); });
    archive << static_cast<int32_t>(children.size());
    for (CZTObject* child : children) {
      archive << child->GetObjectID();
      child->SerializeLinks(archive, true, false);
    }
  }
}

void DiscardLinksBlock(zt::CArchive& archive, bool withChildren) {
  ReadLinksInto(nullptr, archive, withChildren, false);
}

// ---------------------------------------------------------------------------
// Extra-data walk

void CZTObject::SerializeTree(zt::CArchive& archive) {
  SerializeExtra(archive);
  for (int32_t i = 1, n = GetValueCount(kZTOObject_RightPeg); i <= n; ++i) {
    CZTValue value;
    if (GetPropertyValue(kZTOObject_RightPeg, value, i))
      if (CZTObject* peg = value.GetObject()) peg->SerializeExtra(archive);
  }
  std::vector<CZTObject*> children;
  GetChildList(children);
  for (CZTObject* child : children)
    if (child) child->SerializeTree(archive);
}
