#include "core/objmodel/rights/editrights.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/rights/editrightrules.h"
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
std::atomic<IZTEditRightRules*> g_rules{nullptr};

const IZTEditRightRules* Rules() { return g_rules.load(std::memory_order_acquire); }

CZTProjectBase* ActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->GetActiveProject() : nullptr;
}

CZTObject* LoginUser() { return GetEditRightLoginUser(); }

CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch != nullptr ? batch->GetActiveChangeSet() : nullptr;
}

int32_t ClassOf(const CZTObject* object) { return GetObjectClassID(object); }

bool Lists(const CZTObject* object, uint32_t propertyID, const CZTObject* member) {
  if (object == nullptr || member == nullptr) return false;
  const std::vector<CZTObject*> listed = GetListedObjects(object, propertyID);
  return std::find(listed.begin(), listed.end(), member) != listed.end();
}

bool HasEnumValue(const CZTObject* object, uint32_t propertyID, int32_t number) {
  CZTValue value;
  return GetObjectPropertyValue(object, propertyID, value, 1, true) && value.GetType() == kValueTypeEnum &&
         value.GetInt4() == number;
}

// The operation an object is judged by. Objects made without their
// business class (class number only) are judged by their owner when it is
// of the work class; the installed rules judge the others.
CZTObject* OperationOf(const CZTObject* object) {
  if (const IZTEditRightRules* rules = Rules()) return rules->GetJudgingOperation(object);
  switch (ClassOf(object)) {
    case kZTBWork:
      return const_cast<CZTObject*>(object);
    case kZTBUseInstruction:
    case kZTBInputInstruction:
    case kZTBOutputInstruction: {
      CZTObject* owner = object->GetOwner();
      return ClassOf(owner) == kZTBWork ? owner : nullptr;
    }
    default:
      return nullptr;
  }
}

void CollectInheritingOperationsOf(CZTObject* object, std::vector<CZTObject*>& out) {
  if (const IZTEditRightRules* rules = Rules()) rules->CollectInheritingOperations(object, out);
}

void AddLink(CZTObject* object, uint32_t propertyID, CZTObject* user) {
  UndoableAddObjectLink(object, propertyID, user, 0, ActiveChangeSet(), false, false);
}

// Removes, last first, every entry equal to the user (others false) or not
// equal to it (others true).
void RemoveListedUsers(CZTObject* object, uint32_t propertyID, const CZTObject* user, bool others) {
  const std::vector<CZTObject*> listed = GetListedObjects(object, propertyID);
  for (int32_t position = static_cast<int32_t>(listed.size()); position >= 1; --position) {
    const bool same = listed[position - 1] == user;
    if (same != others) UndoableRemoveObjectLink(object, propertyID, position, ActiveChangeSet(), false, false);
  }
}

bool Owns(const CZTObject* object, const CZTObject* user, bool requireOwner) {
  if (object == nullptr) return false;
  const std::vector<CZTObject*> owners = GetListedObjects(object, kObject_OwnerUser);
  if (owners.empty()) return !requireOwner;
  for (CZTObject* owner : owners) {
    if (owner == nullptr) continue;
    if (user != nullptr && owner == user) return true;
    const IZTEditRightRules* rules = Rules();
    if (rules != nullptr && rules->IsDirectMemberOfOwnerGroup(owner, user)) return true;
  }
  return false;
}

}  // namespace

IZTEditRightRules* GetEditRightRules() { return g_rules.load(std::memory_order_acquire); }
void SetEditRightRules(IZTEditRightRules* rules) { g_rules.store(rules, std::memory_order_release); }

// ---- Reading rights ----------------------------------------------------------------

