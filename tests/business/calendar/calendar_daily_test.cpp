// Daily calendars: which entry governs each day of each resource.
#include <gtest/gtest.h>

#include "business/calendar/dailycalendarbuild.h"
#include "business/calendar/ztbdailycalendar.h"
#include "tests/business/calendarfixture.h"

namespace {

constexpr uint32_t kGroupContent = 812;
constexpr uint32_t kGroupRev = 1253;

class DailyCalendarTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    // Monday 2026-05-04 to Sunday 2026-05-17.
    SetPeriod(Day(2026, 5, 4), Day(2026, 5, 18));
    day = MakeShift(L"Day");
  }
  // The entry code of each record from the first day, "-" for none.
  static std::vector<std::wstring> Codes(const CZTBResource* resource) {
    std::vector<std::wstring> out;
    for (const CZTBDailyCalendar* r : resource->GetDailyCalendars().Records())
      out.emplace_back(r->GetCalendar() ? r->GetCalendar()->GetCode() : L"-");
    return out;
  }
  static const CZTBCalendar* On(const CZTBResource* resource, UTime t) {
    for (const CZTBDailyCalendar* r : resource->GetDailyCalendars().Records())
      if (r->GetDayStart() == t) return r->GetCalendar();
    return nullptr;
  }
  // Every day the element matches from the cursor before `from` up to `to`.
  std::vector<UTime> Walk(const wchar_t* dates, UTime from, UTime to, CZTBResource* resource = nullptr) {
    std::unique_ptr<CZTDateExpression> expr(Dates(dates));
    std::vector<UTime> out;
    UTime cursor = from - 86400;
    while (NextMatchingDay(nullptr, expr->Elements()[0], cursor, to, resource) && out.size() < 100)
      out.push_back(cursor);
    return out;
  }
  void Build() { BuildResourceDailyCalendars(calendarTable, nullptr, nullptr); }

  CZTBShift* day = nullptr;
};

TEST_F(DailyCalendarTest, LargestSortOrderWinsThenTableOrder) {
  CZTBResource* r = MakeResource(L"R");
  struct Case {
    double first, second;
    const wchar_t* winner;
  } cases[] = {{10, 5, L"E1"}, {5, 10, L"E2"}, {7, 7, L"E1"}, {DBL_MAX, 0, L"E2"}, {0, DBL_MAX, L"E1"}};
  for (const Case& c : cases) {
    while (calendarTable->GetChildCount() > 0) {
      CZTObject* old = calendarTable->GetChildAt(1);
      calendarTable->RemovePropertyValueAt(kZTOObject_Child, 1, false);
      delete old;
    }
    CZTBCalendar* e1 = MakeEntry(L"E1", L"Mon", c.first, {L"Day"});
    CZTBCalendar* e2 = MakeEntry(L"E2", L"Mon", c.second, {L"Day"});
    e1->AddResource(r);
    e2->AddResource(r);
    Build();
    ASSERT_EQ(Codes(r).size(), 15u);
    EXPECT_EQ(Codes(r)[0], c.winner) << c.first << " " << c.second;
    EXPECT_EQ(Codes(r)[7], c.winner);
    EXPECT_EQ(Codes(r)[1], L"-");
    const CZTBCalendar* winner = On(r, Day(2026, 5, 4));
    EXPECT_EQ(winner->GetDailyList().size(), 2u);
    EXPECT_EQ(winner->GetValueCount(kCal_DailyCalendar), 2);
  }
}

TEST_F(DailyCalendarTest, ValidityWindowIncludesTheWholeLastDay) {
  CZTBResource* r = MakeResource(L"R");
  CZTBCalendar* entry = MakeEntry(L"E", L"*", 1, {L"Day"});
  entry->AddResource(r);
  SetDates(entry, kCal_ValidStartDate, L"2026/05/10");
  SetDates(entry, kCal_ValidEndDate, L"2026/05/12");
  CZTBCalendar* reversed = MakeEntry(L"Never", L"*", 2, {L"Day"});
  reversed->AddResource(r);
  SetDates(reversed, kCal_ValidStartDate, L"2026/05/14");
  SetDates(reversed, kCal_ValidEndDate, L"2026/05/13");
  Build();
  EXPECT_EQ(On(r, Day(2026, 5, 9)), nullptr);
  EXPECT_EQ(On(r, Day(2026, 5, 10)), entry);
  EXPECT_EQ(On(r, Day(2026, 5, 12)), entry);
  EXPECT_EQ(On(r, Day(2026, 5, 13)), nullptr);
  EXPECT_TRUE(reversed->GetDailyList().empty());
}

