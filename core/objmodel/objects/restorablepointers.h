// CZTRestorablePointers: the notes a deleted object keeps while an undo
// record holds it (the value of its RestorablePointers property, value type
// 44): its own links to other objects as object ids, and where other objects
// held it (property, object id, 1-based position), so that undo can put
// every link back.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "core/objmodel/values/valuerecord.h"

namespace zt {
class CArchive;
}
class CZTObject;
class CZTSynchroChangeSet;

class CZTRestorablePointers : public CZTValueRecord {
 public:
  struct OwnLinkEntry {
    uint16_t propertyID;
    std::vector<int32_t> objectIDs;  // -1 for a null object
  };
  struct IncomingLink {
    int32_t objectID;  // -1 for a null object
    int32_t position;  // 1-based
  };
  struct IncomingEntry {
    uint16_t propertyID;  // the other object's property that held this one
    std::vector<IncomingLink> links;
  };

  CZTRestorablePointers() = default;

  // Own-link entries are copied; incoming entries are not.
  CZTValueRecord* Clone() const override;
  bool IsEqualRecord(const CZTValueRecord& other) const override;

  // Index of a new own-link entry with no ids.
  int32_t AddOwnLinkEntry(uint16_t propertyID);
  // Appends an id to the entry at index.
  void AppendOwnLinkId(int32_t index, int32_t objectID);
  // Stores the object's id in the first entry of the property (made when
  // missing): position 0 or one past the last appends, a position within the
  // list inserts before it; beyond that: false, nothing stored.
  bool InsertOwnLinkId(uint16_t propertyID, const CZTObject* object, int32_t position);
  int32_t AddIncomingEntry(uint16_t propertyID);
  void AddIncomingLink(int32_t index, const CZTObject* object, int32_t position);

  const std::vector<OwnLinkEntry>& GetOwnLinkEntries() const { return ownLinks_; }
  const std::vector<IncomingEntry>& GetIncomingEntries() const { return incoming_; }

  // Own-link entries only: count (int32), then per entry the property id
  // (uint16), the id count (int32) and the ids (int32 each). A damaged
  // stream throws std::runtime_error and leaves the record as it was.
  void Serialize(zt::CArchive& archive);

 private:
  std::vector<OwnLinkEntry> ownLinks_;
  std::vector<IncomingEntry> incoming_;
};

// Undo records and deletion notes name objects by object id. A project has
// no id of its own (it is made before any project could draw one), so in
// them it is named by its place in the root's list of projects, with ids
// from kRecordedProjectIdBase up; every other object by its id.
inline constexpr int32_t kRecordedProjectIdBase = INT32_MIN;
inline constexpr int32_t kRecordedProjectIdCount = 1024;
int32_t RecordedObjectID(const CZTObject* object);  // -1 for null
CZTObject* LookupRecordedObject(int32_t objectID);    // null for -1 or unknown

// Puts a restored object back into the objects that linked to it (at their
// recorded positions), or, for one that is still deleted, into that object's
// notes so that it gets the link back when it is restored.
void RestoreIncomingObjectLinks(CZTObject* object, CZTSynchroChangeSet* changeSet);
