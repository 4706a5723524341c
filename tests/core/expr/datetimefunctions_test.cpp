#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "business/project/ztbproject.h"
#include "core/expr/functions/functiontags.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/clock.h"

namespace {

using PeriodFn = int32_t (*)(CZTValue&, UTime, int);

UTime T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return MakeTime(y, mo, d, h, mi, s);
}

class DateTimeFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    SetCommandManager(&manager_);
  }
  void TearDown() override {
    manager_.Clear();
    SetCommandManager(nullptr);
    DestroyRootObject();
  }
  void OpenProject(TimeOfDay dayStart, int demarcation) {
    CZTBProject* project = CZTBProject::From(root_->CreateProject(L"P"));
    CZTValue start;
    start.SetTimeOfDay(dayStart);
    ASSERT_TRUE(project->PutPropertyValue(kProject_DayStartTime, start, 0));
    ASSERT_TRUE(project->PutPropertyValue(
        kProject_DayDemarcationTimeIsAppliedInInternalFunctions, CZTValue(demarcation), 0));
  }

  CZTCommandManager manager_;
  CZTRootObject* root_ = nullptr;
};

std::string Text(UTime t) {
  const std::wstring text = FormatTimeToString(t, kDateFormatYMD, false);
  return std::string(text.begin(), text.end());
}

struct PeriodCase {
  const char* name;
  PeriodFn fn;
  UTime t;
  int n;
  UTime expected;
};

void ExpectPeriods(const PeriodCase* begin, const PeriodCase* end) {
  for (const PeriodCase* c = begin; c != end; ++c) {
    CZTValue out;
    EXPECT_EQ(c->fn(out, c->t, c->n), 0) << c->name;
    EXPECT_EQ(out.GetType(), kValueTypeTime) << c->name;
    EXPECT_EQ(out.GetInt4(), c->expected) << c->name << ": got " << Text(out.GetInt4());
  }
}

TEST_F(DateTimeFunctionsTest, PeriodsFollowTheDayStartAndDemarcation) {
  OpenProject(28800, 1);
  const PeriodCase cases[] = {
      {"start day +3", &Func_StartOfNextDay::Invoke, T(2023, 1, 1, 16), 3, T(2023, 1, 4, 8)},
      {"end day +3", &Func_EndOfNextDay::Invoke, T(2023, 1, 1, 16), 3, T(2023, 1, 5, 7, 59, 59)},
      {"start day before start", &Func_StartOfNextDay::Invoke, T(2023, 1, 2, 6), 0,
       T(2023, 1, 1, 8)},
      {"end day before start", &Func_EndOfNextDay::Invoke, T(2023, 1, 2, 6), 0,
       T(2023, 1, 2, 7, 59, 59)},
      {"start week thu +2", &Func_StartOfNextWeek::Invoke, T(2023, 1, 5, 16), 2,
       T(2023, 1, 16, 8)},
      {"end week thu +2", &Func_EndOfNextWeek::Invoke, T(2023, 1, 5, 16), 2,
       T(2023, 1, 23, 7, 59, 59)},
      {"start week sunday", &Func_StartOfNextWeek::Invoke, T(2023, 1, 8, 16), 0,
       T(2023, 1, 2, 8)},
      {"end week monday before start", &Func_EndOfNextWeek::Invoke, T(2023, 1, 9, 6), 0,
       T(2023, 1, 9, 7, 59, 59)},
      {"start month +1", &Func_StartOfNextMonth::Invoke, T(2023, 1, 1, 16), 1, T(2023, 2, 1, 8)},
      {"start month -13", &Func_StartOfNextMonth::Invoke, T(2023, 1, 1, 16), -13,
       T(2021, 12, 1, 8)},
      {"start month before start", &Func_StartOfNextMonth::Invoke, T(2023, 2, 1, 6), 0,
       T(2023, 1, 1, 8)},
      {"end month +1", &Func_EndOfNextMonth::Invoke, T(2023, 1, 1, 16), 1,
       T(2023, 3, 1, 7, 59, 59)},
      // Hours and minutes ignore the day start.
      {"start hour", &Func_StartOfNextHour::Invoke, T(2023, 1, 2, 6, 15), 1, T(2023, 1, 2, 7)},
  };
  ExpectPeriods(std::begin(cases), std::end(cases));
}

