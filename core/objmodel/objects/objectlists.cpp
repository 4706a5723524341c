#include "core/objmodel/objects/objectlists.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

void SortUniqueListed(std::vector<CZTObject*>& objects) {
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
}

CZTObject* ListObjectOf(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

bool IsOwningLink(const CZTPropertyDef* def) {
  return def != nullptr && def->GetValueType() == kValueTypeObject && def->OwnsObjects();
}

std::vector<uint32_t> ListPropertyIDsOf(const CZTObject& object) {
  std::vector<uint32_t> ids;
  for (int32_t i = 0, n = object.GetPropertyCount(); i < n; ++i) ids.push_back(object.GetPropertyIDAt(i));
  return ids;
}

void OwnedObjectsOf(CZTObject* object, std::vector<CZTObject*>& out) {
  for (uint32_t id : ListPropertyIDsOf(*object)) {
    if (!IsOwningLink(LookupPropertyDefinition(id))) continue;
    std::vector<CZTValue> values;
    object->GetPropertyValues(id, values);
    for (const CZTValue& value : values)
      if (CZTObject* owned = ListObjectOf(value)) out.push_back(owned);
  }
}

int32_t ListFindFromEnd(const CZTObject* object, uint32_t propertyID, const CZTObject* target) {
  for (int32_t position = object->GetValueCount(propertyID); position >= 1; --position) {
    CZTValue value;
    if (object->GetPropertyValue(propertyID, value, position) && ListObjectOf(value) == target)
      return position;
  }
  return -1;
}

// One deletion-marking run: the objects marked so far are also kept here, so
// that a mark the edit could not write never makes the walk loop.
class DeletionMarker {
 public:
  DeletionMarker(std::vector<CZTObject*>& objects, std::vector<CZTObject*>& marked, bool record)
      : objects_(objects), marked_(marked), record_(record) {}

  bool IsMarked(CZTObject* object) const {
    return markedSet_.count(object) != 0 || IsAboutToBeDeleted(object);
  }

  void Mark(CZTObject* object) {
    SetAsBool(object, kAboutToPermanentlyDeletedFlag, true, 1, nullptr, record_);
    markedSet_.insert(object);
    marked_.push_back(object);
    for (uint32_t id : ListPropertyIDsOf(*object)) {
      CZTPropertyDef* def = LookupPropertyDefinition(id);
      if (def == nullptr) continue;
      const bool counted = id == kZTGEasyMasterViewProps_TopLevelObject ||
                           id == kZTGPurchaseEasyMasterViewProps_TopLevelObject;
      const bool cascades = def->GetValueType() == kValueTypeObject &&
                            (def->OwnsObjects() || id == kZTOObject_LeftPeg);
      if (!counted && !cascades) continue;
      std::vector<CZTValue> values;
      object->GetPropertyValues(id, values);
      for (const CZTValue& value : values) {
        CZTObject* target = ListObjectOf(value);
        if (target == nullptr || IsMarked(target)) continue;
        if (counted) {
          if (RaiseReferenceCount(target) >= target->GetValueCount(def->GetInversePropertyID())) {
            objects_.push_back(target);
            Mark(target);
          }
        } else {
          Mark(target);
        }
      }
    }
  }

  // Removes the counts this run raised.
  void DropCounts() {
    for (CZTObject* object : raised_)
      UndoableRemoveAllPropertyValues(object, kObject_DeletedReferenceCount, nullptr, record_);
  }

 private:
  int32_t RaiseReferenceCount(CZTObject* object) {
    if (raisedSet_.insert(object).second) raised_.push_back(object);
    const int32_t count = GetAsInteger(object, kObject_DeletedReferenceCount, 1, kInt4NotSet);
    if (count == 2147483646) {
      UndoableRemoveAllPropertyValues(object, kObject_DeletedReferenceCount, nullptr, record_);
      return 2147483647;
    }
    const int32_t next = count == kInt4NotSet ? 1 : count + 1;
    SetAsInteger(object, kObject_DeletedReferenceCount, next, 1, nullptr, record_);
    return next;
  }

  std::vector<CZTObject*>& objects_;
  std::vector<CZTObject*>& marked_;
  bool record_;
  std::unordered_set<CZTObject*> markedSet_;
  std::vector<CZTObject*> raised_;
  std::unordered_set<CZTObject*> raisedSet_;
};

}  // namespace

// ---------------------------------------------------------------------------
// List routines

