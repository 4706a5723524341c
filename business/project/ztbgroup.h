// The group interface that users, items, resources and specifications
// implement: whether an object is a group and which members it lists.
// Indexes are 0-based and map to the 1-based value positions.
#pragma once

#include <cstdint>

class CZTObject;

class CZTBGroup {
 public:
  virtual ~CZTBGroup() = default;
  // The object that implements the interface.
  virtual CZTObject* GetObject() = 0;
  virtual bool IsGroup() const { return false; }
  virtual int32_t GetGroupMemberCount() const { return -1; }
  virtual CZTBGroup* GetGroupMember(int32_t /*index*/) const { return nullptr; }
};
