// Locks the system expects of its platform: a recursive critical section
// and a slim reader/writer lock, each with RAII guards.
#pragma once

#include <mutex>
#include <pthread.h>

namespace zt {

// Recursive lock: the owning thread may enter it again; each Lock needs
// one Unlock.
class CCriticalSection {
 public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void Lock() { mutex_.lock(); }
  bool TryLock() { return mutex_.try_lock(); }
  void Unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

// Holds a critical section for the guard's lifetime.
class CriticalSectionGuard {
 public:
  explicit CriticalSectionGuard(CCriticalSection& section) : section_(section) { section_.Lock(); }
  ~CriticalSectionGuard() { section_.Unlock(); }
  CriticalSectionGuard(const CriticalSectionGuard&) = delete;
  CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

 private:
  CCriticalSection& section_;
};

// Slim reader/writer lock: many shared holders or one exclusive holder.
// Not recursive: a thread must not take it twice. A waiting writer holds
// back new readers, so a steady stream of readers cannot starve it (the
// default pthread lock prefers readers).
class SRWLock {
 public:
  SRWLock();
  ~SRWLock();
  SRWLock(const SRWLock&) = delete;
  SRWLock& operator=(const SRWLock&) = delete;

  void LockShared();
  bool TryLockShared();
  void UnlockShared();
  void LockExclusive();
  bool TryLockExclusive();
  void UnlockExclusive();

 private:
  pthread_rwlock_t lock_;
};

// Holds an SRWLock shared for the guard's lifetime.
class SharedLockGuard {
 public:
  explicit SharedLockGuard(SRWLock& lock) : lock_(lock) { lock_.LockShared(); }
  ~SharedLockGuard() { lock_.UnlockShared(); }
  SharedLockGuard(const SharedLockGuard&) = delete;
  SharedLockGuard& operator=(const SharedLockGuard&) = delete;

 private:
  SRWLock& lock_;
};

// Holds an SRWLock exclusively for the guard's lifetime.
class ExclusiveLockGuard {
 public:
  explicit ExclusiveLockGuard(SRWLock& lock) : lock_(lock) { lock_.LockExclusive(); }
  ~ExclusiveLockGuard() { lock_.UnlockExclusive(); }
  ExclusiveLockGuard(const ExclusiveLockGuard&) = delete;
  ExclusiveLockGuard& operator=(const ExclusiveLockGuard&) = delete;

 private:
  SRWLock& lock_;
};

}  // namespace zt
