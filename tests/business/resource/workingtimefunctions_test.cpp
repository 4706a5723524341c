// The resource working-time functions: the day count and time sum on given
// working periods, the period they cover, and the calendar and shifts in
// force at a time as expressions see them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "business/calendar/dailycalendarbuild.h"
#include "business/resource/workingtimefunctions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/calendarfixture.h"

namespace {

constexpr uint32_t kRes = 50311;  // Object: the resource
constexpr uint32_t kAt = 50312;   // Time

constexpr int32_t kHour = 3600;
constexpr int32_t kDay = 86400;
constexpr UTime kDay1 = 100 * kDay;  // a midnight

WorkingPeriod Period(int startHour, int endHour) {
  return {kDay1 + startHour * kHour, kDay1 + endHour * kHour, 1.0};
}

TEST(WorkingDays, EachPeriodIsCutAtTheDayStartsAndEachPieceCounts) {
  struct Case {
    const char* what;
    std::vector<WorkingPeriod> periods;
    int minimumHours;
    int dayStartHour;
    int32_t days;
  };
  const Case cases[] = {
      {"three days 8-17", {Period(8, 17), Period(32, 41), Period(56, 65)}, 6, 0, 3},
      {"8:00 day 1 to 12:00 day 3", {Period(8, 60)}, 6, 0, 3},
      {"two halves of a day, minimum 6h", {Period(8, 12), Period(13, 17)}, 6, 0, 0},
      {"two halves of a day, minimum 4h", {Period(8, 12), Period(13, 17)}, 4, 0, 2},
      {"minimum 0 counts the empty piece after a day start", {Period(23, 48)}, 0, 0, 3},
      {"day start 8:00 splits 0:00-16:00", {Period(0, 16)}, 6, 8, 2},
      {"too short", {Period(8, 10)}, 6, 0, 0},
      {"no periods", {}, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CountWorkingDays(c.periods, c.minimumHours * kHour, c.dayStartHour * kHour), c.days);
  }
  // The no-span value as minimum counts as 0.
  EXPECT_EQ(CountWorkingDays({Period(23, 48)}, INT_MAX, 0), 3);
}

TEST(WorkingTime, SumsThePeriodsIn32Bits) {
  CZTValue value;
  SumWorkingTime({Period(8, 17), Period(32, 41), Period(56, 65)}, value);
  ASSERT_EQ(value.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(value.GetInt4(), 27 * kHour);

  // A period of the no-span length adds nothing.
  SumWorkingTime({Period(8, 9), {0, INT_MAX, 1.0}}, value);
  EXPECT_EQ(value.GetInt4(), kHour);

  // A sum of exactly the no-span value is empty.
  SumWorkingTime({{0, INT_MAX - 10, 1.0}, {0, 10, 1.0}}, value);
  EXPECT_TRUE(value.IsEmpty());

  SumWorkingTime({}, value);
  ASSERT_EQ(value.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(value.GetInt4(), 0);
}

class WorkingTimeFunctionsTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    day0 = Day(2027, 1, 4);
    SetPeriod(day0, day0 + 2 * kDay);
  }
  UTime At(int day, int hour) const { return day0 + day * kDay + hour * kHour; }

  UTime day0 = 0;
};

TEST_F(WorkingTimeFunctionsTest, PeriodFallsBackToTheProjectsEarliestAndLatestTimes) {
  // The defaults: the display period reaches five days before the
  // scheduling start and three days past its end.
  project->EvaluateTimeSettings();
  const UTime earliest = project->GetDisplayStartTime();
  const UTime latest = project->GetDisplayEndTime();
  ASSERT_LT(earliest, project->GetSchedulingStartTime());
  ASSERT_GT(latest, project->GetSchedulingEndTime());
  struct Case {
    const char* what;
    UTime start, end;
    UTime expectStart, expectEnd;
  };
  const Case cases[] = {
      {"inside is kept", earliest + kDay, latest - kDay, earliest + kDay, latest - kDay},
      {"before the earliest", earliest - 1, latest, earliest, latest},
      {"after the latest", earliest, latest + 1, earliest, latest},
      {"unset times", INT_MAX, 0, earliest, latest},
      {"below the valid times", kTimeSetMin - 1, kTimeSetMax + 1, earliest, latest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WorkingTimeWindow window = ClampWorkingTimeWindow(project, c.start, c.end);
    EXPECT_EQ(window.start, c.expectStart);
    EXPECT_EQ(window.end, c.expectEnd);
  }
}

TEST_F(WorkingTimeFunctionsTest, ExpressionsFindTheCalendarAndShiftsInForce) {
  MakeShift(L"Night", L"22:00-30:00");
  CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX, {L"Night"});
  CZTBResource* resource = MakeResource(L"R");
  entry->AddResource(resource);
  RelinkAllCalendars(calendarTable);
  resource->ResetDailyCalendar(day0, day0 + 2 * kDay);
  ApplyCalendarToResources(entry, day0, 2, {resource});
  CZTObject* night = entry->GetShiftList().front().shift;

  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Res", kRes, kValueTypeObject, false, false);
  root->RegisterPropertyDef(def, L"At", kAt, kValueTypeTime, false, false);
  auto* me = new CZTObject(L"me", 0);
  CZTObject::LinkChild(project, me);
  auto evaluate = [&](const std::wstring& text, CZTObject* res, UTime at) {
    me->RemovePropertyValueAt(kRes, 1, false);
    me->RemovePropertyValueAt(kAt, 1, false);
    if (res) me->PutPropertyValue(kRes, CZTValue(res), 0);
    me->PutPropertyValue(kAt, CZTValue::FromTime(at), 0);
    CZTExpression expression;
    CZTValue value;
    EXPECT_GE(expression.CompileText(text), 0) << std::string(text.begin(), text.end());
    expression.EvaluateEx(me, nullptr, nullptr, nullptr, value, nullptr, 0, false);
    return value;
  };

  CZTValue calendar = evaluate(L"GetCalendar(ME.Res, ME.At)", resource, At(0, 12));
  ASSERT_EQ(calendar.GetType(), kValueTypeObject);
  EXPECT_EQ(calendar.GetObject(), entry);
  EXPECT_TRUE(evaluate(L"GetCalendar(ME.Res, ME.At)", nullptr, At(0, 12)).IsEmpty());

  struct Case {
    const wchar_t* text;
    int day, hour;
    bool found;
  };
  const Case cases[] = {
      {L"GetShiftList(ME.Res, ME.At, 0, 0)", 1, 2, true},   // yesterday's shift past midnight
      {L"GetShiftList(ME.Res, ME.At, 1, 0)", 0, 22, true},  // starting now, asked for
      {L"GetShiftList(ME.Res, ME.At, 2, 0)", 0, 22, false}, // 2 counts as 0
      {L"GetShiftList(ME.Res, ME.At, 0, 1)", 1, 6, true},   // ending now, asked for
      {L"GetShiftList(ME.Res, ME.At, 1, 1)", 0, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.hour));
    const CZTValue value = evaluate(c.text, resource, At(c.day, c.hour));
    if (c.found) {
      ASSERT_EQ(value.GetType(), kValueTypeObject);
      EXPECT_EQ(value.GetObject(), night);
    } else {
      EXPECT_NE(value.GetType(), kValueTypeObject);
    }
  }
  // Outside the daily records and without a resource there is no list.
  EXPECT_NE(evaluate(L"GetShiftList(ME.Res, ME.At, 1, 1)", resource, At(5, 0)).GetType(), kValueTypeObject);
  EXPECT_NE(evaluate(L"GetShiftList(ME.Res, ME.At, 1, 1)", nullptr, At(0, 23)).GetType(), kValueTypeObject);

  // Without a resource the period functions give the empty value.
  EXPECT_TRUE(evaluate(L"GetWorkingTime(ME.At, ME.At, ME.Res)", nullptr, At(0, 0)).IsEmpty());
  EXPECT_TRUE(evaluate(L"GetWorkingDays(ME.At, ME.At, ME.Res, 3600)", nullptr, At(0, 0)).IsEmpty());
}

}  // namespace
