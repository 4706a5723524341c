// Load figures of a resource over a period, summed from its capacity series
// (the original spare-time list, built from the calendars) and its
// remaining series (the spare-time list, less what its registered use
// instructions take). Sums are in quantity-minutes; the public figures are
// quantity-seconds or ratios.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTBResource;
class CZTBUseInstruction;
class SpareTimeList;

// Decides which use instructions a filtered figure counts.
using UseInstructionFilter = std::function<bool(CZTBUseInstruction&)>;

// The overlap of blocks [firstBlock, endBlock) with [from, to] times the
// blocks' values, divided by 60.
double SumTimeSeriesOverPeriod(const SpareTimeList& series, int32_t firstBlock, int32_t endBlock,
                               UTime from, UTime to);
// The sum of a series over a period without its guard blocks; false when
// the period cannot be located in it.
bool SumSeriesOverPeriod(const SpareTimeList& series, UTime from, UTime to, double& sum);

// remaining / capacity, or the default when the capacity is below 1e-6 or a
// series does not cover the period; DBL_MAX for a null resource. The sums
// are written only where they were taken.
double GetResourceLoadRatio(CZTBResource* resource, UTime from, UTime to, double defaultValue,
                            double& capacity, double& remaining);
// The capacity in quantity-seconds, or the default.
double GetResourceQtyTime(CZTBResource* resource, UTime from, UTime to, double defaultValue);
// Quantity-seconds taken by the use instructions the filter counts (all of
// them without a filter), or the default.
double GetResourceUsedQtyTime(CZTBResource* resource, UTime from, UTime to, double defaultValue,
                              const UseInstructionFilter* filter);
// As GetResourceLoadRatio, the remaining series holding only the counted
// use instructions.
double GetResourceLoadRatioIf(CZTBResource* resource, UTime from, UTime to, double defaultValue,
                              double& capacity, double& remaining,
                              const UseInstructionFilter* filter);

struct SeriesInterval {
  UTime start;
  UTime end;
  double value;
};
// The intervals of the capacity series (else the remaining series) inside
// [from, to], clipped to it, with their blocks' values.
bool CollectSeriesIntervals(CZTBResource* resource, UTime from, UTime to, bool capacity,
                            std::vector<SeriesInterval>& out);
