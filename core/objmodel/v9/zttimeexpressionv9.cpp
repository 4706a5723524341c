#include "core/objmodel/v9/zttimeexpressionv9.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/v9/v9resourcelookup.h"
#include "platform/archive.h"
#include "platform/oledate.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <new>

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;

// Letters of the references 1..10; none for 9.
constexpr const wchar_t* kReferenceLetters[11] = {L"", L"B", L"S", L"E", L"D", L"L",
                                                  L"A", L"C", L"U", L"", L"P"};

uint32_t ReferenceOfLetter(wchar_t c)
{
    switch (c) {
    case L'B': return TimeExprTime::kRefBasisTime;
    case L'S': return TimeExprTime::kRefSchedulingStart;
    case L'E': return TimeExprTime::kRefSchedulingEnd;
    case L'D': return TimeExprTime::kRefFrozenPeriodEnd;
    case L'L': return TimeExprTime::kRefL;
    case L'A': return TimeExprTime::kRefA;
    case L'C': return TimeExprTime::kRefCurrentTime;
    case L'U': return TimeExprTime::kRefStartupTime;
    case L'P': return TimeExprTime::kRefDisplayStart;
    default: return 0;
    }
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t FloorTo(int64_t t, int64_t step) { return FloorDiv(t, step) * step; }
int64_t CeilTo(int64_t t, int64_t step) { return -FloorTo(-t, step); }

// The day start (midnight + dayStart) at or before t.
int64_t DayStartAtOrBefore(int64_t t, int64_t dayStart)
{
    int64_t ds = FloorTo(t, kDay) + dayStart;
    while (ds > t)
        ds -= kDay;
    while (ds + kDay <= t)
        ds += kDay;
    return ds;
}

// Day number of the Monday of the week holding `days` (Sunday is day 7).
int64_t MondayOf(int64_t days)
{
    // 1970-01-01 was a Thursday.
    const int64_t weekday = ((days + 4) % 7 + 7) % 7;  // 0 = Sunday
    return days - (weekday == 0 ? 6 : weekday - 1);
}

// Day number of the first day of the month n months after the one holding `days`.
int64_t FirstOfMonth(int64_t days, int64_t n)
{
    int64_t year = 0;
    int month = 0;
    int day = 0;
    zt::CivilFromDays(days, &year, &month, &day);
    const int64_t months = year * 12 + (month - 1) + n;
    return zt::DaysFromCivil(FloorDiv(months, 12), static_cast<int>(months - FloorDiv(months, 12) * 12) + 1, 1);
}

bool FitsTime(int64_t t) { return t >= INT_MIN && t < INT_MAX; }

// Reads decimal digits at p into a magnitude no larger than `limit`.
bool ReadDigits(const wchar_t*& p, int64_t limit, int64_t* out)
{
    int64_t n = 0;
    while (IsDigit(*p)) {
        n = n * 10 + (*p++ - L'0');
        if (n > limit)
            return false;
    }
    *out = n;
    return true;
}

// An absolute time in an element of a list: the date without "/" (which
// separates qualifiers there) in the date order, and the time of day.
std::wstring FormatListDate(UTime t, int32_t dateOrder)
{
    if (t < kTimeShowMin || t > kTimeShowMax)
        return {};
    const wchar_t* pattern = dateOrder == 1 ? L"%m%d%Y %H:%M:%S"
                             : dateOrder == 2 ? L"%d%m%Y %H:%M:%S"
                                              : L"%Y%m%d %H:%M:%S";
    wchar_t buffer[64];
    return FormatTimePattern(t, buffer, 64, pattern);
}

std::wstring QualifierText(int32_t q, bool upper)
{
    std::wstring text = L"/";
    if (q == 1)
        text += upper ? L'M' : L'm';
    else if (q == 2)
        text += upper ? L'S' : L's';
    else if (q >= 3 && q <= 12)
        text += std::wstring(1, upper ? L'S' : L's') + static_cast<wchar_t>(L'0' + q - 3);
    else if (q == 13)
        text += upper ? L'I' : L'i';
    else if (q >= 14 && q <= 23)
        text += std::wstring(1, upper ? L'I' : L'i') + static_cast<wchar_t>(L'0' + q - 14);
    return text;
}

// "m"/"M" 1, "s"/"S" 2, "s0".."s9" 3..12, "i"/"I" 13, "i0".."i9" 14..23; 0 when
// the text is none of them. `upper` tells the letter's case.
int32_t ReadQualifier(const std::wstring& text, bool* upper)
{
    if (text.empty() || text.size() > 2)
        return 0;
    const wchar_t c = text[0];
    *upper = c == L'M' || c == L'S' || c == L'I';
    if (text.size() == 1) {
        if (c == L'm' || c == L'M')
            return 1;
        if (c == L's' || c == L'S')
            return 2;
        if (c == L'i' || c == L'I')
            return 13;
        return 0;
    }
    if (!IsDigit(text[1]))
        return 0;
    const int32_t d = text[1] - L'0';
    if (c == L's' || c == L'S')
        return d + 3;
    if (c == L'i' || c == L'I')
        return d + 14;
    return 0;
}

}  // namespace

