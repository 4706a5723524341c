// The four resources with a special role: the dummy resource that takes
// what no real resource can, and the default sales, purchase and inventory
// resources used when an order names none.
#include <algorithm>

#include "business/project/ztbproject.h"
#include "business/resource/resourcecreation.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t kDummyResSetLocalStringToDisplayString = 3538;
constexpr uint32_t kResColor = 1246;
constexpr uint32_t kResDisplayOrder = 1293;
constexpr uint32_t kDefaultSalesResRev = 2620;
constexpr uint32_t kDefaultPurchaseResRev = 2623;
constexpr uint32_t kDefaultInventoryResRev = 2626;
constexpr uint32_t kDummyResourceTextID = 11511;

CZTSynchroChangeSet* DefaultResourceChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

// Put when the property has no value yet, else modify the first one.
void SetFirstValue(CZTObject* object, uint32_t propertyID, const CZTValue& value) {
  UndoableSetPropertyValue(object, propertyID, value, 1, DefaultResourceChangeSet(), true);
}

struct DefaultResourceRow {
  uint32_t memberID;
  uint32_t reverseID;
  const wchar_t* code;
  int32_t type;
  int32_t color;
  double displayOrder;
};

constexpr DefaultResourceRow kDefaultSalesRow{kProject_DefaultSalesRes, kDefaultSalesResRev,
                                              L"DefaultSalesResource", kResourceTypeDefaultSales,
                                              26, 10000.0};
constexpr DefaultResourceRow kDefaultPurchaseRow{
    kProject_DefaultPurchaseRes, kDefaultPurchaseResRev, L"DefaultPurchaseResource",
    kResourceTypeDefaultPurchase, 25, 0.0};
constexpr DefaultResourceRow kDefaultInventoryRow{
    kProject_DefaultInventoryRes, kDefaultInventoryResRev, L"DefaultInventoryResource",
    kResourceTypeDefaultInventory, 27, 0.0};

}  // namespace

int32_t CZTBProject::GetResources(std::vector<CZTObject*>& out, bool withGroups, bool allTypes) {
  CZTObject* root = GetResourceRoot(this);
  if (root != nullptr) {
    std::vector<CZTObject*> children;
    root->GetChildList(children);
    for (CZTObject* child : children) {
      CZTBResource* resource = ToResource(child);
      if (resource == nullptr) continue;
      if (!withGroups && resource->IsGroup()) continue;
      if (!allTypes) {
        const int32_t type = resource->GetResourceType();
        if (type != kResourceTypeMain && type != kResourceTypeSub &&
            type != kResourceTypeOutsource && type != kResourceTypeOperationGroup)
          continue;
      }
      out.push_back(resource);
    }
  }
  return static_cast<int32_t>(out.size());
}

CZTBResource* FindFirstResourceOfType(CZTBProject* project, int32_t type) {
  if (project == nullptr) return nullptr;
  std::vector<CZTObject*> resources;
  project->GetResources(resources, true, true);
  for (CZTObject* object : resources) {
    CZTBResource* resource = ToResource(object);
    if (resource->GetResourceType() == type) return resource;
  }
  return nullptr;
}

CZTBResource* CreateInventoryResource(CZTBProject* project, InternedString code, int32_t type) {
  CZTObject* root = GetResourceRoot(project);
  if (root == nullptr) return nullptr;
  CZTBResource* resource =
      ToResource(root->CreateChildOfClassInterned(code, 0, kZTBResource, true, true));
  if (resource == nullptr) return nullptr;
  resource->SetResourceType(type);
  resource->RefreshDailyCalendars();
  resource->RebuildSpareTimes();
  resource->SetColor(27);
  resource->SetDisplayOrder(0.0);
  return resource;
}

CZTBResource* CZTBProject::GetDummyResource(bool create) {
  if (CZTObject* dummy = m_dummyRes.load(std::memory_order_acquire)) return ToResource(dummy);
  if (!create) return nullptr;
  // Taken only in multi-thread mode; another thread may have made it meanwhile.
  OptionalGuard guard(m_dummyResourceLock);
  if (CZTObject* dummy = m_dummyRes.load(std::memory_order_acquire)) return ToResource(dummy);
  CZTObject* root = GetResourceRoot(this);
  if (root == nullptr) return nullptr;
  CZTBResource* resource =
      ToResource(root->CreateChildOfClass(L"Dummy resource", 0, kZTBResource, true, true));
  if (resource == nullptr) return nullptr;
  const std::wstring text = zt::LoadLangString(kDummyResourceTextID);
  CZTValue localToDisplay;
  if (GetPropertyValue(kDummyResSetLocalStringToDisplayString, localToDisplay, 1) &&
      localToDisplay.GetType() == kValueTypeEnum && localToDisplay.GetInt4() == 1)
    UndoableSetDisplayString(resource, text.c_str(), DefaultResourceChangeSet(), true);
  else
    resource->SetCode(text.c_str());
  resource->SetResourceType(kResourceTypeDummy);
  resource->SetColor(12);
  CZTValue shared;
  shared.SetEnum(1);
  SetFirstValue(resource, kObject_SharedObject, shared);
  CZTValue inherit;
  inherit.SetEnum(0);
  SetFirstValue(resource, kObject_InheritRightToChange, inherit);
  resource->BuildSpareTimes(std::min(m_schedulingStartTime, m_displayStartTime),
                            std::max(m_schedulingEndTime, m_displayEndTime));
  // The member is filled by the project's own store, published with release.
  SetFirstValue(this, kProject_DummyRes, CZTValue(static_cast<CZTObject*>(resource)));
  return ToResource(m_dummyRes.load(std::memory_order_acquire));
}

namespace {

CZTBResource* EnsureDefaultResource(CZTBProject* project, CZTObject*& member,
                                    const DefaultResourceRow& row) {
  if (member != nullptr) return ToResource(member);
  CZTBResource* resource = FindFirstResourceOfType(project, row.type);
  if (resource == nullptr) {
    if (row.type == kResourceTypeDefaultInventory) {
      resource = CreateInventoryResource(project, CZTStringPool::Instance().Intern(row.code),
                                         row.type);
    } else {
      resource = CreateResourceOfType(project, row.code, row.type);
      if (resource != nullptr) {
        resource->SetColor(row.color);
        resource->SetDisplayOrder(row.displayOrder);
      }
    }
  }
  member = resource;
  if (resource != nullptr)
    SetFirstValue(resource, row.reverseID, CZTValue(static_cast<CZTObject*>(project)));
  return resource;
}

}  // namespace

CZTBResource* CZTBProject::GetDefaultSalesResource() {
  return EnsureDefaultResource(this, m_defaultSalesRes, kDefaultSalesRow);
}

CZTBResource* CZTBProject::GetDefaultPurchaseResource(bool create) {
  if (!create && m_defaultPurchaseRes == nullptr) return nullptr;
  return EnsureDefaultResource(this, m_defaultPurchaseRes, kDefaultPurchaseRow);
}

CZTBResource* CZTBProject::GetDefaultInventoryResource() {
  return EnsureDefaultResource(this, m_defaultInventoryRes, kDefaultInventoryRow);
}

CZTBResource* CZTBProject::LinkDummyResource() {
  if (CZTBResource* linked = GetDummyResource(false)) return linked;
  std::vector<CZTObject*> resources;
  GetResources(resources, true, true);
  for (CZTObject* object : resources) {
    CZTBResource* resource = ToResource(object);
    if (resource->GetResourceType() != kResourceTypeDummy) continue;
    SetFirstValue(this, kProject_DummyRes, CZTValue(object));
    return GetDummyResource(false);
  }
  return nullptr;
}
