#include "core/objmodel/util/lowfragmentationallocator.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZT_TEST_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_TEST_LEAK_CHECKER 1
#endif
#endif
#ifdef ZT_TEST_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Bytes = LowFragmentationAllocator<char>;

// Runs work on a new thread and waits for it to end (its table is then saved).
template <class F>
void OnNewThread(F&& work) {
  std::thread(std::forward<F>(work)).join();
}

TEST(LowFragmentationAllocator, BlocksPerSlabFollowsTheFormula) {
  const struct {
    std::size_t size, blocks;
  } cases[] = {{8, 5118}, {16, 2559}, {100, 408}, {159, 256}, {160, 255}, {256, 255}};
  for (const auto& c : cases) EXPECT_EQ(lfa::BlocksPerSlab(c.size), c.blocks) << c.size;
}

TEST(LowFragmentationAllocator, TinyRequestsShareTheEightByteList) {
  OnNewThread([] {
    TrimAllocatorCaches();  // start from empty lists
    char* one = Bytes::allocate(1);
    const std::size_t before = lfa::ThreadFreeListLength(8);
    Bytes::deallocate(one, 1);
    EXPECT_EQ(lfa::ThreadFreeListLength(8), before + 1);
    char* eight = Bytes::allocate(8);
    EXPECT_EQ(eight, one) << "a 1-byte block is served again as an 8-byte block";
    Bytes::deallocate(eight, 8);
    char* three = Bytes::allocate(3);
    EXPECT_EQ(three, one);
    Bytes::deallocate(three, 3);
    EXPECT_EQ(lfa::ThreadFreeListLength(8), before + 1);
    EXPECT_EQ(lfa::ThreadFreeListLength(3), 0u);
  });
}

TEST(LowFragmentationAllocator, BlocksAreDistinctAlignedAndUsable) {
  OnNewThread([] {
    // Alignment follows the slab layout: any alignment up to 16 dividing the size.
    std::vector<std::pair<char*, std::size_t>> blocks;
    for (std::size_t size : {8u, 12u, 16u, 24u, 48u, 100u, 160u, 256u, 257u, 4096u, 262144u, 262145u}) {
      for (int i = 0; i < 3; ++i) {
        char* p = Bytes::allocate(size);
        const std::size_t align = size % 16 == 0 ? 16 : size % 8 == 0 ? 8 : size % 4 == 0 ? 4 : 1;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % align, 0u) << size;
        std::memset(p, static_cast<int>(blocks.size() & 0x7F), size);
        blocks.emplace_back(p, size);
      }
    }
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      const auto [p, size] = blocks[k];
      EXPECT_EQ(p[0], static_cast<char>(k & 0x7F)) << "block overwritten, size " << size;
      EXPECT_EQ(p[size - 1], static_cast<char>(k & 0x7F)) << "block overwritten, size " << size;
    }
    for (const auto& [p, size] : blocks) Bytes::deallocate(p, size);
  });
}

TEST(LowFragmentationAllocator, MediumBlocksAreRecycledUntilATrim) {
  OnNewThread([] {
    TrimAllocatorCaches();
    char* first = Bytes::allocate(300);
    Bytes::deallocate(first, 300);
    char* again = Bytes::allocate(300);
    EXPECT_EQ(again, first);
    Bytes::deallocate(again, 300);
    EXPECT_EQ(lfa::ThreadFreeListLength(300), 1u);
    char* top = Bytes::allocate(262144);  // the largest listed size
    Bytes::deallocate(top, 262144);
    EXPECT_EQ(lfa::ThreadFreeListLength(262144), 1u);
    char* huge = Bytes::allocate(262145);  // straight to the heap and back
    Bytes::deallocate(huge, 262145);
    TrimAllocatorCaches();
    EXPECT_EQ(lfa::ThreadFreeListLength(300), 0u);
    EXPECT_EQ(lfa::ThreadFreeListLength(262144), 0u);
  });
}

TEST(LowFragmentationAllocator, NewThreadTakesOverTheListsOfAnEndedOne) {
  TrimAllocatorCaches();  // empties the store of saved tables
  char* released = nullptr;
  OnNewThread([&] {
    released = Bytes::allocate(72);
    Bytes::deallocate(released, 72);
  });
  EXPECT_GE(lfa::GetStats().savedTables, 1u);
  char* reused = nullptr;
  OnNewThread([&] {
    reused = Bytes::allocate(72);
    Bytes::deallocate(reused, 72);
  });
  EXPECT_EQ(reused, released);
}

TEST(LowFragmentationAllocator, ThreadThatOnlyAllocatedKeepsItsRefill) {
  // A refill leaves the rest of the slab's chain on the thread's list; it
  // must not be lost when the thread ends without releasing anything.
  TrimAllocatorCaches();
  std::vector<char*> kept;
  OnNewThread([&] { kept.push_back(Bytes::allocate(200)); });
  EXPECT_EQ(lfa::GetStats().savedTables, 1u);
  OnNewThread([&] {
    char* next = Bytes::allocate(200);
    const auto slabOf = [](char* p) { return reinterpret_cast<std::uintptr_t>(p) >> 16; };
    EXPECT_EQ(slabOf(next), slabOf(kept[0])) << "continues the slab the ended thread refilled from";
    Bytes::deallocate(next, 200);
  });
  Bytes::deallocate(kept[0], 200);
}

