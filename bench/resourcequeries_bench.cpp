// Figures of the resource and work functions as dispatching rules call them
// from formulas on one core: the use instructions starting in a one-day
// window of a resource holding 100,000 of them (with and without a
// condition), the free share of a resource over a day, and the order
// leeway of the first operation of a chain of 1,000 (its remaining-time
// caches cleared before each call).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "business/calendar/sparetimelist.h"
#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr UTime kQueryDay0 = 1798761600;  // 2027-01-01 00:00
constexpr int32_t kQueryUses = 100000;
constexpr int32_t kQueryUseLength = 600;
constexpr uint32_t kQueryRes = 50901, kQueryFrom = 50902, kQueryTo = 50903;
constexpr int32_t kChainLength = 1000;
constexpr uint32_t kLeewayCacheId = 2917;

// A project with one resource holding back-to-back use instructions and a
// capacity of 8:00-17:00 each day, and a holder object for the formulas.
struct QueryWorld {
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTBResource* resource = nullptr;
  CZTObject* me = nullptr;
  std::vector<CZTBWork*> chain;

  QueryWorld() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBResource, L"Resource"}, {kZTBWork, L"Work"}, {kZTBOrder, L"Order"},
        {kZTBItem, L"Item"}, {kZTBInputInstruction, L"InputInstruction"},
        {kZTBOutputInstruction, L"OutputInstruction"}, {kZTBUseInstruction, L"UseInstruction"},
        {kZTBPeg, L"Peg"}};
    for (const auto& [number, code] : classes)
      root->LookupOrCreateClassDef(number, CZTStringPool::Instance().Intern(code));
    project = CZTBProject::From(root->CreateProject(L"P"));
    project->PutPropertyValue(kProject_SchedulingStartTime, CZTValue::FromTime(kQueryDay0), 0);
    project->PutPropertyValue(kProject_SchedulingEndTime,
                              CZTValue::FromTime(kQueryDay0 + 800 * 86400), 0);
    project->EvaluateTimeSettings();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Res", kQueryRes, kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"From", kQueryFrom, kValueTypeTime, false, false);
    root->RegisterPropertyDef(def, L"To", kQueryTo, kValueTypeTime, false, false);
    resource = new CZTBResource(L"R");
    CZTObject::LinkChild(project, resource);
    auto* order = new CZTBOrder(L"O");
    CZTObject::LinkChild(project, order);
    auto* task = new CZTBWork(L"T");
    task->SetWorkType(kWorkTypeProductionTask);
    CZTObject::LinkChild(order, task);
    for (int32_t i = 0; i < kQueryUses; ++i) {
      auto* use = new CZTBUseInstruction(L"U");
      use->SetObjectID(1000 + i);
      task->AddUseInstruction(use);
      const UTime start = kQueryDay0 + i * kQueryUseLength;
      use->SetSpans({start, start + kQueryUseLength}, {});
      resource->AddUseInstruction(use);
    }
    FillDailyCapacity(resource->GetOriginalSpareTimeList(), 1.0);
    FillDailyCapacity(resource->GetSpareTimeList(), 1.0);
    me = new CZTObject(L"me", 0);
    CZTObject::LinkChild(project, me);
    me->PutPropertyValue(kQueryRes, CZTValue(static_cast<CZTObject*>(resource)), 0);
    me->PutPropertyValue(kQueryFrom, CZTValue::FromTime(kQueryDay0 + 300 * 86400), 0);
    me->PutPropertyValue(kQueryTo, CZTValue::FromTime(kQueryDay0 + 301 * 86400), 0);
    BuildChain(order);
  }
  ~QueryWorld() { DestroyRootObject(); }

  static void FillDailyCapacity(SpareTimeList& list, double value) {
    ClearSpareTimeList(list);
    auto add = [&](double v, UTime s, UTime e, int32_t days) {
      auto block = std::make_unique<SpareTimeBlock>();
      block->value = v;
      for (int32_t d = 0; d < days; ++d) block->InsertInterval(s + d * 86400, e + d * 86400);
      block->Recompute();
      list.Blocks().push_back(std::move(block));
    };
    add(kSpareTimeGuardValue, kSpareTimeHeadGuardStart, kQueryDay0, 1);
    add(value, kQueryDay0 + 8 * 3600, kQueryDay0 + 17 * 3600, 800);
    add(kSpareTimeGuardValue, kQueryDay0 + 800 * 86400, kSpareTimeTailGuardEnd, 1);
  }

  // Operations joined output to input by pegs, each with a production task
  // of one hour.
  void BuildChain(CZTBOrder* order) {
    order->PutPropertyValue(kOrderProp_LET, CZTValue::FromTime(kQueryDay0 + 2000 * 3600), 0);
    CZTBOutputWorkInstruction* previous = nullptr;
    for (int32_t i = 0; i < kChainLength; ++i) {
      auto* item = new CZTBItem(L"I");
      CZTObject::LinkChild(project, item);
      auto* op = new CZTBWork(L"Op");
      op->SetWorkType(kWorkTypeOperation);
      op->SetAssignmentDirection(kWorkAssignmentDirectionForward);
      CZTObject::LinkChild(order, op);
      auto* task = new CZTBWork(L"P");
      task->SetWorkType(kWorkTypeProductionTask);
      CZTObject::LinkChild(op, task);
      auto* use = new CZTBUseInstruction(L"U");
      task->AddUseInstruction(use);
      use->PutPropertyValue(kZTBUseInstruction_TotalUseTime, CZTValue::FromTimeSpan(3600), 0);
      if (previous) {
        auto* input = new CZTBInputWorkInstruction();
        op->AddInputInstruction(input);
        input->SetItem(item, true);
        previous->CreatePeg(input, 0, 1.0, nullptr, false);
      }
      previous = new CZTBOutputWorkInstruction();
      op->AddOutputInstruction(previous);
      previous->SetItem(item, true);
      chain.push_back(op);
    }
    chain.front()->PutPropertyValue(219, CZTValue::FromTime(kQueryDay0), 0);  // Work_TotalUEST
  }
};

