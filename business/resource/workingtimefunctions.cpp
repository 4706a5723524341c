#include "business/resource/workingtimefunctions.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <utility>

#include "business/calendar/ztbcalendar.h"
#include "business/calendar/ztbdailycalendar.h"
#include "business/resource/ztbresource.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/resourcecalls.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/incodefunckinds.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

enum WorkingTimeFunctionId : int32_t {
  kIdAdvanceAlong = 33, kIdGetWorkingTime = 67, kIdGetWorkingDays = 81,
  kIdGetShiftList = 126, kIdGetCalendar = 127,
};

constexpr int32_t kWorkingDaySeconds = 86400;
constexpr int32_t kNoSpanValue = INT_MAX;
constexpr int32_t kWorkingTimeDomainError = -1;

bool IsSettableTime(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

const CZTProjectBase* WorkingTimeProject() {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetActiveProject() : nullptr;
}

int32_t WorkingTimeDayStart(const CZTProjectBase* project) {
  if (!project) return 0;
  const TimeOfDay start = project->GetDayStartTime();
  if (start == kTimeOfDayNotSet) return 0;
  const int32_t clock = start % kWorkingDaySeconds;
  return clock < 0 ? clock + kWorkingDaySeconds : clock;
}

std::atomic<decltype(ResourceWorkingTimeRoutines::collectPeriods)> g_collectPeriods{nullptr};
std::atomic<decltype(ResourceWorkingTimeRoutines::advance)> g_advance{nullptr};

// The working periods of a resource come from the assignment engine's
// segment computation.
bool CollectWorkingPeriods(CZTBResource* resource, const WorkingTimeWindow& window,
                           std::vector<WorkingPeriod>& out) {
  const auto collect = g_collectPeriods.load(std::memory_order_acquire);
  if (!collect) {
    Logger::Instance().Print(2, L"A resource's working periods need the scheduling layer");
    return false;
  }
  return collect(resource, window.start, window.end, out);
}

int32_t GetWorkingTimeBody(CZTValue& out, UTime start, UTime end, CZTBResource* resource) {
  out.Reset();
  if (!resource) return 0;
  const WorkingTimeWindow window = ClampWorkingTimeWindow(WorkingTimeProject(), start, end);
  std::vector<WorkingPeriod> periods;
  if (!CollectWorkingPeriods(resource, window, periods)) return kWorkingTimeDomainError;
  SumWorkingTime(periods, out);
  return 0;
}

int32_t GetWorkingDaysBody(CZTValue& out, UTime start, UTime end, CZTBResource* resource,
                           UTimeSpan minimum) {
  out.Reset();
  if (!resource) return 0;
  const CZTProjectBase* project = WorkingTimeProject();
  const WorkingTimeWindow window = ClampWorkingTimeWindow(project, start, end);
  std::vector<WorkingPeriod> periods;
  if (!CollectWorkingPeriods(resource, window, periods)) return kWorkingTimeDomainError;
  out.SetInt4(CountWorkingDays(periods, minimum, WorkingTimeDayStart(project)));
  return 0;
}

int32_t AdvanceAlongResourceWorkingTimeBody(CZTValue& out, const CZTBResource* resource,
                                            UTime start, UTimeSpan span) {
  if (!resource) return kWorkingTimeDomainError;
  const auto advance = g_advance.load(std::memory_order_acquire);
  if (!advance) {
    Logger::Instance().Print(
        2, L"AdvanceAlongResourceWorkingTime needs the scheduling layer's working time");
    return kWorkingTimeDomainError;
  }
  UTime reached = start;
  // The segment computation reads the resource's series only.
  if (!advance(reached, const_cast<CZTBResource*>(resource), start, span))
    return kWorkingTimeDomainError;
  out.SetTime(reached);
  return 0;
}

int32_t GetCalendarBody(CZTValue& out, CZTBResource* resource, UTime t) {
  if (!resource) return 0;
  const CZTBDailyCalendar* record = resource->FindDailyCalendarRecord(t);
  if (record && record->GetCalendar()) out.SetObject(record->GetCalendar());
  return 0;
}

int32_t GetShiftListBody(InCodeObjectList& out, CZTBResource* resource, UTime t, int atStart,
                         int atEnd) {
  if (!resource || !resource->FindDailyCalendarRecord(t)) return 0;
  resource->GetShiftsAt(t, atStart == 1, atEnd == 1, out);
  return 0;
}

// The registered entry of an id called through its Invoke; an entry of
// another kind under the id (an add-in taking a built-in id) has no form.
template <class Kind, class Result, class... A>
int32_t InvokeWorkingTimeEntry(const IZTInCodeFunctionBase& f, Result& result, A&&... args) {
  const auto* kind = dynamic_cast<const Kind*>(&f);
  if (!kind) return kCallNoFormForArity;
  return kind->Invoke(result, std::forward<A>(args)...);
}

CZTBResource* ResourceOperand(const ExpressionOperand& a) { return ToResource(a.object); }

int32_t CallWorkingTimeValue(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm*,
                             ExpressionOperand* const* x, ExpressionOperand& result,
                             const OperatorContext& context, EvaluationOptions*) {
  CZTValue value;
  int32_t code = kCallNoFormForArity;
  switch (f.functionId) {
    case kIdAdvanceAlong:
      code = InvokeWorkingTimeEntry<
          CZTInCodeFunc_3<Func_AdvanceAlongResourceWorkingTime, const CZTBResource*, UTime, UTimeSpan>>(
          f, value, ResourceOperand(*x[0]), ResourceCallWholeTime(*x[1]),
          static_cast<UTimeSpan>(ResourceCallWholeTime(*x[2])));
      break;
    case kIdGetWorkingTime:
      code = InvokeWorkingTimeEntry<CZTInCodeFunc_3<Func_GetWorkingTime, UTime, UTime, CZTBResource*>>(
          f, value, ResourceCallWholeTime(*x[0]), ResourceCallWholeTime(*x[1]), ResourceOperand(*x[2]));
      break;
    case kIdGetWorkingDays:
      code = InvokeWorkingTimeEntry<
          CZTInCodeFunc_4N<Func_GetWorkingDays, UTime, UTime, CZTBResource*, UTimeSpan>>(
          f, value, ResourceCallWholeTime(*x[0]), ResourceCallWholeTime(*x[1]), ResourceOperand(*x[2]),
          static_cast<UTimeSpan>(ResourceCallWholeTime(*x[3])));
      break;
    case kIdGetCalendar:
      code = InvokeWorkingTimeEntry<CZTInCodeFunc_2<Func_GetCalendar, CZTBResource*, UTime>>(
          f, value, ResourceOperand(*x[0]), ResourceCallWholeTime(*x[1]));
      break;
    default:
      break;
  }
  if (code == kCallNoFormForArity) return code;
  return LoadResourceCallValue(code, value, result, context.formatFlags);
}

// Without a resource or a daily record at the time the call has no list,
// and its value is invalid.
int32_t CallShiftList(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm*,
                      ExpressionOperand* const* x, ExpressionOperand& result,
                      const OperatorContext& context, EvaluationOptions*) {
  CZTBResource* resource = ResourceOperand(*x[0]);
  const UTime t = ResourceCallWholeTime(*x[1]);
  InCodeObjectList shifts;
  const int32_t code =
      InvokeWorkingTimeEntry<CZTInCodeFunc_4NL<Func_GetShiftList, CZTBResource*, UTime, int, int>>(
          f, shifts, resource, t, ResourceCallInt(*x[2]), ResourceCallInt(*x[3]));
  if (code == kCallNoFormForArity) return code;
  if (code == 0 && (!resource || !resource->FindDailyCalendarRecord(t))) {
    MarkResourceCallFailed(result);
    return kCallFunctionFailed;
  }
  return LoadResourceCallList(code, shifts, result, context.formatFlags);
}

}  // namespace