TEST(LowFragmentationAllocator, TrimReleasesSlabsWhoseBlocksAreAllFree) {
  TrimAllocatorCaches();
  const lfa::Stats before = lfa::GetStats();
  OnNewThread([] {
    std::vector<char*> blocks;
    for (std::size_t s = 8; s <= 256; ++s) blocks.push_back(Bytes::allocate(s));
    for (std::size_t s = 8; s <= 256; ++s) Bytes::deallocate(blocks[s - 8], s);
    TrimAllocatorCaches();
    for (std::size_t s = 8; s <= 256; ++s) EXPECT_EQ(lfa::ThreadFreeListLength(s), 0u) << s;
  });
  const lfa::Stats after = lfa::GetStats();
  const std::size_t created = after.slabsCreated - before.slabsCreated;
  const std::size_t released = after.slabsReleased - before.slabsReleased;
  EXPECT_GE(released, created) << "every slab made for those sizes went back";
}

TEST(LowFragmentationAllocator, FullStoreKeepsTheBlocksOfFurtherEndedThreads) {
  TrimAllocatorCaches();
  const lfa::Stats before = lfa::GetStats();
  constexpr int kThreads = static_cast<int>(lfa::kSavedTables) + 5;
  std::barrier allStarted(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      char* p = Bytes::allocate(232);  // every thread refills its own slab
      allStarted.arrive_and_wait();
      Bytes::deallocate(p, 232);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(lfa::GetStats().savedTables, lfa::kSavedTables);
  TrimAllocatorCaches();
  const lfa::Stats after = lfa::GetStats();
  EXPECT_EQ(after.savedTables, 0u);
  EXPECT_GE(after.slabsCreated - before.slabsCreated, static_cast<std::size_t>(kThreads));
  EXPECT_GE(after.slabsReleased - before.slabsReleased, after.slabsCreated - before.slabsCreated)
      << "no block of the threads beyond the store's room was lost";
}

TEST(LowFragmentationAllocator, TrimKeepsSlabsWithBlocksInUse) {
  // A block size of this test alone: the pool then holds no partly used
  // slab of that size but the one kept here, whatever ran before.
  static constexpr std::size_t kSize = 44;
  OnNewThread([] {
    TrimAllocatorCaches();
    std::vector<char*> blocks;
    for (int i = 0; i < 100; ++i) {
      blocks.push_back(Bytes::allocate(kSize));
      std::memset(blocks.back(), i, kSize);
    }
    for (int i = 1; i < 100; ++i) Bytes::deallocate(blocks[i], kSize);
    TrimAllocatorCaches();
    EXPECT_EQ(blocks[0][kSize - 1], 0) << "the block in use survives the trim";
    // Its slab went back to the pool: new requests come from it again.
    char* again = Bytes::allocate(kSize);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) & ~std::uintptr_t{0xFFFF},
              reinterpret_cast<std::uintptr_t>(blocks[0]) & ~std::uintptr_t{0xFFFF});
    Bytes::deallocate(again, kSize);
    Bytes::deallocate(blocks[0], kSize);
  });
}

TEST(LowFragmentationAllocator, ThreadsAllocateAndReleaseAcrossEachOther) {
  // Blocks made on one thread are released on another and must stay whole.
  constexpr int kThreads = 6, kBlocks = 4000;
  std::vector<std::vector<char*>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kBlocks; ++i) {
        const std::size_t size = 8 + (i % 40) * 8;
        char* p = Bytes::allocate(size);
        std::memset(p, t, size);
        made[t].push_back(p);
      }
    });
  for (auto& th : threads) th.join();
  threads.clear();
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      const auto& mine = made[(t + 1) % kThreads];
      for (int i = 0; i < kBlocks; ++i) {
        const std::size_t size = 8 + (i % 40) * 8;
        if (mine[i][size - 1] != static_cast<char>((t + 1) % kThreads)) ADD_FAILURE() << "corrupted block";
        Bytes::deallocate(mine[i], size);
      }
    });
  for (auto& th : threads) th.join();
  TrimAllocatorCaches();
  EXPECT_EQ(lfa::GetStats().savedTables, 0u);
}

TEST(LowFragmentationAllocator, WorksAsAStandardContainerAllocator) {
  std::vector<int, LowFragmentationAllocator<int>> numbers;
  for (int i = 0; i < 10000; ++i) numbers.push_back(i);
  EXPECT_EQ(numbers[9999], 9999);
  std::basic_string<wchar_t, std::char_traits<wchar_t>, LowFragmentationAllocator<wchar_t>> text(300, L'x');
  text += L"end";
  EXPECT_EQ(text.size(), 303u);
  std::map<int, int, std::less<>, LowFragmentationAllocator<std::pair<const int, int>>> map;
  for (int i = 0; i < 500; ++i) map[i] = -i;
  EXPECT_EQ(map[250], -250);
}

TEST(LowFragmentationAllocator, RefusedMemoryThrowsBadAllocation) {
  try {
    Bytes::allocate(SIZE_MAX / 2);
    FAIL() << "expected bad allocation";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  EXPECT_THROW(LowFragmentationAllocator<double>::allocate(SIZE_MAX / 4), std::bad_array_new_length);
}

TEST(LowFragmentationAllocator, LeakCheckerSeesHeapBlocksHeldOnlyByTheAllocator) {
#ifdef ZT_TEST_LEAK_CHECKER
  // A heap block whose one pointer sits in a slab block, and a medium block
  // (from the heap) waiting on the thread's free list: neither is a leak.
  char* holder = Bytes::allocate(24);
  void* heapBlock = std::malloc(40);
  std::memcpy(holder + 8, &heapBlock, sizeof heapBlock);
  heapBlock = nullptr;
  Bytes::deallocate(Bytes::allocate(4000), 4000);
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
  std::memcpy(&heapBlock, holder + 8, sizeof heapBlock);
  std::free(heapBlock);
  Bytes::deallocate(holder, 24);
#else
  GTEST_SKIP() << "no leak checker in this build";
#endif
}

}  // namespace
