#include "core/objmodel/rights/editrights.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "business/project/ztbgrouptype.h"
#include "business/work/ztbinstruction.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "business/project/ztuser.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

bool g_editRightChecksEnabled = true;

CZTBProject* ActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

CZTObject* LoginUser() {
  CZTBProject* project = ActiveProject();
  return project != nullptr ? static_cast<CZTObject*>(project->GetLoginUser()) : nullptr;
}

CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch != nullptr ? batch->GetActiveChangeSet() : nullptr;
}

int32_t ClassOf(const CZTObject* object) { return GetObjectClassID(object); }

// The objects an object list holds, in list order; empty entries give null.
// Read by position, so a list kept without a property definition (the
// reverse lists of items) is read too.
std::vector<CZTObject*> ListedObjects(const CZTObject* object, uint32_t propertyID) {
  std::vector<CZTObject*> out;
  if (object == nullptr) return out;
  const int32_t count = object->GetValueCount(propertyID);
  out.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    const bool read = object->GetPropertyValue(propertyID, value, i);
    out.push_back(read && value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
  }
  return out;
}

bool Lists(const CZTObject* object, uint32_t propertyID, const CZTObject* member) {
  if (object == nullptr || member == nullptr) return false;
  const std::vector<CZTObject*> listed = ListedObjects(object, propertyID);
  return std::find(listed.begin(), listed.end(), member) != listed.end();
}

bool HasEnumValue(const CZTObject* object, uint32_t propertyID, int32_t number) {
  CZTValue value;
  return GetObjectPropertyValue(object, propertyID, value, 1, true) && value.GetType() == kValueTypeEnum &&
         value.GetInt4() == number;
}

constexpr uint32_t kOrderItem = 1192;  // Order_Item
constexpr int32_t kOrderTableID = 119;
constexpr int32_t kOperationTableID = 125;

// The first object of an object-valued property, or null.
CZTObject* FirstObject(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(propertyID) <= 0 || !object->GetPropertyValue(propertyID, value, 1))
    return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// The project's dummy resource, read without creating it.
bool IsDummyResource(const CZTObject* object) {
  CZTBProject* project = ActiveProject();
  return object != nullptr && project != nullptr && FirstObject(project, kProject_DummyRes) == object;
}

// Object_InheritRightToChange of the object is the given number.
bool Inherits(const CZTObject* object, int32_t number) {
  return object != nullptr && HasEnumValue(object, kObject_InheritRightToChange, number);
}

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
    item = FirstObject(order, kOrderItem);
  }
  return Inherits(item, 1) ? item : nullptr;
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
    if (Inherits(resource, 1) && std::find(out.begin(), out.end(), resource) == out.end()) out.push_back(resource);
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
  if (Inherits(order, 1)) {
    sources.push_back(order);
    CZTObject* item = FirstObject(order, kOrderItem);
    if (Inherits(item, 2)) sources.push_back(item);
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

void AddLink(CZTObject* object, uint32_t propertyID, CZTObject* user) {
  UndoableAddObjectLink(object, propertyID, user, 0, ActiveChangeSet(), false, false);
}

// Removes, last first, every entry equal to the user (others false) or not
// equal to it (others true).
void RemoveListedUsers(CZTObject* object, uint32_t propertyID, const CZTObject* user, bool others) {
  const std::vector<CZTObject*> listed = ListedObjects(object, propertyID);
  for (int32_t position = static_cast<int32_t>(listed.size()); position >= 1; --position) {
    const bool same = listed[position - 1] == user;
    if (same != others) UndoableRemoveObjectLink(object, propertyID, position, ActiveChangeSet(), false, false);
  }
}

bool Owns(const CZTObject* object, const CZTObject* user, bool requireOwner) {
  if (object == nullptr) return false;
  const std::vector<CZTObject*> owners = ListedObjects(object, kObject_OwnerUser);
  if (owners.empty()) return !requireOwner;
  for (CZTObject* owner : owners) {
    if (owner == nullptr) continue;
    if (user != nullptr && owner == user) return true;
    auto* group = dynamic_cast<CZTUser*>(owner);
    if (group != nullptr && group->IsGroup() && group->IsDirectMember(user)) return true;
  }
  return false;
}

bool IsLoggedInSession() {
  CZTNTransactionManager* session = GetDataServerSession();
  return session != nullptr && session->IsLoggedIn();
}

}  // namespace

