// The item instruction: an instruction that names an item, consumed or
// produced. Master instructions and the instructions of works derive from
// it; the base itself keeps the item pointer and answers the final item
// (the item found above the instruction's owner chain).
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "business/work/ztbinstruction.h"

class CZTBItem;

// Class number of the item-instruction base (no enumerator of its own).
inline constexpr int32_t kZTBItemInstructionClassID = 239;
// The project's master format that keeps the final item as stored data.
inline constexpr int32_t kMasterFormatV9 = 1;

class CZTBItemInstruction : public CZTBInstruction {
 public:
  CZTBItemInstruction(const wchar_t* code, int32_t classNumber);
  CZTBItemInstruction(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTBItemInstruction() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // FinalItem (2521) is computed and refuses every write; 1004 is computed
  // too except in the version-9 master format, where it is stored data.
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // The abstract answers; the concrete classes keep the item's lists.
  virtual void SetItem(CZTBItem* item, bool keepInverse);
  virtual CZTBItem* GetItem() const { return m_item; }
  virtual int32_t GetPegCount() const { return -1; }
  virtual CZTObject* GetPeg(int32_t /*n*/) const { return nullptr; }
  virtual void AddPeg(CZTObject* /*peg*/, int32_t /*position*/) {}

  // The first item (class 17) up the owner chain; null when none.
  CZTBItem* FindFinalItem() const;

 protected:
  // Sets the member only (no list upkeep).
  void StoreItem(CZTBItem* item) { m_item = item; }
  // Whether the id is the computed final item here (1004 only outside the
  // version-9 master format).
  static bool IsComputedFinalItem(uint32_t propertyID);

 private:
  CZTBItem* m_item = nullptr;
};
