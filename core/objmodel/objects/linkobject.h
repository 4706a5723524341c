// CZTLinkObject: the link behind every peg, from a supplying instruction (its
// left instruction, whose RightPeg list holds the link) to a demanding one
// (its right instruction, whose LeftPeg list holds it). The two instruction
// references and the type are plain fields, presented as properties 136, 135
// and 137; they do not own their targets.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/objects/ztobject.h"

// Peg types (kZTBPeg_Type).
enum TPegType : uint8_t {
  kPegTypeInternal = 0,
  kPegTypeExternal = 1,
  kPegTypeNextOrderContraint = 2,
};
inline constexpr uint8_t kPegTypeNotSet = 255;

class CZTLinkObject : public CZTObject {
 public:
  // Empty code, class definition of class 25, no instructions, type 255.
  CZTLinkObject();
  // The same with a code, for the classes built on the link (the peg).
  explicit CZTLinkObject(const wchar_t* code);
  CZTLinkObject(InternedString code, InternedCodeTag);
  static CZTLinkObject* CreateObject() { return new CZTLinkObject(); }

  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // Removes this link from the demanding instruction's LeftPeg values and
  // clears the reference; the removal's answer, false without one.
  bool DetachFromRightInstruction();
  // kZTBPeg_LinkFixed as a Bool: replaces the first value or adds one; no
  // undo record.
  void SetLinkFixed(bool fixed);
  // The own value, else the definition's default, else false.
  bool GetLinkFixed() const;

  CZTObject* GetLeftInstruction() const { return left_; }
  void SetLeftInstruction(CZTObject* object) { left_ = object; }
  CZTObject* GetRightInstruction() const { return right_; }
  void SetRightInstruction(CZTObject* object) { right_ = object; }
  uint8_t GetPegType() const { return type_; }
  void SetPegType(uint8_t type) { type_ = type; }

 private:
  static bool IsFieldProperty(uint32_t propertyID);
  // 135 and 136 take Object values only, 137 numbers only.
  static bool IsStorableIn(uint32_t propertyID, const CZTValue& value);
  bool StoreField(uint32_t propertyID, const CZTValue& value, bool resolve);

  CZTObject* right_ = nullptr;
  CZTObject* left_ = nullptr;
  uint8_t type_ = kPegTypeNotSet;
};
