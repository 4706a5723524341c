// The stretches of time in which a set of resources works together: between
// two times, or from a start (end) until a duration of working time is
// reached. A resource works where its capacity series (the original
// spare-time list, built from the calendars) holds capacity; the common
// working time is where every resource of the list works. The per-segment
// factor is the main resource's capacity there.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTBResource;

struct WorkingSegment {
  UTime start = 0;
  UTime end = 0;
  double factor = 1.0;
};

// The common working time of the resources in [from, to) as sorted pairs of
// times (start, end, start, end, ...); with a main resource, its capacity
// per pair in `factors`. Null entries are passed over; an empty list or a
// reversed period leaves the outputs empty.
void CollectResourceSegments(const std::vector<CZTBResource*>& resources, UTime from, UTime to,
                             std::vector<UTime>& times, std::vector<double>& factors,
                             CZTBResource* mainResource);

// The working segments of one resource in [from, to), appended to `out`:
// one entry per pair, its factor the only factor when there is exactly one,
// else the pair's own, 1.0 beyond the factors.
void GetResourceWorkingSegments(CZTBResource* resource, UTime from, UTime to,
                                std::vector<WorkingSegment>& out);

// The segments that together hold `duration` seconds of common working time
// of the resources, searched forward from `time` (direction 1) or backward
// from it (direction 2) within 172800 .. 2147310847, appended in time order.
// Nothing is appended for a duration of INT_MAX or not above zero, another
// direction, or when the working time within the bounds does not suffice.
// The factors are the main resource's, 1.0 without one.
void ComputeResourceSegmentsForDuration(const std::vector<CZTBResource*>& resources, UTime time,
                                        UTimeSpan duration, int32_t direction,
                                        std::vector<WorkingSegment>& out,
                                        CZTBResource* mainResource);

// The time reached after working `duration` from `start` on the resources
// that count (types 0, 1, 2, 13, or any other type whose capacity series
// holds at least three blocks), backwards for a negative duration: the end
// of the last segment used, the start of the first one going backwards;
// `start` when no segments hold the duration, start + duration (kept in
// range) when no resource counts. A primary resource that does not count is
// dropped. Answers 0.
int32_t GetTimeAfterWorkingDuration(UTime& out, const std::vector<CZTBResource*>& resources,
                                    UTime start, UTimeSpan duration, CZTBResource* primary,
                                    double referenceValue);
// The same over a list holding the one resource (empty for none), the
// resource primary only when usePrimary is set.
int32_t GetTimeAfterWorkingDurationOnResource(UTime& out, CZTBResource* resource, UTime start,
                                              UTimeSpan duration, bool usePrimary,
                                              double referenceValue);

// Hands the working-time routines to the resource functions of the
// expression language; called by the scheduling layer's start-up.
void InstallWorkingSegmentRoutines();
