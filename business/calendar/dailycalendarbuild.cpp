// Building the resources' daily calendars from the calendar entries: the
// resource's run of daily records, the planning period, the date elements'
// day walk and the priority rule.
#include "business/calendar/dailycalendarbuild.h"

#include "business/calendar/calendarvalues.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <ctime>

#include "business/calendar/ztbcalendar.h"
#include "business/calendar/ztbdailycalendar.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/util/timerounding.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

constexpr int32_t kTableResource = 108;
constexpr int64_t kDay = 86400;
constexpr int64_t kMinValidTime = 86400;
constexpr int64_t kMaxValidTime = 2147397247;

bool IsValidTime(int64_t t) { return t >= kMinValidTime && t <= kMaxValidTime; }

// Day start of a time (times here are never negative).
int64_t DayOf(int64_t t) { return t - t % kDay; }

// A sort order for the priority rule: unset counts as -1.
double RankOf(const CZTBCalendar* entry) {
  const double order = entry ? entry->GetSortOrder() : DBL_MAX;
  return order == DBL_MAX ? -1.0 : order;
}

CZTBProject* ProjectOf(const CZTObject* object) {
  if (object) {
    if (auto* project = dynamic_cast<CZTBProject*>(object->FindProjectAncestor())) return project;
  }
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

// Every resource child of the resource table whose invalid flag is clear.
void CollectTableResources(CZTBProject* project, std::vector<CZTBResource*>& out) {
  CZTObject* table = project ? project->FindTableContainer(kTableResource) : nullptr;
  if (!table) return;
  const int32_t count = table->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTBResource* resource = ToResource(table->GetChildAt(i));
    if (resource && !resource->IsInvalid()) out.push_back(resource);
  }
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Day of month (1-31) and whether it is the last day of its month.
void MonthDay(int64_t t, int& day, bool& lastOfMonth) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const time_t seconds = static_cast<time_t>(t);
  std::tm broken{};
  gmtime_r(&seconds, &broken);
  day = broken.tm_mday;
  int length = kLengths[broken.tm_mon];
  if (broken.tm_mon == 1 && IsLeapYear(broken.tm_year + 1900)) length = 29;
  lastOfMonth = day == length;
}

int Weekday(int64_t t) { return static_cast<int>(((DayOf(t) % 604800) / kDay + 4) % 7); }

// Steps a forward by whole days until the predicate holds; stops when a
// leaves the valid range (the answer is then decided by the end test).
template <typename Pred>
void StepDaysUntil(int64_t& a, Pred matches) {
  for (;;) {
    a += kDay;
    if (a < 86401 || a > 2147397246) return;
    if (matches(a)) return;
  }
}

// The next day after a whose weekday is w (1 to 7 days ahead).
int64_t NextWeekday(int64_t a, int w) {
  const int current = Weekday(a);
  int ahead = (w - current + 7) % 7;
  if (ahead == 0) ahead = 7;
  return a + ahead * kDay;
}

}  // namespace

// ---- The resource's records ---------------------------------------------------------

void CZTBResource::ResetDailyCalendar(UTime start, UTime end) {
  m_dailyCalendars.Clear();
  ExtendDailyCalendar(start, end);
}

void CZTBResource::ExtendDailyCalendar(UTime start, UTime end) {
  // An unset or invalid period would run the records past the time range.
  if (!IsValidTime(start) || !IsValidTime(end)) return;
  int64_t d = DayOf(start);
  std::size_t index = 0;
  while (index < m_dailyCalendars.GetCount()) {
    const int64_t recordDay = m_dailyCalendars.GetAt(index)->GetDayStart();
    if (d < recordDay) {
      while (d < recordDay) {
        m_dailyCalendars.InsertAt(index, new CZTBDailyCalendar(nullptr, static_cast<UTime>(d)));
        ++index;
        d += kDay;
      }
      continue;
    }
    ++index;
    d += kDay;
  }
  d = m_dailyCalendars.IsEmpty() ? DayOf(start) - kDay
                                 : static_cast<int64_t>(m_dailyCalendars.GetAt(m_dailyCalendars.GetCount() - 1)->GetDayStart());
  while (d < end) {
    d += kDay;
    m_dailyCalendars.Append(new CZTBDailyCalendar(nullptr, static_cast<UTime>(d)));
  }
}

