// What one user action changed: the records that every edit appends and the
// observers read after the batch normalised them. Records hold object ids,
// not pointers, so a set survives the deletion of the objects it names.
// Every access takes the set's own lock: edits may come from worker threads.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"
#include "platform/locks.h"

class CZTObject;
class CZTProjectBase;

// Which properties of which objects changed.
struct PropertyChangeRecord {
  // Keeps the ids of the non-null objects; runs the follow-up computations
  // of result and status properties (once, never from inside a follow-up).
  PropertyChangeRecord(const std::vector<CZTObject*>* objects, const std::vector<uint16_t>* propertyIDs,
                       uint8_t flag);

  std::vector<int32_t> objectIDs;
  std::vector<int32_t> propertyIDs;
  uint8_t flag;
};

// A group of added or deleted objects.
struct ObjectIDArray {
  ObjectIDArray(const std::vector<CZTObject*>* objects, uint8_t kind);

  std::vector<int32_t> objectIDs;
  uint8_t sorted = 0;  // ids ascending and unique
  uint8_t kind;        // added groups: 1 created, 0 from interactive rescheduling
};

struct ClassChangeRecord {
  ClassChangeRecord(const CZTObject* holder, const std::vector<int32_t>& classIDs);
  ClassChangeRecord(const CZTObject* holder, const std::set<int32_t>& classIDs);

  int32_t objectID;  // -1 for none
  std::vector<int32_t> classIDs;
};

struct ObjectRefreshRecord {
  explicit ObjectRefreshRecord(const CZTObject* object);

  int32_t objectID;  // -1 for none
};

// An object destroyed during the action.
struct DestroyedObjectRecord {
  int32_t objectID;
  int32_t classID;  // 65535 without a class definition
  int32_t tempInt;  // the object's TempInt, -1 when unset
  InternedString code;
};

struct DestroyedObjectList {
  std::vector<DestroyedObjectRecord> records;
  bool sorted = true;
};

class CZTSynchroChangeSet {
 public:
  // Above this many changed objects the observers rebuild rather than update.
  static constexpr int32_t kRebuildThreshold = 10000;

  CZTSynchroChangeSet();
  ~CZTSynchroChangeSet();
  CZTSynchroChangeSet(const CZTSynchroChangeSet&) = delete;
  CZTSynchroChangeSet& operator=(const CZTSynchroChangeSet&) = delete;

  // Writers. Each appends one record under the lock.
  // An object action: these properties of these objects changed.
  void AddPropertyChanges(const std::vector<CZTObject*>& objects, const std::vector<uint16_t>& propertyIDs,
                          uint8_t flag = 1);
  // The same for one object and one property (what a property write reports).
  void AddObjectAction(CZTObject* object, uint16_t propertyID);
  // Objects that appeared (kind 1 created; kind 0 from interactive rescheduling).
  void AddObjects(const std::vector<CZTObject*>& objects, uint8_t kind = 1);
  // Objects that were deleted.
  void AddDeletedObjects(const std::vector<CZTObject*>& objects);
  // An object to be refreshed as a whole.
  void AddObject(const CZTObject* object);
  void AddImportedClasses(const CZTObject* holder, const std::vector<int32_t>& classIDs);
  void AddDeletedClasses(const CZTObject* holder, const std::set<int32_t>& classIDs);
  // Called by the object destructor while the batch is active.
  void RecordDestroyedObject(const CZTObject* object);
  // Counts as a change even without records.
  void MarkChanged();

  void Clear();
  bool IsEmpty() const;
  bool HasDestroyedObjects() const;
  // Merges groups, drops ids that no longer resolve (or name deleted objects)
  // and counts the changed objects left.
  void Normalize();
  void NormalizeDestroyedObjects();

  // Whether the observers should rebuild rather than update.
  bool NeedsRebuild() const;

  // Readers: hold Lock() while reading the lists.
  zt::CCriticalSection& Lock() const { return lock_; }
  const std::vector<PropertyChangeRecord*>& GetPropertyChanges() const { return propertyChanges_; }
  const std::vector<ObjectIDArray*>& GetAddedGroups() const { return addedGroups_; }
  const std::vector<ObjectIDArray*>& GetDeletedGroups() const { return deletedGroups_; }
  const DestroyedObjectList& GetDestroyedObjects() const { return *destroyed_; }
  const std::vector<ClassChangeRecord*>& GetImportedClasses() const { return importedClasses_; }
  const std::vector<ClassChangeRecord*>& GetDeletedClasses() const { return deletedClasses_; }
  const std::vector<ObjectRefreshRecord*>& GetRefreshedObjects() const { return refreshedObjects_; }
  bool IsMarkedChanged() const { return markedChanged_ != 0; }
  int32_t GetChangedObjectTotal() const { return changedObjectTotal_; }

 private:
  std::vector<PropertyChangeRecord*> propertyChanges_;
  std::vector<ObjectIDArray*> addedGroups_;
  std::vector<ObjectIDArray*> deletedGroups_;
  DestroyedObjectList* destroyed_;
  std::vector<ClassChangeRecord*> importedClasses_;
  std::vector<ClassChangeRecord*> deletedClasses_;
  std::vector<ObjectRefreshRecord*> refreshedObjects_;
  mutable zt::CCriticalSection lock_;
  uint8_t markedChanged_ = 0;
  int32_t changedObjectTotal_ = 0;
};

void DeleteObjectIDArrays(std::vector<ObjectIDArray*>& arrays);
// The object of the id at index (the caller keeps index inside the array);
// null for -1 or an id the root does not hold.
CZTObject* ObjectIDArrayGetAt(const ObjectIDArray& array, size_t index);
CZTProjectBase* GetProjectFromObjectID(const int32_t* objectID);
bool SortedIDArrayContains(const std::vector<uint32_t>& ids, uint32_t id);
