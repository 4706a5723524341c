#include "scheduling/assign/workingsegments.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "business/calendar/sparetimelist.h"
#include "business/resource/workingtimefunctions.h"
#include "business/resource/ztbresource.h"

namespace {

// The bounds of the duration searches: two days inside the time range on
// either side, where the capacity series keep their guards.
constexpr UTime kSegmentSearchLow = 172800;
constexpr UTime kSegmentSearchHigh = 2147310847;

// The pieces of a resource's capacity series inside [from, to) that hold
// capacity, in time order. Blocks interleave in time, so every block is
// read and the pieces are sorted.
std::vector<WorkingSegment> CapacityPieces(const CZTBResource& resource, UTime from, UTime to) {
  std::vector<WorkingSegment> pieces;
  for (const auto& block : resource.GetOriginalSpareTimeList().Blocks()) {
    if (block->IsGuard() || block->value < kSpareTimeTolerance) continue;
    for (const SpareTimeInterval& interval : block->intervals) {
      const UTime start = std::max(interval.start, from);
      const UTime end = std::min(interval.end, to);
      if (start < end) pieces.push_back({start, end, block->value});
    }
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const WorkingSegment& a, const WorkingSegment& b) { return a.start < b.start; });
  return pieces;
}

// Touching pieces become one; `keepFactors` keeps pieces of different
// capacity apart.
void JoinTouchingPieces(std::vector<WorkingSegment>& pieces, bool keepFactors) {
  std::vector<WorkingSegment> joined;
  for (const WorkingSegment& piece : pieces) {
    if (!joined.empty() && piece.start <= joined.back().end &&
        (!keepFactors || std::fabs(piece.factor - joined.back().factor) < kSpareTimeTolerance)) {
      joined.back().end = std::max(joined.back().end, piece.end);
      continue;
    }
    joined.push_back(piece);
  }
  pieces.swap(joined);
}

// The parts of `a` that `b` covers, with a's factors.
std::vector<WorkingSegment> IntersectPieces(const std::vector<WorkingSegment>& a,
                                            const std::vector<WorkingSegment>& b) {
  std::vector<WorkingSegment> out;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const UTime start = std::max(a[i].start, b[j].start);
    const UTime end = std::min(a[i].end, b[j].end);
    if (start < end) out.push_back({start, end, a[i].factor});
    if (a[i].end < b[j].end) ++i;
    else ++j;
  }
  return out;
}

// The common working time of the resources in [from, to); the main
// resource's pieces lead, so theirs are the factors (1.0 without one).
std::vector<WorkingSegment> CommonWorkingPieces(const std::vector<CZTBResource*>& resources,
                                                UTime from, UTime to, CZTBResource* mainResource) {
  std::vector<CZTBResource*> members;
  for (CZTBResource* resource : resources)
    if (resource) members.push_back(resource);
  if (members.empty() || from >= to) return {};
  const auto mainAt = std::find(members.begin(), members.end(), mainResource);
  const bool withMain = mainResource && mainAt != members.end();
  if (withMain) std::iter_swap(members.begin(), mainAt);
  std::vector<WorkingSegment> common = CapacityPieces(*members.front(), from, to);
  JoinTouchingPieces(common, withMain);
  if (!withMain)
    for (WorkingSegment& piece : common) piece.factor = 1.0;
  for (size_t k = 1; k < members.size() && !common.empty(); ++k) {
    std::vector<WorkingSegment> other = CapacityPieces(*members[k], from, to);
    JoinTouchingPieces(other, false);
    common = IntersectPieces(common, other);
  }
  return common;
}

bool CountsForWorkingTime(const CZTBResource* resource) {
  if (!resource) return false;
  switch (resource->GetResourceType()) {
    case kResourceTypeMain:
    case kResourceTypeSub:
    case kResourceTypeOutsource:
    case kResourceTypeOperationGroup:
      return true;
    default:
      return resource->GetOriginalSpareTimeList().BlockCount() >= 3;
  }
}

UTime ClampToTime(int64_t t) {
  return static_cast<UTime>(std::clamp<int64_t>(t, INT_MIN, INT_MAX));
}

// The installed routines of the resource functions.
bool WorkingPeriodsOfResource(CZTBResource* resource, UTime from, UTime to,
                              std::vector<WorkingPeriod>& out) {
  std::vector<WorkingSegment> segments;
  GetResourceWorkingSegments(resource, from, to, segments);
  for (const WorkingSegment& segment : segments)
    out.push_back({segment.start, segment.end, segment.factor});
  return true;
}

bool AdvanceOnResource(UTime& out, CZTBResource* resource, UTime start, UTimeSpan span) {
  return GetTimeAfterWorkingDurationOnResource(out, resource, start, span, false, 1.0) == 0;
}

}  // namespace

