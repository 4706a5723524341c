// Figures of work trees: 10,000 orders of 10 operations chained by pegs
// (each operation with 3 tasks, 2 inputs and 1 output): building them, the
// cached order look-up over every work, the tree collectors (and whether
// they still allocate once warm), and deleting the trees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/order/ztbpeg.h"
#include "business/project/ztbproject.h"
#include "business/work/workvectorpool.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int kOrders = 10000;
constexpr int kOperationsPerOrder = 10;

double WorkMillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

size_t PoolAllocations() {
  return PooledVector<CZTObject>::AllocatedCount() + PooledVector<CZTBWork>::AllocatedCount() +
         PooledVector<CZTBInputWorkInstruction>::AllocatedCount() +
         PooledVector<CZTBOutputWorkInstruction>::AllocatedCount();
}

struct WorkDocument {
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTBItem* item = nullptr;
  std::vector<CZTBWork*> orders;
  std::vector<CZTBWork*> works;
  int32_t nextID = 1000000;

  WorkDocument() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBWork, L"Work"},         {kZTBOrder, L"Order"},
        {kZTBItem, L"Item"},         {kZTBInputInstruction, L"InputInstruction"},
        {kZTBOutputInstruction, L"OutputInstruction"}, {kZTBUseInstruction, L"UseInstruction"},
        {kZTBPeg, L"Peg"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    project = CZTBProject::From(root->CreateProject(L"P"));
    item = new CZTBItem(L"I");
    CZTObject::LinkChild(project, item);
  }
  ~WorkDocument() { DestroyRootObject(); }

  CZTBWork* Work(const wchar_t* code, int32_t type, CZTObject* parent) {
    auto* work = new CZTBWork(code);
    work->SetObjectID(nextID++);
    work->SetWorkType(type);
    CZTObject::LinkChild(parent, work);
    works.push_back(work);
    return work;
  }

  void Build() {
    for (int o = 0; o < kOrders; ++o) {
      auto* order = new CZTBOrder(L"O");
      order->SetObjectID(nextID++);
      CZTObject::LinkChild(project, order);
      orders.push_back(order);
      CZTBOutputWorkInstruction* previous = nullptr;
      for (int k = 0; k < kOperationsPerOrder; ++k) {
        CZTBWork* op = Work(L"Op", kWorkTypeOperation, order);
        for (int32_t type : {kWorkTypeSetupTask, kWorkTypeProductionTask, kWorkTypeTeardownTask}) {
          CZTBWork* task = Work(L"T", type, op);
          auto* use = new CZTBUseInstruction();
          use->SetObjectID(nextID++);
          task->AddUseInstruction(use);
        }
        CZTBInputWorkInstruction* inputs[2];
        for (CZTBInputWorkInstruction*& input : inputs) {
          input = new CZTBInputWorkInstruction();
          input->SetObjectID(nextID++);
          op->AddInputInstruction(input);
          input->SetItem(item, false);
          input->SetQty(10);
        }
        auto* output = new CZTBOutputWorkInstruction();
        output->SetObjectID(nextID++);
        op->AddOutputInstruction(output);
        output->SetItem(item, false);
        output->SetQty(10);
        if (previous != nullptr) {
          auto* peg = new CZTBPeg(L"I");
          peg->SetObjectID(nextID++);
          peg->SetPegType(kPegTypeInternal);
          peg->SetLeftInstruction(previous);
          peg->SetRightInstruction(inputs[0]);
          peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(10.0), 1);
          previous->AddPeg(peg, 0);
          inputs[0]->AddPeg(peg, 0);
        }
        previous = output;
      }
    }
  }
};

void BM_WorkTrees(benchmark::State& state) {
  for (auto _ : state) {
    WorkDocument document;
    auto start = std::chrono::steady_clock::now();
    document.Build();
    const double buildMs = WorkMillisecondsSince(start);

    // Cached order look-up: the first pass fills the caches.
    size_t found = 0;
    for (CZTBWork* work : document.works) found += work->GetOrder() != nullptr;
    constexpr int kPasses = 20;
    start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < kPasses; ++pass)
      for (CZTBWork* work : document.works) found += work->GetOrder() != nullptr;
    const double orderMs = WorkMillisecondsSince(start);
    benchmark::DoNotOptimize(found);

    // Collectors: one warm-up walk, then timed walks counting new vectors.
    std::vector<CZTBWork*> operations;
    std::vector<CZTObject*> pegs;
    std::vector<CZTBUseInstruction*> uses;
    operations.reserve(kOperationsPerOrder * 2);
    pegs.reserve(kOperationsPerOrder * 4);
    uses.reserve(kOperationsPerOrder * 4);
    auto walk = [&] {
      for (CZTBWork* order : document.orders) {
        operations.clear();
        pegs.clear();
        uses.clear();
        order->CollectOperationsRecursive(operations, true);
        order->CollectInputLeftPegsRecursive(pegs);
        order->CollectUseInstructionsRecursive(uses);
      }
    };
    walk();
    const size_t allocationsBefore = PoolAllocations();
    start = std::chrono::steady_clock::now();
    walk();
    const double collectMs = WorkMillisecondsSince(start);
    const size_t allocationsAfter = PoolAllocations();

    start = std::chrono::steady_clock::now();
    for (CZTBWork*& order : document.orders) CZTBWork::DeleteWorkTree(order);
    const double deleteMs = WorkMillisecondsSince(start);

    const double lookups = static_cast<double>(document.works.size()) * kPasses;
    state.counters["build_ms"] = buildMs;
    state.counters["getorder_per_s"] = lookups / (orderMs / 1000.0);
    state.counters["collect_ms"] = collectMs;
    state.counters["collect_new_vectors"] = static_cast<double>(allocationsAfter - allocationsBefore);
    state.counters["delete_ms"] = deleteMs;
    state.counters["works"] = static_cast<double>(document.works.size());
  }
}
BENCHMARK(BM_WorkTrees)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
