#include "scheduling/assign/workmeasures.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "business/calendar/calendarvalues.h"
#include "business/item/ztbitem.h"
#include "business/master/ztbbom.h"
#include "business/order/ztborder.h"
#include "business/order/ztbpeg.h"
#include "business/project/propertycacheservices.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbpurchaseusebominstruction.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbwork.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/resourcecalls.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/incodefunckinds.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

enum WorkMeasureId : int32_t {
  kIdNumCandidateResource = 25, kIdNumProcessToGo = 26, kIdRemainingProductionTime = 27,
  kIdRemainingTime = 28, kIdOrderLeeway = 29, kIdApplicableSpec = 30, kIdApplicableNumSpec = 31,
  kIdProductionTime = 32, kIdBatchCounter = 55, kIdResourceByUseBomCode = 56,
  kIdDispatchingEvalByUseBomCode = 57, kIdCalcInventory = 69, kIdPeggedRate = 70,
  kIdDeliveryCost = 95,
};

// The interpreter's "invalid value": the call fails.
constexpr int32_t kMeasureFailed = -1;
// The conditions of a master use instruction that decide its candidate resources.
constexpr uint32_t kCandidateUseValidConditionExpr = 664;
constexpr uint32_t kCandidateResValidConditionExpr = 2048;

constexpr uint32_t kWorkTotalUEST = 219;
constexpr uint32_t kWorkTotalULET = 220;
constexpr uint32_t kWorkOrderLeewayTime = 2917;
constexpr uint32_t kPurchaseUseBomInstCost = 4024;

bool IsMeasureTime(int64_t t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

const CZTProjectBase* MeasureProject() {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetActiveProject() : nullptr;
}

UTime ProjectSchedulingStart() {
  const CZTProjectBase* project = MeasureProject();
  return project ? project->GetSchedulingStartTime() : INT_MAX;
}

UTime ProjectSchedulingEnd() {
  const CZTProjectBase* project = MeasureProject();
  return project ? project->GetSchedulingEndTime() : INT_MAX;
}

// A stored Time value (no default); INT_MAX without one.
UTime StoredMeasureTime(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1) &&
      value.GetType() == kValueTypeTime)
    return value.GetInt4();
  return INT_MAX;
}

bool FollowsUpstream(const CZTBWork* work) {
  const int32_t direction = work->GetAssignmentDirection();
  return direction == kWorkAssignmentDirectionNone ||
         direction == kWorkAssignmentDirectionBackward ||
         direction == kWorkAssignmentDirectionForceBackward;
}

// A task stands for its operation; null when it has none.
CZTBWork* ChainMember(CZTBWork* work) {
  if (!work) return nullptr;
  return work->IsTask() ? work->GetOperation() : work;
}

// The pegs of the work's input (upstream) or output (downstream)
// instructions, of the work and of all its descendants.
void CollectChainPegs(const CZTBWork& work, bool upstream, std::vector<CZTBPeg*>& out) {
  auto addPegs = [&](const CZTBItemInstruction& instruction) {
    const int32_t count = instruction.GetPegCount();
    for (int32_t n = 0; n < count; ++n)
      if (auto* peg = dynamic_cast<CZTBPeg*>(instruction.GetPeg(n))) out.push_back(peg);
  };
  if (upstream) {
    std::vector<CZTBInputWorkInstruction*> inputs;
    work.GetInputInstructions(inputs);
    for (CZTBInputWorkInstruction* input : inputs)
      if (input) addPegs(*input);
  } else {
    std::vector<CZTBOutputWorkInstruction*> outputs;
    work.GetOutputInstructions(outputs);
    for (CZTBOutputWorkInstruction* output : outputs)
      if (output) addPegs(*output);
  }
  std::vector<CZTBWork*> children;
  work.GetChildWorks(children);
  for (CZTBWork* child : children)
    if (child) CollectChainPegs(*child, upstream, out);
}

