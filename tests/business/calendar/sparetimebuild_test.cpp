// Spare times built from shifts, calendar entries and override calendars,
// the load of registered use instructions on them, and the load functions
// of expressions measured on the result.
#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <string>
#include <vector>

#include "business/calendar/dailycalendarbuild.h"
#include "business/calendar/sparetimebuild.h"
#include "business/work/ztbinstruction.h"
#include "business/calendar/ztbocalendar.h"
#include "business/work/ztbwork.h"
#include "tests/business/calendarfixture.h"
#include "core/expr/handle/ztexpression.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"

namespace {

constexpr uint32_t kRes = 50301;   // Object: the resource
constexpr uint32_t kFrom = 50302;  // Time
constexpr uint32_t kTo = 50303;    // Time

class SpareTimeBuildTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTBWork, pool.Intern(L"Work"));
    root->LookupOrCreateClassDef(kZTBOrder, pool.Intern(L"Order"));
    root->LookupOrCreateClassDef(kZTBUseInstruction, pool.Intern(L"UseInstruction"));
    day0 = Day(2027, 1, 4);  // a Monday
    SetPeriod(day0, day0 + 2 * 86400);
  }

  UTime At(int day, int hour) const { return day0 + day * 86400 + hour * 3600; }

  // "v:[d/h-d/h]" per block, guards left out; d the day after day0.
  std::string Describe(const SpareTimeList& list) const {
    std::ostringstream out;
    for (const auto& block : list.Blocks()) {
      if (block->IsGuard()) continue;
      if (out.tellp() > 0) out << ' ';
      out << block->value << ':';
      for (const SpareTimeInterval& iv : block->intervals)
        out << '[' << (iv.start - day0) / 86400 << '/' << (iv.start - day0) % 86400 / 3600 << '-'
            << (iv.end - day0) / 86400 << '/' << (iv.end - day0) % 86400 / 3600 << ']';
    }
    return out.str();
  }

  // A resource working the shift's pattern every day of the period.
  CZTBResource* WorkingResource(const wchar_t* pattern, double quantity = DBL_MAX) {
    CZTBShift* shift = MakeShift(L"Day", pattern);
    (void)shift;
    CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX, {L"Day"});
    if (quantity != DBL_MAX) entry->SetDefaultQty(quantity);
    CZTBResource* resource = MakeResource(L"R");
    entry->AddResource(resource);
    RelinkAllCalendars(calendarTable);
    // The project's evaluated scheduling period does not exist yet: the
    // records are made for the two days directly.
    resource->ResetDailyCalendar(day0, day0 + 2 * 86400);
    ApplyCalendarToResources(entry, day0, 2, {resource});
    return resource;
  }

  void Build(CZTBResource* resource) { resource->BuildSpareTimes(day0, At(1, 23)); }

  CZTBUseInstruction* Place(CZTBResource* resource, int32_t workType, UTime start, UTime end) {
    if (!order) {
      order = new CZTObject(L"O", kZTBOrder);
      CZTObject::LinkChild(project, order);
    }
    auto* work = new CZTBWork(L"W");
    work->SetWorkType(workType);
    CZTObject::LinkChild(order, work);
    auto* use = new CZTBUseInstruction();
    use->SetObjectID(nextID++);
    work->AddUseInstruction(use);
    use->SetSpans({start, end}, {});
    resource->AddUseInstruction(use);
    return use;
  }

  CZTObject* order = nullptr;
  int32_t nextID = 1;
  UTime day0 = 0;
};

TEST_F(SpareTimeBuildTest, ShiftsOfEachDayBecomeCapacityFramedByGuards) {
  CZTBResource* resource = WorkingResource(L"8:00-12:00;13:00-17:00", 2.0);
  Build(resource);
  const SpareTimeList& original = resource->GetOriginalSpareTimeList();
  EXPECT_EQ(Describe(original), "2:[0/8-0/12][0/13-0/17][1/8-1/12][1/13-1/17]");
  ASSERT_GE(original.BlockCount(), 3);
  EXPECT_TRUE(original.Block(0).IsGuard());
  EXPECT_EQ(original.Block(0).intervals.front().start, kSpareTimeHeadGuardStart);
  EXPECT_TRUE(original.Block(original.BlockCount() - 1).IsGuard());
  EXPECT_EQ(original.Block(original.BlockCount() - 1).intervals.back().end, kSpareTimeTailGuardEnd);
  CZTValue value;
  ASSERT_TRUE(resource->GetPropertyValue(kRes_MaxResQty, value, 1));
  EXPECT_EQ(value.GetFloat8(), 2.0);
  ASSERT_TRUE(resource->GetPropertyValue(kRes_MinResQty, value, 1));
  EXPECT_EQ(value.GetFloat8(), 2.0);
}

