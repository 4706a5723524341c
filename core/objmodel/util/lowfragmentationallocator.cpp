#include "core/objmodel/util/lowfragmentationallocator.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/virtualmemory.h"

namespace lfa {
namespace {

// Free-list heads by exact block size, then the dirty flag (set once the
// table holds blocks worth keeping when its thread ends).
struct Table {
  void* heads[kListLimit + 1];
  uint64_t dirty;
};

// Header of a slab: its own chain of free blocks, then the next slab of its pool.
struct SlabHeader {
  void* chain;
  SlabHeader* next;
};
static_assert(sizeof(SlabHeader) == 16);

struct Pool {
  std::mutex mutex;
  SlabHeader* slabs = nullptr;
};

struct Store {
  std::mutex mutex;
  std::size_t count = 0;
  Table* tables[kSavedTables] = {};
};

void OnThreadEnd(void* table);

struct State {
  Pool pools[kSlabLimit + 1];
  Store store;
  pthread_key_t threadKey;
  std::atomic<std::size_t> slabsCreated{0};
  std::atomic<std::size_t> slabsReleased{0};
  State() {
    // The key's destructor runs after the thread's C++ thread-local
    // destructors, so their releases still land in the table it saves.
    if (pthread_key_create(&threadKey, OnThreadEnd) != 0) std::abort();
  }
};

// Never destroyed: blocks may be released by static destructors of any unit.
State& GetState() {
  static State* state = new State;
  return *state;
}

thread_local Table* t_table = nullptr;

[[noreturn]] void ThrowBadAlloc() { throw LowFragmentationBadAlloc(); }

// Blocks of odd sizes are not pointer-aligned, so their link word is copied.
inline void* NextOf(void* block) {
  void* next;
  std::memcpy(&next, block, sizeof next);
  return next;
}
inline void SetNext(void* block, void* next) { std::memcpy(block, &next, sizeof next); }

constexpr std::size_t SlabBytes(std::size_t s) { return s * BlocksPerSlab(s) + sizeof(SlabHeader); }

// Slab alignment: the smallest power of two above s * c(s) + 15.
constexpr std::size_t SlabAlign(std::size_t s) {
  std::size_t p = 1;
  while (p <= s * BlocksPerSlab(s) + 15) p <<= 1;
  return p;
}

inline SlabHeader* SlabOf(void* block, std::size_t s) {
  return reinterpret_cast<SlabHeader*>(reinterpret_cast<std::uintptr_t>(block) & ~(SlabAlign(s) - 1));
}

inline std::uintptr_t RoundUp(std::uintptr_t v, std::uintptr_t a) { return (v + a - 1) & ~(a - 1); }

Table* NewTable() {
  void* p = zt::ReserveAddressSpace(sizeof(Table));
  if (p == nullptr) return nullptr;
  if (!zt::CommitMemory(p, sizeof(Table))) {
    zt::ReleaseAddressSpace(p, RoundUp(sizeof(Table), zt::VirtualPageSize()));
    return nullptr;
  }
  // The lists hold the only pointers to the heap blocks they keep.
  zt::RegisterLeakCheckRoot(p, sizeof(Table));
  return static_cast<Table*>(p);  // fresh pages read as zero: every list empty, not dirty
}

void FreeTable(Table* table) {
  zt::UnregisterLeakCheckRoot(table, sizeof(Table));
  zt::ReleaseAddressSpace(table, RoundUp(sizeof(Table), zt::VirtualPageSize()));
}

// First use on a thread: continue with the newest table of an ended thread,
// else start with an empty one. nullptr when no memory is left.
Table* StartThread() {
  State& state = GetState();
  Table* table = nullptr;
  {
    std::lock_guard lock(state.store.mutex);
    if (state.store.count > 0) {
      table = state.store.tables[--state.store.count];
      state.store.tables[state.store.count] = nullptr;
    }
  }
  if (table == nullptr) table = NewTable();
  if (table == nullptr) return nullptr;
  t_table = table;
  pthread_setspecific(state.threadKey, table);
  return table;
}

inline Table* ThreadTable() {
  Table* table = t_table;
  return table != nullptr ? table : StartThread();
}

// Splices every list of from onto the front of the same list of into.
void MergeTable(Table* from, Table* into) {
  for (std::size_t i = 0; i <= kListLimit; ++i) {
    void* head = from->heads[i];
    if (head == nullptr) continue;
    void* tail = head;
    for (void* next = NextOf(tail); next != nullptr; next = NextOf(tail)) tail = next;
    SetNext(tail, into->heads[i]);
    into->heads[i] = head;
  }
  into->dirty = 1;
}

void OnThreadEnd(void* p) {
  Table* table = static_cast<Table*>(p);
  t_table = nullptr;
  if (table->dirty == 0) {
    FreeTable(table);
    return;
  }
  State& state = GetState();
  std::lock_guard lock(state.store.mutex);
  if (state.store.count < kSavedTables) {
    state.store.tables[state.store.count++] = table;
    return;
  }
  // The store is full: the newest saved table takes these blocks over, so
  // nothing is lost and the store stays bounded.
  MergeTable(table, state.store.tables[state.store.count - 1]);
  FreeTable(table);
}

void PrefaultPages(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  (void)madvise(start, bytes, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)bytes;
#endif
}

// Slabs are cut from arenas: address space reserved and committed in one
// piece, whose pages are backed only once a slab is made on them. A slab
// then costs one call to make its pages present instead of a reservation,
// two trims and a commit of its own, and the process keeps one mapping per
// arena instead of one per slab.
constexpr std::size_t kArenaBytes = std::size_t{32} << 20;

struct Arena {
  std::mutex mutex;
  std::uintptr_t next = 0;  // first free byte
  std::uintptr_t end = 0;
};

Arena& GetArena() {
  static Arena* arena = new Arena;  // never destroyed, as the state
  return *arena;
}

// Room for bytes at a multiple of align (a power of two up to the arena
// size); 0 when the system refuses memory.
std::uintptr_t CutFromArena(std::size_t bytes, std::size_t align) {
  Arena& arena = GetArena();
  std::lock_guard lock(arena.mutex);
  std::uintptr_t start = RoundUp(arena.next, align);
  if (arena.next == 0 || start + bytes > arena.end) {
    const std::size_t reserved = kArenaBytes + align;
    void* base = zt::ReserveAddressSpace(reserved);
    if (base == nullptr) return 0;
    const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(base);
    start = RoundUp(b, align);
    if (!zt::CommitMemory(reinterpret_cast<void*>(start), kArenaBytes)) {
      zt::ReleaseAddressSpace(base, RoundUp(reserved, zt::VirtualPageSize()));
      return 0;
    }
    // The alignment slack outside the committed range goes back at once.
    const std::uintptr_t page = zt::VirtualPageSize();
    if (start > b) zt::ReleaseAddressSpace(base, start - b);
    const std::uintptr_t mapEnd = RoundUp(b + reserved, page);
    if (mapEnd > start + kArenaBytes)
      zt::ReleaseAddressSpace(reinterpret_cast<void*>(start + kArenaBytes), mapEnd - (start + kArenaBytes));
    arena.end = start + kArenaBytes;
    // Objects in slabs hold pointers to heap blocks. Arenas are never given
    // back whole, so the range stays registered; released slabs are simply
    // no longer readable there.
    zt::RegisterLeakCheckRoot(reinterpret_cast<void*>(start), kArenaBytes);
  }
  arena.next = start + bytes;
  return start;
}

// A new slab for block size s, its blocks linked in address order.
void* NewSlab(std::size_t s) {
  const std::size_t count = BlocksPerSlab(s);
  const std::size_t bytes = SlabBytes(s);
  const std::uintptr_t page = zt::VirtualPageSize();
  const std::uintptr_t start = CutFromArena(bytes, SlabAlign(s));
  if (start == 0) ThrowBadAlloc();
  char* slab = reinterpret_cast<char*>(start);
  // The chain below writes every block, so the whole slab becomes resident
  // anyway; faulting its pages in with one call is much cheaper than one
  // page fault per page. Where the kernel lacks it, the writes fault as usual.
  PrefaultPages(slab, RoundUp(start + bytes, page) - start);
  auto* header = reinterpret_cast<SlabHeader*>(slab);
  header->chain = nullptr;
  header->next = nullptr;
  char* first = slab + sizeof(SlabHeader);
  for (std::size_t k = 0; k + 1 < count; ++k) SetNext(first + k * s, first + (k + 1) * s);
  SetNext(first + (count - 1) * s, nullptr);
  GetState().slabsCreated.fetch_add(1, std::memory_order_relaxed);
  return first;
}

// A chain of free blocks of size s: a pool slab's chain, else a new slab.
void* Refill(std::size_t s) {
  Pool& pool = GetState().pools[s];
  {
    std::lock_guard lock(pool.mutex);
    if (SlabHeader* slab = pool.slabs) {
      pool.slabs = slab->next;
      void* chain = slab->chain;
      slab->chain = nullptr;
      slab->next = nullptr;
      return chain;
    }
  }
  return NewSlab(s);
}

struct TrimEntry {
  std::size_t size = 0;
  std::size_t freeBlocks = 0;
};
using TrimMap = std::unordered_map<SlabHeader*, TrimEntry>;

// Empties every list of the table: medium blocks to the heap, small blocks
// back onto the chains of their slabs.
void GatherTable(Table* table, TrimMap& map) {
  for (std::size_t i = 0; i <= kListLimit; ++i) {
    void* block = table->heads[i];
    table->heads[i] = nullptr;
    while (block != nullptr) {
      void* next = NextOf(block);
      if (i > kSlabLimit) {
        std::free(block);
      } else {
        SlabHeader* slab = SlabOf(block, i);
        SetNext(block, slab->chain);
        slab->chain = block;
        TrimEntry& entry = map[slab];
        entry.size = i;
        ++entry.freeBlocks;
      }
      block = next;
    }
  }
}

}  // namespace

void* AllocateBytes(std::size_t n) {
  if (n > kListLimit) {
    void* p = std::malloc(n);
    if (p == nullptr) ThrowBadAlloc();
    return p;
  }
  Table* table = ThreadTable();
  if (table == nullptr) ThrowBadAlloc();
  const std::size_t s = std::max(n, kMinBlock);
  if (void* block = table->heads[s]) {
    table->heads[s] = NextOf(block);
    return block;
  }
  if (s <= kSlabLimit) {
    void* chain = Refill(s);
    void* rest = NextOf(chain);
    table->heads[s] = rest;
    // The rest of the chain must survive the thread, or the slab could
    // never be gathered complete again.
    if (rest != nullptr) table->dirty = 1;
    return chain;
  }
  void* p = std::malloc(s);
  if (p == nullptr) ThrowBadAlloc();
  return p;
}

void DeallocateBytes(void* block, std::size_t n) noexcept {
  if (block == nullptr) return;
  if (n > kListLimit) {
    std::free(block);
    return;
  }
  Table* table = ThreadTable();
  const std::size_t s = std::max(n, kMinBlock);
  if (table == nullptr) {
    // No memory even for a table: a heap block can still go home; a slab
    // block stays unused rather than corrupt anything.
    if (s > kSlabLimit) std::free(block);
    return;
  }
  table->dirty = 1;
  SetNext(block, table->heads[s]);
  table->heads[s] = block;
}

Stats GetStats() {
  State& state = GetState();
  Stats stats{};
  stats.slabsCreated = state.slabsCreated.load(std::memory_order_relaxed);
  stats.slabsReleased = state.slabsReleased.load(std::memory_order_relaxed);
  std::lock_guard lock(state.store.mutex);
  stats.savedTables = state.store.count;
  return stats;
}

std::size_t ThreadFreeListLength(std::size_t blockSize) {
  Table* table = t_table;
  if (table == nullptr || blockSize > kListLimit) return 0;
  std::size_t length = 0;
  for (void* b = table->heads[blockSize]; b != nullptr; b = NextOf(b)) ++length;
  return length;
}

}  // namespace lfa