// ---- Predicates -----------------------------------------------------------------

void SetEditRightChecksEnabled(bool on) { g_editRightChecksEnabled = on; }
bool GetEditRightChecksEnabled() { return g_editRightChecksEnabled; }

bool IsEditRightControlActive() {
  if (CZTNTransactionManager* session = GetDataServerSession()) {
    if (!session->IsSessionOpen() || session->IsDownloadOnlyCopy()) return false;
  }
  CZTBProject* project = ActiveProject();
  if (project == nullptr || !project->IsObjectExclusiveControlActive()) return false;
  return g_editRightChecksEnabled;
}

bool IsEditRightControlledObject(const CZTObject* object) {
  switch (ClassOf(object)) {
    case kZTBResource:
    case kZTBWork:
    case kZTBOrder:
    case kZTBInputInstruction:
    case kZTBOutputInstruction:
    case kZTBUseInstruction:
    case kZTBPeg:
      break;
    default:
      return false;
  }
  if (object->GetValueCount(kTableID) > 0) return false;
  return !IsDummyResource(object);
}

bool UserHasEditRight(const CZTObject* object, const CZTObject* user) {
  if (user == nullptr || object == nullptr) return false;
  if (ClassOf(object) == kZTBPeg) {
    CZTValue left;
    CZTValue right;
    CZTObject* leftOperation = nullptr;
    CZTObject* rightOperation = nullptr;
    if (object->GetPropertyValue(kZTBPeg_LeftInstruction, left, 1) && left.GetType() == kValueTypeObject)
      leftOperation = OperationOf(left.GetObject());
    if (object->GetPropertyValue(kZTBPeg_RightInstruction, right, 1) && right.GetType() == kValueTypeObject)
      rightOperation = OperationOf(right.GetObject());
    if (leftOperation == nullptr || rightOperation == nullptr) return false;
    return IsInChangeList(leftOperation, user) || IsInChangeList(rightOperation, user);
  }
  const CZTObject* judged = OperationOf(object);
  return IsInChangeList(judged != nullptr ? judged : object, user);
}

bool CanEditObject(const CZTObject* object) {
  if (!IsEditRightControlActive() || !IsEditRightControlledObject(object)) return true;
  return UserHasEditRight(object, LoginUser());
}

bool IsInChangeList(const CZTObject* object, const CZTObject* user) {
  return Lists(object, kObject_UserDuringChange, user);
}

bool IsCheckedOutBy(const CZTObject* object, const CZTObject* user) {
  return Lists(object, kObject_UserDuringCheckOut, user);
}

bool IsCheckedOutByLoginUser(const CZTObject* object) { return IsCheckedOutBy(object, LoginUser()); }

CZTObject* FindOtherCheckOutUser(const CZTObject* object, const CZTObject* user) {
  for (CZTObject* listed : ListedObjects(object, kObject_UserDuringCheckOut))
    if (listed != nullptr && listed != user) return listed;
  return nullptr;
}

bool IsCheckedOutByOtherUser(const CZTObject* object, const CZTObject* user) {
  if (object == nullptr || user == nullptr) return false;
  const std::vector<CZTObject*> listed = ListedObjects(object, kObject_UserDuringCheckOut);
  if (listed.size() >= 2) return true;
  return listed.size() == 1 && listed.front() != user;
}

bool IsSharedObject(const CZTObject* object) { return HasEnumValue(object, kObject_SharedObject, 1); }

bool IsOwnedByLoginUser(const CZTObject* object, bool requireOwner) {
  return Owns(object, LoginUser(), requireOwner);
}

bool IsOwnerOrUnowned(const CZTObject* object, const CZTObject* user) { return Owns(object, user, false); }

