// The property rules as import and automation ask them: one question per
// imported cell or automation write, over mixed classes and properties.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/rights/propertytargets.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

struct RulesDocument {
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  std::vector<std::pair<CZTObject*, uint32_t>> questions;

  RulesDocument() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTOClassDef, L"ClassDef"}, {kZTOPropertyDef, L"PropertyDef"}, {kZTOObject, L"Object"},
        {kZTBProject, L"Project"},   {kZTBResource, L"Resource"},       {kZTBWork, L"Work"},
        {kZTBOrder, L"Order"},       {kZTBItem, L"Item"},               {26, L"IntegratedMaster"},
        {kZTIDBIO, L"DBIO"},         {129, L"ExpressionRepository"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    CZTPropertyDef* def = nullptr;
    for (uint32_t id = 50001; id <= 50010; ++id)
      root->RegisterPropertyDef(def, (L"User" + std::to_wstring(id)).c_str(), id,
                                id % 2 ? kValueTypeInt4 : kValueTypeSymbol, false, id % 5 == 0);
    project = CZTBProject::From(root->CreateProject(L"Project"));
    std::vector<CZTObject*> objects;
    for (const auto& [number, code] : classes) {
      if (number == kZTOClassDef || number == kZTOPropertyDef || number == kZTBProject) continue;
      for (int i = 0; i < 20; ++i) {
        auto* object = new CZTObject((std::wstring(code) + std::to_wstring(i)).c_str(), number);
        CZTObject::LinkChild(project, object);
        if (number == kZTBOrder) object->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(i % 10)), 0);
        objects.push_back(object);
      }
    }
    const uint32_t ids[] = {kZTOObject_Code, kDisplayString, kDisplayAlias, 11,   1188, 1203, 1252,
                            3579,            610,            1492,          31,   50001, 50002, 50005,
                            50008,           4151,           3667,          2004, 1552, 616};
    for (size_t i = 0; i < objects.size(); ++i)
      for (size_t k = 0; k < std::size(ids); ++k)
        if ((i + k) % 3 == 0) questions.emplace_back(objects[i], ids[k]);
  }
  ~RulesDocument() { DestroyRootObject(); }
};

void BM_IsPropertyEditable(benchmark::State& state) {
  RulesDocument doc;
  size_t next = 0;
  for (auto _ : state) {
    const auto& [object, id] = doc.questions[next];
    benchmark::DoNotOptimize(IsPropertyEditable(object, id, nullptr));
    if (++next == doc.questions.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsPropertyEditable)->Iterations(1000000)->Unit(benchmark::kMillisecond);

void BM_GetPropertyTargetClassID(benchmark::State& state) {
  RulesDocument doc;
  size_t next = 0;
  for (auto _ : state) {
    const auto& [object, id] = doc.questions[next];
    benchmark::DoNotOptimize(GetPropertyTargetClassID(object, id, -1));
    if (++next == doc.questions.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetPropertyTargetClassID)->Iterations(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
