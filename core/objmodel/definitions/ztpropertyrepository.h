// CZTPropertyRepository (class 135): a plain bag of property values. Its
// object id is an ordinary number field that readers and writers treat as
// property 2; no other fixed property of CZTObject exists for it, so every
// other id, the code and flag ids included, lives in the value store.
// Writing the id never touches the object-id tables: the repository keeps
// whatever number it was given.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

inline constexpr int32_t kZTOPropertyRepository = 135;

class CZTPropertyRepository : public CZTObject {
 public:
  // Made empty for an archive to fill: no code.
  static constexpr const wchar_t* kDefaultCode = L"";

  explicit CZTPropertyRepository(const wchar_t* code = kDefaultCode);
  CZTPropertyRepository(InternedString code, InternedCodeTag);
  ~CZTPropertyRepository() override;

  static CZTPropertyRepository* CreateObject();

  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

 private:
  // Ids that CZTObject answers from its fields; here they are stored.
  static bool IsBaseFieldID(uint32_t propertyID);
  bool StoreFieldValue(uint32_t propertyID, CZTValue* cell, int32_t position);
  bool WriteObjectID(const CZTValue& value, int32_t position);
};
