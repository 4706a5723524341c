// Per-object property caches: a snapshot, taken at first use, of the
// settings the scheduling engines read again and again (resources, items,
// specs, operations, the project, master use instructions, masters,
// dispatching rules and keys). A cache lives in its object's
// CZTCustomInfoHolder until ResetSchedulingCaches drops all of them; the
// project's reaction to a change broadcast does so, so the next get takes a
// fresh snapshot.
//
// Values are snapshots: the object's own value, else the default of the
// property's definition (the project's, then the root's). Structured values
// (round unit, shift and date expressions, dispatching expressions) are deep
// copies, so an edit of the object cannot leave a cache pointing at a freed
// record.
//
// Get operations answer null for a null object and for an object that is not
// a CZTCustomInfoHolder or has no open project to list its cache in. A
// builder that needs behaviour of business classes not present in this
// build throws CZTPropertyCacheError; the object is then left without cache.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "business/project/custominfo.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/values/zttypes.h"

class CZTBProject;
class CZTObject;

// A cache could not be built (missing business behaviour).
class CZTPropertyCacheError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace NZTPropertyCache {

// Behaviour of the work, master and project classes that some caches need.
// Those classes install an implementation; without one, building the caches
// that need it fails with CZTPropertyCacheError.
class CZTPropertyCacheServices {
 public:
  virtual ~CZTPropertyCacheServices() = default;
  // CZTBProject::GetRootChangeSpec / GetRootTeardownSpec (created on demand
  // when create is set; null when the table cannot exist).
  virtual CZTObject* GetRootChangeSpec(CZTBProject* project, int32_t index, bool create) = 0;
  virtual CZTObject* GetRootTeardownSpec(CZTBProject* project, int32_t index, bool create) = 0;
  // CZTBWork: the item of the main output instruction, the spec and number
  // spec of an index, the main resource and the six times (first production
  // task start and end, earliest use start, latest use end, last production
  // task start and end).
  virtual CZTObject* GetMainOutputItem(CZTObject* work) = 0;
  virtual CZTObject* GetWorkSpec(CZTObject* work, int32_t index) = 0;
  virtual double GetWorkNumSpec(CZTObject* work, int32_t index) = 0;
  virtual CZTObject* GetMainResource(CZTObject* work) = 0;
  virtual void GetWorkTimes(CZTObject* work, UTime times[6]) = 0;
  // CZTBBom::CollectUseInstructions with its flag off.
  virtual void CollectUseInstructions(CZTObject* master, std::vector<CZTObject*>& out) = 0;
};
// Not owned; null uninstalls. While set, it is asked instead of the default.
void SetPropertyCacheServices(CZTPropertyCacheServices* services);
// The services the business classes install for the whole process.
void SetDefaultPropertyCacheServices(CZTPropertyCacheServices* services);
// The services set, else the default; null when neither is.
CZTPropertyCacheServices* GetPropertyCacheServices();

namespace NZTBGroupCache {
// The members of a group (CZTBGroup), by identity; empty for a non-group.
class CZTBGroupCache {
 public:
  bool Contains(const CZTObject* object) const { return m_members.count(object) != 0; }
  const std::unordered_set<const CZTObject*>& GetMembers() const { return m_members; }
  // Fills the set from the object's group interface, if it has one.
  void CollectGroupMembers(CZTObject* object);

