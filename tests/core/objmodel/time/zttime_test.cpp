#include "core/objmodel/time/zttime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/oledate.h"

namespace {

UTime T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return MakeTime(y, mo, d, h, mi, s); }

// Every test starts from the documented completion date 2008-02-01.
class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDateCompletionDefaults(kDefaultCompletionYear, kDefaultCompletionMonth, kDefaultCompletionDay);
  }
  void TearDown() override { SetUp(); }
};

using CalendarParts = TimeTest;

TEST_F(CalendarParts, BreakDownTimesAndTreatNegativesAs1970) {
  const UTime t = T(2024, 3, 5, 7, 8, 9);
  EXPECT_EQ(GetTimeYear(t), 2024);
  EXPECT_EQ(GetTimeMonth(t), 3);
  EXPECT_EQ(GetTimeDay(t), 5);
  EXPECT_EQ(GetTimeHour(t), 7);
  EXPECT_EQ(GetTimeMinute(t), 8);
  EXPECT_EQ(GetTimeSecond(t), 9);
  EXPECT_EQ(GetTimeWeekday(t), 2);
  EXPECT_EQ(GetTimeWeekday(0), 4);
  EXPECT_EQ(GetDaysInMonthOfTime(T(2024, 2, 10)), 29);
  EXPECT_EQ(GetDaysInMonthOfTime(T(2023, 2, 10)), 28);
  EXPECT_EQ(GetDaysInMonth(2000, 1), 29);
  EXPECT_EQ(GetDaysInMonth(1900, 1), 28);
  EXPECT_EQ(GetDaysInMonth(2024, 12), 0);

  for (UTime negative : {-1, -86399, INT_MIN}) {
    EXPECT_EQ(GetTimeYear(negative), 1970);
    EXPECT_EQ(GetTimeMonth(negative), 1);
    EXPECT_EQ(GetTimeDay(negative), 1);
    EXPECT_EQ(GetTimeHour(negative), 0);
    EXPECT_EQ(GetTimeMinute(negative), 0);
    EXPECT_EQ(GetTimeSecond(negative), 0);
    EXPECT_EQ(GetTimeWeekday(negative), 4);
  }
  EXPECT_DOUBLE_EQ(TimeToDecimalStamp(-5), 19700101.0);
  EXPECT_NEAR(TimeToDecimalStamp(t), 20240305.070809, 1e-7);
}

TEST_F(CalendarParts, FieldsToTimeCarriesFieldsAndMarksOutOfRange) {
  EXPECT_EQ(T(1970, 1, 1, 1, 2, 3), 3723);
  EXPECT_EQ(T(2024, 13, 1), T(2025, 1, 1));
  EXPECT_EQ(T(2024, 3, 0), T(2024, 2, 29));
  EXPECT_EQ(T(2038, 1, 19, 3, 14, 7), INT_MAX);
  EXPECT_EQ(T(2038, 1, 19, 3, 14, 8), INT_MIN);  // does not fit 32 bits
  EXPECT_EQ(T(1969, 12, 31, 23, 59, 59), INT_MIN);
  EXPECT_EQ(T(9999, 12, 31), INT_MIN);

  struct tm fields = {};
  fields.tm_year = 99;
  TimeToCalendarFields(fields, -1);
  EXPECT_EQ(fields.tm_year, 99);  // unchanged
  TimeToCalendarFields(fields, T(2024, 3, 5, 7, 8, 9));
  EXPECT_EQ(fields.tm_year, 124);
  EXPECT_EQ(fields.tm_mon, 2);
  EXPECT_EQ(fields.tm_mday, 5);
  EXPECT_EQ(CalendarFieldsToTime(fields), T(2024, 3, 5, 7, 8, 9));
}

