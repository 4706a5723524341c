#include "core/objmodel/time/zttime.h"

#include "platform/clock.h"
#include "platform/collate.h"
#include "platform/oledate.h"

#include <atomic>
#include <climits>
#include <ctime>
#include <cwchar>
#include <locale.h>
#include <wchar.h>

namespace {

constexpr int64_t kSecondsInDay = 86400;
// Caps a number being typed so that long digit runs cannot overflow; any
// value this large is rejected later anyway.
constexpr int64_t kTypedNumberCap = 1000000000;

// The completion date packed into one word, so a reader on another thread
// never sees a year of one setting with the day of another.
int64_t PackDate(int year, int month, int day)
{
    return (static_cast<int64_t>(year) << 32) | (static_cast<int64_t>(month & 0xFFFF) << 16) |
           static_cast<int64_t>(day & 0xFFFF);
}

std::atomic<int64_t> g_completionDate{
    PackDate(kDefaultCompletionYear, kDefaultCompletionMonth, kDefaultCompletionDay)};

// The C library's conventions, whatever the process locale is.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

struct tm Fields(UTime t)
{
    struct tm fields = {};
    const time_t seconds = t < 0 ? 0 : t;
    gmtime_r(&seconds, &fields);
    return fields;
}

// Days and seconds past the start of 1970 in 64 bits -> UTime, or INT_MIN
// when the result is negative or does not fit.
UTime CheckedTime(int64_t seconds)
{
    if (seconds < 0 || seconds > INT_MAX)
        return INT_MIN;
    return static_cast<UTime>(seconds);
}

int TwoDigits(const int* d, int i) { return d[i] * 10 + d[i + 1]; }
int ThreeDigits(const int* d, int i) { return d[i] * 100 + d[i + 1] * 10 + d[i + 2]; }
int FourDigits(const int* d, int i) { return d[i] * 1000 + ThreeDigits(d, i + 1); }

void AppendNumber(std::wstring& out, int64_t value, bool twoDigits)
{
    if (twoDigits && value < 10)
        out += L'0';
    out += std::to_wstring(value);
}

}  // namespace

void SetDateCompletionDefaults(int year, int month, int day)
{
    g_completionDate.store(PackDate(year, month, day), std::memory_order_relaxed);
}

void SetDateCompletionDefaultsFromTime(UTime t)
{
    SetDateCompletionDefaults(GetTimeYear(t), GetTimeMonth(t), GetTimeDay(t));
}

void GetDateCompletionDefaults(int* year, int* month, int* day)
{
    const int64_t packed = g_completionDate.load(std::memory_order_relaxed);
    if (year != nullptr)
        *year = static_cast<int>(packed >> 32);
    if (month != nullptr)
        *month = static_cast<int>((packed >> 16) & 0xFFFF);
    if (day != nullptr)
        *day = static_cast<int>(packed & 0xFFFF);
}

int GetTimeYear(UTime t) { return Fields(t).tm_year + 1900; }
int GetTimeMonth(UTime t) { return Fields(t).tm_mon + 1; }
int GetTimeDay(UTime t) { return Fields(t).tm_mday; }
int GetTimeHour(UTime t) { return t < 0 ? 0 : t % 86400 / 3600; }
int GetTimeMinute(UTime t) { return t < 0 ? 0 : t % 3600 / 60; }
int GetTimeSecond(UTime t) { return t < 0 ? 0 : t % 60; }
int GetTimeWeekday(UTime t) { return t < 0 ? 4 : (t % 604800 / 86400 + 4) % 7; }

int GetDaysInMonthOfTime(UTime t)
{
    const struct tm fields = Fields(t);
    return zt::DaysInMonthOfYear(fields.tm_year + 1900, fields.tm_mon + 1);
}

int GetDaysInMonth(int year, int monthIndex) { return zt::DaysInMonthOfYear(year, monthIndex + 1); }