void FilterObjectList(std::vector<CZTObject*>& objects, CZTExpression* condition,
                      CZTObject* other, CZTObject* third) {
  if (!condition) return;
  std::erase_if(objects, [&](CZTObject* object) {
    if (!object) return true;
    CZTValue result;
    // A condition holds when its value's low byte is set, as Bool values
    // store it.
    return condition->Evaluate(object, other, third, result, 1) != 0 || !result.GetBool();
  });
}

void RemoveOwnedDescendants(std::vector<CZTObject*>& objects) {
  SortUniqueListed(objects);
  const std::unordered_set<CZTObject*> listed(objects.begin(), objects.end());
  std::vector<CZTObject*> kept;
  for (CZTObject* object : objects) {
    bool ownerListed = false;
    if (object != nullptr)
      for (CZTObject* owner = object->GetOwner(); owner && !ownerListed; owner = owner->GetOwner())
        ownerListed = listed.count(owner) != 0;
    if (!ownerListed) kept.push_back(object);
  }
  objects.swap(kept);
}

void RemoveDuplicatesKeepingOrder(std::vector<CZTObject*>& objects) {
  // Local bookkeeping: the objects' own TempInt values stay untouched.
  std::unordered_set<CZTObject*> seen;
  std::vector<CZTObject*> kept;
  bool hasNull = false;
  for (CZTObject* object : objects) {
    if (object == nullptr) {
      hasNull = true;
      continue;
    }
    if (seen.insert(object).second) kept.push_back(object);
  }
  if (hasNull) kept.insert(kept.begin(), nullptr);
  objects.swap(kept);
}

void ExpandWithOwnedObjects(std::vector<CZTObject*>& objects) {
  const size_t count = objects.size();
  for (size_t i = 0; i < count; ++i)
    if (objects[i] != nullptr) CollectOwnedObjectsRecursive(objects[i], objects);
  SortUniqueListed(objects);
}

// ---------------------------------------------------------------------------
// Ownership traversal

void CollectOwnedObjectsRecursive(CZTObject* object, std::vector<CZTObject*>& out) {
  if (object == nullptr) return;
  std::vector<CZTObject*> owned;
  OwnedObjectsOf(object, owned);
  for (CZTObject* child : owned) {
    out.push_back(child);
    CollectOwnedObjectsRecursive(child, out);
  }
}

void CollectOwnedObjectsOfClass(CZTObject* start, std::vector<CZTObject*>& out,
                                int32_t classNumber, size_t limit) {
  if (start == nullptr || classNumber == kZTBProject || classNumber == 71) return;
  std::unordered_set<CZTObject*> visited;
  std::vector<std::pair<CZTObject*, bool>> stack{{start, false}};
  while (!stack.empty() && out.size() < limit) {
    auto [object, belowClass] = stack.back();
    stack.pop_back();
    if (!visited.insert(object).second) continue;
    const bool ofClass = object->GetClassNumber() == classNumber;
    if (belowClass && !ofClass) continue;
    if (ofClass) out.push_back(object);
    std::vector<CZTObject*> owned;
    OwnedObjectsOf(object, owned);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
      stack.emplace_back(*it, ofClass);
  }
  std::sort(out.begin(), out.end());
}

void CollectChildTreeObjectsOfClass(CZTObject* object, int32_t classNumber,
                                    std::vector<CZTObject*>& out, bool sort) {
  if (object == nullptr) return;
  if (object->GetClassNumber() == classNumber) out.push_back(object);
  std::vector<CZTObject*> children;
  object->GetChildList(children);
  for (CZTObject* child : children) CollectChildTreeObjectsOfClass(child, classNumber, out, false);
  if (sort) SortUniqueListed(out);
}

void MoveLinksTo(CZTObject* object, CZTObject* newObject) {
  if (object == nullptr || newObject == nullptr || object == newObject) return;
  for (uint32_t id : ListPropertyIDsOf(*object)) {
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    if (def == nullptr || def->GetValueType() != kValueTypeObject || def->GetLinkInfo() == nullptr ||
        def->OwnsObjects())
      continue;
    const uint16_t inverse = def->GetInversePropertyID();
    if (inverse == kNoPropertyID) continue;
    CZTPropertyDef* inverseDef = LookupPropertyDefinition(inverse);
    if (inverseDef == nullptr || inverseDef->OwnsObjects()) continue;
    std::vector<CZTValue> values;
    object->GetPropertyValues(id, values);
    for (const CZTValue& value : values) {
      newObject->PutPropertyValue(id, value, 0);
      if (CZTObject* target = ListObjectOf(value)) {
        const int32_t at = ListFindFromEnd(target, inverse, object);
        if (at > 0) target->ModifyPropertyValue(inverse, CZTValue(newObject), at);
      }
    }
    object->RemovePropertyValueAt(id, -1, false);
  }
}

