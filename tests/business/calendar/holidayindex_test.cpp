// The holiday index: country lists with country 0 joined in, disabled and
// undated holidays left out, and the day test around midnight.
#include <gtest/gtest.h>

#include <climits>

#include "business/calendar/holidayindex.h"
#include "tests/business/calendarfixture.h"

namespace {

class HolidayIndexTest : public CalendarFixture {
 protected:
  CZTBHoliday* Holiday(const wchar_t* date, int32_t country) {
    auto* holiday = new CZTBHoliday();
    CZTObject::LinkChild(holidayTable, holiday);
    if (date) SetDates(holiday, kHoliday_Date, date);
    if (country != 0) holiday->PutPropertyValue(kHoliday_Country, CZTValue(CZTEnum(country)), 0);
    return holiday;
  }
};

TEST_F(HolidayIndexTest, CountriesShareCountryZeroAndSkipDisabledOrUndated) {
  CZTBHoliday* common = Holiday(L"2026/05/01", 0);
  CZTBHoliday* own = Holiday(L"2026/05/03", 81);
  CZTBHoliday* foreign = Holiday(L"2026/05/02", 1);
  CZTBHoliday* off = Holiday(L"2026/04/29", 81);
  off->PutPropertyValue(kHoliday_Disabled, CZTValue(CZTEnum(1)), 0);
  Holiday(nullptr, 81);

  CZTLHolidayIndex index;
  EXPECT_EQ(index.FindNextHoliday(81, Day(2026, 4, 28)), common);
  EXPECT_TRUE(index.IsBuilt());
  EXPECT_EQ(index.FindNextHoliday(81, Day(2026, 5, 1)), own);
  EXPECT_EQ(index.FindNextHoliday(1, Day(2026, 5, 1)), foreign);
  EXPECT_EQ(index.FindNextHoliday(1, Day(2026, 5, 2)), nullptr);
  // A country without holidays of its own has country 0's.
  EXPECT_EQ(index.FindNextHoliday(44, Day(2026, 4, 1)), common);
  EXPECT_EQ(index.FindNextHoliday(44, Day(2026, 5, 1)), nullptr);
  EXPECT_EQ(index.FindNextHoliday(81, INT_MAX), nullptr);
  EXPECT_EQ(index.FindNextHoliday(81, 0), nullptr);
}

TEST_F(HolidayIndexTest, DayTestAroundMidnight) {
  Holiday(L"2026/05/01", 0);
  CZTLHolidayIndex index;
  const UTime d = Day(2026, 5, 1);
  EXPECT_TRUE(index.IsHoliday(nullptr, d));
  EXPECT_FALSE(index.IsHoliday(nullptr, d + 3600));
  EXPECT_FALSE(index.IsHoliday(nullptr, d + 86400));
  EXPECT_FALSE(index.IsHoliday(nullptr, INT_MAX));
  Holiday(L"2026/05/02", 0);
  index.Clear();
  EXPECT_TRUE(index.IsHoliday(nullptr, d + 86400));
}

TEST(HolidayIndexOrder, EqualDatesKeepInsertionOrder) {
  // Sorting uses only the date, so undated holidays (INT_MAX) sort last in arrival order.
  CZTBHoliday a, b, c;
  std::vector<CZTBHoliday*> list;
  InsertHolidayByDate(list, &a);
  InsertHolidayByDate(list, &b);
  InsertHolidayByDate(list, &c);
  EXPECT_EQ(list, (std::vector<CZTBHoliday*>{&a, &b, &c}));
}

}  // namespace
