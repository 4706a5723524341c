#include "platform/unicodeconv.h"

#include <type_traits>

namespace zt {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A wchar_t that is not a Unicode scalar value becomes U+FFFD.
char32_t ScalarOf(wchar_t ch) {
  const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(ch));
  if (c > kMaxCodePoint || IsSurrogate(c)) return kReplacementChar;
  return c;
}

template <typename Emit>
void EncodeUtf16(std::wstring_view text, Emit emit) {
  for (wchar_t ch : text) {
    const char32_t c = ScalarOf(ch);
    if (c < 0x10000) {
      emit(static_cast<char16_t>(c));
    } else {
      const char32_t v = c - 0x10000;
      emit(static_cast<char16_t>(0xD800 + (v >> 10)));
      emit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
}

// Decodes a sequence of UTF-16 units given by an accessor.
template <typename UnitAt>
std::wstring DecodeUtf16(std::size_t count, UnitAt unitAt) {
  std::wstring out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t u = unitAt(i);
    if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
      const char32_t lo = unitAt(i + 1);
      out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00)));
      ++i;
    } else if (IsSurrogate(u)) {
      out.push_back(kReplacementChar);
    } else {
      out.push_back(static_cast<wchar_t>(u));
    }
  }
  return out;
}

}  // namespace

std::size_t Utf16Length(std::wstring_view text) {
  std::size_t n = text.size();
  for (wchar_t ch : text) {
    if (ScalarOf(ch) > 0xFFFF) ++n;
  }
  return n;
}

std::u16string WideToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  EncodeUtf16(text, [&](char16_t u) { out.push_back(u); });
  return out;
}

std::wstring Utf16ToWide(std::u16string_view units) {
  return DecodeUtf16(units.size(), [&](std::size_t i) { return static_cast<char32_t>(units[i]); });
}

void AppendUtf16LEBytes(std::wstring_view text, std::string& out) {
  out.reserve(out.size() + 2 * text.size());
  EncodeUtf16(text, [&](char16_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  });
}

std::string WideToUtf16LEBytes(std::wstring_view text) {
  std::string out;
  AppendUtf16LEBytes(text, out);
  return out;
}

std::wstring Utf16LEBytesToWide(const void* bytes, std::size_t byteCount) {
  if (bytes == nullptr) return {};
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::wstring out = DecodeUtf16(byteCount / 2, [&](std::size_t i) {
    return static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8));
  });
  if (byteCount % 2 != 0) out.push_back(kReplacementChar);
  return out;
}

std::wstring Utf16LEBytesToWide(std::string_view bytes) {
  return Utf16LEBytesToWide(bytes.data(), bytes.size());
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    const char32_t c = ScalarOf(ch);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
      out.push_back(static_cast<wchar_t>(b0));
      ++i;
      continue;
    }
    // Expected length and the allowed range of the second byte, so that
    // overlong forms, surrogates and values beyond U+10FFFF are rejected.
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t c = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2; c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3; c = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4; c = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    // A broken sequence gives one U+FFFD for its valid prefix; decoding
    // resumes at the first byte that does not fit.
    std::size_t k = 1;
    for (; k < len && i + k < n; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      const unsigned char l = (k == 1) ? lo : 0x80;
      const unsigned char h = (k == 1) ? hi : 0xBF;
      if (b < l || b > h) break;
      c = (c << 6) | (b & 0x3F);
    }
    if (k == len) {
      out.push_back(static_cast<wchar_t>(c));
    } else {
      out.push_back(kReplacementChar);
    }
    i += k;
  }
  return out;
}

}  // namespace zt