void CollectChainNeighboursInDirection(CZTBWork* work, bool upstream, std::vector<CZTBWork*>& out) {
  std::vector<CZTBPeg*> pegs;
  {
    OptionalGuard guard(work->GetLock());
    CollectChainPegs(*work, upstream, pegs);
  }
  for (CZTBPeg* peg : pegs) {
    CZTBWork* other = ChainMember(upstream ? peg->GetLeftWork() : peg->GetRightWork());
    if (other && (out.empty() || out.back() != other)) out.push_back(other);
  }
}

// Depth first in the order met, on an explicit stack: chains of many
// thousand operations must not exhaust the thread's stack.
void CollectReachInDirection(CZTBWork* work, bool upstream, std::set<CZTBWork*>& seen,
                             std::vector<CZTBWork*>& out) {
  struct Level {
    std::vector<CZTBWork*> next;
    size_t index = 0;
  };
  std::vector<Level> stack(1);
  CollectChainNeighboursInDirection(work, upstream, stack.back().next);
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.index >= level.next.size()) {
      stack.pop_back();
      continue;
    }
    CZTBWork* other = level.next[level.index++];
    if (!seen.insert(other).second) continue;
    out.push_back(other);
    Level deeper;
    CollectChainNeighboursInDirection(other, upstream, deeper.next);
    stack.push_back(std::move(deeper));
  }
}

// Start (end) of an operation: the first (last) child's first use
// instruction; a task's own first use instruction; none for a split
// operation root.
UTime OperationEdgeTime(const CZTBWork& work, bool end) {
  if (work.IsSplitOperationRoot()) return INT_MAX;
  const CZTBWork* holder = &work;
  if (!work.IsTask()) {
    std::vector<CZTBWork*> children;
    work.GetChildWorks(children);
    if (children.empty()) return INT_MAX;
    holder = end ? children.back() : children.front();
  }
  const CZTBUseInstruction* use = holder ? holder->GetUseInstruction(0) : nullptr;
  if (!use) return INT_MAX;
  return end ? use->GetEndTime() : use->GetStartTime();
}

// The start of the work by its kind: operations and groups their first
// task, a split operation root its earliest piece, tasks their first use
// instruction.
UTime WorkStartTime(const CZTBWork& work) {
  switch (work.GetWorkType()) {
    case kWorkTypeOperation:
    case kWorkTypeOperationGroup:
      return OperationEdgeTime(work, false);
    case kWorkTypeSplitOperationRoot: {
      UTime earliest = INT_MAX;
      std::vector<CZTBWork*> children;
      work.GetChildWorks(children);
      for (const CZTBWork* child : children) {
        const UTime t = OperationEdgeTime(*child, false);
        if (!IsMeasureTime(earliest) || (IsMeasureTime(t) && t < earliest)) earliest = t;
      }
      return earliest;
    }
    case 2: case 3: case 4: case 5: case 8: {
      const CZTBUseInstruction* use = work.GetUseInstruction(0);
      return use ? use->GetStartTime() : INT_MAX;
    }
    default:
      return INT_MAX;
  }
}

void CollectLeafWorks(CZTBWork* work, std::set<CZTBWork*>& leaves) {
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  if (children.empty()) {
    leaves.insert(work);
    return;
  }
  for (CZTBWork* child : children)
    if (child) CollectLeafWorks(child, leaves);
}

// The production time the work's use instructions hold: the first use
// instruction's TotalUseTime of each production-task leaf; INT_MAX when
// none contributes.
int64_t RecordedProductionTime(CZTBWork* work) {
  if (work->IsSplitOperationRoot()) return INT_MAX;
  std::set<CZTBWork*> leaves;
  CollectLeafWorks(work, leaves);
  int64_t sum = 0;
  bool any = false;
  for (CZTBWork* leaf : leaves) {
    if (!leaf->IsProductionTask()) continue;
    const CZTBUseInstruction* use = leaf->GetUseInstruction(0);
    if (!use || use->GetTotalUseTime() == INT_MAX) continue;
    sum += use->GetTotalUseTime();
    any = true;
  }
  return any ? sum : INT_MAX;
}

