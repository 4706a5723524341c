// Remembered values of chosen properties of one object, written back later
// through the undoable edits. Commands that are about to overwrite values,
// and edits that lift a mark for a while, keep the old values here.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/objmodel/values/ztvalue.h"

class CZTObject;

class CZTPropertySnapshot {
 public:
  CZTPropertySnapshot() = default;
  explicit CZTPropertySnapshot(std::vector<uint32_t> propertyIDs) : propertyIDs_(std::move(propertyIDs)) {}

  // Forgets what was held, then keeps the object's id and every value of
  // each listed property (an empty value where a property has no usable
  // definition or a read fails).
  void Capture(CZTObject* object);
  // Writes the values back undoably when the object still exists (an empty
  // value removes, a missing position is added, others are modified), then
  // empties the snapshot either way.
  void Restore();
  // Empties the snapshot without writing anything.
  void Clear();

  int32_t GetObjectID() const { return objectID_; }
  const std::vector<uint32_t>& GetPropertyIDs() const { return propertyIDs_; }
  const std::map<uint32_t, std::vector<CZTValue>>& GetValues() const { return values_; }
  bool IsEmpty() const { return objectID_ == 0 && values_.empty(); }

 private:
  int32_t objectID_ = 0;
  std::vector<uint32_t> propertyIDs_;
  std::map<uint32_t, std::vector<CZTValue>> values_;
};

// One snapshot of one property for each object of a list.
class PropertySnapshotList {
 public:
  // Replaces the list by a snapshot of the property per object and removes
  // each object's first value of it undoably.
  void CaptureAndClear(uint32_t propertyID, const std::vector<CZTObject*>& objects);
  // Restores every snapshot in order and empties the list.
  void RestoreAll();
  // Empties the list without restoring.
  void Clear() { snapshots_.clear(); }
  size_t GetSize() const { return snapshots_.size(); }
  const CZTPropertySnapshot& GetAt(size_t index) const { return snapshots_[index]; }

 private:
  std::vector<CZTPropertySnapshot> snapshots_;
};

// Lifts the resource-fixed marks of works and use instructions and puts them
// back afterwards.
class ResFixedSuspension {
 public:
  void Suspend(const std::vector<CZTObject*>& objects);
  void Resume();
  // Forgets the old marks without writing them back.
  void Discard();
  const PropertySnapshotList& GetWorkMarks() const { return workMarks_; }
  const PropertySnapshotList& GetUseInstructionMarks() const { return useMarks_; }

 private:
  PropertySnapshotList workMarks_;
  PropertySnapshotList useMarks_;
};
