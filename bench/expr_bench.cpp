// Figures of the expression language: how many typical formulas compile per
// second, and how many evaluations per second a compiled formula that reads
// properties and does arithmetic and comparison reaches, beside a small
// dynamically typed tree-walker over per-object hash maps run in the same
// benchmark (ratio_to_reference above 1 is faster than it), and how many
// heap allocations one evaluation makes (counted by the global operator new
// below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

std::atomic<uint64_t> g_allocations{0};

void* CountedAllocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* CountedAllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto alignment = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* block = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded))
    return block;
  throw std::bad_alloc();
}

}  // namespace

// Every heap allocation of the program passes here, so a benchmark can
// count the allocations of the code it times.
void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return CountedAllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return CountedAllocateAligned(size, align);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace {

constexpr int kObjects = 64;

// CPU time of the calling thread: the machine may be shared, and wall time
// would count other programs' turns.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The reference evaluator: values typed at run time, properties found by
// name in a hash map per object, the formula a tree of nodes walked
// recursively.
struct DynamicValue {
  enum Kind { kInt, kReal, kBool } kind = kInt;
  union {
    int64_t i;
    double d;
    bool b;
  };
  DynamicValue() : i(0) {}
  static DynamicValue Int(int64_t v) { DynamicValue r; r.kind = kInt; r.i = v; return r; }
  static DynamicValue Real(double v) { DynamicValue r; r.kind = kReal; r.d = v; return r; }
  static DynamicValue Bool(bool v) { DynamicValue r; r.kind = kBool; r.b = v; return r; }
  double AsReal() const { return kind == kReal ? d : kind == kInt ? static_cast<double>(i) : b; }
};

using DynamicObject = std::unordered_map<std::string, DynamicValue>;

struct DynamicNode {
  enum Op { kConst, kProperty, kAdd, kSub, kMul, kGreater } op = kConst;
  DynamicValue constant;
  std::string name;
  std::unique_ptr<DynamicNode> left, right;

  DynamicValue Evaluate(const DynamicObject& object) const {
    switch (op) {
      case kConst:
        return constant;
      case kProperty: {
        auto found = object.find(name);
        return found == object.end() ? DynamicValue() : found->second;
      }
      default:
        break;
    }
    const DynamicValue a = left->Evaluate(object);
    const DynamicValue b = right->Evaluate(object);
    const bool ints = a.kind == DynamicValue::kInt && b.kind == DynamicValue::kInt;
    switch (op) {
      case kAdd:
        return ints ? DynamicValue::Int(a.i + b.i) : DynamicValue::Real(a.AsReal() + b.AsReal());
      case kSub:
        return ints ? DynamicValue::Int(a.i - b.i) : DynamicValue::Real(a.AsReal() - b.AsReal());
      case kMul:
        return ints ? DynamicValue::Int(a.i * b.i) : DynamicValue::Real(a.AsReal() * b.AsReal());
      case kGreater:
        return DynamicValue::Bool(ints ? a.i > b.i : a.AsReal() > b.AsReal());
      default:
        return DynamicValue();
    }
  }
};

std::unique_ptr<DynamicNode> Leaf(const char* name) {
  auto node = std::make_unique<DynamicNode>();
  node->op = DynamicNode::kProperty;
  node->name = name;
  return node;
}
std::unique_ptr<DynamicNode> Leaf(int64_t value) {
  auto node = std::make_unique<DynamicNode>();
  node->constant = DynamicValue::Int(value);
  return node;
}
std::unique_ptr<DynamicNode> Node(DynamicNode::Op op, std::unique_ptr<DynamicNode> left,
                                  std::unique_ptr<DynamicNode> right) {
  auto node = std::make_unique<DynamicNode>();
  node->op = op;
  node->left = std::move(left);
  node->right = std::move(right);
  return node;
}

// Qty * 2 + Rate * 3 - Limit > 0, over the same values as the objects.
// Answers evaluations per second.
double ReferenceEvaluationsPerSecond() {
  using N = DynamicNode;
  const auto formula =
      Node(N::kGreater,
           Node(N::kSub,
                Node(N::kAdd, Node(N::kMul, Leaf("Qty"), Leaf(int64_t{2})),
                     Node(N::kMul, Leaf("Rate"), Leaf(int64_t{3}))),
                Leaf("Limit")),
           Leaf(int64_t{0}));
  std::vector<DynamicObject> objects(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    objects[i]["Qty"] = DynamicValue::Int(i);
    objects[i]["Rate"] = DynamicValue::Real(1.5 + i);
    objects[i]["Limit"] = DynamicValue::Int(40);
  }
  constexpr int kRounds = 4000000;
  const double start = ThreadSeconds();
  int trues = 0;
  for (int n = 0; n < kRounds; ++n) {
    const DynamicValue result = formula->Evaluate(objects[n % kObjects]);
    trues += result.b ? 1 : 0;
    benchmark::DoNotOptimize(trues);
  }
  return kRounds / (ThreadSeconds() - start);
}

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
  const double referenceRate = ReferenceEvaluationsPerSecond();
  CZTValue result;
  std::size_t next = 0;
  const uint64_t allocationsBefore = g_allocations.load(std::memory_order_relaxed);
  const double start = ThreadSeconds();
  for (auto _ : state) {
    const int32_t code = expression.EvaluateEx(document.objects[next], nullptr, nullptr, nullptr,
                                               result, nullptr, 0, true);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(result);
    if (++next == document.objects.size()) next = 0;
  }
  const double seconds = ThreadSeconds() - start;
  const double evaluations = static_cast<double>(state.iterations());
  state.counters["evaluations/s"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
  state.counters["allocs_per_eval"] =
      static_cast<double>(g_allocations.load(std::memory_order_relaxed) - allocationsBefore) /
      evaluations;
  state.counters["ref_evaluations/s"] = referenceRate;
  state.counters["ratio_to_reference"] = evaluations / seconds / referenceRate;
}
BENCHMARK(BM_EvaluatePropertyArithmetic);

}  // namespace
