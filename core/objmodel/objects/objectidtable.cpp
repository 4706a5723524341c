#include "core/objmodel/objects/objectidtable.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

#include "core/objmodel/util/lowfragmentationallocator.h"
#include "core/objmodel/objects/ztobject.h"
#include "platform/virtualmemory.h"

namespace {

constexpr size_t kMinCapacity = 16;

constexpr size_t kLargePage = size_t{2} << 20;

// Zeroed slot memory, whose pages are only touched when used. Large tables
// that are filled densely are mapped at a large-page boundary and offered
// large pages: a look-up among millions of ids then misses the
// address-translation cache far less often. A sparse table (sized ahead
// from a hint) keeps small pages, so that few entries back little memory.
void* AllocateSlots(size_t bytes, bool dense) {
#ifdef MADV_HUGEPAGE
  if (dense && bytes >= kLargePage && bytes % kLargePage == 0) {
    const size_t reserved = bytes + kLargePage;
    void* base = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    const uintptr_t b = reinterpret_cast<uintptr_t>(base);
    const uintptr_t start = (b + kLargePage - 1) & ~(uintptr_t{kLargePage} - 1);
    if (start > b) ::munmap(base, start - b);
    const uintptr_t tail = b + reserved - (start + bytes);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(start + bytes), tail);
    (void)::madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    zt::RegisterLeakCheckRoot(reinterpret_cast<void*>(start), bytes);
    return reinterpret_cast<void*>(start);
  }
#endif
  (void)dense;
  // Mapped directly as well (without large pages), so that freeing needs
  // to know only the size.
  if (bytes >= kLargePage && bytes % kLargePage == 0) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    zt::RegisterLeakCheckRoot(p, bytes);
    return p;
  }
  return std::calloc(bytes, 1);
}

void FreeSlots(void* slots, size_t bytes) {
  if (slots == nullptr) return;
  if (bytes >= kLargePage && bytes % kLargePage == 0) {
    zt::UnregisterLeakCheckRoot(slots, bytes);
    ::munmap(slots, bytes);
    return;
  }
  std::free(slots);
}

// The smallest power of two that keeps count entries at most half full.
size_t CapacityFor(size_t count) {
  size_t capacity = kMinCapacity;
  while (capacity < count * 2) capacity <<= 1;
  return capacity;
}

}  // namespace

CZTObjectIDTable::~CZTObjectIDTable() { FreeSlots(slots_, capacity_ * sizeof(Slot)); }

size_t CZTObjectIDTable::HomeSlot(int32_t id) const {
  // Ids are handed out consecutively and mostly registered and looked up in
  // that order: runs of eight consecutive ids share a hashed group of eight
  // slots (two cache lines), in which each id has its own place. The group
  // is chosen by the hash of the run's number, spread over the table by a
  // Fibonacci multiply so that the high bits, which mix every byte, choose it.
  constexpr uint32_t kRunBits = 3;
  const auto v = static_cast<uint32_t>(id);
  const auto group = static_cast<size_t>(
      (static_cast<uint64_t>(ObjectIDHash{}(static_cast<int32_t>(v >> kRunBits))) * 0x9E3779B97F4A7C15ull) >>
      shift_);
  return (group & ~size_t{(1u << kRunBits) - 1}) | (v & ((1u << kRunBits) - 1));
}

void CZTObjectIDTable::Resize(size_t capacity) {
  // Zeroed memory: a large table's pages are only touched when used.
  auto* fresh = static_cast<Slot*>(AllocateSlots(capacity * sizeof(Slot), size_ * 4 >= capacity));
  if (fresh == nullptr) throw LowFragmentationBadAlloc();
  Slot* old = slots_;
  const size_t oldCapacity = capacity_;
  slots_ = fresh;
  capacity_ = capacity;
  shift_ = 64;
  for (size_t c = capacity; c > 1; c >>= 1) --shift_;
  const size_t mask = capacity_ - 1;
  // The new homes are scattered over a large array: asking for the home of
  // an entry some steps ahead overlaps those cache misses.
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < oldCapacity; ++i) {
    if (i + kAhead < oldCapacity && old[i + kAhead].object != nullptr)
      __builtin_prefetch(&slots_[HomeSlot(old[i + kAhead].id)], 1);
    if (old[i].object == nullptr) continue;
    size_t at = HomeSlot(old[i].id);
    while (slots_[at].object != nullptr) at = (at + 1) & mask;
    slots_[at] = old[i];
  }
  FreeSlots(old, oldCapacity * sizeof(Slot));
}

