#include "platform/clock.h"

#include <atomic>
#include <ctime>

namespace zt {
namespace {

const SystemClock kSystemClock;
std::atomic<const Clock*> g_clock{nullptr};

const Clock& Current() {
  const Clock* clock = g_clock.load(std::memory_order_acquire);
  return clock != nullptr ? *clock : kSystemClock;
}

}  // namespace

int64_t SystemClock::UtcNow() const { return static_cast<int64_t>(std::time(nullptr)); }

int64_t SystemClock::LocalOffset(int64_t utcSeconds) const {
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return 0;
  return static_cast<int64_t>(tm.tm_gmtoff);
}

const Clock* SetClock(const Clock* clock) { return g_clock.exchange(clock, std::memory_order_acq_rel); }

int64_t UtcNowSeconds() { return Current().UtcNow(); }

int64_t LocalOffsetSeconds(int64_t utcSeconds) { return Current().LocalOffset(utcSeconds); }

int64_t LocalNowSeconds() {
  const Clock& clock = Current();
  const int64_t utc = clock.UtcNow();
  return utc + clock.LocalOffset(utc);
}

}  // namespace zt
