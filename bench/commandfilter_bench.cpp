// Figures of the working-list filters of a scheduling parameter: the order
// filter over 100,000 orders with 1,000,000 operations (both stages), and
// the operation filter over the same 1,000,000 operations, each with a
// simple comparison as its expression. Goal: one second per filter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "scheduling/commands/ztpcommand_lists.h"

namespace {

constexpr int kFilterOrders = 100000;
constexpr int kOperationsPerOrder = 10;
constexpr uint32_t kFilterValue = 50101;

struct FilterDocument {
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTPCommand* parameter = nullptr;
  std::vector<CZTObject*> orders;
  std::vector<CZTObject*> operations;

  FilterDocument() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    for (const auto& [number, code] : {std::pair<int32_t, const wchar_t*>{kZTBWork, L"Work"},
                                       {kZTBOrder, L"Order"},
                                       {kZTBItem, L"Item"},
                                       {kZTPDefaultSchedulingParameter, L"SchedulingParameter"}})
      root->LookupOrCreateClassDef(number, pool.Intern(code));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"N", kFilterValue, kValueTypeInt4, false, false);
    project = CZTBProject::From(root->CreateProject(L"P"));
    auto* table = new CZTObject(L"Orders", kZTBOrder);
    CZTObject::LinkChild(project, table);
    auto* item = new CZTBItem(L"Item");
    CZTObject::LinkChild(project, item);
    item->PutPropertyValue(kZTBItem_LowLevelCode, CZTValue(1), 0);
    orders.reserve(kFilterOrders);
    operations.reserve(static_cast<size_t>(kFilterOrders) * kOperationsPerOrder);
    for (int i = 0; i < kFilterOrders; ++i) {
      auto* order = new CZTBOrder(L"O");
      CZTObject::LinkChild(table, order);
      order->PutPropertyValue(kOrderProp_Item, CZTValue(item), 0);
      order->PutPropertyValue(kFilterValue, CZTValue(i), 0);
      orders.push_back(order);
      for (int k = 0; k < kOperationsPerOrder; ++k) {
        auto* work = new CZTBWork(L"Op");
        work->SetWorkType(kWorkTypeOperation);
        CZTObject::LinkChild(order, work);
        work->PutPropertyValue(kFilterValue, CZTValue(k), 0);
        operations.push_back(work);
      }
    }
    parameter = new CZTPCommand(L"Param", kZTPDefaultSchedulingParameter);
    CZTObject::LinkChild(project, parameter);
  }
  ~FilterDocument() { DestroyRootObject(); }

  void FillLists() {
    parameter->RemovePropertyValueAt(kCommand_OrderList, -1, false);
    parameter->RemovePropertyValueAt(kCommand_OperationList, -1, false);
    for (CZTObject* order : orders) parameter->PutPropertyValue(kCommand_OrderList, CZTValue(order), 0);
    for (CZTObject* operation : operations)
      parameter->PutPropertyValue(kCommand_OperationList, CZTValue(operation), 0);
  }
  template <class Step>
  Step* AddStep(uint32_t expressionProperty, const wchar_t* text) {
    auto* step = new Step(L"Filter");
    CZTObject::LinkChild(parameter, step);
    auto* expression = new CZTExpression();
    expression->CompileText(text);
    step->PutPropertyValue(expressionProperty, CZTValue(kValueTypeExpression, expression), 0);
    return step;
  }
};

void BM_FilterOrder(benchmark::State& state) {
  FilterDocument document;
  auto* step = document.AddStep<CZTPCommand_FilterOrder>(kCommand_WorkFilterExpression, L"ME.N >= 50000");
  for (auto _ : state) {
    state.PauseTiming();
    document.FillLists();
    state.ResumeTiming();
    step->Execute(document.parameter);
  }
  state.counters["orders_after"] =
      static_cast<double>(document.parameter->GetValueCount(kCommand_OrderList));
  state.counters["operations_after"] =
      static_cast<double>(document.parameter->GetValueCount(kCommand_OperationList));
}
BENCHMARK(BM_FilterOrder)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FilterOperation(benchmark::State& state) {
  FilterDocument document;
  auto* step =
      document.AddStep<CZTPCommand_FilterOperation>(kCommand_OperFilterExpression, L"ME.N < 5");
  for (auto _ : state) {
    state.PauseTiming();
    document.FillLists();
    state.ResumeTiming();
    step->Execute(document.parameter);
  }
  state.counters["operations_after"] =
      static_cast<double>(document.parameter->GetValueCount(kCommand_OperationList));
}
BENCHMARK(BM_FilterOperation)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
