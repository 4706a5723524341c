// The one clock of the program. "Local" time is UTC plus the offset that
// localtime_r reports in tm_gmtoff for that instant; nothing else reads the
// machine's zone. Tests install a fixed clock so stamps are repeatable.
#pragma once

#include <cstdint>

namespace zt {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00 UTC.
  virtual int64_t UtcNow() const = 0;
  // Seconds to add to a UTC instant to get the local wall-clock time there.
  virtual int64_t LocalOffset(int64_t utcSeconds) const = 0;
};

// The machine's clock and zone.
class SystemClock final : public Clock {
 public:
  int64_t UtcNow() const override;
  int64_t LocalOffset(int64_t utcSeconds) const override;
};

// A clock that stands still: for tests.
class FixedClock final : public Clock {
 public:
  FixedClock(int64_t utcSeconds, int64_t offsetSeconds) : utc_(utcSeconds), offset_(offsetSeconds) {}
  int64_t UtcNow() const override { return utc_; }
  int64_t LocalOffset(int64_t) const override { return offset_; }

 private:
  int64_t utc_;
  int64_t offset_;
};

// Installs a clock for the whole process; nullptr restores the system
// clock. The clock must outlive its installation. Returns the previous one
// (nullptr when it was the system clock).
const Clock* SetClock(const Clock* clock);

// Readings of the installed clock.
int64_t UtcNowSeconds();
int64_t LocalOffsetSeconds(int64_t utcSeconds);
// Local wall-clock now, counted like UTC seconds (UTC + offset).
int64_t LocalNowSeconds();

// Installs a clock for a scope and restores the previous one after it.
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock) : previous_(SetClock(&clock)) {}
  ~ScopedClock() { SetClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous_;
};

}  // namespace zt
