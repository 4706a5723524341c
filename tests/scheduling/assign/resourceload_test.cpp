// Load figures summed from a resource's capacity and remaining series.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

#include "business/resource/ztbresource.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/root/ztrootobject.h"
#include "scheduling/assign/resourceload.h"

namespace {

constexpr UTime kLoadDay = 1798761600;  // 2027-01-01 00:00
constexpr UTime LoadHour(int hours) { return kLoadDay + hours * 3600; }

struct BlockSpec {
  double value;
  std::vector<std::pair<int, int>> hours;
};

void Fill(SpareTimeList& list, const std::vector<BlockSpec>& specs) {
  ClearSpareTimeList(list);
  auto add = [&](double value, const std::vector<std::pair<UTime, UTime>>& intervals) {
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = value;
    for (auto [s, e] : intervals) block->InsertInterval(s, e);
    block->Recompute();
    list.Blocks().push_back(std::move(block));
  };
  add(kSpareTimeGuardValue, {{kSpareTimeHeadGuardStart, LoadHour(0)}});
  for (const BlockSpec& spec : specs) {
    std::vector<std::pair<UTime, UTime>> intervals;
    for (auto [s, e] : spec.hours) intervals.emplace_back(LoadHour(s), LoadHour(e));
    add(spec.value, intervals);
  }
  add(kSpareTimeGuardValue, {{LoadHour(48), kSpareTimeTailGuardEnd}});
}

class ResourceLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateRootObject(); }
  void TearDown() override { DestroyRootObject(); }
  CZTBResource resource{L"R"};
};

TEST_F(ResourceLoadTest, SumsCountOnlyThePartsInsideThePeriod) {
  SpareTimeList series;
  Fill(series, {{2, {{8, 12}, {13, 17}}}, {1, {{18, 20}}}});
  struct Case {
    int from, to;
    double minutes;
  };
  const Case cases[] = {
      {0, 24, (8 * 2 + 2 * 1) * 60.0},
      {10, 14, (3 * 2) * 60.0},  // starts inside an interval, spans the break
      {12, 13, 0.0},             // the break
      {19, 30, 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    double sum = -1.0;
    ASSERT_TRUE(SumSeriesOverPeriod(series, LoadHour(c.from), LoadHour(c.to), sum));
    EXPECT_DOUBLE_EQ(sum, c.minutes);
  }
  double sum = -1.0;
  EXPECT_FALSE(SumSeriesOverPeriod(SpareTimeList(), LoadHour(8), LoadHour(9), sum));
  EXPECT_EQ(sum, -1.0);
}

TEST_F(ResourceLoadTest, RatioAndQuantityTimesFromBothSeries) {
  Fill(resource.GetOriginalSpareTimeList(), {{2, {{8, 12}}}});
  Fill(resource.GetSpareTimeList(), {{2, {{8, 10}}}, {0, {{10, 11}}}, {2, {{11, 12}}}});
  double capacity = 0, remaining = 0;
  EXPECT_DOUBLE_EQ(GetResourceLoadRatio(&resource, LoadHour(8), LoadHour(12), 7.0, capacity, remaining), 0.75);
  EXPECT_DOUBLE_EQ(capacity, 8 * 60.0);
  EXPECT_DOUBLE_EQ(remaining, 6 * 60.0);
  EXPECT_DOUBLE_EQ(GetResourceQtyTime(&resource, LoadHour(8), LoadHour(12), 7.0), 8 * 3600.0);
  EXPECT_DOUBLE_EQ(GetResourceUsedQtyTime(&resource, LoadHour(8), LoadHour(12), 7.0, nullptr), 2 * 3600.0);
  // A filter that counts nothing: nothing used, no load.
  const UseInstructionFilter none = [](CZTBUseInstruction&) { return false; };
  EXPECT_DOUBLE_EQ(GetResourceUsedQtyTime(&resource, LoadHour(8), LoadHour(12), 7.0, &none), 0.0);
  EXPECT_DOUBLE_EQ(GetResourceLoadRatioIf(&resource, LoadHour(8), LoadHour(12), 7.0, capacity, remaining, &none), 1.0);
  // No working time in the period: the default, not a division.
  EXPECT_DOUBLE_EQ(GetResourceLoadRatio(&resource, LoadHour(13), LoadHour(14), 7.0, capacity, remaining), 7.0);
  EXPECT_EQ(GetResourceLoadRatio(nullptr, LoadHour(8), LoadHour(12), 7.0, capacity, remaining), DBL_MAX);

  std::vector<SeriesInterval> intervals;
  EXPECT_TRUE(CollectSeriesIntervals(&resource, LoadHour(9), LoadHour(12), false, intervals));
  ASSERT_EQ(intervals.size(), 3u);
  EXPECT_EQ(intervals[0].start, LoadHour(9));
  EXPECT_EQ(intervals[0].end, LoadHour(10));
  EXPECT_EQ(intervals[1].value, 0.0);
  EXPECT_EQ(intervals[2].end, LoadHour(12));
}

}  // namespace
