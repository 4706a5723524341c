// The numeric functions: elementary functions, the two normalisations into
// 0..1, decimal rounding with a tolerance, and colours from components.
#include <cmath>

#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/tolerantrounding.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// Domain errors leave the result alone; the call's value becomes invalid.
constexpr int32_t kMathDomainError = -1;

const double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Multiplied, never divided by: the nearest doubles to the decimal fractions.
const double kTenths[16] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                            1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

// |y| of 2^63 or more is integral already (and NaN stays NaN): such a value
// is kept as it is instead of an undefined conversion to 64 bits.
bool FitsInt64(double y) { return std::fabs(y) < 9223372036854775808.0; }

template <typename F>
double ScaleRound(double x, int digits, F integral) {
  const int k = digits >= 0 ? (digits < 15 ? digits : 15)
                            : (digits > -15 ? -digits : 15);
  const double y = digits >= 0 ? x * kPowersOfTen[k] : x * kTenths[k];
  const double f = FitsInt64(y) ? integral(y) : y;
  return digits >= 0 ? f * kTenths[k] : f * kPowersOfTen[k];
}

int32_t Float(CZTValue& out, double value) {
  out.SetFloat8(value);
  return 0;
}

}  // namespace

int32_t Func_Ln::Invoke(CZTValue& out, double x) {
  if (x <= 0) return kMathDomainError;
  return Float(out, std::log(x));
}
int32_t Func_Log::Invoke(CZTValue& out, double x) {
  if (x <= 0) return kMathDomainError;
  return Float(out, std::log10(x));
}
int32_t Func_Sin::Invoke(CZTValue& out, double x) { return Float(out, std::sin(x)); }
int32_t Func_Cos::Invoke(CZTValue& out, double x) { return Float(out, std::cos(x)); }
int32_t Func_Tan::Invoke(CZTValue& out, double x) { return Float(out, std::tan(x)); }
int32_t Func_Exp::Invoke(CZTValue& out, double x) { return Float(out, std::exp(x)); }
int32_t Func_Abs::Invoke(CZTValue& out, double x) { return Float(out, std::fabs(x)); }
int32_t Func_Sqrt::Invoke(CZTValue& out, double x) {
  if (x < 0) return kMathDomainError;
  return Float(out, std::sqrt(x));
}
int32_t Func_Power::Invoke(CZTValue& out, double x, double y) { return Float(out, std::pow(x, y)); }
int32_t Func_NormalizeDescend::Invoke(CZTValue& out, double x) {
  return Float(out, x < 0 ? 1.0 : 1.0 / (x + 1.0));
}
int32_t Func_NormalizeAscend::Invoke(CZTValue& out, double x) {
  return Float(out, x < 0 ? 0.0 : x / (x + 1.0));
}

int32_t Func_Round::Invoke(CZTValue& out, double x, int digits) {
  return Float(out, ScaleRound(x, digits, [](double y) {
                 if (y > 0) return static_cast<double>(TruncateWithTolerance(y + 0.5));
                 if (y < 0) return static_cast<double>(TruncateWithTolerance(y - 0.5));
                 return 0.0;
               }));
}
int32_t Func_Truncate::Invoke(CZTValue& out, double x, int digits) {
  return Float(out, ScaleRound(x, digits, [](double y) {
                 return static_cast<double>(TruncateWithTolerance(y));
               }));
}
int32_t Func_RoundUp::Invoke(CZTValue& out, double x, int digits) {
  return Float(out, ScaleRound(x, digits, [](double y) { return CeilWithTolerance(y); }));
}

int32_t Func_RGB::Invoke(CZTValue& out, int red, int green, int blue) {
  // Red in the low byte; each component keeps its low 8 bits.
  const uint32_t color = (static_cast<uint32_t>(red) & 0xFF) |
                         ((static_cast<uint32_t>(green) & 0xFF) << 8) |
                         ((static_cast<uint32_t>(blue) & 0xFF) << 16);
  out.SetColor(static_cast<int32_t>(color));
  return 0;
}
