#include "core/objmodel/undo/propertysnapshot.h"

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

void CZTPropertySnapshot::Capture(CZTObject* object) {
  values_.clear();
  objectID_ = object != nullptr ? object->GetObjectID() : 0;
  if (object == nullptr) return;
  for (uint32_t id : propertyIDs_) {
    const int32_t count = GetObjectValueCount(object, id);
    std::vector<CZTValue>& entry = values_[id];
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    for (int32_t position = 1; position <= count; ++position) {
      CZTValue value;
      bool read = false;
      if (def != nullptr) {
        if (CZTVirtualProperty* accessor = def->GetAccessor())
          read = accessor->GetValue(object, value, position);
        else
          read = object->GetPropertyValue(id, value, position);
      }
      entry.push_back(read ? value : CZTValue());
    }
  }
}

void CZTPropertySnapshot::Restore() {
  CZTRootObject* root = GetRootObject();
  CZTObject* object = root != nullptr && objectID_ != 0 ? root->LookupObjectFromObjectID(objectID_) : nullptr;
  if (object != nullptr) {
    CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
    for (const auto& [id, values] : values_) {
      for (size_t i = 0; i < values.size(); ++i) {
        const auto position = static_cast<int32_t>(i + 1);
        const CZTValue& value = values[i];
        if (value.GetType() == kValueTypeNotSpecified)
          UndoableRemovePropertyValueAt(object, id, position, changeSet, true);
        else if (GetObjectValueCount(object, id) < position)
          UndoablePutPropertyValue(object, id, value, position, changeSet, true);
        else
          UndoableModifyPropertyValue(object, id, value, position, changeSet, true);
      }
    }
  }
  Clear();
}

void CZTPropertySnapshot::Clear() {
  values_.clear();
  objectID_ = 0;
}

void PropertySnapshotList::CaptureAndClear(uint32_t propertyID, const std::vector<CZTObject*>& objects) {
  Clear();
  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  for (CZTObject* object : objects) {
    CZTPropertySnapshot snapshot({propertyID});
    snapshot.Capture(object);
    snapshots_.push_back(std::move(snapshot));
    if (object != nullptr) UndoableRemovePropertyValueAt(object, propertyID, 1, changeSet, true);
  }
}

void PropertySnapshotList::RestoreAll() {
  for (CZTPropertySnapshot& snapshot : snapshots_) snapshot.Restore();
  snapshots_.clear();
}

void ResFixedSuspension::Suspend(const std::vector<CZTObject*>& objects) {
  workMarks_.CaptureAndClear(kZTBWork_ResFixedFlag, objects);
  useMarks_.CaptureAndClear(kZTBUseInstruction_ResFixed, objects);
}

void ResFixedSuspension::Resume() {
  workMarks_.RestoreAll();
  useMarks_.RestoreAll();
}

void ResFixedSuspension::Discard() {
  workMarks_.Clear();
  useMarks_.Clear();
}