TEST_F(CalendarParts, SystemTimeAndOleDateConversions) {
  const SYSTEMTIME st = TimeToSystemTime(T(2024, 3, 5, 7, 8, 9));
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 5);
  EXPECT_EQ(st.wDayOfWeek, 2);
  EXPECT_EQ(st.wHour, 7);
  EXPECT_EQ(st.wMinute, 8);
  EXPECT_EQ(st.wSecond, 9);
  EXPECT_EQ(st.wMilliseconds, 0);
  EXPECT_EQ(SystemTimeToTime(st), T(2024, 3, 5, 7, 8, 9));

  // The set bounds are not shown or converted.
  EXPECT_EQ(TimeToOleDate(kTimeSetMin), 0.0);
  EXPECT_EQ(TimeToOleDate(kTimeSetMax), 0.0);
  EXPECT_EQ(TimeToOleDate(kTimeNotSet), 0.0);
  EXPECT_DOUBLE_EQ(TimeToOleDate(T(2024, 3, 5, 12)), 45356.5);
  EXPECT_DOUBLE_EQ(TimeToOleDate(kTimeShowMin), 25570.0 + 1.0 / 86400);
  for (UTime t : {kTimeShowMin, T(2024, 3, 5, 7, 8, 9), kTimeShowMax})
    EXPECT_EQ(OleDateToTime(TimeToOleDate(t)), t);

  EXPECT_EQ(OleDateToTime(0.0), 0);
  EXPECT_EQ(OleDateToTime(45356.5), T(2024, 3, 5, 12));
  EXPECT_EQ(OleDateToTime(1.0), INT_MIN);        // 1899
  EXPECT_EQ(OleDateToTime(100000.0), INT_MIN);   // 2173
  EXPECT_EQ(OleDateToTime(1e300), INT_MIN);
  EXPECT_EQ(OleDateToTime(std::nan("")), INT_MIN);
}

TEST_F(CalendarParts, CurrentLocalTimeComesFromTheProcessClock) {
  {
    const zt::FixedClock clock(1700000000, 9 * 3600);
    zt::ScopedClock scoped(clock);
    EXPECT_EQ(GetCurrentLocalTime(), 1700000000 + 9 * 3600);
  }
  {
    const zt::FixedClock clock(int64_t{1} << 40, 0);
    zt::ScopedClock scoped(clock);
    EXPECT_EQ(GetCurrentLocalTime(), kTimeNotSet);
  }
}

struct DateCase {
  const wchar_t* text;
  int32_t order;
  UTime expected;  // INT_MIN: fails
  int error;
};

constexpr int32_t YMD = kDateFormatYMD, MDY = kDateFormatMDY, DMY = kDateFormatDMY;
constexpr UTime kFails = INT_MIN;

using ParseDateTest = TimeTest;

TEST_F(ParseDateTest, ReadsDatesInTheThreeOrders) {
  const DateCase cases[] = {
      // slashes
      {L"2024/3/5", YMD, T(2024, 3, 5), 0},
      {L"3/5/2024", MDY, T(2024, 3, 5), 0},
      {L"3/5/2024", DMY, T(2024, 5, 3), 0},
      {L"  2024/03/05 ", YMD, T(2024, 3, 5), 0},
      {L"3/5", MDY, T(2008, 3, 5), 0},
      {L"3/5", YMD, T(2008, 3, 5), 0},
      {L"3/5", DMY, T(2008, 5, 3), 0},
      {L"3/5/24", MDY, T(2024, 3, 5), 0},
      {L"3/5/99", MDY, T(1999, 3, 5), 0},
      {L"2024/2/29", YMD, T(2024, 2, 29), 0},
      {L"2024/2/30", YMD, kFails, -1},
      {L"2023/2/29", YMD, kFails, -1},
      {L"2024/13/1", YMD, kFails, -1},
      {L"2024/0/1", YMD, kFails, -1},
      {L"2024/1/0", YMD, kFails, -1},
      {L"2040/1/1", YMD, kFails, -3},
      {L"45/1/1", YMD, T(2037, 12, 31), 0},
      {L"1800/13/0", YMD, T(2037, 12, 31), 0},
      {L"1969/12/31", YMD, kFails, -2},
      {L"1/2/3/4", YMD, kFails, -1},
      {L"2024-03-05", YMD, kFails, -1},
      {L"2024/3/99999999999999", YMD, kFails, -1},
      // digits only
      {L"", YMD, T(2008, 2, 1), 0},
      {L"7", YMD, T(2008, 2, 7), 0},
      {L"15", YMD, T(2008, 2, 15), 0},
      {L"31", MDY, T(2008, 3, 1), 0},
      {L"31", DMY, T(2008, 1, 3), 0},
      {L"123", YMD, T(2008, 1, 23), 0},
      {L"229", MDY, T(2008, 2, 29), 0},
      {L"101", MDY, T(2008, 1, 1), 0},
      {L"232", MDY, kFails, -1},
      {L"311", DMY, T(2008, 1, 31), 0},
      {L"312", DMY, T(2008, 12, 3), 0},
      {L"310", DMY, kFails, -1},
      {L"0305", YMD, T(2008, 3, 5), 0},
      {L"0503", DMY, T(2008, 3, 5), 0},
      {L"40305", YMD, T(2004, 3, 5), 0},
      {L"03054", MDY, T(2004, 3, 5), 0},
      {L"05034", DMY, T(2004, 3, 5), 0},
      {L"240305", YMD, T(2024, 3, 5), 0},
      {L"030524", MDY, T(2024, 3, 5), 0},
      {L"050324", DMY, T(2024, 3, 5), 0},
      {L"700101", YMD, 0, 0},
      {L"690101", YMD, kFails, -3},
      {L"9980305", YMD, T(1998, 3, 5), 0},
      {L"0250305", YMD, T(2025, 3, 5), 0},
      {L"0305998", MDY, T(1998, 3, 5), 0},
      {L"20240305", YMD, T(2024, 3, 5), 0},
      {L"03052024", MDY, T(2024, 3, 5), 0},
      {L"05032024", DMY, T(2024, 3, 5), 0},
      {L"19691231", YMD, kFails, -1},
      {L"20380101", YMD, kFails, -3},
      {L"202403051", YMD, kFails, -1},
      {L"2024\t", YMD, kFails, -1},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.text)) << " order " << c.order);
    const wchar_t* cursor = c.text;
    UTime out = 12345;
    int error = 99;
    const bool ok = ParseDate(&out, &cursor, c.order, &error);
    EXPECT_EQ(ok, c.expected != kFails);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(out, ok ? c.expected : 12345);
  }
}

