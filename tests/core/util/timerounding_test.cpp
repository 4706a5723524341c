#include "core/util/timerounding.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Case {
  int which;  // 0 up, 1 down, 2 time up, 3 time down
  int32_t value, unit, origin, expected;
};

TEST(TimeRounding, RoundsByTheTruncatingRemainder) {
  const int32_t day = 86400;
  const int32_t monday = 4 * day + 8 * 3600;  // 1970-01-05 08:00, a Monday
  const Case cases[] = {
      {0, 10, 4, 0, 12},     {0, 12, 4, 0, 12},     {0, 7, 0, 0, 7},       {0, -5, 3, 0, 0},
      {1, -5, 3, 0, -3},     {1, 10, 4, 0, 8},      {1, 9, 0, 0, 9},
      // 15-minute grid from midnight: 08:07 -> 08:15; 08:15 and midnight stay.
      {2, 10 * day + 8 * 3600 + 7 * 60, 900, 0, 10 * day + 8 * 3600 + 15 * 60},
      {2, 10 * day + 8 * 3600 + 15 * 60, 900, 0, 10 * day + 8 * 3600 + 15 * 60},
      {2, 10 * day, 900, 0, 10 * day},
      // A week from a Monday origin: the next Monday at the origin's time.
      {2, monday + 2 * day, 7 * day, monday, monday + 7 * day},
      {2, monday, 7 * day, monday, monday},
      // Down with a unit that does not divide a day counts from time 0.
      {3, 10 * day + 5000, 7200, 0, 10 * day + 5000 - (10 * day + 5000) % 7200},
      {3, monday + 3 * day, 7 * day, monday, monday},
      {3, 500, 0, 0, 500},
      // Results beyond 32 bits saturate rather than overflow.
      {0, INT_MAX - 1, 4, 0, INT_MAX},
      {2, INT_MAX - 10, 7 * day, 0, INT_MAX},
  };
  for (const Case& c : cases) {
    int32_t v = c.value;
    switch (c.which) {
      case 0: RoundUpToMultiple(v, c.unit); break;
      case 1: RoundDownToMultiple(v, c.unit); break;
      case 2: RoundTimeUpToUnit(v, c.unit, c.origin); break;
      default: RoundTimeDownToUnit(v, c.unit, c.origin); break;
    }
    EXPECT_EQ(v, c.expected) << c.which << " " << c.value << " " << c.unit;
  }
}

TEST(TimeRounding, ReturnsTheSameReference) {
  int32_t v = 10;
  EXPECT_EQ(&RoundUpToMultiple(v, 4), &v);
  int32_t minValue = INT_MIN;
  RoundDownToMultiple(minValue, -1);  // no INT_MIN % -1 trap
  EXPECT_EQ(minValue, INT_MIN);
}

}  // namespace
