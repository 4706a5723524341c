// CZTBSpec (class 30): one value of a specification dimension (a colour, a
// size, ...) that items, resources and orders refer to. Specs may form groups
// through the group interface and carry a per-object cache like the other
// group-capable business objects.
#pragma once

#include <cstdint>

#include "business/project/custominfo.h"
#include "business/project/ztbgroup.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTBSpec : public CZTBGroup, public CZTObject, public CZTCustomInfoHolder {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Spec";

  explicit CZTBSpec(const wchar_t* code = kDefaultCode);
  CZTBSpec(InternedString code, InternedCodeTag);
  // The cache goes first (CZTCustomInfoHolder), then the object, then the
  // group part; the storage returns to the small-object allocator whichever
  // part the object is deleted through.
  ~CZTBSpec() override;

  static CZTBSpec* CreateObject();

  // CZTBGroup.
  CZTObject* GetObject() override { return this; }
};
