// Makes an object of the class that a class number stands for, gives it its
// id and registers it. The archive readers recreate every stored object
// through it, so the number-to-class mapping is a file-format contract.
#pragma once

#include <cstdint>

#include "core/objmodel/ztstringpool.h"

class CZTObject;

class CZTObjectFactory {
 public:
  virtual ~CZTObjectFactory() = default;

  // The new object, or null when the class may not or cannot be created.
  CZTObject* CreateObject(const wchar_t* code, int32_t classID, bool assignID, int32_t objectID,
                          bool registerID);
  CZTObject* CreateObjectInterned(InternedString code, int32_t classID, bool assignID,
                                  int32_t objectID, bool registerID);
  bool CanCreate(int32_t classID, int32_t objectID) const;

 private:
  CZTObject* Finish(CZTObject* object, bool assignID, int32_t objectID, bool registerID);
};
