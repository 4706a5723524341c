// Double to 32-bit integer conversion of the scheduling arithmetic.
#pragma once

#include <cstdint>

// x toward zero, after a value less than 1e-6 below the next integer is moved
// up to it; a value outside the signed 32-bit range (or not a number) gives
// 2147483647, the unset marker.
int32_t TruncateDoubleToInt(double x);
// x toward zero when it lies in the signed 32-bit range, else the marker
// 2147483647 (no undefined conversion for any double).
int32_t TruncateToInt32OrMarker(double x);
