// Which calendar entry governs each day of each resource: building the
// resources' daily calendars from the calendar entries.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTBCalendar;
class CZTBResource;
class CZTObject;
struct DateExprElement;

// The planning period of a build: the earlier of the project's scheduling
// and display starts, the later of their ends, widened to day boundaries
// counted from the project's day start when both are valid times. INT_MAX
// for both without a project.
void GetDailyCalendarPeriod(CZTObject* project, UTime& start, UTime& end);

// Rebuilds the daily calendars. Null resources: every child of the resource
// table; null entries: every entry with shifts or shift codes (and the
// resources are reset). Given entries are applied on top of what the
// resources hold.
void BuildResourceDailyCalendars(CZTObject* calendarTable, const std::vector<CZTBResource*>* resources,
                                 const std::vector<CZTBCalendar*>* entries);

// Applies one entry to the resources (sorted by identity) over the days.
void ApplyCalendarToResources(CZTBCalendar* entry, UTime periodStart, int32_t dayCount,
                              const std::vector<CZTBResource*>& sortedResources);

// Moves the cursor to the next day after it that the element matches; true
// when that day lies before the end (a is unchanged on false).
bool NextMatchingDay(CZTBCalendar* entry, const DateExprElement& element, UTime& cursor,
                     UTime end, CZTBResource* resource);

// Refills every entry's daily list from the records of the project's resources.
void RebuildCalendarDailyLists(CZTObject* calendarTable);

// The resource's Res_Country values, else the definition default.
void GetResourceCountries(const CZTBResource* resource, std::vector<int32_t>& out);