void CZTBResource::ApplyCalendarDays(CZTBCalendar* entry, const std::vector<UTime>& days) {
  if (!entry || m_dailyCalendars.IsEmpty()) return;
  const int64_t first = m_dailyCalendars.GetAt(0)->GetDayStart();
  const std::size_t count = m_dailyCalendars.GetCount();
  const double rank = RankOf(entry);
  for (UTime t : days) {
    if (t < first) continue;
    const std::size_t index = static_cast<std::size_t>((static_cast<int64_t>(t) - first) / kDay);
    if (index >= count) continue;
    CZTBDailyCalendar* record = m_dailyCalendars.GetAt(index);
    if (record->GetCalendar() && rank <= RankOf(record->GetCalendar())) continue;
    record->SetCalendar(entry);
    entry->AppendDailyRecord(record);
  }
}

// ---- The build -------------------------------------------------------------------------

void GetDailyCalendarPeriod(CZTObject* projectObject, UTime& start, UTime& end) {
  start = INT_MAX;
  end = INT_MAX;
  auto* project = dynamic_cast<CZTBProject*>(projectObject);
  if (!project) return;
  // The project's evaluated times, else its stored settings (a project
  // whose time settings were never evaluated).
  UTime displayStart = project->GetDisplayStartTime();
  if (displayStart == INT_MAX) displayStart = NumberOrDefault(project, kProject_DisplayStartTime, INT_MAX);
  UTime displayEnd = project->GetDisplayEndTime();
  if (displayEnd == INT_MAX) displayEnd = NumberOrDefault(project, kProject_DisplayEndTime, INT_MAX);
  UTime schedulingStart = project->GetSchedulingStartTime();
  if (schedulingStart == INT_MAX) schedulingStart = NumberOrDefault(project, kProject_SchedulingStartTime, INT_MAX);
  UTime schedulingEnd = project->GetSchedulingEndTime();
  if (schedulingEnd == INT_MAX) schedulingEnd = NumberOrDefault(project, kProject_SchedulingEndTime, INT_MAX);
  start = std::min(schedulingStart, displayStart);
  // An unset end does not count as the later one: it means no time.
  if (schedulingEnd == INT_MAX)
    end = displayEnd;
  else if (displayEnd == INT_MAX)
    end = schedulingEnd;
  else
    end = std::max(schedulingEnd, displayEnd);
  if (!IsValidTime(start) || !IsValidTime(end)) return;
  const TimeOfDay dayStart = project->GetDayStartTime();
  const int32_t origin = dayStart == kTimeOfDayNotSet ? 0 : dayStart;
  const int64_t shifted = static_cast<int64_t>(start) - origin;
  int64_t rounded = shifted - shifted % kDay;
  if (shifted < 0 && shifted % kDay != 0) rounded -= kDay;
  start = static_cast<UTime>(rounded + origin);
  RoundTimeUpToUnit(end, 86400, origin);
}

