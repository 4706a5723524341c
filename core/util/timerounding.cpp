#include "core/util/timerounding.h"

#include <climits>

namespace {

constexpr int32_t kDay = 86400;

// The arithmetic runs in 64 bits; a result beyond 32 bits saturates instead
// of overflowing. (INT_MIN % -1 is computed in 64 bits too.)
int32_t Clamp(int64_t v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int32_t>(v);
}

int64_t RoundUp(int64_t value, int64_t unit) {
  const int64_t rest = value % unit;
  return rest != 0 ? value + unit - rest : value;
}

}  // namespace

int32_t& RoundUpToMultiple(int32_t& value, int32_t unit) {
  if (unit != 0) value = Clamp(RoundUp(value, unit));
  return value;
}

int32_t& RoundDownToMultiple(int32_t& value, int32_t unit) {
  if (unit != 0) value = Clamp(static_cast<int64_t>(value) - static_cast<int64_t>(value) % unit);
  return value;
}

int32_t& RoundTimeUpToUnit(int32_t& time, int32_t unit, int32_t origin) {
  if (unit >= kDay) {
    const int64_t d = static_cast<int64_t>(time) - origin;
    time = Clamp(origin + RoundUp(d, unit));
  } else if (unit != 0) {
    const int64_t s = time % kDay;
    if (s != 0 && s % unit != 0) time = Clamp(static_cast<int64_t>(time) + unit - s % unit);
  }
  return time;
}

int32_t& RoundTimeDownToUnit(int32_t& time, int32_t unit, int32_t origin) {
  if (unit >= kDay) {
    const int64_t d = static_cast<int64_t>(time) - origin;
    time = Clamp(origin + d - d % unit);
  } else if (unit != 0) {
    time = Clamp(static_cast<int64_t>(time) - static_cast<int64_t>(time) % unit);
  }
  return time;
}
