#include "platform/oledate.h"

#include <cmath>

namespace zt {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1899-12-30 (OLE day 0) to 1970-01-01.
constexpr int64_t kOleDaysBefore1970 = 25569;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeDaysBefore1970 = 134774;

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int WeekdayOfDays(int64_t days)
{
    // 1970-01-01 was a Thursday.
    int64_t w = (days + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

bool FieldsValid(const SYSTEMTIME& st, int minYear, int maxYear)
{
    if (st.wYear < minYear || st.wYear > maxYear || st.wMonth < 1 || st.wMonth > 12)
        return false;
    if (st.wDay < 1 || st.wDay > DaysInMonthOfYear(st.wYear, st.wMonth))
        return false;
    return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60;
}

void FillFromDaysAndSeconds(int64_t days, int64_t secondsOfDay, SYSTEMTIME* st)
{
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, &year, &month, &day);
    st->wYear = static_cast<uint16_t>(year);
    st->wMonth = static_cast<uint16_t>(month);
    st->wDay = static_cast<uint16_t>(day);
    st->wDayOfWeek = static_cast<uint16_t>(WeekdayOfDays(days));
    st->wHour = static_cast<uint16_t>(secondsOfDay / 3600);
    st->wMinute = static_cast<uint16_t>(secondsOfDay % 3600 / 60);
    st->wSecond = static_cast<uint16_t>(secondsOfDay % 60);
    st->wMilliseconds = 0;
}

}  // namespace

int DaysInMonthOfYear(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return kDays[month - 1];
}

// Howard Hinnant's days-from-civil, exact for the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t* year, int* month, int* day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

bool SystemTimeToVariantTime(const SYSTEMTIME& st, double* date)
{
    if (date == nullptr || !FieldsValid(st, 100, 9999))
        return false;
    const int64_t oleDay = DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kOleDaysBefore1970;
    const double fraction = (st.wHour * 3600.0 + st.wMinute * 60.0 + st.wSecond) / kSecondsPerDay;
    // Before day 0 the fraction still counts forwards from the day's start,
    // so it is written with the day's sign: -1.25 is 1899-12-29 06:00.
    *date = oleDay < 0 ? static_cast<double>(oleDay) - fraction : static_cast<double>(oleDay) + fraction;
    return true;
}

bool VariantTimeToSystemTime(double date, SYSTEMTIME* st)
{
    if (st == nullptr || std::isnan(date) || date < kOleDateMin || date > kOleDateMax)
        return false;
    const double dayPart = std::trunc(date);
    const double fraction = std::fabs(date - dayPart);
    int64_t days = static_cast<int64_t>(dayPart) - kOleDaysBefore1970;
    int64_t seconds = std::llround(fraction * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++days;
    }
    FillFromDaysAndSeconds(days, seconds, st);
    return true;
}

bool FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st)
{
    if (ft == nullptr || st == nullptr)
        return false;
    const uint64_t ticks = (static_cast<uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
    if (ticks >= (uint64_t{1} << 63))
        return false;
    const int64_t totalSeconds = static_cast<int64_t>(ticks / kFileTimeTicksPerSecond);
    const int64_t days = totalSeconds / kSecondsPerDay - kFileTimeDaysBefore1970;
    FillFromDaysAndSeconds(days, totalSeconds % kSecondsPerDay, st);
    st->wMilliseconds = static_cast<uint16_t>(ticks % kFileTimeTicksPerSecond / 10000);
    return true;
}

bool SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft)
{
    if (st == nullptr || ft == nullptr || !FieldsValid(*st, 1601, 30827) || st->wMilliseconds > 999)
        return false;
    const int64_t days = DaysFromCivil(st->wYear, st->wMonth, st->wDay) + kFileTimeDaysBefore1970;
    const int64_t seconds = days * kSecondsPerDay + st->wHour * 3600 + st->wMinute * 60 + st->wSecond;
    const uint64_t ticks = static_cast<uint64_t>(seconds) * kFileTimeTicksPerSecond +
                           static_cast<uint64_t>(st->wMilliseconds) * 10000;
    ft->dwLowDateTime = static_cast<uint32_t>(ticks & 0xFFFFFFFFu);
    ft->dwHighDateTime = static_cast<uint32_t>(ticks >> 32);
    return true;
}

}  // namespace zt