TEST_F(ParseDateTest, UsesTheCompletionDefaultsAndLeavesTimesOfDayToTheTimeReader) {
  SetDateCompletionDefaults(2024, 4, 30);
  UTime out = 0;
  const wchar_t* cursor = L"15";
  ASSERT_TRUE(ParseDate(&out, &cursor, YMD));
  EXPECT_EQ(out, T(2024, 4, 15));
  cursor = L"31";  // April has no 31st: month 3, day 1
  ASSERT_TRUE(ParseDate(&out, &cursor, YMD));
  EXPECT_EQ(out, T(2024, 3, 1));
  cursor = L"40305";  // the decade comes from the default year
  ASSERT_TRUE(ParseDate(&out, &cursor, YMD));
  EXPECT_EQ(out, T(2024, 3, 5));

  SetDateCompletionDefaultsFromTime(T(2030, 7, 9, 10));
  int year = 0, month = 0, day = 0;
  GetDateCompletionDefaults(&year, &month, &day);
  EXPECT_EQ(year, 2030);
  EXPECT_EQ(month, 7);
  EXPECT_EQ(day, 9);

  const wchar_t* text = L"  12:30";
  cursor = text;
  ASSERT_TRUE(ParseDate(&out, &cursor, YMD));
  EXPECT_EQ(out, T(2030, 7, 9));
  EXPECT_EQ(cursor, text + 2);  // back at the start of the time

  cursor = L"2024/3/5 12:30";
  ASSERT_TRUE(ParseDate(&out, &cursor, YMD));
  EXPECT_STREQ(cursor, L" 12:30");
}

TEST_F(ParseDateTest, CompletionDefaultsAreReadWholeWhileAnotherThreadSetsThem) {
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; !stop.load(); ++i)
      SetDateCompletionDefaults(i % 2 ? 2020 : 2031, i % 2 ? 1 : 12, i % 2 ? 2 : 30);
  });
  bool consistent = true;
  for (int i = 0; i < 20000 && consistent; ++i) {
    int y = 0, m = 0, d = 0;
    GetDateCompletionDefaults(&y, &m, &d);
    consistent = (y == 2020 && m == 1 && d == 2) || (y == 2031 && m == 12 && d == 30) ||
                 (y == kDefaultCompletionYear && m == kDefaultCompletionMonth && d == kDefaultCompletionDay);
  }
  stop = true;
  writer.join();
  EXPECT_TRUE(consistent);
}