bool NextMatchingDay(CZTBCalendar* entry, const DateExprElement& element, UTime& cursor, UTime end,
                     CZTBResource* resource) {
  int64_t a = cursor;
  switch (element.DateType) {
    case kDEDate:
      if (!(a < element.DateStart)) return false;
      a = element.DateStart;
      break;
    case kDEDates:
      if (a < element.DateStart) {
        a = element.DateStart;
      } else {
        a = DayOf(a) + kDay;
        if (element.DateEnd < a) return false;
      }
      break;
    case kDEDayOfWeek:
      a = NextWeekday(a, element.DayOfWeekStart);
      break;
    case kDEDaysOfWeek: {
      const int f = element.DayOfWeekStart;
      const int t = element.DayOfWeekEnd;
      const int w = Weekday(a);
      const bool inside = f <= t ? (f <= w && w < t) : (w >= f || w < t);
      a = inside ? a + kDay : NextWeekday(a, f);
      break;
    }
    case kDEEveryDay:
      a = DayOf(a) + kDay;
      break;
    case kDEDayOfMonth: {
      const int want = element.DayOfMonthStart;
      StepDaysUntil(a, [want](int64_t x) {
        int day = 0;
        bool last = false;
        MonthDay(x, day, last);
        return want == 0 ? last : day == want;
      });
      break;
    }
    case kDEDaysOfMonth: {
      const int f = element.DayOfMonthStart;
      const int t = element.DayOfMonthEnd;
      StepDaysUntil(a, [f, t](int64_t x) {
        int m = 0;
        bool last = false;
        MonthDay(x, m, last);
        if (f != 0 && t != 0) return f <= t ? (f <= m && m <= t) : (m >= f || m <= t);
        if (f != 0) return m >= f;
        return last || (t != 0 && m <= t);
      });
      break;
    }
    case kDEHolidays: {
      if (!resource) return false;
      std::vector<int32_t> countries;
      GetResourceCountries(resource, countries);
      if (countries.empty() || (countries.size() == 1 && countries[0] == 0)) {
        countries.push_back(GetWorkspaceServices().GetCountry());
      }
      CZTObject* project = ProjectOf(entry ? static_cast<CZTObject*>(entry) : resource);
      int64_t best = INT64_MAX;
      for (int32_t country : countries) {
        if (CZTBHoliday* holiday = NextHolidayAfter(project, country, static_cast<UTime>(std::clamp<int64_t>(a, INT_MIN, INT_MAX))))
          best = std::min<int64_t>(best, holiday->GetDate());
      }
      if (best == INT64_MAX) return false;
      a = best;
      break;
    }
    default:
      return false;
  }
  if (a < end || (a == end && end % kDay != 0)) {
    cursor = static_cast<UTime>(a);
    return true;
  }
  return false;
}

void ApplyCalendarToResources(CZTBCalendar* entry, UTime periodStart, int32_t dayCount,
                              const std::vector<CZTBResource*>& sortedResources) {
  if (!entry) return;
  entry->ClearDailyList();
  const CZTDateExpression* dates = entry->GetDates();
  if (!dates) return;
  int64_t from = periodStart;
  int64_t to = static_cast<int64_t>(periodStart) + static_cast<int64_t>(dayCount) * kDay;
  const int64_t vs = entry->GetValidStartDay();
  int64_t ve = entry->GetValidEndDay();
  const bool startValid = IsValidTime(vs);
  const bool endValid = IsValidTime(ve);
  if (endValid) ve += kDay;
  if (startValid) {
    if (endValid && vs > ve) return;
    from = std::max(from, vs);
  }
  if (endValid) to = std::min(to, ve);
  if (to > INT_MAX) to = INT_MAX;

  std::vector<CZTBResource*> targets;
  if (entry->AppliesToAllResources()) {
    targets = sortedResources;
    if (targets.empty()) CollectTableResources(ProjectOf(entry), targets);
  } else {
    std::vector<CZTBResource*> named;
    entry->CollectResources(named);
    for (CZTBResource* resource : named)
      if (std::binary_search(sortedResources.begin(), sortedResources.end(), resource))
        targets.push_back(resource);
  }

  std::vector<UTime> days;
  for (const DateExprElement& element : dates->Elements()) {
    for (CZTBResource* target : targets) {
      days.clear();
      if (from - kDay >= INT_MIN) {
        UTime cursor = static_cast<UTime>(from - kDay);
        while (NextMatchingDay(entry, element, cursor, static_cast<UTime>(to), target)) days.push_back(cursor);
      }
      if (target->IsGroup()) {
        if (target->IsOperationGroupType()) {
          target->ApplyCalendarDays(entry, days);
          continue;
        }
        const int32_t members = target->GetGroupMemberCount();
        for (int32_t i = 0; i < members; ++i)
          if (auto* member = dynamic_cast<CZTBResource*>(target->GetGroupMember(i)))
            member->ApplyCalendarDays(entry, days);
      } else if (!target->IsDummyType()) {
        target->ApplyCalendarDays(entry, days);
      }
    }
  }
}

