#include "core/expr/eval/formatoperator.h"

#include <cfloat>
#include <cmath>
#include <ctime>

#include "core/expr/eval/operandvalues.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/localedata.h"

namespace {

// The workspace's locale; the user's setting while no workspace exists.
uint32_t WorkspaceLocale() { return GetWorkspaceServices().GetLocaleID(); }

bool IsFormatValueKind(int kind) {
  if (kind < 0 || kind >= TokenKind::DELETE) return true;
  switch (kind) {
    case TokenKind::NUM: case TokenKind::PROP: case TokenKind::FUNC: case TokenKind::UTIME:
    case TokenKind::STRING: case TokenKind::HASH: case TokenKind::QUOTE: case TokenKind::IF:
    case TokenKind::FUNCFSTR:
      return true;
    default:
      return false;
  }
}

bool IsDigitPlace(wchar_t c) { return c == L'0' || c == L'#'; }

std::wstring Pad2(int v) { return (v < 10 ? L"0" : L"") + std::to_wstring(v); }

}  // namespace

std::wstring FormatNumberWithPattern(double number, const std::wstring& pattern, uint32_t locale) {
  if (number == DBL_MAX || std::isnan(number)) return std::wstring();
  // Split into literal text and the one run of number characters.
  std::wstring prefix, suffix, numeric;
  bool percent = false, inNumber = false, numberDone = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const wchar_t c = pattern[i];
    std::wstring& literal = numberDone || inNumber ? suffix : prefix;
    if (c == L'"' || c == L'{') {
      const wchar_t close = c == L'"' ? L'"' : L'}';
      size_t end = pattern.find(close, i + 1);
      if (end == std::wstring::npos) end = pattern.size();
      if (inNumber) { inNumber = false; numberDone = true; }
      (numberDone ? suffix : prefix) += pattern.substr(i + 1, end - i - 1);
      i = end;
      continue;
    }
    if (!numberDone && (IsDigitPlace(c) || ((c == L'.' || c == L',') && (inNumber ||
        (i + 1 < pattern.size() && IsDigitPlace(pattern[i + 1])))))) {
      inNumber = true;
      numeric.push_back(c);
      continue;
    }
    if (inNumber) { inNumber = false; numberDone = true; }
    if (c == L'%') percent = true;
    (numberDone ? suffix : literal) += c;
  }
  const size_t point = numeric.find(L'.');
  std::wstring intPart = numeric.substr(0, point);
  const std::wstring fracPart = point == std::wstring::npos ? L"" : numeric.substr(point + 1);
  double x = percent ? number * 100.0 : number;
  while (!intPart.empty() && intPart.back() == L',') {
    intPart.pop_back();
    x /= 1000.0;
  }
  const bool grouping = intPart.find(L',') != std::wstring::npos;
  int minInt = 0, minFrac = 0, maxFrac = 0;
  for (wchar_t c : intPart) minInt += c == L'0';
  for (wchar_t c : fracPart) {
    if (c == L'0') { ++minFrac; ++maxFrac; }
    else if (c == L'#') ++maxFrac;
  }
  if (std::fabs(x) < 1e-6) x = 0.0;
  const bool negative = x < 0;
  const double scale = std::pow(10.0, maxFrac);
  const double rounded = std::round(std::fabs(x) * scale);
  // Digits of the rounded magnitude; %.0f keeps every double exact.
  wchar_t buffer[400];
  std::swprintf(buffer, 400, L"%.0f", rounded);
  std::wstring digits = buffer;
  if (digits.size() < static_cast<size_t>(maxFrac) + 1)
    digits.insert(0, static_cast<size_t>(maxFrac) + 1 - digits.size(), L'0');
  std::wstring whole = digits.substr(0, digits.size() - static_cast<size_t>(maxFrac));
  std::wstring frac = digits.substr(digits.size() - static_cast<size_t>(maxFrac));
  while (frac.size() > static_cast<size_t>(minFrac) && !frac.empty() && frac.back() == L'0')
    frac.pop_back();
  while (whole.size() > 1 && whole[0] == L'0') whole.erase(0, 1);
  if (whole == L"0" && minInt == 0) whole.clear();
  if (whole.size() < static_cast<size_t>(minInt))
    whole.insert(0, static_cast<size_t>(minInt) - whole.size(), L'0');
  if (grouping && whole.size() > 3) {
    const std::wstring separator = zt::GetThousandsSeparator(locale);
    std::wstring grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped += separator;
      grouped.push_back(whole[i]);
    }
    whole = grouped;
  }
  std::wstring out = prefix;
  if (negative && (rounded != 0.0)) out += L'-';
  out += whole;
  if (!frac.empty()) out += zt::GetDecimalSeparator(locale) + frac;
  return out + suffix;
}

