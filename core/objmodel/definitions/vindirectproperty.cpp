#include "core/objmodel/definitions/vindirectproperty.h"

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// The object of an Object value, or null.
CZTObject* ObjectOf(const CZTValue& value) {
  if (value.GetType() != kValueTypeObject) return nullptr;
  if (value.IsIdForm() && value.GetInt4() == kNoObjectID) return nullptr;
  return value.GetObject();
}

}  // namespace

CZTVIndirectProperty::CZTVIndirectProperty(const wchar_t* code) : CZTVirtualProperty(code, kClassNumber) {}
CZTVIndirectProperty::CZTVIndirectProperty(InternedString code, InternedCodeTag)
    : CZTVirtualProperty(code, kClassNumber, kInternedCode) {}

int32_t CZTVIndirectProperty::GetClassID() const { return kClassNumber; }

int32_t CZTVIndirectProperty::GetKeyCount() const {
  return CZTObject::GetValueCount(kVIndirectProperty_IndirectKeys);
}

CZTVIndirectProperty::Key CZTVIndirectProperty::GetKey(int32_t position) const {
  Key key;
  CZTValue value;
  if (GetPropertyValue(kVIndirectProperty_IndirectKeys, value, position)) {
    if (auto* def = dynamic_cast<CZTPropertyDef*>(ObjectOf(value))) key.propertyID = def->GetPropertyID();
  }
  CZTValue n;
  if (GetPropertyValue(kVIndirectProperty_IndirectNs, n, position) && n.GetType() == kValueTypeInt4)
    key.index = n.GetInt4();
  return key;
}

bool CZTVIndirectProperty::Resolve(CZTObject* object, int32_t index, CZTObject*& holder, Key& last) const {
  const int32_t keys = GetKeyCount();
  if (keys < 1 || !object) return false;
  CZTObject* current = object;
  for (int32_t k = 1; k < keys; ++k) {
    const Key key = GetKey(k);
    CZTValue value;
    if (key.propertyID == kNoPropertyID ||
        !current->GetPropertyValue(key.propertyID, value, key.index == -1 ? index : key.index))
      return false;
    current = ObjectOf(value);
    if (!current) return false;
  }
  last = GetKey(keys);
  if (last.index == -1) last.index = index;
  holder = current;
  return last.propertyID != kNoPropertyID;
}

bool CZTVIndirectProperty::Count(CZTObject* object, int32_t depth, int32_t& count) const {
  const int32_t keys = GetKeyCount();
  if (depth >= keys || !object) return false;
  const Key key = GetKey(depth + 1);
  if (key.propertyID == kNoPropertyID) return false;
  if (depth == keys - 1) {
    const int32_t v = GetObjectValueCount(object, key.propertyID);
    if (key.index == -1)
      count += v;
    else if (v >= 1 && v >= key.index)
      count += 1;
    return true;
  }
  if (key.index == -1) {
    const int32_t n = object->GetValueCount(key.propertyID);
    if (n < 1) return false;
    for (int32_t i = 1; i <= n; ++i) {
      CZTValue value;
      if (!object->GetPropertyValue(key.propertyID, value, i) || value.GetType() != kValueTypeObject) continue;
      CZTObject* next = ObjectOf(value);
      if (!next || !Count(next, depth + 1, count)) return false;
    }
    return true;
  }
  CZTValue value;
  if (!object->GetPropertyValue(key.propertyID, value, key.index)) return false;
  CZTObject* next = ObjectOf(value);
  return next && Count(next, depth + 1, count);
}

bool CZTVIndirectProperty::GetValue(CZTObject* object, CZTValue& value, int32_t index) {
  CZTObject* holder = nullptr;
  Key last;
  if (!Resolve(object, index, holder, last)) return false;
  return GetObjectPropertyValue(holder, last.propertyID, value, last.index, false);
}

int32_t CZTVIndirectProperty::GetValueCount(CZTObject* object) {
  int32_t count = 0;
  Count(object, 0, count);  // a walk that stops early still counts what it saw
  return count;
}

bool CZTVIndirectProperty::PutValue(CZTObject* object, const CZTValue& value, int32_t index,
                                    CZTSynchroChangeSet* changeSet, bool record) {
  CZTObject* holder = nullptr;
  Key last;
  return Resolve(object, index, holder, last) &&
         UndoablePutPropertyValue(holder, last.propertyID, value, last.index, changeSet, record);
}