bool IsSelfOrDescendant(const CZTObject* ancestor, const CZTObject* object) {
  if (ancestor == object) return true;
  if (object == nullptr) return false;
  for (const CZTObject* up = object->GetParent(); up != nullptr; up = up->GetParent())
    if (up == ancestor) return true;
  return false;
}

int32_t GetChildPosition(const CZTObject* object) {
  if (object == nullptr) return 1;
  const CZTObject* parent = object->GetParent();
  if (parent == nullptr) return 1;
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] == object) return static_cast<int32_t>(i) + 1;
  return 1;
}

// ---------------------------------------------------------------------------
// Deletion marking

void CollectObjectsToDelete(std::vector<CZTObject*>& objects, std::vector<CZTObject*>& marked,
                            std::vector<CZTObject*>* out, bool keepMarks, bool record) {
  DeletionMarker marker(objects, marked, record);
  // The list grows while it is walked: index, not iterator.
  for (size_t i = 0; i < objects.size(); ++i) {
    CZTObject* object = objects[i];
    if (object != nullptr && !marker.IsMarked(object)) marker.Mark(object);
  }
  if (out != nullptr && out != &objects) *out = objects;
  SortUniqueListed(objects);
  marker.DropCounts();
  if (!keepMarks)
    for (CZTObject* object : marked)
      UndoableRemoveAllPropertyValues(object, kAboutToPermanentlyDeletedFlag, nullptr, record);
}

bool IsAboutToBeDeleted(const CZTObject* object) {
  if (object == nullptr || object->GetValueCount(kAboutToPermanentlyDeletedFlag) <= 0) return false;
  CZTValue value;
  return object->GetPropertyValue(kAboutToPermanentlyDeletedFlag, value, 1) &&
         value.GetType() == kValueTypeBool && value.GetBool();
}

CZTRestorablePointers* GetRestorablePointers(const CZTObject* object) {
  if (object == nullptr || object->GetValueCount(kRestorablePointers) <= 0) return nullptr;
  CZTValue value;
  if (!object->GetPropertyValue(kRestorablePointers, value, 1) ||
      value.GetType() != kValueTypeRestorablePointers)
    return nullptr;
  return dynamic_cast<CZTRestorablePointers*>(value.GetRecord());
}

// ---------------------------------------------------------------------------
// Scratch properties

void PushTempInt(CZTObject* object, int32_t number) {
  if (object) object->PutPropertyValue(kTempInt, CZTValue(number), 0);
}

void SetTempInt(CZTObject* object, int32_t number) {
  if (object == nullptr) return;
  if (object->GetValueCount(kTempInt) > 0) object->ModifyPropertyValue(kTempInt, CZTValue(number), 1);
  else object->PutPropertyValue(kTempInt, CZTValue(number), 0);
}

int32_t GetTempInt(const CZTObject* object) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(kTempInt) <= 0 ||
      !object->GetPropertyValue(kTempInt, value, 1))
    return -1;
  return value.GetInt4();
}

int32_t GetLastTempInt(const CZTObject* object) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(kTempInt) <= 0 ||
      !object->GetPropertyValue(kTempInt, value, 0))
    return -1;
  return value.GetInt4();
}

bool PopTempInt(CZTObject* object) {
  if (object == nullptr) return false;
  const int32_t count = object->GetValueCount(kTempInt);
  if (count <= 0) return false;
  return object->RemovePropertyValueAt(kTempInt, count == 1 ? -1 : 0, false);
}

void SetTempFloat(CZTObject* object, double number) {
  if (object == nullptr) return;
  if (object->GetValueCount(kTempFloat) > 0) object->ModifyPropertyValue(kTempFloat, CZTValue(number), 1);
  else object->PutPropertyValue(kTempFloat, CZTValue(number), 0);
}

void ClearTempFloat(CZTObject* object) {
  if (object) object->RemovePropertyValueAt(kTempFloat, -1, false);
}

void SetDisplayOrderValue(CZTObject* object, double number) {
  if (object == nullptr) return;
  if (object->GetValueCount(kDisplayOrder) > 0)
    object->ModifyPropertyValue(kDisplayOrder, CZTValue(number), 1);
  else object->PutPropertyValue(kDisplayOrder, CZTValue(number), 0);
}