TEST_F(SpareTimeBuildTest, AllResourcesAreBuiltOnWorkersExceptPlainGroups) {
  std::vector<CZTBResource*> resources;
  for (const wchar_t* code : {L"A", L"B", L"C", L"D", L"E"}) resources.push_back(MakeResource(code));
  CZTBResource* group = MakeResource(L"G");
  group->PutPropertyValue(1253, CZTValue(static_cast<CZTObject*>(resources[0])), 0);
  ASSERT_TRUE(group->IsGroup());
  BuildAllSpareTimes(project, 4);  // workers take 0 and 1, the caller 2 to 5
  EXPECT_FALSE(IsMultiThreadMode());
  for (CZTBResource* resource : resources) {
    SCOPED_TRACE(resource->GetCode());
    CZTValue value;
    ASSERT_TRUE(resource->GetPropertyValue(kRes_MinResQty, value, 1));
    EXPECT_EQ(value.GetFloat8(), DBL_MAX);  // no capacity yet
  }
  EXPECT_EQ(group->GetValueCount(kRes_MinResQty), 0);
}

TEST_F(SpareTimeBuildTest, DayStartMovesEarlyElementsToTheNextDate) {
  struct Case {
    int32_t dayStart;
    const wchar_t* pattern;
    UTime start, end;  // the first day's events, seconds after day0
  };
  const Case cases[] = {
      {21600, L"22:00-30:00", 79200, 108000},
      {21600, L"2:00-5:00", 93600, 104400},
      {72000, L"8:00-16:00", 28800, 57600},
      {21600, L"0:00-24:00", 21600, 108000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dayStart);
    CZTBShift shift(L"S");
    CZTValue value(kValueTypeShiftExpr, Pattern(c.pattern));
    shift.PutPropertyValueMove(kShift_Patterns, value, 0);
    CZTBCalendar entry(L"E");
    entry.AppendShift(&shift, 1.0);
    CZTBDailyCalendar record(&entry, day0);
    SpareTimeEvents events;
    AddShiftEvents(record, events, c.dayStart, false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].time, day0 + c.start);
    EXPECT_EQ(events[0].amount, 1.0);
    EXPECT_EQ(events[1].time, day0 + c.end);
    EXPECT_EQ(events[1].amount, -1.0);
  }
}

TEST_F(SpareTimeBuildTest, OverrideCalendarsSetTheQuantityForTheirPeriod) {
  CZTBResource* resource = WorkingResource(L"8:00-17:00");
  auto* early = new CZTBOCalendar(L"A");
  auto* late = new CZTBOCalendar(L"B");
  CZTObject::LinkChild(project, early);
  CZTObject::LinkChild(project, late);
  early->SetTimeStamp(day0 + 60);
  late->SetTimeStamp(day0 + 120);
  // A: quantity 3 over 10:00-16:00; B (later, so it prevails): 0 over
  // 12:00-14:00, which also splits A's period.
  early->SetTimePoint(At(0, 10), 1);
  early->SetTimePoint(At(0, 16), 2);
  early->SetResQty(3.0, 1);
  late->SetTimePoint(At(0, 12), 1);
  late->SetTimePoint(At(0, 14), 2);
  late->SetResQty(0.0, 1);
  for (CZTObject* calendar : {static_cast<CZTObject*>(early), static_cast<CZTObject*>(late)})
    resource->PutPropertyValue(kRes_OCalendar, CZTValue(calendar), 0);
  Build(resource);
  EXPECT_EQ(Describe(resource->GetOriginalSpareTimeList()),
            "1:[0/8-0/10] 3:[0/10-0/12][0/14-0/16] 1:[0/16-0/17][1/8-1/17]");
}

