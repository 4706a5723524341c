// The project's holiday index: date -> country -> holiday.
#include <gtest/gtest.h>

#include "tests/business/calendarfixture.h"

namespace {

class ProjectHolidayIndexTest : public CalendarFixture {
 protected:
  CZTBHoliday* Holiday(const wchar_t* date, int32_t country, bool disabled = false) {
    auto* holiday = new CZTBHoliday();
    CZTObject::LinkChild(holidayTable, holiday);
    EXPECT_TRUE(SetDates(holiday, kHoliday_Date, date)) << date;
    if (country != 0) holiday->PutPropertyValue(kHoliday_Country, CZTValue(CZTEnum(country)), 0);
    if (disabled) holiday->PutPropertyValue(kHoliday_Disabled, CZTValue(CZTEnum(1)), 0);
    return holiday;
  }
  CZTBHoliday* Indexed(UTime date, int32_t country) const {
    const auto& index = project->GetHolidayIndex();
    const auto day = index.find(date);
    if (day == index.end()) return nullptr;
    const auto found = day->second.find(country);
    return found == day->second.end() ? nullptr : found->second;
  }
};

TEST_F(ProjectHolidayIndexTest, EnabledPlainDatesAreIndexedAndTheEarlierChildWins) {
  CZTBHoliday* first = Holiday(L"2026/05/05", 81);
  Holiday(L"2026/05/05", 81);                       // same pair: loses
  CZTBHoliday* common = Holiday(L"2026/05/05", 0);  // same date, country 0
  Holiday(L"2026/05/06", 81, true);                 // disabled
  project->RebuildHolidayIndex();

  EXPECT_EQ(Indexed(Day(2026, 5, 5), 81), first);
  EXPECT_EQ(Indexed(Day(2026, 5, 5), 0), common);
  EXPECT_EQ(project->GetHolidayIndex().size(), 1u);

  // A rebuild starts from nothing: with the first one disabled, the next
  // holiday of the pair takes its place and nothing else stays.
  first->PutPropertyValue(kHoliday_Disabled, CZTValue(CZTEnum(1)), 0);
  project->RebuildHolidayIndex();
  CZTBHoliday* second = Indexed(Day(2026, 5, 5), 81);
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(project->GetHolidayIndex().at(Day(2026, 5, 5)).size(), 2u);
}

}  // namespace
