#include "core/objmodel/root/versionnumber.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kOpen = kVersionPartOpen;

TEST(VersionNumber, ComparesGivenPartsAndSkipsOpenOnes) {
  struct Case {
    VersionNumber v;
    int32_t a, b, c, d;
    bool lower, higher;
  } cases[] = {
      {{10, 2, 0, 1}, 10, 2, 0, 2, true, false},
      {{10, 2, 0, 1}, 10, 1, 9, 9, false, true},
      {{10, 2, 0, 1}, 10, 2, 0, 1, false, false},
      {{10, 2, 0, 1}, 10, kOpen, kOpen, kOpen, false, false},
      {{10, 2, 0, 1}, 11, kOpen, kOpen, kOpen, true, false},
      {{10, 2, 0, 1}, kOpen, kOpen, kOpen, 0, false, true},   // only the fourth given
      {{10, 2, 0, 1}, kOpen, 3, kOpen, kOpen, true, false},
      {{}, 10, 2, 0, 1, false, true},  // open parts of the record count as largest
      {{10, 2, kOpen, kOpen}, 10, 2, 5, kOpen, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.first << "." << c.v.second << " vs " << c.a << "." << c.b
                                    << "." << c.c << "." << c.d);
    EXPECT_EQ(c.v.IsLowerThan(c.a, c.b, c.c, c.d), c.lower);
    EXPECT_EQ(c.v.IsHigherThan(c.a, c.b, c.c, c.d), c.higher);
  }
}

TEST(VersionNumber, NewAndResetRecordsHaveAllPartsOpen) {
  VersionNumber v;
  EXPECT_EQ(v.first, kOpen);
  EXPECT_EQ(v.fourth, kOpen);
  v = {1, 2, 3, 4};
  v.Reset();
  EXPECT_EQ(v.first, kOpen);
  EXPECT_EQ(v.second, kOpen);
  EXPECT_EQ(v.third, kOpen);
  EXPECT_EQ(v.fourth, kOpen);
}

}  // namespace
