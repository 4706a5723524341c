// Undoable deletion of objects. The given objects are widened to everything
// that goes with them (CollectObjectsToDelete), every link surviving objects
// hold to them is cut, and then either they stay alive, marked deleted,
// inside a restore record (with recording) or they are destroyed for good.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CZTObject;
class CZTSynchroChangeSet;

// A null object does nothing.
void UndoableDeleteObject(CZTObject* object, CZTSynchroChangeSet* changeSet, bool record);
// Null entries and objects already deleted (held by an undo record or
// waiting in a queue) are left out.
void UndoableDeleteObjects(const std::vector<CZTObject*>& objects, CZTSynchroChangeSet* changeSet,
                           bool record);

// Parents of cut Parent links and the children to take out of them.
using ParentChildrenMap = std::unordered_map<CZTObject*, std::unordered_set<CZTObject*>>;

// Cuts the links that other objects hold back to the object (the inverses of
// its non-owning links). With a restorable-pointers note on the object, each
// cut is recorded there. With a parent map, Parent links are collected in it
// instead of being cut. Targets marked AboutToPermanentlyDeletedFlag, or in
// goingToo when given, are left alone (they go as well).
void UnlinkOutgoingObjectLinks(CZTObject* object, ParentChildrenMap* parents,
                               CZTSynchroChangeSet* changeSet, bool includeDeletedTargets,
                               bool keepOwnValues,
                               const std::unordered_set<CZTObject*>* goingToo = nullptr);
// Moves the object's own links into its note as object ids (links to an
// owner that goes too stay as they are).
void StoreOwnObjectLinksAsIds(CZTObject* object);
// Removes the parent (null: the current one) from the child's Parent and,
// when asked, the child from the parent's Child list, undoably. A null child
// does nothing; a value that is not found is not removed.
void UndoableUnlinkFromParent(CZTObject* child, bool alsoFromChildList, CZTObject* parent,
                              CZTSynchroChangeSet* changeSet, bool record);

// Destroys the objects with everything their destructors take (children and
// right pegs), after taking all of them out of the id tables. A listed
// object that another listed object's destructor takes is not destroyed
// twice.
void DestroyObjectTrees(const std::vector<CZTObject*>& objects);
