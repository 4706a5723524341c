// The date and time functions: now, times built from numbers, the parts of a
// time, the start and end of the day, week, month, hour or minute some steps
// away, and durations as minutes, hours or days.
//
// Calendar fields are UTC fields. Everything is computed in 64 bits; a time
// that leaves 0..INT32_MAX becomes the failure marker INT32_MIN.
#include <climits>
#include <ctime>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/tolerantrounding.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kDomainError = -1;
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 604800;
constexpr int64_t kFailedTime = INT32_MIN;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date, month 1..12.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t Checked(int64_t seconds) {
  return seconds < 0 || seconds > INT32_MAX ? kFailedTime : seconds;
}

// Fields read as UTC; out-of-range fields carry over as mktime does. Any int
// arguments are safe: the year is bounded before the day count.
int64_t TimeFromFields(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                       int64_t second) {
  year += FloorDiv(month - 1, 12);
  month = FloorMod(month - 1, 12) + 1;
  if (year > 3000 || year < -3000000) return kFailedTime;
  const int64_t days = DaysFromCivil(year, month, 1) + day - 1;
  return Checked(days * kDay + hour * 3600 + minute * 60 + second);
}

struct Date {
  int64_t year, month, day;
};

Date DateOf(int64_t t) {
  struct tm fields = {};
  TimeToCalendarFields(fields, static_cast<UTime>(t));
  return {fields.tm_year + 1900LL, fields.tm_mon + 1LL, static_cast<int64_t>(fields.tm_mday)};
}

int64_t OnDate(const Date& d, int64_t secondsOfDay) {
  return TimeFromFields(d.year, d.month, d.day, secondsOfDay / 3600, secondsOfDay % 3600 / 60,
                        secondsOfDay % 60);
}

int64_t Weekday(int64_t u) { return (FloorMod(u, kWeek) / kDay + 4) % 7; }

int DaysInMonth(int64_t year, int64_t month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The project's day start and whether the hours before it belong to the day
// before; a root without a project has neither.
struct DaySettings {
  int64_t start = 0;      // seconds after midnight, as set
  int64_t clockTime = 0;  // start mod 86400
  bool demarcation = false;
  bool BeforeStart(int64_t t) const { return demarcation && t % kDay < start; }
};

DaySettings ReadDaySettings() {
  DaySettings settings;
  CZTRootObject* root = GetRootObject();
  const CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project) return settings;
  const TimeOfDay start = project->GetDayStartTime();
  settings.start = start == kTimeOfDayNotSet ? 0 : start;
  settings.clockTime = FloorMod(settings.start, kDay);
  settings.demarcation = project->GetDayDemarcationTimeIsAppliedInInternalFunctions() == 1;
  return settings;
}

bool IsPeriodTime(UTime t) { return t >= kTimeShowMin && t <= kTimeShowMax; }
bool IsValidTime(int64_t t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

// Stores a computed period time: a failed step or a value outside 32 bits
// is the failure marker.
int32_t StoreTime(CZTValue& out, int64_t t) {
  out.SetTime(static_cast<UTime>(Checked(t)));
  return 0;
}

int32_t PeriodDomainError(CZTValue& out) {
  out.Reset();
  return kDomainError;
}

int64_t StartOfDay(UTime t, const DaySettings& s) {
  const int64_t start = OnDate(DateOf(t), s.clockTime);
  return s.BeforeStart(t) ? start - kDay : start;
}

int64_t Plus(int64_t t, int64_t n, int64_t unit) {
  return t == kFailedTime ? kFailedTime : t + n * unit;
}

int32_t Part(CZTValue& out, UTime t, int64_t value) {
  if (t < 0) return kDomainError;
  out.SetInt4(static_cast<int32_t>(value));
  return 0;
}

int32_t TimeOrEmpty(CZTValue& out, int64_t t) {
  if (IsValidTime(t)) {
    out.SetTime(static_cast<UTime>(t));
  } else {
    out.Reset();
  }
  return 0;
}

}  // namespace

int32_t Func_Now::Invoke(CZTValue& out) {
  out.SetTime(GetCurrentLocalTime());
  return 0;
}

int32_t Func_DateS::Invoke(CZTValue& out, int year, int month, int day) {
  return TimeOrEmpty(out, TimeFromFields(year, month, day, 0, 0, 0));
}

int32_t Func_DateF::Invoke(CZTValue& out, int year, int month, int day, int hour, int minute,
                           int second) {
  return TimeOrEmpty(out, TimeFromFields(year, month, day, hour, minute, second));
}

int32_t Func_DateT::Invoke(CZTValue& out, int year, int month, int day, UTimeSpan span) {
  const int64_t t = TimeFromFields(year, month, day, 0, 0, 0);
  if (!IsValidTime(t) || span == kTimeSpanNotSet) return TimeOrEmpty(out, kFailedTime);
  return TimeOrEmpty(out, t + span);
}

int32_t Func_GetYearPart::Invoke(CZTValue& out, UTime t) { return Part(out, t, GetTimeYear(t)); }
int32_t Func_GetMonthPart::Invoke(CZTValue& out, UTime t) { return Part(out, t, GetTimeMonth(t)); }
int32_t Func_GetDayPart::Invoke(CZTValue& out, UTime t) { return Part(out, t, GetTimeDay(t)); }
int32_t Func_GetHourPart::Invoke(CZTValue& out, UTime t) { return Part(out, t, t % kDay / 3600); }
int32_t Func_GetMinutePart::Invoke(CZTValue& out, UTime t) { return Part(out, t, t % 3600 / 60); }
int32_t Func_GetSecondPart::Invoke(CZTValue& out, UTime t) { return Part(out, t, t % 60); }

