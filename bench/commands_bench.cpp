// Figures of the command framework: a scheduling parameter of 1,000 empty
// steps run 1,000 times (per-step cost of the container algorithm), and
// 1,000,000 inherited look-ups of a setting held three levels up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "scheduling/commands/ztpcommand.h"

namespace {

constexpr uint32_t kBenchSetting = 50101;

// A project with its message list and a scheduling parameter below it.
struct CommandDocument {
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;

  CommandDocument() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTOMessage, pool.Intern(L"Message"));
    root->LookupOrCreateClassDef(kZTPCommandObject, pool.Intern(L"Command"));
    root->LookupOrCreateClassDef(kZTPDefaultSchedulingParameter,
                                 pool.Intern(L"SchedulingParameter"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"BenchSetting", kBenchSetting, kValueTypeInt4, false, false);
    project = CZTBProject::From(root->CreateProject(L"P"));
    project->CreateChildOfClass(L"Message", 0, kZTOMessage, true, true);
  }
  ~CommandDocument() { DestroyRootObject(); }

  IZTPCommand* Make(CZTObject* parent, const wchar_t* code, int32_t classNumber) {
    return AsCommand(parent->CreateChildOfClass(code, 0, classNumber, true, true));
  }
};

// Steps without a name log nothing, so the figure is the framework's own:
// condition, stack, loop settings, caching switch and the children loop.
void BM_RunEmptySteps(benchmark::State& state) {
  CommandDocument document;
  IZTPCommand* parameter = document.Make(document.project, L"", kZTPDefaultSchedulingParameter);
  constexpr int kSteps = 1000;
  constexpr int kRuns = 1000;
  for (int i = 0; i < kSteps; ++i) document.Make(parameter, L"", kZTPCommandObject);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns; ++run) parameter->Execute(nullptr);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["us_per_step"] = seconds * 1e6 / (kSteps * kRuns);
  }
  state.SetItemsProcessed(static_cast<int64_t>(kSteps) * kRuns);
}
BENCHMARK(BM_RunEmptySteps)->Iterations(1)->Unit(benchmark::kMillisecond);

// step (76) < inner (77) < middle (77) < outer (77, holds the setting).
void BM_InheritedLookupThreeLevels(benchmark::State& state) {
  CommandDocument document;
  IZTPCommand* outer = document.Make(document.project, L"Outer", kZTPDefaultSchedulingParameter);
  IZTPCommand* middle = document.Make(outer, L"Middle", kZTPDefaultSchedulingParameter);
  IZTPCommand* inner = document.Make(middle, L"Inner", kZTPDefaultSchedulingParameter);
  IZTPCommand* step = document.Make(inner, L"Step", kZTPCommandObject);
  outer->PutPropertyValue(kBenchSetting, CZTValue(7), 0);
  constexpr int kLookups = 1000000;
  for (auto _ : state) {
    int64_t sum = 0;
    CZTValue value;
    for (int i = 0; i < kLookups; ++i) {
      if (IZTPCommand::GetInheritedProperty(step, kBenchSetting, value, false) == outer)
        sum += value.GetInt4();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLookups);
}
BENCHMARK(BM_InheritedLookupThreeLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