// The estimate from the master: 0 for an order, and without master or
// main output quantity.
bool MasterProductionTimeEstimate(CZTBWork* work, int64_t& seconds) {
  seconds = 0;
  if (work->IsOrder() || !work->GetMaster() || work->GetOperationOutMainItemQty() == DBL_MAX)
    return true;
  // Waits for EstimateProductionTimeFromMaster.
  Logger::Instance().Print(
      2, L"A production time estimate from the master waits for the assignment tasks' estimate");
  return false;
}

// The depth-first walk of CollectRemainingPathTimes; the works of the
// current path end a path that leads back to them.
struct RemainingPathWalk {
  std::set<CZTBWork*> onPath;

  // One work of the current path: the time accumulated before it and with
  // it, its next works and how far they are walked, where its subtree's
  // totals begin, and whether its path ends here.
  struct Frame {
    CZTBWork* work = nullptr;
    int64_t before = 0;
    int64_t reached = 0;
    std::vector<CZTBWork*> next;
    size_t index = 0;
    size_t first = 0;
    bool ended = true;
  };

  // Enters a work; false when its production time cannot be had.
  bool Enter(CZTBWork* work, int64_t before, const std::vector<int64_t>& totals) {
    int64_t own = 0;
    if (!EffectiveProductionTime(work, own)) return false;
    Frame frame;
    frame.work = work;
    frame.before = before;
    frame.reached = before + own;
    frame.first = totals.size();
    CollectChainNeighbours(work, frame.next);
    onPath.insert(work);
    frames.push_back(std::move(frame));
    return true;
  }

  // Depth first on an explicit stack, so long chains do not exhaust the
  // thread's stack.
  bool Walk(CZTBWork* work, int64_t accumulated, std::vector<int64_t>& totals) {
    if (!Enter(work, accumulated, totals)) return false;
    while (!frames.empty()) {
      Frame& top = frames.back();
      if (top.index < top.next.size()) {
        CZTBWork* other = top.next[top.index++];
        if (onPath.count(other)) continue;
        top.ended = false;
        const UTime cached = StoredCachedRemaining(*other);
        if (cached != INT_MAX) {
          totals.push_back(top.reached + cached);
          continue;
        }
        if (!Enter(other, top.reached, totals)) return false;
        continue;
      }
      onPath.erase(top.work);
      if (top.ended) totals.push_back(top.reached);
      if (totals.size() > top.first && StoredCachedRemaining(*top.work) == INT_MAX) {
        const int64_t shortest =
            *std::min_element(totals.begin() + static_cast<std::ptrdiff_t>(top.first), totals.end());
        StoreCachedRemaining(*top.work, shortest - top.before);
      }
      frames.pop_back();
    }
    return true;
  }

  std::vector<Frame> frames;

  static UTime StoredCachedRemaining(const CZTBWork& work) {
    CZTValue value;
    if (work.GetValueCount(kWorkOrderLeewayTime) > 0 &&
        work.GetPropertyValue(kWorkOrderLeewayTime, value, 1) &&
        value.GetType() == kValueTypeTimeSpan && value.GetInt4() != INT_MAX)
      return value.GetInt4();
    return INT_MAX;
  }

  // A plain store; a remaining time beyond the span range is not cached.
  static void StoreCachedRemaining(CZTBWork& work, int64_t seconds) {
    if (seconds < INT_MIN || seconds >= INT_MAX) return;
    OptionalGuard guard(work.GetLock());
    const CZTValue value = CZTValue::FromTimeSpan(static_cast<UTimeSpan>(seconds));
    if (work.GetValueCount(kWorkOrderLeewayTime) > 0)
      work.ModifyPropertyValue(kWorkOrderLeewayTime, value, 1);
    else
      work.PutPropertyValue(kWorkOrderLeewayTime, value, 0);
  }
};

CZTBOrder* OrderOf(CZTBWork* work) { return work ? dynamic_cast<CZTBOrder*>(work->GetOrder()) : nullptr; }

