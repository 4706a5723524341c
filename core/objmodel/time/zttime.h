// Times (UTime), spans (UTimeSpan) and times of day: calendar parts, the
// conversions to and from calendar fields, SYSTEMTIME records and OLE dates,
// reading typed dates and times in the three date orders, and the texts of
// times and spans.
//
// Calendar fields are always UTC fields (wall-clock times are stored as if
// they were UTC). Negative times count as 1970-01-01 00:00:00 in every
// calendar routine.
#pragma once

#include "core/objmodel/values/zttypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct tm;
struct SYSTEMTIME;

// Date order of typed and written dates (the locale definition's DateFormat).
enum TDateFormat : int32_t {
  kDateFormatYMD = 0,
  kDateFormatMDY = 1,
  kDateFormatDMY = 2,
};

// ParseDate error codes.
inline constexpr int kParseDateNotADate = -1;
inline constexpr int kParseDateOk = 0;
inline constexpr int kParseDateBefore1970 = -2;
inline constexpr int kParseDateYear2038OrLater = -3;

// Date-completion defaults: they complete a date typed without its year,
// month or day. 2008-02-01 until the project sets its current time. Safe to
// read from any thread while the main thread sets them.
inline constexpr int kDefaultCompletionYear = 2008;
inline constexpr int kDefaultCompletionMonth = 2;
inline constexpr int kDefaultCompletionDay = 1;
void SetDateCompletionDefaults(int year, int month, int day);
// The year, month and day of a time (what the project does with its current time).
void SetDateCompletionDefaultsFromTime(UTime t);
void GetDateCompletionDefaults(int* year, int* month, int* day);

// Calendar parts.
int GetTimeYear(UTime t);
int GetTimeMonth(UTime t);    // 1-12
int GetTimeDay(UTime t);      // 1-31
int GetTimeHour(UTime t);
int GetTimeMinute(UTime t);
int GetTimeSecond(UTime t);
int GetTimeWeekday(UTime t);  // 0 = Sunday
int GetDaysInMonthOfTime(UTime t);
int GetDaysInMonth(int year, int monthIndex);  // monthIndex 0-11; 0 outside

// Conversions.
// Fills `fields` with the UTC fields of t; leaves it unchanged for t < 0.
void TimeToCalendarFields(struct tm& fields, UTime t);
// UTC fields -> time; out-of-range fields are carried (as timegm does). A
// result below 0, or one that does not fit 32 bits, gives INT_MIN.
UTime CalendarFieldsToTime(const struct tm& fields);
UTime MakeTime(int year, int month, int day, int hour, int minute, int second);
SYSTEMTIME TimeToSystemTime(UTime t);
UTime SystemTimeToTime(const SYSTEMTIME& systemTime);
// 0.0 outside kTimeShowMin..kTimeShowMax.
double TimeToOleDate(UTime t);
// 0.0 gives 0; a date before 1970, past 2038 or not a date gives INT_MIN.
UTime OleDateToTime(double date);
// yyyymmdd.hhmmss as a double.
double TimeToDecimalStamp(UTime t);
// Local wall-clock now from the process clock (platform/clock.h); INT_MAX
// when now does not fit a UTime.
UTime GetCurrentLocalTime();

// Reading. The cursor is advanced; out is changed only on success.
bool ParseDate(UTime* out, const wchar_t** cursor, int32_t dateOrder, int* error = nullptr);
bool ParseTimeOfDay(TimeOfDay* out, const wchar_t** cursor);
// out := INT_MAX; then a date, plus a time of day when text remains (a time
// part that fails keeps the date alone). True when a date was read.
bool ParseDateTime(UTime* out, const wchar_t* text, int32_t dateOrder);
// A date and, when text remains, a time of day that must then be read. When
// the time fails, out keeps the date, the cursor stays where it was and the
// result is false.
bool ParseDateTimeAt(UTime* out, const wchar_t** cursor, int32_t dateOrder, int* error = nullptr);

// Writing.
// "%Y/%m/%d %X" (order 0 and any other), "%m/%d/%Y %X" (1), "%d/%m/%Y %X" (2),
// without " %X" when dateOnly; %X is "HH:MM:SS". Empty outside
// kTimeShowMin..kTimeShowMax or when it does not fit. Returns buffer.
wchar_t* FormatTime(UTime t, wchar_t* buffer, std::size_t size, int32_t dateOrder, bool dateOnly);
// The same text as a string (at most 255 characters).
std::wstring FormatTimeToString(UTime t, int32_t dateOrder, bool dateOnly);
// A strftime pattern, C conventions; empty outside kTimeSetMin..kTimeSetMax.
wchar_t* FormatTimePattern(UTime t, wchar_t* buffer, std::size_t size, const wchar_t* pattern);
// "1D2h3m4s"; "" for INT_MAX; minutesOnly prints whole minutes below an hour
// as a bare number.
std::wstring FormatTimeSpan(UTimeSpan span, bool minutesOnly);
// Directives %D %H %M %S (two digits, or bare with '#': %#H), %d %h %m %s
// (totals). Any other directive gives "".
std::wstring FormatTimeSpanPattern(UTimeSpan span, const wchar_t* pattern);
