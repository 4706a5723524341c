#include <algorithm>
#include <cfloat>
#include <vector>

#include "business/project/propertycache.h"
#include "business/project/propertycacheservices.h"
#include "business/project/ztbproject.h"
#include "business/project/ztbspec.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr uint32_t kResValidConditionExpr = 148;
constexpr uint32_t kResFurnaceValidConditionExpr = 550;
constexpr uint32_t kResFurnaceValidConditionExprSetup = 1906;
constexpr uint32_t kResFurnaceValidConditionExprTeardown = 1907;
constexpr int32_t kResClassFurnaceResource1 = 2;
constexpr int32_t kResClassFurnaceResource4 = 5;
constexpr int32_t kResClassFurnaceResourceAny = 6;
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

bool RefersToOther(const CZTExpression& expression) {
  if (const CZTExpression_CompleteForm* complete = expression.GetCompleteForm()) {
    for (const ExpressionToken& token : complete->m_tokens)
      if ((token.rootFlags & kRootOTHER) != 0) return true;
    return false;
  }
  const CZTExpression_SimplifiedForm* simple = expression.GetSimplifiedForm();
  return simple != nullptr && (simple->m_token.rootFlags & kRootOTHER) != 0;
}

bool StartedWork(CZTObject* object) {
  const auto* work = dynamic_cast<const CZTBWork*>(object);
  return work != nullptr && work->IsStarted();
}

// The spec of the index from the work's cached information; null when none.
CZTObject* CachedWorkSpec(CZTObject* work, int32_t n) {
  auto* cached = work ? GetOperCustomInfo(work) : nullptr;
  if (cached == nullptr) return nullptr;
  for (const auto& [spec, index] : cached->m_specs)
    if (index == n) return spec;
  return nullptr;
}

// Exactly one of the two started: never together. Else every condition of
// the property must allow the pair.
bool FurnaceConditionsAllow(const CZTBResource* resource, uint32_t propertyID, CZTObject* work, CZTObject* other) {
  if (StartedWork(work) != StartedWork(other)) return false;
  std::vector<CZTValue> values;
  GetObjectPropertyValues(resource, propertyID, values, true);
  for (const CZTValue& value : values) {
    auto* expression =
        value.GetType() == kValueTypeExpression ? dynamic_cast<CZTExpression*>(value.GetRecord()) : nullptr;
    if (!EvaluateFurnaceCondition(expression, const_cast<CZTBResource*>(resource), work, other)) return false;
  }
  return true;
}

}  // namespace

bool EvaluateFurnaceCondition(CZTExpression* expression, CZTObject* resource, CZTObject* work, CZTObject* other) {
  if (expression == nullptr || expression->GetCodeLength() == 0) return true;
  if (RefersToOther(*expression)) {
    CZTValue result;
    return expression->Evaluate(work, other, resource, result, 0) >= 0 && result.ToBool();
  }
  CZTValue mine;
  CZTValue theirs;
  if (expression->Evaluate(work, nullptr, resource, mine, 0) < 0) return false;
  if (expression->Evaluate(other, nullptr, resource, theirs, 0) < 0) return false;
  if (mine.GetType() == kValueTypeFloat8 && theirs.GetType() == kValueTypeFloat8)
    return mine.GetFloat8() == theirs.GetFloat8();
  return CZTValue::Equals(mine, theirs);
}

bool CZTBResource::CanShareFurnaceBatch(CZTObject* work, CZTObject* other) const {
  const int32_t resClass = GetResClass();
  if (resClass >= kResClassFurnaceResource1 && resClass <= kResClassFurnaceResource4) {
    const int32_t n = resClass - kResClassFurnaceResource1 + 1;
    if (CachedWorkSpec(work, n) != CachedWorkSpec(other, n)) return false;
  } else if (resClass != kResClassFurnaceResourceAny) {
    return true;
  }
  return FurnaceConditionsAllow(this, kResFurnaceValidConditionExpr, work, other);
}

bool CZTBResource::CanShareFurnaceSetup(CZTObject* work, CZTObject* other) const {
  return FurnaceConditionsAllow(this, kResFurnaceValidConditionExprSetup, work, other);
}

bool CZTBResource::CanShareFurnaceTeardown(CZTObject* work, CZTObject* other) const {
  return FurnaceConditionsAllow(this, kResFurnaceValidConditionExprTeardown, work, other);
}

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
