#include "scheduling/assign/resourceloadfunctions.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "business/work/ztbinstruction.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/resourcecalls.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/incodefunckinds.h"
#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/lists/listarguments.h"
#include "core/expr/lists/listengines.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"
#include "scheduling/assign/resourceload.h"

namespace {

// Work_ExpansionRate.

// The interpreter's "invalid value": the call fails.
constexpr int32_t kNotComputed = -1;

bool InLoadRange(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

// The text that stands for no condition at all; compared exactly.
bool IsNoCondition(const std::wstring& text) { return text == L"TRUE"; }

// The load answer when no ratio could be divided: overload (work on a
// resource without capacity) or no load at all.
double NoRatioLoad(double freeSum) { return freeSum <= -1e-6 ? -DBL_MAX : 1.0; }

// A use instruction counts when the condition evaluates without error to
// true for it (TARGET the use instruction).
bool ConditionHolds(CZTExpression* condition, CZTBUseInstruction& use,
                    const OperatorContext* context, EvaluationOptions* options) {
  if (!condition) return false;
  CZTValue value;
  return EvaluateForObject(condition, &use, context, options, value) == 0 && value.ToBool();
}

// Loads measured with a condition: the remaining series holds only the use
// instructions for which it holds.
double LoadWithCondition(CZTBResource* resource, UTime from, UTime to,
                         const std::wstring& conditionText, const OperatorContext* context,
                         EvaluationOptions* options) {
  if (IsNoCondition(conditionText)) return ResourceLoadOfPeriod(resource, from, to);
  PooledExpressionText condition(kCompiledTextRoleCondition, conditionText);
  const UseInstructionFilter filter = [&](CZTBUseInstruction& use) {
    return ConditionHolds(condition.Get(), use, context, options);
  };
  double capacity = DBL_MAX;
  double freeSum = DBL_MAX;
  const double x = GetResourceLoadRatioIf(resource, from, to, DBL_MAX, capacity, freeSum, &filter);
  return x == DBL_MAX ? NoRatioLoad(freeSum) : x;
}

// A Float8 result, or the failed call for a figure nobody measured.
int32_t FloatResult(CZTValue& out, double x) {
  if (x == kLoadNotMeasured) return kNotComputed;
  out.SetFloat8(x);
  return 0;
}

// The shared body of CalcSetupTime, CalcProductionTime and CalcTeardownTime.
// The third context object would offer cached sums only as a KPI evaluation
// step; no other object caches them, so the sums are computed each time.
int32_t TaskTimeResult(CZTValue& out, CZTBResource* resource, UTime from, UTime to,
                       double PeriodTaskTimes::*part) {
  out.Reset();
  if (!resource) return 0;
  if (to < from) {
    out.SetTimeSpan(0);
    return 0;
  }
  PeriodTaskTimes times;
  SumPeriodTaskTimes(*resource, from, to, times);
  const double x = times.*part;
  // A sum beyond the span range (or the no-span value itself) has no span
  // to give.
  const int32_t seconds = TruncateToInt32OrMarker(x);
  if (seconds == INT_MAX) return 0;
  out.SetTimeSpan(seconds);
  return 0;
}

}  // namespace

void GetSchedulingPeriod(UTime& from, UTime& to) {
  from = INT_MAX;
  to = INT_MAX;
  const CZTRootObject* root = GetRootObject();
  const CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project) return;
  from = project->GetSchedulingStartTime();
  to = project->GetSchedulingEndTime();
}

void SettleLoadPeriod(UTime& from, UTime& to) {
  if (!InLoadRange(from) || !InLoadRange(to)) GetSchedulingPeriod(from, to);
}

void SettleLoadPeriodForSpan(UTime from, UTimeSpan span, UTime& periodFrom, UTime& periodTo) {
  if (!InLoadRange(from)) {
    GetSchedulingPeriod(periodFrom, periodTo);
    return;
  }
  const int64_t end = static_cast<int64_t>(from) + span;
  periodFrom = from;
  periodTo = end > INT32_MAX ? INT32_MAX : static_cast<UTime>(end);
}

