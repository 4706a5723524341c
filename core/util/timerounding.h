// Rounding of times and integers to whole multiples of a unit, in place.
// Remainders are those of truncating 32-bit division (the dividend's sign).
#pragma once

#include <cstdint>

int32_t& RoundUpToMultiple(int32_t& value, int32_t unit);
int32_t& RoundDownToMultiple(int32_t& value, int32_t unit);
// Units of a day or more count from origin; shorter units from the start of
// the day.
int32_t& RoundTimeUpToUnit(int32_t& time, int32_t unit, int32_t origin);
// Units of a day or more count from origin; shorter units from time 0.
int32_t& RoundTimeDownToUnit(int32_t& time, int32_t unit, int32_t origin);