void TrimAllocatorCaches() {
  using namespace lfa;
  State& state = GetState();
  Table* own = ThreadTable();
  TrimMap map;
  // The store lock is held throughout, so trims never overlap.
  std::lock_guard storeLock(state.store.mutex);
  // Take the pools' slabs first: from then on no other thread can reach
  // them, and gathering blocks onto their chains needs no pool lock. Blocks
  // already on a pool slab's chain are free and count towards its total.
  for (std::size_t j = kMinBlock; j <= kSlabLimit; ++j) {
    SlabHeader* slabs;
    {
      std::lock_guard lock(state.pools[j].mutex);
      slabs = state.pools[j].slabs;
      state.pools[j].slabs = nullptr;
    }
    while (slabs != nullptr) {
      SlabHeader* next = slabs->next;
      slabs->next = nullptr;
      std::size_t chained = 0;
      for (void* b = slabs->chain; b != nullptr; b = NextOf(b)) ++chained;
      map[slabs] = TrimEntry{j, chained};
      slabs = next;
    }
  }
  if (own != nullptr) {
    GatherTable(own, map);
    own->dirty = 0;
  }
  for (std::size_t k = 0; k < state.store.count; ++k) {
    GatherTable(state.store.tables[k], map);
    FreeTable(state.store.tables[k]);
    state.store.tables[k] = nullptr;
  }
  state.store.count = 0;
  const std::uintptr_t page = zt::VirtualPageSize();
  for (auto& [slab, entry] : map) {
    if (entry.freeBlocks == BlocksPerSlab(entry.size)) {
      // Every block is free here and on no list: the slab goes back whole.
      zt::ReleaseAddressSpace(slab, RoundUp(SlabBytes(entry.size), page));
      state.slabsReleased.fetch_add(1, std::memory_order_relaxed);
    } else {
      Pool& pool = state.pools[entry.size];
      std::lock_guard lock(pool.mutex);
      slab->next = pool.slabs;
      pool.slabs = slab;
    }
  }
}
