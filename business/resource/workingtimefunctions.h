// The built-in functions that ask about a resource's working time: the sum
// of its working time and the number of its working days in a period, the
// time reached along its working time, and the shifts and the calendar in
// force at a time. Their arithmetic on given working periods is public so
// it can be checked without a schedule.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTBResource;
class CZTProjectBase;
class CZTValue;

struct WorkingPeriod {
  UTime start = 0;
  UTime end = 0;
  double capacity = 1.0;
};

struct WorkingTimeWindow {
  UTime start = 0;
  UTime end = 0;
};

// The period the sums cover: a valid start not before the earlier of the
// display and scheduling starts is kept, otherwise that earlier time; a
// valid end not after the later of the scheduling and display ends is kept,
// otherwise that later time. Without a project the arguments stand.
WorkingTimeWindow ClampWorkingTimeWindow(const CZTProjectBase* project, UTime start, UTime end);

// The sum of the periods' lengths as a time span, in 32-bit arithmetic; a
// period of length 2147483647 adds nothing, and a sum of exactly 2147483647
// leaves the value empty. Capacities are not used.
void SumWorkingTime(const std::vector<WorkingPeriod>& periods, CZTValue& out);

// Days on which a period works at least `minimum` seconds, each period cut
// at the day starts (clock time `dayStart` seconds after midnight) and each
// piece counted on its own. The no-span value as minimum counts as 0.
int32_t CountWorkingDays(const std::vector<WorkingPeriod>& periods, UTimeSpan minimum,
                         int32_t dayStart);

// The working time of a resource comes from the assignment engine's segment
// computation, which the scheduling layer installs at start-up. Until then
// the functions that need it fail with a logged warning.
struct ResourceWorkingTimeRoutines {
  // Appends the resource's working periods between the two times, in time
  // order; false when they cannot be computed.
  bool (*collectPeriods)(CZTBResource* resource, UTime from, UTime to,
                         std::vector<WorkingPeriod>& out) = nullptr;
  // The time reached after `span` of the resource's working time from
  // `start`, backwards for a negative span; false when it cannot be found.
  bool (*advance)(UTime& out, CZTBResource* resource, UTime start, UTimeSpan span) = nullptr;
};
void InstallResourceWorkingTimeRoutines(const ResourceWorkingTimeRoutines& routines);

// Installs the bodies and call routines; called by the business layer's
// start-up.
void InstallWorkingTimeFunctions();
