#include "core/expr/functions/tolerantrounding.h"

#include <cmath>

namespace {
constexpr double kTolerance = 0.000001;
constexpr double kBelowOne = 0.999999;

bool OutsideBand(double d) { return !(d > -kTolerance && d < kTolerance); }
}  // namespace

int64_t TruncateWithTolerance(double x) {
  const double b = std::fmod(x, kTolerance);
  double rounded = x - b;
  if (b >= 0.5 * kTolerance) rounded += kTolerance;
  const int64_t r = static_cast<int64_t>(rounded);
  const double rd = static_cast<double>(r);
  if (x > 0 && x > rd + kBelowOne && OutsideBand((x - rd - kBelowOne) * 1000000.0)) return r + 1;
  if (x < 0 && x < rd - kBelowOne && OutsideBand((rd - kBelowOne - x) * 1000000.0)) return r - 1;
  return r;
}

double CeilWithTolerance(double x) {
  const double i = std::trunc(x);
  if (x > 0 && x < i + kTolerance && OutsideBand((i + kTolerance - x) * 1000000.0))
    return std::floor(x);
  if (x < 0 && x < i - kBelowOne && OutsideBand((i - kBelowOne - x) * 1000000.0))
    return std::floor(x);
  if (x == 0) return x;
  return std::ceil(x);
}