TEST_F(DateTimeFunctionsTest, PeriodsWithoutDemarcationUseTheCalendarDate) {
  OpenProject(28800, 0);
  const PeriodCase cases[] = {
      {"start day", &Func_StartOfNextDay::Invoke, T(2023, 1, 2, 6), 0, T(2023, 1, 2, 8)},
      {"end day", &Func_EndOfNextDay::Invoke, T(2023, 1, 2, 6), 0, T(2023, 1, 3, 7, 59, 59)},
  };
  ExpectPeriods(std::begin(cases), std::end(cases));
}

TEST_F(DateTimeFunctionsTest, PeriodsAtMidnightDayStart) {
  // No project: day start 0, no demarcation.
  const PeriodCase cases[] = {
      {"end day", &Func_EndOfNextDay::Invoke, T(2023, 1, 1, 16), 0, T(2023, 1, 1, 23, 59, 59)},
      {"end month leap", &Func_EndOfNextMonth::Invoke, T(2024, 1, 15, 10), 1,
       T(2024, 2, 29, 23, 59, 59)},
      {"end month -1 across year", &Func_EndOfNextMonth::Invoke, T(2024, 1, 15, 10), -1,
       T(2023, 12, 31, 23, 59, 59)},
      {"end week sunday", &Func_EndOfNextWeek::Invoke, T(2023, 1, 8, 10), 0,
       T(2023, 1, 8, 23, 59, 59)},
      {"end week wed +1", &Func_EndOfNextWeek::Invoke, T(2023, 1, 4, 10), 1,
       T(2023, 1, 15, 23, 59, 59)},
      {"start hour", &Func_StartOfNextHour::Invoke, T(2023, 1, 1, 10, 15), 1, T(2023, 1, 1, 11)},
      {"end hour", &Func_EndOfNextHour::Invoke, T(2023, 1, 1, 10, 15), 1,
       T(2023, 1, 1, 11, 59, 59)},
      {"start minute", &Func_StartOfNextMinute::Invoke, T(2023, 1, 1, 10, 0, 15), 1,
       T(2023, 1, 1, 10, 1)},
      {"end minute", &Func_EndOfNextMinute::Invoke, T(2023, 1, 1, 10, 0, 15), 1,
       T(2023, 1, 1, 10, 1, 59)},
      {"hour over midnight", &Func_StartOfNextHour::Invoke, T(2023, 1, 1, 23, 30), 1,
       T(2023, 1, 2)},
      {"lowest period time", &Func_StartOfNextDay::Invoke, 86401, 0, 86400},
      // Steps that leave the 32-bit range give the failure marker.
      {"day overflow", &Func_StartOfNextDay::Invoke, T(2023, 1, 1), INT_MAX, INT_MIN},
      {"week underflow", &Func_StartOfNextWeek::Invoke, T(2023, 1, 1), INT_MIN, INT_MIN},
      {"month overflow", &Func_EndOfNextMonth::Invoke, T(2023, 1, 1), INT_MAX, INT_MIN},
      {"hour overflow", &Func_StartOfNextHour::Invoke, T(2023, 1, 1), INT_MAX, INT_MIN},
      {"minute underflow", &Func_EndOfNextMinute::Invoke, T(2023, 1, 1), INT_MIN, INT_MIN},
  };
  ExpectPeriods(std::begin(cases), std::end(cases));
}

