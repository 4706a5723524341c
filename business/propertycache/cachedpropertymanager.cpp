#include "business/propertycache/cachedpropertymanager.h"

#include <algorithm>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

void DropCachedValues(uint32_t propertyID, int32_t objectID) {
  CZTRootObject* root = GetRootObject();
  CZTObject* object = root ? root->LookupObjectFromObjectID(objectID) : nullptr;
  if (object && object->GetValueCount(propertyID) > 0)
    object->RemovePropertyValueAt(propertyID, -1, false);
}

}  // namespace

void CZTGCachedPropertyEntry::Add(int32_t objectID) {
  objects_.push_back(objectID);
  sorted_ = false;
}

void CZTGCachedPropertyEntry::Clear() {
  for (int32_t id : objects_) DropCachedValues(propertyID_, id);
  objects_.clear();
  sorted_ = true;
}

void CZTGCachedPropertyEntry::RemoveObjects(std::vector<int32_t> objectIDs) {
  if (objects_.empty()) return;
  if (!sorted_) {
    std::sort(objects_.begin(), objects_.end());
    sorted_ = true;
  }
  std::sort(objectIDs.begin(), objectIDs.end());
  auto from = objects_.begin();
  for (int32_t id : objectIDs) {
    auto it = std::lower_bound(from, objects_.end(), id);
    if (it == objects_.end()) break;
    from = it;
    if (*it != id) continue;
    DropCachedValues(propertyID_, id);
    // Every slot of the id: a work read, cleared elsewhere and read again
    // is recorded twice.
    while (it != objects_.end() && *it == id) *it++ = 0;
    from = it;
  }
  objects_.erase(std::remove(objects_.begin(), objects_.end(), 0), objects_.end());
}

CZTGCachedPropertyManager& CZTGCachedPropertyManager::GetInstance() {
  static CZTGCachedPropertyManager instance;
  return instance;
}

void CZTGCachedPropertyManager::SuspendCaching(bool& saved, bool clear) {
  saved = caching_;
  caching_ = false;
  if (clear) ClearAll();
}

void CZTGCachedPropertyManager::ClearAll() {
  for (auto& [id, entry] : entries_) entry->Clear();
}

CZTGCachedPropertyEntry* CZTGCachedPropertyManager::GetEntry(uint32_t propertyID, bool create) {
  auto it = entries_.find(propertyID);
  if (it != entries_.end()) return it->second.get();
  if (!create) return nullptr;
  auto& slot = entries_[propertyID];
  slot = std::make_unique<CZTGCachedPropertyEntry>(propertyID);
  return slot.get();
}

void CZTGCachedPropertyManager::Register(uint32_t propertyID, int32_t objectID) {
  GetEntry(propertyID, true)->Add(objectID);
}
