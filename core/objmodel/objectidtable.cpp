#include "core/objmodel/objectidtable.h"

#include <algorithm>
#include <cstdlib>

#include "core/objmodel/lowfragmentationallocator.h"
#include "core/objmodel/ztobject.h"

namespace {

constexpr size_t kMinCapacity = 16;

// The smallest power of two that keeps count entries at most half full.
size_t CapacityFor(size_t count) {
  size_t capacity = kMinCapacity;
  while (capacity < count * 2) capacity <<= 1;
  return capacity;
}

}  // namespace

CZTObjectIDTable::~CZTObjectIDTable() { std::free(slots_); }

size_t CZTObjectIDTable::HomeSlot(int32_t id) const {
  // The id's hash, spread over the table by a Fibonacci multiply so that
  // the high bits, which mix every byte of the id, choose the slot.
  return static_cast<size_t>((static_cast<uint64_t>(ObjectIDHash{}(id)) * 0x9E3779B97F4A7C15ull) >>
                             shift_);
}

void CZTObjectIDTable::Resize(size_t capacity) {
  // calloc: a large table's pages are only touched when used.
  auto* fresh = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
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
  std::free(old);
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
      duplicates_.push_back(object);
      return;
    }
  }
}

bool CZTObjectIDTable::EraseIfMapped(int32_t id, const CZTObject* object) {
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
  std::vector<CZTObject*> objects;
  Collect(objects);
  Clear();
  if (!objects.empty()) Resize(CapacityFor(objects.size()));
  for (CZTObject* object : objects) Insert(object->GetObjectID(), object);
}

void CZTObjectIDTable::Clear() {
  std::free(slots_);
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
