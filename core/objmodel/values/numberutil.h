// Number texts (the shortest decimal form of a double, integer texts), rounding
// to a step, file times as text, unique codes and elapsed time. All texts are
// locale-free: "." unless a caller passes the decimal-comma mode.
#pragma once

#include "core/objmodel/values/ztstringpool.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct FILETIME;

// Decimal mark of value texts (the locale definition's number format).
inline constexpr int kDecimalModePoint = 0;
inline constexpr int kDecimalModeComma = 1;

// Buffer the Float8 value text routines work with (510 characters).
inline constexpr std::size_t kRealTextBufferSize = 511;

// Shortest decimal text with at most eight decimals: "0" below 1e-6 in
// magnitude, rounding half away from zero at the eighth decimal. Returns buffer.
wchar_t* FormatReal(wchar_t* buffer, std::size_t size, double x);
// "%.8lf" with trailing zeros (and a bare point) removed. Returns buffer.
wchar_t* FormatRealFixed(wchar_t* buffer, std::size_t size, double x);

// Status of a value text reader: 0 read, 1 empty (DBL_MAX), -1 not readable.
struct RealParseResult {
  int status = 0;
  double value = 0.0;
};
// Reads one token (ReadToken) as a Float8 value; `stop` gets the delimiter
// that ended it.
void ParseRealValueText(RealParseResult* result, const wchar_t** cursor, const wchar_t* delimiters,
                        wchar_t* stop, int decimalMode);
// Appends the FormatReal text of x (nothing for DBL_MAX) to the zero-terminated
// text in buffer, which holds `size` characters. Returns the end of the text,
// null for a null buffer.
wchar_t* FormatRealValueText(double x, wchar_t* buffer, std::size_t size, int decimalMode);

std::wstring FormatIntGrouped(int32_t value);  // 1,234,567
std::wstring IntToText(int32_t value);
std::wstring Int64ToText(int64_t value);

double RoundToMultiple(double a, double step);
int32_t RoundIntToMultiple(int32_t a, int32_t step);

// "%Y/%m/%d HH:MM:SS" of the FILETIME's fields; "" outside the time range.
std::wstring FileTimeToText(const FILETIME& fileTime);
// A date (year-month-day) and an optional time of day -> FILETIME. False when
// either does not read.
bool TextToFileTime(const wchar_t* text, FILETIME* fileTime);

// A new GUID in registry form, interned.
InternedString CreateGuidCode();

// Clock reading in 100-nanosecond units (monotonic); returns ticks.
int64_t& GetTicks(int64_t& ticks);
// Seconds since a GetTicks reading, in whole milliseconds.
double ElapsedSeconds(int64_t ticks);
