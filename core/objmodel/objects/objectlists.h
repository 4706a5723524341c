// Routines on lists of objects (vectors of pointers owned by the caller; they
// rearrange lists and never delete objects), traversals along the ownership
// links that property definitions describe, the marking of the objects that
// go with a deletion, and the scratch properties TempInt and TempFloat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CZTExpression;
class CZTObject;
class CZTRestorablePointers;

// ---- List routines ----
// Keeps, in order, the entries for which the condition holds with the entry
// as ME; null entries and entries whose evaluation fails go. No condition:
// the list is left as it is.
void FilterObjectList(std::vector<CZTObject*>& objects, CZTExpression* condition,
                      CZTObject* other, CZTObject* third);
// Sorts by address, drops duplicates and every object one of whose owners is
// in the list.
void RemoveOwnedDescendants(std::vector<CZTObject*>& objects);
// Keeps each object at its first occurrence (a null entry, if any, once and
// first). Touches no property of the objects.
void RemoveDuplicatesKeepingOrder(std::vector<CZTObject*>& objects);
// Adds everything the listed objects own, then sorts by address, unique.
void ExpandWithOwnedObjects(std::vector<CZTObject*>& objects);

// ---- Ownership traversal ----
// Depth first over the owning links, in property and value order.
void CollectOwnedObjectsRecursive(CZTObject* object, std::vector<CZTObject*>& out);
// Objects of the class below the start (up to limit), sorted by address.
void CollectOwnedObjectsOfClass(CZTObject* start, std::vector<CZTObject*>& out,
                                int32_t classNumber, size_t limit);
void CollectChildTreeObjectsOfClass(CZTObject* object, int32_t classNumber,
                                    std::vector<CZTObject*>& out, bool sort);
// Moves the object's non-owning links that have an inverse to the new object
// (directly, not undoable).
void MoveLinksTo(CZTObject* object, CZTObject* newObject);
bool IsSelfOrDescendant(const CZTObject* ancestor, const CZTObject* object);
// 1-based position in the parent's Child list; 1 without parent or when absent.
int32_t GetChildPosition(const CZTObject* object);

// ---- Deletion marking ----
// Marks (AboutToPermanentlyDeletedFlag) every object that goes with the
// listed ones, appending further roots to objects and every reached object
// to marked; out (when another list) receives objects before they are sorted
// by address. Marks are undoable edits (recorded when record is set); unless
// keepMarks is set they are removed again at the end.
void CollectObjectsToDelete(std::vector<CZTObject*>& objects, std::vector<CZTObject*>& marked,
                            std::vector<CZTObject*>* out, bool keepMarks, bool record);
bool IsAboutToBeDeleted(const CZTObject* object);
// The object's notes of a pending deletion (RestorablePointers), or null.
CZTRestorablePointers* GetRestorablePointers(const CZTObject* object);

// ---- Scratch properties (direct writes) ----
void PushTempInt(CZTObject* object, int32_t number);
void SetTempInt(CZTObject* object, int32_t number);
int32_t GetTempInt(const CZTObject* object);      // -1 for null or none
int32_t GetLastTempInt(const CZTObject* object);  // -1 when none
bool PopTempInt(CZTObject* object);
void SetTempFloat(CZTObject* object, double number);
void ClearTempFloat(CZTObject* object);
void SetDisplayOrderValue(CZTObject* object, double number);
