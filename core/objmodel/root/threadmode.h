// The application's multi-thread flag. Shared structures (string pool, id
// table, object locks) take their locks only while it is set, so the
// single-threaded common case pays nothing.
#pragma once

// False until the application settings turn it on.
bool IsMultiThreadMode();
void SetMultiThreadMode(bool on);

namespace zt {
class CCriticalSection;
}

// Takes the lock for a scope only in multi-thread mode; a null section locks
// nothing.
class OptionalGuard {
 public:
  explicit OptionalGuard(zt::CCriticalSection* section);
  explicit OptionalGuard(zt::CCriticalSection& section) : OptionalGuard(&section) {}
  ~OptionalGuard();
  OptionalGuard(const OptionalGuard&) = delete;
  OptionalGuard& operator=(const OptionalGuard&) = delete;

 private:
  zt::CCriticalSection* section_;
};
