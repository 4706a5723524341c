#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

TEST(Clock, FixedClockGivesUtcAndLocalNow) {
  const zt::FixedClock tokyo(1700000000, 9 * 3600);
  {
    zt::ScopedClock scoped(tokyo);
    EXPECT_EQ(zt::UtcNowSeconds(), 1700000000);
    EXPECT_EQ(zt::LocalOffsetSeconds(0), 9 * 3600);
    EXPECT_EQ(zt::LocalNowSeconds(), 1700000000 + 9 * 3600);
    const zt::FixedClock west(1000, -5 * 3600);
    {
      zt::ScopedClock inner(west);
      EXPECT_EQ(zt::LocalNowSeconds(), 1000 - 5 * 3600);
    }
    EXPECT_EQ(zt::UtcNowSeconds(), 1700000000) << "the outer clock is back";
  }
  // The system clock again: close to time().
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  EXPECT_NEAR(static_cast<double>(zt::UtcNowSeconds()), static_cast<double>(now), 5.0);
}

TEST(Clock, SystemOffsetComesFromTheZone) {
  // Switch the zone for this test only and put the caller's back afterwards.
  const char* old = std::getenv("TZ");
  const std::string saved = old != nullptr ? old : "";
  const zt::SystemClock system;
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(system.LocalOffset(1700000000), 9 * 3600);
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(system.LocalOffset(1700000000), 0);
  if (old != nullptr) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