// A span result, or the empty value beyond the span range.
void SetSpanMeasure(CZTValue& out, int64_t seconds) {
  if (seconds < INT_MIN || seconds >= INT_MAX) {
    out.Reset();
    return;
  }
  out.SetTimeSpan(static_cast<UTimeSpan>(seconds));
}

// ---------------------------------------------------------------------------
// Bodies

int32_t GetProductionTimeBody(CZTValue& out, CZTBWork* work) {
  if (!work) return kMeasureFailed;
  int64_t seconds = 0;
  if (!EffectiveProductionTime(work, seconds)) return kMeasureFailed;
  SetSpanMeasure(out, seconds);
  return 0;
}

int32_t GetNumProcessToGoBody(CZTValue& out, CZTBWork* work) {
  if (!work) return kMeasureFailed;
  std::vector<CZTBWork*> reach;
  CollectChainReach(work, reach);
  out.SetInt4(static_cast<int32_t>(std::min<size_t>(reach.size(), INT32_MAX)));
  return 0;
}

int32_t CalcRemainingProductionTimeBody(CZTValue& out, CZTBWork* work) {
  if (!work) return kMeasureFailed;
  std::vector<CZTBWork*> reach;
  CollectChainReach(work, reach);
  int64_t sum = 0;
  for (CZTBWork* other : reach) {
    int64_t seconds = 0;
    if (!EffectiveProductionTime(other, seconds)) return kMeasureFailed;
    sum += seconds;
  }
  SetSpanMeasure(out, sum);
  return 0;
}

int32_t CalcRemainingTimeBody(CZTValue& out, CZTBWork* work) {
  if (!work) return kMeasureFailed;
  int64_t upper = ProjectSchedulingEnd();
  if (CZTBOrder* order = OrderOf(work)) {
    const UTime let = order->GetLET();
    if (IsMeasureTime(let) && let < upper) upper = let;
  }
  const UTime totalULET = StoredMeasureTime(work, kWorkTotalULET);
  if (IsMeasureTime(totalULET) && totalULET < upper) upper = totalULET;
  int64_t lower = ProjectSchedulingStart();
  const UTime totalUEST = StoredMeasureTime(work, kWorkTotalUEST);
  if (IsMeasureTime(totalUEST) && totalUEST > lower) lower = totalUEST;
  const bool upstream = FollowsUpstream(work);
  std::vector<CZTBWork*> others;
  std::set<CZTBWork*> seen;
  CZTBWork* from = ChainMember(work);
  if (from) CollectReachInDirection(from, !upstream, seen, others);
  for (CZTBWork* other : others) {
    if (upstream) {
      const UTime start = OperationEdgeTime(*other, false);
      if (IsMeasureTime(start) && start < upper) upper = start;
    } else {
      const UTime end = OperationEdgeTime(*other, true);
      if (IsMeasureTime(end) && end > lower) lower = end;
    }
  }
  SetSpanMeasure(out, lower < upper ? upper - lower : 0);
  return 0;
}

int32_t CalcOrderLeewayBody(CZTValue& out, CZTBWork* work) {
  if (!work) return kMeasureFailed;
  CZTBWork* operation = work->GetOperation();
  CZTBOrder* order = OrderOf(operation ? operation : work);
  if (!order) return kMeasureFailed;
  int64_t let = order->GetLET();
  if (!IsMeasureTime(let)) let = ProjectSchedulingEnd();
  int64_t est = INT_MAX;
  if (operation) {
    est = StoredMeasureTime(operation, kWorkTotalUEST);
  } else if (const CZTProjectBase* project = MeasureProject()) {
    const CZTPropertyDef* def =
        project->FindPropertyDefByName(CZTStringPool::Instance().Intern(L"Order_EST"));
    if (def) est = NumberOrDefault(order, def->GetPropertyID(), INT_MAX);
  }
  if (!IsMeasureTime(est)) est = ProjectSchedulingStart();
  const int64_t window = let - est;
  int64_t shortest = 0;
  if (window != 0) {
    std::vector<int64_t> totals;
    if (!CollectRemainingPathTimes(work, 0, totals)) return kMeasureFailed;
    if (!totals.empty()) shortest = *std::min_element(totals.begin(), totals.end());
  }
  out.SetFloat8(OrderLeewayRatio(window, shortest));
  return 0;
}

