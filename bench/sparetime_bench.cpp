// Figures of the spare-time lists on one core: filling 1,000 resources' lists
// for a year with two shifts a day, 100,000 occupy-and-release pairs, and
// forward and backward searches for room.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "business/calendar/sparetimelist.h"

namespace {

constexpr UTime kSpareDay0 = 1798761600;  // 2027-01-01 00:00
constexpr int32_t kSpareDays = 365;
constexpr int32_t kSpareResources = 1000;

// Guards around a year of 8:00-12:00 and 13:00-17:00, quantity 2.
void FillSpareYear(SpareTimeList& list) {
  ClearSpareTimeList(list);
  auto add = [&](double value, auto&& fill) {
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = value;
    fill(*block);
    block->Recompute();
    list.Blocks().push_back(std::move(block));
  };
  add(kSpareTimeGuardValue, [](SpareTimeBlock& b) { b.InsertInterval(kSpareTimeHeadGuardStart, kSpareDay0); });
  add(2.0, [](SpareTimeBlock& b) {
    for (int32_t d = 0; d < kSpareDays; ++d) {
      const UTime day = kSpareDay0 + d * 86400;
      b.InsertInterval(day + 8 * 3600, day + 12 * 3600);
      b.InsertInterval(day + 13 * 3600, day + 17 * 3600);
    }
  });
  add(kSpareTimeGuardValue, [](SpareTimeBlock& b) {
    b.InsertInterval(kSpareDay0 + kSpareDays * 86400, kSpareTimeTailGuardEnd);
  });
}

void BM_SpareTimeFillThousandResourcesForAYear(benchmark::State& state) {
  std::vector<SpareTimeList> lists(kSpareResources);
  for (auto _ : state)
    for (SpareTimeList& list : lists) FillSpareYear(list);
  state.counters["blocks"] = static_cast<double>(lists.front().BlockCount());
}
BENCHMARK(BM_SpareTimeFillThousandResourcesForAYear)->Unit(benchmark::kMillisecond);

void BM_SpareTimeOccupyAndRelease100k(benchmark::State& state) {
  SpareTimeList list;
  FillSpareYear(list);
  for (auto _ : state) {
    for (int32_t i = 0; i < 100000; ++i) {
      const UTime from = kSpareDay0 + (i % kSpareDays) * 86400 + 9 * 3600 + (i % 7) * 600;
      OccupySpareTime(list, from, from + 5400, 1.0, false);
      ReleaseSpareTime(list, from, from + 5400, 1.0);
    }
  }
  state.counters["blocks"] = static_cast<double>(list.BlockCount());
}
BENCHMARK(BM_SpareTimeOccupyAndRelease100k)->Unit(benchmark::kMillisecond);

void BM_SpareTimeSearchForwardAndBackward(benchmark::State& state) {
  SpareTimeList list;
  FillSpareYear(list);
  int64_t found = 0;
  int32_t i = 0;
  for (auto _ : state) {
    const UTime at = kSpareDay0 + (i % kSpareDays) * 86400 + (i % 24) * 3600;
    UTime result = 0;
    found += FindSpareTimeForward(list, at, 1.0, 3 * 3600, result) ? 1 : 0;
    found += FindSpareTimeBackward(list, at + 86400, 1.0, 3 * 3600, result) ? 1 : 0;
    benchmark::DoNotOptimize(result);
    ++i;
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SpareTimeSearchForwardAndBackward)->Iterations(500000);

}  // namespace
