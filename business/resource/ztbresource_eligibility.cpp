#include <algorithm>
#include <cfloat>
#include <vector>

#include "business/project/propertycache.h"
#include "business/project/propertycacheservices.h"
#include "business/project/ztbproject.h"
#include "business/project/ztbspec.h"
#include "business/resource/ztbresource.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr uint32_t kResValidConditionExpr = 148;
// Below this a numeric spec counts as equal to the bound.
constexpr double kNumSpecTolerance = 1e-6;

// Indexes 1-4, then the project's extended indexes (5-999, sorted, once each).
std::vector<int32_t> EligibilitySpecIndexes(uint32_t extendedID) {
  std::vector<int32_t> indexes = {1, 2, 3, 4};
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return indexes;
  std::vector<CZTValue> values;
  project->GetPropertyValues(extendedID, values);
  std::vector<int32_t> extended;
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeInt4 && value.GetInt4() >= 5 && value.GetInt4() <= 999)
      extended.push_back(value.GetInt4());
  std::sort(extended.begin(), extended.end());
  extended.erase(std::unique(extended.begin(), extended.end()), extended.end());
  indexes.insert(indexes.end(), extended.begin(), extended.end());
  return indexes;
}

struct OperationSpecs {
  CZTObject* operation = nullptr;
  NZTPropertyCache::NZTBOperationCache::CZTCustomInfo_Oper* cached = nullptr;
  bool useCache = false;
  CZTBPropertyCacheServices direct;

  // The spec object of index n, null for none.
  CZTObject* Spec(int32_t n) {
    if (!useCache) return direct.GetWorkSpec(operation, n);
    if (cached == nullptr) return nullptr;
    for (const auto& [spec, index] : cached->m_specs)
      if (index == n) return spec;
    return nullptr;
  }
  // The numeric spec of index n; has is false when the index is skipped.
  double NumSpec(int32_t n, bool& has) {
    has = true;
    if (!useCache) {
      const double value = direct.GetWorkNumSpec(operation, n);
      has = value != DBL_MAX;
      return value;
    }
    if (cached != nullptr)
      for (const auto& [number, index] : cached->m_numSpecs)
        if (index == n) return number;
    return 0.0;  // missing from the cache: tested as 0
  }
};

}  // namespace

bool CZTBResource::IsEligibleFor(CZTObject* operation, bool useCachedSpecs, bool checkValidCondition) const {
  if (checkValidCondition && !CheckValidCondition(operation)) return false;
  return CheckSpecs(operation, useCachedSpecs);
}

bool CZTBResource::CheckValidCondition(CZTObject* operation) const {
  std::vector<CZTValue> values;
  GetObjectPropertyValues(this, kResValidConditionExpr, values, true);
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeExpression) continue;
    auto* expression = dynamic_cast<CZTExpression*>(value.GetRecord());
    if (expression == nullptr || expression->GetCodeLength() == 0) continue;
    CZTValue result;
    const int32_t code = expression->Evaluate(operation, nullptr, const_cast<CZTBResource*>(this), result, 0);
    if (code >= 0 && !result.ToBool()) return false;
  }
  return true;
}

bool CZTBResource::CheckSpecs(CZTObject* operation, bool useCachedSpecs) const {
  OperationSpecs specs;
  specs.operation = operation;
  specs.useCache = useCachedSpecs;
  if (useCachedSpecs) specs.cached = GetOperCustomInfo(operation);

  for (int32_t n : EligibilitySpecIndexes(kZTBProject_ExtendedSpecIndexes)) {
    CZTObject* required = specs.Spec(n);
    if (required == nullptr) continue;
    const int32_t count = GetSpecCount(n);
    if (count < 0) return false;
    bool accepted = count == 0;  // no restriction on this index
    for (int32_t j = 0; j < count && !accepted; ++j) {
      // A missing value lifts the restriction.
      CZTBSpec* allowed = GetSpec(n, j);
      accepted = allowed == nullptr || static_cast<CZTObject*>(allowed) == required;
    }
    if (!accepted) return false;
  }

  for (int32_t n : EligibilitySpecIndexes(kZTBProject_ExtendedNumSpecIndexes)) {
    bool has = false;
    const double v = specs.NumSpec(n, has);
    if (!has) continue;
    const double max = GetNumSpecMax(n);
    const double min = GetNumSpecMin(n);
    if (max != DBL_MAX && v - max >= kNumSpecTolerance) return false;
    if (min != DBL_MAX && min - v >= kNumSpecTolerance) return false;
  }
  return true;
}
