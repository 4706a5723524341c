#include "core/objmodel/values/numberutil.h"

#include "core/objmodel/values/valuehelpers.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/time/zttime.h"
#include "platform/guid.h"
#include "platform/oledate.h"

#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cwchar>
#include <locale.h>
#include <wchar.h>

namespace {

// Writes "%.8lf" of x with trailing zeros (and a bare point) removed, at most
// size - 1 characters; a text that does not fit is cut and zero-terminated.
void WriteFixed(wchar_t* buffer, std::size_t size, double x)
{
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof(digits), x, std::chars_format::fixed, 8);
    std::size_t length = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - digits) : 0;
    std::string_view text(digits, length);
    if (text.find('.') != std::string_view::npos) {
        while (!text.empty() && text.back() == '0')
            text.remove_suffix(1);
        if (!text.empty() && text.back() == '.')
            text.remove_suffix(1);
    }
    std::size_t n = 0;
    for (; n < text.size() && n + 1 < size; ++n)
        buffer[n] = static_cast<wchar_t>(text[n]);
    buffer[n] = 0;
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

using value_helpers::IsBlankOrTab;

// The decimal digits of n. std::to_wstring goes through swprintf, which was
// most of the cost of every number an expression turns into text.
std::wstring DecimalDigits(int64_t n)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), n);
    return std::wstring(digits, result.ptr);
}

}  // namespace

wchar_t* FormatReal(wchar_t* buffer, std::size_t size, double x)
{
    if (buffer == nullptr || size == 0)
        return buffer;
    if (x > -1e-6 && x < 1e-6) {
        if (size >= 2) {
            buffer[0] = L'0';
            buffer[1] = 0;
        } else {
            buffer[0] = 0;
        }
        return buffer;
    }
    int exponent = 0;
    if (!std::isfinite(x) || (std::frexp(x, &exponent), exponent >= 16)) {
        WriteFixed(buffer, size, x);
        return buffer;
    }
    // |x| < 32768: integer part and eight decimals rounded at the ninth,
    // half away from zero.
    int64_t integer = static_cast<int64_t>(x);
    const double fraction = x - static_cast<double>(integer);
    int64_t decimals = static_cast<int64_t>(fraction * 1e8);
    const int64_t ninth = static_cast<int64_t>(fraction * 1e9) - 10 * decimals;
    if (ninth >= 5)
        ++decimals;
    else if (ninth <= -5)
        --decimals;
    if (decimals >= 100000000) {
        ++integer;
        decimals -= 100000000;
    } else if (decimals <= -100000000) {
        --integer;
        decimals += 100000000;
    }
    const bool negative = integer < 0 || decimals < 0;
    const std::wstring integerDigits = DecimalDigits(integer < 0 ? -integer : integer);
    if (integerDigits.size() > 10 || size < integerDigits.size() + 10) {
        WriteFixed(buffer, size, x);
        return buffer;
    }
    std::wstring text;
    if (negative)
        text += L'-';
    text += integerDigits;
    if (decimals != 0) {
        std::wstring fractionDigits = DecimalDigits(decimals < 0 ? -decimals : decimals);
        fractionDigits.insert(0, 8 - fractionDigits.size(), L'0');
        while (fractionDigits.back() == L'0')
            fractionDigits.pop_back();
        text += L'.';
        text += fractionDigits;
    }
    // Fits: at most 1 + 10 + 1 + 8 characters and size >= digits + 10.
    std::wcsncpy(buffer, text.c_str(), size - 1);
    buffer[size - 1] = 0;
    return buffer;
}

wchar_t* FormatRealFixed(wchar_t* buffer, std::size_t size, double x)
{
    if (buffer != nullptr && size > 0)
        WriteFixed(buffer, size, x);
    return buffer;
}

