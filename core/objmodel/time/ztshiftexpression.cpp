#include "core/objmodel/time/ztshiftexpression.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/time/zttime.h"
#include "platform/archive.h"
#include "platform/collate.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

const wchar_t* SkipWhite(const wchar_t* p)
{
    while (*p != 0 && zt::IsSpaceChar(*p))
        ++p;
    return p;
}

// A time of day with nothing but white space after it.
bool ReadWholeTimeOfDay(const wchar_t* text, int32_t* out)
{
    const wchar_t* p = text;
    TimeOfDay t = 0;
    if (!ParseTimeOfDay(&t, &p) || p == nullptr || *SkipWhite(p) != 0)
        return false;
    *out = t;
    return true;
}

// The run-time library's decimal integer reading: white space, a sign and
// digits; saturates at the 32-bit limits; no digits give 0.
int32_t ReadLeadingInt32(const wchar_t* text)
{
    const wchar_t* p = SkipWhite(text);
    bool negative = false;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    int64_t value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        if (value <= static_cast<int64_t>(INT_MAX) + 1)
            value = value * 10 + (*p - L'0');
    }
    if (negative)
        value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

std::wstring FormatDayTime(int32_t seconds)
{
    return FormatTimeSpanPattern(seconds, seconds % 60 == 0 ? L"%h:%M" : L"%h:%M:%S");
}

// The text of one element; empty for one the readers could not take back
// (no interval, or negative times), which is then not written at all.
std::wstring FormatElement(const ShiftElement& e)
{
    if (e.ShiftStartTime == ShiftElement::kNoInterval || e.ShiftStartTime < 0 || e.ShiftEndTime < 0)
        return {};
    std::wstring text = FormatDayTime(e.ShiftStartTime) + L'-' + FormatDayTime(e.ShiftEndTime);
    if (e.ResQty != ShiftElement::kNoQuantity && std::isfinite(e.ResQty)) {
        text += L',';
        text += FormatExactReal(e.ResQty);
        if (e.OvertimeLevel != ShiftElement::kNoOvertimeLevel) {
            text += L',';
            text += std::to_wstring(e.OvertimeLevel);
        }
    }
    return text;
}

// One canonical order for comparing lists: start, end, level, quantity, all
// descending. NaN quantities sort last so the order stays strict.
bool CanonicalBefore(const ShiftElement& a, const ShiftElement& b)
{
    if (a.ShiftStartTime != b.ShiftStartTime)
        return a.ShiftStartTime > b.ShiftStartTime;
    if (a.ShiftEndTime != b.ShiftEndTime)
        return a.ShiftEndTime > b.ShiftEndTime;
    if (a.OvertimeLevel != b.OvertimeLevel)
        return a.OvertimeLevel > b.OvertimeLevel;
    const bool aNan = std::isnan(a.ResQty);
    const bool bNan = std::isnan(b.ResQty);
    if (aNan || bNan)
        return !aNan && bNan;
    return a.ResQty > b.ResQty;
}

bool SameElement(const ShiftElement& a, const ShiftElement& b)
{
    return a.ShiftStartTime == b.ShiftStartTime && a.ShiftEndTime == b.ShiftEndTime &&
           a.OvertimeLevel == b.OvertimeLevel && a.ResQty == b.ResQty;
}

}  // namespace