TEST_F(SpareTimeBuildTest, AZeroOverrideSplitsTheBlockItClosesAndDisabledOnesCountNot) {
  CZTBResource* resource = WorkingResource(L"8:00-17:00");
  auto* closed = new CZTBOCalendar(L"Z");
  auto* disabled = new CZTBOCalendar(L"D");
  for (CZTBOCalendar* calendar : {closed, disabled}) {
    CZTObject::LinkChild(project, calendar);
    // Given out of order: the build puts the times in order.
    calendar->SetTimePoint(At(0, 12), 1);
    calendar->SetTimePoint(At(0, 10), 2);
    calendar->SetResQty(0.0, 1);
    resource->PutPropertyValue(kRes_OCalendar, CZTValue(static_cast<CZTObject*>(calendar)), 0);
  }
  disabled->PutPropertyValue(kOCal_Disabled, CZTValue(CZTEnum(1)), 0);
  disabled->ModifyPropertyValue(kOCal_TimeSeries, CZTValue::FromTime(At(1, 9)), 2);
  Build(resource);
  EXPECT_EQ(Describe(resource->GetOriginalSpareTimeList()), "1:[0/8-0/10] 1:[0/12-0/17][1/8-1/17]");
  std::vector<UTime> times;
  closed->CollectTimePoints(times);
  EXPECT_EQ(times, (std::vector<UTime>{At(0, 10), At(0, 12)}));
}

TEST_F(SpareTimeBuildTest, LoadFunctionsMeasureRegisteredUseInstructions) {
  CZTBResource* resource = WorkingResource(L"8:00-17:00");
  Build(resource);
  CZTBUseInstruction* production = Place(resource, kWorkTypeProductionTask, At(0, 9), At(0, 10));
  Place(resource, kWorkTypeSetupTask, At(0, 11), At(0, 13));
  EXPECT_EQ(Describe(resource->GetSpareTimeList()),
            "1:[0/8-0/9] 0:[0/9-0/10] 1:[0/10-0/11] 0:[0/11-0/13] 1:[0/13-0/17][1/8-1/17]");
  EXPECT_EQ(Describe(resource->GetProductionSpareTimeList()),
            "1:[0/8-0/9] 0:[0/9-0/10] 1:[0/10-0/17][1/8-1/17]");

  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Res", kRes, kValueTypeObject, false, false);
  root->RegisterPropertyDef(def, L"From", kFrom, kValueTypeTime, false, false);
  root->RegisterPropertyDef(def, L"To", kTo, kValueTypeTime, false, false);
  root->RegisterPropertyDef(def, L"UseInst_Work", kZTBUseInstruction_Work, kValueTypeObject, false, true);
  root->RegisterPropertyDef(def, L"Work_Type", kZTBWork_Type, kValueTypeEnum, false, false);
  root->GetClassDef(kZTBUseInstruction)->AddUsableProperty(kZTBUseInstruction_Work, true);
  root->GetClassDef(kZTBWork)->AddUsableProperty(kZTBWork_Type, true);
  auto* me = new CZTObject(L"me", 0);
  CZTObject::LinkChild(project, me);
  me->PutPropertyValue(kRes, CZTValue(static_cast<CZTObject*>(resource)), 0);
  auto evaluate = [&](const std::wstring& text, UTime from, UTime to) {
    me->RemovePropertyValueAt(kFrom, 1, false);
    me->RemovePropertyValueAt(kTo, 1, false);
    me->PutPropertyValue(kFrom, CZTValue::FromTime(from), 0);
    me->PutPropertyValue(kTo, CZTValue::FromTime(to), 0);
    CZTExpression expression;
    CZTValue value;
    EXPECT_GE(expression.CompileText(text), 0) << std::string(text.begin(), text.end());
    EXPECT_GE(expression.EvaluateEx(me, nullptr, nullptr, nullptr, value, nullptr, 0, false), 0);
    return value;
  };
  struct Case {
    const wchar_t* text;
    int fromHour, toHour;
    double expected;
  };
  const Case cases[] = {
      {L"ResourceLoad(ME.Res, ME.From, ME.To)", 8, 17, 6.0 / 9.0},
      {L"ResourceLoad(ME.Res, ME.From, ME.To)", 9, 10, 0.0},           // fully used
      {L"ResourceLoad(ME.Res, ME.From, ME.To)", 24 + 8, 24 + 17, 1.0},  // idle
      {L"ResourceLoad(ME.Res, ME.From, ME.To)", 8, 10, 0.5},  // the period starts inside an interval
      {L"GetResourceQtyTime(ME.Res, ME.From, ME.To)", 8, 17, 9 * 3600.0},
      {L"GetResourceQtyTime(ME.Res, ME.From, ME.To)", 7, 24 + 9, 10 * 3600.0},
      {L"ResourceLoadIF(ME.Res, ME.From, ME.To, TARGET.UseInst_Work.Work_Type==2)", 8, 17, 8.0 / 9.0},
      {L"ResourceLoadIF(ME.Res, ME.From, ME.To, TARGET.UseInst_Work.Work_Type==3)", 8, 17, 7.0 / 9.0},
      {L"ResourceLoadIF(ME.Res, ME.From, ME.To, TARGET.UseInst_Work.Work_Type==9)", 8, 17, 1.0},
      {L"ResourceLoadIF(ME.Res, ME.From, ME.To, TRUE)", 8, 17, 6.0 / 9.0},
      {L"ResourceLoadByResourceQtyTime(ME.Res, ME.From, ME.To, TARGET.UseInst_Work.Work_Type==3)", 8, 17,
       2 * 3600.0},
      {L"ResourceLoadByResourceQtyTime(ME.Res, ME.From, ME.To, TRUE)", 8, 17, 3 * 3600.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)) + " " + std::to_string(c.fromHour));
    const CZTValue value = evaluate(c.text, At(0, c.fromHour), At(0, c.toHour));
    ASSERT_EQ(value.GetType(), kValueTypeFloat8);
    EXPECT_NEAR(value.GetFloat8(), c.expected, 1e-9);
  }
  // Taking the instruction off the resource gives its capacity back.
  EXPECT_TRUE(resource->RemoveUseInstruction(production));
  EXPECT_NEAR(evaluate(L"ResourceLoad(ME.Res, ME.From, ME.To)", At(0, 9), At(0, 10)).GetFloat8(), 1.0, 1e-9);
  EXPECT_EQ(Describe(resource->GetProductionSpareTimeList()), "1:[0/8-0/17][1/8-1/17]");
}

