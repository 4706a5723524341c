#include "core/objmodel/values/patternformat.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/time/zttime.h"
#include "platform/localedata.h"

namespace {

constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr double kInversePowers[16] = {1e0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};

std::size_t RunLength(const wchar_t* p) {
  std::size_t n = 1;
  while (p[n] == p[0]) ++n;
  return n;
}

std::wstring Number(int64_t value, bool padded) {
  std::wstring text = std::to_wstring(value);
  if (padded && value >= 0 && value < 10) text.insert(0, 1, L'0');
  return text;
}

// Copies a "{...}" section (braces dropped; unclosed runs to the end).
// Returns the position after it.
const wchar_t* CopyBraces(const wchar_t* p, std::wstring& out) {
  ++p;
  while (*p != 0 && *p != L'}') out += *p++;
  return *p == L'}' ? p + 1 : p;
}

// Copies an apostrophe section; "''" right after a closing apostrophe
// writes one apostrophe and opens the next section. Null when not closed.
const wchar_t* CopyQuoted(const wchar_t* p, std::wstring& out) {
  for (;;) {
    ++p;
    while (*p != 0 && *p != L'\'') out += *p++;
    if (*p == 0) return nullptr;
    if (p[1] != L'\'') return p + 1;
    out += L'\'';
    ++p;
  }
}

}  // namespace

double RoundToDigits(double x, int32_t digits) {
  if (digits < 0) return x;
  if (digits > 15) digits = 15;
  const double scaled = x * kPowers[digits];
  // A value too large to carry the decimals has nothing to round (and the
  // scaled value must not overflow into infinity).
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return x;
  if (x < 0) return std::ceil(scaled - 0.5) * kInversePowers[digits];
  if (x > 0) return std::floor(scaled + 0.5) * kInversePowers[digits];
  return x;
}

bool FormatTimeByPattern(UTime time, const wchar_t* pattern, uint32_t localeId, std::wstring& out) {
  out.clear();
  if (!pattern) return true;
  const zt::LocaleData& locale = zt::GetLocaleData(localeId);
  const int hour = GetTimeHour(time);
  for (const wchar_t* p = pattern; *p != 0;) {
    const wchar_t c = *p;
    if (c == L'{') {
      p = CopyBraces(p, out);
      continue;
    }
    if (c == L'\'') {
      p = CopyQuoted(p, out);
      if (!p) {
        out.clear();
        return false;
      }
      continue;
    }
    const std::size_t run = RunLength(p);
    std::size_t take = 1;
    switch (c) {
      case L'H':
        take = run >= 2 ? 2 : 1;
        out += Number(hour, take == 2);
        break;
      case L'h': {
        take = run >= 2 ? 2 : 1;
        const int h12 = hour % 12 == 0 ? 12 : hour % 12;
        out += Number(h12, take == 2);
        break;
      }
      case L'm':
        take = run >= 2 ? 2 : 1;
        out += Number(GetTimeMinute(time), take == 2);
        break;
      case L's':
        take = run >= 2 ? 2 : 1;
        out += Number(GetTimeSecond(time), take == 2);
        break;
      case L'M': {
        take = run >= 4 ? 4 : run;
        const int month = GetTimeMonth(time);
        if (take >= 3)
          out += take == 4 ? locale.monthNames[month - 1] : locale.abbrevMonthNames[month - 1];
        else
          out += Number(month, take == 2);
        break;
      }
      case L'd': {
        take = run >= 4 ? 4 : run;
        if (take >= 3) {
          const int weekday = GetTimeWeekday(time);  // 0 = Sunday
          out += take == 4 ? locale.dayNames[weekday] : locale.abbrevDayNames[weekday];
        } else {
          out += Number(GetTimeDay(time), take == 2);
        }
        break;
      }
      case L't': {
        take = run >= 2 ? 2 : 1;
        const bool morning = hour < 12;
        out += take == 2 ? (morning ? L"AM" : L"PM") : (morning ? L"A" : L"P");
        break;
      }
      case L'y': {
        const int year = GetTimeYear(time);
        if (run >= 4) {
          take = 4;
          out += std::to_wstring(year);
        } else {
          take = run >= 2 ? 2 : 1;
          out += Number(year % 100, take == 2);
        }
        break;
      }
      default:
        out += c;
        break;
    }
    p += take;
  }
  return true;
}

bool FormatTimeSpanByPattern(UTimeSpan span, const wchar_t* pattern, std::wstring& out) {
  out.clear();
  if (!pattern) return true;
  // Components come from the magnitude; the first number written carries
  // the sign, so a span under a unit keeps it ("-0:30" rather than "0:30").
  const bool negative = span < 0;
  const int64_t magnitude = negative ? -int64_t{span} : int64_t{span};
  bool signWritten = !negative;
  auto put = [&](int64_t value, bool padded) {
    if (!signWritten) {
      out += L'-';
      signWritten = true;
    }
    out += Number(value, padded);
  };
  for (const wchar_t* p = pattern; *p != 0;) {
    const wchar_t c = *p;
    if (c == L'{') {
      p = CopyBraces(p, out);
      continue;
    }
    if (c == L'\'') {
      p = CopyQuoted(p, out);
      if (!p) {
        out.clear();
        return false;
      }
      continue;
    }
    const std::size_t take = RunLength(p) >= 2 ? 2 : 1;
    const bool doubled = take == 2;
    switch (c) {
      case L'D':
      case L'd':
        put(magnitude / 86400, doubled);
        break;
      case L'H':
        if (doubled)
          put(magnitude / 3600 % 24, true);
        else
          put(magnitude / 3600, false);
        break;
      case L'h':
        put(magnitude / 3600 % 24, doubled);
        break;
      case L'M':
        if (doubled)
          put(magnitude / 60 % 60, true);
        else
          put(magnitude / 60, false);
        break;
      case L'm':
        put(magnitude / 60 % 60, doubled);
        break;
      case L'S':
        if (doubled)
          put(magnitude % 60, true);
        else
          put(magnitude, false);
        break;
      case L's':
        put(magnitude % 60, doubled);
        break;
      default:
        out += c;
        p += 1;
        continue;
    }
    p += take;
  }
  return true;
}

