// Shifts (named working patterns of a day), stock entries, and the small
// functions that read shift patterns and collect shifts.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"

class CZTShiftExpression;
struct ShiftElement;

// A shift of the shift table, or a dedicated shift of one calendar entry
// (no parent; the entry holds it in Cal_DedicatedShift).
class CZTBShift : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Shift";

  CZTBShift();
  explicit CZTBShift(const wchar_t* code);
  CZTBShift(InternedString code, InternedCodeTag);
  ~CZTBShift() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // The parent, else the calendar entry that owns the shift as a dedicated one.
  CZTObject* GetOwner() const override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;

  // A second pattern put into a shift that has one is appended to it.
  bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                 int32_t position) override;
  bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) override;
  bool PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                     int32_t position) override;

 private:
  bool AppendToStoredPattern(uint32_t propertyID, const CZTValue& value);
};

// A known inventory movement or level of an item (plain master data).
class CZTBStock : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Stock";

  CZTBStock();
  explicit CZTBStock(const wchar_t* code);
  CZTBStock(InternedString code, InternedCodeTag);
  ~CZTBStock() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
};

// The object as a shift (class 12 or derived), or null.
CZTBShift* ToShift(CZTObject* object);
const CZTBShift* ToShift(const CZTObject* object);

// The stored Shift_Patterns of the object, else the definition default when
// it is a shift pattern; null otherwise. Not owned by the caller.
CZTShiftExpression* GetShiftPattern(const CZTObject* object);
int32_t GetShiftPatternElementCount(const CZTObject* object);
// The caller keeps the index below the count.
const ShiftElement& GetShiftPatternElement(const CZTObject* object, int32_t index);

// Appends the valid shifts below the object, depth first in child order; an
// invalid or unresolvable child is skipped with its subtree.
void CollectValidShifts(CZTObject* object, std::vector<CZTObject*>& out);
// The first child whose code is the interned code (pointer comparison).
CZTObject* FindChildByCode(CZTObject* object, InternedString code);
// Sets the shift's code; true.
bool SetShiftCode(CZTObject* shift, InternedString code);
