// The project's containers of import/export object kinds, and whether the
// open document's objects are checked out to their editors.
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

int32_t TableIDOf(const CZTObject* object) {
  CZTValue value;
  if (object != nullptr && object->GetPropertyValue(kTableID, value, 1) && value.GetType() == kValueTypeInt4)
    return value.GetInt4();
  return -1;
}

}  // namespace

void CZTProjectBase::RebuildChildDirectory() {
  childDirectory_.byClass.clear();
  childDirectory_.byTableID.clear();
  // Read in place: a project may hold a great many direct children.
  const int32_t count = GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* child = GetChildAt(i);
    if (child == nullptr) continue;
    if (child->GetClassDef() != nullptr) childDirectory_.byClass.try_emplace(child->GetClassNumber(), child);
    if (const int32_t tableID = TableIDOf(child); tableID != -1) childDirectory_.byTableID.try_emplace(tableID, child);
  }
  childDirectory_.childCount = count;
}

void CZTProjectBase::ChildDirectoryChanged(CZTObject* child, int32_t change) {
  ChildDirectory& directory = childDirectory_;
  if (directory.childCount < 0) return;
  if (change == kChildAppended && child != nullptr) {
    // Added at the end: it is the first of its class or table id only when
    // no earlier child has them.
    ++directory.childCount;
    if (child->GetClassDef() != nullptr) directory.byClass.try_emplace(child->GetClassNumber(), child);
    if (const int32_t tableID = TableIDOf(child); tableID != -1) directory.byTableID.try_emplace(tableID, child);
    return;
  }
  if (change == kChildRemoved && child != nullptr) {
    // A child the directory does not name leaves it as it is; the directory
    // names few children, one per class and table id.
    bool named = false;
    for (const auto& entry : directory.byClass) named = named || entry.second == child;
    for (const auto& entry : directory.byTableID) named = named || entry.second == child;
    if (!named) {
      --directory.childCount;
      return;
    }
  }
  directory.childCount = -1;
}

CZTObject* CZTProjectBase::FindChildOfClass(int32_t classID) {
  if (childDirectory_.childCount != GetChildCount()) RebuildChildDirectory();
  auto found = childDirectory_.byClass.find(classID);
  return found != childDirectory_.byClass.end() ? found->second : nullptr;
}

CZTObject* CZTProjectBase::FindTableContainer(int32_t tableID) {
  if (childDirectory_.childCount != GetChildCount()) RebuildChildDirectory();
  auto found = childDirectory_.byTableID.find(tableID);
  return found != childDirectory_.byTableID.end() ? found->second : nullptr;
}

int32_t CZTProjectBase::CollectObjectsOfClass(int32_t tableID, std::vector<CZTObject*>& out) {
  CZTObject* container = FindTableContainer(tableID);
  if (container == nullptr) return 0;
  std::vector<CZTObject*> children;
  container->GetChildList(children);
  int32_t count = 0;
  for (CZTObject* child : children) {
    if (child == nullptr) continue;
    out.push_back(child);
    ++count;
  }
  return count;
}

bool CZTProjectBase::IsObjectExclusiveControlActive() const {
  CZTValue value;
  if (!GetPropertyValue(kProject_ObjectExclusiveControl, value, 1) || value.GetType() != kValueTypeEnum ||
      value.GetInt4() != 1)
    return false;
  CZTNTransactionManager* session = GetDataServerSession();
  return session != nullptr && session->IsDataServerDocument();
}