TEST(ParseTimeOfDay, ReadsHoursMinutesAndSeconds) {
  const struct {
    const wchar_t* text;
    TimeOfDay expected;  // -1: fails
  } cases[] = {
      {L"12:30", 45000},  {L"1:2:3", 3723},  {L"7", 25200},       {L"1230", 4428000},
      {L"1:234", 4984},   {L" 12 : 30 ", 45000}, {L"0:59:59", 3599}, {L"", 0},
      {L"10:75", -1},     {L"10:7:75", -1},  {L"1:2:3:4", -1},    {L"1:234:5", -1},
      {L"12:3a", -1},     {L"12\t:30", -1},  {L"99999999999", -1}, {L"596523:14:07", -1},
      {L"596523:14:06", 2147483646},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    const wchar_t* cursor = c.text;
    TimeOfDay out = 777;
    EXPECT_EQ(ParseTimeOfDay(&out, &cursor), c.expected != -1);
    EXPECT_EQ(out, c.expected == -1 ? 777 : c.expected);
  }
  // A third digit of seconds ends the time and is left for the caller.
  const wchar_t* cursor = L"1:02:034";
  TimeOfDay out = 0;
  ASSERT_TRUE(ParseTimeOfDay(&out, &cursor));
  EXPECT_EQ(out, 3723);
  EXPECT_STREQ(cursor, L"4");
}

using ParseDateTimeTest = TimeTest;

TEST_F(ParseDateTimeTest, AddsTheTimeOfDayOrKeepsTheDateAlone) {
  UTime out = 0;
  EXPECT_TRUE(ParseDateTime(&out, L"2024/3/5 12:30", YMD));
  EXPECT_EQ(out, T(2024, 3, 5, 12, 30));
  EXPECT_TRUE(ParseDateTime(&out, L"12:30", YMD));
  EXPECT_EQ(out, T(2008, 2, 1, 12, 30));
  EXPECT_TRUE(ParseDateTime(&out, L"5/3/2024 10:75", DMY));
  EXPECT_EQ(out, T(2024, 3, 5));
  EXPECT_TRUE(ParseDateTime(&out, L"2037/12/31 999999:00", YMD));  // sum would not fit
  EXPECT_EQ(out, T(2037, 12, 31));
  EXPECT_FALSE(ParseDateTime(&out, L"tomorrow", YMD));
  EXPECT_EQ(out, kTimeNotSet);
  EXPECT_FALSE(ParseDateTime(&out, nullptr, YMD));
  EXPECT_EQ(out, kTimeNotSet);
}

TEST_F(ParseDateTimeTest, AtCursorRequiresTheTimeWhenTextRemains) {
  const wchar_t* text = L"2024/3/5 12:30:15";
  const wchar_t* cursor = text;
  UTime out = 0;
  int error = 5;
  ASSERT_TRUE(ParseDateTimeAt(&out, &cursor, YMD, &error));
  EXPECT_EQ(out, T(2024, 3, 5, 12, 30, 15));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(*cursor, 0);

  text = L"2024/3/5 10:75";
  cursor = text;
  EXPECT_FALSE(ParseDateTimeAt(&out, &cursor, YMD, &error));
  EXPECT_EQ(out, T(2024, 3, 5));  // the date stays
  EXPECT_EQ(cursor, text);
  EXPECT_EQ(error, kParseDateNotADate);

  cursor = L"2040/1/1";
  out = 1;
  EXPECT_FALSE(ParseDateTimeAt(&out, &cursor, YMD, &error));
  EXPECT_EQ(error, kParseDateYear2038OrLater);
  EXPECT_EQ(out, 1);
}

