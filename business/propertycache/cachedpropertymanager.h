// Values of works that are expensive to compute (lateness, earliness) are
// stored in the work on first read and recorded here, so that they can be
// removed again: all of them, or those of chosen objects. Scheduling
// commands switch caching off (and clear it) while they change works.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CZTGCachedPropertyEntry {
 public:
  explicit CZTGCachedPropertyEntry(uint32_t propertyID) : propertyID_(propertyID) {}

  uint32_t GetPropertyID() const { return propertyID_; }
  const std::vector<int32_t>& GetObjectIDs() const { return objects_; }
  void Add(int32_t objectID);
  // Removes the cached values of every recorded object; the list empties.
  void Clear();
  // Removes the cached values of the given objects that the entry records
  // and drops them from the list.
  void RemoveObjects(std::vector<int32_t> objectIDs);

 private:
  uint32_t propertyID_;
  std::vector<int32_t> objects_;  // duplicates allowed
  bool sorted_ = true;
};

class CZTGCachedPropertyManager {
 public:
  static CZTGCachedPropertyManager& GetInstance();
  virtual ~CZTGCachedPropertyManager() = default;

  bool IsCaching() const { return caching_; }
  // Saves the flag, switches caching off and, when clear, empties the cache.
  void SuspendCaching(bool& saved, bool clear);
  void RestoreCaching(bool saved) { caching_ = saved; }
  void ClearAll();
  CZTGCachedPropertyEntry* GetEntry(uint32_t propertyID, bool create);
  void Register(uint32_t propertyID, int32_t objectID);

 private:
  CZTGCachedPropertyManager() = default;
  std::map<uint32_t, std::unique_ptr<CZTGCachedPropertyEntry>> entries_;
  bool caching_ = true;
};

// Caching off and cleared for a scope; restored on every way out.
class CachedPropertySuspension {
 public:
  CachedPropertySuspension() { CZTGCachedPropertyManager::GetInstance().SuspendCaching(saved_, true); }
  ~CachedPropertySuspension() { CZTGCachedPropertyManager::GetInstance().RestoreCaching(saved_); }
  CachedPropertySuspension(const CachedPropertySuspension&) = delete;
  CachedPropertySuspension& operator=(const CachedPropertySuspension&) = delete;

 private:
  bool saved_ = true;
};
