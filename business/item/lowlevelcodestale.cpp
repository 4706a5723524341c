#include "business/item/lowlevelcodestale.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "business/project/ztbproject.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

// The BOM-structure properties, ascending.
constexpr uint32_t kStructureIDs[] = {11,   178,  180,  535,  654,  751,  758,  907,
                                      908,  1001, 1007, 1114, 1116, 1660, 2683, 2903,
                                      3535, 3888, 4004, 4007, 4009, 4013, 4014, 4015,
                                      4025};

// The projects whose codes are stale. Kept beside the project until the
// project object carries the mark itself; a project taken down leaves its
// mark only until its codes are next computed.
std::mutex& StaleLock() {
  static std::mutex lock;
  return lock;
}
std::unordered_set<const CZTObject*>& StaleProjects() {
  static std::unordered_set<const CZTObject*> projects;
  return projects;
}

}  // namespace

bool MarkLowLevelCodesStaleOnChange(uint32_t propertyID) {
  if (!std::binary_search(std::begin(kStructureIDs), std::end(kStructureIDs), propertyID))
    return false;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || root->GetEditMode() == kEditMode_Reading) return false;
  if (const CZTObject* project = root->GetActiveProject()) SetLowLevelCodesStale(project, true);
  return false;
}

bool AreLowLevelCodesStale(const CZTObject* project) {
  std::lock_guard<std::mutex> guard(StaleLock());
  return StaleProjects().count(project) != 0;
}

void SetLowLevelCodesStale(const CZTObject* project, bool stale) {
  if (project == nullptr) return;
  std::lock_guard<std::mutex> guard(StaleLock());
  if (stale)
    StaleProjects().insert(project);
  else
    StaleProjects().erase(project);
}
