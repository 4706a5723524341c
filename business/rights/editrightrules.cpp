#include "business/rights/editrightrules.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/project/ztbgrouptype.h"
#include "business/project/ztbproject.h"
#include "business/project/ztuser.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/rights/editrightrules.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTBProject* ActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

CZTObject* LoginUser() { return GetEditRightLoginUser(); }

int32_t ClassOf(const CZTObject* object) { return GetObjectClassID(object); }

constexpr uint32_t kOrderItem = 1192;  // Order_Item
constexpr int32_t kOrderTableID = 119;
constexpr int32_t kOperationTableID = 125;

int32_t OrderTypeOf(const CZTObject* order) {
  CZTValue value;
  if (order == nullptr || !order->GetPropertyValue(kZTBOrder_OrderType, value, 1)) return -1;
  return value.GetType() == kValueTypeEnum || value.GetType() == kValueTypeInt4 ? value.GetInt4() : -1;
}

// The operation an object is judged by: a work its operation, an
// instruction the operation of the work that owns it (none when an order
// owns it). Objects made without their business class (class number only)
// are judged by their owner when it is of the work class.
CZTObject* OperationOf(const CZTObject* object) {
  switch (ClassOf(object)) {
    case kZTBWork: {
      CZTBWork* work = ToWork(const_cast<CZTObject*>(object));
      return work != nullptr ? work->GetOperation() : const_cast<CZTObject*>(object);
    }
    case kZTBUseInstruction:
      if (CZTBUseInstruction* use = ToUseInstruction(const_cast<CZTObject*>(object))) return use->GetOperation();
      [[fallthrough]];
    case kZTBInputInstruction:
    case kZTBOutputInstruction: {
      if (CZTBItemWorkInstruction* instruction = ToItemWorkInstruction(const_cast<CZTObject*>(object)))
        return instruction->GetOperation();
      CZTObject* owner = object->GetOwner();
      if (ClassOf(owner) != kZTBWork) return nullptr;
      CZTBWork* work = ToWork(owner);
      return work != nullptr ? work->GetOperation() : owner;
    }
    default:
      return nullptr;
  }
}

// The item of the work's main output instruction; null when there is none.
CZTObject* MainOutputItemOf(CZTBWork* work) {
  return work != nullptr ? static_cast<CZTObject*>(work->GetMainOutputItem()) : nullptr;
}

// The item that passes its right on to a work as the work's product (value
// 1): the item of its main output instruction; when the work has no main
// output instruction or that has no item, the item of its order when the
// order is neither a manufacturing (1) nor a purchase (2) order.
CZTObject* ProductItemSource(CZTBWork* work) {
  if (work == nullptr) return nullptr;
  CZTObject* item = MainOutputItemOf(work);
  if (item == nullptr) {
    CZTObject* order = work->GetOrder();
    if (order == nullptr) return nullptr;
    const int32_t type = OrderTypeOf(order);
    if (type == 1 || type == 2) return nullptr;
    item = GetFirstListedObject(order, kOrderItem);
  }
  return InheritsRightToChange(item, 1) ? item : nullptr;
}

// The use instructions of the work and its descendants.
std::vector<CZTBUseInstruction*> UsesOf(const CZTBWork* work) {
  std::vector<CZTBUseInstruction*> uses;
  if (work != nullptr) work->CollectUseInstructionsRecursive(uses);
  return uses;
}

// The resources (value 1) an assigned work, other than a split-operation
// root, inherits from through its use instructions, each once.
std::vector<CZTObject*> InheritingResources(const CZTBWork* work) {
  std::vector<CZTObject*> out;
  if (work == nullptr || !work->IsAssigned() || work->IsSplitOperationRoot()) return out;
  for (CZTBUseInstruction* use : UsesOf(work)) {
    CZTObject* resource = use->GetResource();
    if (InheritsRightToChange(resource, 1) && std::find(out.begin(), out.end(), resource) == out.end()) out.push_back(resource);
  }
  return out;
}

