// Small-object allocator. Released blocks go onto free lists of the
// releasing thread, one list per exact block size, so the next request of
// that size on that thread is a pointer pop without a lock. Blocks up to
// 256 bytes come from aligned slabs of reserved address space, blocks up to
// 256 KiB from the C heap but are recycled through the same lists, larger
// ones go straight to the heap. Memory returns to the system only in
// TrimAllocatorCaches.
//
// A block must be released with the size it was allocated with. It may be
// released on another thread; it then joins that thread's list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace lfa {

// Byte-level allocation behind every LowFragmentationAllocator.
void* AllocateBytes(std::size_t bytes);
void DeallocateBytes(void* block, std::size_t bytes) noexcept;

// Sizes and limits.
inline constexpr std::size_t kMinBlock = 8;
inline constexpr std::size_t kSlabLimit = 256;
inline constexpr std::size_t kListLimit = 0x40000;
inline constexpr std::size_t kSavedTables = 128;

// Blocks in a slab of block size s.
constexpr std::size_t BlocksPerSlab(std::size_t s) { return (s < 160 ? 40960 / s : 256) - 15 / s - 1; }

// Counters for diagnostics and tests.
struct Stats {
  std::size_t slabsCreated;   // slabs made since start
  std::size_t slabsReleased;  // slabs given back by trims
  std::size_t savedTables;    // tables of ended threads waiting for reuse
};
Stats GetStats();

// Number of blocks on the calling thread's list for a block size (walks the
// list; for diagnostics and tests).
std::size_t ThreadFreeListLength(std::size_t blockSize);

}  // namespace lfa

// "bad allocation": the heap or the system refused memory.
class LowFragmentationBadAlloc : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

// Standard allocator without state. LowFragmentationAllocator<char> is the
// byte-level form the object classes use with their exact sizes.
template <class T>
class LowFragmentationAllocator {
 public:
  // Blocks are aligned as the slab layout allows: 16 + k * size is a
  // multiple of any alignment up to 16 that divides the size.
  static_assert(alignof(T) <= 16, "over-aligned types are not supported");

  using value_type = T;

  LowFragmentationAllocator() noexcept = default;
  template <class U>
  LowFragmentationAllocator(const LowFragmentationAllocator<U>&) noexcept {}

  static T* allocate(std::size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(lfa::AllocateBytes(n * sizeof(T)));
  }
  static void deallocate(T* block, std::size_t n) noexcept { lfa::DeallocateBytes(block, n * sizeof(T)); }

  template <class U>
  bool operator==(const LowFragmentationAllocator<U>&) const noexcept {
    return true;
  }
};

// Gives completely free slabs back to the system and medium blocks back to
// the heap, gathering the calling thread's lists and those of ended threads.
// Lists of other running threads are left alone.
void TrimAllocatorCaches();
