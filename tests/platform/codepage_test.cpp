#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/unicodeconv.h"

namespace {

using zt::CodePageStatus;

// Puts the thread's ANSI code page back when a test ends.
class ScopedCodePage {
 public:
  explicit ScopedCodePage(uint32_t cp) : saved_(zt::GetThreadAnsiCodePage()) {
    EXPECT_TRUE(zt::SetThreadAnsiCodePage(cp));
  }
  ~ScopedCodePage() { zt::SetThreadAnsiCodePage(saved_); }

 private:
  uint32_t saved_;
};

struct RoundTripCase {
  uint32_t codePage;
  std::wstring text;
  std::string bytes;
};

TEST(CodePage, ConvertsKnownBytesBothWays) {
  const RoundTripCase cases[] = {
      {932, L"A\u65E5\u672C", "A\x93\xFA\x96\x7B"},
      {932, L"\uFF71", "\xB1"},                 // half-width katakana: one byte
      {932, L"\uFF5E\u2460", "\x81\x60\x87\x40"},  // the Windows table, not plain Shift_JIS
      {1252, L"\u20AC\u00E9", "\x80\xE9"},
      {20127, L"Az~", "Az~"},
      {65001, std::wstring{L'\u00E9', static_cast<wchar_t>(0x1F600)}, "\xC3\xA9\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(zt::WideToMultiByte(c.codePage, c.text, bytes), CodePageStatus::kOk) << c.codePage;
    EXPECT_EQ(bytes, c.bytes) << c.codePage;
    std::wstring text;
    EXPECT_EQ(zt::MultiByteToWide(c.codePage, c.bytes, text), CodePageStatus::kOk) << c.codePage;
    EXPECT_EQ(text, c.text) << c.codePage;
  }
}

TEST(CodePage, UnconvertibleInputIsSubstitutedAndReported) {
  std::string bytes;
  EXPECT_EQ(zt::WideToMultiByte(20127, L"a\u00E9b", bytes), CodePageStatus::kSubstituted);
  EXPECT_EQ(bytes, "a?b");
  EXPECT_EQ(zt::WideToMultiByte(932, std::wstring{L'x', static_cast<wchar_t>(0x1F600), L'y'}, bytes, '_'),
            CodePageStatus::kSubstituted);
  EXPECT_EQ(bytes, "x_y");
  // A lone surrogate in a wchar_t cannot become UTF-8.
  EXPECT_EQ(zt::WideToMultiByte(65001, std::wstring{static_cast<wchar_t>(0xD800)}, bytes),
            CodePageStatus::kSubstituted);
  EXPECT_EQ(bytes, "?");

  const std::wstring R(1, zt::kReplacementChar);
  struct Case {
    uint32_t codePage;
    std::string bytes;
    std::wstring text;
  };
  const Case cases[] = {
      {932, "\x81\x20z", R + L" z"},      // bad trail byte: the lead alone is replaced
      {932, "ab\x93", L"ab" + R},         // lead byte cut off at the end
      {20127, "\x80" "A", R + L"A"},
      {65001, "\xE6\x97", R + R},
  };
  for (const auto& c : cases) {
    std::wstring text;
    EXPECT_EQ(zt::MultiByteToWide(c.codePage, c.bytes, text), CodePageStatus::kSubstituted) << c.codePage;
    EXPECT_EQ(text, c.text) << c.codePage;
  }
}

TEST(CodePage, UnknownCodePageGivesEmptyOutput) {
  std::string bytes = "old";
  std::wstring text = L"old";
  EXPECT_FALSE(zt::IsCodePageSupported(12345));
  EXPECT_EQ(zt::WideToMultiByte(12345, L"abc", bytes), CodePageStatus::kUnknownCodePage);
  EXPECT_EQ(zt::MultiByteToWide(12345, "abc", text), CodePageStatus::kUnknownCodePage);
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(text.empty());
}

TEST(CodePage, ThreadAnsiCodePageIsPerThread) {
  EXPECT_EQ(zt::GetThreadAnsiCodePage(), CP_UTF8);
  ScopedCodePage guard(932);
  EXPECT_EQ(zt::GetThreadAnsiCodePage(), 932u);
  EXPECT_EQ(zt::ResolveCodePage(CP_THREAD_ACP), 932u);
  EXPECT_EQ(zt::ResolveCodePage(CP_ACP), 932u);
  EXPECT_EQ(zt::WideToAnsi(L"\u65E5"), "\x93\xFA");
  EXPECT_EQ(zt::AnsiToWide("\x93\xFA"), L"\u65E5");

  // Refused settings leave it unchanged.
  EXPECT_FALSE(zt::SetThreadAnsiCodePage(12345));
  EXPECT_FALSE(zt::SetThreadAnsiCodePage(CP_THREAD_ACP));
  EXPECT_EQ(zt::GetThreadAnsiCodePage(), 932u);

  uint32_t other = 0;
  std::string otherBytes;
  std::thread([&] {
    other = zt::GetThreadAnsiCodePage();
    otherBytes = zt::WideToAnsi(L"\u65E5");
  }).join();
  EXPECT_EQ(other, CP_UTF8);
  EXPECT_EQ(otherBytes, "\xE6\x97\xA5");
}

TEST(CodePage, CharacterBoundariesWalkFromTheStart) {
  struct Case {
    uint32_t codePage;
    std::string bytes;
    std::vector<std::size_t> lengths;
  };
  const Case cases[] = {
      // ASCII, a kanji, half-width katakana, a kanji whose trail byte looks
      // like ASCII '{', and a lead byte cut off at the end.
      {932, "a\x93\xFA\xB1\x96\x7B\x93", {1, 2, 1, 2, 1}},
      {932, "\x81\x5C\x5C", {2, 1}},  // trail byte 0x5C is not a backslash
      {936, "\xC4\xE3z", {2, 1}},
      {1252, "\x93\xFA", {1, 1}},
      {65001, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\x80\xE6\x97", {1, 2, 3, 4, 1, 1, 1}},
      {932, "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zt::CharByteLengths(c.codePage, c.bytes), c.lengths) << c.codePage << " " << c.bytes.size();
  }
  EXPECT_EQ(zt::CharByteLength(932, "ab", 2), 0u);
  EXPECT_TRUE(zt::IsLeadByte(932, 0x81));
  EXPECT_TRUE(zt::IsLeadByte(932, 0xFC));
  EXPECT_FALSE(zt::IsLeadByte(932, 0xA0));
  EXPECT_FALSE(zt::IsLeadByte(932, 0xB1));
  EXPECT_FALSE(zt::IsLeadByte(1252, 0x81));

  ScopedCodePage guard(932);
  EXPECT_EQ(zt::CharByteLengths(CP_THREAD_ACP, "\x93\xFA"), (std::vector<std::size_t>{2}));
}

}  // namespace
