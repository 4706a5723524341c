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

CZTObject* CZTProjectBase::FindTableContainer(int32_t tableID) {
  // Read in place: a project may hold a great many direct children.
  for (int32_t i = 1, count = GetChildCount(); i <= count; ++i) {
    CZTObject* child = GetChildAt(i);
    if (TableIDOf(child) == tableID) return child;
  }
  return nullptr;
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
