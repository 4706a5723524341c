#include "core/objmodel/values/valuetokens.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <cwchar>

#include "core/objmodel/values/valuehelpers.h"
#include "core/objmodel/values/textutil.h"
#include "platform/collate.h"
#include "platform/unicodeconv.h"

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 86400;

using value_helpers::IsBlankOrTab;

// Takes the next token, trimmed of blanks and tabs at both ends. False (and
// out = {0, 0}) when there is nothing to read from.
bool TakeToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
               std::wstring& token) {
  out = TokenReadResult{};
  if (stop) *stop = 0;
  if (!cursor || !*cursor || !delimiters) return false;
  wchar_t buffer[kValueTokenBufferSize];
  const wchar_t found = ReadToken(cursor, delimiters, buffer, kValueTokenBufferSize);
  if (stop) *stop = found;
  token.assign(buffer);
  while (!token.empty() && IsBlankOrTab(token.back())) token.pop_back();
  std::size_t first = 0;
  while (first < token.size() && IsBlankOrTab(token[first])) ++first;
  token.erase(0, first);
  return true;
}

// Base-10 conversion in the manner of strtol: optional sign, digits. `end`
// is the index where the conversion stopped (0 when no digit was read).
// `overflow` is set when the magnitude passes `limit`.
int64_t ConvertDecimal(const std::wstring& text, std::size_t& end, bool& negative, bool& overflow,
                       int64_t limit) {
  std::size_t i = 0;
  negative = false;
  overflow = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  const std::size_t digitsStart = i;
  int64_t magnitude = 0;
  while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
    if (magnitude <= limit) magnitude = magnitude * 10 + (text[i] - L'0');
    if (magnitude > limit) overflow = true;
    ++i;
  }
  end = i == digitsStart ? 0 : i;
  return magnitude;
}

void ReadInteger(TokenReadResult& out, const std::wstring& token, bool isUnsigned) {
  const int32_t unset = isUnsigned ? static_cast<int32_t>(0xFFFFFFFFu) : INT_MAX;
  if (token.empty()) {
    out = {kValueTextEmpty, unset};
    return;
  }
  std::size_t end = 0;
  bool negative = false;
  bool overflow = false;
  const int64_t limit = isUnsigned ? int64_t{0xFFFFFFFF} : int64_t{INT_MAX} + 1;
  const int64_t magnitude = ConvertDecimal(token, end, negative, overflow, limit);
  const wchar_t stopChar = end < token.size() ? token[end] : 0;
  if (stopChar != 0 && stopChar != L'.') {
    out = {kValueTextInvalid, unset};
    return;
  }
  // A number outside 32 bits (or a negative unsigned one, which would wrap)
  // is refused rather than saturated or wrapped into a plausible value.
  bool outOfRange = overflow;
  int64_t value = negative ? -magnitude : magnitude;
  if (isUnsigned) {
    if (negative && magnitude != 0) outOfRange = true;
  } else if (value > INT_MAX || value < INT_MIN) {
    outOfRange = true;
  }
  if (outOfRange) {
    out = {kValueTextInvalid, unset};
    return;
  }
  out.status = stopChar == L'.' ? kValueTextIntegerThenPoint : kValueTextRead;
  out.value = static_cast<int32_t>(static_cast<uint32_t>(value));
}

using value_helpers::EndOf;

}  // namespace

wchar_t* AppendValueTextClipped(wchar_t* buffer, std::wstring_view text) {
  if (!buffer) return nullptr;
  const std::size_t length = std::wcslen(buffer);
  std::size_t units = zt::Utf16Length(std::wstring_view(buffer, length));
  wchar_t* end = buffer + length;
  for (wchar_t c : text) {
    const std::size_t need = static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
    if (c == 0 || units + need > kValueTextMaxUnits) break;
    *end++ = c;
    units += need;
  }
  *end = 0;
  return end;
}

void ReadInt4Token(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop) {
  std::wstring token;
  if (TakeToken(out, cursor, delimiters, stop, token)) ReadInteger(out, token, false);
}

void ReadUint4Token(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop) {
  std::wstring token;
  if (TakeToken(out, cursor, delimiters, stop, token)) ReadInteger(out, token, true);
}

void ReadBoolToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop) {
  std::wstring token;
  if (!TakeToken(out, cursor, delimiters, stop, token)) return;
  out.status = kValueTextRead;
  out.value = token.empty() || token == L"0" ? 0 : 1;
}

void ReadTimeSpanToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                       int32_t unit) {
  std::wstring token;
  if (!TakeToken(out, cursor, delimiters, stop, token)) return;
  if (token.empty()) {
    out = {kValueTextEmpty, INT_MAX};
    return;
  }
  std::size_t i = 0;
  const bool negative = token[0] == L'-';
  if (negative) ++i;
  // Sums are kept in 64 bits: a span that leaves 32 bits, or lands on the
  // "no span" marker, is refused instead of wrapping.
  constexpr int64_t kCap = int64_t{1} << 40;
  bool overflow = false;
  bool onlyNumber = true;
  for (std::size_t k = i; k < token.size(); ++k)
    if (!((token[k] >= L'0' && token[k] <= L'9') || token[k] == L',' || token[k] == L'.')) onlyNumber = false;

  int64_t total = 0;
  if (onlyNumber) {
    int64_t number = 0;
    for (std::size_t k = i; k < token.size() && token[k] >= L'0' && token[k] <= L'9'; ++k) {
      number = number * 10 + (token[k] - L'0');
      if (number > kCap) {
        overflow = true;
        break;
      }
    }
    static constexpr int64_t kFactor[] = {1, kSecondsPerMinute, kSecondsPerHour, kSecondsPerDay};
    total = number * (unit >= 1 && unit <= 3 ? kFactor[unit] : 1);
  } else {
    int64_t number = 0;
    for (;; ++i) {
      const wchar_t c = i < token.size() ? token[i] : 0;
      if (c >= L'0' && c <= L'9') {
        number = number * 10 + (c - L'0');
        if (number > kCap) {
          overflow = true;
          break;
        }
        continue;
      }
      int64_t factor = 0;
      switch (c) {
        case L'D': case L'd': factor = kSecondsPerDay; break;
        case L'H': case L'h': factor = kSecondsPerHour; break;
        case L'M': case L'm': factor = kSecondsPerMinute; break;
        case L'S': case L's': factor = 1; break;
        default: break;
      }
      if (factor == 0) {
        total += number;
        if (c != 0 && c != L',' && c != L'.') {
          out = {kValueTextInvalid, 0};
          return;
        }
        break;
      }
      total += number * factor;
      number = 0;
      if (total > kCap) {
        overflow = true;
        break;
      }
    }
  }
  if (negative) total = -total;
  if (overflow || total >= INT_MAX || total < INT_MIN) {
    out = {kValueTextInvalid, 0};
    return;
  }
  out = {kValueTextRead, static_cast<int32_t>(total)};
}

void ParseColorText(TokenReadResult& out, const wchar_t* text) {
  out = {kValueTextRead, kNoColor};
  if (!text || !*text) return;
  const std::wstring_view all(text);
  const std::size_t open = all.find(L"RGB(");
  const std::size_t comma1 = open == std::wstring_view::npos ? open : all.find(L',', open + 4);
  const std::size_t comma2 = comma1 == std::wstring_view::npos ? comma1 : all.find(L',', comma1 + 1);
  const std::size_t close = comma2 == std::wstring_view::npos ? comma2 : all.find(L')', comma2 + 1);
  if (close == std::wstring_view::npos) {
    out = {kValueTextInvalid, kNoColor};
    return;
  }
  // Leading digits after white space and an optional sign; 0 when none.
  auto component = [](std::wstring_view part) -> int32_t {
    std::size_t i = 0;
    while (i < part.size() && zt::IsSpaceChar(part[i])) ++i;
    bool negative = false;
    if (i < part.size() && (part[i] == L'+' || part[i] == L'-')) negative = part[i++] == L'-';
    int64_t value = 0;
    while (i < part.size() && part[i] >= L'0' && part[i] <= L'9') {
      value = (value * 10 + (part[i] - L'0')) & 0xFFFFFFFF;
      ++i;
    }
    return static_cast<int32_t>(negative ? -value : value);
  };
  const int32_t r = component(all.substr(open + 4, comma1 - open - 4));
  const int32_t g = component(all.substr(comma1 + 1, comma2 - comma1 - 1));
  const int32_t b = component(all.substr(comma2 + 1, close - comma2 - 1));
  out.value = (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}

wchar_t* AppendInt4Text(int32_t value, wchar_t* buffer) {
  if (!buffer) return nullptr;
  // Not std::to_wstring: its swprintf dominated reading Int4 properties.
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  wchar_t* out = buffer;
  for (const char* p = digits; p != end; ++p) *out++ = static_cast<wchar_t>(*p);
  *out = 0;
  return out;
}

wchar_t* AppendUint4Text(uint32_t value, wchar_t* buffer) {
  if (!buffer) return nullptr;
  if (value == 0xFFFFFFFFu) return EndOf(buffer);
  return AppendValueTextClipped(buffer, std::to_wstring(value));
}

std::wstring FormatTimeSpanUnits(UTimeSpan value, int32_t largestUnit) {
  if (value == INT_MAX) return {};
  // The components are taken from the magnitude; only the first written
  // one carries the minus sign.
  const bool negative = value < 0;
  int64_t rest = negative ? -int64_t{value} : int64_t{value};
  std::wstring out;
  bool written = false;
  auto put = [&](int64_t number, wchar_t unit) {
    if (!written && negative) out += L'-';
    out += std::to_wstring(number);
    out += unit;
    written = true;
  };
  bool started = false;
  if (largestUnit >= 3) {
    started = true;
    const int64_t days = rest / kSecondsPerDay;
    if (days != 0) put(days, L'D');
    rest -= days * kSecondsPerDay;
  }
  if (largestUnit >= 2 || started) {
    started = true;
    const int64_t hours = rest / kSecondsPerHour;
    if (hours != 0) put(hours, L'h');
    rest -= hours * kSecondsPerHour;
  }
  if (largestUnit >= 1 || started) {
    const int64_t minutes = rest / kSecondsPerMinute;
    if (minutes != 0) put(minutes, L'm');
    rest -= minutes * kSecondsPerMinute;
  }
  if (rest != 0 || value == 0) put(rest, L's');
  return out;
}

wchar_t* AppendColorText(int32_t color, wchar_t* buffer) {
  if (!buffer) return nullptr;
  if (color == kNoColor) {
    *buffer = 0;
    return buffer;
  }
  const std::wstring text = L"RGB(" + std::to_wstring(color & 0xFF) + L"," + std::to_wstring((color >> 8) & 0xFF) +
                            L"," + std::to_wstring((color >> 16) & 0xFF) + L")";
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return buffer + text.size();
}

void MakeNoColor(int32_t& color) { color = kNoColor; }
void MakeColor(int32_t& color, int32_t value) { color = value; }
bool IsSameColor(int32_t a, int32_t b) { return a == b; }