bool ParseShiftElement(const wchar_t** cursor, ShiftElement& element)
{
    if (cursor == nullptr || *cursor == nullptr)
        return false;
    std::wstring work(SkipWhite(*cursor));
    if (work.size() >= kStructuredTextBufferSize)
        work.resize(kStructuredTextBufferSize - 1);
    const wchar_t* p = work.c_str();

    wchar_t times[kStructuredTextBufferSize];
    const bool commaFollows = ReadToken(&p, L",", times, kStructuredTextBufferSize) == L',';
    if (times[0] == 0)
        return false;
    const wchar_t* t = times;
    wchar_t startText[kStructuredTextBufferSize];
    if (ReadToken(&t, L"-", startText, kStructuredTextBufferSize) != L'-')
        return false;
    int32_t start = 0;
    int32_t end = 0;
    if (!ReadWholeTimeOfDay(startText, &start) || !ReadWholeTimeOfDay(t, &end))
        return false;
    if (end <= start) {
        // An interval that runs past midnight ("22:00-6:00") or a whole day.
        const int64_t nextDay = static_cast<int64_t>(end) + CZTShiftExpression::kSecondsPerDay;
        // More than one day back ("30:00-2:00") is no interval; nor is an end
        // that leaves the 32-bit range.
        if (nextDay <= start || nextDay >= INT_MAX)
            return false;
        end = static_cast<int32_t>(nextDay);
    }
    element.ShiftStartTime = start;
    element.ShiftEndTime = end;
    if (!commaFollows)
        return true;

    wchar_t quantity[kStructuredTextBufferSize];
    const bool levelFollows = ReadToken(&p, L",", quantity, kStructuredTextBufferSize) == L',';
    if (quantity[0] == 0)
        return false;
    const double value = ReadLeadingReal(quantity, nullptr);
    // An overflowing or non-numeric value ("1e999", "nan") is no quantity.
    if (!std::isfinite(value))
        return false;
    element.ResQty = value;
    if (levelFollows)
        element.OvertimeLevel = static_cast<uint8_t>(ReadLeadingInt32(p) & 0xFF);
    return true;
}

CZTShiftExpression* CZTShiftExpression::Clone() const
{
    try {
        return new CZTShiftExpression(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CZTShiftExpression::ParseText(const wchar_t** cursor, const wchar_t* separators,
                                  wchar_t* /*stopDelimiter*/, int32_t /*dateOrder*/)
{
    Clear();
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return -1;
    if (*SkipWhite(*cursor) == 0) {
        *cursor = nullptr;
        return 1;
    }
    bool allRead = true;
    wchar_t token[kStructuredTextBufferSize];
    try {
        while (*cursor != nullptr) {
            ReadToken(cursor, L";", token, kStructuredTextBufferSize);
            ShiftElement element;
            const wchar_t* p = token;
            if (ParseShiftElement(&p, element))
                elements_.push_back(element);
            else
                allRead = false;
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return allRead ? 0 : -1;
}

std::wstring CZTShiftExpression::GetText() const
{
    std::wstring text;
    for (const ShiftElement& e : elements_) {
        const std::wstring part = FormatElement(e);
        if (part.empty())
            continue;
        if (!text.empty())
            text += L';';
        text += part;
    }
    return text;
}

wchar_t* CZTShiftExpression::FormatText(wchar_t* buffer, std::size_t size) const
{
    if (buffer == nullptr || size == 0)
        return buffer;
    std::size_t used = 0;
    for (const ShiftElement& e : elements_) {
        const std::wstring part = FormatElement(e);
        if (part.empty())
            continue;
        const std::size_t need = part.size() + (used != 0 ? 1 : 0);
        if (used + need >= size)
            break;
        if (used != 0)
            buffer[used++] = L';';
        std::copy(part.begin(), part.end(), buffer + used);
        used += part.size();
    }
    buffer[used] = 0;
    return buffer + used;
}

bool CZTShiftExpression::Equals(const CZTShiftExpression& other) const
{
    if (elements_.size() != other.elements_.size())
        return false;
    std::vector<ShiftElement> a = elements_;
    std::vector<ShiftElement> b = other.elements_;
    std::sort(a.begin(), a.end(), CanonicalBefore);
    std::sort(b.begin(), b.end(), CanonicalBefore);
    return std::equal(a.begin(), a.end(), b.begin(), SameElement);
}

bool CZTShiftExpression::IsEqualRecord(const CZTValueRecord& other) const
{
    const auto* shift = dynamic_cast<const CZTShiftExpression*>(&other);
    return shift != nullptr && Equals(*shift);
}

int CZTShiftExpression::Serialize(zt::CArchive& ar)
{
    return Serialize(ar, IsWideArchiveStrings());
}

int CZTShiftExpression::Serialize(zt::CArchive& ar, bool wideStrings)
{
    if (ar.IsStoring()) {
        // The whole text: elements past the 8,000-character value buffer are
        // kept too (the reader takes any length, element by element).
        WriteStructuredText(ar, GetText(), wideStrings);
        return 0;
    }
    const std::wstring text = ReadStructuredText(ar);
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    return ParseText(&cursor, L"", &stop, kDateFormatYMD);
}
