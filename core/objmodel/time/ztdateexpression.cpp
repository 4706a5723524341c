#include "core/objmodel/time/ztdateexpression.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/zttypes.h"
#include "platform/archive.h"
#include "platform/collate.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <tuple>

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kLastDayOfMonth = 31;

std::wstring WithoutWhiteSpace(const wchar_t* text)
{
    std::wstring out;
    for (const wchar_t* p = text; *p != 0; ++p)
        if (!zt::IsSpaceChar(*p))
            out += *p;
    return out;
}

// A date with an optional time of day (a time that does not read leaves the
// date alone) inside [low, high].
bool ReadDateInRange(const wchar_t* text, int32_t dateOrder, UTime low, UTime high, int32_t* out)
{
    UTime t = kTimeNotSet;
    ParseDateTime(&t, text, dateOrder);
    if (t < low || t > high)
        return false;
    *out = t;
    return true;
}

// "EOM" or 1..31 as a day of the month; -2 for all digits out of range, -1
// when the text is no day of the month at all.
int32_t ReadDayOfMonth(const std::wstring& text)
{
    if (text == L"EOM")
        return kDEEndOfMonth;
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return -1;
    int64_t n = 0;
    for (wchar_t c : text) {
        n = n * 10 + (c - L'0');
        if (n > kLastDayOfMonth)
            return -2;
    }
    return n >= 1 ? static_cast<int32_t>(n) : -2;
}

enum class PartKind { kNone, kDayOfMonth, kDayOfWeek, kDate };

bool ReadElement(const wchar_t* token, int32_t dateOrder, const DateExprLocale& locale,
                 DateExprElement& e)
{
    const wchar_t* p = token;
    wchar_t startText[kStructuredTextBufferSize];
    const bool hasEnd = ReadToken(&p, L"-", startText, kStructuredTextBufferSize) == L'-';
    const wchar_t* endText = hasEnd && p != nullptr ? p : L"";

    PartKind kind = PartKind::kNone;
    const std::wstring compact = WithoutWhiteSpace(startText);
    // The date reader takes an empty text for its default date; an empty
    // start or end ("-Mon", "2024/01/05-") is no element.
    if (compact.empty() || (hasEnd && WithoutWhiteSpace(endText).empty() && compact != L"*" &&
                            compact != L"HOLS"))
        return false;
    if (compact == L"*") {
        e.DateType = kDEEveryDay;
        return true;
    }
    if (compact == L"HOLS") {
        e.DateType = kDEHolidays;
        return true;
    }
    if (std::wcsncmp(startText, L"HOLS", 4) == 0) {
        // "HOLS" with the date the writer adds when one is set.
        int32_t date = 0;
        if (ReadDateInRange(startText + 4, dateOrder, kTimeShowMin, kTimeShowMax, &date)) {
            e.DateType = kDEHolidays;
            e.DateStart = date;
            return true;
        }
    }
    if (std::wcschr(startText, L'/') != nullptr) {
        if (!ReadDateInRange(startText, dateOrder, kTimeShowMin, kTimeShowMax, &e.DateStart))
            return false;
        if (!hasEnd) {
            e.DateType = kDEDate;
            return true;
        }
        if (!ReadDateInRange(endText, dateOrder, kTimeSetMin, kTimeSetMax, &e.DateEnd))
            return false;
        e.DateType = kDEDates;
        return true;
    }

    const int32_t dayOfMonth = ReadDayOfMonth(compact);
    if (dayOfMonth == -2)
        return false;
    if (dayOfMonth >= 0) {
        e.DayOfMonthStart = dayOfMonth;
        kind = PartKind::kDayOfMonth;
    } else if (ParseDayOfWeekName(locale.active, locale.system, e, compact.c_str(), true)) {
        kind = PartKind::kDayOfWeek;
    } else if (ReadDateInRange(compact.c_str(), dateOrder, kTimeSetMin, kTimeSetMax, &e.DateStart)) {
        kind = PartKind::kDate;
    } else {
        return false;
    }

    if (!hasEnd) {
        e.DateType = kind == PartKind::kDayOfMonth ? kDEDayOfMonth
                     : kind == PartKind::kDayOfWeek ? kDEDayOfWeek
                                                    : kDEDate;
        return true;
    }
    const std::wstring endCompact = WithoutWhiteSpace(endText);
    const int32_t endDayOfMonth = ReadDayOfMonth(endCompact);
    if (endDayOfMonth == -2)
        return false;
    if (endDayOfMonth >= 0) {
        if (kind != PartKind::kDayOfMonth)
            return false;
        e.DayOfMonthEnd = endDayOfMonth;
        e.DateType = kDEDaysOfMonth;
        return true;
    }
    if (ParseDayOfWeekName(locale.active, locale.system, e, endCompact.c_str(), false)) {
        if (kind != PartKind::kDayOfWeek)
            return false;
        e.DateType = kDEDaysOfWeek;
        return true;
    }
    if (kind != PartKind::kDate ||
        !ReadDateInRange(endCompact.c_str(), dateOrder, kTimeSetMin, kTimeSetMax, &e.DateEnd))
        return false;
    e.DateType = kDEDates;
    return true;
}