// The objects whose check-out passes a right on to the work, in this
// order: its order (value 1), that order's item (value 2), the product item
// (value 1), the resources of its use instructions (value 1).
std::vector<CZTObject*> InheritingSources(const CZTObject* object) {
  std::vector<CZTObject*> sources;
  CZTBWork* work = ToWork(const_cast<CZTObject*>(object));
  if (work == nullptr) return sources;
  CZTObject* order = work->GetOrder();
  if (InheritsRightToChange(order, 1)) {
    sources.push_back(order);
    CZTObject* item = GetFirstListedObject(order, kOrderItem);
    if (InheritsRightToChange(item, 2)) sources.push_back(item);
  }
  if (CZTObject* item = ProductItemSource(work)) sources.push_back(item);
  for (CZTObject* resource : InheritingResources(work)) sources.push_back(resource);
  return sources;
}

// The operations and operation groups of an order, split-operation roots
// included; an order group gives its operation groups.
std::vector<CZTObject*> OrderOperations(const CZTObject* order) {
  std::vector<CZTBWork*> works;
  if (order != nullptr) CZTBOrder::CollectOperationsOrGroups(const_cast<CZTObject*>(order), works, true, true);
  return std::vector<CZTObject*>(works.begin(), works.end());
}

// The operations of the use instructions on the resource, each once.
std::vector<CZTObject*> OperationsOnResource(CZTBResource* resource) {
  std::vector<CZTObject*> out;
  if (resource == nullptr) return out;
  for (CZTBUseInstruction* use : resource->GetUseInstructionSet()) {
    CZTObject* operation = use != nullptr ? use->GetOperation() : nullptr;
    if (operation != nullptr && std::find(out.begin(), out.end(), operation) == out.end()) out.push_back(operation);
  }
  return out;
}

// Whether one of the work's sources gives the user the right: the user has
// checked it out.
bool FindWorkRightSource(CZTObject* object, CZTObject* user) {
  CZTBWork* work = ToWork(object);
  if (work == nullptr || user == nullptr) return false;
  CZTObject* order = work->GetOrder();
  if (InheritsRightToChange(order, 1)) {
    if (IsCheckedOutBy(order, user)) return true;
    // An order made in this session and not yet uploaded has no check-out
    // of its own; its maker keeps the right on its operations.
    CZTNTransactionManager* session = GetDataServerSession();
    if (user == LoginUser() && CanEditObject(order) && session != nullptr &&
        session->GetRecordedChangeKind(kOrderTableID, order) == CZTNTransactionManager::kChange_Added)
      return true;
    CZTObject* item = GetFirstListedObject(order, kOrderItem);
    if (InheritsRightToChange(item, 2) && IsCheckedOutBy(item, user)) return true;
  }
  if (CZTObject* item = ProductItemSource(work))
    if (IsCheckedOutBy(item, user)) return true;
  for (CZTObject* resource : InheritingResources(work))
    if (IsCheckedOutBy(resource, user)) return true;
  return false;
}

bool CanChangeWorkAssignmentVisiting(const CZTObject* object, std::vector<const CZTObject*>& visiting) {
  if (object == nullptr) return false;
  CZTBProject* project = ActiveProject();
  if (project == nullptr || !project->IsObjectExclusiveControlActive()) return true;
  if (!CanEditObject(object)) return false;
  CZTBWork* work = ToWork(const_cast<CZTObject*>(object));
  if (work == nullptr || !work->IsAssigned()) return true;
  visiting.push_back(object);
  // Groups whose type assigns to resource groups move together: changing
  // one member moves the group. Groups that name each other end here.
  CZTBWork* operation = work->GetOperation();
  CZTObject* group = operation != nullptr ? GetFirstListedObject(operation, kZTBOperation_Group) : nullptr;
  if (group != nullptr && std::find(visiting.begin(), visiting.end(), group) == visiting.end()) {
    CZTBGroupType* type = ToGroupType(GetFirstListedObject(group, kWork_GroupTypeOfOperationGroup));
    if (type != nullptr && type->GetAssignToResGroup() && !CanChangeWorkAssignmentVisiting(group, visiting))
      return false;
  }
  for (CZTBUseInstruction* use : UsesOf(work)) {
    CZTBWork* owner = ToWork(use->GetOwner());
    if (owner == nullptr || !owner->IsAssigned()) continue;
    CZTObject* resource = use->GetResource();
    if (resource != nullptr && !CanEditObject(resource)) return false;
  }
  return true;
}

