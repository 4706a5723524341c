#include "core/objmodel/definitions/ztpropertyrepository.h"

#include "core/objmodel/values/valueentry.h"
#include "core/objmodel/definitions/ztpropertyids.h"

namespace {

bool IsObjectIDProperty(uint32_t propertyID) { return propertyID == kZTOObject_ObjectID; }

}  // namespace

CZTPropertyRepository::CZTPropertyRepository(const wchar_t* code)
    : CZTObject(code, kZTOPropertyRepository) {}

CZTPropertyRepository::CZTPropertyRepository(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOPropertyRepository, kInternedCode) {}

CZTPropertyRepository::~CZTPropertyRepository() = default;

CZTPropertyRepository* CZTPropertyRepository::CreateObject() {
  return new CZTPropertyRepository(kDefaultCode);
}

bool CZTPropertyRepository::IsBaseFieldID(uint32_t propertyID) {
  switch (propertyID) {
    case kZTOObject_ClassDef:
    case kZTOObject_InvalidFlag:
    case kZTOObject_StatusFlag:
    case kZTOObject_StatusFlagExt:
    case kObject_CodeDisplayNameOrAlias:
      return true;
    default:
      return CZTObject::IsCodeAlias(propertyID);
  }
}

int32_t CZTPropertyRepository::GetPropertyCount() const {
  return static_cast<int32_t>(GetValueEntries().size()) + 1;
}

uint32_t CZTPropertyRepository::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index == 0) return kZTOObject_ObjectID;
  const ZTValueStore& store = GetValueEntries();
  const size_t at = static_cast<size_t>(index - 1);
  return at < store.size() ? store[at].GetPropertyID() : kNoPropertyID;
}

int32_t CZTPropertyRepository::GetValueCount(uint32_t propertyID) const {
  if (IsObjectIDProperty(propertyID)) return 1;
  return GetStoredEntryValueCount(propertyID);
}

bool CZTPropertyRepository::GetPropertyValues(uint32_t propertyID,
                                              std::vector<CZTValue>& values) const {
  values.clear();
  if (IsObjectIDProperty(propertyID)) {
    CZTValue id;
    id.SetUint4(static_cast<uint32_t>(GetObjectID()));
    values.push_back(id);
    return true;
  }
  if (!IsBaseFieldID(propertyID)) return CZTObject::GetPropertyValues(propertyID, values);
  const ValueEntry* entry = FindValueEntryConst(propertyID);
  if (entry == nullptr) return true;
  const int32_t n = static_cast<int32_t>(entry->GetValueCount());
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue copy;
    CZTValue::CopyShallowResolved(copy, *entry->GetValueAt(i));
    values.push_back(copy);
  }
  return true;
}

bool CZTPropertyRepository::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                             int32_t position) const {
  if (IsObjectIDProperty(propertyID)) {
    value.Reset();
    value.SetUint4(static_cast<uint32_t>(GetObjectID()));
    return true;
  }
  if (!IsBaseFieldID(propertyID)) return CZTObject::GetPropertyValue(propertyID, value, position);
  const ValueEntry* entry = FindValueEntryConst(propertyID);
  const CZTValue* cell = (entry && position >= 0) ? entry->GetValueAt(position) : nullptr;
  if (cell == nullptr) return false;
  value.Reset();
  CZTValue::CopyShallowResolved(value, *cell);
  return value.GetType() != kValueTypeNotSpecified;
}

bool CZTPropertyRepository::WriteObjectID(const CZTValue& value, int32_t position) {
  if (position >= 2) return false;
  // A plain field: the id tables are left alone on purpose.
  SetObjectID(value.GetInt4());
  return true;
}

bool CZTPropertyRepository::StoreFieldValue(uint32_t propertyID, CZTValue* cell,
                                            int32_t position) {
  ValueEntry* entry = FindOrAddValueEntry(propertyID, true);
  if (entry == nullptr) {
    FreeValueCell(cell);
    return false;
  }
  if (!entry->HasValues() && !entry->HoldsList()) return entry->SetSingleValue(cell);
  if (!entry->HoldsList()) entry->MakeList();
  ZTValueList* list = entry->GetList();
  if (position >= 1 && static_cast<size_t>(position) <= list->size())
    list->insert(list->begin() + (position - 1), cell);
  else
    list->push_back(cell);
  return true;
}

