#include <benchmark/benchmark.h>

#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// A two-value message as status texts and the message list use it.
void BM_FormatLangMessage2(benchmark::State& state) {
  CZTValue first;
  first.SetSymbol(CZTStringPool::Instance().Intern(L"Work_0001"));
  CZTValue second;
  second.SetInt4(42);
  for (auto _ : state) benchmark::DoNotOptimize(FormatLangMessage2(192, first, second));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatLangMessage2)->Iterations(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
