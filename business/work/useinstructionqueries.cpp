#include "business/work/useinstructionqueries.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "business/work/ztbinstruction.h"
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
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"

namespace {

constexpr int32_t kNoFormForArity = kCallNoFormForArity;
constexpr int32_t kFunctionFailed = kCallFunctionFailed;

enum QueryFunctionId : int32_t {
  kIdNearestLeft = 101, kIdNearestRight = 102,
  kIdByStart = 114, kIdByStartIF = 115, kIdByStartSpan = 116, kIdByStartIFSpan = 117,
  kIdByEnd = 118, kIdByEndIF = 119, kIdByEndSpan = 120, kIdByEndIFSpan = 121,
  kIdOverlapping = 122, kIdOverlappingIF = 123, kIdOverlappingSpan = 124,
  kIdOverlappingIFSpan = 125,
};

using UseVector = std::vector<CZTBUseInstruction*>;

// The candidates of a period in the resource's order. The lists are sorted
// by start (respectively end) first, so the scan from the beginning starts
// at the first time the period admits.
void CollectCandidates(const CZTBResource& resource, UTime from, UTime to, int32_t mode,
                       UseVector& out) {
  // Assignment threads register use instructions while rules evaluate: the
  // candidates are copied under the resource's lock (multi-thread mode
  // only), the conditions run on the copy outside it.
  OptionalGuard guard(resource.GetLock());
  switch (mode) {
    case kQueryByStartTime: {
      const auto& list = resource.GetStartList();
      auto it = std::partition_point(list.begin(), list.end(), [from](const CZTBUseInstruction* u) {
        return u->GetStartTime() < from;
      });
      for (; it != list.end() && (*it)->GetStartTime() < to; ++it) out.push_back(*it);
      break;
    }
    case kQueryByEndTime: {
      const auto& list = resource.GetEndList();
      auto it = std::partition_point(list.begin(), list.end(), [from](const CZTBUseInstruction* u) {
        return u->GetEndTime() <= from;
      });
      for (; it != list.end() && (*it)->GetEndTime() <= to; ++it) out.push_back(*it);
      break;
    }
    case kQueryOverlapping:
      resource.GetUseInstructionListOverlappingPeriod(from, to, out, true);
      break;
    default:
      break;
  }
}

bool ConditionHolds(CZTExpression* condition, CZTObject* object, const OperatorContext* context,
                    EvaluationOptions* options) {
  CZTValue value;
  return EvaluateForObject(condition, object, context, options, value) == 0 && value.ToBool();
}

bool IsNoSpan(UTimeSpan span) {
  return span == 2147483646 || span == INT_MAX || span == INT_MIN || span == INT_MIN + 1;
}

// Argument forms of the call routines.
CZTBResource* AsResource(const ExpressionOperand& a) { return ToResource(a.object); }
CZTBWork* AsWork(const ExpressionOperand& a) { return ToWork(a.object); }
UTime AsTime(const ExpressionOperand& a) { return ResourceCallTime(a); }
int AsInt(const ExpressionOperand& a) { return ResourceCallInt(a); }
UTime AsWholeTime(const ExpressionOperand& a) { return ResourceCallWholeTime(a); }

// The registered entry of an id called through its Invoke; an entry of
// another kind under the id (an add-in taking a built-in id) has no form.
template <class Kind, class Result, class... A>
int32_t InvokeAs(const IZTInCodeFunctionBase& f, Result& result, A&&... args) {
  const auto* kind = dynamic_cast<const Kind*>(&f);
  if (!kind) return kNoFormForArity;
  return kind->Invoke(result, std::forward<A>(args)...);
}

int32_t QueryMode(int32_t id) {
  if (id >= kIdByStart && id <= kIdByStartIFSpan) return kQueryByStartTime;
  if (id >= kIdByEnd && id <= kIdByEndIFSpan) return kQueryByEndTime;
  return kQueryOverlapping;
}
bool IsSpanQuery(int32_t id) {
  return id == kIdByStartSpan || id == kIdByStartIFSpan || id == kIdByEndSpan ||
         id == kIdByEndIFSpan || id == kIdOverlappingSpan || id == kIdOverlappingIFSpan;
}
bool IsFilteredQuery(int32_t id) {
  return id == kIdByStartIF || id == kIdByStartIFSpan || id == kIdByEndIF ||
         id == kIdByEndIFSpan || id == kIdOverlappingIF || id == kIdOverlappingIFSpan;
}

// The list queries: the interpreter runs them itself; the filtered forms
// read their condition (the fourth argument) from the form.
int32_t CallQuery(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm* form,
                  ExpressionOperand* const* x, ExpressionOperand& result,
                  const OperatorContext& context, EvaluationOptions* options) {
  const int32_t id = f.functionId;
  const bool filtered = IsFilteredQuery(id);
  UTime from = 0;
  UTime to = 0;
  if (IsSpanQuery(id)) {
    from = AsWholeTime(*x[1]);
    to = QueryPeriodEnd(from, TruncateDoubleToInt(x[2]->number));
  } else if (filtered) {
    from = AsInt(*x[1]);
    to = AsInt(*x[2]);
  } else {
    from = AsWholeTime(*x[1]);
    to = AsWholeTime(*x[2]);
  }
  std::vector<CZTObject*> objects;
  int32_t code = 0;
  if (!filtered) {
    code = SelectUseInstructions(AsResource(*x[0]), from, to, QueryMode(id), objects);
  } else {
    std::vector<std::wstring> texts;
    if (!form || !GetSelectedCallArgumentTexts(*form, texts, {4}, context)) {
      MarkResourceCallFailed(result);
      return kFunctionFailed;
    }
    code = SelectUseInstructionsIf(AsResource(*x[0]), from, to, texts[0], &context, options,
                                   QueryMode(id), objects);
  }
  return LoadResourceCallList(code, objects, result, context.formatFlags);
}

// The nearest use instructions of other works, through the registered entry.
int32_t CallNearest(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm*,
                    ExpressionOperand* const* x, ExpressionOperand& result,
                    const OperatorContext& context, EvaluationOptions*) {
  InCodeObjectList objects;
  const int32_t code =
      f.functionId == kIdNearestLeft
          ? InvokeAs<CZTInCodeFunc_4NL<Func_GetNearestUseInstOfDiffWork_Left, CZTBResource*, UTime,
                                       CZTBWork*, int>>(f, objects, AsResource(*x[0]),
                                                        AsTime(*x[1]), AsWork(*x[2]), AsInt(*x[3]))
          : InvokeAs<CZTInCodeFunc_4NL<Func_GetNearestUseInstOfDiffWork_Right, CZTBResource*,
                                       UTime, CZTBWork*, int>>(
                f, objects, AsResource(*x[0]), AsTime(*x[1]), AsWork(*x[2]), AsInt(*x[3]));
  if (code == kNoFormForArity) return code;
  return LoadResourceCallList(code, objects, result, context.formatFlags);
}

}  // namespace

