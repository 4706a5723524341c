// The business rules of edit rights (see core/objmodel/rights/editrights.h
// for the machinery): which operation a work or instruction is judged by,
// which orders, items and resources pass their right on to operations, and
// the rules that walk orders, items, groups and the log-in selection.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/objmodel/rights/editrights.h"

class CZTBProject;
class CZTObject;

// Installs the rules the machinery asks; done by the business layer's
// start-up.
void InstallEditRightRules();

// Whether the login user may check the object out now.
bool CanCheckOut(const CZTObject* object);
// Whether the login user holds the work's right through a source other
// than the resource: the work's order or that order's item checked out, or
// another resource of its use instructions (or its descendants') checked out.
bool HasOtherCheckOutSource(const CZTObject* work, const CZTObject* resource);
// The operations a check-out of the object passes its right on to: for a
// resource inheriting (value 1) the operations of the use instructions on
// it that the login user holds through no other source; for an inheriting
// order its operations and operation groups. Appends to out.
void CollectInheritingOperations(CZTObject* object, std::vector<CZTObject*>& out);

bool CanCheckOutObjects(const ObjectList& objects);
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

// Takes out the objects the login user may not delete; answers whether
// one was taken out.
bool FilterDeletableObjects(ObjectList& objects);

// Widens a selection before check-out: a resource group by its members
// (nested groups included), a work by its operation group and the group's
// members, a split-operation root by its split operations, an order group
// by its member orders. Objects appended are not widened again; the result
// holds each object once, in no meaningful order.
void ExpandForCheckOut(ObjectList& objects);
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