bool CanCheckOut(const CZTObject* object) {
  if (object == nullptr || object->GetClassDef() == nullptr || !IsCheckOutClass(ClassOf(object))) return false;
  if (IsDummyResource(object)) return false;
  if (IsCheckedOutByLoginUser(object)) return false;
  if (!IsOwnedByLoginUser(object, false)) return false;
  if (IsSharedObject(object)) return true;
  CZTObject* login = LoginUser();
  if (IsCheckedOutByOtherUser(object, login)) return false;
  if (login != nullptr && FindOtherCheckOutUser(object, login) != nullptr) return false;
  // A check-out that passes its right on must not hand out operations that
  // another user holds.
  const int32_t classID = ClassOf(object);
  if ((classID == kZTBResource || classID == kZTBOrder) && Inherits(object, 1)) {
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
  if (Inherits(order, 1)) {
    if (IsCheckedOutBy(order, login)) return true;
    if (CanEditObject(order) && IsCheckedOutBy(FirstObject(order, kOrderItem), login)) return true;
  }
  // Only the main output item counts here, not the order's item.
  CZTObject* product = MainOutputItemOf(operation);
  if (Inherits(product, 1) && IsCheckedOutBy(product, login)) return true;
  for (CZTBUseInstruction* use : UsesOf(operation)) {
    CZTObject* other = use->GetResource();
    if (other != nullptr && other != resource && IsCheckedOutBy(other, login)) return true;
  }
  return false;
}

// ---- Changes ----------------------------------------------------------------------

void CheckOutObject(CZTObject* object, CZTObject* user) {
  // A null user would leave an empty entry in the check-out list.
  if (object == nullptr || user == nullptr || IsCheckedOutBy(object, user)) return;
  AddLink(object, kObject_UserDuringCheckOut, user);
  CZTObject* login = LoginUser();
  const bool hasRight = user == login ? CanEditObject(object) : IsInChangeList(object, user);
  if (!hasRight) AddLink(object, kObject_UserDuringChange, user);
  std::vector<CZTObject*> operations;
  CollectInheritingOperations(object, operations);
  for (CZTObject* operation : operations)
    if (FindOtherCheckOutUser(operation, login) == nullptr || IsSharedObject(operation))
      GrantChangeRight(operation, user);
}

void GrantChangeRight(CZTObject* object, CZTObject* user) {
  if (object == nullptr || user == nullptr) return;
  if (IsOwnerOrUnowned(object, user) && !IsInChangeList(object, user))
    AddLink(object, kObject_UserDuringChange, user);
}

void RevokeChangeRight(CZTObject* object, CZTObject* user, bool others) {
  if (object == nullptr || user == nullptr) return;
  RemoveListedUsers(object, kObject_UserDuringChange, user, others);
}

namespace {

void RecomputeWorkRight(CZTObject* work, CZTObject* user, bool others) {
  if (others)
    RebuildWorkChangeRights(work);
  else
    ReconcileWorkChangeRight(work, user);
}

}  // namespace

void UndoCheckOut(CZTObject* object, CZTObject* user, bool others) {
  if (object == nullptr) return;
  RemoveListedUsers(object, kObject_UserDuringCheckOut, user, others);
  if (ClassOf(object) == kZTBWork)
    RecomputeWorkRight(object, user, others);
  else
    RevokeChangeRight(object, user, others);
  std::vector<CZTObject*> operations;
  CollectInheritingOperations(object, operations);
  for (CZTObject* operation : operations)
    if (ClassOf(operation) == kZTBWork) RecomputeWorkRight(operation, user, others);
}

void CollectInheritingOperations(CZTObject* object, std::vector<CZTObject*>& out) {
  if (!Inherits(object, 1)) return;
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

void UndoCheckOutOfClass(int32_t tableID, CZTObject* user, bool others) {
  CZTBProject* project = ActiveProject();
  if (project == nullptr) return;
  std::vector<CZTObject*> objects;
  project->CollectObjectsOfClass(tableID, objects);
  for (CZTObject* object : objects) UndoCheckOut(object, user, others);
}

namespace {

// Whether one of the work's sources gives the user the right: the user has
// checked it out.
bool FindWorkRightSource(CZTObject* object, CZTObject* user) {
  CZTBWork* work = ToWork(object);
  if (work == nullptr || user == nullptr) return false;
  CZTObject* order = work->GetOrder();
  if (Inherits(order, 1)) {
    if (IsCheckedOutBy(order, user)) return true;
    // An order made in this session and not yet uploaded has no check-out
    // of its own; its maker keeps the right on its operations.
    CZTNTransactionManager* session = GetDataServerSession();
    if (user == LoginUser() && CanEditObject(order) && session != nullptr &&
        session->GetRecordedChangeKind(kOrderTableID, order) == CZTNTransactionManager::kChange_Added)
      return true;
    CZTObject* item = FirstObject(order, kOrderItem);
    if (Inherits(item, 2) && IsCheckedOutBy(item, user)) return true;
  }
  if (CZTObject* item = ProductItemSource(work))
    if (IsCheckedOutBy(item, user)) return true;
  for (CZTObject* resource : InheritingResources(work))
    if (IsCheckedOutBy(resource, user)) return true;
  return false;
}

}  // namespace

void ReconcileWorkChangeRight(CZTObject* work, CZTObject* user) {
  if (work == nullptr) return;
  if (user == nullptr) user = LoginUser();
  const bool has = IsEditRightControlActive() && IsEditRightControlledObject(work) ? UserHasEditRight(work, user)
                                                                                  : true;
  if (has && IsCheckedOutBy(work, user)) return;
  const bool source = FindWorkRightSource(work, user);
  if (has == source) return;
  if (has)
    RevokeChangeRight(work, user, false);
  else
    GrantChangeRight(work, user);
}

void RebuildWorkChangeRights(CZTObject* work) {
  if (work == nullptr) return;
  const std::vector<CZTObject*> holders = ListedObjects(work, kObject_UserDuringChange);
  work->RemovePropertyValueAt(kObject_UserDuringChange, -1, false);
  for (CZTObject* holder : holders)
    if (holder != nullptr) holder->RemovePropertyValue(kObject_UserDuringChange_Rev, CZTValue(work), false);
  // Users who have checked the work out themselves keep their right: a
  // check-out without the right to change would leave them unable to edit
  // what they hold.
  std::vector<CZTObject*> users;
  auto gather = [&users](CZTObject* user) {
    if (user != nullptr && std::find(users.begin(), users.end(), user) == users.end()) users.push_back(user);
  };
  for (CZTObject* user : ListedObjects(work, kObject_UserDuringCheckOut)) gather(user);
  for (CZTObject* source : InheritingSources(work))
    for (CZTObject* user : ListedObjects(source, kObject_UserDuringCheckOut)) gather(user);
  for (CZTObject* user : users) GrantChangeRight(work, user);
}

void RegisterNewObjectForEditRights(CZTObject* object) {
  if (object == nullptr || !g_editRightChecksEnabled) return;
  switch (ClassOf(object)) {
    case kZTBResource:
    case kZTBWork:
    case kZTBOrder:
    case kZTBInputInstruction:
    case kZTBOutputInstruction:
    case kZTBUseInstruction:
    case kZTBPeg:
      break;
    default:
      return;
  }
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = ActiveProject();
  if (root == nullptr || project == nullptr) return;
  if (root->GetEditMode() != kEditMode_Idle && root->GetEditMode() != kEditMode_CommandRun) return;
  if (CZTNTransactionManager* session = GetDataServerSession())
    session->RecordObjectChange(object, CZTNTransactionManager::kChange_Added);
  if (project->IsObjectExclusiveControlActive()) CheckOutObject(object, LoginUser());
}

// ---- Lists --------------------------------------------------------------------------

bool UserCanEditAllObjects(const ObjectList& objects, const CZTObject* user) {
  if (user == nullptr) return false;
  for (CZTObject* object : objects)
    if (object != nullptr && IsEditRightControlledObject(object) && !UserHasEditRight(object, user)) return false;
  return true;
}

bool CanEditAllObjects(const ObjectList& objects) {
  if (!IsEditRightControlActive()) return true;
  return UserCanEditAllObjects(objects, LoginUser());
}

bool IsEditRightControlledProperty(uint32_t propertyID) {
  switch (propertyID) {
    case kZTBWork_Status:
    case kZTBOperation_ResultObtainTime:
    case kZTBOperation_ResultTimeSeries:
    case kZTBOperation_ResultMainRes:
    case kZTBOperation_TimeFixedFlag:
    case kZTBOperation_ResultRecursiveFlag:
    case kZTBOperation_ResultProgress:
    case kZTBWork_ResFixedFlag:
    case kZTBOperation_ResultEndTime:
    case kZTBOperation_ResultQty:
    case kZTBOperation_ResultStartTime:
    case kZTBOrder_Status:
    case kZTBOrder_ResultStartTime:
    case kZTBOrder_ResultEndTime:
    case kZTBOrder_ResultQty:
    case kZTBOperation_ResultQty_Additional:
    case kOrder_ResultProgress:
    case kOrder_ResultObtainTime:
      return false;
    default:
      return true;
  }
}

bool IsEditRightCheckedProperty(uint32_t propertyID) { return IsEditRightControlledProperty(propertyID); }

bool IsCheckOutClass(int32_t classID) {
  return classID == kZTBResource || classID == kZTBWork || classID == kZTBOrder;
}

bool CanCheckOutObjects(const ObjectList& objects) {
  if (objects.empty() || !IsLoggedInSession()) return false;
  bool found = false;
  for (CZTObject* object : objects) {
    if (object == nullptr || object->GetClassDef() == nullptr || !IsCheckOutClass(ClassOf(object))) continue;
    if (IsDummyResource(object) || IsCheckedOutByLoginUser(object)) continue;
    if (!CanCheckOut(object)) return false;
    found = true;
  }
  return found;
}

bool AnyObjectCheckedOutByLoginUser(const ObjectList& objects) {
  if (objects.empty() || !IsLoggedInSession()) return false;
  CZTObject* login = LoginUser();
  return std::any_of(objects.begin(), objects.end(),
                     [login](CZTObject* object) { return IsCheckedOutBy(object, login); });
}

bool AnyObjectCheckedOutByOtherUser(const ObjectList& objects) {
  if (objects.empty() || !IsLoggedInSession()) return false;
  CZTObject* login = LoginUser();
  return std::any_of(objects.begin(), objects.end(),
                     [login](CZTObject* object) { return IsCheckedOutByOtherUser(object, login); });
}

bool CanDeleteObject(const CZTObject* object) {
  CZTBProject* project = ActiveProject();
  if (project == nullptr || !project->IsObjectExclusiveControlActive()) return true;
  if (object == nullptr || object->GetClassDef() == nullptr || IsDummyResource(object)) return true;
  if (!IsCheckOutClass(ClassOf(object))) return true;
  if (!CanEditObject(object)) return false;
  // Deleting an order deletes its operations.
  return ClassOf(object) != kZTBOrder || !OrderHasOperationWithoutRight(object);
}

namespace {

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
  CZTObject* group = operation != nullptr ? FirstObject(operation, kZTBOperation_Group) : nullptr;
  if (group != nullptr && std::find(visiting.begin(), visiting.end(), group) == visiting.end()) {
    CZTBGroupType* type = ToGroupType(FirstObject(group, kWork_GroupTypeOfOperationGroup));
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

}  // namespace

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
      if (CZTObject* operation = OperationOf(FirstObject(object, kZTBPeg_LeftInstruction))) judged = operation;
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

namespace {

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

}  // namespace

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
      for (CZTObject* order : ListedObjects(object, kOrder_Item_Rev)) {
        if (order == nullptr) continue;
        const bool has = CanEditObject(order);
        if (has && IsCheckedOutBy(order, login)) continue;
        CZTObject* item = FirstObject(order, kOrderItem);
        const bool source = Inherits(item, 2) && IsCheckedOutBy(item, login);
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

bool CountCheckedOutObjects(const CZTObject* user, CheckOutCounts& counts) {
  if (user == nullptr) return false;
  const std::vector<CZTObject*> held = ListedObjects(user, kObject_UserDuringCheckOut_Rev);
  for (CZTObject* object : held) {
    switch (ClassOf(object)) {
      case kZTBOrder: ++counts.orders; break;
      case kZTBWork: ++counts.works; break;
      case kZTBResource: ++counts.resources; break;
      default: break;
    }
  }
  return !held.empty();
}

void GetAllowedInheritValues(const CZTObject* object, std::vector<int32_t>& out) {
  out.push_back(0);
  const int32_t classID = ClassOf(object);
  if (classID == kZTBResource || classID == kZTBOrder) {
    out.push_back(1);
  } else if (classID == kZTBItem) {
    out.push_back(1);
    out.push_back(2);
  }
}

namespace {

// Keeps the objects the test accepts, in order; the list is rebuilt only
// when something was taken out.
template <class Keep>
bool KeepObjects(ObjectList& objects, Keep keep) {
  ObjectList kept;
  kept.reserve(objects.size());
  for (CZTObject* object : objects)
    if (keep(object)) kept.push_back(object);
  if (kept.size() == objects.size()) return false;
  objects.swap(kept);
  return true;
}

}  // namespace

bool FilterEditableObjects(ObjectList& objects) {
  const bool active = IsEditRightControlActive();
  CZTObject* login = LoginUser();
  ObjectList kept;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    CZTObject* object = *it;
    if (!active || object == nullptr || !IsEditRightControlledObject(object) || UserHasEditRight(object, login))
      kept.push_back(object);
  }
  if (kept.size() == objects.size()) return false;
  objects.swap(kept);
  return true;
}

bool FilterObjectsWithRight(ObjectList& objects) {
  if (!IsEditRightControlActive()) return false;
  CZTObject* login = LoginUser();
  return KeepObjects(objects, [login](CZTObject* object) {
    return !IsEditRightControlledObject(object) || UserHasEditRight(object, login);
  });
}

bool FilterDeletableObjects(ObjectList& objects) {
  if (!IsEditRightControlActive()) return false;
  return KeepObjects(objects,
                     [](CZTObject* object) { return !IsEditRightControlledObject(object) || CanDeleteObject(object); });
}

bool FilterEditableValues(std::vector<CZTValue>& values) {
  if (!IsEditRightControlActive()) return false;
  CZTObject* login = LoginUser();
  std::vector<CZTValue> kept;
  bool takenOut = false;
  for (const CZTValue& value : values) {
    CZTObject* object = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
    if (object == nullptr) continue;
    // Objects outside edit rights (items, masters) cannot be checked out at
    // all; refusing them would empty every command list that holds one.
    if (!IsEditRightControlledObject(object) || UserHasEditRight(object, login)) {
      kept.emplace_back();
      CZTValue::CopyShallow(kept.back(), value);
    } else {
      takenOut = true;
    }
  }
  if (!takenOut) return false;
  values.swap(kept);
  return true;
}

bool FilterOwnedObjects(ObjectList& objects, const CZTObject* user) {
  if (user == nullptr) return false;
  return KeepObjects(objects, [user](CZTObject* object) { return object != nullptr && IsOwnerOrUnowned(object, user); });
}

namespace {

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
    for (CZTObject* member : ListedObjects(work, kZTBOperation_GroupMember)) gather(member);
  } else if (CZTObject* group = FirstObject(work, kZTBOperation_Group)) {
    gather(group);
    CZTBWork* groupWork = ToWork(group);
    if (groupWork != nullptr && groupWork->IsOperationGroup()) {
      for (CZTObject* member : ListedObjects(group, kZTBOperation_GroupMember)) gather(member);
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

}  // namespace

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

void CheckOutObjects(const ObjectList& objects, bool checkOut) {
  CZTObject* login = LoginUser();
  if (login == nullptr) return;
  for (CZTObject* object : objects) {
    if (object == nullptr) continue;
    if (!checkOut) {
      UndoCheckOut(object, login, false);
      continue;
    }
    if (IsCheckOutClass(ClassOf(object)) && !IsDummyResource(object) && !IsCheckedOutBy(object, login))
      CheckOutObject(object, login);
  }
}

void UndoCheckOutOtherUsers(const ObjectList& objects) {
  CZTObject* login = LoginUser();
  for (CZTObject* object : objects)
    if (object != nullptr) UndoCheckOut(object, login, true);
}

void ReleaseAllCheckOutsOfUser(CZTObject* user) {
  if (user == nullptr) return;
  for (uint32_t propertyID : {kObject_UserDuringCheckOut_Rev, kObject_UserDuringChange_Rev}) {
    const std::vector<CZTObject*> held = ListedObjects(user, propertyID);
    for (int32_t position = static_cast<int32_t>(held.size()); position >= 1; --position) {
      if (held[position - 1] != nullptr)
        UndoableRemoveObjectLink(user, propertyID, position, ActiveChangeSet(), false, false);
    }
  }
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
