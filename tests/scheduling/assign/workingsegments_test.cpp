// The common working time of resources from their capacity series, the time
// reached after a working duration, and the resource working-time functions
// of the expression language that rest on them.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "business/calendar/sparetimelist.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/assign/workingsegments.h"

namespace {

constexpr UTime kSegDay = 1798761600;  // 2027-01-01 00:00
constexpr UTime SegHour(int hours) { return kSegDay + hours * 3600; }

struct CapacityBlock {
  double value;
  std::vector<std::pair<int, int>> hours;
};

// A capacity series framed by its guards, as the calendars build it.
void FillCapacity(CZTBResource& resource, const std::vector<CapacityBlock>& blocks) {
  SpareTimeList& list = resource.GetOriginalSpareTimeList();
  ClearSpareTimeList(list);
  auto add = [&](double value, const std::vector<std::pair<UTime, UTime>>& intervals) {
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = value;
    for (auto [s, e] : intervals) block->InsertInterval(s, e);
    block->Recompute();
    list.Blocks().push_back(std::move(block));
  };
  add(kSpareTimeGuardValue, {{kSpareTimeHeadGuardStart, SegHour(-24)}});
  for (const CapacityBlock& spec : blocks) {
    std::vector<std::pair<UTime, UTime>> intervals;
    for (auto [s, e] : spec.hours) intervals.emplace_back(SegHour(s), SegHour(e));
    add(spec.value, intervals);
  }
  add(kSpareTimeGuardValue, {{SegHour(24 * 10), kSpareTimeTailGuardEnd}});
}

class WorkingSegmentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    project = CZTBProject::From(root->CreateProject(L"P"));
    resource = new CZTBResource(L"R");
    CZTObject::LinkChild(project, resource);
    other = new CZTBResource(L"S");
    CZTObject::LinkChild(project, other);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTBResource* resource = nullptr;
  CZTBResource* other = nullptr;
};

TEST_F(WorkingSegmentsTest, SegmentsAreTheCommonWorkingTimeWithTheMainFactors) {
  // Day 1 8-12 at 2 and 13-17 at 1 (blocks interleave in time), day 2 8-17.
  FillCapacity(*resource, {{2, {{8, 12}, {32, 41}}}, {1, {{13, 17}}}});
  std::vector<WorkingSegment> segments;
  GetResourceWorkingSegments(resource, SegHour(10), SegHour(40), segments);
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].start, SegHour(10));
  EXPECT_EQ(segments[0].end, SegHour(12));
  EXPECT_EQ(segments[0].factor, 2.0);
  EXPECT_EQ(segments[1].start, SegHour(13));
  EXPECT_EQ(segments[1].factor, 1.0);
  EXPECT_EQ(segments[2].start, SegHour(32));
  EXPECT_EQ(segments[2].end, SegHour(40));

  // A single capacity applies to every segment.
  FillCapacity(*resource, {{3, {{8, 12}, {13, 17}}}});
  segments.clear();
  GetResourceWorkingSegments(resource, SegHour(0), SegHour(24), segments);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[1].factor, 3.0);

  // Two resources share only where both work; disjoint times share none.
  FillCapacity(*other, {{1, {{11, 14}}}});
  std::vector<UTime> times;
  std::vector<double> factors;
  CollectResourceSegments({resource, nullptr, other}, SegHour(0), SegHour(24), times, factors, other);
  EXPECT_EQ(times, (std::vector<UTime>{SegHour(11), SegHour(12), SegHour(13), SegHour(14)}));
  EXPECT_EQ(factors, (std::vector<double>{1.0, 1.0}));
  FillCapacity(*other, {{1, {{18, 20}}}});
  times.clear();
  CollectResourceSegments({resource, other}, SegHour(0), SegHour(24), times, factors, nullptr);
  EXPECT_TRUE(times.empty());
}

TEST_F(WorkingSegmentsTest, DurationSearchesForwardAndBackward) {
  FillCapacity(*resource, {{1, {{8, 12}, {13, 17}, {32, 41}}}});
  struct Case {
    const char* what;
    int startHour;
    int durationHours;
    int direction;
    std::vector<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {"forward across the break", 10, 4, 1, {{10, 12}, {13, 15}}},
      {"forward into the next day", 16, 3, 1, {{16, 17}, {32, 34}}},
      {"backward from the next day", 34, 3, 2, {{16, 17}, {32, 34}}},
      {"backward within a shift", 12, 2, 2, {{10, 12}}},
      {"zero duration", 10, 0, 1, {}},
      {"unknown direction", 10, 1, 3, {}},
      {"more than the series holds", 10, 1000, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<WorkingSegment> out;
    ComputeResourceSegmentsForDuration({resource}, SegHour(c.startHour), c.durationHours * 3600,
                                       c.direction, out, resource);
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].start, SegHour(c.expected[i].first));
      EXPECT_EQ(out[i].end, SegHour(c.expected[i].second));
    }
  }
  std::vector<WorkingSegment> out;
  ComputeResourceSegmentsForDuration({resource}, SegHour(10), INT_MAX, 1, out, resource);
  EXPECT_TRUE(out.empty());
}

