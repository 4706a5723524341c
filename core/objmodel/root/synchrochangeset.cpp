#include "core/objmodel/root/synchrochangeset.h"

#include <algorithm>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/objects/objectcopy.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

constexpr int32_t kNoClassNumber = 65535;

CZTObject* LookupObject(int32_t id) {
  if (id == -1) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root ? root->LookupObjectFromObjectID(id) : nullptr;
}

bool ResolvesToLiveObject(int32_t id) {
  CZTObject* object = LookupObject(id);
  return object && object->GetStatusFlag() != kDeleted;
}

void SortUnique(ObjectIDArray& group) {
  std::sort(group.objectIDs.begin(), group.objectIDs.end());
  group.objectIDs.erase(std::unique(group.objectIDs.begin(), group.objectIDs.end()), group.objectIDs.end());
  group.sorted = 1;
}

void CollectIDs(const std::vector<CZTObject*>* objects, std::vector<int32_t>& out) {
  if (!objects) return;
  out.reserve(objects->size());
  for (CZTObject* object : *objects)
    if (object) out.push_back(object->GetObjectID());
}

template <class T>
void DeleteAll(std::vector<T*>& records) {
  for (T* record : records) delete record;
  records.clear();
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

PropertyChangeRecord::PropertyChangeRecord(const std::vector<CZTObject*>* objects,
                                           const std::vector<uint16_t>* ids, uint8_t flagValue)
    : flag(flagValue) {
  CollectIDs(objects, objectIDs);
  if (!ids) return;
  propertyIDs.reserve(ids->size());
  for (uint16_t id : *ids) {
    propertyIDs.push_back(id);
    if (objects) RunPropertyFollowUp(*objects, id);
  }
}

ObjectIDArray::ObjectIDArray(const std::vector<CZTObject*>* objects, uint8_t kindValue) : kind(kindValue) {
  CollectIDs(objects, objectIDs);
}

ClassChangeRecord::ClassChangeRecord(const CZTObject* holder, const std::vector<int32_t>& ids)
    : objectID(holder ? holder->GetObjectID() : -1), classIDs(ids) {}

ClassChangeRecord::ClassChangeRecord(const CZTObject* holder, const std::set<int32_t>& ids)
    : objectID(holder ? holder->GetObjectID() : -1), classIDs(ids.begin(), ids.end()) {}

ObjectRefreshRecord::ObjectRefreshRecord(const CZTObject* object) : objectID(object ? object->GetObjectID() : -1) {}


// ---------------------------------------------------------------------------
// CZTSynchroChangeSet

CZTSynchroChangeSet::CZTSynchroChangeSet() : destroyed_(new DestroyedObjectList) {}

CZTSynchroChangeSet::~CZTSynchroChangeSet() {
  Clear();
  delete destroyed_;
  ResetSynchroChangeSetCache(this);
}

void CZTSynchroChangeSet::AddPropertyChanges(const std::vector<CZTObject*>& objects,
                                             const std::vector<uint16_t>& propertyIDs, uint8_t flag) {
  // The record runs its follow-ups before the lock is taken, so they may
  // record changes of their own.
  auto* record = new PropertyChangeRecord(&objects, &propertyIDs, flag);
  zt::CriticalSectionGuard guard(lock_);
  propertyChanges_.push_back(record);
}

void CZTSynchroChangeSet::AddObjectAction(CZTObject* object, uint16_t propertyID) {
  AddPropertyChanges(std::vector<CZTObject*>{object}, std::vector<uint16_t>{propertyID}, 1);
}

void CZTSynchroChangeSet::AddObjects(const std::vector<CZTObject*>& objects, uint8_t kind) {
  auto* group = new ObjectIDArray(&objects, kind);
  zt::CriticalSectionGuard guard(lock_);
  addedGroups_.push_back(group);
}

void CZTSynchroChangeSet::AddDeletedObjects(const std::vector<CZTObject*>& objects) {
  auto* group = new ObjectIDArray(&objects, 1);
  zt::CriticalSectionGuard guard(lock_);
  deletedGroups_.push_back(group);
}

void CZTSynchroChangeSet::AddObject(const CZTObject* object) {
  auto* record = new ObjectRefreshRecord(object);
  zt::CriticalSectionGuard guard(lock_);
  refreshedObjects_.push_back(record);
}

void CZTSynchroChangeSet::AddImportedClasses(const CZTObject* holder, const std::vector<int32_t>& classIDs) {
  auto* record = new ClassChangeRecord(holder, classIDs);
  zt::CriticalSectionGuard guard(lock_);
  importedClasses_.push_back(record);
}

void CZTSynchroChangeSet::AddDeletedClasses(const CZTObject* holder, const std::set<int32_t>& classIDs) {
  auto* record = new ClassChangeRecord(holder, classIDs);
  zt::CriticalSectionGuard guard(lock_);
  deletedClasses_.push_back(record);
}

void CZTSynchroChangeSet::RecordDestroyedObject(const CZTObject* object) {
  if (!object) return;
  DestroyedObjectRecord record;
  record.objectID = object->GetObjectID();
  // The class the object is of: readers react by it (a deleted shift or
  // calendar), not by the definition object's own class.
  record.classID = object->GetClassDef() ? object->GetClassNumber() : kNoClassNumber;
  record.tempInt = -1;
  CZTValue value;
  if (object->GetPropertyValue(kTempInt, value, 0) && value.GetType() == kValueTypeInt4 && value.IsSet())
    record.tempInt = value.GetInt4();
  value.Clear();  // a borrowed read; nothing of it is ours to release
  record.code = object->GetCode();
  zt::CriticalSectionGuard guard(lock_);
  destroyed_->records.push_back(record);
  destroyed_->sorted = false;
}

void CZTSynchroChangeSet::MarkChanged() {
  zt::CriticalSectionGuard guard(lock_);
  markedChanged_ = 1;
}

void CZTSynchroChangeSet::Clear() {
  zt::CriticalSectionGuard guard(lock_);
  destroyed_->records.clear();
  destroyed_->sorted = true;
  DeleteAll(propertyChanges_);
  DeleteObjectIDArrays(addedGroups_);
  DeleteObjectIDArrays(deletedGroups_);
  DeleteAll(importedClasses_);
  DeleteAll(deletedClasses_);
  DeleteAll(refreshedObjects_);
  markedChanged_ = 0;
  changedObjectTotal_ = 0;
}

bool CZTSynchroChangeSet::IsEmpty() const {
  zt::CriticalSectionGuard guard(lock_);
  return propertyChanges_.empty() && addedGroups_.empty() && deletedGroups_.empty() &&
         destroyed_->records.empty() && importedClasses_.empty() && deletedClasses_.empty() &&
         refreshedObjects_.empty() && markedChanged_ == 0;
}

bool CZTSynchroChangeSet::HasDestroyedObjects() const {
  zt::CriticalSectionGuard guard(lock_);
  return !destroyed_->records.empty();
}

bool CZTSynchroChangeSet::NeedsRebuild() const {
  zt::CriticalSectionGuard guard(lock_);
  return changedObjectTotal_ > kRebuildThreshold;
}

void CZTSynchroChangeSet::NormalizeDestroyedObjects() {
  zt::CriticalSectionGuard guard(lock_);
  if (destroyed_->sorted) return;
  auto& records = destroyed_->records;
  // Stable, so the first record of each id is the one kept.
  std::stable_sort(records.begin(), records.end(),
                   [](const DestroyedObjectRecord& a, const DestroyedObjectRecord& b) { return a.objectID < b.objectID; });
  records.erase(std::unique(records.begin(), records.end(),
                            [](const DestroyedObjectRecord& a, const DestroyedObjectRecord& b) {
                              return a.objectID == b.objectID;
                            }),
                records.end());
  destroyed_->sorted = true;
}

void CZTSynchroChangeSet::Normalize() {
  zt::CriticalSectionGuard guard(lock_);
  // A large set takes a while: the status line says what is going on.
  struct NormalizeStatus {
    NormalizeStatus() { GetWorkspaceServices().SetTopStatusText(L"Normalizing Object Actions ..."); }
    ~NormalizeStatus() { GetWorkspaceServices().SetTopStatusText(std::wstring()); }
  } status;
  NormalizeDestroyedObjects();

  // Deleted objects: one group, of ids the root still holds (deleted objects
  // that still exist stay), sorted and unique.
  deletedGroups_.erase(std::remove(deletedGroups_.begin(), deletedGroups_.end(), nullptr), deletedGroups_.end());
  if (deletedGroups_.size() > 1) {
    ObjectIDArray* first = deletedGroups_.front();
    for (size_t i = 1; i < deletedGroups_.size(); ++i) {
      first->objectIDs.insert(first->objectIDs.end(), deletedGroups_[i]->objectIDs.begin(),
                              deletedGroups_[i]->objectIDs.end());
      delete deletedGroups_[i];
    }
    deletedGroups_.resize(1);
    first->sorted = 0;
  }
  if (!deletedGroups_.empty()) {
    ObjectIDArray* group = deletedGroups_.front();
    std::erase_if(group->objectIDs, [](int32_t id) { return LookupObject(id) == nullptr; });
    if (group->objectIDs.empty()) {
      DeleteObjectIDArrays(deletedGroups_);
    } else if (!group->sorted) {
      SortUnique(*group);
    }
  }

  // Added objects: with several groups, at most one per kind (created first,
  // then rescheduled), of live objects, sorted and unique. A single group is
  // left as it is.
  addedGroups_.erase(std::remove(addedGroups_.begin(), addedGroups_.end(), nullptr), addedGroups_.end());
  if (addedGroups_.size() > 1) {
    ObjectIDArray* created = nullptr;
    ObjectIDArray* rescheduled = nullptr;
    for (ObjectIDArray* group : addedGroups_) {
      ObjectIDArray*& target = group->kind == 0 ? rescheduled : created;
      if (!target) {
        target = group;
        continue;
      }
      target->objectIDs.insert(target->objectIDs.end(), group->objectIDs.begin(), group->objectIDs.end());
      target->sorted = 0;
      delete group;
    }
    addedGroups_.clear();
    for (ObjectIDArray* group : {created, rescheduled}) {
      if (!group) continue;
      std::erase_if(group->objectIDs, [](int32_t id) { return !ResolvesToLiveObject(id); });
      if (group->objectIDs.empty()) {
        delete group;
        continue;
      }
      if (!group->sorted) SortUnique(*group);
      addedGroups_.push_back(group);
    }
  }

  // Property changes: only live objects count.
  changedObjectTotal_ = 0;
  std::vector<PropertyChangeRecord*> kept;
  kept.reserve(propertyChanges_.size());
  for (PropertyChangeRecord* record : propertyChanges_) {
    if (!record) continue;
    std::erase_if(record->objectIDs, [](int32_t id) { return !ResolvesToLiveObject(id); });
    if (record->objectIDs.empty()) {
      delete record;
      continue;
    }
    changedObjectTotal_ += static_cast<int32_t>(record->objectIDs.size());
    kept.push_back(record);
  }
  propertyChanges_.swap(kept);
}

// ---------------------------------------------------------------------------
// Id-array helpers

void DeleteObjectIDArrays(std::vector<ObjectIDArray*>& arrays) {
  for (ObjectIDArray* array : arrays) delete array;
  arrays.clear();
}

CZTObject* ObjectIDArrayGetAt(const ObjectIDArray& array, size_t index) {
  if (index >= array.objectIDs.size()) return nullptr;
  return LookupObject(array.objectIDs[index]);
}

CZTProjectBase* GetProjectFromObjectID(const int32_t* objectID) {
  if (!objectID) return nullptr;
  CZTObject* object = LookupObject(*objectID);
  if (!object) return nullptr;
  if (object->GetClassID() == kZTBProject) return static_cast<CZTProjectBase*>(object);
  return dynamic_cast<CZTProjectBase*>(object);
}

bool SortedIDArrayContains(const std::vector<uint32_t>& ids, uint32_t id) {
  auto it = std::lower_bound(ids.begin(), ids.end(), id);
  return it != ids.end() && *it == id;
}