// The operations that make the item, then those that use it on orders that
// are neither manufacturing (1) nor purchase (2) orders, each once.
std::vector<CZTObject*> OperationsOfItem(const CZTBItem* item) {
  std::vector<CZTObject*> out;
  if (item == nullptr) return out;
  auto add = [&out](CZTObject* operation) {
    if (operation != nullptr && std::find(out.begin(), out.end(), operation) == out.end()) out.push_back(operation);
  };
  std::vector<CZTBOutputWorkInstruction*> outputs;
  item->GetOutputWorkInstructions(outputs);
  for (CZTBOutputWorkInstruction* output : outputs) add(output->GetOperation());
  std::vector<CZTBInputWorkInstruction*> inputs;
  item->GetInputWorkInstructions(inputs);
  for (CZTBInputWorkInstruction* input : inputs) {
    CZTBWork* owner = ToWork(input->GetOwner());
    const int32_t type = OrderTypeOf(owner != nullptr ? owner->GetOrder() : nullptr);
    if (type == 1 || type == 2) continue;
    add(input->GetOperation());
  }
  return out;
}

// A work, its operation group and the group's members, and the split
// operations of every split-operation root among them.
void GatherWorkForCheckOut(CZTBWork* work, ObjectList& out) {
  ObjectList gathered;
  auto gather = [&gathered](CZTObject* object) {
    if (object != nullptr && std::find(gathered.begin(), gathered.end(), object) == gathered.end())
      gathered.push_back(object);
  };
  gather(work);
  if (work->IsOperationGroup()) {
    for (CZTObject* member : GetListedObjects(work, kZTBOperation_GroupMember)) gather(member);
  } else if (CZTObject* group = GetFirstListedObject(work, kZTBOperation_Group)) {
    gather(group);
    CZTBWork* groupWork = ToWork(group);
    if (groupWork != nullptr && groupWork->IsOperationGroup()) {
      for (CZTObject* member : GetListedObjects(group, kZTBOperation_GroupMember)) gather(member);
    } else if (groupWork != nullptr) {
      std::vector<CZTBWork*> members;
      groupWork->CollectGroupMembers(members, true);
      for (CZTBWork* member : members) gather(member);
    }
  }
  const size_t count = gathered.size();
  for (size_t i = 0; i < count; ++i) {
    CZTBWork* gatheredWork = ToWork(gathered[i]);
    if (gatheredWork == nullptr || !gatheredWork->IsSplitOperationRoot()) continue;
    std::vector<CZTObject*> children;
    gatheredWork->GetChildList(children);
    for (CZTObject* child : children) gather(child);
  }
  out.insert(out.end(), gathered.begin(), gathered.end());
}

// The member orders of an order group, orders only.
void GatherOrderGroupMembers(const CZTObject* object, ObjectList& out) {
  const auto* order = dynamic_cast<const CZTBOrder*>(object);
  if (order == nullptr) return;
  for (int32_t n = 0; n < order->GetGroupMemberCount(); ++n) {
    if (auto* member = dynamic_cast<CZTBOrder*>(order->GetGroupMember(n))) out.push_back(member);
  }
}

class BusinessEditRightRules : public IZTEditRightRules {
 public:
  CZTObject* GetJudgingOperation(const CZTObject* object) const override { return OperationOf(object); }
  bool IsDirectMemberOfOwnerGroup(const CZTObject* owner, const CZTObject* user) const override {
    const auto* group = dynamic_cast<const CZTUser*>(owner);
    return group != nullptr && group->IsGroup() && group->IsDirectMember(user);
  }
  void CollectInheritingOperations(CZTObject* object, std::vector<CZTObject*>& out) const override {
    ::CollectInheritingOperations(object, out);
  }
  void CollectInheritingSources(const CZTObject* work, std::vector<CZTObject*>& out) const override {
    const std::vector<CZTObject*> sources = InheritingSources(work);
    out.insert(out.end(), sources.begin(), sources.end());
  }
  bool HasWorkRightSource(CZTObject* work, CZTObject* user) const override {
    return FindWorkRightSource(work, user);
  }
};

}  // namespace

