#include "platform/oledate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SYSTEMTIME St(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<uint16_t>(y);
  st.wMonth = static_cast<uint16_t>(mo);
  st.wDay = static_cast<uint16_t>(d);
  st.wHour = static_cast<uint16_t>(h);
  st.wMinute = static_cast<uint16_t>(mi);
  st.wSecond = static_cast<uint16_t>(s);
  st.wMilliseconds = static_cast<uint16_t>(ms);
  return st;
}

bool ToFileTime(const SYSTEMTIME& st, FILETIME* ft) { return zt::SystemTimeToFileTime(&st, ft); }

void ExpectFields(const SYSTEMTIME& st, int y, int mo, int d, int h, int mi, int s) {
  EXPECT_EQ(st.wYear, y);
  EXPECT_EQ(st.wMonth, mo);
  EXPECT_EQ(st.wDay, d);
  EXPECT_EQ(st.wHour, h);
  EXPECT_EQ(st.wMinute, mi);
  EXPECT_EQ(st.wSecond, s);
}

TEST(OleDate, CivilDayCountRoundTripsAcrossLeapRules) {
  // Walk 400+ years day by day: every date maps back to itself, days are
  // consecutive and the leap days of 1900/2000/2100 come out right.
  int64_t year = 0;
  int month = 0, day = 0;
  const int64_t start = zt::DaysFromCivil(1899, 12, 30);
  for (int64_t days = start; days < start + 160000; ++days) {
    zt::CivilFromDays(days, &year, &month, &day);
    ASSERT_EQ(zt::DaysFromCivil(year, month, day), days);
    ASSERT_GE(day, 1);
    ASSERT_LE(day, zt::DaysInMonthOfYear(static_cast<int>(year), month));
  }
  EXPECT_EQ(zt::DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(zt::DaysInMonthOfYear(1900, 2), 28);
  EXPECT_EQ(zt::DaysInMonthOfYear(2000, 2), 29);
  EXPECT_EQ(zt::DaysInMonthOfYear(2100, 2), 28);
  EXPECT_EQ(zt::DaysInMonthOfYear(2024, 13), 0);
}

TEST(OleDate, SystemTimeAndVariantTimeConvertBothWays) {
  struct Case {
    SYSTEMTIME st;
    double date;
  } cases[] = {
      {St(1899, 12, 30), 0.0},
      {St(1899, 12, 30, 6), 0.25},
      {St(1899, 12, 29, 6), -1.25},  // negative dates count the time forwards
      {St(1970, 1, 1), 25569.0},
      {St(2024, 3, 5, 12), 45356.5},
      {St(100, 1, 1), -657434.0},
  };
  for (const Case& c : cases) {
    double date = 99.0;
    ASSERT_TRUE(zt::SystemTimeToVariantTime(c.st, &date));
    EXPECT_DOUBLE_EQ(date, c.date);
    SYSTEMTIME back = {};
    ASSERT_TRUE(zt::VariantTimeToSystemTime(c.date, &back));
    ExpectFields(back, c.st.wYear, c.st.wMonth, c.st.wDay, c.st.wHour, c.st.wMinute, c.st.wSecond);
  }
  SYSTEMTIME st = {};
  ASSERT_TRUE(zt::VariantTimeToSystemTime(45356.5, &st));
  EXPECT_EQ(st.wDayOfWeek, 2);  // Tuesday
}

TEST(OleDate, VariantTimeRoundsToWholeSecondsAndCarriesIntoNextDay) {
  SYSTEMTIME st = {};
  ASSERT_TRUE(zt::VariantTimeToSystemTime(45356.0 + 1.4 / 86400, &st));
  ExpectFields(st, 2024, 3, 5, 0, 0, 1);
  ASSERT_TRUE(zt::VariantTimeToSystemTime(45356.9999999999, &st));
  ExpectFields(st, 2024, 3, 6, 0, 0, 0);
  ASSERT_TRUE(zt::VariantTimeToSystemTime(45340.9999999999, &st));  // month end
  ExpectFields(st, 2024, 2, 19, 0, 0, 0);
}

TEST(OleDate, RejectsDatesAndFieldsOutOfRange) {
  SYSTEMTIME st = St(2000, 1, 1);
  EXPECT_FALSE(zt::VariantTimeToSystemTime(std::nan(""), &st));
  EXPECT_FALSE(zt::VariantTimeToSystemTime(-657435.0, &st));
  EXPECT_FALSE(zt::VariantTimeToSystemTime(2958466.0, &st));
  EXPECT_FALSE(zt::VariantTimeToSystemTime(INFINITY, &st));
  EXPECT_FALSE(zt::VariantTimeToSystemTime(1.0, nullptr));
  double date = 7.0;
  EXPECT_FALSE(zt::SystemTimeToVariantTime(St(2023, 2, 29), &date));
  EXPECT_FALSE(zt::SystemTimeToVariantTime(St(2023, 13, 1), &date));
  EXPECT_FALSE(zt::SystemTimeToVariantTime(St(2023, 1, 1, 24), &date));
  EXPECT_FALSE(zt::SystemTimeToVariantTime(St(99, 12, 31), &date));
  EXPECT_EQ(date, 7.0);
}

TEST(OleDate, FileTimeConvertsBothWaysWithMilliseconds) {
  FILETIME ft = {};
  ASSERT_TRUE(ToFileTime(St(1970, 1, 1), &ft));
  const uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  EXPECT_EQ(ticks, static_cast<uint64_t>(zt::kFileTimeUnixEpoch));

  const SYSTEMTIME in = St(2024, 5, 17, 13, 45, 9, 250);
  ASSERT_TRUE(zt::SystemTimeToFileTime(&in, &ft));
  SYSTEMTIME out = {};
  ASSERT_TRUE(zt::FileTimeToSystemTime(&ft, &out));
  ExpectFields(out, 2024, 5, 17, 13, 45, 9);
  EXPECT_EQ(out.wMilliseconds, 250);
  EXPECT_EQ(out.wDayOfWeek, 5);  // Friday

  ft = {0, 0};
  ASSERT_TRUE(zt::FileTimeToSystemTime(&ft, &out));
  ExpectFields(out, 1601, 1, 1, 0, 0, 0);
}

TEST(OleDate, FileTimeRejectsValuesOutOfRange) {
  SYSTEMTIME out = {};
  FILETIME huge = {0, 0x80000000u};
  EXPECT_FALSE(zt::FileTimeToSystemTime(&huge, &out));
  FILETIME ft = {};
  EXPECT_FALSE(ToFileTime(St(1600, 12, 31), &ft));
  EXPECT_FALSE(ToFileTime(St(2024, 2, 30), &ft));
  EXPECT_FALSE(zt::FileTimeToSystemTime(nullptr, &out));
}

}  // namespace