TEST_F(WorkingSegmentsTest, TimeAfterWorkingDuration) {
  FillCapacity(*resource, {{1, {{8, 12}, {13, 17}}}});
  UTime out = 0;
  GetTimeAfterWorkingDurationOnResource(out, resource, SegHour(10), 4 * 3600, false, 1.0);
  EXPECT_EQ(out, SegHour(15));
  // A negative duration moves back and answers the earliest start used.
  GetTimeAfterWorkingDurationOnResource(out, resource, SegHour(15), -4 * 3600, true, 1.0);
  EXPECT_EQ(out, SegHour(10));
  // No working period found: the start.
  GetTimeAfterWorkingDurationOnResource(out, resource, SegHour(10), 100 * 3600, false, 1.0);
  EXPECT_EQ(out, SegHour(10));
  // No resource that counts (a customer without a calendar, or none): plain
  // arithmetic, kept in range.
  other->SetResourceType(kResourceTypeCustomer);
  GetTimeAfterWorkingDurationOnResource(out, other, SegHour(10), 3600, false, 1.0);
  EXPECT_EQ(out, SegHour(11));
  GetTimeAfterWorkingDurationOnResource(out, nullptr, SegHour(10), -3600, false, 1.0);
  EXPECT_EQ(out, SegHour(9));
  GetTimeAfterWorkingDurationOnResource(out, nullptr, INT_MAX - 5, 3600, false, 1.0);
  EXPECT_EQ(out, INT_MAX);
}

// Through the expression language: the sums and the advance read these
// segments.
TEST_F(WorkingSegmentsTest, ExpressionFunctionsReadTheWorkingSegments) {
  project->PutPropertyValue(kProject_SchedulingStartTime, CZTValue::FromTime(SegHour(0)), 0);
  project->PutPropertyValue(kProject_SchedulingEndTime, CZTValue::FromTime(SegHour(72)), 0);
  project->EvaluateTimeSettings();
  // Three days 8-17.
  FillCapacity(*resource, {{1, {{8, 17}, {32, 41}, {56, 65}}}});
  constexpr uint32_t kRes = 50321, kFrom = 50322, kTo = 50323;
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Res", kRes, kValueTypeObject, false, false);
  root->RegisterPropertyDef(def, L"From", kFrom, kValueTypeTime, false, false);
  root->RegisterPropertyDef(def, L"To", kTo, kValueTypeTime, false, false);
  auto* me = new CZTObject(L"me", 0);
  CZTObject::LinkChild(project, me);
  me->PutPropertyValue(kFrom, CZTValue::FromTime(SegHour(0)), 0);
  me->PutPropertyValue(kTo, CZTValue::FromTime(SegHour(72)), 0);
  auto evaluate = [&](const std::wstring& text, CZTObject* res) {
    me->RemovePropertyValueAt(kRes, 1, false);
    if (res) me->PutPropertyValue(kRes, CZTValue(res), 0);
    CZTExpression expression;
    CZTValue value;
    EXPECT_GE(expression.CompileText(text), 0);
    expression.EvaluateEx(me, nullptr, nullptr, nullptr, value, nullptr, 0, false);
    return value;
  };
  CZTValue time = evaluate(L"GetWorkingTime(ME.From, ME.To, ME.Res)", resource);
  ASSERT_EQ(time.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(time.GetInt4(), 27 * 3600);
  CZTValue days = evaluate(L"GetWorkingDays(ME.From, ME.To, ME.Res, 6*3600)", resource);
  ASSERT_EQ(days.GetType(), kValueTypeInt4);
  EXPECT_EQ(days.GetInt4(), 3);
  CZTValue reached = evaluate(L"AdvanceAlongResourceWorkingTime(ME.Res, ME.From, 10*3600)", resource);
  ASSERT_EQ(reached.GetType(), kValueTypeTime);
  EXPECT_EQ(reached.GetInt4(), SegHour(33));
  // Without a resource the advance fails; the sums are empty.
  EXPECT_NE(evaluate(L"AdvanceAlongResourceWorkingTime(ME.Res, ME.From, 3600)", nullptr).GetType(),
            kValueTypeTime);
  EXPECT_TRUE(evaluate(L"GetWorkingTime(ME.From, ME.To, ME.Res)", nullptr).IsEmpty());
}

}  // namespace
