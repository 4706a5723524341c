// Formatting of numbers, times and time spans by a pattern the user writes,
// in the manner of spreadsheet formats. Month and day names and the decimal
// and thousands separators come from the locale data of a Windows locale id;
// times are broken down in UTC.
#pragma once

#include <cstdint>
#include <string>

#include "core/objmodel/values/zttypes.h"

// Rounds half away from zero to `digits` decimals (at most 15); a negative
// count returns x unchanged.
double RoundToDigits(double x, int32_t digits);

// Tokens H HH h hh m mm s ss M MM MMM MMMM d dd ddd dddd t tt y yy yyyy;
// "{...}" and '...' are literal. False (out empty) when an apostrophe
// section is not closed.
bool FormatTimeByPattern(UTime time, const wchar_t* pattern, uint32_t localeId, std::wstring& out);
// Totals D d H M S, components DD dd HH h hh MM m mm SS s ss. False (out
// empty) when an apostrophe section is not closed.
bool FormatTimeSpanByPattern(UTimeSpan span, const wchar_t* pattern, std::wstring& out);
// Placeholders 0 and #, "." decimal point, "," grouping or division by
// 1000, "%" percent; "{...}" and "..." are literal. The unset real
// (DBL_MAX) and non-finite values give the empty text.
std::wstring FormatNumberByPattern(double x, const wchar_t* pattern, uint32_t localeId);