bool CZTVIndirectProperty::ModifyValue(CZTObject* object, const CZTValue& value, int32_t index,
                                       CZTSynchroChangeSet* changeSet, bool record) {
  CZTObject* holder = nullptr;
  Key last;
  return Resolve(object, index, holder, last) &&
         UndoableModifyPropertyValue(holder, last.propertyID, value, last.index, changeSet, record);
}

bool CZTVIndirectProperty::RemoveValueAt(CZTObject* object, int32_t index, CZTSynchroChangeSet* changeSet,
                                         bool record) {
  CZTObject* holder = nullptr;
  Key last;
  return Resolve(object, index, holder, last) &&
         UndoableRemovePropertyValueAt(holder, last.propertyID, last.index, changeSet, record);
}

bool CZTVIndirectProperty::RemoveAllValues(CZTObject* object, CZTSynchroChangeSet* changeSet, bool record) {
  const int32_t n = GetValueCount(object);
  for (int32_t i = 1; i <= n; ++i) {
    CZTObject* holder = nullptr;
    Key last;
    if (Resolve(object, i, holder, last))
      UndoableRemoveAllPropertyValues(holder, last.propertyID, changeSet, record);
  }
  return true;
}

bool CZTVIndirectProperty::IsReadOnly() const {
  const int32_t keys = GetKeyCount();
  if (keys < 1) return true;
  const Key last = GetKey(keys);
  CZTPropertyDef* def = last.propertyID == kNoPropertyID ? nullptr : LookupPropertyDefinition(last.propertyID);
  return !def || def->IsReadOnly();
}

bool CZTVIndirectProperty::IsMultiValued() const {
  const int32_t keys = GetKeyCount();
  for (int32_t k = 1; k <= keys; ++k) {
    const Key key = GetKey(k);
    if (key.propertyID != kNoPropertyID && key.index == -1) return true;
  }
  return false;
}

bool CZTVIndirectProperty::IsAutoGenerate() const {
  const int32_t keys = GetKeyCount();
  if (keys < 1) return false;
  const Key last = GetKey(keys);
  CZTPropertyDef* def = last.propertyID == kNoPropertyID ? nullptr : LookupPropertyDefinition(last.propertyID);
  return def && def->IsAutoGenerate();
}

bool CZTVIndirectProperty::IsDefined(CZTObject* object) const {
  int32_t count = 0;
  return Count(object, 0, count);
}

int32_t CZTVIndirectProperty::Compare(const CZTVirtualProperty* other) const {
  if (!other) return 1;
  if (other->GetClassID() != GetClassID()) return other->GetClassID() < GetClassID() ? 1 : -1;
  // Same class: the keys before the last one, pairwise, property id first.
  const auto* that = static_cast<const CZTVIndirectProperty*>(other);
  const int32_t mine = GetKeyCount();
  if (mine < that->GetKeyCount()) return 0;
  for (int32_t k = 1; k < mine && k <= that->GetKeyCount(); ++k) {
    const Key a = GetKey(k);
    const Key b = that->GetKey(k);
    if (a.propertyID != b.propertyID) return a.propertyID < b.propertyID ? -1 : 1;
    if (a.index != b.index) return a.index < b.index ? -1 : 1;
  }
  return 0;
}

void CZTVIndirectProperty::ClearKeys() {
  RemoveAllPropertyValues(kVIndirectProperty_IndirectKeys, false);
  RemoveAllPropertyValues(kVIndirectProperty_IndirectNs, false);
}

void CZTVIndirectProperty::AppendKey(uint32_t propertyID, int32_t index) {
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  if (!def) return;
  PutPropertyValue(kVIndirectProperty_IndirectKeys, CZTValue(static_cast<CZTObject*>(def)), 0);
  PutPropertyValue(kVIndirectProperty_IndirectNs, CZTValue(static_cast<int>(index)), 0);
}

void CZTVIndirectProperty::SetKeyAt(int32_t position, uint32_t propertyID, int32_t index) {
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  if (!def || position < 0) return;
  const int32_t at = position + 1;
  const CZTValue key(static_cast<CZTObject*>(def));
  if (at <= CZTObject::GetValueCount(kVIndirectProperty_IndirectKeys))
    ModifyPropertyValue(kVIndirectProperty_IndirectKeys, key, at);
  else
    PutPropertyValue(kVIndirectProperty_IndirectKeys, key, at);
  const CZTValue n(static_cast<int>(index));
  if (at <= CZTObject::GetValueCount(kVIndirectProperty_IndirectNs))
    ModifyPropertyValue(kVIndirectProperty_IndirectNs, n, at);
  else
    PutPropertyValue(kVIndirectProperty_IndirectNs, n, at);
}