// A date as the texts write it: the day alone, whatever time of day it
// holds. Empty outside the shown range.
std::wstring FormatDate(int32_t t, int32_t dateOrder)
{
    if (t < kTimeShowMin || t > kTimeShowMax)
        return {};
    return FormatTimeToString(t, dateOrder, true);
}

std::wstring FormatDayOfMonth(int32_t day)
{
    if (day == kDEEndOfMonth)
        return L"EOM";
    if (day < 1 || day > kLastDayOfMonth)
        return {};
    return std::to_wstring(day);
}

const std::wstring* DayName(const DateExprDayNames& names, int32_t day)
{
    if (day < 0 || day >= kDaysPerWeek || names[day].empty())
        return nullptr;
    return &names[day];
}

// The text of one element; empty when the element has no text the reader
// would take back (it is then left out, separator included).
std::wstring FormatElement(const DateExprElement& e, int32_t dateOrder, const DateExprLocale& locale)
{
    const DateExprDayNames& names = locale.active != nullptr ? *locale.active : DefaultDayNames();
    switch (e.DateType) {
    case kDEDate:
        return FormatDate(e.DateStart, dateOrder);
    case kDEDates: {
        const std::wstring start = FormatDate(e.DateStart, dateOrder);
        const std::wstring end = FormatDate(e.DateEnd, dateOrder);
        return start.empty() || end.empty() ? std::wstring() : start + L'-' + end;
    }
    case kDEDayOfWeek: {
        const std::wstring* name = DayName(names, e.DayOfWeekStart);
        return name != nullptr ? *name : std::wstring();
    }
    case kDEDaysOfWeek: {
        const std::wstring* first = DayName(names, e.DayOfWeekStart);
        const std::wstring* last = DayName(names, e.DayOfWeekEnd);
        return first != nullptr && last != nullptr ? *first + L'-' + *last : std::wstring();
    }
    case kDEEveryDay:
        return L"*";
    case kDEDayOfMonth:
        return FormatDayOfMonth(e.DayOfMonthStart);
    case kDEDaysOfMonth: {
        const std::wstring first = FormatDayOfMonth(e.DayOfMonthStart);
        const std::wstring last = FormatDayOfMonth(e.DayOfMonthEnd);
        return first.empty() || last.empty() ? std::wstring() : first + L'-' + last;
    }
    case kDEHolidays:
        return L"HOLS" + FormatDate(e.DateStart, dateOrder);
    default:
        return {};
    }
}

auto CanonicalKey(const DateExprElement& e)
{
    return std::make_tuple(e.DateType, e.DateStart, e.DateEnd, static_cast<uint32_t>(e.DayOfWeekStart),
                           static_cast<uint32_t>(e.DayOfWeekEnd), static_cast<uint32_t>(e.DayOfMonthStart),
                           static_cast<uint32_t>(e.DayOfMonthEnd));
}

std::vector<DateExprElement> Sorted(const std::vector<DateExprElement>& elements)
{
    std::vector<DateExprElement> copy = elements;
    std::sort(copy.begin(), copy.end(), [](const DateExprElement& a, const DateExprElement& b) {
        return CanonicalKey(a) < CanonicalKey(b);
    });
    return copy;
}

}  // namespace

const DateExprDayNames& DefaultDayNames()
{
    static const DateExprDayNames names = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    return names;
}

bool ParseDayOfWeekName(const DateExprDayNames* active, const DateExprDayNames* system,
                        DateExprElement& element, const wchar_t* text, bool start)
{
    if (text == nullptr || *text == 0)
        return false;
    const DateExprDayNames* lists[2] = {active != nullptr ? active : &DefaultDayNames(), system};
    for (const DateExprDayNames* names : lists) {
        if (names == nullptr)
            continue;
        // Monday first, Sunday last.
        for (int i = 1; i <= kDaysPerWeek; ++i) {
            const int day = i % kDaysPerWeek;
            if (!(*names)[day].empty() && (*names)[day] == text) {
                (start ? element.DayOfWeekStart : element.DayOfWeekEnd) = day;
                return true;
            }
        }
    }
    return false;
}

void CZTDateExpression::CopyFrom(const CZTDateExpression& other)
{
    if (this != &other)
        elements_ = other.elements_;
}

