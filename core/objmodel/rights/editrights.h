// Edit rights of projects shared through the multi-user data server.
//
// While a data-server document of a project with exclusive control is open
// (and the session is open and not a download-only copy), resources, works,
// orders, instructions and pegs may be changed only by a user holding the
// right on them. The rights are ordinary object lists between objects and
// users (Object_UserDuringCheckOut, Object_UserDuringChange,
// Object_OwnerUser and their reverses on CZTUser): they are saved and
// transferred with the objects. Every change of rights goes through the
// link edits with undo recording off, so it never enters the undo history,
// and is reported to the active change set.
//
// None of these routines shows a message or throws; a missing object, user,
// project or session gives the neutral answer (false, null, no change).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CZTBProject;
class CZTObject;
class CZTUser;
class CZTValue;

// ---- Predicates -----------------------------------------------------------------

// Whether edit rights are in force now.
bool IsEditRightControlActive();
// Process-wide switch read by IsEditRightControlActive and
// RegisterNewObjectForEditRights; on at start. The data transfer switches it
// off while it reads objects.
void SetEditRightChecksEnabled(bool on);
bool GetEditRightChecksEnabled();

// Resources, works, orders, instructions and pegs, except containers (a
// TableID value) and the project's dummy resource.
bool IsEditRightControlledObject(const CZTObject* object);
// Whether the user holds the right on the object: instructions are judged by
// their operation; a peg needs both its instructions' operations and the
// right on one of them.
bool UserHasEditRight(const CZTObject* object, const CZTObject* user);
// True when edit rights are not in force or the object is not controlled;
// otherwise whether the login user holds the right.
bool CanEditObject(const CZTObject* object);
bool IsInChangeList(const CZTObject* object, const CZTObject* user);
bool IsCheckedOutBy(const CZTObject* object, const CZTObject* user);
bool IsCheckedOutByLoginUser(const CZTObject* object);
// The first check-out user of the object other than the given one, or null.
CZTObject* FindOtherCheckOutUser(const CZTObject* object, const CZTObject* user);
// Two or more check-out users, or one that is not the given user.
bool IsCheckedOutByOtherUser(const CZTObject* object, const CZTObject* user);
bool IsSharedObject(const CZTObject* object);
// Owned by the login user (directly or as a direct member of an owning
// group); an object without owners counts as owned unless requireOwner.
bool IsOwnedByLoginUser(const CZTObject* object, bool requireOwner);
bool IsOwnerOrUnowned(const CZTObject* object, const CZTObject* user);
// Whether the login user may check the object out now.
bool CanCheckOut(const CZTObject* object);
// Whether the login user holds the work's right through a source other
// than the resource: the work's order or that order's item checked out, or
// another resource of its use instructions (or its descendants') checked out.
bool HasOtherCheckOutSource(const CZTObject* work, const CZTObject* resource);

// ---- Changes ----------------------------------------------------------------------

void CheckOutObject(CZTObject* object, CZTObject* user);
void GrantChangeRight(CZTObject* object, CZTObject* user);
// Removes the user (others false) or everybody but the user (others true)
// from the object's change list.
void RevokeChangeRight(CZTObject* object, CZTObject* user, bool others);
// Ends the check-outs of the user (others false) or of everybody else
// (others true) and brings the change list in line.
void UndoCheckOut(CZTObject* object, CZTObject* user, bool others);
void UndoCheckOutOfClass(int32_t tableID, CZTObject* user, bool others);
// Brings one user's right on a work in line with its check-out and its
// inheriting sources; a null user is the login user.
void ReconcileWorkChangeRight(CZTObject* work, CZTObject* user);
// Recomputes every user's right on a work from its sources.
void RebuildWorkChangeRights(CZTObject* work);
// The operations a check-out of the object passes its right on to: for a
// resource inheriting (value 1) the operations of the use instructions on
// it that the login user holds through no other source; for an inheriting
// order its operations and operation groups. Appends to out.
void CollectInheritingOperations(CZTObject* object, std::vector<CZTObject*>& out);
// For every object the user creates: records it for upload and, under
// exclusive control, checks it out for the login user.
void RegisterNewObjectForEditRights(CZTObject* object);

// ---- Lists (the list-level operations) ---------------------------------------

using ObjectList = std::vector<CZTObject*>;