// The instruction's own condition: only a false answer without error excludes it.
bool CandidateUseApplies(CZTBUseBomInstruction* use, CZTBWork* work) {
  CZTValue value;
  if (!GetObjectPropertyValue(use, kCandidateUseValidConditionExpr, value, 1, true) ||
      value.GetType() != kValueTypeExpression)
    return true;
  auto* expression = dynamic_cast<CZTExpression*>(value.GetRecord());
  if (expression == nullptr) return true;
  CZTValue result;
  return expression->Evaluate(work, nullptr, use, result, 0) < 0 || result.ToBool();
}

// A resource counts when it is usable, every resource condition of the
// instruction gives a positive number, and it accepts the work.
bool IsCountedCandidate(CZTBResource* resource, CZTBUseBomInstruction* use, CZTBWork* work) {
  if (resource->IsDisabled(true)) return false;
  std::vector<CZTValue> conditions;
  GetObjectPropertyValues(use, kCandidateResValidConditionExpr, conditions, true);
  for (const CZTValue& value : conditions) {
    auto* expression =
        value.GetType() == kValueTypeExpression ? dynamic_cast<CZTExpression*>(value.GetRecord()) : nullptr;
    if (expression == nullptr) continue;
    CZTValue result;
    double number = 0.0;
    if (expression->Evaluate(resource, work, use, result, 0) >= 0) {
      if (result.GetType() == kValueTypeFloat8) number = result.GetFloat8();
      else if (result.GetType() == kValueTypeInt4) number = result.GetInt4();
    }
    if (number < 1e-6) return false;
  }
  return resource->CheckValidCondition(work) && resource->CheckSpecs(work, false);
}

int32_t GetNumCandidateResourceBody(CZTValue& out, CZTBWork* work) {
  if (!work) return kMeasureFailed;
  if (work->IsOrder() || !work->GetMaster()) {
    out.SetInt4(0);
    return 0;
  }
  const CZTBBom* master = ToBom(work->GetMaster());
  if (master == nullptr) {
    out.SetInt4(0);
    return 0;
  }
  std::vector<CZTBUseBomInstruction*> uses;
  master->CollectUseInstructionsRecursive(uses, false);
  int32_t count = 0;
  for (CZTBUseBomInstruction* use : uses) {
    if (!CandidateUseApplies(use, work)) continue;
    for (int32_t n = 0, resources = use->GetResourceCount(); n < resources; ++n) {
      CZTBResource* resource = use->GetResource(n);
      if (resource != nullptr && IsCountedCandidate(resource, use, work)) ++count;
    }
  }
  out.SetInt4(count);
  return 0;
}

int32_t GetApplicableSpecBody(CZTValue& out, int n, CZTBWork* work) {
  if (!work || !work->GetOrder()) return kMeasureFailed;
  CZTBPropertyCacheServices services;
  CZTObject* spec = services.GetWorkSpec(work, n);
  if (!spec) return kMeasureFailed;
  out.SetObject(spec);
  return 0;
}

int32_t GetApplicableNumSpecBody(CZTValue& out, int n, CZTBWork* work) {
  if (!work || !work->GetOrder()) return kMeasureFailed;
  CZTBPropertyCacheServices services;
  const double value = services.GetWorkNumSpec(work, n);
  if (value == DBL_MAX) return kMeasureFailed;
  out.SetFloat8(value);
  return 0;
}

// Only plain works (class 15 exactly) have a start here; orders and other
// objects count as no time.
int32_t BatchCounterBody(CZTValue& out, CZTBWork* a, CZTBWork* b) {
  auto startOf = [](const CZTBWork* work) {
    return work && work->GetClassID() == kZTBWork ? WorkStartTime(*work) : INT_MAX;
  };
  out.SetInt4(startOf(a) != startOf(b) ? 1 : 0);
  return 0;
}

