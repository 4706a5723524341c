// Figures of the expression language: how many typical formulas compile per
// second, and how many evaluations per second a compiled formula that reads
// properties and does arithmetic and comparison reaches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int kObjects = 64;

// A root with the built-in definitions and three user properties, and a few
// objects holding values in them.
struct ExpressionDocument {
  CZTRootObject* root = nullptr;
  std::vector<CZTObject*> objects;

  ExpressionDocument() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Qty", 50001, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"Rate", 50002, kValueTypeFloat8, false, false);
    root->RegisterPropertyDef(def, L"Limit", 50003, kValueTypeInt4, false, false);
    for (int i = 0; i < kObjects; ++i) {
      CZTObject* object = root->CreateObject((L"o" + std::to_wstring(i)).c_str(), 0, true, true);
      object->PutPropertyValue(50001, CZTValue(i), 0);
      object->PutPropertyValue(50002, CZTValue(1.5 + i), 0);
      object->PutPropertyValue(50003, CZTValue(40), 0);
      objects.push_back(object);
    }
  }
  ~ExpressionDocument() { DestroyRootObject(); }
  ExpressionDocument(const ExpressionDocument&) = delete;
  ExpressionDocument& operator=(const ExpressionDocument&) = delete;
};

// Formulas of the kinds users write in property settings and filters.
const wchar_t* const kFormulas[] = {
    L"Qty * Rate + 1",
    L"ME.Qty > 10 && ME.Rate < 20.5",
    L"If(Qty >= Limit, Qty - Limit, 0)",
    L"(Qty + 2) * 3 / Rate",
    L"Qty",
    L"2H + 30M",
    L"Abs(Rate - Qty) <= 1",
    L"Qty * 2 + Rate * 3 - Limit > 0 || Qty == 7",
};

void BM_CompileTypicalFormulas(benchmark::State& state) {
  ExpressionDocument document;
  const std::size_t count = std::size(kFormulas);
  for (const wchar_t* text : kFormulas) {
    CZTExpression check;
    if (check.CompileText(text) != 0) {
      state.SkipWithError("a formula does not compile");
      return;
    }
  }
  const std::vector<std::wstring> texts(std::begin(kFormulas), std::end(kFormulas));
  std::size_t next = 0;
  for (auto _ : state) {
    CZTExpression expression;
    benchmark::DoNotOptimize(expression.CompileText(texts[next]));
    if (++next == count) next = 0;
  }
  state.counters["compiles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompileTypicalFormulas);

void BM_EvaluatePropertyArithmetic(benchmark::State& state) {
  ExpressionDocument document;
  CZTExpression expression;
  if (expression.CompileText(L"Qty * 2 + Rate * 3 - Limit > 0") != 0) {
    state.SkipWithError("the formula does not compile");
    return;
  }
  CZTValue result;
  std::size_t next = 0;
  for (auto _ : state) {
    const int32_t code = expression.EvaluateEx(document.objects[next], nullptr, nullptr, nullptr,
                                               result, nullptr, 0, true);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(result);
    if (++next == document.objects.size()) next = 0;
  }
  state.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvaluatePropertyArithmetic);

}  // namespace