bool UserCanEditAllObjects(const ObjectList& objects, const CZTObject* user);
bool CanEditAllObjects(const ObjectList& objects);
// False for the result and status properties that may be entered without
// the right to change; true for every other property.
bool IsEditRightControlledProperty(uint32_t propertyID);
// Former name of IsEditRightControlledProperty, kept for existing callers.
bool IsEditRightCheckedProperty(uint32_t propertyID);
bool IsCheckOutClass(int32_t classID);
bool CanCheckOutObjects(const ObjectList& objects);
bool AnyObjectCheckedOutByLoginUser(const ObjectList& objects);
bool AnyObjectCheckedOutByOtherUser(const ObjectList& objects);
// An order also needs the right on all its operations.
bool CanDeleteObject(const CZTObject* object);
// Whether the login user may change where an assigned work is placed: the
// work itself, its operation group when the group's type assigns to
// resource groups, and the resources its assigned works use.
bool CanChangeWorkAssignment(const CZTObject* work);
// While edit rights are in force: whether the login user lacks the right
// on a controlled operation or operation group of the order.
bool OrderHasOperationWithoutRight(const CZTObject* order);
// Whether an order of the project's order container has such an operation.
bool AnyOrderHasOperationWithoutRight(CZTBProject* project);
// Whether every object is a group: a resource group, an operation group or
// an order group (instructions and pegs judged by their operation); false
// for an empty list or one holding null.
bool AreAllGroupObjects(const ObjectList& objects);
// After Object_InheritRightToChange of a resource, order or item changed:
// reconciles the login user's right (reconcile) or rebuilds every user's
// right on the operations concerned; for an item, first the login user's
// right on the orders of the item.
void UpdateRightsAfterInheritChange(CZTObject* object, bool reconcile);

// Check-out counters, in this order.
struct CheckOutCounts {
  int32_t orders = 0;
  int32_t works = 0;
  int32_t resources = 0;
};
bool CountCheckedOutObjects(const CZTObject* user, CheckOutCounts& counts);
void GetAllowedInheritValues(const CZTObject* object, std::vector<int32_t>& out);

// Filters: each changes only its list and answers whether an object was
// taken out.
bool FilterEditableObjects(ObjectList& objects);
bool FilterObjectsWithRight(ObjectList& objects);
bool FilterDeletableObjects(ObjectList& objects);
bool FilterEditableValues(std::vector<CZTValue>& values);
bool FilterOwnedObjects(ObjectList& objects, const CZTObject* user);

// Widens a selection before check-out: a resource group by its members
// (nested groups included), a work by its operation group and the group's
// members, a split-operation root by its split operations, an order group
// by its member orders. Objects appended are not widened again; the result
// holds each object once, in no meaningful order.
void ExpandForCheckOut(ObjectList& objects);
void CheckOutObjects(const ObjectList& objects, bool checkOut);
void UndoCheckOutOtherUsers(const ObjectList& objects);
void ReleaseAllCheckOutsOfUser(CZTObject* user);
// RebuildWorkChangeRights for every operation of the active project, split
// roots and operation groups included.
void RebuildAllOperationRights();

// The log-in selection: per table, the objects whose check-out failed (at
// most kMaxListed listed) and the count of all of them.
struct CheckOutFailureRecord {
  static constexpr int32_t kMaxListed = 999;
  ObjectList objects;
  int32_t count = 0;
};
using CheckOutTableMap = std::map<int32_t, ObjectList>;
using CheckOutFailureMap = std::map<int32_t, CheckOutFailureRecord>;
// One object of the log-in selection (mode: User_GetRightToChangeOnLogIn,
// 3 and 4 consider only owned objects).
bool TryCheckOutForLogin(CZTObject* object, int32_t mode, CheckOutFailureRecord& failures);
// After the call an entry with an empty list asks for the whole table, a
// non-empty one for its objects; removed tables are not asked for.
void SelectLoginCheckOuts(CheckOutTableMap& tables, CheckOutFailureMap& failures, int32_t mode);
// Its part for orders (119) and operations (125), order by order; acts only
// when both tables are asked for. Tables to drop are appended to removed.
void SelectLoginCheckOutOrders(CheckOutTableMap& tables, CheckOutFailureMap& failures, int32_t mode,
                               std::vector<int32_t>& removed);