TEST_F(DailyCalendarTest, DateElementsWalkTheirDays) {
  auto days = [](std::initializer_list<int> ds, int month = 5, int year = 2026) {
    std::vector<UTime> out;
    for (int d : ds) out.push_back(Day(year, month, d));
    return out;
  };
  const UTime from = Day(2026, 5, 4), to = Day(2026, 5, 18);
  EXPECT_EQ(Walk(L"Mon-Fri", from, to), days({4, 5, 6, 7, 8, 11, 12, 13, 14, 15}));
  EXPECT_EQ(Walk(L"Fri-Mon", from, to), days({4, 8, 9, 10, 11, 15, 16, 17}));
  EXPECT_EQ(Walk(L"Wed", from, to), days({6, 13}));
  EXPECT_EQ(Walk(L"*", from, from + 3 * 86400), days({4, 5, 6}));
  EXPECT_EQ(Walk(L"2026/05/06-2026/05/08", from, to), days({6, 7, 8}));
  EXPECT_EQ(Walk(L"2026/05/06", from, to), days({6}));
  EXPECT_EQ(Walk(L"31", Day(2026, 4, 1), Day(2026, 5, 1)), std::vector<UTime>{});
  EXPECT_EQ(Walk(L"EOM", Day(2028, 2, 1), Day(2028, 3, 1)), days({29}, 2, 2028));
  EXPECT_EQ(Walk(L"EOM", Day(2027, 2, 1), Day(2027, 3, 1)), days({28}, 2, 2027));
  EXPECT_EQ(Walk(L"28-3", Day(2026, 2, 26), Day(2026, 3, 5)),
            (std::vector<UTime>{Day(2026, 2, 28), Day(2026, 3, 1), Day(2026, 3, 2), Day(2026, 3, 3)}));
  EXPECT_EQ(Walk(L"20-EOM", Day(2026, 2, 25), Day(2026, 3, 2)), days({25, 26, 27, 28}, 2));
  // A date with a time of day yields that time; its record is its day.
  EXPECT_EQ(Walk(L"2026/05/06 10:00", from, to), (std::vector<UTime>{MakeTime(2026, 5, 6, 10, 0, 0)}));
}

TEST_F(DailyCalendarTest, HolidaysOfTheResourceCountryAndCountryZero) {
  auto holiday = [this](const wchar_t* date, int32_t country, bool disabled) {
    auto* h = new CZTBHoliday();
    CZTObject::LinkChild(holidayTable, h);
    SetDates(h, kHoliday_Date, date);
    h->PutPropertyValue(kHoliday_Country, CZTValue(CZTEnum(country)), 0);
    if (disabled) h->PutPropertyValue(kHoliday_Disabled, CZTValue(CZTEnum(1)), 0);
  };
  holiday(L"2026/05/05", 0, false);
  holiday(L"2026/05/06", 81, false);
  holiday(L"2026/05/07", 81, true);
  holiday(L"2026/05/08", 1, false);
  CZTBResource* plain = MakeResource(L"Plain");
  CZTBResource* japan = MakeResource(L"Japan");
  japan->PutPropertyValue(kRes_Country, CZTValue(CZTEnum(81)), 0);
  const UTime from = Day(2026, 5, 4), to = Day(2026, 5, 18);
  EXPECT_EQ(Walk(L"HOLS", from, to, plain), (std::vector<UTime>{Day(2026, 5, 5)}));
  EXPECT_EQ(Walk(L"HOLS", from, to, japan), (std::vector<UTime>{Day(2026, 5, 5), Day(2026, 5, 6)}));
  EXPECT_EQ(Walk(L"HOLS", from, to, nullptr), std::vector<UTime>{});
}