bool CZTPropertyRepository::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                             int32_t position) {
  if (IsObjectIDProperty(propertyID)) return WriteObjectID(value, position);
  if (!IsBaseFieldID(propertyID)) return PutPropertyValueBase(propertyID, value, position);
  CZTValue* cell = NewValueCell();
  CZTValue::CloneFrom(*cell, value, false);
  return StoreFieldValue(propertyID, cell, position);
}

bool CZTPropertyRepository::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                                      int32_t position) {
  if (IsObjectIDProperty(propertyID)) return WriteObjectID(value, position);
  if (!IsBaseFieldID(propertyID)) return PutPropertyValueResolvingBase(propertyID, value, position);
  return PutPropertyValue(propertyID, value, position);
}

bool CZTPropertyRepository::PutPropertyValueMove(uint32_t propertyID, CZTValue& value,
                                                 int32_t position) {
  if (IsObjectIDProperty(propertyID)) {
    if (!WriteObjectID(value, position)) return false;
    value.Reset();
    return true;
  }
  if (!IsBaseFieldID(propertyID)) return PutPropertyValueMoveBase(propertyID, value, position);
  if (!PutPropertyValue(propertyID, value, position)) return false;
  value.Clear();
  return true;
}

bool CZTPropertyRepository::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                          int32_t position) {
  if (!IsObjectIDProperty(propertyID) && !IsBaseFieldID(propertyID))
    return PutPropertyValueMoveResolvingBase(propertyID, value, position);
  return PutPropertyValueMove(propertyID, value, position);
}

bool CZTPropertyRepository::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                                int32_t position) {
  if (IsObjectIDProperty(propertyID)) return WriteObjectID(value, position);
  if (!IsBaseFieldID(propertyID)) return ModifyPropertyValueBase(propertyID, value, position);
  ValueEntry* entry = FindOrAddValueEntry(propertyID, false);
  if (entry == nullptr || position < 0 || entry->GetValueAt(position) == nullptr) return false;
  CZTValue* cell = NewValueCell();
  CZTValue::CloneFrom(*cell, value, false);
  if (ZTValueList* list = entry->GetList()) {
    CZTValue*& slot = position == 0 ? list->back() : (*list)[static_cast<size_t>(position - 1)];
    FreeValueCell(slot);
    slot = cell;
  } else {
    entry->ClearValues(false);
    entry->SetSingleValue(cell);
  }
  return true;
}

bool CZTPropertyRepository::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                                bool firstOnly) {
  if (IsObjectIDProperty(propertyID)) {
    if (GetObjectID() != value.GetInt4()) return false;
    SetObjectID(0);
    return true;
  }
  if (!IsBaseFieldID(propertyID)) return RemovePropertyValueBase(propertyID, value, firstOnly);
  ValueEntry* entry = FindOrAddValueEntry(propertyID, false);
  if (entry == nullptr) return false;
  bool removed = false;
  for (int32_t i = static_cast<int32_t>(entry->GetValueCount()); i >= 1; --i) {
    const CZTValue* cell = entry->GetValueAt(i);
    if (cell == nullptr || !ValuesEqual(*cell, value)) continue;
    entry->RemoveValueAt(i, false);
    removed = true;
    if (firstOnly) break;
  }
  return removed;
}

bool CZTPropertyRepository::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                                  bool deleteObjects) {
  // The id is a field, not a stored value: there is nothing to remove.
  if (IsObjectIDProperty(propertyID)) return false;
  if (!IsBaseFieldID(propertyID))
    return RemovePropertyValueAtBase(propertyID, position, deleteObjects);
  ValueEntry* entry = FindOrAddValueEntry(propertyID, false);
  if (entry == nullptr || !entry->HasValues()) return false;
  if (position == -1) return entry->ClearValues(deleteObjects);
  return entry->RemoveValueAt(position, deleteObjects);
}
