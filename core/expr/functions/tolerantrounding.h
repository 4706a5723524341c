// Integer parts of doubles that forgive the representation error of decimal
// fractions: a value within 0.000001 of an integer counts as that integer.
#pragma once

#include <cstdint>

// Toward zero; a value within 0.000001 of the next integer away from zero
// gives that integer. The caller keeps |x| below 2^63 (NaN excluded).
int64_t TruncateWithTolerance(double x);
// The ceiling; a value within 0.000001 above an integer gives that integer.
double CeilWithTolerance(double x);
