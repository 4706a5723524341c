// CZTBGroupType (class 225): the master object that says how the works of an
// operation group are assigned together. It keeps no members: every setting
// is a property value, read with the definition's default when unset.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "core/objmodel/objects/ztobject.h"

enum TAssignMethod : int32_t {
  kAssignMethodNo = 0,
  kGroupTypeSequence = 1,
  kGroupTypeSequenceOnDifferentResources = 2,
  kAssignMethodSimultaneousStart = 3,
  kAssignMethodSimultaneousStartOnDifferentResources = 5,
};

class CZTBGroupType : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"GroupType";
  static constexpr int32_t kClassNumber = 225;
  // AssignMethod with no value and no default.
  static constexpr int32_t kAssignMethodUnset = 9999;

  explicit CZTBGroupType(const wchar_t* code = kDefaultCode);
  CZTBGroupType(InternedString code, InternedCodeTag);
  ~CZTBGroupType() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // AssignMethod: the stored value, else the definition's default, else 9999.
  int32_t GetAssignMethod() const;
  // AssignToResGroup is not 0 (stored, else default; false without either).
  bool GetAssignToResGroup() const;
  bool IsMethodS_SD_P() const;
  bool IsGroupAssignMethod() const;
  bool IsMethodS_SS_SE() const;
  bool IsMethodSS_SE_SSD() const;
  bool IsMethodSE_SSED() const;
};

// The object as a group type, or null.
CZTBGroupType* ToGroupType(CZTObject* object);