void CZTObjectIDTable::Insert(int32_t id, CZTObject* object) {
  if (!object) return;
  maxInserted_ = std::max(maxInserted_, id);
  if ((size_ + 1) * 2 > capacity_) {
    Resize(std::max(CapacityFor(size_ + 1), presized_));
    presized_ = 0;
  }
  const size_t mask = capacity_ - 1;
  for (size_t at = HomeSlot(id);; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.object == nullptr) {
      slot.id = id;
      slot.object = object;
      ++size_;
      return;
    }
    if (slot.id == id) {
      if (slot.object == object) return;
      // An entry whose object carries another id by now answers no look-up:
      // the new object takes the place, the old one waits for a rebuild.
      if (slot.object->GetObjectID() != id) std::swap(slot.object, object);
      duplicates_.push_back(object);
      return;
    }
  }
}

void CZTObjectIDTable::EraseUnindexed(const CZTObject* object) {
  if (duplicates_.empty()) return;
  duplicates_.erase(std::remove(duplicates_.begin(), duplicates_.end(), object), duplicates_.end());
}

bool CZTObjectIDTable::EraseIfMapped(int32_t id, const CZTObject* object) {
  // A waiting object goes too, so no entry outlives its object.
  if (!duplicates_.empty()) std::erase(duplicates_, object);
  if (size_ == 0) return false;
  const size_t mask = capacity_ - 1;
  size_t at = HomeSlot(id);
  for (;; at = (at + 1) & mask) {
    if (slots_[at].object == nullptr) return false;
    if (slots_[at].id == id) break;
  }
  if (slots_[at].object != object) return false;
  // Backward-shift deletion: later entries of the probe run move up so that
  // no look-up stops early at the freed slot.
  size_t hole = at;
  for (size_t next = (hole + 1) & mask; slots_[next].object != nullptr; next = (next + 1) & mask) {
    const size_t home = HomeSlot(slots_[next].id);
    // The entry may fill the hole when its home is not after the hole
    // (cyclically, within the run from the hole to the entry).
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole].object = nullptr;
  slots_[hole].id = 0;
  --size_;
  return true;
}

CZTObject* CZTObjectIDTable::Find(int32_t id) const {
  if (size_ == 0) return nullptr;
  const size_t mask = capacity_ - 1;
  for (size_t at = HomeSlot(id);; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.object == nullptr) return nullptr;
    if (slot.id == id) return slot.object->GetObjectID() == id ? slot.object : nullptr;
  }
}

void CZTObjectIDTable::Collect(std::vector<CZTObject*>& out) const {
  out.clear();
  out.reserve(size_ + duplicates_.size());
  for (size_t i = 0; i < capacity_; ++i)
    if (slots_[i].object != nullptr) out.push_back(slots_[i].object);
  out.insert(out.end(), duplicates_.begin(), duplicates_.end());
}

void CZTObjectIDTable::Rebuild() {
  // A table whose every entry is still under its object's id, with no
  // duplicate waiting, would come out of a rebuild with the same contents:
  // it is kept (unless far larger than its entries need).
  if (duplicates_.empty() && capacity_ <= 2 * CapacityFor(size_)) {
    int32_t maxID = INT32_MIN;
    bool current = true;
    // The objects lie scattered in memory: fetching some slots ahead
    // overlaps those misses.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < capacity_ && current; ++i) {
      if (i + kAhead < capacity_ && slots_[i + kAhead].object != nullptr)
        __builtin_prefetch(slots_[i + kAhead].object);
      const Slot& slot = slots_[i];
      if (slot.object == nullptr) continue;
      current = slot.object->GetObjectID() == slot.id;
      maxID = std::max(maxID, slot.id);
    }
    if (current) {
      maxInserted_ = maxID;
      presized_ = 0;
      return;
    }
  }
  std::vector<CZTObject*> objects;
  Collect(objects);
  Clear();
  if (!objects.empty()) Resize(CapacityFor(objects.size()));
  for (CZTObject* object : objects) Insert(object->GetObjectID(), object);
}

void CZTObjectIDTable::Clear() {
  FreeSlots(slots_, capacity_ * sizeof(Slot));
  slots_ = nullptr;
  capacity_ = 0;
  shift_ = 64;
  size_ = 0;
  maxInserted_ = INT32_MIN;
  presized_ = 0;
  duplicates_.clear();
}

void CZTObjectIDTable::Presize(uint64_t expected) {
  const size_t capacity = CapacityFor(static_cast<size_t>(std::min<uint64_t>(expected, kMaxPresize)));
  if (capacity > capacity_) presized_ = std::max(presized_, capacity);
}
