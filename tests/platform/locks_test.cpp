#include "platform/locks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 5000;

TEST(CriticalSection, KeepsConcurrentIncrementsWhole) {
  zt::CCriticalSection section;
  long counter = 0;  // a plain read-modify-write, lost without the lock
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        zt::CriticalSectionGuard guard(section);
        long v = counter;
        std::this_thread::yield();
        counter = v + 1;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, long{kThreads} * kRounds);
}

TEST(CriticalSection, IsReentrantAndExcludesOtherThreads) {
  zt::CCriticalSection section;
  section.Lock();
  {
    zt::CriticalSectionGuard nested(section);  // same thread enters again
    EXPECT_TRUE(section.TryLock());
    section.Unlock();
  }
  bool otherGot = true;
  std::thread([&] { otherGot = section.TryLock(); }).join();
  EXPECT_FALSE(otherGot) << "still held once after the nested exits";
  section.Unlock();
  std::thread([&] {
    otherGot = section.TryLock();
    if (otherGot) section.Unlock();
  }).join();
  EXPECT_TRUE(otherGot);
}

TEST(SRWLock, ReadersShareWriterExcludes) {
  zt::SRWLock lock;
  {
    zt::SharedLockGuard reader(lock);
    bool secondReader = false, writer = true;
    std::thread([&] {
      secondReader = lock.TryLockShared();
      if (secondReader) lock.UnlockShared();
      writer = lock.TryLockExclusive();
      if (writer) lock.UnlockExclusive();
    }).join();
    EXPECT_TRUE(secondReader);
    EXPECT_FALSE(writer);
  }
  {
    zt::ExclusiveLockGuard writerGuard(lock);
    bool reader = true;
    std::thread([&] {
      reader = lock.TryLockShared();
      if (reader) lock.UnlockShared();
    }).join();
    EXPECT_FALSE(reader);
  }
}

TEST(SRWLock, ReadersNeverSeeAHalfWrittenPair) {
  zt::SRWLock lock;
  long a = 0, b = 0;  // the writer keeps a == b
  std::atomic<bool> torn{false}, stop{false};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&] {
      while (!stop.load()) {
        zt::SharedLockGuard guard(lock);
        if (a != b) torn = true;
      }
    });
  // Few rounds: each one hands the lock over between spinning readers,
  // which is slow on a loaded two-core machine.
  constexpr int kWriterRounds = 300;
  for (int i = 0; i < kWriterRounds; ++i) {
    zt::ExclusiveLockGuard guard(lock);
    ++a;
    std::this_thread::yield();
    ++b;
  }
  stop = true;
  for (auto& th : readers) th.join();
  EXPECT_FALSE(torn.load());
  EXPECT_EQ(a, kWriterRounds);
}

}  // namespace