UTime QueryPeriodEnd(UTime from, UTimeSpan span) {
  if (from < kTimeShowMin || from > kTimeShowMax || IsNoSpan(span)) return from;
  const int64_t end = static_cast<int64_t>(from) + span;
  return end > INT32_MAX ? INT32_MAX : static_cast<UTime>(end);
}

int32_t SelectUseInstructions(CZTBResource* resource, UTime from, UTime to, int32_t mode,
                              std::vector<CZTObject*>& out) {
  if (!resource) return kQueryNoResource;
  UseVector candidates;
  CollectCandidates(*resource, from, to, mode, candidates);
  out.insert(out.end(), candidates.begin(), candidates.end());
  return 0;
}

int32_t SelectUseInstructionsIf(CZTBResource* resource, UTime from, UTime to,
                                const std::wstring& conditionText, const OperatorContext* context,
                                EvaluationOptions* options, int32_t mode,
                                std::vector<CZTObject*>& out) {
  if (!resource) return kQueryNoResource;
  PooledExpressionText condition(kCompiledTextRoleCondition, conditionText);
  // The candidates are taken before any condition runs: a condition may
  // write times and so reorder the resource's lists.
  UseVector candidates;
  CollectCandidates(*resource, from, to, mode, candidates);
  for (CZTBUseInstruction* use : candidates)
    if (ConditionHolds(condition.Get(), use, context, options)) out.push_back(use);
  return 0;
}

