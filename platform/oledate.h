// Windows calendar records and OLE Automation dates, written from what the
// program expects of them: SYSTEMTIME (broken-down time, 16-bit fields),
// FILETIME (100-nanosecond intervals since 1601-01-01 00:00) and the OLE date
// (days since 1899-12-30 as a double, the fraction being the time of day).
// None of these know time zones: fields go in and come out as they are.
#pragma once

#include <cstdint>

struct SYSTEMTIME {
  uint16_t wYear;
  uint16_t wMonth;      // 1-12
  uint16_t wDayOfWeek;  // 0 = Sunday
  uint16_t wDay;
  uint16_t wHour;
  uint16_t wMinute;
  uint16_t wSecond;
  uint16_t wMilliseconds;
};

struct FILETIME {
  uint32_t dwLowDateTime;
  uint32_t dwHighDateTime;
};

using DATE = double;

namespace zt {

// OLE dates cover the years 100 to 9999.
inline constexpr double kOleDateMin = -657434.0;          // 0100-01-01
inline constexpr double kOleDateMax = 2958465.99999999;   // 9999-12-31 23:59:59
// FILETIME ticks per second, and ticks from 1601-01-01 to 1970-01-01.
inline constexpr int64_t kFileTimeTicksPerSecond = 10000000;
inline constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

// Fields -> OLE date; milliseconds and weekday are ignored. False (out
// unchanged) for a year outside 100..9999 or a field out of its range.
bool SystemTimeToVariantTime(const SYSTEMTIME& st, double* date);
// OLE date -> fields, rounded to the nearest whole second (a negative date
// counts its fraction forwards from the day it names). Milliseconds 0. False
// for NaN or a date outside kOleDateMin..kOleDateMax.
bool VariantTimeToSystemTime(double date, SYSTEMTIME* st);

// FILETIME -> fields (weekday and milliseconds set). False for a value at or
// above 2^63 or beyond the year 30827.
bool FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st);
// Fields -> FILETIME; weekday ignored. False for a year outside 1601..30827
// or a field out of its range.
bool SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft);

// Days of a month (1-12) of a proleptic Gregorian year; 0 for a bad month.
int DaysInMonthOfYear(int year, int month);
// Days from 1970-01-01 to the date (proleptic Gregorian, any year).
int64_t DaysFromCivil(int64_t year, int month, int day);
// The date of a day count from 1970-01-01.
void CivilFromDays(int64_t days, int64_t* year, int* month, int* day);

}  // namespace zt
