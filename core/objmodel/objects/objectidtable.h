// The table that turns an object id back into its object. The root keeps one
// for its fixed ids, the project one for the ids it hands out; both follow the
// same rules: the first object registered under an id wins, later ones wait in
// the duplicate list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/locks.h"

class CZTObject;

// Fixed object ids and the split of ids between the root and the project.
inline constexpr int32_t kObjectID_None = -1;
inline constexpr int32_t kObjectID_Root = 1;
inline constexpr int32_t kObjectID_PropertyDefContainer = 2;
inline constexpr int32_t kObjectID_ClassDefContainer = 3;
inline constexpr int32_t kObjectID_SymbolEqual = 9;      // "="
inline constexpr int32_t kObjectID_SymbolNot = 10;       // "!"
inline constexpr int32_t kObjectID_SymbolNotEqual = 13;  // "!="
inline constexpr int32_t kObjectIDBase_PropertyDef = 1000;  // + property id
inline constexpr int32_t kObjectIDBase_ClassDef = 4100;     // + class number
inline constexpr int32_t kObjectID_LastInRoot = 989999;
inline constexpr int32_t kObjectID_FirstOrdinary = 1000000;

// True when an object with this id is registered in the root's table.
inline constexpr bool IsRootObjectID(int32_t id) { return id > 0 && id <= kObjectID_LastInRoot; }

// 64-bit FNV-1a over the id's four bytes, little-endian.
struct ObjectIDHash {
  size_t operator()(int32_t id) const noexcept {
    uint64_t h = 14695981039346656037ull;
    uint32_t v = static_cast<uint32_t>(id);
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};

class CZTObjectIDTable {
 public:
  // A count read from a file never reserves more than this many slots up
  // front; the table still grows on demand past it.
  static constexpr size_t kMaxPresize = size_t{1} << 20;

  CZTObjectIDTable() = default;
  ~CZTObjectIDTable();
  CZTObjectIDTable(const CZTObjectIDTable&) = delete;
  CZTObjectIDTable& operator=(const CZTObjectIDTable&) = delete;

  // Registers the object under id; a taken id leaves the entry and appends the
  // object to the duplicate list. An entry whose object carries another id by
  // now gives its place to the new object and waits in the list instead; an
  // object already entered under the id is not entered again. Callers hold
  // Lock().
  void Insert(int32_t id, CZTObject* object);
  // Erases the entry of id when it maps to this very object; the object
  // leaves the duplicate list in any case.
  bool EraseIfMapped(int32_t id, const CZTObject* object);
  // Drops the object from the duplicate list, so that it holds no object
  // that is gone.
  void EraseUnindexed(const CZTObject* object);
  // The object registered under id, or null; a stale entry (the object's id
  // changed since) answers null.
  CZTObject* Find(int32_t id) const;
  // Table objects (iteration order) followed by the duplicates.
  void Collect(std::vector<CZTObject*>& out) const;
  // Re-inserts every collected object under its current id.
  void Rebuild();
  void Clear();
  // Sizes the table for an expected count, capped at kMaxPresize. The size
  // is taken at the table's next growth, so a hint that no insertion
  // follows (a file that fails early) costs no memory and no scans.
  void Presize(uint64_t expected);

  // No id above this one was inserted since the table was last cleared, so
  // a larger id is known to be free without a probe.
  int32_t MaxInsertedID() const { return maxInserted_; }

  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  const std::vector<CZTObject*>& Duplicates() const { return duplicates_; }

  zt::CCriticalSection& Lock() { return lock_; }

 private:
  // Open addressing with linear probing: a miss (every new id) costs one
  // probe sequence in a flat array instead of a bucket and a node chain,
  // and a registration allocates nothing. A slot with a null object is free.
  struct Slot {
    int32_t id;
    CZTObject* object;
  };
  size_t HomeSlot(int32_t id) const;
  // Moves every entry into a fresh array of the given power-of-two size.
  void Resize(size_t capacity);

  Slot* slots_ = nullptr;
  size_t capacity_ = 0;  // 0 or a power of two, at least twice size_
  unsigned shift_ = 64;  // 64 - log2(capacity_)
  size_t size_ = 0;
  size_t presized_ = 0;  // capacity the next growth takes at least
  int32_t maxInserted_ = INT32_MIN;
  std::vector<CZTObject*> duplicates_;
  zt::CCriticalSection lock_;
};