std::wstring FormatTimeWithPattern(int32_t time, uint32_t locale, const std::wstring& pattern) {
  std::tm tm{};
  const time_t t = static_cast<time_t>(time);
  gmtime_r(&t, &tm);
  std::wstring out;
  for (size_t i = 0; i < pattern.size();) {
    const wchar_t c = pattern[i];
    if (c == L'\'') {
      size_t end = pattern.find(L'\'', i + 1);
      if (end == std::wstring::npos) end = pattern.size();
      out += pattern.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    switch (c) {
      case L'y': {
        const int year = tm.tm_year + 1900;
        out += n <= 2 ? Pad2(year % 100) : std::to_wstring(year);
        break;
      }
      case L'M':
        out += n == 1 ? std::to_wstring(tm.tm_mon + 1)
               : n == 2 ? Pad2(tm.tm_mon + 1)
                        : zt::GetMonthName(locale, tm.tm_mon + 1, n == 3);
        break;
      case L'd':
        out += n == 1 ? std::to_wstring(tm.tm_mday)
               : n == 2 ? Pad2(tm.tm_mday)
                        : zt::GetDayName(locale, tm.tm_wday, n == 3);
        break;
      case L'h': out += n == 1 ? std::to_wstring(hour12) : Pad2(hour12); break;
      case L'H': out += n == 1 ? std::to_wstring(tm.tm_hour) : Pad2(tm.tm_hour); break;
      case L'm': out += n == 1 ? std::to_wstring(tm.tm_min) : Pad2(tm.tm_min); break;
      case L's': out += n == 1 ? std::to_wstring(tm.tm_sec) : Pad2(tm.tm_sec); break;
      case L't': {
        const std::wstring mark = tm.tm_hour < 12 ? L"AM" : L"PM";
        out += n == 1 ? mark.substr(0, 1) : mark;
        break;
      }
      default: out.append(n, c); break;
    }
    i += n;
  }
  return out;
}

int32_t EvaluateFormat(const ExpressionOperand& value, const ExpressionOperand& pattern,
                       ExpressionOperand& result) {
  if (!IsFormatValueKind(value.kind) || pattern.kind != TokenKind::STRING) {
    result.kind = TokenKind::NOVALUE;
    result.name = CZTStringPool::Empty();
    result.valueType = 0;
    return kFormatNotValue;
  }
  const std::wstring patternText = pattern.name.Text() ? pattern.name.Text() : L"";
  std::wstring text;
  switch (value.valueType) {
    case kValueTypeInt4: case kValueTypeFloat8: case kValueTypeUint4:
      text = FormatNumberWithPattern(value.number, patternText, WorkspaceLocale());
      break;
    case kValueTypeTime:
      text = FormatTimeWithPattern(TruncateDoubleToInt(value.number), WorkspaceLocale(),
                                   patternText);
      break;
    case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      // Spans and times of day follow the value layer's span patterns.
      text = FormatTimeSpanPattern(TruncateDoubleToInt(value.number), patternText.c_str());
      break;
    default:
      text = value.name ? value.name : L"";
      break;
  }
  result.name = InternText(text);
  result.kind = TokenKind::STRING;
  result.valueType = kValueTypeSymbol;
  return 0;
}