void CollectResourceSegments(const std::vector<CZTBResource*>& resources, UTime from, UTime to,
                             std::vector<UTime>& times, std::vector<double>& factors,
                             CZTBResource* mainResource) {
  for (const WorkingSegment& piece : CommonWorkingPieces(resources, from, to, mainResource)) {
    // Inserted at the lower bound, so the times stay sorted whatever the
    // caller held already.
    for (UTime t : {piece.start, piece.end})
      times.insert(std::lower_bound(times.begin(), times.end(), t), t);
    if (mainResource) factors.push_back(piece.factor);
  }
}

void GetResourceWorkingSegments(CZTBResource* resource, UTime from, UTime to,
                                std::vector<WorkingSegment>& out) {
  if (!resource) return;
  std::vector<UTime> times;
  std::vector<double> factors;
  CollectResourceSegments({resource}, from, to, times, factors, resource);
  for (size_t i = 0; i + 1 < times.size(); i += 2) {
    const size_t pair = i / 2;
    double factor = 1.0;
    if (factors.size() == 1) factor = factors.front();
    else if (pair < factors.size()) factor = factors[pair];
    out.push_back({times[i], times[i + 1], factor});
  }
}

void ComputeResourceSegmentsForDuration(const std::vector<CZTBResource*>& resources, UTime time,
                                        UTimeSpan duration, int32_t direction,
                                        std::vector<WorkingSegment>& out,
                                        CZTBResource* mainResource) {
  if (duration == INT_MAX || duration <= 0) return;
  if (direction != 1 && direction != 2) return;
  const bool forward = direction == 1;
  const UTime from = forward ? std::max(time, kSegmentSearchLow) : kSegmentSearchLow;
  const UTime to = forward ? kSegmentSearchHigh : std::min(time, kSegmentSearchHigh);
  std::vector<WorkingSegment> pieces = CommonWorkingPieces(resources, from, to, mainResource);
  std::vector<WorkingSegment> used;
  int64_t remaining = duration;
  if (forward) {
    for (const WorkingSegment& piece : pieces) {
      const int64_t length = int64_t{piece.end} - piece.start;
      if (length >= remaining) {
        used.push_back({piece.start, static_cast<UTime>(piece.start + remaining), piece.factor});
        remaining = 0;
        break;
      }
      used.push_back(piece);
      remaining -= length;
    }
  } else {
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
      const int64_t length = int64_t{it->end} - it->start;
      if (length >= remaining) {
        used.push_back({static_cast<UTime>(it->end - remaining), it->end, it->factor});
        remaining = 0;
        break;
      }
      used.push_back(*it);
      remaining -= length;
    }
    std::reverse(used.begin(), used.end());
  }
  // Working time that runs out before the bounds places nothing.
  if (remaining > 0) return;
  out.insert(out.end(), used.begin(), used.end());
}

int32_t GetTimeAfterWorkingDuration(UTime& out, const std::vector<CZTBResource*>& resources,
                                    UTime start, UTimeSpan duration, CZTBResource* primary,
                                    double /*referenceValue*/) {
  std::vector<CZTBResource*> counted;
  for (CZTBResource* resource : resources)
    if (CountsForWorkingTime(resource)) counted.push_back(resource);
  if (counted.empty()) {
    out = ClampToTime(int64_t{start} + duration);
    return 0;
  }
  if (primary && std::find(counted.begin(), counted.end(), primary) == counted.end())
    primary = nullptr;
  std::vector<WorkingSegment> segments;
  const bool backward = duration < 0;
  // The absolute value of INT_MIN does not fit; it lies beyond every bound.
  const UTimeSpan length = backward ? (duration == INT_MIN ? INT_MAX : -duration) : duration;
  ComputeResourceSegmentsForDuration(counted, start, length, backward ? 2 : 1, segments, primary);
  if (segments.empty()) out = start;
  else out = backward ? segments.front().start : segments.back().end;
  return 0;
}

int32_t GetTimeAfterWorkingDurationOnResource(UTime& out, CZTBResource* resource, UTime start,
                                              UTimeSpan duration, bool usePrimary,
                                              double referenceValue) {
  std::vector<CZTBResource*> resources;
  if (resource) resources.push_back(resource);
  return GetTimeAfterWorkingDuration(out, resources, start, duration,
                                     usePrimary ? resource : nullptr, referenceValue);
}

void InstallWorkingSegmentRoutines() {
  ResourceWorkingTimeRoutines routines;
  routines.collectPeriods = &WorkingPeriodsOfResource;
  routines.advance = &AdvanceOnResource;
  InstallResourceWorkingTimeRoutines(routines);
}
