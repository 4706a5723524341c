#include "scheduling/assign/resourceload.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "business/resource/sparetimeload.h"
#include "business/work/ztbinstruction.h"
#include "business/resource/ztbresource.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/root/threadmode.h"

namespace {

constexpr double kTolerance = 1e-6;
constexpr UTime kDay = 86400;
// A filtered series is built over the period widened by a day on each side,
// kept 30 days inside the guards.
constexpr UTime kWindowMin = kSpareTimeHeadGuardStart + 30 * kDay;
constexpr UTime kWindowMax = kSpareTimeTailGuardEnd - 30 * kDay;

UTime AddClamped(UTime t, int64_t delta) {
  return static_cast<UTime>(std::clamp<int64_t>(static_cast<int64_t>(t) + delta, INT32_MIN, INT32_MAX));
}

// The remaining series over the window holding only the counted use
// instructions: the capacity less each of them.
void BuildFilteredRemainingSeries(CZTBResource& resource, UTime from, UTime to,
                                  const UseInstructionFilter& filter, SpareTimeList& out) {
  out = resource.GetOriginalSpareTimeList();
  out.SetOwner(&resource);
  const UTime windowFrom = std::max(AddClamped(from, -kDay), kWindowMin);
  const UTime windowTo = std::min(AddClamped(to, kDay), kWindowMax);
  CZTBResource::UseVector uses;
  resource.GetUseInstructionsOverlapping(windowFrom, windowTo, uses);
  // Taken before any filter runs: a filter that writes times would reorder
  // the resource's lists under the walk.
  for (CZTBUseInstruction* use : uses)
    if (filter(*use)) OccupyUseInstruction(out, *use, true, false);
}

// C and R of the filtered figures; false when either cannot be located.
bool SumCapacityAndRemaining(CZTBResource& resource, UTime from, UTime to,
                             const UseInstructionFilter* filter, double& capacity,
                             double& remaining) {
  if (!SumSeriesOverPeriod(resource.GetOriginalSpareTimeList(), from, to, capacity)) return false;
  if (!filter || !*filter) return SumSeriesOverPeriod(resource.GetSpareTimeList(), from, to, remaining);
  SpareTimeList series;
  BuildFilteredRemainingSeries(resource, from, to, *filter, series);
  return SumSeriesOverPeriod(series, from, to, remaining);
}

}  // namespace

double SumTimeSeriesOverPeriod(const SpareTimeList& series, int32_t firstBlock, int32_t endBlock,
                               UTime from, UTime to) {
  double sum = 0.0;
  for (int32_t b = std::max(firstBlock, 0); b < endBlock && b < series.BlockCount(); ++b) {
    const SpareTimeBlock& block = series.Block(b);
    const double value = block.value;
    if (block.start >= from && block.LastEnd() <= to) {
      sum += static_cast<double>(block.total) * value;
      continue;
    }
    double part = static_cast<double>(block.total) * value;
    for (const SpareTimeInterval& iv : block.intervals) {
      if (iv.start < to && from < iv.end) {
        if (iv.start < from) part -= static_cast<double>(from - iv.start) * value;
        if (to < iv.end) part -= static_cast<double>(iv.end - to) * value;
      } else {
        part -= static_cast<double>(iv.end - iv.start) * value;
      }
    }
    sum += part;
  }
  return sum / 60.0;
}

bool SumSeriesOverPeriod(const SpareTimeList& series, UTime from, UTime to, double& sum) {
  int32_t fromBlock = INT_MAX, fromInterval = INT_MAX, toBlock = INT_MAX, toInterval = INT_MAX;
  const bool fromFound = LocateTimeSeriesStart(series, from, true, fromBlock, fromInterval);
  const bool toFound = LocateTimeSeriesEnd(series, to, toBlock, toInterval);
  if ((!fromFound && fromBlock == INT_MAX) || (!toFound && toBlock == INT_MAX)) return false;
  // The guard blocks at both ends are never summed.
  const int32_t first = std::max(fromBlock, 1);
  const int32_t end = std::min(toBlock + 1, series.BlockCount() - 1);
  sum = SumTimeSeriesOverPeriod(series, first, end, from, to);
  return true;
}

double GetResourceLoadRatio(CZTBResource* resource, UTime from, UTime to, double defaultValue,
                            double& capacity, double& remaining) {
  if (!resource) return DBL_MAX;
  OptionalGuard lock(resource->GetLock());
  const bool capacityTaken = SumSeriesOverPeriod(resource->GetOriginalSpareTimeList(), from, to, capacity);
  const bool remainingTaken = SumSeriesOverPeriod(resource->GetSpareTimeList(), from, to, remaining);
  if (!capacityTaken || !remainingTaken || capacity < kTolerance) return defaultValue;
  return remaining / capacity;
}

double GetResourceQtyTime(CZTBResource* resource, UTime from, UTime to, double defaultValue) {
  if (!resource) return defaultValue;
  OptionalGuard lock(resource->GetLock());
  double capacity = 0.0;
  if (!SumSeriesOverPeriod(resource->GetOriginalSpareTimeList(), from, to, capacity) ||
      capacity == DBL_MAX)
    return defaultValue;
  return capacity * 60.0;
}

double GetResourceUsedQtyTime(CZTBResource* resource, UTime from, UTime to, double defaultValue,
                              const UseInstructionFilter* filter) {
  if (!resource) return defaultValue;
  OptionalGuard lock(resource->GetLock());
  double capacity = 0.0, remaining = 0.0;
  if (!SumCapacityAndRemaining(*resource, from, to, filter, capacity, remaining) ||
      remaining == DBL_MAX)
    return defaultValue;
  return (capacity - remaining) * 60.0;
}

double GetResourceLoadRatioIf(CZTBResource* resource, UTime from, UTime to, double defaultValue,
                              double& capacity, double& remaining,
                              const UseInstructionFilter* filter) {
  if (!resource) return DBL_MAX;
  OptionalGuard lock(resource->GetLock());
  double c = 0.0, r = 0.0;
  if (!SumCapacityAndRemaining(*resource, from, to, filter, c, r)) return defaultValue;
  capacity = c;
  remaining = r;
  return c >= kTolerance ? r / c : defaultValue;
}

bool CollectSeriesIntervals(CZTBResource* resource, UTime from, UTime to, bool capacity,
                            std::vector<SeriesInterval>& out) {
  if (!resource) return true;
  const SpareTimeList& series =
      capacity ? resource->GetOriginalSpareTimeList() : resource->GetSpareTimeList();
  const int32_t count = series.BlockCount();
  int32_t fromBlock = INT_MAX, fromInterval = 0, toBlock = INT_MAX, toInterval = INT_MAX;
  LocateTimeSeriesStart(series, from, true, fromBlock, fromInterval);
  LocateTimeSeriesEnd(series, to, toBlock, toInterval);
  if (fromBlock >= count || toBlock >= count || toBlock < fromBlock) return true;
  for (int32_t b = fromBlock; b <= toBlock; ++b) {
    const SpareTimeBlock& block = series.Block(b);
    const auto size = static_cast<int32_t>(block.intervals.size());
    const int32_t first = b == fromBlock ? std::max(fromInterval, 0) : 0;
    const int32_t last = b == toBlock ? std::min(toInterval, size - 1) : size - 1;
    for (int32_t i = first; i <= last; ++i) {
      const SpareTimeInterval& iv = block.intervals[static_cast<size_t>(i)];
      if (iv.start >= to) break;
      out.push_back({std::max(iv.start, from), std::min(iv.end, to), block.value});
    }
  }
  return true;
}
