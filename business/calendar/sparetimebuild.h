// Building a resource's spare-time list from its daily calendars, the
// shifts of each day's calendar entry and the override calendars that set
// its quantity for explicit periods.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTBDailyCalendar;
class CZTBOCalendar;
class CZTBResource;
class SpareTimeList;

struct SpareTimeEvent {
  UTime time = 0;
  // Calendar events: the change of quantity. Override events: the quantity
  // from this time on, or -1 where the override ends.
  double amount = 0.0;
  bool isOverride = false;
};
using SpareTimeEvents = std::vector<SpareTimeEvent>;

// Fills the (empty) list of the resource for the period, framed by guards.
void BuildSpareTimeList(SpareTimeList& list, CZTBResource* resource, UTime periodStart,
                        UTime periodEnd);
void AddSpareTimeGuards(SpareTimeList& list, UTime firstTime, UTime lastTime);
void AddShiftEvents(const CZTBDailyCalendar& day, SpareTimeEvents& events, int32_t dayStartTime,
                    bool groupQty);
void MergeSpareTimeEvents(SpareTimeEvents& events);
void AddOverrideCalendarEvents(const SpareTimeList& list, SpareTimeEvents& events);
// Sorts and de-duplicates the calendar's times; writes them back when they
// changed. True when they were written.
bool NormalizeOverrideTimeSeries(CZTBOCalendar& calendar, std::vector<UTime>& times);
void InsertSpareTimeEvent(SpareTimeEvents& events, const SpareTimeEvent& event);
// The override calendars that apply to the resource: the resource table's,
// the resource's own and those of the groups that directly contain it.
void CollectResourceOverrideCalendars(CZTBResource& resource, std::vector<CZTBOCalendar*>& out);

class CZTBProject;
// Rebuilds the spare times of every resource of the project (the dummy
// resource's daily records too); with threadCount other than 1 and at
// least as many resources, on threadCount - 1 workers and the calling
// thread. A worker that fails leaves the rest of its share as it was.
void BuildAllSpareTimes(CZTBProject* project, int32_t threadCount);