void InstallEditRightRules() {
  static BusinessEditRightRules rules;
  SetEditRightRules(&rules);
}

bool CanCheckOut(const CZTObject* object) {
  if (object == nullptr || object->GetClassDef() == nullptr || !IsCheckOutClass(ClassOf(object))) return false;
  if (IsProjectDummyResource(object)) return false;
  if (IsCheckedOutByLoginUser(object)) return false;
  if (!IsOwnedByLoginUser(object, false)) return false;
  if (IsSharedObject(object)) return true;
  CZTObject* login = LoginUser();
  if (IsCheckedOutByOtherUser(object, login)) return false;
  if (login != nullptr && FindOtherCheckOutUser(object, login) != nullptr) return false;
  // A check-out that passes its right on must not hand out operations that
  // another user holds.
  const int32_t classID = ClassOf(object);
  if ((classID == kZTBResource || classID == kZTBOrder) && InheritsRightToChange(object, 1)) {
    const std::vector<CZTObject*> operations = classID == kZTBResource
                                                   ? OperationsOnResource(ToResource(const_cast<CZTObject*>(object)))
                                                   : OrderOperations(object);
    for (CZTObject* operation : operations)
      if (FindOtherCheckOutUser(operation, login) != nullptr) return false;
  }
  return true;
}

bool HasOtherCheckOutSource(const CZTObject* work, const CZTObject* resource) {
  CZTBWork* operation = ToWork(const_cast<CZTObject*>(work));
  if (operation == nullptr || resource == nullptr) return false;
  CZTObject* login = LoginUser();
  CZTObject* order = operation->GetOrder();
  if (InheritsRightToChange(order, 1)) {
    if (IsCheckedOutBy(order, login)) return true;
    if (CanEditObject(order) && IsCheckedOutBy(GetFirstListedObject(order, kOrderItem), login)) return true;
  }
  // Only the main output item counts here, not the order's item.
  CZTObject* product = MainOutputItemOf(operation);
  if (InheritsRightToChange(product, 1) && IsCheckedOutBy(product, login)) return true;
  for (CZTBUseInstruction* use : UsesOf(operation)) {
    CZTObject* other = use->GetResource();
    if (other != nullptr && other != resource && IsCheckedOutBy(other, login)) return true;
  }
  return false;
}

void CollectInheritingOperations(CZTObject* object, std::vector<CZTObject*>& out) {
  if (!InheritsRightToChange(object, 1)) return;
  switch (ClassOf(object)) {
    case kZTBResource: {
      CZTBResource* resource = ToResource(object);
      for (CZTObject* operation : OperationsOnResource(resource))
        if (!HasOtherCheckOutSource(operation, resource)) out.push_back(operation);
      break;
    }
    case kZTBOrder: {
      const std::vector<CZTObject*> operations = OrderOperations(object);
      out.insert(out.end(), operations.begin(), operations.end());
      break;
    }
    default:
      break;
  }
}

bool CanCheckOutObjects(const ObjectList& objects) {
  if (objects.empty() || !IsDataServerLoggedIn()) return false;
  bool found = false;
  for (CZTObject* object : objects) {
    if (object == nullptr || object->GetClassDef() == nullptr || !IsCheckOutClass(ClassOf(object))) continue;
    if (IsProjectDummyResource(object) || IsCheckedOutByLoginUser(object)) continue;
    if (!CanCheckOut(object)) return false;
    found = true;
  }
  return found;
}

bool CanDeleteObject(const CZTObject* object) {
  CZTBProject* project = ActiveProject();
  if (project == nullptr || !project->IsObjectExclusiveControlActive()) return true;
  if (object == nullptr || object->GetClassDef() == nullptr || IsProjectDummyResource(object)) return true;
  if (!IsCheckOutClass(ClassOf(object))) return true;
  if (!CanEditObject(object)) return false;
  // Deleting an order deletes its operations.
  return ClassOf(object) != kZTBOrder || !OrderHasOperationWithoutRight(object);
}