TEST_F(DailyCalendarTest, GroupsDummiesAndGivenResources) {
  CZTBResource* a = MakeResource(L"A");
  CZTBResource* b = MakeResource(L"B");
  CZTBResource* dummy = MakeResource(L"Dummy");
  dummy->SetResourceType(kResourceTypeDummy);
  CZTBResource* group = MakeResource(L"G");
  for (CZTBResource* member : {a, b}) {
    group->PutPropertyValue(kGroupContent, CZTValue(static_cast<CZTObject*>(member)), 0);
    group->PutPropertyValue(kGroupRev, CZTValue(static_cast<CZTObject*>(member)), 0);
  }
  CZTBCalendar* viaGroup = MakeEntry(L"ViaGroup", L"*", 1, {L"Day"});
  viaGroup->AddResource(group);
  viaGroup->AddResource(dummy);
  Build();
  EXPECT_EQ(On(a, Day(2026, 5, 4)), viaGroup);
  EXPECT_EQ(On(b, Day(2026, 5, 17)), viaGroup);
  EXPECT_EQ(Codes(dummy), std::vector<std::wstring>(15, L"-"));
  EXPECT_EQ(Codes(group), std::vector<std::wstring>(15, L"-"));

  // An entry for all resources given two resources touches only those two.
  CZTBCalendar* all = MakeEntry(L"All", L"Sat", 5, {L"Day"});
  all->AddResource(resourceTable);
  std::vector<CZTBResource*> two{a, dummy};
  std::vector<CZTBCalendar*> entries{all};
  BuildResourceDailyCalendars(calendarTable, &two, &entries);
  EXPECT_EQ(On(a, Day(2026, 5, 9)), all);
  EXPECT_EQ(On(a, Day(2026, 5, 8)), viaGroup);  // kept: a build with entries does not reset
  EXPECT_EQ(On(b, Day(2026, 5, 9)), viaGroup);
  EXPECT_EQ(On(dummy, Day(2026, 5, 9)), nullptr);
  // Lists name exactly the records that name the entry.
  EXPECT_EQ(all->GetDailyList().size(), 2u);
  EXPECT_EQ(viaGroup->GetDailyList().size(), 26u);  // a's two Saturdays went to All
}

TEST_F(DailyCalendarTest, PeriodFollowsTheProjectDayStart) {
  project->PutPropertyValue(kProject_DayStartTime, CZTValue(8 * 3600), 0);
  project->PutPropertyValue(kProject_DisplayStartTime, CZTValue::FromTime(Day(2026, 5, 2) + 3600), 0);
  UTime start = 0, end = 0;
  GetDailyCalendarPeriod(project, start, end);
  EXPECT_EQ(start, Day(2026, 5, 1) + 8 * 3600);
  EXPECT_EQ(end, Day(2026, 5, 18) + 8 * 3600);
  // No valid end: no days rather than records to the end of time.
  project->RemovePropertyValueAt(kProject_SchedulingEndTime, -1, false);
  GetDailyCalendarPeriod(project, start, end);
  EXPECT_EQ(end, INT_MAX) << start;
  CZTBResource* r = MakeResource(L"R");
  MakeEntry(L"E", L"*", 1, {L"Day"})->AddResource(r);
  Build();
  EXPECT_TRUE(r->GetDailyCalendars().IsEmpty());
}

TEST_F(DailyCalendarTest, DeletingAnEntryLeavesNoDanglingRecord) {
  CZTBResource* r = MakeResource(L"R");
  CZTBCalendar* entry = MakeEntry(L"E", L"*", 1, {L"Day"});
  entry->AddResource(r);
  Build();
  ASSERT_EQ(On(r, Day(2026, 5, 4)), entry);
  calendarTable->RemovePropertyValueAt(kZTOObject_Child, 1, false);
  delete entry;
  EXPECT_EQ(On(r, Day(2026, 5, 4)), nullptr);
  EXPECT_EQ(r->GetDailyCalendars().GetAt(0)->GetShiftCount(), 0);
}

}  // namespace