 private:
  std::unordered_set<const CZTObject*> m_members;
};
}  // namespace NZTBGroupCache

namespace NZTBResourceCache {
class CZTCustomInfo_Resource : public CZTCustomInfo, public NZTBGroupCache::CZTBGroupCache {
 public:
  uint8_t m_built = 0;
  CZTValue m_roundUnit;  // empty when none
  int32_t m_setupSuspendTimeMax = INT_MAX;
  int32_t m_productionSuspendTimeMax = INT_MAX;
  int32_t m_teardownSuspendTimeMax = INT_MAX;
  int32_t m_prodAndSetupSuspendTimeMax = INT_MAX;
  int32_t m_prodAndTeardownSuspendTimeMax = INT_MAX;
  int32_t m_splitOperSuspendTimeMax = INT_MAX;
  int32_t m_resClass = 0;
  CZTValue m_allowedStartTimeProdTask;  // shift expression; empty when none
  CZTValue m_allowedStartDayProdTask;   // empty when none
};
}  // namespace NZTBResourceCache

namespace NZTBItemCache {
class CZTCustomInfo_Item : public CZTCustomInfo, public NZTBGroupCache::CZTBGroupCache {
 public:
  uint8_t m_built = 0;
  uint8_t m_isInventoryTarget = 0;
};
}  // namespace NZTBItemCache

namespace NZTBSpecCache {
class CZTCustomInfo_Spec : public CZTCustomInfo, public NZTBGroupCache::CZTBGroupCache {
 public:
  uint8_t m_built = 0;
};
}  // namespace NZTBSpecCache

namespace NZTBProjectCache {
class CZTCustomInfo_Project : public CZTCustomInfo {
 public:
  uint8_t m_built = 0;
  int32_t m_numSpecCount = 4;
  std::vector<std::pair<CZTObject*, int32_t>> m_taskMasters;        // {task master, order}
  std::vector<std::pair<CZTObject*, int32_t>> m_setupChangeTables;  // {table, spec index}
  std::vector<std::pair<CZTObject*, int32_t>> m_teardownTables;     // {table, spec index}
};
}  // namespace NZTBProjectCache

namespace NZTBOperationCache {
class CZTCustomInfo_Oper : public CZTCustomInfo {
 public:
  uint8_t m_built = 0;
  CZTObject* m_mainOutputItem = nullptr;
  std::vector<std::pair<CZTObject*, int32_t>> m_specs;     // {spec, index}
  std::vector<std::pair<double, int32_t>> m_numSpecs;      // {number spec, index}
  CZTObject* m_mainResource = nullptr;
  UTime m_times[6] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
};
}  // namespace NZTBOperationCache

namespace NZTBUseBomInstructionCache {
class CZTCustomInfo_UseBomInstruction : public CZTCustomInfo {
 public:
  uint8_t m_built = 0;
  std::vector<CZTObject*> m_candidateResources;
  int32_t m_setupSuspendTimeMax = INT_MAX;
  int32_t m_productionSuspendTimeMax = INT_MAX;
  int32_t m_teardownSuspendTimeMax = INT_MAX;
  int32_t m_prodAndSetupSuspendTimeMax = INT_MAX;
  int32_t m_prodAndTeardownSuspendTimeMax = INT_MAX;
  std::vector<int32_t> m_startTimesOfDay;  // ascending
  CZTValue m_purchaseDates;                // date expression; empty when none
  // Filled by the users of the cache; the builder leaves it empty.
  std::map<int64_t, int64_t> m_lookupMap;
  int32_t m_lookupMapCount = 0;
};
}  // namespace NZTBUseBomInstructionCache

namespace NZTBBomCache {
class CZTCustomInfo_Bom : public CZTCustomInfo {
 public:
  uint8_t m_built = 0;
  std::vector<CZTObject*> m_useInstructions;
};
}  // namespace NZTBBomCache

namespace NZTLOptDispatchingRuleCache {
class CZTCustomInfo_OptDispatchingRule : public CZTCustomInfo {
 public:
  uint8_t m_built = 0;
  std::vector<CZTObject*> m_keys;  // null for a value that is not a dispatching key
  int32_t m_maxEvaluation = INT_MAX;
  int32_t m_evaluationDepth = 1;
};
}  // namespace NZTLOptDispatchingRuleCache

namespace NZTLOptDispatchingKeyCache {
class CZTCustomInfo_OptDispatchingKey : public CZTCustomInfo {
 public:
  uint8_t m_built = 0;
  CZTValue m_expression;  // empty when none
  int32_t m_subKey = 100;
  CZTValue m_threshold;   // empty when none
};
}  // namespace NZTLOptDispatchingKeyCache

}  // namespace NZTPropertyCache

NZTPropertyCache::NZTBResourceCache::CZTCustomInfo_Resource* GetResourceCustomInfo(CZTObject* resource);
NZTPropertyCache::NZTBItemCache::CZTCustomInfo_Item* GetItemCustomInfo(CZTObject* item);
NZTPropertyCache::NZTBSpecCache::CZTCustomInfo_Spec* GetSpecCustomInfo(CZTObject* spec);
NZTPropertyCache::NZTBProjectCache::CZTCustomInfo_Project* GetProjectCustomInfo(CZTObject* project);
NZTPropertyCache::NZTBOperationCache::CZTCustomInfo_Oper* GetOperCustomInfo(CZTObject* work);
NZTPropertyCache::NZTBUseBomInstructionCache::CZTCustomInfo_UseBomInstruction*
GetUseBomInstructionCustomInfo(CZTObject* useInstruction);
NZTPropertyCache::NZTBBomCache::CZTCustomInfo_Bom* GetBomCustomInfo(CZTObject* master);
NZTPropertyCache::NZTLOptDispatchingRuleCache::CZTCustomInfo_OptDispatchingRule*
GetOptDispatchingRuleCustomInfo(CZTObject* rule);
NZTPropertyCache::NZTLOptDispatchingKeyCache::CZTCustomInfo_OptDispatchingKey*
GetOptDispatchingKeyCustomInfo(CZTObject* key);

// Shortcuts to one field; null for a null object or no cache.
const std::vector<CZTObject*>* GetUseBomInstructionCandidateResources(CZTObject* useInstruction);
const std::vector<CZTObject*>* GetBomUseInstructions(CZTObject* master);
// Reads the main resource and the six times of the work's cache again
// (building the cache when needed); called after the work was placed.
NZTPropertyCache::NZTBOperationCache::CZTCustomInfo_Oper* RefreshOperCustomInfoTimes(CZTObject* work);

namespace NZTPropertyCache {
// Drops every cache listed in the project and empties the list; objects
// deleted meanwhile are skipped. Must not run while other threads read caches.
void ResetSchedulingCaches(CZTBProject* project);
}  // namespace NZTPropertyCache