int32_t GetResourceByUseBomCodeBody(CZTValue& out, CZTBWork* work, InternedString code) {
  if (!work) return kMeasureFailed;
  std::vector<CZTBUseInstruction*> uses;
  work->CollectUseInstructionsRecursive(uses);
  for (const CZTBUseInstruction* use : uses) {
    if (!use) continue;
    const CZTObject* master = use->GetMasterUseInstruction();
    if ((master ? master->GetCode() : use->GetCode()) != code) continue;
    if (use->GetResource()) out.SetObject(use->GetResource());
    return 0;
  }
  return 0;
}

// The evaluation lives in the running assignment's work map. No assignment
// can run while the assigner's AssignWork is missing, so no work has an
// entry and the answer is the empty Object value.
int32_t GetDispatchingEvalByUseBomCodeBody(CZTValue& out, CZTBWork* work, InternedString) {
  if (!work) return kMeasureFailed;
  out.SetObject(nullptr);
  return 0;
}

int32_t CalcInventoryBody(CZTValue& out, CZTBItem* item, UTime) {
  out.Reset();
  if (!item) return 0;
  // Waits for CZTGItemInventoryTimeSeries.
  Logger::Instance().Print(2, L"CalcInventory waits for the item inventory series");
  return kMeasureFailed;
}

// The work at the supply end of a peg: its operation, a split operation
// root as it is.
CZTBWork* SupplyWork(const CZTBPeg& peg) {
  CZTBWork* work = peg.GetLeftWork();
  if (!work || work->IsSplitOperationRoot()) return work;
  CZTBWork* operation = work->GetOperation();
  return operation ? operation : work;
}

void CollectInputInstructionsDeep(const CZTBWork& work, std::vector<CZTBInputWorkInstruction*>& out) {
  work.GetInputInstructions(out);
  std::vector<CZTBWork*> children;
  work.GetChildWorks(children);
  for (CZTBWork* child : children)
    if (child) CollectInputInstructionsDeep(*child, out);
}

// No object caches pegged rates yet: a KPI evaluation step would, and none
// exists, so the rate is computed each time.
int32_t GetPeggedRateBody(CZTValue& out, CZTBWork* a, CZTBWork* b, CZTObject*) {
  out.Reset();
  if (!a || !b) return 0;
  CZTBWork* supplier = a->IsOperationLike() || a->IsOrder() ? a : a->GetOperation();
  const double q = (supplier ? supplier : a)->GetOperationOutMainItemQty();
  if (q == DBL_MAX || std::fabs(q) < 1e-6) return 0;
  std::vector<CZTBInputWorkInstruction*> inputs;
  CollectInputInstructionsDeep(*b, inputs);
  double s = 0.0;
  for (const CZTBInputWorkInstruction* input : inputs) {
    if (!input) continue;
    const int32_t count = input->GetPegCount();
    for (int32_t n = 0; n < count; ++n) {
      const auto* peg = dynamic_cast<const CZTBPeg*>(input->GetPeg(n));
      if (peg && SupplyWork(*peg) == a) s += peg->GetQty();
    }
  }
  const double rate = s / q;
  if (rate == DBL_MAX || !std::isfinite(rate)) return 0;
  out.SetFloat8(rate);
  return 0;
}

double DeliveryCostOf(CZTBWork* work) {
  CZTBUseInstruction* use = work ? work->GetMainUseInstruction() : nullptr;
  auto* purchase =
      use ? dynamic_cast<CZTBPurchaseUseBomInstruction*>(use->GetMasterUseInstruction()) : nullptr;
  if (!purchase) return DBL_MAX;
  CZTValue stored;
  if (!FirstValueOrDefault(purchase, kPurchaseUseBomInstCost, stored) ||
      stored.GetType() != kValueTypeExpression || !stored.GetRecord())
    return DBL_MAX;
  auto* expression = static_cast<CZTExpression*>(stored.GetRecord());
  CZTValue value;
  if (expression->EvaluateEx(work, nullptr, nullptr, nullptr, value, nullptr, 0, false) != 0)
    return DBL_MAX;
  switch (value.GetType()) {
    case kValueTypeInt4: return value.GetInt4();
    case kValueTypeFloat8: return value.GetFloat8();
    case kValueTypeBool: return value.GetBool() ? 1.0 : 0.0;
    default: return DBL_MAX;
  }
}

