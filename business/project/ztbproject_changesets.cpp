// Which resources can have combination-dependent setup or teardown times.
// Placements ask for every operation, from worker threads in a
// multi-threaded run, so the sets are built once under the project's lock
// and published through an atomic valid flag; after that a question costs
// one set search.
#include <stdexcept>
#include <string>

#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/root/threadmode.h"

namespace {

constexpr int32_t kSetupChangeTableIDs[] = {116, 117};
constexpr int32_t kTeardownChangeTableIDs[] = {171, 172};

// Appends the resources a change entry applies to.
void CollectChangeEntryResources(CZTObject* /*entry*/, std::vector<CZTObject*>& /*out*/) {
  // Waits for CZTBChangeGen::GetResources.
  throw std::logic_error(
      "the resources of change-table entries cannot be read yet (CZTBChangeGen::GetResources)");
}

}  // namespace

void CZTBProject::BuildResourceChangeSet(ResourceChangeSet& set, const int32_t (&tableIDs)[2]) {
  OptionalGuard guard(resourceChangeSetLock_);
  if (set.valid.load(std::memory_order_acquire)) return;
  set.ids.clear();
  CZTObject* resourceRoot = GetResourceRoot(this);
  std::vector<CZTObject*> resources;
  for (int32_t tableID : tableIDs) {
    CZTObject* table = FindTableContainer(tableID);
    if (table == nullptr) continue;
    std::vector<CZTObject*> entries;
    table->GetChildList(entries);
    for (CZTObject* entry : entries) {
      if (entry == nullptr) continue;
      std::vector<CZTObject*> entryResources;
      CollectChangeEntryResources(entry, entryResources);
      for (CZTObject* resource : entryResources) {
        if (resource != nullptr && resource == resourceRoot) {
          // An entry naming the root applies to every resource.
          set.ids.clear();
          set.ids.insert(resourceRoot->GetObjectID());
          set.valid.store(true, std::memory_order_release);
          return;
        }
      }
      resources.insert(resources.end(), entryResources.begin(), entryResources.end());
    }
  }
  CZTObject* previous = nullptr;
  for (CZTObject* object : resources) {
    if (object == previous) continue;
    previous = object;
    CZTBResource* resource = ToResource(object);
    if (resource == nullptr) continue;
    if (resource->IsGroup()) {
      std::set<CZTBResource*> members;
      resource->CollectGroupMembersRecursive(members);
      for (CZTBResource* member : members) set.ids.insert(member->GetObjectID());
    } else {
      set.ids.insert(resource->GetObjectID());
    }
  }
  set.valid.store(true, std::memory_order_release);
}

void CZTBProject::CollectResourcesWithSetupChanges() {
  if (!resourcesWithSetupChanges_.valid.load(std::memory_order_acquire))
    BuildResourceChangeSet(resourcesWithSetupChanges_, kSetupChangeTableIDs);
}

void CZTBProject::CollectResourcesWithTeardownChanges() {
  if (!resourcesWithTeardownChanges_.valid.load(std::memory_order_acquire))
    BuildResourceChangeSet(resourcesWithTeardownChanges_, kTeardownChangeTableIDs);
}

void CZTBProject::InvalidateResourcesWithSetupChanges() {
  OptionalGuard guard(resourceChangeSetLock_);
  resourcesWithSetupChanges_.valid.store(false, std::memory_order_release);
}

void CZTBProject::InvalidateResourcesWithTeardownChanges() {
  OptionalGuard guard(resourceChangeSetLock_);
  resourcesWithTeardownChanges_.valid.store(false, std::memory_order_release);
}

bool CZTBProject::SetMayHold(const ResourceChangeSet& set, const CZTObject* resource) const {
  if (set.ids.size() == 1) {
    const CZTObject* root = GetResourceRoot(const_cast<CZTBProject*>(this));
    if (root != nullptr && *set.ids.begin() == root->GetObjectID()) return true;
  }
  return set.ids.count(resource->GetObjectID()) != 0;
}

// No combination-duration add-in can be loaded (no add-in manager), so
// those answers are never taken from one.
bool CZTBProject::ResourceMayHaveSetup(const CZTBResource* resource) {
  if (resource == nullptr) return false;
  CollectResourcesWithSetupChanges();
  const ResourceChangeSet& set = resourcesWithSetupChanges_;
  if (set.ids.size() == 1 && SetMayHold(set, resource)) return true;
  if (GetZeroSetupTimeBetweenSameItems() || GetZeroSetupTimeBetweenSameSplitOperations())
    return true;
  return set.ids.count(resource->GetObjectID()) != 0;
}

bool CZTBProject::ResourceMayHaveTeardown(const CZTBResource* resource) {
  if (resource == nullptr) return false;
  CollectResourcesWithTeardownChanges();
  return SetMayHold(resourcesWithTeardownChanges_, resource);
}

bool CZTBProject::HasCombinationSetup() {
  if (GetZeroSetupTimeBetweenSameItems() || GetZeroSetupTimeBetweenSameSplitOperations())
    return true;
  CollectResourcesWithSetupChanges();
  return !resourcesWithSetupChanges_.ids.empty();
}

bool CZTBProject::HasCombinationTeardown() {
  CollectResourcesWithTeardownChanges();
  return !resourcesWithTeardownChanges_.ids.empty();
}
