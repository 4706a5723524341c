// Scalar types shared by the whole object model.
#pragma once

#include <climits>
#include <cstdint>

// A point in time: seconds since 1970-01-01 00:00, wall-clock time stored as
// if it were UTC (the model has no time zones).
using UTime = int32_t;
// A duration in seconds.
using UTimeSpan = int32_t;

// Seconds since midnight.
using TimeOfDay = int32_t;

// "No time" / "no span" / "no time of day" markers.
inline constexpr UTime kTimeNotSet = INT_MAX;
inline constexpr UTimeSpan kTimeSpanNotSet = INT_MAX;
inline constexpr TimeOfDay kTimeOfDayNotSet = INT_MAX;

// A time is set inside this range...
inline constexpr UTime kTimeSetMin = 86400;
inline constexpr UTime kTimeSetMax = 2147397247;
// ...and shown, converted or accepted from text only inside this one.
inline constexpr UTime kTimeShowMin = 86401;
inline constexpr UTime kTimeShowMax = 2147397246;