int32_t CalcDeliveryCostBody(CZTValue& out, CZTBWork* work) {
  out.SetFloat8(DeliveryCostOf(work));
  return 0;
}

// ---------------------------------------------------------------------------
// The interpreter's calls

template <class Kind, class Result, class... A>
int32_t InvokeMeasureEntry(const IZTInCodeFunctionBase& f, Result& result, A&&... args) {
  const auto* kind = dynamic_cast<const Kind*>(&f);
  if (!kind) return kCallNoFormForArity;
  return kind->Invoke(result, std::forward<A>(args)...);
}

CZTBWork* MeasureWorkOperand(const ExpressionOperand& a) { return ToWork(a.object); }

InternedString MeasureCodeOperand(const ExpressionOperand& a) {
  return a.name ? CZTStringPool::Instance().Intern(a.name) : CZTStringPool::Empty();
}

int32_t CallWorkMeasure(const IZTInCodeFunctionBase& f, const CZTExpression_CompleteForm*,
                        ExpressionOperand* const* x, ExpressionOperand& result,
                        const OperatorContext& context, EvaluationOptions*) {
  CZTValue value;
  int32_t code = kCallNoFormForArity;
  switch (f.functionId) {
#define ZT_WORK_MEASURE_1(id, tag)                                                      \
  case id:                                                                             \
    code = InvokeMeasureEntry<CZTInCodeFunc_1<tag, CZTBWork*>>(f, value,               \
                                                              MeasureWorkOperand(*x[0])); \
    break;
    ZT_WORK_MEASURE_1(kIdNumCandidateResource, Func_GetNumCandidateResource)
    ZT_WORK_MEASURE_1(kIdNumProcessToGo, Func_GetNumProcessToGo)
    ZT_WORK_MEASURE_1(kIdRemainingProductionTime, Func_CalcRemainingProductionTime)
    ZT_WORK_MEASURE_1(kIdRemainingTime, Func_CalcRemainingTime)
    ZT_WORK_MEASURE_1(kIdOrderLeeway, Func_CalcOrderLeeway)
    ZT_WORK_MEASURE_1(kIdProductionTime, Func_GetProductionTime)
    ZT_WORK_MEASURE_1(kIdDeliveryCost, Func_CalcDeliveryCost)
#undef ZT_WORK_MEASURE_1
    case kIdApplicableSpec:
      code = InvokeMeasureEntry<CZTInCodeFunc_2<Func_GetApplicableSpec, int, CZTBWork*>>(
          f, value, ResourceCallInt(*x[0]), MeasureWorkOperand(*x[1]));
      break;
    case kIdApplicableNumSpec:
      code = InvokeMeasureEntry<CZTInCodeFunc_2<Func_GetApplicableNumSpec, int, CZTBWork*>>(
          f, value, ResourceCallInt(*x[0]), MeasureWorkOperand(*x[1]));
      break;
    case kIdBatchCounter:
      code = InvokeMeasureEntry<CZTInCodeFunc_2<Func_BatchCounter, CZTBWork*, CZTBWork*>>(
          f, value, MeasureWorkOperand(*x[0]), MeasureWorkOperand(*x[1]));
      break;
    case kIdResourceByUseBomCode:
      code = InvokeMeasureEntry<
          CZTInCodeFunc_2<Func_GetResourceByUseBomCode, CZTBWork*, InternedString>>(
          f, value, MeasureWorkOperand(*x[0]), MeasureCodeOperand(*x[1]));
      break;
    case kIdDispatchingEvalByUseBomCode:
      code = InvokeMeasureEntry<
          CZTInCodeFunc_2<Func_GetDispatchingEvalByUseBomCode, CZTBWork*, InternedString>>(
          f, value, MeasureWorkOperand(*x[0]), MeasureCodeOperand(*x[1]));
      break;
    case kIdCalcInventory:
      code = InvokeMeasureEntry<CZTInCodeFunc_2<Func_CalcInventory, CZTBItem*, UTime>>(
          f, value, ToItem(x[0]->object), ResourceCallWholeTime(*x[1]));
      break;
    case kIdPeggedRate:
      code = InvokeMeasureEntry<
          CZTInCodeFunc_2A<Func_GetPeggedRate, CZTBWork*, CZTBWork*, CZTObject*>>(
          f, value, MeasureWorkOperand(*x[0]), MeasureWorkOperand(*x[1]), context.holder);
      break;
    default:
      break;
  }
  if (code == kCallNoFormForArity) return code;
  return LoadResourceCallValue(code, value, result, context.formatFlags);
}

}  // namespace