void SettleQtyTimePeriod(UTime& from, UTime& to) {
  if (!InLoadRange(from) || !InLoadRange(to) || from >= to) GetSchedulingPeriod(from, to);
}

double ResourceLoadOfPeriod(CZTBResource* resource, UTime from, UTime to) {
  double capacity = DBL_MAX;
  double freeSum = DBL_MAX;
  const double x = GetResourceLoadRatio(resource, from, to, DBL_MAX, capacity, freeSum);
  return x == DBL_MAX ? NoRatioLoad(freeSum) : x;
}

double ResourceLoadWithFilter(CZTBResource* resource, UTime from, UTime to,
                              const std::wstring& conditionText, const OperatorContext* context,
                              EvaluationOptions* options) {
  SettleLoadPeriod(from, to);
  return LoadWithCondition(resource, from, to, conditionText, context, options);
}

double ResourceLoadWithFilterForSpan(CZTBResource* resource, UTime from, UTimeSpan span,
                                     const std::wstring& conditionText,
                                     const OperatorContext* context, EvaluationOptions* options) {
  UTime periodFrom = from;
  UTime periodTo = from;
  SettleLoadPeriodForSpan(from, span, periodFrom, periodTo);
  return LoadWithCondition(resource, periodFrom, periodTo, conditionText, context, options);
}

double ResourceQtyTimeWithFilter(CZTBResource* resource, UTime from, UTime to,
                                 const std::wstring& conditionText, const OperatorContext* context,
                                 EvaluationOptions* options) {
  SettleLoadPeriod(from, to);
  if (IsNoCondition(conditionText))
    return GetResourceUsedQtyTime(resource, from, to, kLoadNotMeasured, nullptr);
  PooledExpressionText condition(kCompiledTextRoleCondition, conditionText);
  const UseInstructionFilter filter = [&](CZTBUseInstruction& use) {
    return ConditionHolds(condition.Get(), use, context, options);
  };
  return GetResourceUsedQtyTime(resource, from, to, kLoadNotMeasured, &filter);
}

bool ResourceQtyTimeOfPeriod(CZTBResource* resource, UTime from, UTime to, double& seconds) {
  seconds = GetResourceQtyTime(resource, from, to, DBL_MAX);
  return true;
}

void SumPeriodTaskTimes(const CZTBResource& resource, UTime from, UTime to,
                        PeriodTaskTimes& times) {
  std::vector<CZTBUseInstruction*> uses;
  resource.GetUseInstructionsInTimeRange(from, to, uses);
  for (const CZTBUseInstruction* use : uses) {
    const CZTBWork* task = ToWork(use->GetOwner());
    if (!task || !task->IsTask()) continue;
    double weight = task->GetInverseExpansionRate();
    if (weight == DBL_MAX || weight == 0.0) weight = 1.0;
    const double part = static_cast<double>(use->GetTotalUseTime()) * weight;
    switch (task->GetWorkType()) {
      case kWorkTypeSetupTask: times.setup += part; break;
      case kWorkTypeProductionTask: times.production += part; break;
      case kWorkTypeTeardownTask: times.teardown += part; break;
      default: break;
    }
  }
}

// ---------------------------------------------------------------------------
// Installed bodies

