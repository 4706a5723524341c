// The critical section is a thin wrapper in the header; the reader/writer
// lock is a pthread lock set to prefer writers.
#include "platform/locks.h"

#include <cerrno>
#include <system_error>

namespace zt {

SRWLock::SRWLock() {
  pthread_rwlockattr_t attr;
  pthread_rwlockattr_init(&attr);
  pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
  const int rc = pthread_rwlock_init(&lock_, &attr);
  pthread_rwlockattr_destroy(&attr);
  if (rc != 0) throw std::system_error(rc, std::generic_category(), "pthread_rwlock_init");
}

SRWLock::~SRWLock() { pthread_rwlock_destroy(&lock_); }

void SRWLock::LockShared() {
  const int rc = pthread_rwlock_rdlock(&lock_);
  if (rc != 0) throw std::system_error(rc, std::generic_category(), "pthread_rwlock_rdlock");
}

bool SRWLock::TryLockShared() { return pthread_rwlock_tryrdlock(&lock_) == 0; }

void SRWLock::UnlockShared() { pthread_rwlock_unlock(&lock_); }

void SRWLock::LockExclusive() {
  const int rc = pthread_rwlock_wrlock(&lock_);
  if (rc != 0) throw std::system_error(rc, std::generic_category(), "pthread_rwlock_wrlock");
}

bool SRWLock::TryLockExclusive() { return pthread_rwlock_trywrlock(&lock_) == 0; }

void SRWLock::UnlockExclusive() { pthread_rwlock_unlock(&lock_); }

}  // namespace zt
