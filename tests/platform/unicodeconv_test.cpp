#include "platform/unicodeconv.h"

#include <gtest/gtest.h>

namespace {

using zt::kReplacementChar;

TEST(UnicodeConv, Utf16LengthCountsSupplementaryCharactersTwice) {
  EXPECT_EQ(zt::Utf16Length(L""), 0u);
  EXPECT_EQ(zt::Utf16Length(L"abc"), 3u);
  EXPECT_EQ(zt::Utf16Length(L"\u65E5\u672C"), 2u);
  EXPECT_EQ(zt::Utf16Length(std::wstring{L'a', static_cast<wchar_t>(0x20B9F), L'b'}), 4u);
  EXPECT_EQ(zt::Utf16Length(std::wstring(7999, static_cast<wchar_t>(0x1F600))), 15998u);
}

TEST(UnicodeConv, WideToUtf16BuildsSurrogatePairs) {
  struct Case {
    char32_t ch;
    std::u16string units;
  };
  const Case cases[] = {
      {U'A', u"A"},
      {0xFFFF, {char16_t(0xFFFF)}},
      {0x10000, {char16_t(0xD800), char16_t(0xDC00)}},
      {0x20B9F, {char16_t(0xD842), char16_t(0xDF9F)}},
      {0x10FFFF, {char16_t(0xDBFF), char16_t(0xDFFF)}},
  };
  for (const auto& c : cases) {
    const std::wstring w(1, static_cast<wchar_t>(c.ch));
    EXPECT_EQ(zt::WideToUtf16(w), c.units) << std::hex << static_cast<uint32_t>(c.ch);
    EXPECT_EQ(zt::Utf16ToWide(c.units), w) << std::hex << static_cast<uint32_t>(c.ch);
  }
}

TEST(UnicodeConv, InvalidInputBecomesReplacementCharacter) {
  // Lone or reversed surrogates in UTF-16.
  EXPECT_EQ(zt::Utf16ToWide(std::u16string{char16_t(0xD800)}), std::wstring(1, kReplacementChar));
  EXPECT_EQ(zt::Utf16ToWide(std::u16string{char16_t(0xDC00), char16_t(0xD800)}),
            std::wstring(2, kReplacementChar));
  EXPECT_EQ(zt::Utf16ToWide(std::u16string{char16_t(0xD800), u'x'}), (std::wstring{kReplacementChar, L'x'}));
  // Surrogates and out-of-range values held in a wchar_t.
  const std::wstring bad{static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0x110000), L'z'};
  EXPECT_EQ(zt::WideToUtf16(bad), (std::u16string{char16_t(0xFFFD), char16_t(0xFFFD), u'z'}));
  EXPECT_EQ(zt::Utf16Length(bad), 3u);
  EXPECT_EQ(zt::WideToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(UnicodeConv, Utf16LEBytesAreLowByteFirst) {
  const std::wstring text{L'E', static_cast<wchar_t>(0x65E5), static_cast<wchar_t>(0x1F600)};
  const std::string bytes = zt::WideToUtf16LEBytes(text);
  EXPECT_EQ(bytes, std::string("E\0\xE5\x65\x3D\xD8\x00\xDE", 8));
  EXPECT_EQ(zt::Utf16LEBytesToWide(bytes), text);

  std::string appended = "x";
  zt::AppendUtf16LEBytes(L"A", appended);
  EXPECT_EQ(appended, std::string("xA\0", 3));

  // A truncated unit or a pair cut in half does not vanish silently.
  EXPECT_EQ(zt::Utf16LEBytesToWide(std::string("A\0B", 3)), (std::wstring{L'A', kReplacementChar}));
  EXPECT_EQ(zt::Utf16LEBytesToWide(bytes.substr(0, 6)),
            (std::wstring{L'E', static_cast<wchar_t>(0x65E5), kReplacementChar}));
  EXPECT_EQ(zt::Utf16LEBytesToWide(nullptr, 4), L"");
}

TEST(UnicodeConv, Utf8RoundTripAndMalformedSequences) {
  const std::wstring text{L'a', static_cast<wchar_t>(0xE9), static_cast<wchar_t>(0x65E5),
                          static_cast<wchar_t>(0x1F600)};
  const std::string utf8 = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";
  EXPECT_EQ(zt::WideToUtf8(text), utf8);
  EXPECT_EQ(zt::Utf8ToWide(utf8), text);

  struct Case {
    std::string in;
    std::wstring out;
  };
  const std::wstring R(1, kReplacementChar);
  const Case cases[] = {
      {"\xC0\xAF", R + R},               // overlong
      {"\xED\xA0\x80", R + R + R},       // encoded surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // beyond U+10FFFF
      {"\xE6\x97", R},                   // truncated at the end
      {"\xE6\x97x", R + L"x"},           // truncated before an ASCII byte
      {"\x80z", R + L"z"},               // stray continuation byte
  };
  for (const auto& c : cases) EXPECT_EQ(zt::Utf8ToWide(c.in), c.out) << c.in.size();
}

}  // namespace
