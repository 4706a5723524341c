// The running program's four-part version (major, minor, revision, build)
// and its packed form. Archive headers carry the four numbers, and readers
// switch behaviour on the packed form of the writer's version, so every
// writer takes them from here.
#pragma once

#include <cstdint>
#include <climits>

inline constexpr int32_t kProgramVersionMajor = 17;
inline constexpr int32_t kProgramVersionMinor = 3;
inline constexpr int32_t kProgramVersionRevision = 0;
inline constexpr int32_t kProgramVersionBuild = 94;

// major * 10000 + minor * 1000 + revision * 100 + build (1.0.2.0 -> 10200).
inline constexpr int32_t PackVersion(int32_t major, int32_t minor, int32_t revision,
                                     int32_t build) {
  // In 64 bits and saturated: the parts may come from a damaged file.
  const int64_t v = int64_t{major} * 10000 + int64_t{minor} * 1000 + int64_t{revision} * 100 +
                    int64_t{build};
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

inline constexpr int32_t kProgramVersionPacked =
    PackVersion(kProgramVersionMajor, kProgramVersionMinor, kProgramVersionRevision,
                kProgramVersionBuild);

// The four parts of a packed version.
inline constexpr void DecodeVersion(int32_t packed, int32_t parts[4]) {
  parts[0] = packed / 10000;
  parts[1] = packed % 10000 / 1000;
  parts[2] = packed % 1000 / 100;
  parts[3] = packed % 100;
}