namespace {

int32_t ResourceLoadBody(CZTValue& out, CZTBResource* resource, UTime from, UTime to) {
  SettleLoadPeriod(from, to);
  return FloatResult(out, ResourceLoadOfPeriod(resource, from, to));
}

int32_t ResourceLoad2Body(CZTValue& out, CZTBResource* resource, UTime from,
                          UTimeSpan span) {
  UTime periodFrom = from;
  UTime periodTo = from;
  SettleLoadPeriodForSpan(from, span, periodFrom, periodTo);
  return FloatResult(out, ResourceLoadOfPeriod(resource, periodFrom, periodTo));
}

int32_t GetResourceQtyTimeBody(CZTValue& out, CZTBResource* resource, UTime from,
                               UTime to) {
  SettleQtyTimePeriod(from, to);
  double seconds = 0.0;
  if (!ResourceQtyTimeOfPeriod(resource, from, to, seconds)) return kNotComputed;
  out.SetFloat8(seconds);
  return 0;
}

// Without an evaluation context the condition sees no ME, OTHER or HOLDER.
int32_t ResourceLoadIFBody(CZTValue& out, CZTBResource* resource, UTime from, UTime to,
                           InCodeText condition) {
  return FloatResult(out, ResourceLoadWithFilter(resource, from, to, condition, nullptr, nullptr));
}

int32_t ResourceLoadIF2Body(CZTValue& out, CZTBResource* resource, UTime from,
                            UTimeSpan span, InCodeText condition) {
  return FloatResult(
      out, ResourceLoadWithFilterForSpan(resource, from, span, condition, nullptr, nullptr));
}

int32_t ResourceLoadByResourceQtyTimeBody(CZTValue& out, CZTBResource* resource,
                                          UTime from, UTime to, InCodeText condition) {
  return FloatResult(out,
                     ResourceQtyTimeWithFilter(resource, from, to, condition, nullptr, nullptr));
}

int32_t CalcSetupTimeBody(CZTValue& out, CZTBResource* resource, UTime from, UTime to,
                          CZTObject*) {
  return TaskTimeResult(out, resource, from, to, &PeriodTaskTimes::setup);
}

int32_t CalcProductionTimeBody(CZTValue& out, CZTBResource* resource, UTime from,
                               UTime to, CZTObject*) {
  return TaskTimeResult(out, resource, from, to, &PeriodTaskTimes::production);
}

int32_t CalcTeardownTimeBody(CZTValue& out, CZTBResource* resource, UTime from,
                             UTime to, CZTObject*) {
  return TaskTimeResult(out, resource, from, to, &PeriodTaskTimes::teardown);
}

// ---------------------------------------------------------------------------
// The interpreter's calls: resource and times come from the call's
// operands, the condition text of the filtered forms from the form.

enum LoadFunctionId : int32_t {
  kIdResourceLoad = 13, kIdCalcSetupTime = 86, kIdCalcProductionTime = 87,
  kIdCalcTeardownTime = 88, kIdGetResourceQtyTime = 96, kIdResourceLoadIF = 97,
  kIdResourceLoadByResourceQtyTime = 98, kIdResourceLoadSpan = 112, kIdResourceLoadIFSpan = 113,
};

CZTBResource* AsResource(const ExpressionOperand& a) { return ToResource(a.object); }

// The registered entry of an id called through its Invoke; an entry of
// another kind under the id (an add-in taking a built-in id) has no form.
template <class Kind, class Result, class... A>
int32_t InvokeAs(const IZTInCodeFunctionBase& f, Result& result, A&&... args) {
  const auto* kind = dynamic_cast<const Kind*>(&f);
  if (!kind) return kCallNoFormForArity;
  return kind->Invoke(result, std::forward<A>(args)...);
}

int32_t CallLoad(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm*,
                 ExpressionOperand* const* x, ExpressionOperand& result,
                 const OperatorContext& context, EvaluationOptions*) {
  CZTValue value;
  int32_t code = 0;
  switch (f.functionId) {
    case kIdResourceLoad:
      code = InvokeAs<CZTInCodeFunc_3<Func_ResourceLoad, CZTBResource*, UTime, UTime>>(
          f, value, AsResource(*x[0]), ResourceCallTime(*x[1]), ResourceCallTime(*x[2]));
      break;
    case kIdGetResourceQtyTime:
      code = InvokeAs<CZTInCodeFunc_3<Func_GetResourceQtyTime, CZTBResource*, UTime, UTime>>(
          f, value, AsResource(*x[0]), ResourceCallTime(*x[1]), ResourceCallTime(*x[2]));
      break;
    case kIdResourceLoadSpan:
      code = InvokeAs<CZTInCodeFunc_3<Func_ResourceLoad2, CZTBResource*, UTime, UTimeSpan>>(
          f, value, AsResource(*x[0]), ResourceCallWholeTime(*x[1]),
          TruncateDoubleToInt(x[2]->number));
      break;
    case kIdCalcSetupTime:
      code = InvokeAs<CZTInCodeFunc_4<Func_CalcSetupTime, CZTBResource*, UTime, UTime, CZTObject*>>(
          f, value, AsResource(*x[0]), ResourceCallWholeTime(*x[1]), ResourceCallWholeTime(*x[2]),
          context.holder);
      break;
    case kIdCalcProductionTime:
      code = InvokeAs<
          CZTInCodeFunc_4<Func_CalcProductionTime, CZTBResource*, UTime, UTime, CZTObject*>>(
          f, value, AsResource(*x[0]), ResourceCallWholeTime(*x[1]), ResourceCallWholeTime(*x[2]),
          context.holder);
      break;
    case kIdCalcTeardownTime:
      code = InvokeAs<
          CZTInCodeFunc_4<Func_CalcTeardownTime, CZTBResource*, UTime, UTime, CZTObject*>>(
          f, value, AsResource(*x[0]), ResourceCallWholeTime(*x[1]), ResourceCallWholeTime(*x[2]),
          context.holder);
      break;
    default:
      return kCallNoFormForArity;
  }
  if (code == kCallNoFormForArity) return code;
  return LoadResourceCallValue(code, value, result, context.formatFlags);
}

// ResourceLoadIF and ResourceLoadByResourceQtyTime: the condition is the
// rest of the call after three arguments, evaluated in the call's context.
int32_t CallLoadIF(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm* form,
                   ExpressionOperand* const* x, ExpressionOperand& result,
                   const OperatorContext& context, EvaluationOptions* options) {
  const int32_t id = f.functionId;
  std::vector<std::wstring> texts;
  if (!form || !GetInlineCallArgumentTexts(*form, texts, 4, context)) {
    MarkResourceCallFailed(result);
    return kCallFunctionFailed;
  }
  CZTBResource* resource = AsResource(*x[0]);
  double x0 = kLoadNotMeasured;
  if (id == kIdResourceLoadIFSpan)
    x0 = ResourceLoadWithFilterForSpan(resource, ResourceCallWholeTime(*x[1]),
                                       TruncateDoubleToInt(x[2]->number), texts[3], &context,
                                       options);
  else if (id == kIdResourceLoadIF)
    x0 = ResourceLoadWithFilter(resource, ResourceCallInt(*x[1]), ResourceCallInt(*x[2]),
                                texts[3], &context, options);
  else
    x0 = ResourceQtyTimeWithFilter(resource, ResourceCallInt(*x[1]), ResourceCallInt(*x[2]),
                                   texts[3], &context, options);
  CZTValue value;
  if (x0 != kLoadNotMeasured) value.SetFloat8(x0);
  return LoadResourceCallValue(x0 == kLoadNotMeasured ? -1 : 0, value, result,
                               context.formatFlags);
}

}  // namespace

void InstallResourceLoadFunctions() {
  Func_ResourceLoad::Install(&ResourceLoadBody);
  Func_ResourceLoad2::Install(&ResourceLoad2Body);
  Func_GetResourceQtyTime::Install(&GetResourceQtyTimeBody);
  Func_ResourceLoadIF::Install(&ResourceLoadIFBody);
  Func_ResourceLoadIF2::Install(&ResourceLoadIF2Body);
  Func_ResourceLoadByResourceQtyTime::Install(&ResourceLoadByResourceQtyTimeBody);
  Func_CalcSetupTime::Install(&CalcSetupTimeBody);
  Func_CalcProductionTime::Install(&CalcProductionTimeBody);
  Func_CalcTeardownTime::Install(&CalcTeardownTimeBody);
  for (int32_t id : {kIdResourceLoad, kIdResourceLoadSpan, kIdGetResourceQtyTime,
                     kIdCalcSetupTime, kIdCalcProductionTime, kIdCalcTeardownTime})
    RegisterResourceCallRoutine(id, &CallLoad);
  for (int32_t id : {kIdResourceLoadIF, kIdResourceLoadIFSpan, kIdResourceLoadByResourceQtyTime})
    RegisterResourceCallRoutine(id, &CallLoadIF);
}
