// Direct copies of property values and single two-way links.
#include "core/objmodel/objectcopy.h"

#include <algorithm>

#include "core/objmodel/editsupport.h"
#include "core/objmodel/undoableedit.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztobject.h"
#include "core/objmodel/ztpropertydef.h"
#include "core/objmodel/ztpropertyids.h"

namespace {

CZTObject* ObjectOf(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// Identity and status belong to the object, never to a copy.
bool IsNeverCopied(uint32_t propertyID) {
  switch (propertyID) {
    case kZTOObject_ObjectID:
    case kZTOObject_ClassDef:
    case kZTOObject_InvalidFlag:
    case kZTOObject_StatusFlag:
    case kZTOObject_StatusFlagExt:
    case kObject_SystemObject:
      return true;
    default:
      return false;
  }
}

// False when an object-valued property may not be copied: it owns its
// objects, or its reverse does (a pointer to the owner).
bool MayCopyLinks(const CZTPropertyDef* def) {
  if (def->GetValueType() != kValueTypeObject) return true;
  if (def->OwnsObjects()) return false;
  const CZTPropertyDef* reverseDef = zt_edit::FindEditPropertyDef(def->GetInversePropertyID());
  return reverseDef == nullptr || !reverseDef->OwnsObjects();
}

}  // namespace

bool CopyPropertyValues(CZTObject* target, uint32_t targetPropertyID, CZTObject* source,
                        uint32_t sourcePropertyID, bool force) {
  if (target == nullptr || source == nullptr) return false;
  CZTPropertyDef* def = zt_edit::FindEditPropertyDef(targetPropertyID);
  if (def == nullptr) return false;
  if (!force && def->IsReadOnly()) return false;
  uint32_t reverse = kNoPropertyID;
  if (def->GetValueType() == kValueTypeObject) {
    if (!MayCopyLinks(def)) return false;
    if (sourcePropertyID != targetPropertyID) {
      CZTPropertyDef* sourceDef = zt_edit::FindEditPropertyDef(sourcePropertyID);
      if (sourceDef == nullptr || !MayCopyLinks(sourceDef)) return false;
    }
    // The back links follow the property the target holds them through; the
    // source property's reverse would leave them where the target's own
    // unlinking never looks.
    reverse = def->GetInversePropertyID();
  }
  // A property copied onto itself keeps its values; removing them first
  // would lose them.
  if (target == source && targetPropertyID == sourcePropertyID) return true;
  std::vector<CZTValue> values;
  for (int32_t i = 1, n = source->GetValueCount(sourcePropertyID); i <= n; ++i) {
    CZTValue value;
    if (source->GetPropertyValue(sourcePropertyID, value, i)) values.push_back(value);
  }
  if (reverse != kNoPropertyID) {
    std::vector<CZTValue> old;
    target->GetPropertyValues(targetPropertyID, old);
    for (const CZTValue& value : old)
      if (CZTObject* object = ObjectOf(value)) object->RemovePropertyValue(reverse, CZTValue(target), false);
  }
  target->RemovePropertyValueAt(targetPropertyID, -1, false);
  for (const CZTValue& value : values) {
    target->PutPropertyValue(targetPropertyID, value, 0);
    if (reverse == kNoPropertyID) continue;
    if (CZTObject* object = ObjectOf(value)) object->PutPropertyValue(reverse, CZTValue(target), 0);
  }
  return true;
}

bool CopyPropertyValue(CZTObject* target, uint32_t propertyID, CZTObject* source, bool force) {
  return CopyPropertyValues(target, propertyID, source, propertyID, force);
}

bool CopyProperties(CZTObject* target, CZTObject* source, const std::vector<uint32_t>* excluded,
                    bool force) {
  if (target == nullptr || source == nullptr) return false;
  const bool targetIsWork = target->GetClassNumber() == kZTBWork;
  std::vector<uint32_t> ids;
  for (int32_t i = 0, n = source->GetPropertyCount(); i < n; ++i) ids.push_back(source->GetPropertyIDAt(i));
  for (uint32_t id : ids) {
    if (IsNeverCopied(id)) continue;
    if (targetIsWork && id == kZTOObject_Code) continue;
    if (excluded != nullptr && std::find(excluded->begin(), excluded->end(), id) != excluded->end()) continue;
    CopyPropertyValues(target, id, source, id, force);
  }
  return true;
}

bool SetObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* target,
                   uint32_t reversePropertyID) {
  if (object == nullptr) return false;
  // The link is written through its definition; without one only the
  // reverse half would be made.
  if (zt_edit::FindEditPropertyDef(propertyID) == nullptr) return false;
  if (target != nullptr) return SetSingleObjectLinkDirect(object, propertyID, target, reversePropertyID);
  CZTValue first;
  if (object->GetValueCount(propertyID) == 0 || !object->GetPropertyValue(propertyID, first, 1)) return true;
  if (CZTObject* old = ObjectOf(first)) old->RemovePropertyValue(reversePropertyID, CZTValue(object), true);
  object->RemovePropertyValueAt(propertyID, 1, false);
  return true;
}