void ParseRealValueText(RealParseResult* result, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                        int decimalMode)
{
    if (stop != nullptr)
        *stop = 0;
    if (result == nullptr)
        return;
    result->status = 0;
    result->value = 0.0;
    if (cursor == nullptr || *cursor == nullptr || delimiters == nullptr)
        return;
    wchar_t token[kRealTextBufferSize];
    const wchar_t found = ReadToken(cursor, delimiters, token, kRealTextBufferSize);
    if (stop != nullptr)
        *stop = found;
    std::wstring text(token);
    while (!text.empty() && IsBlankOrTab(text.back()))
        text.pop_back();
    const std::size_t first = text.find_first_not_of(L" \t");
    text.erase(0, first == std::wstring::npos ? text.size() : first);
    if (text.empty()) {
        result->status = 1;
        result->value = DBL_MAX;
        return;
    }
    if (decimalMode == kDecimalModeComma)
        for (wchar_t& c : text)
            if (c == L',')
                c = L'.';
    wchar_t* end = nullptr;
    const double value = wcstod_l(text.c_str(), &end, CLocale());
    if (end == text.c_str() || *end != 0) {
        result->status = -1;
        result->value = DBL_MAX;
        return;
    }
    result->value = value;
}

wchar_t* FormatRealValueText(double x, wchar_t* buffer, std::size_t size, int decimalMode)
{
    if (buffer == nullptr)
        return nullptr;
    std::size_t length = std::wcslen(buffer);
    if (x == DBL_MAX || length + 1 >= size)
        return buffer + length;
    wchar_t text[kRealTextBufferSize];
    FormatReal(text, kRealTextBufferSize, x);
    // Only the number just written gets the decimal comma: the text before
    // it belongs to the caller.
    for (const wchar_t* p = text; *p != 0 && length + 1 < size; ++p)
        buffer[length++] = decimalMode == kDecimalModeComma && *p == L'.' ? L',' : *p;
    buffer[length] = 0;
    return buffer + length;
}

std::wstring FormatIntGrouped(int32_t value)
{
    int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    std::wstring reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            reversed += L',';
        reversed += static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (value < 0)
        reversed += L'-';
    return std::wstring(reversed.rbegin(), reversed.rend());
}

std::wstring IntToText(int32_t value) { return std::to_wstring(value); }

std::wstring Int64ToText(int64_t value) { return std::to_wstring(value); }

double RoundToMultiple(double a, double step)
{
    const double r = std::fmod(a, step);
    return a - r + (r >= step / 2 ? step : 0.0);
}

int32_t RoundIntToMultiple(int32_t a, int32_t step)
{
    // A step of 0 has no multiples to round to.
    if (step == 0)
        return a;
    const int64_t r = static_cast<int64_t>(a) % step;
    const int64_t result = a - r + (r < step / 2 ? 0 : step);
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return static_cast<int32_t>(result);
}

std::wstring FileTimeToText(const FILETIME& fileTime)
{
    SYSTEMTIME st = {};
    if (!zt::FileTimeToSystemTime(&fileTime, &st))
        return std::wstring();
    return FormatTimeToString(SystemTimeToTime(st), kDateFormatYMD, false);
}

bool TextToFileTime(const wchar_t* text, FILETIME* fileTime)
{
    if (text == nullptr || fileTime == nullptr)
        return false;
    // An empty field holds no time (the date reader alone would complete it
    // to the default date).
    if (TrimText(text).empty())
        return false;
    const wchar_t* cursor = text;
    UTime time = 0;
    if (!ParseDateTimeAt(&time, &cursor, kDateFormatYMD, nullptr))
        return false;
    // A time whose seconds stopped early leaves text that is not a time.
    if (*cursor != 0)
        return false;
    const SYSTEMTIME st = TimeToSystemTime(time);
    return zt::SystemTimeToFileTime(&st, fileTime);
}

InternedString CreateGuidCode()
{
    return CZTStringPool::Instance().Intern(zt::GuidToString(zt::CreateGuid()).c_str());
}

int64_t& GetTicks(int64_t& ticks)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(now).count();
    return ticks;
}

double ElapsedSeconds(int64_t ticks)
{
    int64_t now = 0;
    GetTicks(now);
    return static_cast<double>((now - ticks) / 10000) / 1000.0;
}