int32_t SelectNearestUseInstructionsOfOtherWorks(CZTBResource* resource, UTime time,
                                                 const CZTBWork* work, int32_t mode,
                                                 bool toTheLeft, std::vector<CZTObject*>& out) {
  if (!resource) return -1;
  OptionalGuard guard(resource->GetLock());
  const bool productionOnly = mode != 0;
  const CZTBResource::UseList& list =
      toTheLeft ? (productionOnly ? resource->GetProductionEndList() : resource->GetEndList())
                : (productionOnly ? resource->GetProductionStartList() : resource->GetStartList());
  const auto key = [toTheLeft](const CZTBUseInstruction* use) {
    return toTheLeft ? use->GetEndTime() : use->GetStartTime();
  };
  const auto skipped = [&](const CZTBUseInstruction* use) {
    if (use->GetOwner() == work) return true;
    if (!productionOnly) return false;
    const CZTBWork* owner = ToWork(use->GetOwner());
    return !owner || !owner->IsTask() || !owner->IsProductionTask();
  };
  // Left: back from the last end at or before time; right: on from the
  // first start at or after it. The walk keeps the first time that has a
  // kept instruction and stops at the next time after that.
  const size_t first = static_cast<size_t>(
      std::partition_point(list.begin(), list.end(),
                           [&](const CZTBUseInstruction* use) {
                             return toTheLeft ? key(use) <= time : key(use) < time;
                           }) -
      list.begin());
  size_t added = 0;
  UTime reference = 0;
  bool haveReference = false;
  const auto visit = [&](CZTBUseInstruction* use) {
    if (!haveReference || key(use) != reference) {
      if (added > 0) return false;
      reference = key(use);
      haveReference = true;
    }
    if (!skipped(use)) {
      out.push_back(use);
      ++added;
    }
    return true;
  };
  if (toTheLeft) {
    for (size_t k = first; k-- > 0;)
      if (!visit(list[k])) break;
  } else {
    for (size_t k = first; k < list.size(); ++k)
      if (!visit(list[k])) break;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Installed bodies. The interpreter runs the list queries itself; these
// entries serve callers without an evaluation, so a condition sees no ME,
// OTHER or HOLDER.

namespace {

int32_t Query(InCodeObjectList& out, CZTBResource* resource, UTime from, UTime to,
              int32_t mode) {
  out.clear();
  return SelectUseInstructions(resource, from, to, mode, out);
}

int32_t QueryIf(InCodeObjectList& out, CZTBResource* resource, UTime from, UTime to,
                const InCodeText& condition, int32_t mode) {
  out.clear();
  return SelectUseInstructionsIf(resource, from, to, condition, nullptr, nullptr, mode, out);
}

int32_t GetUseInstListByStartTimeBody(InCodeObjectList& out, CZTBResource* r, UTime from,
                                      UTime to) {
  return Query(out, r, from, to, kQueryByStartTime);
}
int32_t GetUseInstListByStartTime2Body(InCodeObjectList& out, CZTBResource* r,
                                       UTime from, UTimeSpan span) {
  return Query(out, r, from, QueryPeriodEnd(from, span), kQueryByStartTime);
}
int32_t GetUseInstListByStartTimeIFBody(InCodeObjectList& out, CZTBResource* r,
                                        UTime from, UTime to, InCodeText condition) {
  return QueryIf(out, r, from, to, condition, kQueryByStartTime);
}
int32_t GetUseInstListByStartTimeIF2Body(InCodeObjectList& out, CZTBResource* r,
                                         UTime from, UTimeSpan span,
                                         InCodeText condition) {
  return QueryIf(out, r, from, QueryPeriodEnd(from, span), condition, kQueryByStartTime);
}
int32_t GetUseInstListByEndTimeBody(InCodeObjectList& out, CZTBResource* r, UTime from,
                                    UTime to) {
  return Query(out, r, from, to, kQueryByEndTime);
}
int32_t GetUseInstListByEndTime2Body(InCodeObjectList& out, CZTBResource* r, UTime from,
                                     UTimeSpan span) {
  return Query(out, r, from, QueryPeriodEnd(from, span), kQueryByEndTime);
}
int32_t GetUseInstListByEndTimeIFBody(InCodeObjectList& out, CZTBResource* r, UTime from,
                                      UTime to, InCodeText condition) {
  return QueryIf(out, r, from, to, condition, kQueryByEndTime);
}
int32_t GetUseInstListByEndTimeIF2Body(InCodeObjectList& out, CZTBResource* r,
                                       UTime from, UTimeSpan span, InCodeText condition) {
  return QueryIf(out, r, from, QueryPeriodEnd(from, span), condition, kQueryByEndTime);
}
int32_t GetUseInstListOverlappingPeriodBody(InCodeObjectList& out, CZTBResource* r,
                                            UTime from, UTime to) {
  return Query(out, r, from, to, kQueryOverlapping);
}
int32_t GetUseInstListOverlappingPeriod2Body(InCodeObjectList& out, CZTBResource* r,
                                             UTime from, UTimeSpan span) {
  return Query(out, r, from, QueryPeriodEnd(from, span), kQueryOverlapping);
}
int32_t GetUseInstListOverlappingPeriodIFBody(InCodeObjectList& out, CZTBResource* r,
                                              UTime from, UTime to,
                                              InCodeText condition) {
  return QueryIf(out, r, from, to, condition, kQueryOverlapping);
}
int32_t GetUseInstListOverlappingPeriodIF2Body(InCodeObjectList& out, CZTBResource* r,
                                               UTime from, UTimeSpan span,
                                               InCodeText condition) {
  return QueryIf(out, r, from, QueryPeriodEnd(from, span), condition, kQueryOverlapping);
}

int32_t GetNearestUseInstOfDiffWork_LeftBody(InCodeObjectList& out, CZTBResource* r,
                                             UTime time, CZTBWork* work, int mode) {
  out.clear();
  return SelectNearestUseInstructionsOfOtherWorks(r, time, work, mode, true, out);
}
int32_t GetNearestUseInstOfDiffWork_RightBody(InCodeObjectList& out, CZTBResource* r,
                                              UTime time, CZTBWork* work, int mode) {
  out.clear();
  return SelectNearestUseInstructionsOfOtherWorks(r, time, work, mode, false, out);
}

}  // namespace

void InstallUseInstructionQueryFunctions() {
  Func_GetUseInstListByStartTime::Install(&GetUseInstListByStartTimeBody);
  Func_GetUseInstListByStartTime2::Install(&GetUseInstListByStartTime2Body);
  Func_GetUseInstListByStartTimeIF::Install(&GetUseInstListByStartTimeIFBody);
  Func_GetUseInstListByStartTimeIF2::Install(&GetUseInstListByStartTimeIF2Body);
  Func_GetUseInstListByEndTime::Install(&GetUseInstListByEndTimeBody);
  Func_GetUseInstListByEndTime2::Install(&GetUseInstListByEndTime2Body);
  Func_GetUseInstListByEndTimeIF::Install(&GetUseInstListByEndTimeIFBody);
  Func_GetUseInstListByEndTimeIF2::Install(&GetUseInstListByEndTimeIF2Body);
  Func_GetUseInstListOverlappingPeriod::Install(&GetUseInstListOverlappingPeriodBody);
  Func_GetUseInstListOverlappingPeriod2::Install(&GetUseInstListOverlappingPeriod2Body);
  Func_GetUseInstListOverlappingPeriodIF::Install(&GetUseInstListOverlappingPeriodIFBody);
  Func_GetUseInstListOverlappingPeriodIF2::Install(&GetUseInstListOverlappingPeriodIF2Body);
  Func_GetNearestUseInstOfDiffWork_Left::Install(&GetNearestUseInstOfDiffWork_LeftBody);
  Func_GetNearestUseInstOfDiffWork_Right::Install(&GetNearestUseInstOfDiffWork_RightBody);
  for (int32_t id = kIdByStart; id <= kIdOverlappingIFSpan; ++id)
    RegisterResourceCallRoutine(id, &CallQuery);
  RegisterResourceCallRoutine(kIdNearestLeft, &CallNearest);
  RegisterResourceCallRoutine(kIdNearestRight, &CallNearest);
}
