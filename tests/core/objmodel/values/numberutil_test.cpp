#include "core/objmodel/values/numberutil.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "core/objmodel/time/zttime.h"
#include "platform/oledate.h"

namespace {

std::wstring Real(double x, std::size_t size = kRealTextBufferSize) {
  std::wstring buffer(size, L'#');
  return FormatReal(buffer.data(), size, x);
}

TEST(FormatReal, WritesTheShortestTextWithAtMostEightDecimals) {
  const struct {
    double x;
    const wchar_t* expected;
  } cases[] = {
      {0.0, L"0"},
      {-0.0, L"0"},
      {0.0000004, L"0"},
      {-0.0000009, L"0"},
      {0.000001, L"0.000001"},
      {0.0000015, L"0.0000015"},
      {1.5, L"1.5"},
      {-0.25, L"-0.25"},
      {0.123456789, L"0.12345679"},
      {2.0000000051, L"2.00000001"},
      {0.999999999, L"1"},
      {-1.999999996, L"-2"},
      {-0.0000015, L"-0.0000015"},
      {32767.99999999, L"32767.99999999"},
      {-32767.5, L"-32767.5"},
      {100000, L"100000"},
      {32768.5, L"32768.5"},
      {-32768, L"-32768"},
      {1e20, L"100000000000000000000"},
      {1234567.123456789, L"1234567.12345679"},
      {INFINITY, L"inf"},
      {-INFINITY, L"-inf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Real(c.x), c.expected) << c.x;
  EXPECT_EQ(Real(DBL_MAX).size(), 309u);
}

TEST(FormatReal, SmallBuffersUseTheFixedFormAndStayTerminated) {
  // 12345.5 needs digits + 10 = 15 characters for the digit route.
  EXPECT_EQ(Real(12345.5, 12), L"12345.5");
  EXPECT_EQ(Real(123456.5, 5), L"1234");  // cut to the buffer
  EXPECT_EQ(Real(0.0, 1), L"");
  wchar_t buffer[4] = L"abc";
  EXPECT_EQ(FormatReal(buffer, 0, 1.5), buffer);
  EXPECT_STREQ(buffer, L"abc");
  EXPECT_EQ(FormatReal(nullptr, 10, 1.5), nullptr);
}

TEST(FormatReal, FixedFormDropsTrailingZeros) {
  wchar_t buffer[400];
  EXPECT_STREQ(FormatRealFixed(buffer, 400, 3.0), L"3");
  EXPECT_STREQ(FormatRealFixed(buffer, 400, 3.10), L"3.1");
  EXPECT_STREQ(FormatRealFixed(buffer, 400, -0.000000001), L"-0");
  EXPECT_STREQ(FormatRealFixed(buffer, 400, 100.0), L"100");
  EXPECT_EQ(std::wcslen(FormatRealFixed(buffer, 400, -DBL_MAX)), 310u);
  EXPECT_STREQ(FormatRealFixed(buffer, 4, 12345.0), L"123");
}

TEST(RealValueText, ParsesOneTokenWithItsStatus) {
  const struct {
    const wchar_t* text;
    int mode;
    int status;
    double value;
    wchar_t stop;
  } cases[] = {
      {L"", 0, 1, DBL_MAX, 0},
      {L"  \t ;x", 0, 1, DBL_MAX, L';'},
      {L" 2.5 ;x", 0, 0, 2.5, L';'},
      {L"-1e3", 0, 0, -1000.0, 0},
      {L"12abc", 0, -1, DBL_MAX, 0},
      {L"1,5", 1, 0, 1.5, 0},
      {L"1,5", 0, -1, DBL_MAX, 0},
      {L"1.5", 1, 0, 1.5, 0},
      {L".", 0, -1, DBL_MAX, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    const wchar_t* cursor = c.text;
    RealParseResult result;
    wchar_t stop = L'?';
    ParseRealValueText(&result, &cursor, L";", &stop, c.mode);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(stop, c.stop);
  }
  RealParseResult result{5, 5.0};
  const wchar_t* none = nullptr;
  wchar_t stop = L'?';
  ParseRealValueText(&result, &none, L";", &stop, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.value, 0.0);
  EXPECT_EQ(stop, 0);
}

TEST(RealValueText, AppendsTheNumberAndConvertsOnlyItsPoint) {
  wchar_t buffer[32] = L"A.B=";
  wchar_t* end = FormatRealValueText(1.25, buffer, 32, kDecimalModeComma);
  EXPECT_STREQ(buffer, L"A.B=1,25");
  EXPECT_EQ(end, buffer + 8);
  end = FormatRealValueText(DBL_MAX, buffer, 32, kDecimalModePoint);
  EXPECT_STREQ(buffer, L"A.B=1,25");
  EXPECT_EQ(end, buffer + 8);
  wchar_t small[6] = L"ab";
  FormatRealValueText(1234.5, small, 6, kDecimalModePoint);
  EXPECT_STREQ(small, L"ab123");  // cut at the buffer's end
  EXPECT_EQ(FormatRealValueText(1.0, nullptr, 10, 0), nullptr);
}

TEST(IntegerTexts, GroupAndWriteDecimalDigits) {
  const struct {
    int32_t value;
    const wchar_t* grouped;
  } cases[] = {{0, L"0"},           {999, L"999"},           {1000, L"1,000"},
               {-1234, L"-1,234"},  {1234567, L"1,234,567"}, {-100000, L"-100,000"},
               {INT_MIN, L"-2,147,483,648"}, {INT_MAX, L"2,147,483,647"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatIntGrouped(c.value), c.grouped) << c.value;
  EXPECT_EQ(IntToText(INT_MIN), L"-2147483648");
  EXPECT_EQ(IntToText(42), L"42");
  EXPECT_EQ(Int64ToText(INT64_MIN), L"-9223372036854775808");
}

TEST(Rounding, RoundsToMultiplesOfAStep) {
  EXPECT_DOUBLE_EQ(RoundToMultiple(7.5, 5), 10);
  EXPECT_DOUBLE_EQ(RoundToMultiple(7.4, 5), 5);
  EXPECT_DOUBLE_EQ(RoundToMultiple(-7.4, 5), -5);
  EXPECT_DOUBLE_EQ(RoundToMultiple(0.3, 0.25), 0.25);
  const struct {
    int32_t a, step, expected;
  } cases[] = {{7, 5, 10}, {6, 5, 5}, {10, 5, 10}, {7, 0, 7}, {INT_MAX, 10, INT_MAX},
               {INT_MIN, -1, INT_MIN}, {-7, 5, -7 + 2}};
  for (const auto& c : cases)
    EXPECT_EQ(RoundIntToMultiple(c.a, c.step), c.expected) << c.a << " " << c.step;
}

FILETIME FileTimeOf(int y, int mo, int d, int h, int mi, int s) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<uint16_t>(y);
  st.wMonth = static_cast<uint16_t>(mo);
  st.wDay = static_cast<uint16_t>(d);
  st.wHour = static_cast<uint16_t>(h);
  st.wMinute = static_cast<uint16_t>(mi);
  st.wSecond = static_cast<uint16_t>(s);
  FILETIME ft = {};
  EXPECT_TRUE(zt::SystemTimeToFileTime(&st, &ft));
  return ft;
}

TEST(FileTimeText, WritesAndReadsBackTheYearMonthDayForm) {
  const FILETIME ft = FileTimeOf(2024, 5, 17, 13, 45, 9);
  EXPECT_EQ(FileTimeToText(ft), L"2024/05/17 13:45:09");
  FILETIME back = {};
  ASSERT_TRUE(TextToFileTime(L"2024/05/17 13:45:09", &back));
  EXPECT_EQ(back.dwLowDateTime, ft.dwLowDateTime);
  EXPECT_EQ(back.dwHighDateTime, ft.dwHighDateTime);

  ASSERT_TRUE(TextToFileTime(L"1972/01/01", &back));
  EXPECT_EQ(FileTimeToText(back), L"1972/01/01 00:00:00");

  EXPECT_EQ(FileTimeToText(FileTimeOf(1970, 1, 2, 0, 0, 0)), L"");  // outside the shown range
  EXPECT_EQ(FileTimeToText(FileTimeOf(2100, 1, 1, 0, 0, 0)), L"");
  EXPECT_EQ(FileTimeToText(FILETIME{0xFFFFFFFFu, 0xFFFFFFFFu}), L"");

  for (const wchar_t* bad : {L"", L"  ", L"someday", L"2024/05/17 25:61", L"2024/05/17 1:02:034", L"2040/1/1"}) {
    FILETIME untouched = {1, 2};
    EXPECT_FALSE(TextToFileTime(bad, &untouched)) << testing::PrintToString(std::wstring(bad));
  }
  EXPECT_FALSE(TextToFileTime(nullptr, &back));
}

TEST(UniqueCodes, CreateGuidCodeGivesNewInternedRegistryForms) {
  const InternedString a = CreateGuidCode();
  const InternedString b = CreateGuidCode();
  ASSERT_EQ(std::wcslen(a), 38u);
  EXPECT_EQ(a[0], L'{');
  EXPECT_EQ(a[37], L'}');
  EXPECT_NE(std::wstring(a), std::wstring(b));
  EXPECT_EQ(CZTStringPool::Instance().Intern(std::wstring(a).c_str()), a);
  for (const wchar_t* p = a; *p; ++p)
    EXPECT_FALSE(*p >= L'a' && *p <= L'f');
}

TEST(Ticks, ElapsedSecondsCountsWholeMilliseconds) {
  int64_t ticks = 0;
  EXPECT_EQ(&GetTicks(ticks), &ticks);
  EXPECT_GT(ticks, 0);
  const double elapsed = ElapsedSeconds(ticks - 25000000);  // 2.5 s ago
  EXPECT_GE(elapsed, 2.5);
  EXPECT_LT(elapsed, 60.0);
  EXPECT_DOUBLE_EQ(elapsed * 1000, std::round(elapsed * 1000));
}

}  // namespace
