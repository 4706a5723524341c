// An object of a user-defined class (class numbers 50000 and up). It is a
// plain object with a run-time class of its own; its class number is that
// of its class definition, and like a plain object it answers 0 from
// GetClassID.
#pragma once

#include <cstdint>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTUserClassObject : public CZTObject {
 public:
  // Code of an object made empty for an archive to fill.
  static constexpr const wchar_t* kDefaultCode = L"Invalid";

  CZTUserClassObject(const wchar_t* code, int32_t classNumber);
  CZTUserClassObject(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTUserClassObject() override;

  // Dynamic creation: an empty object without class definition, filled by
  // the archive reader afterwards.
  static CZTUserClassObject* CreateObject();
};