TEST_F(DateTimeFunctionsTest, PeriodsRejectTimesOutsideTheirRangeAndEmptyTheResult) {
  const PeriodFn fns[] = {&Func_StartOfNextDay::Invoke,    &Func_EndOfNextDay::Invoke,
                          &Func_StartOfNextWeek::Invoke,   &Func_EndOfNextWeek::Invoke,
                          &Func_StartOfNextMonth::Invoke,  &Func_EndOfNextMonth::Invoke,
                          &Func_StartOfNextHour::Invoke,   &Func_EndOfNextHour::Invoke,
                          &Func_StartOfNextMinute::Invoke, &Func_EndOfNextMinute::Invoke};
  for (PeriodFn fn : fns) {
    for (UTime t : {86400, 2147397247, -5, INT_MIN, INT_MAX}) {
      CZTValue out(7);
      EXPECT_EQ(fn(out, t, 1), -1) << t;
      EXPECT_TRUE(out.IsEmpty()) << t;
    }
    CZTValue out;
    EXPECT_EQ(fn(out, 2147397246, 0), 0);
  }
}

TEST(DateTimeFunctions, DatesFromNumbers) {
  struct Case {
    int y, mo, d, h, mi, s;
    UTime expected;  // 0: the empty value
  } cases[] = {
      {2006, 4, 25, 0, 0, 0, T(2006, 4, 25)},
      {2023, 13, 1, 0, 0, 0, T(2024, 1, 1)},
      {2023, 0, 1, 0, 0, 0, T(2022, 12, 1)},
      {2023, 3, 0, 0, 0, 0, T(2023, 2, 28)},
      {2006, 4, 25, 1, 2, 3, T(2006, 4, 25, 1, 2, 3)},
      {2006, 4, 25, 24, -1, 0, T(2006, 4, 25, 23, 59)},
      {1970, 1, 1, 0, 0, 0, 0},
      {1970, 1, 2, 0, 0, 0, 86400},
      {2200, 1, 1, 0, 0, 0, 0},
      {1969, 12, 31, 0, 0, 0, 0},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0},
      {2000, INT_MIN, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CZTValue out(7);
    EXPECT_EQ(Func_DateF::Invoke(out, c.y, c.mo, c.d, c.h, c.mi, c.s), 0);
    if (c.expected == 0) {
      EXPECT_TRUE(out.IsEmpty()) << c.y << "/" << c.mo << "/" << c.d;
    } else {
      EXPECT_EQ(out.GetType(), kValueTypeTime);
      EXPECT_EQ(out.GetInt4(), c.expected) << c.y << "/" << c.mo << "/" << c.d;
    }
    if (c.h == 0 && c.mi == 0 && c.s == 0) {
      CZTValue dateOnly(7);
      Func_DateS::Invoke(dateOnly, c.y, c.mo, c.d);
      EXPECT_EQ(dateOnly.IsEmpty(), c.expected == 0);
      if (c.expected != 0) {
        EXPECT_EQ(dateOnly.GetInt4(), c.expected);
      }
    }
  }
}

TEST(DateTimeFunctions, DateWithSpan) {
  struct Case {
    int y, mo, d;
    UTimeSpan span;
    UTime expected;  // 0: the empty value
  } cases[] = {
      {2006, 5, 30, 6 * 3600, T(2006, 5, 30, 6)},
      {2006, 5, 30, -3600, T(2006, 5, 29, 23)},
      {2006, 5, 30, kTimeSpanNotSet, 0},
      {1970, 1, 1, 86400, 0},  // the date itself is no valid time
      {1970, 1, 2, -1, 0},
      {2030, 1, 1, INT_MAX - 1, 0},
  };
  for (const Case& c : cases) {
    CZTValue out(7);
    EXPECT_EQ(Func_DateT::Invoke(out, c.y, c.mo, c.d, c.span), 0);
    if (c.expected == 0) {
      EXPECT_TRUE(out.IsEmpty()) << c.span;
    } else {
      EXPECT_EQ(out.GetInt4(), c.expected) << c.span;
    }
  }
}