TEST_F(SpareTimeBuildTest, CalendarQueriesFindTheDayAndItsShifts) {
  CZTBResource* resource = WorkingResource(L"22:00-30:00");  // days 0 and 1
  CZTObject* night = resource->GetDailyCalendars().GetAt(0)->GetCalendar()->GetShiftList().front().shift;
  struct Case {
    int day, hour;
    bool starting, ending;
    size_t count;
  };
  const Case cases[] = {
      {1, 2, false, false, 1},  // yesterday's shift runs past midnight
      {0, 22, false, true, 0},  // it starts right now
      {0, 22, true, false, 1},
      {1, 6, true, false, 0},   // it ends right now
      {1, 6, false, true, 1},
      {0, 12, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day * 100 + c.hour);
    std::vector<CZTObject*> shifts;
    resource->GetShiftsAt(At(c.day, c.hour), c.starting, c.ending, shifts);
    ASSERT_EQ(shifts.size(), c.count);
    if (c.count) {
      EXPECT_EQ(shifts.front(), night);
    }
  }
  // Records start at midnight; the day start moves the day's edges.
  project->PutPropertyValue(kProject_DayStartTime, CZTValue(6 * 3600), 0);
  EXPECT_EQ(resource->FindDailyCalendarRecord(At(0, 3)), nullptr);
  EXPECT_EQ(resource->FindDailyCalendarRecord(At(0, 7)), resource->GetDailyCalendars().GetAt(0));
  project->ModifyPropertyValue(kProject_DayStartTime, CZTValue(18 * 3600), 1);
  EXPECT_EQ(resource->FindDailyCalendarRecord(At(0, 3)), resource->GetDailyCalendars().GetAt(0));
  EXPECT_EQ(resource->FindDailyCalendarRecord(At(0, 19)), resource->GetDailyCalendars().GetAt(1));
}

}  // namespace