// --- TimeExprTime -------------------------------------------------------

void TimeExprTime::Init()
{
    termFlags = static_cast<uint8_t>(1 << 2);
    Unit = 0;
    Mode = 0;
    Reference = 0;
    Count = 0;
    Weeks = Days = Hours = Minutes = Seconds = 0;
    Time = kTimeNotSet;
}

TimeExprTime* TimeExprTime::Clone() const
{
    try {
        return new TimeExprTime(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int64_t TimeExprTime::OffsetSeconds() const
{
    return Seconds + 60 * static_cast<int64_t>(Minutes) + 3600 * static_cast<int64_t>(Hours) +
           kDay * Days + kWeek * Weeks;
}

bool TimeExprTime::ParseTerm(const wchar_t* text, int32_t dateOrder)
{
    if (text == nullptr || *text == 0)
        return false;
    TimeExprTime t = *this;
    const wchar_t* p = text;
    if (IsDigit(*p)) {
        // An absolute time: a date, and a time of day when text remains.
        UTime value = kTimeNotSet;
        if (!ParseDateTimeAt(&value, &p, dateOrder, nullptr))
            return false;
        t.Time = value;
        t.termFlags = static_cast<uint8_t>((t.termFlags & ~3) | kAbsolute);
        *this = t;
        return true;
    }
    t.termFlags = static_cast<uint8_t>((t.termFlags & ~3) | kRelative);
    t.Weeks = t.Days = t.Hours = t.Minutes = t.Seconds = 0;
    if (*p == L'[') {
        t.Reference = kRefGivenTime;
    } else {
        const uint32_t reference = ReferenceOfLetter(*p);
        if (reference == 0)
            return false;
        t.Reference = reference;
        ++p;
        if (*p == 0) {
            t.Unit = kUnitNone;
            *this = t;
            return true;
        }
        // Text after the letter that is no bracketed part is not a term.
        if (*p != L'[')
            return false;
    }
    ++p;  // past "["

    if (*p == L'B') {
        t.Unit = kUnitNone;
        ++p;
    } else if (*p == L'H' || *p == L'T') {
        t.Mode = *p == L'H' ? kModeH : kModeT;
        ++p;
        int64_t count = 0;
        // One more than INT16_MAX so that a written -32768 reads back.
        if (!ReadDigits(p, 32768, &count))
            return false;
        switch (*p) {
        case L'D': case L'd': t.Unit = kUnitDay; ++p; break;
        case L'H': case L'h': t.Unit = kUnitHour; ++p; break;
        case L'M': case L'm': t.Unit = kUnitMonth; ++p; break;
        case L'W': case L'w': t.Unit = kUnitWeek; ++p; break;
        case L'N': case L'n': t.Unit = kUnitMinute; ++p; break;
        default: t.Unit = kUnitMinute; break;
        }
        if (*p == L'B') {
            count = -count;
            ++p;
        } else if (*p == L'A') {
            ++p;
        }
        if (count > INT16_MAX)
            return false;
        t.Count = static_cast<int16_t>(count);
    } else {
        t.Unit = kUnitNone;
    }

    while (*p != L']') {
        if (*p == 0)
            return false;
        bool negative = false;
        if (*p == L'-' || *p == L'+') {
            negative = *p++ == L'-';
        } else if (!IsDigit(*p)) {
            return false;
        }
        int64_t magnitude = 0;
        if (!ReadDigits(p, static_cast<int64_t>(INT_MAX) + 1, &magnitude))
            return false;
        const int64_t value = negative ? -magnitude : magnitude;
        if (value > INT_MAX)
            return false;
        int32_t* field = &t.Minutes;
        switch (*p) {
        case L'W': case L'w': field = &t.Weeks; ++p; break;
        case L'D': case L'd': field = &t.Days; ++p; break;
        case L'H': case L'h': field = &t.Hours; ++p; break;
        case L'M': case L'm': ++p; break;
        case L'S': case L's': field = &t.Seconds; ++p; break;
        default: break;
        }
        *field = static_cast<int32_t>(value);
    }
    *this = t;
    return true;
}

std::wstring TimeExprTime::GetTermText(int32_t dateOrder) const
{
    if (!IsRelative())
        return FormatTimeToString(Time, dateOrder, false);
    if (Reference < 1 || Reference > 10)
        return {};
    std::wstring text = kReferenceLetters[Reference];
    const bool hasOffsets = Weeks != 0 || Days != 0 || Hours != 0 || Minutes != 0 || Seconds != 0;
    if (Unit == kUnitNone && !hasOffsets)
        return text.empty() ? L"[0]" : text;
    text += L'[';
    bool first = true;
    if (Unit != kUnitNone) {
        text += Mode == kModeT ? L'T' : L'H';
        text += std::to_wstring(std::abs(static_cast<int32_t>(Count)));
        switch (Unit) {
        case kUnitHour: text += L'H'; break;
        case kUnitDay: text += L'D'; break;
        case kUnitWeek: text += L'W'; break;
        case kUnitMonth: text += L'M'; break;
        default: break;
        }
        if (Count < 0)
            text += L'B';
        first = false;
    }
    const struct {
        int32_t value;
        const wchar_t* letter;
    } offsets[] = {{Weeks, L"W"}, {Days, L"D"}, {Hours, L"H"}, {Minutes, L""}, {Seconds, L"S"}};
    for (const auto& o : offsets) {
        if (o.value == 0)
            continue;
        if (!first && o.value >= 0)
            text += L'+';
        text += std::to_wstring(o.value);
        text += o.letter;
        first = false;
    }
    text += L']';
    return text;
}

wchar_t* TimeExprTime::FormatTerm(wchar_t* buffer, std::size_t size, int32_t dateOrder) const
{
    if (buffer == nullptr || size == 0)
        return buffer;
    const std::wstring text = GetTermText(dateOrder);
    const std::size_t n = std::min(text.size(), size - 1);
    std::wmemcpy(buffer, text.c_str(), n);
    buffer[n] = 0;
    return buffer;
}

bool TimeExprTime::Evaluate(const TimeExprProjectTimes* project, UTime givenTime)
{
    if (!IsRelative())
        return true;
    if (project == nullptr || Reference < 1 || Reference > 10)
        return false;
    int64_t base = kTimeNotSet;
    switch (Reference) {
    case kRefBasisTime: base = project->BasisTime; break;
    case kRefSchedulingStart: base = project->SchedulingStartTime; break;
    case kRefSchedulingEnd: base = project->SchedulingEndTime; break;
    case kRefFrozenPeriodEnd: base = project->FrozenPeriodEndTime; break;
    case kRefCurrentTime: base = GetCurrentLocalTime(); break;
    case kRefStartupTime: base = project->StartupTime; break;
    case kRefGivenTime:
        if (givenTime < kTimeShowMin || givenTime > kTimeShowMax)
            return false;
        base = givenTime;
        break;
    case kRefDisplayStart: base = project->DisplayStartTime; break;
    default: break;  // "L" and "A" have no base time
    }
    // No base time: the result is no time, not a shifted marker.
    if (base == kTimeNotSet) {
        Time = kTimeNotSet;
        return true;
    }
    int64_t result = base;
    if (Unit != kUnitNone) {
        const int64_t dayStart = project->DayStartTime;
        const int64_t timeOfDay = base - FloorTo(base, kDay);
        int64_t days = FloorDiv(base, kDay);
        if (timeOfDay < dayStart)
            --days;
        int64_t n = Count;
        if (Mode == kModeT)
            ++n;
        else if (Mode == kModeH && timeOfDay == dayStart)
            --n;
        if (Unit == kUnitWeek)
            days = MondayOf(days) + 7 * n;
        else if (Unit == kUnitMonth)
            days = FirstOfMonth(days, n);
        else
            days += n;
        result = days * kDay + dayStart;
    }
    result += OffsetSeconds();
    if (!FitsTime(result))
        return false;
    Time = static_cast<UTime>(result);
    return true;
}

bool TimeExprTime::Evaluate(const CZTProjectBase* project, UTime givenTime)
{
    if (project == nullptr)
        return Evaluate(static_cast<const TimeExprProjectTimes*>(nullptr), givenTime);
    const TimeExprProjectTimes times = TimeExprProjectTimes::Of(*project);
    return Evaluate(&times, givenTime);
}

TimeExprProjectTimes TimeExprProjectTimes::Of(const CZTProjectBase& project)
{
    TimeExprProjectTimes times;
    times.BasisTime = project.GetBasisTime();
    times.SchedulingStartTime = project.GetSchedulingStartTime();
    times.SchedulingEndTime = project.GetSchedulingEndTime();
    times.FrozenPeriodEndTime = project.GetFrozenPeriodEndTime();
    times.StartupTime = project.GetStartupTime();
    times.DisplayStartTime = project.GetDisplayStartTime();
    const TimeOfDay dayStart = project.GetDayStartTime();
    times.DayStartTime = dayStart == kTimeOfDayNotSet ? 0 : dayStart;
    return times;
}

int TimeExprTime::ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                            int32_t dateOrder)
{
    if (stopDelimiter != nullptr)
        *stopDelimiter = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return 0;
    // The whole rest of the text is the term.
    const std::wstring token = TrimText(*cursor);
    *cursor = nullptr;
    if (token.empty())
        return 1;
    // The value text drops the brackets of a term without letter that starts
    // with a mode letter or a sign; such a text is read with them.
    const wchar_t c = token[0];
    const bool bare = c == L'H' || c == L'T' || c == L'+' || c == L'-';
    return ParseTerm((bare ? L"[" + token + L"]" : token).c_str(), dateOrder) ? 0 : -1;
}

std::wstring TimeExprTime::GetText(int32_t dateOrder) const
{
    std::wstring text = GetTermText(dateOrder);
    // Brackets are dropped only where the text cannot be taken for a date
    // ("[H2D]" -> "H2D"); "[30]" stays, as "30" would read as a day.
    if (text.size() >= 2 && text[0] == L'[' && (text[1] == L'H' || text[1] == L'T'))
        text = text.substr(1, text.size() - 2);
    return text;
}

wchar_t* TimeExprTime::FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder) const
{
    if (buffer == nullptr || size == 0)
        return nullptr;
    const std::wstring text = GetText(dateOrder);
    const std::size_t n = std::min(text.size(), size - 1);
    std::wmemcpy(buffer, text.c_str(), n);
    buffer[n] = 0;
    return buffer;
}

bool TimeExprTime::IsEqualRecord(const CZTValueRecord& other) const
{
    const auto* term = dynamic_cast<const TimeExprTime*>(&other);
    return term != nullptr && GetText(0) == term->GetText(0);
}

int TimeExprTime::Serialize(zt::CArchive& ar) { return Serialize(ar, IsWideArchiveStrings()); }

int TimeExprTime::Serialize(zt::CArchive& ar, bool wideStrings)
{
    if (ar.IsStoring()) {
        WriteStructuredText(ar, GetText(0), wideStrings);
        return 0;
    }
    const std::wstring text = ReadStructuredText(ar);
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    return ParseText(&cursor, L"", &stop, 0);
}

// --- TimeExprV9Term -----------------------------------------------------

void TimeExprV9Term::ApplyToTime(UTime& time, bool backward, bool strict, int32_t dayStart) const
{
    if (time == kTimeNotSet)
        return;
    const TimeExprTime& term = Term;
    const int64_t ds = dayStart;
    const int64_t count = term.Count;
    int64_t t = time;
    if (!backward) {
        if (term.Mode == TimeExprTime::kModeH && count > 0) {
            switch (term.Unit) {
            case TimeExprTime::kUnitMinute:
                t = CeilTo(t, 60) + (count - 1) * 60;
                break;
            case TimeExprTime::kUnitHour:
                t = CeilTo(t, 3600) + (count - 1) * 3600;
                break;
            case TimeExprTime::kUnitDay: {
                int64_t next = DayStartAtOrBefore(t, ds);
                if (next < t || (strict && next == t))
                    next += kDay;
                t = next + (count - 1) * kDay;
                break;
            }
            case TimeExprTime::kUnitWeek:
                t = (MondayOf(FloorDiv(DayStartAtOrBefore(t - 1, ds) - ds, kDay)) + 7 * count) * kDay + ds;
                break;
            case TimeExprTime::kUnitMonth:
                t = FirstOfMonth(FloorDiv(DayStartAtOrBefore(t - 1, ds) - ds, kDay), count) * kDay + ds;
                break;
            default:
                break;
            }
        }
        t += term.OffsetSeconds();
    } else {
        t -= term.OffsetSeconds();
        if (count != 0) {
            if (term.Mode == TimeExprTime::kModeT) {
                t = FloorTo(t, kDay) + (count - 1) * kDay;
            } else if (term.Mode == TimeExprTime::kModeH) {
                switch (term.Unit) {
                case TimeExprTime::kUnitMinute:
                    t = FloorTo(t, 60) - (count - 1) * 60;
                    break;
                case TimeExprTime::kUnitHour:
                    t = FloorTo(t, 3600) - (count - 1) * 3600;
                    break;
                case TimeExprTime::kUnitDay: {
                    int64_t last = DayStartAtOrBefore(t, ds);
                    if (strict && last == t)
                        last -= kDay;
                    t = last - (count - 1) * kDay;
                    break;
                }
                case TimeExprTime::kUnitWeek:
                    t = (MondayOf(FloorDiv(DayStartAtOrBefore(t, ds) - ds, kDay)) - 7 * (count - 1)) * kDay + ds;
                    break;
                case TimeExprTime::kUnitMonth:
                    t = FirstOfMonth(FloorDiv(DayStartAtOrBefore(t, ds) - ds, kDay), -(count - 1)) * kDay + ds;
                    break;
                default:
                    break;
                }
            }
        }
    }
    time = FitsTime(t) ? static_cast<UTime>(t) : kTimeNotSet;
}

// --- CZTTimeExpressionV9 ------------------------------------------------

CZTTimeExpressionV9* CZTTimeExpressionV9::Clone() const
{
    try {
        return new CZTTimeExpressionV9(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CZTTimeExpressionV9::CopyFrom(const CZTTimeExpressionV9& other)
{
    if (this == &other)
        return;
    elements_ = other.elements_;
    CFlag = other.CFlag;
}

bool CZTTimeExpressionV9::Reset()
{
    elements_.clear();
    elements_.emplace_back();
    return true;
}

void CZTTimeExpressionV9::DeleteElement(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < elements_.size())
        elements_.erase(elements_.begin() + index);
}

int CZTTimeExpressionV9::ParseText(const wchar_t** cursor, const wchar_t* separators,
                                   wchar_t* stopDelimiter, int32_t dateOrder)
{
    Clear();
    CFlag = 0;
    if (stopDelimiter != nullptr)
        *stopDelimiter = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return 0;
    const std::wstring token = TrimText(*cursor);
    *cursor = nullptr;
    if (token.empty())
        return 1;
    try {
        return ParseList(token.c_str(), dateOrder) ? 0 : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool CZTTimeExpressionV9::ParseList(const wchar_t* text, int32_t dateOrder)
{
    Clear();
    CFlag = 0;
    if (text == nullptr)
        return true;
    enum class State { kTerm, kQualifier, kResource };
    State state = State::kTerm;
    TimeExprV9Term element;
    const wchar_t* cursor = text;
    wchar_t buffer[kStructuredTextBufferSize];
    while (cursor != nullptr) {
        const wchar_t delimiter = ReadToken(&cursor, L";/@", buffer, kStructuredTextBufferSize);
        const std::wstring token = buffer;
        if (!token.empty()) {
            if (state == State::kTerm) {
                const wchar_t c = token[0];
                if (c == L'#') {
                    const wchar_t* end = nullptr;
                    const double value = ReadLeadingReal(token.c_str() + 1, &end);
                    if (end == token.c_str() + 1 || !std::isfinite(value))
                        return false;
                    element.Value = value;
                } else if (c == L'%') {
                    if (token == L"%%" || token == L"%+%") {
                        element.IsPercent = 1;
                        element.Value = 1.0;
                    } else if (token == L"%-%") {
                        element.IsPercent = 1;
                        element.Value = -1.0;
                    } else {
                        return false;
                    }
                } else if (c == L'C' && (token.size() == 1 || token[1] != L'[')) {
                    // The closing "C" flag; the rest of the text is not read.
                    CFlag = kCFlagSet;
                    return true;
                } else if (ReferenceOfLetter(c) != 0 || c == L'[') {
                    if (!element.Term.ParseTerm(token.c_str(), dateOrder))
                        return false;
                } else {
                    // A term without letter, written without its brackets; an
                    // absolute time is a date and time of day.
                    const std::wstring bracketed = L"[" + token + L"]";
                    if (!element.Term.ParseTerm(bracketed.c_str(), dateOrder) &&
                        !(IsDigit(c) && element.Term.ParseTerm(token.c_str(), dateOrder)))
                        return false;
                }
            } else if (state == State::kQualifier) {
                bool upper = false;
                const int32_t q = ReadQualifier(token, &upper);
                if (q == 0)
                    return false;
                (upper ? element.UpperQualifier : element.LowerQualifier) = q;
            } else {
                element.ResourceCode = token;
            }
        }
        if (delimiter == L'/' || delimiter == L'@') {
            if (state != State::kTerm)
                return false;
            state = delimiter == L'/' ? State::kQualifier : State::kResource;
        } else {
            if (state != State::kTerm || !token.empty())
                elements_.push_back(element);
            element = TimeExprV9Term();
            state = State::kTerm;
        }
    }
    return true;
}

std::wstring CZTTimeExpressionV9::GetElementText(int index, int32_t dateOrder) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
        return {};
    const TimeExprV9Term& e = elements_[index];
    std::wstring text;
    if (e.Value != TimeExprV9Term::kNoValue) {
        if (e.IsPercent != 0)
            text = e.Value >= 0 ? L"%%" : L"%-%";
        else
            text = L"#" + FormatExactReal(e.Value);
    } else if (!e.Term.IsRelative()) {
        text = FormatListDate(e.Term.Time, dateOrder);
    } else {
        text = e.Term.GetTermText(dateOrder);
        if (text == L"C")
            text = L"C[0]";  // "C" alone is the closing flag
        else if (!text.empty() && text[0] == L'[')
            text = text.substr(1, text.size() - 2);
    }
    // The tie to a resource is kept for numbers too, so the text reads back.
    if (!e.ResourceCode.empty())
        text += L"@" + e.ResourceCode;
    else if (e.UpperQualifier != TimeExprV9Term::kNoQualifier)
        text += QualifierText(e.UpperQualifier, true);
    else if (e.LowerQualifier != TimeExprV9Term::kNoQualifier)
        text += QualifierText(e.LowerQualifier, false);
    return text;
}

void CZTTimeExpressionV9::FormatElement(int index, wchar_t* buffer, std::size_t size, int32_t dateOrder) const
{
    if (buffer == nullptr || size == 0)
        return;
    const std::wstring text = GetElementText(index, dateOrder);
    const std::size_t n = std::min(text.size(), size - 1);
    std::wmemcpy(buffer, text.c_str(), n);
    buffer[n] = 0;
}

std::wstring CZTTimeExpressionV9::GetText(int32_t dateOrder) const
{
    std::wstring text;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const std::wstring part = GetElementText(static_cast<int>(i), dateOrder);
        if (part.empty())
            continue;  // an element with nothing to write would read as none
        if (!text.empty())
            text += L';';
        text += part;
    }
    if (CFlag == kCFlagSet)
        text += text.empty() ? L"C" : L";C";
    return text;
}

wchar_t* CZTTimeExpressionV9::FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder) const
{
    if (buffer == nullptr || size == 0)
        return nullptr;
    const std::size_t used = std::wcslen(buffer);
    const std::wstring text = GetText(dateOrder);
    if (used + text.size() >= size)
        return nullptr;
    std::wmemcpy(buffer + used, text.c_str(), text.size());
    buffer[used + text.size()] = 0;
    return buffer + used + text.size();
}

bool CZTTimeExpressionV9::Equals(const CZTTimeExpressionV9& other) const
{
    return GetText(0) == other.GetText(0);
}

bool CZTTimeExpressionV9::IsEqualRecord(const CZTValueRecord& other) const
{
    const auto* expression = dynamic_cast<const CZTTimeExpressionV9*>(&other);
    return expression != nullptr && Equals(*expression);
}

int32_t CZTTimeExpressionV9::TotalOffsetSeconds() const
{
    int64_t total = 0;
    for (const TimeExprV9Term& e : elements_) {
        total += e.Term.OffsetSeconds();
        if (total < INT_MIN || total >= INT_MAX)
            return kTimeSpanNotSet;
    }
    return static_cast<int32_t>(total);
}

int CZTTimeExpressionV9::Serialize(zt::CArchive& ar) { return Serialize(ar, IsWideArchiveStrings()); }

int CZTTimeExpressionV9::Serialize(zt::CArchive& ar, bool wideStrings)
{
    if (ar.IsStoring()) {
        WriteStructuredText(ar, GetText(0), wideStrings);
        return 0;
    }
    const std::wstring text = ReadStructuredText(ar);
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    return ParseText(&cursor, L"", &stop, 0);
}

// ---------------------------------------------------------------------------
// Resources of elements

bool InternedTextLess::operator()(InternedString a, InternedString b) const
{
    if (a == b)
        return false;
    return std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") < 0;
}

InternedString GetUseTypeV9Name(int32_t number)
{
    constexpr uint32_t kUseTypeV9 = 1350;  // UseBomInst_TypeV9
    CZTRootObject* root = GetRootObject();
    CZTPropertyDef* definition = root != nullptr ? root->GetPropertyDef(kUseTypeV9) : nullptr;
    CZTEnumDefinition* enumeration = definition != nullptr ? definition->GetEnumDef(false) : nullptr;
    const ZTEnumerator* enumerator = enumeration != nullptr ? enumeration->FindByNumber(number) : nullptr;
    return enumerator != nullptr ? enumerator->name : nullptr;
}

CZTBResource* FindProjectResourceByCode(InternedString code)
{
    const IZTV9ResourceLookup* lookup = GetV9ResourceLookup();
    if (lookup == nullptr || code == nullptr || *code == 0)
        return nullptr;
    return lookup->FindResourceByCode(code);
}

CZTBResource* TimeExprV9Term::ResolveResource(CZTBWork* firstOperation, CZTBWork* secondOperation,
                                              const UseTypeResourceMap* firstMap,
                                              const UseTypeResourceMap* secondMap) const
{
    if (!ResourceCode.empty())
        return FindProjectResourceByCode(CZTStringPool::Instance().Intern(ResourceCode.c_str()));
    CZTBWork* operation = nullptr;
    const UseTypeResourceMap* map = nullptr;
    int32_t qualifier = kNoQualifier;
    if (LowerQualifier != kNoQualifier) {
        qualifier = LowerQualifier;
        operation = firstOperation;
        map = firstMap;
    } else if (UpperQualifier != kNoQualifier) {
        qualifier = UpperQualifier;
        operation = secondOperation;
        map = secondMap;
    } else {
        return nullptr;
    }
    const InternedString useType = GetUseTypeV9Name(qualifier);
    if (useType == nullptr)
        return nullptr;
    // An assigned operation answers from its use instructions.
    if (const IZTV9ResourceLookup* lookup = GetV9ResourceLookup()) {
        CZTBResource* resource = nullptr;
        if (lookup->FindTermUseResource(operation, useType, resource))
            return resource;
    }
    if (map == nullptr)
        return nullptr;
    const auto found = map->find(useType);
    return found != map->end() ? found->second : nullptr;
}
