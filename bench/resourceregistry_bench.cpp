// Figures of the resource's use-instruction registry with 100,000 placed
// instructions (start times spread with frequent ties): one remove and
// re-add at a random place, and each query at a random time.
#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr UTime kRegDay0 = 1798761600;  // 2027-01-01 00:00
constexpr int32_t kRegUses = 100000;
constexpr int32_t kRegSpread = 60;  // start every minute on average

struct RegistryWorld {
  CZTRootObject* root = nullptr;
  CZTBResource* resource = nullptr;
  std::vector<CZTBUseInstruction*> uses;

  RegistryWorld() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    const std::pair<int32_t, const wchar_t*> classes[] = {{kZTBResource, L"Resource"},
                                                          {kZTBWork, L"Work"},
                                                          {kZTBOrder, L"Order"},
                                                          {kZTBUseInstruction, L"UseInstruction"}};
    for (const auto& [number, code] : classes)
      root->LookupOrCreateClassDef(number, CZTStringPool::Instance().Intern(code));
    CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
    resource = new CZTBResource(L"R");
    CZTObject::LinkChild(project, resource);
    auto* order = new CZTBOrder(L"O");
    CZTObject::LinkChild(project, order);
    auto* task = new CZTBWork(L"T");
    task->SetWorkType(kWorkTypeProductionTask);
    task->SetAssignedState(kIsAssignedAssigned);
    CZTObject::LinkChild(order, task);
    std::mt19937 random(7u);
    std::uniform_int_distribution<int32_t> length(0, 3600);
    for (int32_t i = 0; i < kRegUses; ++i) {
      auto* use = new CZTBUseInstruction(L"U");
      use->SetObjectID(1000 + i);
      task->AddUseInstruction(use);
      // Two instructions share each start: ties are decided by id.
      const UTime start = kRegDay0 + (i / 2) * 2 * kRegSpread;
      use->SetSpans({start, start + length(random)}, {});
      resource->AddUseInstruction(use);
      uses.push_back(use);
    }
  }
  ~RegistryWorld() { DestroyRootObject(); }

  UTime End() const { return kRegDay0 + kRegUses * kRegSpread; }
};

RegistryWorld& Registry() {
  static RegistryWorld* world = new RegistryWorld;
  return *world;
}

void BM_RegistryRemoveAndAdd(benchmark::State& state) {
  RegistryWorld& world = Registry();
  std::mt19937 random(11u);
  std::uniform_int_distribution<size_t> pick(0, world.uses.size() - 1);
  for (auto _ : state) {
    CZTBUseInstruction* use = world.uses[pick(random)];
    world.resource->RemoveUseInstruction(use);
    world.resource->AddUseInstruction(use);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_RegistryRemoveAndAdd);

template <class Query>
void RunRegistryQuery(benchmark::State& state, Query query) {
  RegistryWorld& world = Registry();
  std::mt19937 random(13u);
  std::uniform_int_distribution<UTime> at(kRegDay0, world.End());
  for (auto _ : state) query(world, at(random));
  state.SetItemsProcessed(state.iterations());
}

void BM_RegistryFindStartIndex(benchmark::State& state) {
  RunRegistryQuery(state, [](RegistryWorld& world, UTime t) {
    int32_t index = 0;
    benchmark::DoNotOptimize(world.resource->FindStartIndex(t, index));
  });
}
BENCHMARK(BM_RegistryFindStartIndex);

void BM_RegistryFindEndIndex(benchmark::State& state) {
  RunRegistryQuery(state, [](RegistryWorld& world, UTime t) {
    int32_t index = 0;
    benchmark::DoNotOptimize(CZTBResource::FindEndIndex(world.resource->GetEndList(), t, index));
  });
}
BENCHMARK(BM_RegistryFindEndIndex);

void BM_RegistryFindFirstEndingAfter(benchmark::State& state) {
  RunRegistryQuery(state, [](RegistryWorld& world, UTime t) {
    benchmark::DoNotOptimize(world.resource->FindFirstEndingAfter(t, false, nullptr));
  });
}
BENCHMARK(BM_RegistryFindFirstEndingAfter);

void BM_RegistryFindLastStartingAtOrBefore(benchmark::State& state) {
  RunRegistryQuery(state, [](RegistryWorld& world, UTime t) {
    benchmark::DoNotOptimize(world.resource->FindLastStartingAtOrBefore(t, false, nullptr));
  });
}
BENCHMARK(BM_RegistryFindLastStartingAtOrBefore);

// Windows of one hour: about 60 instructions each.
void BM_RegistryInTimeRangeHour(benchmark::State& state) {
  CZTBResource::UseVector out;
  RunRegistryQuery(state, [&out](RegistryWorld& world, UTime t) {
    world.resource->GetUseInstructionsInTimeRange(t, t + 3600, out);
    benchmark::DoNotOptimize(out.data());
  });
}
BENCHMARK(BM_RegistryInTimeRangeHour);

void BM_RegistryOverlappingHour(benchmark::State& state) {
  CZTBResource::UseVector out;
  RunRegistryQuery(state, [&out](RegistryWorld& world, UTime t) {
    world.resource->GetUseInstructionsOverlapping(t, t + 3600, out);
    benchmark::DoNotOptimize(out.data());
  });
}
BENCHMARK(BM_RegistryOverlappingHour);

void BM_RegistryByEndTimeHour(benchmark::State& state) {
  CZTBResource::UseVector out;
  RunRegistryQuery(state, [&out](RegistryWorld& world, UTime t) {
    world.resource->GetUseInstructionListByEndTime(t, t + 3600, out);
    benchmark::DoNotOptimize(out.data());
  });
}
BENCHMARK(BM_RegistryByEndTimeHour);

void BM_RegistryEndingBy(benchmark::State& state) {
  RunRegistryQuery(state, [](RegistryWorld& world, UTime t) {
    benchmark::DoNotOptimize(world.resource->HasUseInstructionEndingBy(t, t + 3600, t + 1800));
  });
}
BENCHMARK(BM_RegistryEndingBy);

}  // namespace
