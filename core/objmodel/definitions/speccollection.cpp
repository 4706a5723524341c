#include "core/objmodel/definitions/speccollection.h"

#include <algorithm>
#include <atomic>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

std::atomic<CZTSpecRootLookup*> g_lookup{nullptr};

constexpr int32_t kFirstExtendedIndex = 5;
constexpr int32_t kLastExtendedIndex = 999;

template <typename RootOf>
bool Collect(std::vector<CZTObject*>& objects, uint32_t indexesProperty, RootOf rootOf) {
  objects.clear();
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  CZTSpecRootLookup* lookup = g_lookup.load();
  if (!project || !lookup) return false;
  std::vector<int32_t> numbers{1, 2, 3, 4};
  const std::vector<int32_t> extended = GetExtendedIndexes(project, indexesProperty);
  numbers.insert(numbers.end(), extended.begin(), extended.end());
  for (int32_t number : numbers) {
    CZTObject* spec = rootOf(*lookup, project, number);
    if (!spec) continue;
    std::vector<CZTObject*> children;
    spec->GetChildList(children);
    objects.insert(objects.end(), children.begin(), children.end());
  }
  return true;
}

}  // namespace

void SetSpecRootLookup(CZTSpecRootLookup* lookup) { g_lookup.store(lookup); }

CZTSpecRootLookup* GetSpecRootLookup() { return g_lookup.load(); }

CZTObject* FindRootSpec(int32_t index) {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  CZTSpecRootLookup* lookup = g_lookup.load();
  return project && lookup ? lookup->GetRootSpec(project, index) : nullptr;
}

CZTObject* FindRootChangeSpec(int32_t index) {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  CZTSpecRootLookup* lookup = g_lookup.load();
  return project && lookup ? lookup->GetRootChangeSpec(project, index) : nullptr;
}

std::vector<int32_t> GetExtendedIndexes(const CZTObject* project, uint32_t propertyID) {
  std::vector<int32_t> indexes;
  if (!project) return indexes;
  std::vector<CZTValue> values;
  project->GetPropertyValues(propertyID, values);
  for (const CZTValue& value : values) {
    const int32_t n = value.GetInt4();
    if (n >= kFirstExtendedIndex && n <= kLastExtendedIndex) indexes.push_back(n);
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

bool CollectAllSpecs(std::vector<CZTObject*>& objects) {
  return Collect(objects, kZTBProject_ExtendedSpecIndexes,
                 [](CZTSpecRootLookup& lookup, CZTProjectBase* project, int32_t n) {
                   return lookup.GetRootSpec(project, n);
                 });
}

bool CollectAllChangeSpecs(std::vector<CZTObject*>& objects) {
  return Collect(objects, kZTBProject_ExtendedSpecSetupIndexes,
                 [](CZTSpecRootLookup& lookup, CZTProjectBase* project, int32_t n) {
                   return lookup.GetRootChangeSpec(project, n);
                 });
}