void RebuildCalendarDailyLists(CZTObject* calendarTable) {
  if (!calendarTable) return;
  const int32_t count = calendarTable->GetChildCount();
  for (int32_t i = 1; i <= count; ++i)
    if (CZTBCalendar* entry = ToCalendar(calendarTable->GetChildAt(i))) entry->ClearDailyList();
  CZTBProject* project = ProjectOf(calendarTable);
  CZTObject* table = project ? project->FindTableContainer(kTableResource) : nullptr;
  if (!table) return;
  const int32_t resources = table->GetChildCount();
  for (int32_t i = 1; i <= resources; ++i) {
    CZTBResource* resource = ToResource(table->GetChildAt(i));
    if (!resource) continue;
    for (CZTBDailyCalendar* record : resource->GetDailyCalendars().Records())
      if (record->GetCalendar()) record->GetCalendar()->AppendDailyRecord(record);
  }
}

void BuildResourceDailyCalendars(CZTObject* calendarTable, const std::vector<CZTBResource*>* resources,
                                 const std::vector<CZTBCalendar*>* entries) {
  if (!calendarTable) return;
  CZTBProject* project = ProjectOf(calendarTable);
  std::vector<CZTBResource*> list;
  if (resources) {
    list = *resources;
  } else if (CZTObject* table = project ? project->FindTableContainer(kTableResource) : nullptr) {
    const int32_t count = table->GetChildCount();
    for (int32_t i = 1; i <= count; ++i)
      if (CZTBResource* resource = ToResource(table->GetChildAt(i))) list.push_back(resource);
  }
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());

  UTime start = INT_MAX, end = INT_MAX;
  GetDailyCalendarPeriod(project, start, end);
  int32_t dayCount = 0;
  if (IsValidTime(start) && IsValidTime(end) && end > start)
    dayCount = static_cast<int32_t>((static_cast<int64_t>(end) - start) / kDay);

  for (CZTBResource* resource : list) {
    const bool plainGroup = resource->IsGroup() && !resource->IsOperationGroupType();
    if (plainGroup || !entries)
      resource->ResetDailyCalendar(start, end);
    else if (resource->GetDailyCalendars().IsEmpty())
      resource->ExtendDailyCalendar(start, end);
  }

  std::vector<CZTBCalendar*> ordered;
  if (entries) {
    ordered = *entries;
  } else {
    std::vector<CZTObject*> found;
    CollectCalendarsWithShifts(calendarTable, found);
    for (CZTObject* object : found)
      if (CZTBCalendar* entry = ToCalendar(object)) ordered.push_back(entry);
  }
  ordered.erase(std::remove(ordered.begin(), ordered.end(), nullptr), ordered.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const CZTBCalendar* a, const CZTBCalendar* b) { return RankOf(a) < RankOf(b); });

  std::vector<CZTBResource*> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

  if (dayCount > 0)
    for (CZTBCalendar* entry : ordered) ApplyCalendarToResources(entry, start, dayCount, sorted);

  for (CZTBResource* resource : list)
    if (!resource->IsGroup() || resource->IsOperationGroupType()) resource->ExtendDailyCalendar(start, end);

  RebuildCalendarDailyLists(calendarTable);
}

void GetResourceCountries(const CZTBResource* resource, std::vector<int32_t>& out) {
  if (!resource) return;
  std::vector<CZTValue> values;
  if (resource->GetValueCount(kRes_Country) > 0) {
    AppendStoredValues(resource, kRes_Country, values);
  } else if (CZTPropertyDef* def = LookupPropertyDefinition(kRes_Country)) {
    if (const CZTValue* fallback = def->GetDefaultValue()) values.push_back(*fallback);
  }
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeEnum) out.push_back(value.GetInt4());
}
