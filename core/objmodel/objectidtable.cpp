#include "core/objmodel/objectidtable.h"

#include <algorithm>

#include "core/objmodel/ztobject.h"

void CZTObjectIDTable::Insert(int32_t id, CZTObject* object) {
  if (!object) return;
  if (!map_.emplace(id, object).second) duplicates_.push_back(object);
}

bool CZTObjectIDTable::EraseIfMapped(int32_t id, const CZTObject* object) {
  auto it = map_.find(id);
  if (it == map_.end() || it->second != object) return false;
  map_.erase(it);
  return true;
}

CZTObject* CZTObjectIDTable::Find(int32_t id) const {
  auto it = map_.find(id);
  if (it == map_.end() || !it->second || it->second->GetObjectID() != id) return nullptr;
  return it->second;
}

void CZTObjectIDTable::Collect(std::vector<CZTObject*>& out) const {
  out.clear();
  out.reserve(map_.size() + duplicates_.size());
  for (const auto& entry : map_) out.push_back(entry.second);
  out.insert(out.end(), duplicates_.begin(), duplicates_.end());
}

void CZTObjectIDTable::Rebuild() {
  std::vector<CZTObject*> objects;
  Collect(objects);
  map_.clear();
  duplicates_.clear();
  map_.reserve(objects.size());
  for (CZTObject* object : objects) Insert(object->GetObjectID(), object);
}

void CZTObjectIDTable::Clear() {
  map_.clear();
  duplicates_.clear();
}

void CZTObjectIDTable::Presize(uint64_t expected) {
  map_.reserve(static_cast<size_t>(std::min<uint64_t>(expected, kMaxPresize)));
}