WorkingTimeWindow ClampWorkingTimeWindow(const CZTProjectBase* project, UTime start, UTime end) {
  if (!project) return {start, end};
  const UTime earliest = std::min(project->GetDisplayStartTime(), project->GetSchedulingStartTime());
  const UTime latest = std::max(project->GetSchedulingEndTime(), project->GetDisplayEndTime());
  WorkingTimeWindow window;
  window.start = IsSettableTime(start) && start >= earliest ? start : earliest;
  window.end = IsSettableTime(end) && end <= latest ? end : latest;
  return window;
}

void SumWorkingTime(const std::vector<WorkingPeriod>& periods, CZTValue& out) {
  // 32-bit arithmetic as the stored spans have it; unsigned so that an
  // overflow wraps instead of being undefined.
  uint32_t sum = 0;
  for (const WorkingPeriod& period : periods) {
    const uint32_t length = static_cast<uint32_t>(period.end) - static_cast<uint32_t>(period.start);
    if (length == static_cast<uint32_t>(kNoSpanValue)) continue;
    sum += length;
  }
  out.Reset();
  if (sum == static_cast<uint32_t>(kNoSpanValue)) return;
  out.SetTimeSpan(static_cast<UTimeSpan>(sum));
}

int32_t CountWorkingDays(const std::vector<WorkingPeriod>& periods, UTimeSpan minimum,
                         int32_t dayStart) {
  const int64_t g = minimum == kNoSpanValue ? 0 : minimum;
  int64_t count = 0;
  for (const WorkingPeriod& period : periods) {
    const int64_t l = period.start;
    const int64_t m = period.end;
    int64_t midnight = l - l % kWorkingDaySeconds;
    if (l % kWorkingDaySeconds < 0) midnight -= kWorkingDaySeconds;
    const int64_t G = midnight + dayStart;
    if (l < G) {
      if (m < G) {
        count += m - l >= g ? 1 : 0;
      } else {
        count += (G - l >= g ? 1 : 0) + (m - G) / kWorkingDaySeconds + ((m - G) % kWorkingDaySeconds >= g ? 1 : 0);
      }
    } else if (m < G + kWorkingDaySeconds) {
      count += m - l >= g ? 1 : 0;
    } else {
      const int64_t r = m - G - kWorkingDaySeconds;
      count += (G + kWorkingDaySeconds - l >= g ? 1 : 0) + r / kWorkingDaySeconds + (r % kWorkingDaySeconds >= g ? 1 : 0);
    }
  }
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

void InstallResourceWorkingTimeRoutines(const ResourceWorkingTimeRoutines& routines) {
  g_collectPeriods.store(routines.collectPeriods, std::memory_order_release);
  g_advance.store(routines.advance, std::memory_order_release);
}

void InstallWorkingTimeFunctions() {
  Func_GetWorkingTime::Install(&GetWorkingTimeBody);
  Func_GetWorkingDays::Install(&GetWorkingDaysBody);
  Func_AdvanceAlongResourceWorkingTime::Install(&AdvanceAlongResourceWorkingTimeBody);
  Func_GetCalendar::Install(&GetCalendarBody);
  Func_GetShiftList::Install(&GetShiftListBody);
  for (int32_t id : {kIdAdvanceAlong, kIdGetWorkingTime, kIdGetWorkingDays, kIdGetCalendar})
    RegisterResourceCallRoutine(id, &CallWorkingTimeValue);
  RegisterResourceCallRoutine(kIdGetShiftList, &CallShiftList);
}
