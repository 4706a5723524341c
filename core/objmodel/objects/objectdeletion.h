// Deleting a list of objects for good (the links others hold to them are cut
// first); during a command run and in multi-thread mode the objects wait in
// the root's queue instead.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

class CZTObject;

// Deletes the objects of the list with everything they own; always true.
// Reverse property ids in excluded keep their back links.
bool DeleteObjectList(const std::vector<CZTObject*>& objects, bool showProgress,
                      const std::vector<uint32_t>* excluded);
// The same, but at once whatever the thread mode or edit mode: for a root
// that is destroyed with objects still queued.
bool DeleteObjectListNow(const std::vector<CZTObject*>& objects, bool showProgress,
                         const std::vector<uint32_t>* excluded);

// Removes the members from the parent's Child list and the parent from their
// Parent, keeping the order of the other children; nothing is recorded for
// undo. False for a null parent.
bool RemoveChildrenInSet(CZTObject* parent, const std::unordered_set<CZTObject*>& members);

// Removes every listed object from an object-valued property, not undoably.
void RemoveObjectsFromProperty(CZTObject* object, uint32_t propertyID,
                               const std::vector<CZTObject*>& objects);
