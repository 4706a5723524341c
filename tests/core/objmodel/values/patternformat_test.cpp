// Pattern formatting of numbers, times and spans, from tables of cases.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "core/objmodel/values/patternformat.h"

namespace {
constexpr uint32_t kEnglishUS = 0x0409;
}

TEST(PatternFormat, RoundToDigitsRoundsHalvesAwayFromZero) {
  struct Case {
    double x;
    int32_t digits;
    double expected;
  } cases[] = {{2.5, 0, 3}, {-2.5, 0, -3}, {2.345, 1, 2.3}, {7.25, -1, 7.25}, {1.005, 40, 1.005}, {0, 3, 0},
               {1e300, 15, 1e300}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToDigits(c.x, c.digits), c.expected) << c.x;
}

TEST(PatternFormat, NumbersFromTable) {
  struct Case {
    double x;
    const wchar_t* pattern;
    const wchar_t* text;
  } cases[] = {
      {1234567, L"#,##0", L"1,234,567"}, {3.14159, L"0.00", L"3.14"},       {0.5, L"0.00", L"0.50"},
      {0.5, L"#.00", L".50"},            {0, L"#,##0.00", L"0.00"},         {5, L"#.##", L"5"},
      {0.25, L"0%", L"25%"},             {12000, L"0,", L"12"},             {-1234.5, L"#,##0.0", L"-1,234.5"},
      {42, L"\"#\"0", L"#42"},           {42, L"{0.0}0", L"0.042"},         {1234, L"0", L"1234"},
      {-0.001, L"0.00", L"0.00"},        {DBL_MAX, L"0", L""},              {123456789, L"#,###", L"123,456,789"},
      {7, L"000", L"007"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumberByPattern(c.x, c.pattern, kEnglishUS), c.text)
        << c.x << " " << std::string(c.pattern, c.pattern + wcslen(c.pattern));
}

TEST(PatternFormat, TimesFromTable) {
  const UTime t = 133509;  // 1970-01-02 13:05:09 UTC, a Friday
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
  } cases[] = {
      {L"HH:mm:ss tt", L"13:05:09 PM"}, {L"h:m", L"1:5"},        {L"{yyyy}", L"yyyy"},
      {L"yyyy/MM/dd", L"1970/01/02"},   {L"yyy", L"7070"},       {L"y", L"70"},
      {L"dddd, MMMM d", L"Friday, January 2"},                   {L"ddd MMM", L"Fri Jan"},
      {L"'it''s' t", L"it's P"},        {L"hh", L"01"},
  };
  for (const Case& c : cases) {
    std::wstring out;
    EXPECT_TRUE(FormatTimeByPattern(t, c.pattern, kEnglishUS, out));
    EXPECT_EQ(out, c.text) << std::string(c.pattern, c.pattern + wcslen(c.pattern));
  }
  std::wstring out = L"x";
  EXPECT_FALSE(FormatTimeByPattern(t, L"HH 'open", kEnglishUS, out));
  EXPECT_EQ(out, L"");
}

TEST(PatternFormat, TimeSpansFromTable) {
  struct Case {
    UTimeSpan span;
    const wchar_t* pattern;
    const wchar_t* text;
  } cases[] = {
      {93784, L"D HH:mm:ss", L"1 02:03:04"}, {93784, L"H:mm", L"26:03"}, {-5400, L"H:mm", L"-1:30"},
      {-5400, L"HH:mm", L"-01:30"},          {-30, L"H:mm:ss", L"-0:00:30"}, {3725, L"M S", L"62 3725"},
      {5, L"'s' s", L"s 5"},                 {INT_MIN, L"D", L"-24855"},
  };
  for (const Case& c : cases) {
    std::wstring out;
    EXPECT_TRUE(FormatTimeSpanByPattern(c.span, c.pattern, out));
    EXPECT_EQ(out, c.text) << c.span << " " << std::string(c.pattern, c.pattern + wcslen(c.pattern));
  }
  std::wstring out;
  EXPECT_FALSE(FormatTimeSpanByPattern(60, L"'x", out));
}
