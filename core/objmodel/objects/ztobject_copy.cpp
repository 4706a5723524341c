// Copying across objects: values of one object onto another through the
// undoable edits, undoable duplicates, copies of whole subtrees, and pegs.
#include <algorithm>
#include <climits>
#include <vector>

#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"

namespace {

bool IsNeverCopiedValue(uint32_t propertyID) {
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

// The summed length (end - start) of the start/end pairs of a time array;
// an unpaired last time counts nothing.
UTimeSpan SumOfSpans(const std::vector<CZTValue>& times) {
  int64_t total = 0;
  for (size_t i = 0; i + 1 < times.size(); i += 2)
    total += static_cast<int64_t>(times[i + 1].GetInt4()) - times[i].GetInt4();
  // INT_MAX is the unset span; a sum past the range stops below it.
  return static_cast<UTimeSpan>(std::clamp<int64_t>(total, INT_MIN, INT_MAX - 1));
}

CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch != nullptr ? batch->GetActiveChangeSet() : nullptr;
}

}  // namespace

bool CZTObject::CopyPropertiesFrom(CZTObject* source, bool record, bool /*further*/) {
  if (source == nullptr || source == this) return true;
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  std::vector<uint32_t> ids;
  for (int32_t i = 0, n = source->GetPropertyCount(); i < n; ++i) ids.push_back(source->GetPropertyIDAt(i));
  for (uint32_t id : ids) {
    if (IsNeverCopiedValue(id)) continue;
    CZTPropertyDef* def = zt_edit::FindEditPropertyDef(id);
    if (def == nullptr) continue;
    uint16_t inverse = kNoPropertyID;
    if (def->GetValueType() == kValueTypeObject && def->GetLinkInfo() != nullptr) {
      // Owned objects and pointers to an owner are never shared by a copy.
      if (def->OwnsObjects()) continue;
      inverse = def->GetInversePropertyID();
      CZTPropertyDef* inverseDef = zt_edit::FindEditPropertyDef(inverse);
      if (inverseDef != nullptr && inverseDef->OwnsObjects()) continue;
    }
    const int32_t count = zt_edit::CountValues(source, id);
    if (id == kZTBUseInstruction_TimeArray) {
      // The pairs go as one list, and a use instruction's total use time
      // follows them.
      std::vector<CZTValue> values;
      bool complete = true;
      for (int32_t i = 1; i <= count; ++i) {
        CZTValue value;
        if (zt_edit::ReadValue(source, id, value, i, false)) values.push_back(value);
        else complete = false;
      }
      UndoableReplacePropertyValues(this, id, values, changeSet, record && complete);
      if (GetClassID() == kZTBUseInstruction || GetClassNumber() == kZTBUseInstruction)
        SetAsTimeSpan(this, kZTBUseInstruction_TotalUseTime, SumOfSpans(values), 1, changeSet,
                      record && complete);
      continue;
    }
    for (int32_t i = 1; i <= count; ++i) {
      CZTValue value;
      if (!zt_edit::ReadValue(source, id, value, i, false)) continue;
      if (zt_edit::CountValues(this, id) < i) {
        UndoablePutPropertyValue(this, id, value, i, changeSet, record);
      } else {
        // The object replaced no longer refers back to this one; left in
        // place, its back link would outlive this object.
        CZTValue old;
        if (inverse != kNoPropertyID && zt_edit::ReadValue(this, id, old, i, false) &&
            old.GetType() == kValueTypeObject && old.GetObject() != nullptr)
          UndoableRemovePropertyValue(old.GetObject(), inverse, CZTValue(this), false, changeSet, record);
        UndoableModifyPropertyValue(this, id, value, i, changeSet, record);
      }
      if (inverse != kNoPropertyID && value.GetType() == kValueTypeObject && value.GetObject() != nullptr)
        UndoablePutPropertyValue(value.GetObject(), inverse, CZTValue(this), 0, changeSet, record);
    }
  }
  return true;
}

CZTObject* CZTObject::Duplicate(CZTSynchroChangeSet* changeSet, bool record, bool style) {
  if (GetClassDef() == nullptr || GetClassNumber() == 65535) return nullptr;
  CZTObject* copy = UndoableCreateObjectWithSymbol(GetCode(), GetClassNumber(), changeSet, record);
  if (copy == nullptr) return nullptr;
  UndoableCopyPropertiesTo(this, copy, changeSet, record, style);
  return copy;
}

bool CZTObject::CopyTreeFrom(CZTObject* source, bool undoable) {
  if (source == nullptr) return false;
  // A tree copied into itself would keep growing while it is walked.
  for (const CZTObject* object = this; object != nullptr; object = object->GetOwner())
    if (object == source) return false;
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  std::vector<CZTObject*> children;
  source->GetChildList(children);
  for (size_t i = 0; i < children.size(); ++i) {
    CZTObject* from = children[i];
    if (from == nullptr) continue;
    const int32_t position = static_cast<int32_t>(i) + 1;
    CZTObject* child =
        undoable ? UndoableCreateChildObjectWithSymbol(this, from->GetCode(), position, from->GetClassNumber(),
                                                       changeSet, true)
                 : CreateChildOfClassInterned(from->GetCode(), position, from->GetClassNumber(), true, true);
    if (child != nullptr) child->CopyTreeFrom(from, undoable);
  }
  UndoableCopyPropertiesTo(source, this, changeSet, undoable, false);
  return GetChildCount() == source->GetChildCount();
}

// ---------------------------------------------------------------------------
// Pegs

CZTObject* CZTObject::CreatePeg(CZTObject* rightObject, CZTSynchroChangeSet* changeSet, bool record) {
  if (rightObject == nullptr) return nullptr;
  CZTObject* peg = UndoableCreateObjectWithSymbol(CZTStringPool::Empty(), kZTBPeg, changeSet, record);
  if (peg == nullptr) return nullptr;
  PutPropertyValue(kZTOObject_RightPeg, CZTValue(peg), 0);
  peg->PutPropertyValue(kZTBPeg_LeftInstruction, CZTValue(this), 1);
  peg->PutPropertyValue(kZTBPeg_RightInstruction, CZTValue(rightObject), 1);
  rightObject->PutPropertyValue(kZTOObject_LeftPeg, CZTValue(peg), 0);
  return peg;
}
