// The project's orders and operations, gathered from the order container
// (table 119) and the operation-group container (table 156). Nothing is
// cached: the containers are looked up on every call, so a list never
// names a container that was deleted since.
#include <vector>

#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"

namespace {

constexpr int32_t kOrderTableID = 119;
constexpr int32_t kOperationGroupTableID = 156;

}  // namespace

int32_t CZTBProject::CollectOrders(std::vector<CZTObject*>& out) {
  out.clear();
  CZTObject* container = FindTableContainer(kOrderTableID);
  if (container == nullptr) return 0;
  std::vector<CZTObject*> children;
  container->GetChildList(children);
  out.reserve(children.size());
  for (CZTObject* child : children) {
    if (child == nullptr) continue;
    if (GetObjectClassID(child) == kZTBOrder || ToOrder(child) != nullptr) out.push_back(child);
  }
  return static_cast<int32_t>(out.size());
}

void CZTBProject::GetOperationList(std::vector<CZTBWork*>& out, bool withSplitRoots, bool withOperationGroups) {
  std::vector<CZTObject*> orders;
  CollectOrders(orders);
  for (CZTObject* order : orders) CZTBOrder::CollectOperations(order, out, withSplitRoots);
  if (!withOperationGroups) return;
  CZTObject* groups = FindTableContainer(kOperationGroupTableID);
  if (groups == nullptr) return;
  std::vector<CZTObject*> children;
  groups->GetChildList(children);
  // The list holds works: a child of another class cannot stand in it.
  for (CZTObject* child : children)
    if (CZTBWork* group = ToWork(child)) out.push_back(group);
}