void CollectChainNeighbours(CZTBWork* work, std::vector<CZTBWork*>& out) {
  CZTBWork* from = ChainMember(work);
  if (from) CollectChainNeighboursInDirection(from, FollowsUpstream(work), out);
}

void CollectChainReach(CZTBWork* work, std::vector<CZTBWork*>& out) {
  CZTBWork* from = ChainMember(work);
  if (!from) return;
  std::set<CZTBWork*> seen;
  CollectReachInDirection(from, FollowsUpstream(work), seen, out);
}

bool EffectiveProductionTime(CZTBWork* work, int64_t& seconds) {
  if (!work) return false;
  seconds = RecordedProductionTime(work);
  if (seconds != 0 && seconds != INT_MAX) return true;
  return MasterProductionTimeEstimate(work, seconds);
}

bool CollectRemainingPathTimes(CZTBWork* work, int64_t accumulated, std::vector<int64_t>& totals) {
  if (!work) return false;
  RemainingPathWalk walk;
  return walk.Walk(work, accumulated, totals);
}

double OrderLeewayRatio(int64_t window, int64_t shortestPath) {
  const double a = static_cast<double>(window);
  const double f = static_cast<double>(shortestPath);
  if (window > 0) return (a - f) / std::max(a, f);
  if (window < 0) return shortestPath == 0 ? -DBL_MAX : a / f - 1.0;
  return -1.0;
}

void InstallWorkMeasureFunctions() {
  Func_GetNumCandidateResource::Install(&GetNumCandidateResourceBody);
  Func_GetNumProcessToGo::Install(&GetNumProcessToGoBody);
  Func_CalcRemainingProductionTime::Install(&CalcRemainingProductionTimeBody);
  Func_CalcRemainingTime::Install(&CalcRemainingTimeBody);
  Func_CalcOrderLeeway::Install(&CalcOrderLeewayBody);
  Func_GetApplicableSpec::Install(&GetApplicableSpecBody);
  Func_GetApplicableNumSpec::Install(&GetApplicableNumSpecBody);
  Func_GetProductionTime::Install(&GetProductionTimeBody);
  Func_BatchCounter::Install(&BatchCounterBody);
  Func_GetResourceByUseBomCode::Install(&GetResourceByUseBomCodeBody);
  Func_GetDispatchingEvalByUseBomCode::Install(&GetDispatchingEvalByUseBomCodeBody);
  Func_CalcInventory::Install(&CalcInventoryBody);
  Func_GetPeggedRate::Install(&GetPeggedRateBody);
  Func_CalcDeliveryCost::Install(&CalcDeliveryCostBody);
  for (int32_t id : {kIdNumCandidateResource, kIdNumProcessToGo, kIdRemainingProductionTime,
                     kIdRemainingTime, kIdOrderLeeway, kIdApplicableSpec, kIdApplicableNumSpec,
                     kIdProductionTime, kIdBatchCounter, kIdResourceByUseBomCode,
                     kIdDispatchingEvalByUseBomCode, kIdCalcInventory, kIdPeggedRate,
                     kIdDeliveryCost})
    RegisterResourceCallRoutine(id, &CallWorkMeasure);
}