void TimeToCalendarFields(struct tm& fields, UTime t)
{
    if (t < 0)
        return;
    const time_t seconds = t;
    gmtime_r(&seconds, &fields);
}

UTime CalendarFieldsToTime(const struct tm& fields)
{
    struct tm copy = fields;
    copy.tm_isdst = 0;
    const time_t seconds = timegm(&copy);
    return CheckedTime(static_cast<int64_t>(seconds));
}

UTime MakeTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm fields = {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return CalendarFieldsToTime(fields);
}

SYSTEMTIME TimeToSystemTime(UTime t)
{
    const struct tm fields = Fields(t);
    SYSTEMTIME st = {};
    st.wYear = static_cast<uint16_t>(fields.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(fields.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(fields.tm_wday);
    st.wDay = static_cast<uint16_t>(fields.tm_mday);
    st.wHour = static_cast<uint16_t>(fields.tm_hour);
    st.wMinute = static_cast<uint16_t>(fields.tm_min);
    st.wSecond = static_cast<uint16_t>(fields.tm_sec);
    st.wMilliseconds = 0;
    return st;
}

UTime SystemTimeToTime(const SYSTEMTIME& systemTime)
{
    return MakeTime(systemTime.wYear, systemTime.wMonth, systemTime.wDay, systemTime.wHour,
                    systemTime.wMinute, systemTime.wSecond);
}

double TimeToOleDate(UTime t)
{
    if (t < kTimeShowMin || t > kTimeShowMax)
        return 0.0;
    double date = 0.0;
    return zt::SystemTimeToVariantTime(TimeToSystemTime(t), &date) ? date : 0.0;
}

UTime OleDateToTime(double date)
{
    if (date == 0.0)
        return 0;
    SYSTEMTIME st = {};
    if (!zt::VariantTimeToSystemTime(date, &st))
        return INT_MIN;
    return SystemTimeToTime(st);
}

double TimeToDecimalStamp(UTime t)
{
    const struct tm f = Fields(t);
    const double day = (f.tm_year + 1900) * 10000.0 + (f.tm_mon + 1) * 100.0 + f.tm_mday;
    return day + f.tm_hour / 100.0 + f.tm_min / 10000.0 + f.tm_sec / 1000000.0;
}

UTime GetCurrentLocalTime()
{
    const int64_t now = zt::LocalNowSeconds();
    if (now < INT_MIN || now > INT_MAX)
        return kTimeNotSet;
    return static_cast<UTime>(now);
}

bool ParseDate(UTime* out, const wchar_t** cursor, int32_t dateOrder, int* error)
{
    if (error != nullptr)
        *error = kParseDateNotADate;
    if (out == nullptr || cursor == nullptr || *cursor == nullptr)
        return false;
    const wchar_t* p = *cursor;
    while (*p != 0 && zt::IsSpaceChar(*p))
        ++p;
    const wchar_t* const begin = p;

    int defaultYear = 0;
    int defaultMonth = 0;
    int defaultDay = 0;
    GetDateCompletionDefaults(&defaultYear, &defaultMonth, &defaultDay);

    int64_t field[3] = {0, 0, 0};
    int slashes = 0;
    std::size_t count = 0;  // characters read, slashes included
    int d[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    bool timeOnly = false;
    for (;; ++p) {
        const wchar_t c = *p;
        if (c == L'/') {
            if (slashes == 2) {
                *cursor = p;
                return false;
            }
            ++slashes;
            ++count;
        } else if (c >= L'0' && c <= L'9') {
            if (field[slashes] < kTypedNumberCap)
                field[slashes] = field[slashes] * 10 + (c - L'0');
            if (count < 8)
                d[count] = c - L'0';
            ++count;
        } else if (c == 0 || c == L' ') {
            break;
        } else if (c == L':') {
            timeOnly = true;
            break;
        } else {
            *cursor = p;
            return false;
        }
    }
    *cursor = timeOnly ? begin : p;

    const bool dmy = dateOrder == kDateFormatDMY;
    const bool mdy = dateOrder == kDateFormatMDY;
    int64_t year = defaultYear;
    int64_t month = defaultMonth;
    int64_t day = defaultDay;
    if (timeOnly) {
        // A time of day alone: the date is the default date.
    } else if (slashes == 1) {
        month = dmy ? field[1] : field[0];
        day = dmy ? field[0] : field[1];
    } else if (slashes == 2) {
        if (mdy) {
            month = field[0], day = field[1], year = field[2];
        } else if (dmy) {
            day = field[0], month = field[1], year = field[2];
        } else {
            year = field[0], month = field[1], day = field[2];
        }
    } else {
        const int decade = defaultYear / 10 * 10;
        auto twoDigitYear = [defaultYear](int digits) {
            const int y = defaultYear / 100 * 100 + digits;
            return y >= 2070 ? y - 100 : y;
        };
        auto threeDigitYear = [](int digits) { return digits + (digits / 100 == 9 ? 1000 : 2000); };
        switch (count) {
        case 0:
            break;
        case 1:
            day = d[0];
            break;
        case 2:
            if (GetDaysInMonth(defaultYear, defaultMonth - 1) >= TwoDigits(d, 0)) {
                day = TwoDigits(d, 0);
            } else {
                month = dmy ? d[1] : d[0];
                day = dmy ? d[0] : d[1];
            }
            break;
        case 3:
            if (dmy) {
                if (d[2] == 0)
                    return false;
                if (GetDaysInMonth(defaultYear, d[2] - 1) < TwoDigits(d, 0)) {
                    day = d[0], month = TwoDigits(d, 1);
                } else {
                    day = TwoDigits(d, 0), month = d[2];
                }
            } else if (d[0] != 0 && GetDaysInMonth(defaultYear, d[0] - 1) >= TwoDigits(d, 1)) {
                month = d[0], day = TwoDigits(d, 1);
            } else {
                month = TwoDigits(d, 0), day = d[2];
            }
            break;
        case 4:
            month = dmy ? TwoDigits(d, 2) : TwoDigits(d, 0);
            day = dmy ? TwoDigits(d, 0) : TwoDigits(d, 2);
            break;
        case 5:
        case 6:
        case 7:
        case 8: {
            const int n = static_cast<int>(count);
            const int yearDigits = n - 4;
            auto readYear = [&](int at) -> int64_t {
                switch (yearDigits) {
                case 1: return decade + d[at];
                case 2: return twoDigitYear(TwoDigits(d, at));
                case 3: return threeDigitYear(ThreeDigits(d, at));
                default: return FourDigits(d, at);
                }
            };
            if (!mdy && !dmy) {
                year = readYear(0), month = TwoDigits(d, yearDigits), day = TwoDigits(d, yearDigits + 2);
            } else {
                month = mdy ? TwoDigits(d, 0) : TwoDigits(d, 2);
                day = mdy ? TwoDigits(d, 2) : TwoDigits(d, 0);
                year = readYear(4);
            }
            if (n == 8 && year < 1970)
                return false;
            break;
        }
        default:
            return false;
        }
    }

    if (year >= 2038) {
        if (error != nullptr)
            *error = kParseDateYear2038OrLater;
        return false;
    }
    if (month < 1 || month > 13)
        return false;
    int64_t relativeYear = year;
    if (year >= 1900)
        relativeYear = year - 1900;
    else if (year < 70)
        relativeYear = year + 100;
    if (relativeYear >= 138) {
        // Years the program cannot hold stand for its last whole year.
        year = 2037, month = 12, day = 31;
    } else {
        if (month > 12 || day < 1)
            return false;
        year = relativeYear + 1900;
        if (day > GetDaysInMonth(static_cast<int>(year), static_cast<int>(month) - 1))
            return false;
    }
    const int64_t seconds = zt::DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) * kSecondsInDay;
    if (seconds < 0) {
        if (error != nullptr)
            *error = kParseDateBefore1970;
        return false;
    }
    if (error != nullptr)
        *error = kParseDateOk;
    *out = static_cast<UTime>(seconds);
    return true;
}

bool ParseTimeOfDay(TimeOfDay* out, const wchar_t** cursor)
{
    if (out == nullptr || cursor == nullptr || *cursor == nullptr)
        return false;
    const wchar_t* p = *cursor;
    while (*p != 0 && zt::IsSpaceChar(*p))
        ++p;
    int64_t value[3] = {0, 0, 0};
    int field = 0;
    int digits = 0;
    int colons = 0;
    for (;; ++p) {
        const wchar_t c = *p;
        if (c == L':') {
            ++colons;
            ++field;
            digits = 0;
            if (colons > 2 || field > 2) {
                *cursor = p;
                return false;
            }
        } else if (c >= L'0' && c <= L'9') {
            if (field == 1 && digits == 2) {
                field = 2;
                digits = 0;
            } else if (field == 2 && digits == 2) {
                break;
            }
            if (value[field] < kTypedNumberCap)
                value[field] = value[field] * 10 + (c - L'0');
            ++digits;
        } else if (c == L' ') {
            // Blanks inside a time are allowed ("12 : 30").
        } else if (c == 0) {
            break;
        } else {
            *cursor = p;
            return false;
        }
    }
    *cursor = p;
    if (colons >= 1 && value[1] >= 60)
        return false;
    if (colons == 2 && value[2] >= 60)
        return false;
    const int64_t seconds = value[0] * 3600 + value[1] * 60 + value[2];
    // INT_MAX is "no time of day"; more does not fit.
    if (seconds >= INT_MAX)
        return false;
    *out = static_cast<TimeOfDay>(seconds);
    return true;
}

namespace {

// date + time of day, false when the sum leaves the time range.
bool AddTimeOfDay(UTime date, TimeOfDay timeOfDay, UTime* out)
{
    const int64_t sum = static_cast<int64_t>(date) + timeOfDay;
    if (sum < INT_MIN || sum >= INT_MAX)
        return false;
    *out = static_cast<UTime>(sum);
    return true;
}

}  // namespace

bool ParseDateTime(UTime* out, const wchar_t* text, int32_t dateOrder)
{
    if (out == nullptr)
        return false;
    *out = kTimeNotSet;
    const wchar_t* cursor = text;
    UTime date = 0;
    if (!ParseDate(&date, &cursor, dateOrder, nullptr))
        return false;
    *out = date;
    TimeOfDay timeOfDay = 0;
    if (cursor != nullptr && *cursor != 0 && ParseTimeOfDay(&timeOfDay, &cursor))
        AddTimeOfDay(date, timeOfDay, out);
    return true;
}

bool ParseDateTimeAt(UTime* out, const wchar_t** cursor, int32_t dateOrder, int* error)
{
    if (out == nullptr || cursor == nullptr || *cursor == nullptr) {
        if (error != nullptr)
            *error = kParseDateNotADate;
        return false;
    }
    const wchar_t* const start = *cursor;
    UTime date = 0;
    if (!ParseDate(&date, cursor, dateOrder, error))
        return false;
    *out = date;
    if (**cursor == 0)
        return true;
    TimeOfDay timeOfDay = 0;
    if (!ParseTimeOfDay(&timeOfDay, cursor) || !AddTimeOfDay(date, timeOfDay, out)) {
        *cursor = start;
        if (error != nullptr)
            *error = kParseDateNotADate;
        return false;
    }
    return true;
}

wchar_t* FormatTime(UTime t, wchar_t* buffer, std::size_t size, int32_t dateOrder, bool dateOnly)
{
    if (buffer == nullptr || size == 0)
        return buffer;
    buffer[0] = 0;
    if (t < kTimeShowMin || t > kTimeShowMax)
        return buffer;
    const wchar_t* pattern = dateOrder == kDateFormatMDY   ? (dateOnly ? L"%m/%d/%Y" : L"%m/%d/%Y %X")
                             : dateOrder == kDateFormatDMY ? (dateOnly ? L"%d/%m/%Y" : L"%d/%m/%Y %X")
                                                           : (dateOnly ? L"%Y/%m/%d" : L"%Y/%m/%d %X");
    const struct tm fields = Fields(t);
    if (wcsftime_l(buffer, size, pattern, &fields, CLocale()) == 0)
        buffer[0] = 0;
    return buffer;
}

std::wstring FormatTimeToString(UTime t, int32_t dateOrder, bool dateOnly)
{
    wchar_t buffer[256];
    return FormatTime(t, buffer, 256, dateOrder, dateOnly);
}

wchar_t* FormatTimePattern(UTime t, wchar_t* buffer, std::size_t size, const wchar_t* pattern)
{
    if (buffer == nullptr || size == 0)
        return buffer;
    buffer[0] = 0;
    if (pattern == nullptr || t < kTimeSetMin || t > kTimeSetMax)
        return buffer;
    const struct tm fields = Fields(t);
    if (wcsftime_l(buffer, size, pattern, &fields, CLocale()) == 0)
        buffer[0] = 0;
    return buffer;
}

std::wstring FormatTimeSpan(UTimeSpan span, bool minutesOnly)
{
    std::wstring text;
    if (span < 0)
        text += L'-';
    int64_t s = span < 0 ? -static_cast<int64_t>(span) : span;
    if (s == INT_MAX)
        return text;
    const bool zero = s == 0;
    if (s / 86400 != 0) {
        text += std::to_wstring(s / 86400) + L'D';
        s %= 86400;
    }
    if (s / 3600 != 0) {
        text += std::to_wstring(s / 3600) + L'h';
        s %= 3600;
    }
    if (s / 60 != 0) {
        const bool nothingWritten = text.empty() || text == L"-";
        if (minutesOnly && nothingWritten && s % 60 == 0)
            return text + std::to_wstring(s / 60);
        text += std::to_wstring(s / 60) + L'm';
        s %= 60;
    }
    if (s != 0 || zero)
        text += std::to_wstring(s) + L's';
    return text;
}

std::wstring FormatTimeSpanPattern(UTimeSpan span, const wchar_t* pattern)
{
    // The spans next to the 32-bit limits are "no span" markers.
    if (pattern == nullptr || span == INT_MAX || span == INT_MAX - 1 || span == INT_MIN || span == INT_MIN + 1)
        return std::wstring();
    constexpr std::size_t kMaxLength = 7999;
    const int64_t s = span < 0 ? -static_cast<int64_t>(span) : span;
    std::wstring text;
    if (span < 0)
        text += L'-';
    for (const wchar_t* p = pattern; *p != 0; ++p) {
        if (*p != L'%') {
            text += *p;
            continue;
        }
        ++p;
        const bool bare = *p == L'#';
        if (bare)
            ++p;
        switch (*p) {
        case L'D': AppendNumber(text, s / 86400, !bare); break;
        case L'H': AppendNumber(text, s % 86400 / 3600, !bare); break;
        case L'M': AppendNumber(text, s % 3600 / 60, !bare); break;
        case L'S': AppendNumber(text, s % 60, !bare); break;
        case L'd': AppendNumber(text, s / 86400, false); break;
        case L'h': AppendNumber(text, s / 3600, false); break;
        case L'm': AppendNumber(text, s / 60, false); break;
        case L's': AppendNumber(text, s, false); break;
        default: return std::wstring();
        }
        if (text.size() > kMaxLength)
            break;
    }
    if (text.size() > kMaxLength)
        text.resize(kMaxLength);
    return text;
}
