#include "core/objmodel/objects/restorablepointers.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/objects/objectlists.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"

int32_t RecordedObjectID(const CZTObject* object) {
  if (object == nullptr) return -1;
  const int32_t id = object->GetObjectID();
  if (id != -1) return id;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return -1;
  for (int i = 0, n = std::min(root->GetProjectCount(), kRecordedProjectIdCount); i < n; ++i)
    if (root->GetProject(i) == object) return kRecordedProjectIdBase + i;
  return -1;
}

CZTObject* LookupRecordedObject(int32_t objectID) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || objectID == -1) return nullptr;
  if (objectID >= kRecordedProjectIdBase && objectID < kRecordedProjectIdBase + kRecordedProjectIdCount) {
    const int index = objectID - kRecordedProjectIdBase;
    // A project that has an id by now is named by it, not by its place.
    if (index < root->GetProjectCount()) {
      CZTObject* project = root->GetProject(index);
      if (project != nullptr && project->GetObjectID() == -1) return project;
    }
  }
  return root->LookupObjectFromObjectID(objectID);
}

namespace {
int32_t IdOf(const CZTObject* object) { return RecordedObjectID(object); }

// Position of the target among the object's values, searched from the last;
// through the virtual reads, so field-backed properties count too.
int32_t FindFromEnd(const CZTObject* object, uint32_t propertyID, const CZTObject* target) {
  for (int32_t position = object->GetValueCount(propertyID); position >= 1; --position) {
    CZTValue value;
    if (object->GetPropertyValue(propertyID, value, position) &&
        value.GetType() == kValueTypeObject && value.GetObject() == target)
      return position;
  }
  return -1;
}
}  // namespace

CZTValueRecord* CZTRestorablePointers::Clone() const {
  auto* copy = new CZTRestorablePointers();
  copy->ownLinks_ = ownLinks_;
  return copy;
}

bool CZTRestorablePointers::IsEqualRecord(const CZTValueRecord& other) const {
  const auto* that = dynamic_cast<const CZTRestorablePointers*>(&other);
  if (that == nullptr || that->ownLinks_.size() != ownLinks_.size()) return false;
  for (size_t i = 0; i < ownLinks_.size(); ++i)
    if (ownLinks_[i].propertyID != that->ownLinks_[i].propertyID ||
        ownLinks_[i].objectIDs != that->ownLinks_[i].objectIDs)
      return false;
  return true;
}

int32_t CZTRestorablePointers::AddOwnLinkEntry(uint16_t propertyID) {
  ownLinks_.push_back(OwnLinkEntry{propertyID, {}});
  return static_cast<int32_t>(ownLinks_.size()) - 1;
}

void CZTRestorablePointers::AppendOwnLinkId(int32_t index, int32_t objectID) {
  if (index >= 0 && static_cast<size_t>(index) < ownLinks_.size())
    ownLinks_[static_cast<size_t>(index)].objectIDs.push_back(objectID);
}

bool CZTRestorablePointers::InsertOwnLinkId(uint16_t propertyID, const CZTObject* object,
                                            int32_t position) {
  OwnLinkEntry* entry = nullptr;
  for (OwnLinkEntry& candidate : ownLinks_)
    if (candidate.propertyID == propertyID) {
      entry = &candidate;
      break;
    }
  if (entry == nullptr) entry = &ownLinks_[static_cast<size_t>(AddOwnLinkEntry(propertyID))];
  std::vector<int32_t>& ids = entry->objectIDs;
  const int32_t size = static_cast<int32_t>(ids.size());
  if (position == 0 || position == size + 1) {
    ids.push_back(IdOf(object));
    return true;
  }
  if (position < 0 || position > size) return false;
  ids.insert(ids.begin() + (position - 1), IdOf(object));
  return true;
}

int32_t CZTRestorablePointers::AddIncomingEntry(uint16_t propertyID) {
  incoming_.push_back(IncomingEntry{propertyID, {}});
  return static_cast<int32_t>(incoming_.size()) - 1;
}

void CZTRestorablePointers::AddIncomingLink(int32_t index, const CZTObject* object,
                                            int32_t position) {
  if (index >= 0 && static_cast<size_t>(index) < incoming_.size())
    incoming_[static_cast<size_t>(index)].links.push_back(IncomingLink{IdOf(object), position});
}

void CZTRestorablePointers::Serialize(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<int32_t>(ownLinks_.size());
    for (const OwnLinkEntry& entry : ownLinks_) {
      archive << entry.propertyID << static_cast<int32_t>(entry.objectIDs.size());
      for (int32_t id : entry.objectIDs) archive << id;
    }
    return;
  }
  // Counts come from a file: never trusted for sizing, a negative one is
  // refused, and nothing is kept unless the whole record was read.
  int32_t count = 0;
  archive >> count;
  if (count < 0) throw std::runtime_error("restorable pointers: negative entry count");
  std::vector<OwnLinkEntry> read;
  for (int32_t i = 0; i < count; ++i) {
    OwnLinkEntry entry{0, {}};
    int32_t ids = 0;
    archive >> entry.propertyID >> ids;
    if (ids < 0) throw std::runtime_error("restorable pointers: negative id count");
    for (int32_t k = 0; k < ids; ++k) {
      int32_t id = 0;
      archive >> id;
      entry.objectIDs.push_back(id);
    }
    read.push_back(std::move(entry));
  }
  for (OwnLinkEntry& entry : read) {
    const int32_t index = AddOwnLinkEntry(entry.propertyID);
    ownLinks_[static_cast<size_t>(index)].objectIDs = std::move(entry.objectIDs);
  }
}

void RestoreIncomingObjectLinks(CZTObject* object, CZTSynchroChangeSet* changeSet) {
  CZTRestorablePointers* notes = GetRestorablePointers(object);
  CZTRootObject* root = GetRootObject();
  if (notes == nullptr || root == nullptr) return;
  // Copied: the entries of another deleted object may grow meanwhile, and
  // this object's own notes are read only.
  const std::vector<CZTRestorablePointers::IncomingEntry> entries = notes->GetIncomingEntries();
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const uint16_t property = entry->propertyID;
    std::vector<CZTObject*> collected;
    for (auto link = entry->links.rbegin(); link != entry->links.rend(); ++link) {
      if (link->objectID == -1) continue;
      CZTObject* other = LookupRecordedObject(link->objectID);
      if (other == nullptr) continue;
      if (other->GetStatusFlag() == kDeleted) {
        CZTRestorablePointers* otherNotes = GetRestorablePointers(other);
        if (otherNotes == nullptr) continue;
        otherNotes->InsertOwnLinkId(property, object, link->position);
        CZTPropertyDef* def = root->GetPropertyDef(property);
        const uint16_t inverse = def ? def->GetInversePropertyID() : kNoPropertyID;
        if (inverse != kNoPropertyID) {
          const int32_t at = FindFromEnd(object, inverse, other);
          if (at > 0) {
            otherNotes->AddIncomingLink(otherNotes->AddIncomingEntry(inverse), object, at);
            object->RemovePropertyValueAt(inverse, at, false);
          }
        }
        continue;
      }
      other->PutPropertyValue(property, CZTValue(object), link->position);
      collected.push_back(other);
    }
    if (changeSet != nullptr && !collected.empty())
      changeSet->AddPropertyChanges(collected, {property}, 1);
  }
}
