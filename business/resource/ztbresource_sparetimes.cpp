// The resource's spare times: the load of use instructions on its lists.
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "business/calendar/dailycalendarbuild.h"
#include "business/calendar/sparetimebuild.h"
#include "business/resource/sparetimeload.h"
#include "business/calendar/ztbcalendar.h"
#include "business/calendar/ztbdailycalendar.h"
#include "business/work/ztbinstruction.h"
#include "business/calendar/ztbocalendar.h"
#include "business/project/ztbproject.h"
#include "business/calendar/ztbshift.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/userinterface.h"

namespace {

bool IsSpareTimeSet(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

// A stored Bool or Enum as a number; -1 when none is stored.
int32_t StoredNumber(const CZTObject& object, uint32_t id) {
  CZTValue value;
  if (object.GetValueCount(id) <= 0 || !object.GetPropertyValue(id, value, 1)) return -1;
  if (value.GetType() == kValueTypeBool) return value.GetBool() ? 1 : 0;
  return value.GetInt4();
}

}  // namespace

bool CZTBResource::GetAllowTaskOverlap() const {
  int32_t number = StoredNumber(*this, kRes_AllowTaskOverlap);
  if (number < 0) {
    number = 0;
    if (CZTPropertyDef* def = LookupPropertyDefinition(kRes_AllowTaskOverlap)) {
      const CZTValue* fallback = def->GetDefaultValue();
      if (fallback != nullptr && !fallback->IsEmpty())
        number = fallback->GetType() == kValueTypeBool ? (fallback->GetBool() ? 1 : 0) : fallback->GetInt4();
    }
  }
  return number != 0;
}

bool IsResourceLockTask(const CZTBWork* work) {
  if (work == nullptr) return false;
  const int32_t type = work->GetWorkType();
  return type == kWorkTypeResLockTask || type == kWorkTypeExtraTask;
}

void OccupyUseInstruction(SpareTimeList& list, CZTBUseInstruction& use, bool considerGaps,
                          bool recordPauses) {
  if (list.IsEmpty()) return;
  const CZTBResource* resource = list.GetOwner() ? list.GetOwner() : use.GetResource();
  const bool gaps = considerGaps && (resource == nullptr || !resource->GetAllowTaskOverlap());
  const int32_t wanted = gaps ? 0 : 1;
  if (recordPauses && StoredNumber(use, kZTBUseInstruction_QtyNotConsumedDuringSuspend) != wanted)
    use.SetQtyNotConsumedDuringSuspend(!gaps);

  const UTime rangeStart = list.Block(0).LastEnd();
  const UTime rangeEnd = list.Block(list.BlockCount() - 1).start;
  const bool lock = IsResourceLockTask(ToWork(use.GetOwner()));
  UTime previousEnd = INT_MAX;
  double previousQty = 0.0;
  for (int32_t n = 0; n < use.GetSpanCount(); ++n) {
    UTime s = 0, e = 0;
    double q = 0.0;
    if (!use.GetTimeSpan(n, s, e, q)) break;
    if (s >= rangeEnd || e <= rangeStart) continue;
    s = std::max(s, rangeStart);
    e = std::min(e, rangeEnd);
    // The pause is taken under the lock flag, so it never leaves placeholders.
    if (gaps && IsSpareTimeSet(previousEnd) && previousEnd < s &&
        std::fabs(previousQty) >= kSpareTimeTolerance)
      OccupySpareTime(list, previousEnd, s, previousQty, true);
    if (q != 0.0) OccupySpareTime(list, s, e, q, lock);
    previousEnd = e;
    previousQty = q;
  }
}

void ReleaseUseInstruction(SpareTimeList& list, CZTBUseInstruction& use) {
  if (list.IsEmpty()) return;
  const bool gaps = StoredNumber(use, kZTBUseInstruction_QtyNotConsumedDuringSuspend) != 1;
  if (!gaps) use.SetQtyNotConsumedDuringSuspend(false);
  const int32_t count = list.BlockCount();
  UTime rangeStart = list.Block(0).LastEnd();
  UTime rangeEnd = list.Block(count - 1).start;
  if (count >= 3) {
    rangeStart = list.Block(1).start;
    rangeEnd = list.Block(count - 2).LastEnd();
  }
  UTime previousEnd = INT_MAX;
  double previousQty = 0.0;
  for (int32_t n = 0; n < use.GetSpanCount(); ++n) {
    UTime s = 0, e = 0;
    double q = 0.0;
    if (!use.GetTimeSpan(n, s, e, q)) break;
    if (s >= rangeEnd || e <= rangeStart) continue;
    s = std::max(s, rangeStart);
    e = std::min(e, rangeEnd);
    if (gaps && IsSpareTimeSet(previousEnd) && previousEnd < s)
      ReleaseSpareTime(list, previousEnd, s, previousQty);
    ReleaseSpareTime(list, s, e, q);
    previousEnd = e;
    previousQty = q;
  }
}

// ---------------------------------------------------------------------------
// Daily records and calendar queries

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int32_t kCalendarTableID = 111;
constexpr uint32_t kGroupContentsRevID = 813;

UTime ClampTime(int64_t t) { return static_cast<UTime>(std::clamp<int64_t>(t, INT32_MIN, INT32_MAX)); }

int64_t DayOf(int64_t t) { return t - ((t % kDaySeconds) + kDaySeconds) % kDaySeconds; }

CZTBProject* ProjectOfResource(const CZTBResource* resource) {
  if (auto* project = dynamic_cast<CZTBProject*>(resource->FindProjectAncestor())) return project;
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

// A day is taken by a calendar of higher priority; unset is the highest.
double Priority(const CZTBCalendar* calendar) { return calendar ? calendar->GetSortOrder() : -DBL_MAX; }

void WriteFloat(CZTObject& object, uint32_t id, double x) {
  CZTValue value;
  value.SetFloat8(x);
  if (object.GetValueCount(id) > 0)
    object.ModifyPropertyValue(id, value, 1);
  else
    object.PutPropertyValue(id, value, 0);
}

void ScheduleAndDisplayPeriod(CZTBProject* project, UTime& start, UTime& end) {
  start = INT_MAX;
  end = INT_MAX;
  if (!project) return;
  // The evaluated display times, else the stored ones (never evaluated).
  UTime displayStart = project->GetDisplayStartTime(), displayEnd = project->GetDisplayEndTime();
  if (displayStart == INT_MAX) GetAsTime(project, kProject_DisplayStartTime, 1, displayStart, INT_MAX);
  if (displayEnd == INT_MAX) GetAsTime(project, kProject_DisplayEndTime, 1, displayEnd, INT_MAX);
  start = std::min(project->GetSchedulingStartTime(), displayStart);
  const UTime schedulingEnd = project->GetSchedulingEndTime();
  // An unset end means no time, not the latest one.
  if (schedulingEnd == INT_MAX)
    end = displayEnd;
  else if (displayEnd == INT_MAX)
    end = schedulingEnd;
  else
    end = std::max(schedulingEnd, displayEnd);
}

}  // namespace

CZTBDailyCalendar* CZTBResource::FindDailyCalendarRecord(UTime t) const {
  const CZTBDailyCalendarRun& run = m_dailyCalendars;
  CZTBProject* project = ProjectOfResource(this);
  if (run.IsEmpty() || !project) return nullptr;
  const int64_t a = project->GetDayStartTime() == kTimeOfDayNotSet ? 0 : project->GetDayStartTime();
  int64_t f = run.GetAt(0)->GetDayStart();
  int64_t l = run.GetAt(run.GetCount() - 1)->GetDayStart();
  auto down = [a](int64_t x) { return a + DayOf(x - a); };
  auto up = [&](int64_t x) { return down(x) == x ? x : down(x) + kDaySeconds; };
  // A day start after noon means the working day began on the previous date.
  if (a > 43200) {
    f = down(f);
    l = down(l);
  } else {
    f = up(f);
    l = up(l);
  }
  if (t < f || t > l) return nullptr;
  const auto index = static_cast<size_t>((t - f) / kDaySeconds);
  return index < run.GetCount() ? run.GetAt(index) : nullptr;
}

void CZTBResource::CollectCalendarEntries(UTime from, UTime to, std::vector<CZTBDailyCalendar>& out) {
  const CZTBDailyCalendarRun& run = m_dailyCalendars;
  if (!run.IsEmpty() && from <= to && DayOf(from) >= run.GetAt(0)->GetDayStart() &&
      run.GetAt(run.GetCount() - 1)->GetDayStart() >= DayOf(to)) {
    const int64_t first = run.GetAt(0)->GetDayStart();
    const auto start = static_cast<size_t>((static_cast<int64_t>(from) - first) / kDaySeconds);
    const auto count = static_cast<size_t>((static_cast<int64_t>(to) - from) / kDaySeconds + 1);
    for (size_t i = start; i < start + count && i < run.GetCount(); ++i) out.push_back(*run.GetAt(i));
    return;
  }
  // Records built for the occasion, not registered with the calendars.
  if (IsGroup() && !IsOperationGroupType()) return;
  if (!IsSpareTimeSet(from) || !IsSpareTimeSet(to) || from >= to) return;
  std::vector<CZTBDailyCalendar> days;
  for (int64_t d = DayOf(from); d < to; d += kDaySeconds) days.emplace_back(nullptr, static_cast<UTime>(d));
  if (days.empty()) return;
  const int64_t first = days.front().GetDayStart();
  std::vector<CZTValue> calendars;
  GetPropertyValues(kCal_Resource_Rev, calendars);
  for (const CZTValue& value : calendars) {
    CZTBCalendar* calendar = value.GetType() == kValueTypeObject ? ToCalendar(value.GetObject()) : nullptr;
    const CZTDateExpression* dates = calendar ? calendar->GetDates() : nullptr;
    if (!dates) continue;
    for (const DateExprElement& element : dates->Elements()) {
      UTime cursor = static_cast<UTime>(first - kDaySeconds);
      while (NextMatchingDay(calendar, element, cursor, to, this)) {
        const int64_t index = (static_cast<int64_t>(cursor) - first) / kDaySeconds;
        if (index < 0 || index >= static_cast<int64_t>(days.size())) continue;
        CZTBDailyCalendar& day = days[static_cast<size_t>(index)];
        if (!day.GetCalendar() || Priority(day.GetCalendar()) < Priority(calendar)) day.SetCalendar(calendar);
      }
    }
  }
  out.insert(out.end(), days.begin(), days.end());
}

void CZTBResource::RefreshDailyCalendars() {
  CZTBProject* project = ProjectOfResource(this);
  CZTObject* table = project ? project->FindTableContainer(kCalendarTableID) : nullptr;
  if (!table) return;
  const std::vector<CZTBResource*> resources{this};
  BuildResourceDailyCalendars(table, &resources, nullptr);
}

void CZTBResource::CollectOverrideCalendars(std::vector<CZTObject*>& out, bool includeGroups,
                                            bool includeParent) const {
  std::vector<CZTValue> values;
  GetPropertyValues(kRes_OCalendar, values);
  for (const CZTValue& value : values)
    if (CZTBOCalendar* calendar = value.GetType() == kValueTypeObject ? ToOCalendar(value.GetObject()) : nullptr)
      out.push_back(calendar);
  if (includeGroups) {
    std::vector<CZTValue> groups;
    GetPropertyValues(kGroupContentsRevID, groups);
    for (const CZTValue& value : groups)
      if (const CZTBResource* group = value.GetType() == kValueTypeObject ? ToResource(value.GetObject()) : nullptr)
        if (group != this) group->CollectOverrideCalendars(out, false, true);
  }
  if (includeParent) {
    if (const CZTBResource* parent = ToResource(GetParent()))
      if (parent != this) parent->CollectOverrideCalendars(out, false, false);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// ---------------------------------------------------------------------------
// Building the spare times

void CZTBResource::BuildSpareTimes(UTime from, UTime to) {
  ClearSpareTimeList(m_spareTimes);
  m_spareTimes.SetOwner(this);
  BuildSpareTimeList(m_spareTimes, this, from, to);
  AssignSpareTimeList(m_originalSpareTimes, m_spareTimes);
  AssignSpareTimeList(m_productionSpareTimes, m_spareTimes);
  for (CZTBUseInstruction* use : m_startList) {
    OccupyUseInstruction(m_spareTimes, *use, true);
    const CZTBWork* work = ToWork(use->GetOwner());
    if (work && work->IsTask() && work->IsProductionTask())
      OccupyUseInstruction(m_productionSpareTimes, *use, true);
  }
  CompactSpareTimes();
  UpdateResQtyRange();
}

void CZTBResource::BuildDummySpareTimes() {
  UTime from = INT_MAX, to = INT_MAX;
  ScheduleAndDisplayPeriod(ProjectOfResource(this), from, to);
  ClearSpareTimeList(m_spareTimes);
  m_spareTimes.SetOwner(this);
  if (IsSpareTimeSet(from) && IsSpareTimeSet(to)) AddSpareTimeGuards(m_spareTimes, from, to);
  AssignSpareTimeList(m_originalSpareTimes, m_spareTimes);
  AssignSpareTimeList(m_productionSpareTimes, m_spareTimes);
  for (CZTBUseInstruction* use : m_startList) {
    OccupyUseInstruction(m_spareTimes, *use, true);
    const CZTBWork* work = ToWork(use->GetOwner());
    if (work && work->IsTask() && work->IsProductionTask())
      OccupyUseInstruction(m_productionSpareTimes, *use, true);
  }
  UpdateResQtyRange();
}

void CZTBResource::RebuildSpareTimes() {
  UTime from = INT_MAX, to = INT_MAX;
  GetDailyCalendarPeriod(ProjectOfResource(this), from, to);
  BuildSpareTimes(from, to);
}

void CZTBResource::UpdateResQtyRange() {
  double most = 0.0;
  double least = DBL_MAX;
  for (const auto& block : m_originalSpareTimes.Blocks()) {
    const double x = block->value;
    if (x == DBL_MAX) continue;
    if (x - most >= kSpareTimeTolerance) most = x;
    // Zero capacities never become the minimum.
    if (x >= kSpareTimeTolerance && least - x >= kSpareTimeTolerance) least = x;
  }
  WriteFloat(*this, kRes_MaxResQty, most);
  WriteFloat(*this, kRes_MinResQty, least);
}

void CZTBResource::CompactSpareTimes() {
  CompactSpareTimeList(m_originalSpareTimes);
  CompactSpareTimeList(m_spareTimes);
  CompactSpareTimeList(m_productionSpareTimes);
}

// ---------------------------------------------------------------------------
// All resources of a project

namespace {

constexpr int32_t kSpareTimeResourceTable = 108;
constexpr int32_t kProgressThreshold = 51;

void CollectResourcesBelow(CZTObject* holder, std::vector<CZTBResource*>& out) {
  const int32_t count = holder->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* child = holder->GetChildAt(i);
    if (CZTBResource* resource = ToResource(child)) {
      out.push_back(resource);
      CollectResourcesBelow(resource, out);
    }
  }
}

void BuildOneResource(CZTBResource* resource, UTime start, UTime end) {
  if (!resource) return;
  if (resource->IsGroup() && !resource->IsOperationGroupType()) return;
  if (resource->IsDummyType()) {
    resource->ResetDailyCalendar(start, end);
    resource->BuildDummySpareTimes();
    return;
  }
  resource->BuildSpareTimes(start, end);
}

// Workers must not write shared objects: the override calendars' times are
// put in order on the calling thread first.
void NormalizeOverrideCalendars(const std::vector<CZTBResource*>& resources) {
  std::vector<CZTBOCalendar*> calendars;
  for (CZTBResource* resource : resources)
    if (resource) CollectResourceOverrideCalendars(*resource, calendars);
  std::sort(calendars.begin(), calendars.end());
  calendars.erase(std::unique(calendars.begin(), calendars.end()), calendars.end());
  for (CZTBOCalendar* calendar : calendars) {
    std::vector<UTime> times;
    calendar->CollectValidTimePoints(times);
    NormalizeOverrideTimeSeries(*calendar, times);
  }
}

// Turns the multi-thread flag off and joins the workers however the
// calling thread leaves.
class WorkerGroup {
 public:
  ~WorkerGroup() {
    for (std::thread& worker : workers_)
      if (worker.joinable()) worker.join();
    if (started_) SetMultiThreadMode(false);
  }
  void Start() {
    SetMultiThreadMode(true);
    started_ = true;
  }
  std::vector<std::thread>& Workers() { return workers_; }

 private:
  std::vector<std::thread> workers_;
  bool started_ = false;
};

}  // namespace

void BuildAllSpareTimes(CZTBProject* project, int32_t threadCount) {
  if (!project) return;
  UTime start = INT_MAX, end = INT_MAX;
  GetDailyCalendarPeriod(project, start, end);
  std::vector<CZTBResource*> resources;
  if (CZTObject* table = project->FindTableContainer(kSpareTimeResourceTable)) CollectResourcesBelow(table, resources);
  const auto n = static_cast<int32_t>(resources.size());
  auto ui = zt::GetUserInterface();
  const bool progress = n >= kProgressThreshold && ui != nullptr;
  if (progress) ui->BeginProgress(L"Building SpareTimes", n);
  std::atomic<int32_t> done{0};
  struct ProgressEnd {
    bool on;
    std::shared_ptr<zt::UserInterface> ui;
    ~ProgressEnd() {
      if (on) ui->EndProgress();
    }
  } progressEnd{progress, ui};

  const int32_t c = threadCount;
  if (c > 1 && n >= c) {
    NormalizeOverrideCalendars(resources);
    const int32_t chunk = n / c;
    // A worker that fails stops its share; the first failure is raised on
    // the calling thread once every worker has ended.
    std::mutex failureLock;
    std::exception_ptr failure;
    {
      WorkerGroup group;
      group.Start();
      for (int32_t k = 0; k + 1 < c; ++k) {
        group.Workers().emplace_back([&resources, &done, &failureLock, &failure, start, end, k, chunk] {
          for (int32_t i = k * chunk; i < (k + 1) * chunk; ++i) {
            try {
              BuildOneResource(resources[static_cast<size_t>(i)], start, end);
            } catch (...) {
              std::lock_guard<std::mutex> guard(failureLock);
              if (!failure) failure = std::current_exception();
              return;
            }
            ++done;
          }
        });
      }
      for (int32_t i = (c - 1) * chunk; i < n; ++i) {
        BuildOneResource(resources[static_cast<size_t>(i)], start, end);
        ++done;
        if (progress) ui->StepProgress(done.load());
      }
    }
    if (failure) std::rethrow_exception(failure);
    return;
  }
  for (CZTBResource* resource : resources) {
    if (progress) ui->StepProgress(done.load());
    BuildOneResource(resource, start, end);
    ++done;
  }
}

// ---------------------------------------------------------------------------
// Shifts on at a time

namespace {

// The smallest element start of the shift's pattern (INT_MAX without one).
int32_t EarliestPatternStart(const CZTObject* shift) {
  int32_t earliest = INT_MAX;
  if (const CZTShiftExpression* pattern = GetShiftPattern(shift))
    for (const ShiftElement& element : pattern->Elements())
      if (element.ShiftStartTime != ShiftElement::kNoInterval)
        earliest = std::min(earliest, element.ShiftStartTime);
  return earliest;
}

// The shifts of the calendar that are on at second c of the day; with
// yesterday, the elements are taken one day back.
void ShiftsOnAt(const CZTBCalendar* calendar, int64_t c, bool yesterday, bool includeStartingAt,
                bool includeEndingAt, std::vector<CZTObject*>& out) {
  if (!calendar) return;
  std::vector<CZTObject*> kept;
  for (const CZTBCalendar::ShiftEntry& entry : calendar->GetShiftList()) {
    if (!entry.shift) continue;
    const CZTShiftExpression* pattern = GetShiftPattern(entry.shift);
    if (!pattern) continue;
    for (const ShiftElement& element : pattern->Elements()) {
      if (element.ShiftStartTime == ShiftElement::kNoInterval) continue;
      const int64_t start = element.ShiftStartTime;
      const int64_t end = element.ShiftEndTime;
      int64_t comparedEnd = 0;
      bool startsAt = false;
      if (yesterday) {
        if (!(start - kDaySeconds <= c && c <= end - kDaySeconds)) continue;
        comparedEnd = end - kDaySeconds;
        startsAt = start - kDaySeconds == c;
      } else if (start <= c && c <= end) {
        comparedEnd = end;
        startsAt = c == start;
      } else if (start + kDaySeconds <= c && c <= end + kDaySeconds) {
        comparedEnd = end + kDaySeconds;
        startsAt = c == start;
      } else {
        continue;
      }
      if ((includeStartingAt || !startsAt) && (includeEndingAt || c != comparedEnd))
        kept.push_back(entry.shift);
      break;  // the first element that holds c decides
    }
  }
  std::stable_sort(kept.begin(), kept.end(), [](const CZTObject* a, const CZTObject* b) {
    return EarliestPatternStart(a) < EarliestPatternStart(b);
  });
  out.insert(out.end(), kept.begin(), kept.end());
}

}  // namespace

void CZTBResource::GetShiftsAt(UTime t, bool includeStartingAt, bool includeEndingAt,
                               std::vector<CZTObject*>& out) const {
  CZTBProject* project = ProjectOfResource(this);
  const int64_t dayStart = project && project->GetDayStartTime() != kTimeOfDayNotSet ? project->GetDayStartTime() : 0;
  int64_t c = ((static_cast<int64_t>(t) % kDaySeconds) + kDaySeconds) % kDaySeconds;
  if (c < dayStart) c += kDaySeconds;
  const size_t before = out.size();
  const CZTBDailyCalendar* yesterday = FindDailyCalendarRecord(ClampTime(static_cast<int64_t>(t) - kDaySeconds));
  ShiftsOnAt(yesterday ? yesterday->GetCalendar() : nullptr, c, true, includeStartingAt, includeEndingAt, out);
  const CZTBDailyCalendar* today = FindDailyCalendarRecord(t);
  const CZTBCalendar* calendar = today ? today->GetCalendar() : nullptr;
  ShiftsOnAt(calendar, c, false, includeStartingAt, includeEndingAt, out);
  // A lone shift without pattern stands for the whole day.
  if (out.size() == before && calendar && calendar->GetShiftList().size() == 1) {
    CZTObject* only = calendar->GetShiftList().front().shift;
    const CZTShiftExpression* pattern = only ? GetShiftPattern(only) : nullptr;
    if (only && (!pattern || pattern->Elements().empty())) out.push_back(only);
  }
}

// ---------------------------------------------------------------------------
// The lists as properties

bool CZTBResource::IsSpareTimeListProperty(uint32_t id) {
  return id == kRes_OriginalSpareTimeList || id == kRes_SpareTimeList;
}

bool CZTBResource::GetSpareTimeListValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (position != 0 && position != 1) return false;
  const SpareTimeList& list = id == kRes_OriginalSpareTimeList ? m_originalSpareTimes : m_spareTimes;
  // A borrowing copy: the reader's value never releases the resource's list.
  CZTValue owner;
  owner.SetRecord(kValueTypeSpareTimeList, const_cast<SpareTimeList*>(&list));
  value = CZTValue();
  CZTValue::CopyShallow(value, owner);
  owner.Clear();
  return true;
}

bool CZTBResource::PutSpareTimeListValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (position != 0 && position != 1) return false;
  const auto* source = value.GetType() == kValueTypeSpareTimeList
                           ? dynamic_cast<const SpareTimeList*>(value.GetRecord())
                           : nullptr;
  if (!source) return false;
  SpareTimeList& list = id == kRes_OriginalSpareTimeList ? m_originalSpareTimes : m_spareTimes;
  if (&list == source) return true;
  AssignSpareTimeList(list, *source);
  list.SetOwner(this);
  return true;
}
