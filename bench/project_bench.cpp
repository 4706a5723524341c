// Figures of the project object: reads of its member-held settings and typed
// getters, the placement engine's question whether a resource can have a
// setup (after the first call builds the set), and the change handler's scan
// of a broadcast of 1,000,000 property records that trigger no reaction.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "business/project/projectchangehandler.h"
#include "business/project/ztbproject.h"
#include "business/resource/resourcecreation.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

struct ProjectBenchDoc {
  ProjectBenchDoc() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->LookupOrCreateClassDef(kZTBResource, CZTStringPool::Instance().Intern(L"Resource"));
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
  }
  ~ProjectBenchDoc() { DestroyRootObject(); }
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

void BM_ProjectMemberHeldRead(benchmark::State& state) {
  ProjectBenchDoc doc;
  CZTValue bom;
  bom.SetEnum(1);
  doc.project->PutPropertyValue(kProject_BomLoop, bom, 1);
  const uint32_t ids[] = {kProject_BomLoop, kProject_DayStartTime, kProject_MultiSite,
                          kProject_SkipCalcLLC};
  size_t next = 0;
  CZTValue value;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.project->GetPropertyValue(ids[next & 3], value, 1));
    ++next;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProjectMemberHeldRead);

void BM_ProjectSettingsGetters(benchmark::State& state) {
  ProjectBenchDoc doc;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.project->GetZeroSetupTimeBetweenSameItems());
    benchmark::DoNotOptimize(doc.project->GetSetupTimeCalculation());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ProjectSettingsGetters);

void BM_ResourceMayHaveSetup(benchmark::State& state) {
  ProjectBenchDoc doc;
  auto* folder = new CZTObject(L"Resources", 0);
  CZTObject::LinkChild(doc.project, folder);
  folder->PutPropertyValue(kTableID, CZTValue(108), 0);
  CZTBResource* oven = CreateResourceOfType(doc.project, L"OVEN", kResourceTypeMain);
  doc.project->ResourceMayHaveSetup(oven);  // builds the set
  for (auto _ : state) benchmark::DoNotOptimize(doc.project->ResourceMayHaveSetup(oven));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResourceMayHaveSetup);

void BM_ChangeHandlerScanWithoutReaction(benchmark::State& state) {
  ProjectBenchDoc doc;
  constexpr int kRecords = 1000000;
  std::vector<std::unique_ptr<CZTObject>> objects;
  objects.reserve(1000);
  for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<CZTObject>(L"O", 0));
  // A user property nobody reacts to.
  constexpr uint16_t kQuietProperty = 50001;
  for (auto _ : state) {
    state.PauseTiming();
    auto changes = std::make_unique<CZTSynchroChangeSet>();
    for (int i = 0; i < kRecords; ++i)
      changes->AddObjectAction(objects[static_cast<size_t>(i % 1000)].get(), kQuietProperty);
    state.ResumeTiming();
    CZTBProjectChangeHandler handler(doc.project, changes.get());
    handler.Scan();
    benchmark::DoNotOptimize(handler.GetFlags().projectChanged);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ChangeHandlerScanWithoutReaction)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
