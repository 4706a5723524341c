// Group objects: the rows an object table shows when a grouping expression
// groups its objects. A group is an unregistered object (id -1) of the plain
// object class carrying the ObjectGroup_* properties; a level-1 group names
// its members by id, a higher group lists its child groups.
#pragma once

#include <cstdint>
#include <vector>

class CZTGroupingExpression;
class CZTObject;
class CZTValue;

enum : uint32_t {
  kObjectGroup_Parent = 488,
  kObjectGroup_Child = 489,
  kObjectGroup_PropertyKey = 2596,
  kObjectGroup_SummaryPosition = 2598,
  kObjectGroup_SummaryType = 2599,
  kObjectGroup_Level = 2606,
  kObjectGroup_ChildObjectId = 2607,
  kObjectGroup_ResObject = 2616,
  kObjectGroup_WorksUnderResGroup = 2617,
};

// Sorts the objects by the grouping's key expressions (ascending, stable)
// and groups them under rootGroup, one level per element. The groups made
// are appended to createdGroups, which owns them. Returns 0, or the
// negative compile code of an element expression (nothing is built then).
int32_t BuildGroups(const CZTGroupingExpression& grouping, CZTObject* rootGroup,
                    std::vector<CZTObject*>& objects, std::vector<CZTObject*>& createdGroups);

bool IsGroupObject(const CZTObject* object);
// The property the group's level reads; -1 when none or not a group.
int32_t GetGroupPropertyKey(const CZTObject* object);
int32_t GetGroupChildCount(const CZTObject* group);
// 0-based; null outside the children.
CZTObject* GetGroupChild(const CZTObject* group, int32_t index);
CZTObject* GetGroupRepresentative(CZTObject* object);
CZTObject* GetGroupMemberAt(CZTObject* group, int32_t index);
// The first value of the property of the first member reached through the
// first children.
bool GetGroupValue(CZTObject* group, uint32_t propertyID, CZTValue& out);
bool IsWorkUnderResGroup(const CZTObject* group, const CZTObject* object);
// An Object value becomes a Symbol of the object's display text; any other
// value is copied shallowly.
void CopyGroupKeyValue(CZTValue& target, const CZTValue& source);
// A number that identifies the group row across rebuilds of the tree; never
// positive. withParents mixes in the keys of the groups above it.
int32_t GetGroupIdentityKey(const CZTObject* group, bool withParents);
// Removes the object wherever it is a child (or, in a level-1 group, a
// member id) in the tree below the group; registered objects are no groups
// and are not searched. True when something was removed.
bool RemoveFromGroups(const CZTObject* object, CZTObject* group);
// Deletes the group tree below and including the group (level 1 or more)
// and clears the pointer.
void DeleteGroupTree(CZTObject*& group);