// Read by position, so a list kept without a property definition (the
// reverse lists of items) is read too.
std::vector<CZTObject*> GetListedObjects(const CZTObject* object, uint32_t propertyID) {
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

CZTObject* GetFirstListedObject(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(propertyID) <= 0 || !object->GetPropertyValue(propertyID, value, 1))
    return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

bool InheritsRightToChange(const CZTObject* object, int32_t number) {
  return object != nullptr && HasEnumValue(object, kObject_InheritRightToChange, number);
}

bool IsProjectDummyResource(const CZTObject* object) {
  CZTProjectBase* project = ActiveProject();
  return object != nullptr && project != nullptr && GetFirstListedObject(project, kProject_DummyRes) == object;
}

CZTObject* GetEditRightLoginUser() {
  CZTProjectBase* project = ActiveProject();
  return project != nullptr ? project->GetLoginUser() : nullptr;
}

bool IsDataServerLoggedIn() {
  CZTNTransactionManager* session = GetDataServerSession();
  return session != nullptr && session->IsLoggedIn();
}

// ---- Predicates -----------------------------------------------------------------

void SetEditRightChecksEnabled(bool on) { g_editRightChecksEnabled = on; }
bool GetEditRightChecksEnabled() { return g_editRightChecksEnabled; }

bool IsEditRightControlActive() {
  if (CZTNTransactionManager* session = GetDataServerSession()) {
    if (!session->IsSessionOpen() || session->IsDownloadOnlyCopy()) return false;
  }
  CZTProjectBase* project = ActiveProject();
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
  return !IsProjectDummyResource(object);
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
  for (CZTObject* listed : GetListedObjects(object, kObject_UserDuringCheckOut))
    if (listed != nullptr && listed != user) return listed;
  return nullptr;
}

bool IsCheckedOutByOtherUser(const CZTObject* object, const CZTObject* user) {
  if (object == nullptr || user == nullptr) return false;
  const std::vector<CZTObject*> listed = GetListedObjects(object, kObject_UserDuringCheckOut);
  if (listed.size() >= 2) return true;
  return listed.size() == 1 && listed.front() != user;
}

bool IsSharedObject(const CZTObject* object) { return HasEnumValue(object, kObject_SharedObject, 1); }

bool IsOwnedByLoginUser(const CZTObject* object, bool requireOwner) {
  return Owns(object, LoginUser(), requireOwner);
}

bool IsOwnerOrUnowned(const CZTObject* object, const CZTObject* user) { return Owns(object, user, false); }

// ---- Changes ----------------------------------------------------------------------

void CheckOutObject(CZTObject* object, CZTObject* user) {
  // A null user would leave an empty entry in the check-out list.
  if (object == nullptr || user == nullptr || IsCheckedOutBy(object, user)) return;
  AddLink(object, kObject_UserDuringCheckOut, user);
  CZTObject* login = LoginUser();
  const bool hasRight = user == login ? CanEditObject(object) : IsInChangeList(object, user);
  if (!hasRight) AddLink(object, kObject_UserDuringChange, user);
  std::vector<CZTObject*> operations;
  CollectInheritingOperationsOf(object, operations);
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
  CollectInheritingOperationsOf(object, operations);
  for (CZTObject* operation : operations)
    if (ClassOf(operation) == kZTBWork) RecomputeWorkRight(operation, user, others);
}

void UndoCheckOutOfClass(int32_t tableID, CZTObject* user, bool others) {
  CZTProjectBase* project = ActiveProject();
  if (project == nullptr) return;
  std::vector<CZTObject*> objects;
  project->CollectObjectsOfClass(tableID, objects);
  for (CZTObject* object : objects) UndoCheckOut(object, user, others);
}

void ReconcileWorkChangeRight(CZTObject* work, CZTObject* user) {
  if (work == nullptr) return;
  if (user == nullptr) user = LoginUser();
  const bool has = IsEditRightControlActive() && IsEditRightControlledObject(work) ? UserHasEditRight(work, user)
                                                                                  : true;
  if (has && IsCheckedOutBy(work, user)) return;
  const IZTEditRightRules* rules = Rules();
  const bool source = rules != nullptr && rules->HasWorkRightSource(work, user);
  if (has == source) return;
  if (has)
    RevokeChangeRight(work, user, false);
  else
    GrantChangeRight(work, user);
}

void RebuildWorkChangeRights(CZTObject* work) {
  if (work == nullptr) return;
  const std::vector<CZTObject*> holders = GetListedObjects(work, kObject_UserDuringChange);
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
  for (CZTObject* user : GetListedObjects(work, kObject_UserDuringCheckOut)) gather(user);
  std::vector<CZTObject*> sources;
  if (const IZTEditRightRules* rules = Rules()) rules->CollectInheritingSources(work, sources);
  for (CZTObject* source : sources)
    for (CZTObject* user : GetListedObjects(source, kObject_UserDuringCheckOut)) gather(user);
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
  CZTProjectBase* project = ActiveProject();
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

bool AnyObjectCheckedOutByLoginUser(const ObjectList& objects) {
  if (objects.empty() || !IsDataServerLoggedIn()) return false;
  CZTObject* login = LoginUser();
  return std::any_of(objects.begin(), objects.end(),
                     [login](CZTObject* object) { return IsCheckedOutBy(object, login); });
}

bool AnyObjectCheckedOutByOtherUser(const ObjectList& objects) {
  if (objects.empty() || !IsDataServerLoggedIn()) return false;
  CZTObject* login = LoginUser();
  return std::any_of(objects.begin(), objects.end(),
                     [login](CZTObject* object) { return IsCheckedOutByOtherUser(object, login); });
}

bool CountCheckedOutObjects(const CZTObject* user, CheckOutCounts& counts) {
  if (user == nullptr) return false;
  const std::vector<CZTObject*> held = GetListedObjects(user, kObject_UserDuringCheckOut_Rev);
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

void CheckOutObjects(const ObjectList& objects, bool checkOut) {
  CZTObject* login = LoginUser();
  if (login == nullptr) return;
  for (CZTObject* object : objects) {
    if (object == nullptr) continue;
    if (!checkOut) {
      UndoCheckOut(object, login, false);
      continue;
    }
    if (IsCheckOutClass(ClassOf(object)) && !IsProjectDummyResource(object) && !IsCheckedOutBy(object, login))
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
    const std::vector<CZTObject*> held = GetListedObjects(user, propertyID);
    for (int32_t position = static_cast<int32_t>(held.size()); position >= 1; --position) {
      if (held[position - 1] != nullptr)
        UndoableRemoveObjectLink(user, propertyID, position, ActiveChangeSet(), false, false);
    }
  }
}