TEST(DateTimeFunctions, PartsOfATime) {
  using PartFn = int32_t (*)(CZTValue&, UTime);
  struct Case {
    PartFn fn;
    UTime t;
    int expected;
  } cases[] = {
      {&Func_GetYearPart::Invoke, T(2023, 10, 5, 14, 30, 15), 2023},
      {&Func_GetMonthPart::Invoke, T(2023, 10, 5, 14, 30, 15), 10},
      {&Func_GetDayPart::Invoke, T(2023, 10, 5, 14, 30, 15), 5},
      {&Func_GetHourPart::Invoke, T(2023, 10, 5, 14, 30, 15), 14},
      {&Func_GetMinutePart::Invoke, T(2023, 10, 5, 14, 30, 15), 30},
      {&Func_GetSecondPart::Invoke, T(2023, 10, 5, 14, 30, 15), 15},
      {&Func_GetYearPart::Invoke, 0, 1970},
      {&Func_GetYearPart::Invoke, INT_MAX, 2038},
      {&Func_GetDayPart::Invoke, INT_MAX, 19},
      {&Func_GetHourPart::Invoke, INT_MAX, 3},
      {&Func_GetMinutePart::Invoke, INT_MAX, 14},
      {&Func_GetSecondPart::Invoke, INT_MAX, 7},
  };
  for (const Case& c : cases) {
    CZTValue out;
    EXPECT_EQ(c.fn(out, c.t), 0);
    EXPECT_EQ(out.GetType(), kValueTypeInt4);
    EXPECT_EQ(out.GetInt4(), c.expected) << c.t;
  }
  for (PartFn fn : {&Func_GetYearPart::Invoke, &Func_GetMonthPart::Invoke,
                    &Func_GetDayPart::Invoke, &Func_GetHourPart::Invoke,
                    &Func_GetMinutePart::Invoke, &Func_GetSecondPart::Invoke}) {
    CZTValue out(42);
    EXPECT_EQ(fn(out, -1), -1);
    EXPECT_EQ(out.GetInt4(), 42);  // left untouched
  }
}

TEST(DateTimeFunctions, TimePart) {
  CZTValue out;
  EXPECT_EQ(Func_GetTimePart::Invoke(out, T(2023, 5, 1, 13, 30)), 0);
  EXPECT_EQ(out.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(out.GetInt4(), 48600);
  for (UTime t : {kTimeNotSet, 86399, -1}) {
    CZTValue empty(7);
    EXPECT_EQ(Func_GetTimePart::Invoke(empty, t), 0);
    EXPECT_TRUE(empty.IsEmpty()) << t;
  }
}

TEST(DateTimeFunctions, ConvertTime) {
  struct Case {
    UTimeSpan span;
    const wchar_t* unit;
    double expected;
  } cases[] = {
      {5760, L"H", 2},        {5760, L"h", 1},     {5760, L"M", 96},   {5760, L"m", 96},
      {5760, L"x", 5760},     {5760, L"", 5760},   {5760, L"hh", 5760}, {90000, L"d", 1},
      {90000, L"D", 2},       {86400, L"D", 1},    {-5400, L"h", -1},  {-5400, L"H", -1},
      {INT_MAX - 1, L"m", 35791394},
  };
  for (const Case& c : cases) {
    CZTValue out;
    EXPECT_EQ(Func_ConvertTime::Invoke(out, c.span, c.unit), 0);
    EXPECT_EQ(out.GetType(), kValueTypeFloat8);
    EXPECT_DOUBLE_EQ(out.GetFloat8(), c.expected) << c.span;
  }
  CZTValue out(7);
  EXPECT_EQ(Func_ConvertTime::Invoke(out, kTimeSpanNotSet, L"h"), 0);
  EXPECT_TRUE(out.IsEmpty());
}

TEST(DateTimeFunctions, NowIsTheLocalTimeOfTheClock) {
  const zt::FixedClock clock(T(2023, 5, 1, 12), 9 * 3600);
  const zt::ScopedClock scoped(clock);
  CZTValue out;
  EXPECT_EQ(Func_Now::Invoke(out), 0);
  EXPECT_EQ(out.GetType(), kValueTypeTime);
  EXPECT_EQ(out.GetInt4(), T(2023, 5, 1, 21));
}

}  // namespace
