// Rebuilding group contents from the Group properties of items, resources,
// specs and users: each group's contents become every non-group object
// reachable through nested groups, loops and empty groups are reported, and
// each member gets a back link to the groups that hold it.
#pragma once

#include <cstdint>
#include <vector>

class CZTBGroup;
class CZTObject;

// Message and invalid-reason numbers of the arrangement.
inline constexpr int32_t kMsgGroupDepthExceeded = 12722;
inline constexpr int32_t kMsgGroupLoop = 12723;
inline constexpr int32_t kMsgEmptyItemGroup = 13569;
inline constexpr int32_t kMsgEmptyResourceGroup = 13584;
inline constexpr int32_t kMsgEmptySpecGroup = 14104;

// The items among the root's children, in child order, arranged together.
void ArrangeItemGroups(CZTObject* itemRoot);
// The specs among the container's children, in child order, arranged together.
void ArrangeSpecGroups(CZTObject* specContainer);
// Resets, flattens and back-links every object of the vector; objects of
// classes without group contents are left alone.
void ArrangeGroups(const std::vector<CZTBGroup*>& objects);
// Empties the object's contents and back links; a group then lists, once
// each, the objects that name it as their group.
void ResetGroupContents(CZTBGroup* object);
// Replaces a group's members by the non-group objects reachable through
// its nested groups; a loop back to the group stops it and is reported.
void FlattenGroupContents(CZTBGroup* group);