int32_t Func_GetTimePart::Invoke(CZTValue& out, UTime t) {
  if (IsValidTime(t)) {
    out.SetTimeSpan(static_cast<UTimeSpan>(t % kDay));
  } else {
    out.Reset();
  }
  return 0;
}

int32_t Func_StartOfNextDay::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  return StoreTime(out, Plus(StartOfDay(t, ReadDaySettings()), n, kDay));
}

int32_t Func_EndOfNextDay::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const DaySettings s = ReadDaySettings();
  const Date date = DateOf(t);
  if (s.clockTime == 0) return StoreTime(out, Plus(OnDate(date, kDay - 1), n, kDay));
  const int64_t end = Plus(OnDate(date, s.clockTime - 1), n + 1LL, kDay);
  return StoreTime(out, s.BeforeStart(t) ? Plus(end, -1, kDay) : end);
}

int32_t Func_StartOfNextWeek::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const int64_t start = StartOfDay(t, ReadDaySettings());
  const int64_t w = Weekday(start);
  const int64_t monday = start - (w == 0 ? 6 : w - 1) * kDay;
  return StoreTime(out, Plus(monday, n, kWeek));
}

int32_t Func_EndOfNextWeek::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const DaySettings s = ReadDaySettings();
  const Date date = DateOf(t);
  const bool midnight = s.clockTime == 0;
  int64_t d = OnDate(date, midnight ? kDay - 1 : s.clockTime - 1);
  if (!midnight && s.BeforeStart(t)) d -= kDay;
  // At midnight the weekday is t's own; otherwise that of the shifted end.
  const int64_t w = Weekday(midnight ? t : d);
  if (w != 0) d += (7 - w) * kDay;
  const int64_t end = Plus(d, n, kWeek);
  return StoreTime(out, midnight ? end : Plus(end, 1, kDay));
}

int32_t Func_StartOfNextMonth::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const DaySettings s = ReadDaySettings();
  const int64_t start = StartOfDay(t, s);
  if (start < 0) return StoreTime(out, kFailedTime);
  const Date b = DateOf(start);
  return StoreTime(out, TimeFromFields(b.year + n / 12, b.month + n % 12, 1, s.clockTime / 3600,
                                       s.clockTime % 3600 / 60, s.clockTime % 60));
}

int32_t Func_EndOfNextMonth::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const DaySettings s = ReadDaySettings();
  const bool midnight = s.clockTime == 0;
  const int64_t e = midnight ? kDay - 1 : s.clockTime - 1;
  int64_t v = OnDate(DateOf(t), e);
  if (s.BeforeStart(t)) v -= kDay;
  if (v < 0) return StoreTime(out, kFailedTime);
  const Date vd = DateOf(v);
  const int64_t first = TimeFromFields(vd.year + n / 12, vd.month + n % 12, 1, 0, 0, e);
  if (first == kFailedTime) return StoreTime(out, kFailedTime);
  const Date fd = DateOf(first);
  const int64_t last = OnDate({fd.year, fd.month, DaysInMonth(fd.year, fd.month)}, e);
  return StoreTime(out, midnight ? last : Plus(last, 1, kDay));
}

int32_t Func_StartOfNextHour::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const Date d = DateOf(t);
  return StoreTime(out, TimeFromFields(d.year, d.month, d.day, t % kDay / 3600 + n, 0, 0));
}

int32_t Func_EndOfNextHour::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const Date d = DateOf(t);
  return StoreTime(out, TimeFromFields(d.year, d.month, d.day, t % kDay / 3600 + n, 59, 59));
}

int32_t Func_StartOfNextMinute::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const Date d = DateOf(t);
  return StoreTime(out, TimeFromFields(d.year, d.month, d.day, t % kDay / 3600,
                                       t % 3600 / 60 + n, 0));
}

int32_t Func_EndOfNextMinute::Invoke(CZTValue& out, UTime t, int n) {
  if (!IsPeriodTime(t)) return PeriodDomainError(out);
  const Date d = DateOf(t);
  return StoreTime(out, TimeFromFields(d.year, d.month, d.day, t % kDay / 3600,
                                       t % 3600 / 60 + n, 59));
}

int32_t Func_ConvertTime::Invoke(CZTValue& out, UTimeSpan span, InCodeText unit) {
  if (span == kTimeSpanNotSet) {
    out.Reset();
    return 0;
  }
  double value = span;
  if (unit.size() == 1) {
    switch (unit[0]) {
      case L'm': value = static_cast<double>(TruncateWithTolerance(span / 60.0)); break;
      case L'h': value = static_cast<double>(TruncateWithTolerance(span / 3600.0)); break;
      case L'd': value = static_cast<double>(TruncateWithTolerance(span / 86400.0)); break;
      case L'M': value = CeilWithTolerance(span / 60.0); break;
      case L'H': value = CeilWithTolerance(span / 3600.0); break;
      case L'D': value = CeilWithTolerance(span / 86400.0); break;
      default: break;
    }
  }
  out.SetFloat8(value);
  return 0;
}
