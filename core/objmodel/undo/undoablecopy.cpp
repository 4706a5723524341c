// Copying property values between objects, undoably: plain values are
// modified, put or removed, links re-made with their inverse sides, and
// owned objects duplicated so source and target never share one.
#include <algorithm>

#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

using namespace zt_edit;

namespace {

CZTObject* ObjectOf(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// Code and every copyable property of the source object onto a sub-object
// kept in place; the code change is recorded like any other edit.
void UpdateInPlace(CZTObject* source, CZTObject* target, CZTSynchroChangeSet* changeSet, bool record,
                   bool styleOnly) {
  UndoableCopyPropertiesTo(source, target, changeSet, record, styleOnly);
  if (target->GetCode() != source->GetCode()) UndoableSetName(target, source->GetCode(), changeSet, record);
}

bool Copyable(uint32_t propertyID, bool styleOnly) {
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  // A pointer to the owner (its inverse owns the objects) stays: copying it
  // would take the target out of its own owner.
  if (def->HasInverseProperty()) {
    const uint16_t inverse = def->GetInversePropertyID();
    CZTPropertyDef* inverseDef = FindEditPropertyDef(inverse);
    if (inverse == kZTOObject_Child || (inverseDef != nullptr && inverseDef->OwnsObjects())) return false;
  }
  CZTValue flag;
  if (def->GetPropertyValue(kPropertyDef_DoCopy, flag, 1) && flag.GetType() != kValueTypeNotSpecified &&
      flag.GetInt4() == 0)
    return false;
  if (styleOnly) {
    CZTValue style;
    if (!ReadValue(def, kPropertyDef_IncludeInStyle, style, 1, true) || style.GetInt4() == 0) return false;
  }
  return true;
}

}  // namespace

bool UndoableCopyPropertyValues(CZTObject* source, CZTObject* target, uint32_t propertyID,
                                CZTSynchroChangeSet* changeSet, bool record, bool styleOnly) {
  if (source == nullptr || target == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  const bool objectValued = def->GetValueType() == kValueTypeObject;
  const uint16_t inverse = def->HasInverseProperty() ? def->GetInversePropertyID() : kNoPropertyID;
  CZTPropertyDef* inverseDef = inverse != kNoPropertyID ? FindEditPropertyDef(inverse) : nullptr;
  // The property owns its objects when its inverse names the owner.
  const bool owned = objectValued && inverseDef != nullptr &&
                     (def->OwnsObjects() || propertyID == kZTOObject_Child);
  EditGroup group(record ? GetCommandManager() : nullptr, record);
  const int32_t ns = CountValues(source, propertyID);
  const int32_t nt = CountValues(target, propertyID);
  const int32_t common = std::min(ns, nt);

  for (int32_t i = 1; i <= common; ++i) {
    CZTValue s;
    CZTValue t;
    if (!ReadValue(source, propertyID, s, i, false)) s = CZTValue();
    if (!ReadValue(target, propertyID, t, i, false)) t = CZTValue();
    if (owned) {
      CZTObject* so = ObjectOf(s);
      CZTObject* to = ObjectOf(t);
      if (so != nullptr && to != nullptr && so->GetClassNumber() == to->GetClassNumber()) {
        UpdateInPlace(so, to, changeSet, record, styleOnly);
        continue;
      }
      if (to != nullptr && to->GetStatusFlag() != kDeleted)
        UndoableDeleteObject(to, changeSet, record);
      else
        UndoableRemovePropertyValueAt(target, propertyID, i, changeSet, record);
      if (so != nullptr) {
        if (CZTObject* copy = DuplicateForCopy(so, target, propertyID, changeSet, record, 0))
          UndoableAddObjectLink(target, propertyID, copy, i, changeSet, record, false);
      }
      continue;
    }
    if (CZTValue::Equals(s, t)) continue;
    if (objectValued)
      UndoableSetOrAddObjectLink(target, propertyID, ObjectOf(s), i, changeSet, record, false);
    else if (i <= CountValues(target, propertyID))
      UndoableModifyPropertyValue(target, propertyID, s, i, changeSet, record);
    else
      UndoablePutPropertyValue(target, propertyID, s, i, changeSet, record);
  }

  for (int32_t i = nt; i > common; --i) {
    if (owned) {
      CZTObject* to = GetLinkedObject(target, propertyID, i);
      if (to != nullptr)
        UndoableDeleteObject(to, changeSet, record);
      else
        UndoableRemovePropertyValueAt(target, propertyID, i, changeSet, record);
    } else if (objectValued) {
      UndoableRemoveObjectLink(target, propertyID, i, changeSet, record, false);
    } else {
      UndoableRemovePropertyValueAt(target, propertyID, i, changeSet, record);
    }
  }

  for (int32_t i = common + 1; i <= ns; ++i) {
    CZTValue s;
    if (!ReadValue(source, propertyID, s, i, false)) continue;
    if (owned) {
      if (CZTObject* so = ObjectOf(s)) {
        if (CZTObject* copy = DuplicateForCopy(so, target, propertyID, changeSet, record, 0))
          UndoableSetOrAddObjectLink(target, propertyID, copy, i, changeSet, record, false);
      }
    } else if (objectValued) {
      UndoableSetOrAddObjectLink(target, propertyID, ObjectOf(s), i, changeSet, record, false);
    } else if (i <= CountValues(target, propertyID)) {
      UndoableModifyPropertyValue(target, propertyID, s, i, changeSet, record);
    } else {
      UndoablePutPropertyValue(target, propertyID, s, i, changeSet, record);
    }
  }
  return true;
}

namespace {

std::vector<uint32_t> PropertyUnion(CZTObject* source, CZTObject* target) {
  std::vector<uint32_t> ids;
  for (CZTObject* object : {source, target}) {
    for (int32_t i = 0; i < object->GetPropertyCount(); ++i) ids.push_back(object->GetPropertyIDAt(i));
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// The tree and the identity are not values to copy: a copy keeps its own
// owner, id, class and status.
bool IsIdentityProperty(uint32_t propertyID) {
  switch (propertyID) {
    case kZTOObject_Parent:
    case kZTOObject_ObjectID:
    case kZTOObject_Code:
    case kZTOObject_ClassDef:
    case kZTOObject_StatusFlag:
    case kZTOObject_StatusFlagExt:
    case kRestorablePointers:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool UndoableCopyPropertiesTo(CZTObject* source, CZTObject* target, CZTSynchroChangeSet* changeSet, bool record,
                              bool styleOnly) {
  return UndoableCopyPropertiesExcept(source, target, {}, changeSet, record, styleOnly);
}

bool UndoableCopyPropertiesExcept(CZTObject* source, CZTObject* target, const std::set<int32_t>& excluded,
                                  CZTSynchroChangeSet* changeSet, bool record, bool styleOnly) {
  if (source == nullptr || target == nullptr) return true;
  EditGroup group(record ? GetCommandManager() : nullptr, record);
  for (uint32_t id : PropertyUnion(source, target)) {
    if (excluded.count(static_cast<int32_t>(id)) != 0 || IsIdentityProperty(id)) continue;
    if (!Copyable(id, styleOnly)) continue;
    UndoableCopyPropertyValues(source, target, id, changeSet, record, styleOnly);
  }
  return true;
}

CZTObject* DuplicateForCopy(CZTObject* object, CZTObject* /*holder*/, uint32_t /*propertyID*/,
                            CZTSynchroChangeSet* changeSet, bool record, int32_t flag) {
  // The settings of dynamic splitter views duplicate their first child view
  // instead; those classes arrive with the view settings.
  if (object == nullptr) return nullptr;
  return object->Duplicate(changeSet, record, flag != 0);
}
