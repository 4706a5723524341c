// Four-part version numbers (10.2.0.1) whose parts may be left open, used to
// tell whether a language resource is older or newer than the program.
#pragma once

#include <climits>
#include <cstdint>

// A part of INT_MAX is not given.
inline constexpr int32_t kVersionPartOpen = INT_MAX;

struct VersionNumber {
  int32_t first = kVersionPartOpen;
  int32_t second = kVersionPartOpen;
  int32_t third = kVersionPartOpen;
  int32_t fourth = kVersionPartOpen;

  void Reset();
  // Open parts of the argument are skipped; an open part of this record
  // compares as the largest number. Equal versions are neither lower nor
  // higher.
  bool IsLowerThan(int32_t first, int32_t second, int32_t third, int32_t fourth) const;
  bool IsHigherThan(int32_t first, int32_t second, int32_t third, int32_t fourth) const;
};
