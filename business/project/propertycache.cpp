#include "business/project/propertycache.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <memory>

#include "business/project/ztbgroup.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/util/scopedcriticalsection.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

using namespace NZTPropertyCache;

namespace {

std::atomic<CZTPropertyCacheServices*> g_services{nullptr};
std::atomic<CZTPropertyCacheServices*> g_defaultServices{nullptr};

CZTPropertyCacheServices* CurrentServices() {
  CZTPropertyCacheServices* services = g_services.load(std::memory_order_acquire);
  return services != nullptr ? services : g_defaultServices.load(std::memory_order_acquire);
}

// TableID of the project's task-master container.
constexpr int32_t kTaskMasterContainerTableID = 131;
// Order type of an inventory order plan.
constexpr int32_t kOrderTypeInventoryPlan = 8;
// Valid range of an inventory level's time.
constexpr UTime kFirstValidLevelTime = 86400;
constexpr UTime kLastValidLevelTime = 2147397247;
constexpr double kQuantityEpsilon = 0.000001;

CZTBProject* ActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

const CZTValue* DefinitionDefault(const CZTPropertyDef* def) {
  if (def == nullptr || def->GetStatusFlag() == kDeleted) return nullptr;
  const CZTValue* value = def->GetDefaultValue();
  return (value != nullptr && value->GetType() != kValueTypeNotSpecified) ? value : nullptr;
}

// The object's first value of the property, else the default of its
// definition in the project, else in the root. The result borrows.
bool ReadSetting(const CZTObject* object, uint32_t propertyID, CZTValue& out) {
  if (object->GetValueCount(propertyID) > 0 && object->GetPropertyValue(propertyID, out, 1) &&
      out.GetType() != kValueTypeNotSpecified)
    return true;
  const CZTValue* fallback = nullptr;
  if (CZTBProject* project = ActiveProject()) fallback = DefinitionDefault(project->FindPropertyDef(propertyID));
  if (fallback == nullptr) {
    if (CZTRootObject* root = GetRootObject()) fallback = DefinitionDefault(root->GetPropertyDef(propertyID, false));
  }
  if (fallback == nullptr) return false;
  out = *fallback;
  return true;
}

int32_t ReadInt(const CZTObject* object, uint32_t propertyID, int32_t none) {
  CZTValue value;
  return ReadSetting(object, propertyID, value) ? value.GetInt4() : none;
}

// A suspend maximum where 0 and unset mean no limit.
int32_t ReadSuspendMax(const CZTObject* object, uint32_t propertyID) {
  const int32_t value = ReadInt(object, propertyID, INT_MAX);
  return value == 0 ? INT_MAX : value;
}

// An owned deep copy of the setting; empty when none.
void ReadSettingCopy(const CZTObject* object, uint32_t propertyID, CZTValue& target) {
  CZTValue value;
  if (ReadSetting(object, propertyID, value)) CZTValue::Clone(target, value, false);
}

// A quantity counts when it is set (not the unset real) and at least 1e-6.
bool QuantityCounts(const CZTValue& value) {
  double quantity = 0;
  if (value.GetType() == kValueTypeFloat8)
    quantity = value.GetFloat8();
  else if (value.GetType() == kValueTypeInt4 && value.GetInt4() != INT_MAX)
    quantity = value.GetInt4();
  else
    return false;
  return quantity != DBL_MAX && quantity >= kQuantityEpsilon;
}

bool IsValidLevelTime(UTime time) { return time >= kFirstValidLevelTime && time <= kLastValidLevelTime; }

// The level's time expression evaluated for the item; an expression that
// fails to evaluate gives no valid time.
bool LevelTimeIsValid(CZTObject* item, CZTBProject* project, const CZTValue& expression) {
  if (expression.GetType() == kValueTypeTime) return IsValidLevelTime(expression.GetInt4());
  if (expression.GetType() != kValueTypeExpression || expression.GetRecord() == nullptr) return false;
  // A private copy: evaluation may prepare the form, and the definition's
  // default is shared.
  CZTExpression copy(*static_cast<const CZTExpression*>(expression.GetRecord()));
  CZTValue result;
  if (copy.Evaluate(item, nullptr, project, result, 0) != 0) return false;
  return result.GetType() == kValueTypeTime && IsValidLevelTime(result.GetInt4());
}

CZTPropertyCacheServices& RequireServices(const char* what) {
  CZTPropertyCacheServices* services = CurrentServices();
  if (services == nullptr)
    throw CZTPropertyCacheError(std::string("the ") + what +
                                " cache needs the business classes, which are not installed");
  return *services;
}

void ReadObjects(const CZTObject* object, uint32_t propertyID, std::vector<CZTObject*>& out) {
  std::vector<CZTValue> values;
  object->GetPropertyValues(propertyID, values);
  for (const CZTValue& value : values)
    out.push_back(value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
}

void ReadInts(const CZTObject* object, uint32_t propertyID, std::vector<int32_t>& out) {
  std::vector<CZTValue> values;
  object->GetPropertyValues(propertyID, values);
  for (const CZTValue& value : values) out.push_back(value.GetInt4());
}

// ---- Builders -------------------------------------------------------------

void Build(CZTObject* resource, NZTBResourceCache::CZTCustomInfo_Resource& cache) {
  cache.CollectGroupMembers(resource);
  ReadSettingCopy(resource, kZTBResource_StartEndTimeRoundUnit, cache.m_roundUnit);
  cache.m_setupSuspendTimeMax = ReadSuspendMax(resource, kZTBResource_SetupSuspendTimeMax);
  cache.m_productionSuspendTimeMax = ReadSuspendMax(resource, kZTBResource_ProductionSuspendTimeMax);
  cache.m_teardownSuspendTimeMax = ReadSuspendMax(resource, kZTBResource_TeardownSuspendTimeMax);
  cache.m_prodAndSetupSuspendTimeMax = ReadInt(resource, kZTBResource_ProdAndSetupSuspendTimeMax, INT_MAX);
  cache.m_prodAndTeardownSuspendTimeMax =
      ReadInt(resource, kZTBResource_ProdAndTeardownSuspendTimeMax, INT_MAX);
  const int32_t split = ReadInt(resource, kRes_SplitOperSuspendTimeMax, INT_MAX);
  cache.m_splitOperSuspendTimeMax = split < 0 ? 0 : split;
  cache.m_resClass = ReadInt(resource, kZTBResource_ResClass, 0);
  ReadSettingCopy(resource, kZTBResource_AllowedStartTimeProdTask, cache.m_allowedStartTimeProdTask);
  ReadSettingCopy(resource, kZTBResource_AllowedStartDayProdTask, cache.m_allowedStartDayProdTask);
}

bool IsInventoryTarget(CZTObject* item, CZTBProject* project) {
  CZTValue value;
  if (ReadSetting(item, kZTBItem_InventoryMin, value) && QuantityCounts(value)) return true;
  static constexpr uint32_t kLevels[3][2] = {
      {kZTBItem_InventoryMin2, kZTBItem_InventoryMin2TimeExpr},
      {kZTBItem_InventoryMin3, kZTBItem_InventoryMin3TimeExpr},
      {kZTBItem_TargetInventoryMin, kZTBItem_TargetInventoryMinTimeExpr}};
  for (const auto& level : kLevels) {
    CZTValue quantity;
    CZTValue expression;
    if (ReadSetting(item, level[0], quantity) && QuantityCounts(quantity) &&
        ReadSetting(item, level[1], expression) && LevelTimeIsValid(item, project, expression))
      return true;
  }
  std::vector<CZTObject*> orders;
  ReadObjects(item, kOrder_Item_Rev, orders);
  for (CZTObject* order : orders) {
    if (order != nullptr && ReadInt(order, kZTBOrder_OrderType, INT_MAX) == kOrderTypeInventoryPlan)
      return true;
  }
  return false;
}

void Build(CZTObject* item, NZTBItemCache::CZTCustomInfo_Item& cache, CZTBProject* project) {
  cache.CollectGroupMembers(item);
  cache.m_isInventoryTarget = IsInventoryTarget(item, project) ? 1 : 0;
}

void Build(CZTObject* spec, NZTBSpecCache::CZTCustomInfo_Spec& cache) { cache.CollectGroupMembers(spec); }

void Build(CZTObject* projectObject, NZTBProjectCache::CZTCustomInfo_Project& cache) {
  auto* project = dynamic_cast<CZTBProject*>(projectObject);
  if (project == nullptr) throw CZTPropertyCacheError("the project cache is asked of an object that is no project");
  std::vector<int32_t> numSpecIndexes;
  ReadInts(project, kZTBProject_ExtendedNumSpecIndexes, numSpecIndexes);
  cache.m_numSpecCount = 4 + static_cast<int32_t>(numSpecIndexes.size());

  std::vector<CZTObject*> children;
  project->GetChildList(children);
  for (CZTObject* container : children) {
    CZTValue tableID;
    if (container == nullptr || !container->GetPropertyValue(kTableID, tableID, 1) ||
        tableID.GetInt4() != kTaskMasterContainerTableID)
      continue;
    std::vector<CZTObject*> masters;
    container->GetChildList(masters);
    for (std::size_t i = 0; i < masters.size(); ++i) {
      if (masters[i] == nullptr) continue;
      const int32_t order = ReadInt(masters[i], kZTBTaskMaster_Order, INT_MAX);
      cache.m_taskMasters.emplace_back(masters[i], order != INT_MAX ? order : static_cast<int32_t>(i) + 1);
    }
    break;
  }

  CZTPropertyCacheServices& services = RequireServices("project");
  std::vector<int32_t> setupIndexes;
  ReadInts(project, kZTBProject_ExtendedSpecSetupIndexes, setupIndexes);
  for (int32_t index = 1; index <= 4; ++index) {
    if (CZTObject* table = services.GetRootChangeSpec(project, index, true))
      cache.m_setupChangeTables.emplace_back(table, index);
    if (CZTObject* table = services.GetRootTeardownSpec(project, index, true))
      cache.m_teardownTables.emplace_back(table, index);
  }
  for (int32_t index : setupIndexes) {
    if (CZTObject* table = services.GetRootChangeSpec(project, index, false))
      cache.m_setupChangeTables.emplace_back(table, index);
    if (CZTObject* table = services.GetRootTeardownSpec(project, index, false))
      cache.m_teardownTables.emplace_back(table, index);
  }
}

void ReadOperTimes(CZTObject* work, NZTBOperationCache::CZTCustomInfo_Oper& cache,
                   CZTPropertyCacheServices& services) {
  cache.m_mainResource = services.GetMainResource(work);
  services.GetWorkTimes(work, cache.m_times);
}

void Build(CZTObject* work, NZTBOperationCache::CZTCustomInfo_Oper& cache, CZTBProject* project) {
  CZTPropertyCacheServices& services = RequireServices("operation");
  cache.m_mainOutputItem = services.GetMainOutputItem(work);
  std::vector<int32_t> specIndexes{1, 2, 3, 4};
  ReadInts(project, kZTBProject_ExtendedSpecIndexes, specIndexes);
  for (int32_t index : specIndexes) cache.m_specs.emplace_back(services.GetWorkSpec(work, index), index);
  std::vector<int32_t> numSpecIndexes{1, 2, 3, 4};
  ReadInts(project, kZTBProject_ExtendedNumSpecIndexes, numSpecIndexes);
  for (int32_t index : numSpecIndexes)
    cache.m_numSpecs.emplace_back(services.GetWorkNumSpec(work, index), index);
  ReadOperTimes(work, cache, services);
}

void Build(CZTObject* instruction, NZTBUseBomInstructionCache::CZTCustomInfo_UseBomInstruction& cache,
           CZTBProject* project) {
  CZTValue dummyValue;
  CZTObject* dummy = nullptr;
  if (project->GetPropertyValue(kProject_DummyRes, dummyValue, 1) && dummyValue.GetType() == kValueTypeObject)
    dummy = dummyValue.GetObject();
  std::vector<CZTObject*> resources;
  ReadObjects(instruction, kZTBMasterUseInstruction_Resource, resources);
  for (CZTObject* resource : resources) {
    if (resource == nullptr) continue;
    auto* group = dynamic_cast<CZTBGroup*>(resource);
    if (group != nullptr && group->IsGroup()) {
      const int32_t count = group->GetGroupMemberCount();
      for (int32_t i = 0; i < count; ++i) {
        CZTBGroup* member = group->GetGroupMember(i);
        CZTObject* object = member ? member->GetObject() : nullptr;
        if (object != nullptr && object != dummy) cache.m_candidateResources.push_back(object);
      }
    } else if (resource != dummy) {
      cache.m_candidateResources.push_back(resource);
    }
  }
  cache.m_setupSuspendTimeMax = ReadSuspendMax(instruction, kZTBMasterUseInstruction_SetupSuspendTimeMax);
  cache.m_productionSuspendTimeMax =
      ReadSuspendMax(instruction, kZTBMasterUseInstruction_ProductionSuspendTimeMax);
  cache.m_teardownSuspendTimeMax = ReadSuspendMax(instruction, kZTBMasterUseInstruction_TeardownSuspendTimeMax);
  cache.m_prodAndSetupSuspendTimeMax =
      ReadInt(instruction, kZTBMasterUseInstruction_ProdAndSetupSuspendTimeMax, INT_MAX);
  cache.m_prodAndTeardownSuspendTimeMax =
      ReadInt(instruction, kZTBMasterUseInstruction_ProdAndTeardownSuspendTimeMax, INT_MAX);
  if (instruction->GetClassNumber() == kZTBPurchaseUseBomInstruction) {
    ReadInts(instruction, kPurchaseUseBomInst_StartTime, cache.m_startTimesOfDay);
    std::sort(cache.m_startTimesOfDay.begin(), cache.m_startTimesOfDay.end());
    ReadSettingCopy(instruction, kPurchaseUseBomInst_Dates, cache.m_purchaseDates);
  }
  cache.m_lookupMap.clear();
  cache.m_lookupMapCount = 0;
}

void Build(CZTObject* master, NZTBBomCache::CZTCustomInfo_Bom& cache) {
  RequireServices("master").CollectUseInstructions(master, cache.m_useInstructions);
}

void Build(CZTObject* rule, NZTLOptDispatchingRuleCache::CZTCustomInfo_OptDispatchingRule& cache) {
  std::vector<CZTObject*> keys;
  ReadObjects(rule, kZTBOptDispatchingRule_DispKey, keys);
  for (CZTObject* key : keys)
    cache.m_keys.push_back(key != nullptr && key->GetClassNumber() == kZTOOptDispatchingKey ? key : nullptr);
  const int32_t maxEvaluation = ReadInt(rule, kZTBOptDispatchingRule_MaxEvaluation, INT_MAX);
  cache.m_maxEvaluation = maxEvaluation >= 1 ? maxEvaluation : INT_MAX;
  const int32_t depth = ReadInt(rule, kZTBOptDispatchingRule_EvaluationDepth, INT_MAX);
  cache.m_evaluationDepth = depth >= 1 && depth <= 2147483646 ? depth : 1;
}

void Build(CZTObject* key, NZTLOptDispatchingKeyCache::CZTCustomInfo_OptDispatchingKey& cache) {
  ReadSettingCopy(key, kZTBOptDispatchingKey_Expression, cache.m_expression);
  const int32_t subKey = ReadInt(key, kZTBOptDispatchingKey_SubKey, INT_MAX);
  cache.m_subKey = subKey == INT_MAX ? 100 : subKey;
  ReadSettingCopy(key, kZTBOptDispatchingKey_Threshold, cache.m_threshold);
}

// ---- The get road every cache takes --------------------------------------

template <typename Cache, typename Builder>
Cache* GetCache(CZTObject* object, Builder build) {
  if (object == nullptr) return nullptr;
  auto* holder = dynamic_cast<CZTCustomInfoHolder*>(object);
  CZTBProject* project = ActiveProject();
  if (holder == nullptr || project == nullptr) return nullptr;
  ScopedCriticalSection objectSection;
  if (IsMultiThreadMode()) objectSection.EnterObject(object);
  if (CZTCustomInfo* existing = holder->GetCustomInfo()) return dynamic_cast<Cache*>(existing);
  auto cache = std::make_unique<Cache>();
  {
    ScopedCriticalSection listSection;
    if (IsMultiThreadMode()) listSection.Enter(&project->GetCustomInfoListLock());
    project->GetCustomInfoObjectIDs().push_back(object->GetObjectID());
  }
  if (cache->m_built == 0) {
    build(object, *cache, project);
    cache->m_built = 1;
  }
  Cache* result = cache.get();
  holder->SetCustomInfo(cache.release());
  return result;
}

}  // namespace

void NZTPropertyCache::SetPropertyCacheServices(CZTPropertyCacheServices* services) {
  g_services.store(services, std::memory_order_release);
}

void NZTPropertyCache::SetDefaultPropertyCacheServices(CZTPropertyCacheServices* services) {
  g_defaultServices.store(services, std::memory_order_release);
}

CZTPropertyCacheServices* NZTPropertyCache::GetPropertyCacheServices() { return CurrentServices(); }

void NZTBGroupCache::CZTBGroupCache::CollectGroupMembers(CZTObject* object) {
  m_members.clear();
  auto* group = dynamic_cast<CZTBGroup*>(object);
  if (group == nullptr || !group->IsGroup()) return;
  const int32_t count = group->GetGroupMemberCount();
  for (int32_t i = 0; i < count; ++i) {
    if (CZTBGroup* member = group->GetGroupMember(i)) {
      if (CZTObject* memberObject = member->GetObject()) m_members.insert(memberObject);
    }
  }
}

NZTBResourceCache::CZTCustomInfo_Resource* GetResourceCustomInfo(CZTObject* resource) {
  return GetCache<NZTBResourceCache::CZTCustomInfo_Resource>(
      resource, [](CZTObject* o, auto& c, CZTBProject*) { Build(o, c); });
}

NZTBItemCache::CZTCustomInfo_Item* GetItemCustomInfo(CZTObject* item) {
  return GetCache<NZTBItemCache::CZTCustomInfo_Item>(
      item, [](CZTObject* o, auto& c, CZTBProject* p) { Build(o, c, p); });
}

NZTBSpecCache::CZTCustomInfo_Spec* GetSpecCustomInfo(CZTObject* spec) {
  return GetCache<NZTBSpecCache::CZTCustomInfo_Spec>(spec,
                                                      [](CZTObject* o, auto& c, CZTBProject*) { Build(o, c); });
}

NZTBProjectCache::CZTCustomInfo_Project* GetProjectCustomInfo(CZTObject* project) {
  return GetCache<NZTBProjectCache::CZTCustomInfo_Project>(
      project, [](CZTObject* o, auto& c, CZTBProject*) { Build(o, c); });
}

NZTBOperationCache::CZTCustomInfo_Oper* GetOperCustomInfo(CZTObject* work) {
  return GetCache<NZTBOperationCache::CZTCustomInfo_Oper>(
      work, [](CZTObject* o, auto& c, CZTBProject* p) { Build(o, c, p); });
}

NZTBUseBomInstructionCache::CZTCustomInfo_UseBomInstruction* GetUseBomInstructionCustomInfo(
    CZTObject* useInstruction) {
  return GetCache<NZTBUseBomInstructionCache::CZTCustomInfo_UseBomInstruction>(
      useInstruction, [](CZTObject* o, auto& c, CZTBProject* p) { Build(o, c, p); });
}

NZTBBomCache::CZTCustomInfo_Bom* GetBomCustomInfo(CZTObject* master) {
  return GetCache<NZTBBomCache::CZTCustomInfo_Bom>(master,
                                                    [](CZTObject* o, auto& c, CZTBProject*) { Build(o, c); });
}

NZTLOptDispatchingRuleCache::CZTCustomInfo_OptDispatchingRule* GetOptDispatchingRuleCustomInfo(CZTObject* rule) {
  return GetCache<NZTLOptDispatchingRuleCache::CZTCustomInfo_OptDispatchingRule>(
      rule, [](CZTObject* o, auto& c, CZTBProject*) { Build(o, c); });
}

NZTLOptDispatchingKeyCache::CZTCustomInfo_OptDispatchingKey* GetOptDispatchingKeyCustomInfo(CZTObject* key) {
  return GetCache<NZTLOptDispatchingKeyCache::CZTCustomInfo_OptDispatchingKey>(
      key, [](CZTObject* o, auto& c, CZTBProject*) { Build(o, c); });
}

const std::vector<CZTObject*>* GetUseBomInstructionCandidateResources(CZTObject* useInstruction) {
  auto* cache = GetUseBomInstructionCustomInfo(useInstruction);
  return cache ? &cache->m_candidateResources : nullptr;
}

const std::vector<CZTObject*>* GetBomUseInstructions(CZTObject* master) {
  auto* cache = GetBomCustomInfo(master);
  return cache ? &cache->m_useInstructions : nullptr;
}

NZTBOperationCache::CZTCustomInfo_Oper* RefreshOperCustomInfoTimes(CZTObject* work) {
  auto* cache = GetOperCustomInfo(work);
  if (cache == nullptr) return nullptr;
  ScopedCriticalSection objectSection;
  if (IsMultiThreadMode()) objectSection.EnterObject(work);
  ReadOperTimes(work, *cache, RequireServices("operation"));
  return cache;
}

void NZTPropertyCache::ResetSchedulingCaches(CZTBProject* project) {
  if (project == nullptr) return;
  std::deque<int32_t> ids;
  {
    ScopedCriticalSection listSection;
    if (IsMultiThreadMode()) listSection.Enter(&project->GetCustomInfoListLock());
    ids.swap(project->GetCustomInfoObjectIDs());
  }
  CZTRootObject* root = GetRootObject();
  for (int32_t id : ids) {
    CZTObject* object = project->LookupObjectFromObjectID(id);
    if (object == nullptr && root != nullptr && id < static_cast<int32_t>(CZTBProject::kFirstObjectID))
      object = root->LookupObjectFromObjectID(id);
    if (auto* holder = dynamic_cast<CZTCustomInfoHolder*>(object)) holder->DeleteCustomInfo();
  }
}
