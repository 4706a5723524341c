#include "business/calendar/sparetimebuild.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>

#include "business/calendar/ztbcalendar.h"
#include "business/calendar/ztbdailycalendar.h"
#include "business/calendar/ztbocalendar.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/calendar/ztbshift.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int64_t kSpareDay = 86400;
constexpr double kTolerance = 1e-6;
constexpr int32_t kResourceTableID = 108;
constexpr uint32_t kGroupContentsRev = 813;

bool IsSpareTimeValid(int64_t t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

int Rank(const SpareTimeEvent& e) {
  const bool negative = e.amount <= -kTolerance;
  if (!e.isOverride) return negative ? 1 : 4;
  return negative ? 2 : 3;
}

UTime ClampTime(int64_t t) { return static_cast<UTime>(std::clamp<int64_t>(t, INT32_MIN, INT32_MAX)); }

// Adds to the event at the same time, else inserts in order.
void AddCalendarEvent(SpareTimeEvents& events, int64_t time, double amount) {
  const UTime t = ClampTime(time);
  auto it = std::partition_point(events.begin(), events.end(),
                                 [t](const SpareTimeEvent& e) { return e.time < t; });
  for (; it != events.end() && it->time == t; ++it) {
    if (!it->isOverride) {
      it->amount += amount;
      return;
    }
  }
  InsertSpareTimeEvent(events, {t, amount, false});
}

CZTBProject* SpareTimeProjectOf(CZTObject* object) {
  if (object) {
    if (auto* project = dynamic_cast<CZTBProject*>(object->FindProjectAncestor())) return project;
  }
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

void AppendOverrideCalendars(CZTObject* holder, std::vector<CZTBOCalendar*>& out) {
  if (!holder) return;
  std::vector<CZTValue> values;
  holder->GetPropertyValues(kRes_OCalendar, values);
  for (const CZTValue& value : values) {
    CZTBOCalendar* calendar =
        value.GetType() == kValueTypeObject ? ToOCalendar(value.GetObject()) : nullptr;
    if (calendar && std::find(out.begin(), out.end(), calendar) == out.end()) out.push_back(calendar);
  }
}

// A block being filled by the sweep.
struct OpenBlock {
  std::unique_ptr<SpareTimeBlock> block = std::make_unique<SpareTimeBlock>();

  void Close(SpareTimeList& list) {
    if (block->intervals.empty()) return;
    block->Recompute();
    InsertSpareTimeBlock(list, std::move(block));
    block = std::make_unique<SpareTimeBlock>();
  }
  void Record(UTime s, UTime t) {
    if (s == INT_MAX || s >= t) return;
    auto& ivs = block->intervals;
    if (!ivs.empty() && ivs.back().end == s)
      ivs.back().end = t;
    else
      block->InsertInterval(s, t);
  }
};

// Turns the ordered events into blocks of constant capacity.
void SweepEvents(const SpareTimeEvents& events, SpareTimeList& list) {
  if (events.empty()) return;
  OpenBlock open;
  const SpareTimeEvent& first = events.front();
  double effective = first.amount;
  open.block->value = first.amount;
  double calendarLevel = 0.0;
  int64_t runStart = -1;  // the event at which the active override began
  if (first.isOverride)
    runStart = 0;
  else
    calendarLevel = first.amount;
  for (size_t k = 1; k < events.size(); ++k) {
    const SpareTimeEvent& e = events[k];
    const UTime t = e.time;
    const bool overrideActive = runStart >= 0;
    const bool overrideEnd = e.isOverride && e.amount <= -kTolerance;
    if (!e.isOverride) calendarLevel += e.amount;
    if (e.isOverride && std::fabs(e.amount - effective) < kTolerance) {
      if (!overrideActive) runStart = static_cast<int64_t>(k) - 1;
      continue;
    }
    if (effective < kTolerance && !overrideActive && (!e.isOverride || overrideEnd)) {
      effective = calendarLevel;
      continue;
    }
    if (!e.isOverride && overrideActive) continue;
    const bool differs = std::fabs(effective - open.block->value) >= kTolerance;
    const bool setsBlockValueFromZero = e.isOverride &&
                                        std::fabs(e.amount - open.block->value) < kTolerance &&
                                        effective < kTolerance;
    if (differs && !open.block->intervals.empty() && !setsBlockValueFromZero) open.Close(list);
    if (differs && effective >= kTolerance) open.block->value = effective;
    if (effective >= kTolerance) {
      UTime s = INT_MAX;
      if (overrideActive) {
        s = events[static_cast<size_t>(runStart)].time;
      } else {
        for (size_t j = k; j-- > 0;)
          if (events[j].time != t) {
            s = events[j].time;
            break;
          }
      }
      open.Record(s, t);
    }
    if (e.isOverride && !overrideEnd) {
      effective = e.amount;
      runStart = static_cast<int64_t>(k);
    } else if (overrideEnd) {
      effective = calendarLevel;
      runStart = -1;
    } else {
      effective = calendarLevel;
    }
  }
  open.Close(list);
}

}  // namespace

void InsertSpareTimeEvent(SpareTimeEvents& events, const SpareTimeEvent& event) {
  const int rank = Rank(event);
  auto it = std::find_if(events.begin(), events.end(), [&](const SpareTimeEvent& x) {
    if (x.time != event.time) return x.time > event.time;
    return x.isOverride == event.isOverride || Rank(x) > rank;
  });
  events.insert(it, event);
}

void MergeSpareTimeEvents(SpareTimeEvents& events) {
  std::erase_if(events, [](const SpareTimeEvent& e) { return e.amount == 0.0; });
  SpareTimeEvents merged;
  merged.reserve(events.size());
  for (const SpareTimeEvent& e : events) {
    if (!merged.empty() && merged.back().time == e.time)
      merged.back().amount += e.amount;
    else
      merged.push_back(e);
  }
  events.swap(merged);
}

void AddShiftEvents(const CZTBDailyCalendar& day, SpareTimeEvents& events, int32_t dayStartTime,
                    bool groupQty) {
  const CZTBCalendar* calendar = day.GetCalendar();
  if (!calendar || calendar->GetShiftList().empty()) return;
  const int64_t d = day.GetDayStart();
  const int64_t D = dayStartTime == kTimeOfDayNotSet ? 0 : dayStartTime;
  const int64_t shift = D > 43200 ? kSpareDay : 0;  // the working day began on the previous date
  double c = groupQty ? calendar->GetResourceGroupQty() : calendar->GetDefaultQty();
  if (c == DBL_MAX) c = 1.0;
  for (const CZTBCalendar::ShiftEntry& entry : calendar->GetShiftList()) {
    if (!entry.shift) continue;
    const CZTShiftExpression* pattern = GetShiftPattern(entry.shift);
    if (!pattern) continue;
    for (const ShiftElement& element : pattern->Elements()) {
      if (element.ShiftStartTime == ShiftElement::kNoInterval) continue;
      const int64_t a = element.ShiftStartTime;
      const int64_t b = element.ShiftEndTime;
      const double q = element.ResQty == ShiftElement::kNoQuantity ? 1.0 : element.ResQty;
      double g = q * c;
      if (g == DBL_MAX) g = 1.0;
      g *= entry.factor;
      if ((b - a) % kSpareDay == 0 && a <= D) {
        const int64_t o = D - shift;
        if (o == 0) {
          AddCalendarEvent(events, d + a, g);
          AddCalendarEvent(events, d + b, -g);
        } else {
          AddCalendarEvent(events, d + o, g);
          AddCalendarEvent(events, d + o + kSpareDay, -g);
        }
      } else if (a < D) {
        // Before the day start: the element belongs to the next date.
        if (D < b) {
          AddCalendarEvent(events, d + a + kSpareDay - shift, g);
          AddCalendarEvent(events, d + D + kSpareDay - shift, -g);
          AddCalendarEvent(events, d + D - shift, g);
          AddCalendarEvent(events, d + b - shift, -g);
        } else {
          AddCalendarEvent(events, d + a + kSpareDay - shift, g);
          AddCalendarEvent(events, d + b + kSpareDay - shift, -g);
        }
      } else {
        AddCalendarEvent(events, d + a - shift, g);
        AddCalendarEvent(events, d + b - shift, -g);
      }
    }
  }
}

bool NormalizeOverrideTimeSeries(CZTBOCalendar& calendar, std::vector<UTime>& times) {
  if (times.size() < 2) return false;
  bool changed = false;
  if (std::adjacent_find(times.begin(), times.end(), [](UTime a, UTime b) { return a >= b; }) !=
      times.end()) {
    std::vector<UTime> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    changed = sorted != times;
    times.swap(sorted);
  }
  const size_t before = times.size();
  times.erase(std::unique(times.begin(), times.end()), times.end());
  changed = changed || times.size() != before;
  if (!changed) return false;
  // Written directly: no document records undoable edits in this program.
  const int32_t count = calendar.GetValueCount(kOCal_TimeSeries);
  for (int32_t i = count; i >= 1; --i) calendar.RemovePropertyValueAt(kOCal_TimeSeries, i, false);
  for (UTime t : times) {
    CZTValue value;
    value.SetTime(t);
    if (!calendar.PutPropertyValue(kOCal_TimeSeries, value, 0)) break;
  }
  return true;
}

void CollectResourceOverrideCalendars(CZTBResource& resource, std::vector<CZTBOCalendar*>& out) {
  CZTBProject* project = SpareTimeProjectOf(&resource);
  AppendOverrideCalendars(project ? project->FindTableContainer(kResourceTableID) : nullptr, out);
  AppendOverrideCalendars(&resource, out);
  std::vector<CZTValue> groups;
  resource.GetPropertyValues(kGroupContentsRev, groups);
  for (const CZTValue& value : groups)
    if (value.GetType() == kValueTypeObject) AppendOverrideCalendars(ToResource(value.GetObject()), out);
}

void AddOverrideCalendarEvents(const SpareTimeList& list, SpareTimeEvents& events) {
  CZTBResource* owner = list.GetOwner();
  if (!owner || owner->IsDummyType()) return;
  std::vector<CZTBOCalendar*> calendars;
  CollectResourceOverrideCalendars(*owner, calendars);
  std::stable_sort(calendars.begin(), calendars.end(), IsOCalendarBefore);
  for (CZTBOCalendar* calendar : calendars) {
    if (calendar->IsDisabled()) continue;
    std::vector<UTime> times;
    calendar->CollectValidTimePoints(times);
    NormalizeOverrideTimeSeries(*calendar, times);
    const int32_t qtyCount = calendar->GetResQtyCount();
    std::vector<double> quantities;
    for (int32_t i = 1; i <= qtyCount; ++i) quantities.push_back(calendar->GetResQty(i));
    const int64_t n = std::min<int64_t>(static_cast<int64_t>(quantities.size()),
                                        static_cast<int64_t>(times.size()) - 1);
    if (n <= 0) continue;
    const UTime b = times.front();
    const UTime e = times.back();
    auto firstAtOrAfter = [&](UTime t) {
      return static_cast<size_t>(std::partition_point(events.begin(), events.end(),
                                                      [t](const SpareTimeEvent& x) { return x.time < t; }) -
                                 events.begin());
    };
    const size_t f = firstAtOrAfter(b);
    const size_t g = firstAtOrAfter(e);
    bool endMarker = true;
    if (f < events.size() && (g != 0 || g >= events.size() || events[g].time == e)) {
      bool resume = false;
      double level = 0.0;
      if (g < events.size() && events[g].time == e) {
        endMarker = false;  // a later override takes over exactly at e
      } else if (g > 0) {
        level = events[g - 1].amount;
        resume = level > -kTolerance;
      }
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(f),
                   events.begin() + static_cast<std::ptrdiff_t>(std::max(f, g)));
      if (resume) {
        InsertSpareTimeEvent(events, {e, level, true});
        endMarker = false;
      }
    }
    for (size_t i = 0; i + 1 < times.size(); ++i) {
      double q = quantities[std::min(i, quantities.size() - 1)];
      if (q <= -kTolerance) q = 0.0;
      InsertSpareTimeEvent(events, {times[i], q, true});
    }
    if (endMarker) InsertSpareTimeEvent(events, {e, -1.0, true});
  }
}