QueryWorld& World() {
  static QueryWorld* world = new QueryWorld;
  return *world;
}

void RunFormula(benchmark::State& state, const wchar_t* text) {
  QueryWorld& world = World();
  CZTExpression expression;
  if (expression.CompileText(text) < 0) {
    state.SkipWithError("the formula does not compile");
    return;
  }
  CZTValue value;
  for (auto _ : state) {
    value.Reset();
    expression.EvaluateEx(world.me, nullptr, nullptr, nullptr, value, nullptr, 0, false);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_UseInstListByStartTimeOneDay(benchmark::State& state) {
  RunFormula(state, L"GetUseInstListByStartTime(ME.Res, ME.From, ME.To)");
}
BENCHMARK(BM_UseInstListByStartTimeOneDay);

void BM_UseInstListByStartTimeIFOneDay(benchmark::State& state) {
  RunFormula(state, L"GetUseInstListByStartTimeIF(ME.Res, ME.From, ME.To, 1==1)");
}
BENCHMARK(BM_UseInstListByStartTimeIFOneDay);

void BM_ResourceLoadOneDay(benchmark::State& state) {
  RunFormula(state, L"ResourceLoad(ME.Res, ME.From, ME.To)");
}
BENCHMARK(BM_ResourceLoadOneDay);

void BM_CalcOrderLeewayChainOf1000(benchmark::State& state) {
  QueryWorld& world = World();
  CZTExpression expression;
  if (expression.CompileText(L"CalcOrderLeeway(ME)") < 0) {
    state.SkipWithError("the formula does not compile");
    return;
  }
  CZTValue value;
  for (auto _ : state) {
    state.PauseTiming();
    for (CZTBWork* op : world.chain) op->RemovePropertyValueAt(kLeewayCacheId, 1, false);
    state.ResumeTiming();
    value.Reset();
    expression.EvaluateEx(world.chain.front(), nullptr, nullptr, nullptr, value, nullptr, 0, false);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
  // 1,000 hours of path in a window of 2,000: 0.5.
  state.counters["leeway"] = value.GetType() == kValueTypeFloat8 ? value.GetFloat8() : -9.0;
}
BENCHMARK(BM_CalcOrderLeewayChainOf1000);

}  // namespace
