#include "core/util/truncatedouble.h"

#include <cmath>
#include <cstdint>

int32_t TruncateToInt32OrMarker(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MAX;
  return static_cast<int32_t>(x);
}

int32_t TruncateDoubleToInt(double x) {
  if (std::isnan(x)) return INT32_MAX;
  const double whole = std::trunc(x);
  double adjusted = x;
  // A fraction above 0.999999 counts as the next integer (away from the
  // truncation direction for positive values only).
  if (x > 0 && x - whole > 0.999999) adjusted = whole + 1.0;
  return TruncateToInt32OrMarker(adjusted);
}