void AddSpareTimeGuards(SpareTimeList& list, UTime firstTime, UTime lastTime) {
  auto guard = [](UTime s, UTime e) {
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = kSpareTimeGuardValue;
    block->InsertInterval(s, e);
    block->Recompute();
    return block;
  };
  auto& blocks = list.Blocks();
  const bool empty = blocks.empty();
  const bool head = empty || blocks.front()->start >= kSpareTimeHeadGuardStart;
  const bool tail = empty || blocks.back()->start <= lastTime;
  if (head) blocks.insert(blocks.begin(), guard(kSpareTimeHeadGuardStart, firstTime));
  if (tail) blocks.push_back(guard(lastTime, kSpareTimeTailGuardEnd));
}

void BuildSpareTimeList(SpareTimeList& list, CZTBResource* resource, UTime periodStart,
                        UTime periodEnd) {
  if (!resource) return;
  list.SetOwner(resource);
  CZTBProject* project = SpareTimeProjectOf(resource);
  std::vector<CZTBDailyCalendar> days;
  resource->CollectCalendarEntries(periodStart, periodEnd, days);
  SpareTimeEvents overrides;
  AddOverrideCalendarEvents(list, overrides);
  const bool groupQty = resource->IsOperationGroupType();
  const int32_t dayStart = project ? project->GetDayStartTime() : 0;
  SpareTimeEvents events;
  for (const CZTBDailyCalendar& day : days) AddShiftEvents(day, events, dayStart, groupQty);
  MergeSpareTimeEvents(events);
  for (const SpareTimeEvent& e : overrides) InsertSpareTimeEvent(events, e);
  SweepEvents(events, list);

  // The guards frame the period, the scheduling period and every block;
  // unset times take no part.
  int64_t first = INT64_MAX;
  int64_t last = INT64_MIN;
  for (int64_t t : {static_cast<int64_t>(periodStart),
                    static_cast<int64_t>(project ? project->GetSchedulingStartTime() : INT_MAX)})
    if (IsSpareTimeValid(t)) first = std::min(first, t);
  for (int64_t t : {static_cast<int64_t>(periodEnd),
                    static_cast<int64_t>(project ? project->GetSchedulingEndTime() : INT_MAX)})
    if (IsSpareTimeValid(t)) last = std::max(last, t);
  if (!list.IsEmpty()) {
    last = std::max<int64_t>(last, list.Blocks().back()->LastEnd());
    if (first == INT64_MAX) first = list.Blocks().front()->start;
  }
  if (first == INT64_MAX || last == INT64_MIN) return;
  AddSpareTimeGuards(list, static_cast<UTime>(first), static_cast<UTime>(last));
}