bool CanChangeWorkAssignment(const CZTObject* work) {
  std::vector<const CZTObject*> visiting;
  return CanChangeWorkAssignmentVisiting(work, visiting);
}

bool OrderHasOperationWithoutRight(const CZTObject* order) {
  if (order == nullptr || !IsEditRightControlActive()) return false;
  CZTObject* login = LoginUser();
  for (CZTObject* operation : OrderOperations(order))
    if (IsEditRightControlledObject(operation) && !UserHasEditRight(operation, login)) return true;
  return false;
}

bool AnyOrderHasOperationWithoutRight(CZTBProject* project) {
  if (project == nullptr) return false;
  std::vector<CZTObject*> orders;
  project->CollectObjectsOfClass(kOrderTableID, orders);
  return std::any_of(orders.begin(), orders.end(),
                     [](CZTObject* order) { return order != nullptr && OrderHasOperationWithoutRight(order); });
}

bool AreAllGroupObjects(const ObjectList& objects) {
  if (objects.empty()) return false;
  for (CZTObject* object : objects) {
    if (object == nullptr) return false;
    CZTObject* judged = object;
    if (ClassOf(object) == kZTBPeg) {
      if (CZTObject* operation = OperationOf(GetFirstListedObject(object, kZTBPeg_LeftInstruction))) judged = operation;
    } else if (CZTObject* operation = OperationOf(object)) {
      judged = operation;
    }
    switch (ClassOf(judged)) {
      case kZTBResource: {
        CZTBResource* resource = ToResource(judged);
        if (resource == nullptr || !resource->IsGroup()) return false;
        break;
      }
      case kZTBWork: {
        CZTBWork* work = ToWork(judged);
        if (work == nullptr || !work->IsOperationGroup()) return false;
        break;
      }
      case kZTBOrder: {
        CZTBOrder* order = ToOrder(judged);
        if (order == nullptr || !order->IsGroup()) return false;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

void UpdateRightsAfterInheritChange(CZTObject* object, bool reconcile) {
  if (object == nullptr || object->GetClassDef() == nullptr) return;
  CZTObject* login = LoginUser();
  std::vector<CZTObject*> operations;
  switch (ClassOf(object)) {
    case kZTBResource:
      operations = OperationsOnResource(ToResource(object));
      break;
    case kZTBOrder:
      operations = OrderOperations(object);
      break;
    case kZTBItem: {
      for (CZTObject* order : GetListedObjects(object, kOrder_Item_Rev)) {
        if (order == nullptr) continue;
        const bool has = CanEditObject(order);
        if (has && IsCheckedOutBy(order, login)) continue;
        CZTObject* item = GetFirstListedObject(order, kOrderItem);
        const bool source = InheritsRightToChange(item, 2) && IsCheckedOutBy(item, login);
        if (has == source) continue;
        if (has)
          RevokeChangeRight(order, login, false);
        else
          GrantChangeRight(order, login);
      }
      operations = OperationsOfItem(ToItem(object));
      break;
    }
    default:
      break;
  }
  for (CZTObject* operation : operations) {
    if (operation == nullptr) continue;
    if (reconcile)
      ReconcileWorkChangeRight(operation, login);
    else
      RebuildWorkChangeRights(operation);
  }
}

bool FilterDeletableObjects(ObjectList& objects) {
  if (!IsEditRightControlActive()) return false;
  return KeepObjects(objects,
                     [](CZTObject* object) { return !IsEditRightControlledObject(object) || CanDeleteObject(object); });
}

void ExpandForCheckOut(ObjectList& objects) {
  const size_t count = objects.size();
  ObjectList added;
  for (size_t i = 0; i < count; ++i) {
    CZTObject* object = objects[i];
    if (object == nullptr || object->GetClassDef() == nullptr) continue;
    switch (ClassOf(object)) {
      case kZTBResource: {
        CZTBResource* resource = ToResource(object);
        if (resource == nullptr || !resource->IsGroup()) break;
        std::set<CZTBResource*> members;
        resource->CollectGroupMembersRecursive(members);
        added.insert(added.end(), members.begin(), members.end());
        break;
      }
      case kZTBWork:
        if (CZTBWork* work = ToWork(object)) GatherWorkForCheckOut(work, added);
        break;
      case kZTBOrder: {
        CZTBOrder* order = ToOrder(object);
        if (order != nullptr ? order->IsGroup() : OrderTypeOf(object) == kOrderTypeGroupOrder)
          GatherOrderGroupMembers(object, added);
        break;
      }
      default:
        break;
    }
  }
  objects.insert(objects.end(), added.begin(), added.end());
  std::sort(objects.begin(), objects.end(), std::less<CZTObject*>());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
}

void RebuildAllOperationRights() {
  CZTBProject* project = ActiveProject();
  if (project == nullptr) return;
  std::vector<CZTBWork*> operations;
  project->GetOperationList(operations, true, true);
  for (CZTBWork* operation : operations) RebuildWorkChangeRights(operation);
}

bool TryCheckOutForLogin(CZTObject* object, int32_t mode, CheckOutFailureRecord& failures) {
  if ((mode == 3 || mode == 4) && !IsOwnedByLoginUser(object, true)) return false;
  if (CanEditObject(object)) return false;
  if (CanCheckOut(object)) return true;
  ++failures.count;
  if (failures.count <= CheckOutFailureRecord::kMaxListed) failures.objects.push_back(object);
  return false;
}

void SelectLoginCheckOuts(CheckOutTableMap& tables, CheckOutFailureMap& failures, int32_t mode) {
  CZTBProject* project = ActiveProject();
  std::vector<int32_t> removed;
  for (auto& [tableID, list] : tables) {
    CheckOutFailureRecord& record = failures[tableID];
    record.count = 0;
    // Orders and operations are chosen order by order below.
    if (tableID == kOrderTableID || tableID == kOperationTableID) continue;
    if (project == nullptr || project->FindTableContainer(tableID) == nullptr) continue;
    std::vector<CZTObject*> objects;
    project->CollectObjectsOfClass(tableID, objects);
    size_t appended = 0;
    for (CZTObject* object : objects) {
      if (TryCheckOutForLogin(object, mode, record)) {
        list.push_back(object);
        ++appended;
      }
    }
    if (!objects.empty() && appended == objects.size())
      list.clear();
    else if (appended == 0)
      removed.push_back(tableID);
  }
  SelectLoginCheckOutOrders(tables, failures, mode, removed);
  for (int32_t tableID : removed) tables.erase(tableID);
}

void SelectLoginCheckOutOrders(CheckOutTableMap& tables, CheckOutFailureMap& failures, int32_t mode,
                               std::vector<int32_t>& removed) {
  CZTBProject* project = ActiveProject();
  auto orderEntry = tables.find(kOrderTableID);
  auto operationEntry = tables.find(kOperationTableID);
  if (project == nullptr || orderEntry == tables.end() || operationEntry == tables.end()) return;
  CheckOutFailureRecord& orderFailures = failures[kOrderTableID];
  CheckOutFailureRecord& operationFailures = failures[kOperationTableID];
  orderFailures.count = 0;
  operationFailures.count = 0;
  std::vector<CZTObject*> orders;
  project->CollectOrders(orders);
  size_t operationCount = 0;
  size_t ordersAppended = 0;
  size_t operationsAppended = 0;
  for (CZTObject* order : orders) {
    if (order == nullptr) continue;
    if (TryCheckOutForLogin(order, mode, orderFailures)) {
      orderEntry->second.push_back(order);
      ++ordersAppended;
    }
    for (CZTObject* operation : OrderOperations(order)) {
      ++operationCount;
      if (TryCheckOutForLogin(operation, mode, operationFailures)) {
        operationEntry->second.push_back(operation);
        ++operationsAppended;
      }
    }
  }
  // Each list: all passed asks for the whole table, none drops it.
  auto settle = [&removed](auto& entry, size_t total, size_t appended) {
    if (appended == total)
      entry->second.clear();
    else if (appended == 0)
      removed.push_back(entry->first);
  };
  if (orders.empty()) {
    orderEntry->second.clear();
    operationEntry->second.clear();
    return;
  }
  settle(orderEntry, orders.size(), ordersAppended);
  settle(operationEntry, operationCount, operationsAppended);
}
