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
// This is the machinery on objects, lists and users; which operation an
// instruction is judged by and which objects pass a right on to operations
// are business rules (editrightrules.h), and the rules that walk orders,
// items and groups live with them in the business layer.
//
// None of these routines shows a message or throws; a missing object, user,
// project or session gives the neutral answer (false, null, no change).
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;
class CZTUser;
class CZTValue;

// ---- Reading rights -----------------------------------------------------------------

// The objects an object list holds, in list order; empty entries give null.
std::vector<CZTObject*> GetListedObjects(const CZTObject* object, uint32_t propertyID);
// The first object of an object-valued property, or null.
CZTObject* GetFirstListedObject(const CZTObject* object, uint32_t propertyID);
// Object_InheritRightToChange of the object is the given number.
bool InheritsRightToChange(const CZTObject* object, int32_t number);
// The active project's dummy resource, read without creating it.
bool IsProjectDummyResource(const CZTObject* object);
// The active project's login user, or null.
CZTObject* GetEditRightLoginUser();
// Whether a data-server session is logged in.
bool IsDataServerLoggedIn();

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
// For every object the user creates: records it for upload and, under
// exclusive control, checks it out for the login user.
void RegisterNewObjectForEditRights(CZTObject* object);

// ---- Lists (the list-level operations) ---------------------------------------

using ObjectList = std::vector<CZTObject*>;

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

bool UserCanEditAllObjects(const ObjectList& objects, const CZTObject* user);
bool CanEditAllObjects(const ObjectList& objects);
// False for the result and status properties that may be entered without
// the right to change; true for every other property.
bool IsEditRightControlledProperty(uint32_t propertyID);
// Former name of IsEditRightControlledProperty, kept for existing callers.
bool IsEditRightCheckedProperty(uint32_t propertyID);
bool IsCheckOutClass(int32_t classID);
bool AnyObjectCheckedOutByLoginUser(const ObjectList& objects);
bool AnyObjectCheckedOutByOtherUser(const ObjectList& objects);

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
bool FilterEditableValues(std::vector<CZTValue>& values);
bool FilterOwnedObjects(ObjectList& objects, const CZTObject* user);

void CheckOutObjects(const ObjectList& objects, bool checkOut);
void UndoCheckOutOtherUsers(const ObjectList& objects);
void ReleaseAllCheckOutsOfUser(CZTObject* user);