CZTDateExpression* CZTDateExpression::Clone() const
{
    try {
        return new CZTDateExpression(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CZTDateExpression::ParseText(const wchar_t** cursor, const wchar_t* separators,
                                 wchar_t* stopDelimiter, int32_t dateOrder,
                                 const DateExprLocale& locale)
{
    wchar_t ignored = 0;
    wchar_t& stop = stopDelimiter != nullptr ? *stopDelimiter : ignored;
    stop = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return 0;
    const wchar_t* first = *cursor;
    while (*first != 0 && zt::IsSpaceChar(*first))
        ++first;
    if (*first == 0) {
        *cursor = nullptr;
        return 1;
    }
    const wchar_t* delimiters = *separators != 0 ? separators : L";";
    wchar_t token[kStructuredTextBufferSize];
    try {
        while (*cursor != nullptr) {
            stop = ReadToken(cursor, delimiters, token, kStructuredTextBufferSize);
            // An empty element ends the expression ("Mon;;Tue" is Monday
            // alone); the caller finds the rest after the cursor.
            if (token[0] == 0)
                return 0;
            DateExprElement element;
            if (!ReadElement(token, dateOrder, locale, element))
                return -1;
            elements_.push_back(element);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

std::wstring CZTDateExpression::GetText(int32_t dateOrder, const DateExprLocale& locale) const
{
    std::wstring text;
    for (const DateExprElement& e : elements_) {
        const std::wstring part = FormatElement(e, dateOrder, locale);
        if (part.empty())
            continue;
        if (!text.empty())
            text += L';';
        text += part;
    }
    return text;
}

wchar_t* CZTDateExpression::FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder,
                                       const DateExprLocale& locale) const
{
    if (buffer == nullptr || size == 0)
        return nullptr;
    const std::size_t used = std::wcslen(buffer);
    std::wstring text;
    try {
        text = GetText(dateOrder, locale);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (used + text.size() >= size)
        return nullptr;
    std::copy(text.begin(), text.end(), buffer + used);
    buffer[used + text.size()] = 0;
    return buffer + used + text.size();
}

int32_t CZTDateExpression::GetDateType(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < elements_.size() ? elements_[index].DateType : kDENone;
}

int32_t CZTDateExpression::GetDateStart(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < elements_.size() ? elements_[index].DateStart : INT_MAX;
}

int32_t CZTDateExpression::GetDateEnd(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < elements_.size() ? elements_[index].DateEnd : INT_MAX;
}

int CZTDateExpression::Compare(const CZTDateExpression& other) const
{
    if (elements_.size() != other.elements_.size())
        return elements_.size() < other.elements_.size() ? -1 : 1;
    const std::vector<DateExprElement> a = Sorted(elements_);
    const std::vector<DateExprElement> b = Sorted(other.elements_);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ka = CanonicalKey(a[i]);
        const auto kb = CanonicalKey(b[i]);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return 0;
}

bool CZTDateExpression::Equals(const CZTDateExpression& other) const { return Compare(other) == 0; }
bool CZTDateExpression::IsLess(const CZTDateExpression& other) const { return Compare(other) < 0; }
bool CZTDateExpression::IsGreater(const CZTDateExpression& other) const { return Compare(other) > 0; }
bool CZTDateExpression::IsLessOrEqual(const CZTDateExpression& other) const { return Compare(other) <= 0; }
bool CZTDateExpression::IsGreaterOrEqual(const CZTDateExpression& other) const { return Compare(other) >= 0; }

bool CZTDateExpression::IsEqualRecord(const CZTValueRecord& other) const
{
    const auto* date = dynamic_cast<const CZTDateExpression*>(&other);
    return date != nullptr && Equals(*date);
}

bool CZTDateExpression::IsRelated(const CZTValueRecord& other, ZTRecordRelation relation) const
{
    const auto* date = dynamic_cast<const CZTDateExpression*>(&other);
    if (date == nullptr)
        return false;
    const int order = Compare(*date);
    switch (relation) {
    case ZTRecordRelation::kLess: return order < 0;
    case ZTRecordRelation::kGreater: return order > 0;
    case ZTRecordRelation::kLessOrEqual: return order <= 0;
    case ZTRecordRelation::kGreaterOrEqual: return order >= 0;
    }
    return false;
}

int CZTDateExpression::Serialize(zt::CArchive& ar, const DateExprLocale& locale)
{
    return Serialize(ar, IsWideArchiveStrings(), locale);
}

int CZTDateExpression::Serialize(zt::CArchive& ar, bool wideStrings, const DateExprLocale& locale)
{
    if (ar.IsStoring()) {
        WriteStructuredText(ar, GetText(kDateFormatYMD, locale), wideStrings);
        return 0;
    }
    const std::wstring text = ReadStructuredText(ar);
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    return ParseText(&cursor, L"", &stop, kDateFormatYMD, locale);
}