TEST(FormatTime, WritesTheThreeDateOrdersInsideTheShownRange) {
  const UTime t = T(2024, 3, 5, 7, 8, 9);
  const struct {
    UTime t;
    int32_t order;
    bool dateOnly;
    const wchar_t* expected;
  } cases[] = {
      {t, YMD, false, L"2024/03/05 07:08:09"}, {t, MDY, false, L"03/05/2024 07:08:09"},
      {t, DMY, false, L"05/03/2024 07:08:09"}, {t, 9, false, L"2024/03/05 07:08:09"},
      {t, YMD, true, L"2024/03/05"},           {t, MDY, true, L"03/05/2024"},
      {t, DMY, true, L"05/03/2024"},           {kTimeShowMin, YMD, false, L"1970/01/02 00:00:01"},
      {kTimeShowMax, YMD, false, L"2038/01/18 03:14:06"},
      {kTimeSetMin, YMD, false, L""},          {kTimeSetMax, YMD, false, L""},
      {kTimeNotSet, YMD, true, L""},           {-5, YMD, true, L""},
  };
  for (const auto& c : cases) {
    wchar_t buffer[64] = L"junk";
    EXPECT_STREQ(FormatTime(c.t, buffer, 64, c.order, c.dateOnly), c.expected) << c.t << " " << c.order;
    EXPECT_EQ(FormatTimeToString(c.t, c.order, c.dateOnly), c.expected);
  }
  wchar_t small[10] = L"junk";
  EXPECT_STREQ(FormatTime(t, small, 10, YMD, false), L"");
  EXPECT_STREQ(FormatTime(t, small, 10, YMD, true), L"");  // 10 characters need 11
}

TEST(FormatTime, PatternShowsTheSetBoundsToo) {
  wchar_t buffer[64];
  EXPECT_STREQ(FormatTimePattern(kTimeSetMin, buffer, 64, L"%Y-%m-%d %H:%M:%S"), L"1970-01-02 00:00:00");
  EXPECT_STREQ(FormatTimePattern(kTimeSetMax, buffer, 64, L"%Y-%m-%d"), L"2038-01-18");
  EXPECT_STREQ(FormatTimePattern(kTimeSetMin - 1, buffer, 64, L"%Y"), L"");
  EXPECT_STREQ(FormatTimePattern(T(2024, 3, 5), buffer, 64, L"%a %b %d"), L"Tue Mar 05");
  EXPECT_STREQ(FormatTimePattern(T(2024, 3, 5), buffer, 64, nullptr), L"");
}

TEST(FormatTimeSpan, WritesDaysHoursMinutesAndSeconds) {
  const struct {
    UTimeSpan span;
    bool minutesOnly;
    const wchar_t* expected;
  } cases[] = {
      {93784, false, L"1D2h3m4s"}, {3600, false, L"1h"},    {0, false, L"0s"},
      {-90, false, L"-1m30s"},     {300, true, L"5"},       {-300, true, L"-5"},
      {300, false, L"5m"},         {3660, true, L"1h1m"},   {90, true, L"1m30s"},
      {86400, true, L"1D"},        {INT_MAX, false, L""},   {-INT_MAX, false, L"-"},
      {INT_MIN, false, L"-24855D3h14m8s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatTimeSpan(c.span, c.minutesOnly), c.expected) << c.span;
}

TEST(FormatTimeSpan, PatternReplacesItsDirectives) {
  const struct {
    UTimeSpan span;
    const wchar_t* pattern;
    const wchar_t* expected;
  } cases[] = {
      {90000, L"%D %H:%M", L"01 01:00"},  {90000, L"%h", L"25"},
      {93784, L"%d|%h|%m|%s", L"1|26|1563|93784"},
      {3661, L"%#H:%M:%#S", L"1:01:1"},   {-5400, L"%h:%M", L"-1:30"},
      {45015, L"%h:%M:%S", L"12:30:15"},  {5, L"at %S s", L"at 05 s"},
      {5, L"%x", L""},                    {5, L"100%%", L""},
      {5, L"50%", L""},                   {INT_MAX, L"%h", L""},
      {INT_MAX - 1, L"%h", L""},          {INT_MIN, L"%h", L""},
      {INT_MIN + 1, L"%h", L""},          {INT_MIN + 2, L"%d", L"-24855"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatTimeSpanPattern(c.span, c.pattern), c.expected) << c.span << " " << testing::PrintToString(std::wstring(c.pattern));
  EXPECT_EQ(FormatTimeSpanPattern(5, nullptr), L"");
  EXPECT_EQ(FormatTimeSpanPattern(5, std::wstring(9000, L'x').c_str()).size(), 7999u);
}

}  // namespace