std::wstring FormatNumberByPattern(double x, const wchar_t* pattern, uint32_t localeId) {
  if (x == DBL_MAX || !std::isfinite(x)) return {};
  if (x > -1e-6 && x < 1e-6) x = 0.0;
  if (!pattern) pattern = L"";
  const zt::LocaleData& locale = zt::GetLocaleData(localeId);

  enum Kind { kZero, kHash, kPoint, kLiteral };
  struct Item {
    Kind kind;
    std::wstring text;
  };
  std::vector<Item> items;
  bool seenPoint = false;
  bool grouping = false;
  int32_t decimals = 0;
  std::size_t pointIndex = std::wstring::npos;
  for (const wchar_t* p = pattern; *p != 0;) {
    const wchar_t c = *p;
    if (c == L'{' || c == L'"') {
      std::wstring literal;
      if (c == L'{') {
        p = CopyBraces(p, literal);
      } else {
        ++p;
        while (*p != 0 && *p != L'"') literal += *p++;
        if (*p == L'"') ++p;
      }
      items.push_back({kLiteral, literal});
      continue;
    }
    switch (c) {
      case L'0':
      case L'#':
        items.push_back({c == L'0' ? kZero : kHash, std::wstring(1, c)});
        if (seenPoint) ++decimals;
        break;
      case L'.':
        if (!seenPoint) {
          seenPoint = true;
          pointIndex = items.size();
          items.push_back({kPoint, locale.decimalSeparator});
        } else {
          items.push_back({kLiteral, locale.decimalSeparator});
        }
        break;
      case L',':
        if (seenPoint)
          items.push_back({kLiteral, locale.thousandsSeparator});
        else if (p[1] == L'0' || p[1] == L'#')
          grouping = true;
        else
          x /= 1000.0;
        break;
      case L'%':
        x *= 100.0;
        items.push_back({kLiteral, L"%"});
        break;
      default:
        items.push_back({kLiteral, std::wstring(1, c)});
        break;
    }
    ++p;
  }

  x = RoundToDigits(x, decimals);
  if (!std::isfinite(x)) return {};
  const bool negative = x < 0;
  if (negative) x = -x;
  std::wstring intDigits;
  std::wstring fracDigits;
  if (x >= 1e-6) {
    wchar_t text[kRealTextBufferSize];
    FormatReal(text, kRealTextBufferSize, x);
    const wchar_t* begin = text;
    const wchar_t* point = std::wcschr(begin, L'.');
    intDigits.assign(begin, point ? point : begin + std::wcslen(begin));
    if (point) fracDigits.assign(point + 1);
    while (!fracDigits.empty() && fracDigits.back() == L'0') fracDigits.pop_back();
    if (intDigits == L"0") intDigits.clear();
  }

  // Integer digits from the right, leftwards from the decimal point.
  const std::size_t intEnd = pointIndex == std::wstring::npos ? items.size() : pointIndex;
  std::size_t remaining = intDigits.size();
  std::size_t placed = 0;
  std::size_t leftmost = intEnd;  // item that takes leftover digits
  auto separatorBefore = [&](std::size_t stillLeft) { return grouping && placed % 3 == 0 && stillLeft > 0; };
  for (std::size_t i = intEnd; i-- > 0;) {
    Item& item = items[i];
    if (item.kind != kZero && item.kind != kHash) continue;
    if (remaining > 0) {
      item.text.assign(1, intDigits[--remaining]);
      ++placed;
      if (separatorBefore(remaining)) item.text.insert(0, locale.thousandsSeparator);
      leftmost = i;
    } else {
      item.text = item.kind == kZero ? L"0" : L"";
    }
  }
  if (remaining > 0) {
    std::wstring leftover;
    while (remaining > 0) {
      leftover.insert(0, 1, intDigits[--remaining]);
      ++placed;
      if (separatorBefore(remaining)) leftover.insert(0, locale.thousandsSeparator);
    }
    if (leftmost < items.size())
      items[leftmost].text.insert(0, leftover);
    else
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(intEnd), Item{kLiteral, leftover});
  }
  // Fraction digits from the left, after the decimal point.
  if (pointIndex != std::wstring::npos) {
    std::size_t next = 0;
    for (std::size_t i = pointIndex + 1; i < items.size(); ++i) {
      Item& item = items[i];
      if (item.kind != kZero && item.kind != kHash) continue;
      if (next < fracDigits.size())
        item.text.assign(1, fracDigits[next++]);
      else
        item.text = item.kind == kZero ? L"0" : L"";
    }
  }

  std::wstring out = negative ? L"-" : L"";
  for (const Item& item : items) out += item.text;
  const std::wstring& point = locale.decimalSeparator;
  if (!point.empty() && out.size() >= point.size() &&
      out.compare(out.size() - point.size(), point.size(), point) == 0)
    out.erase(out.size() - point.size());
  return out;
}
