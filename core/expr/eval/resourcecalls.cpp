#include "core/expr/eval/resourcecalls.h"

#include <array>
#include <atomic>
#include <memory>

#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/form/functionregistry.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"

namespace {

enum ResourceFunctionId : int32_t {
  kIdResourceLoad = 13, kIdCalcSetupTime = 86, kIdCalcTeardownTime = 88,
  kIdGetResourceQtyTime = 96, kIdResourceLoadIF = 97, kIdResourceLoadByResourceQtyTime = 98,
  kIdNearestLeft = 101, kIdNearestRight = 102, kIdResourceLoadSpan = 112,
  kIdResourceLoadIFSpan = 113, kIdByStart = 114, kIdByStartIF = 115, kIdByStartIFSpan = 117,
  kIdByEndIF = 119, kIdByEndIFSpan = 121, kIdOverlappingIF = 123, kIdOverlappingIFSpan = 125,
  kIdAdvanceAlongWorkingTime = 33, kIdGetWorkingTime = 67, kIdGetWorkingDays = 81,
  kIdGetShiftList = 126, kIdGetCalendar = 127,
};

// The work and item measures: one work, or two operands.
bool IsWorkMeasure1(int32_t id) { return (id >= 25 && id <= 29) || id == 32 || id == 95; }
bool IsWorkMeasure2(int32_t id) {
  return id == 30 || id == 31 || id == 55 || id == 56 || id == 57 || id == 69 || id == 70;
}

bool IsFilteredQuery(int32_t id) {
  return id == kIdByStartIF || id == kIdByStartIFSpan || id == kIdByEndIF ||
         id == kIdByEndIFSpan || id == kIdOverlappingIF || id == kIdOverlappingIFSpan;
}

constexpr int32_t kRoutineSlots = 256;
std::array<std::atomic<ResourceCallRoutine>, kRoutineSlots> g_routines{};

}  // namespace

void RegisterResourceCallRoutine(int32_t functionId, ResourceCallRoutine routine) {
  if (functionId < 0 || functionId >= kRoutineSlots) return;
  g_routines[static_cast<size_t>(functionId)].store(routine, std::memory_order_release);
}

ResourceCallRoutine FindResourceCallRoutine(int32_t functionId) {
  if (functionId < 0 || functionId >= kRoutineSlots) return nullptr;
  return g_routines[static_cast<size_t>(functionId)].load(std::memory_order_acquire);
}

bool IsResourceFunctionCall(int32_t functionId, int argumentCount) {
  switch (argumentCount) {
    case 1:
      return IsWorkMeasure1(functionId);
    case 2:
      return functionId == kIdGetCalendar || IsWorkMeasure2(functionId);
    case 3:
      return functionId == kIdAdvanceAlongWorkingTime || functionId == kIdGetWorkingTime ||
             functionId == kIdResourceLoad || functionId == kIdResourceLoadSpan ||
             functionId == kIdGetResourceQtyTime ||
             (functionId >= kIdCalcSetupTime && functionId <= kIdCalcTeardownTime) ||
             ((functionId >= kIdByStart && functionId <= kIdOverlappingIFSpan) &&
              !IsFilteredQuery(functionId));
    case 4:
      return functionId == kIdGetWorkingDays || functionId == kIdGetShiftList ||
             functionId == kIdResourceLoadIF || functionId == kIdResourceLoadIFSpan ||
             functionId == kIdResourceLoadByResourceQtyTime || functionId == kIdNearestLeft ||
             functionId == kIdNearestRight || IsFilteredQuery(functionId);
    default:
      return false;
  }
}

int32_t CallResourceFunction(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm* form,
                             ExpressionOperand* const* x, int count, ExpressionOperand& result,
                             const OperatorContext& context, EvaluationOptions* options) {
  if (!x || !IsResourceFunctionCall(f.functionId, count)) return kCallNoFormForArity;
  const ResourceCallRoutine routine = FindResourceCallRoutine(f.functionId);
  if (!routine) {
    MarkResourceCallFailed(result);
    return kCallFunctionFailed;
  }
  return routine(f, form, x, result, context, options);
}

void MarkResourceCallFailed(ExpressionOperand& result) {
  ResetOperand(result);
  SetOperandNoValue(result);
}

int32_t LoadResourceCallValue(int32_t code, const CZTValue& value, ExpressionOperand& result,
                              int32_t formatFlags) {
  if (code != 0) {
    MarkResourceCallFailed(result);
    return kCallFunctionFailed;
  }
  result.valueType = value.GetType();
  LoadValueIntoOperand(result, value, formatFlags);
  return 0;
}

int32_t LoadResourceCallList(int32_t code, const std::vector<CZTObject*>& objects,
                             ExpressionOperand& result, int32_t formatFlags) {
  if (code != 0) {
    MarkResourceCallFailed(result);
    return kCallFunctionFailed;
  }
  auto values = std::make_unique<std::vector<CZTValue>>();
  values->reserve(objects.size());
  for (CZTObject* object : objects) values->emplace_back(object);
  if (values->empty()) {
    ResetOperand(result);
  } else {
    result.valueType = values->back().GetType();
    LoadValueIntoOperand(result, values->back(), formatFlags);
  }
  result.values = std::move(values);
  return 0;
}

UTime ResourceCallTime(const ExpressionOperand& a) { return TruncateToInt32OrMarker(a.number); }
int ResourceCallInt(const ExpressionOperand& a) { return TruncateToInt32OrMarker(a.number); }
UTime ResourceCallWholeTime(const ExpressionOperand& a) { return TruncateDoubleToInt(a.number); }
