// CZTBPurchaseUseBomInstruction (class 202): the use instruction of a
// purchase BOM. Its owner is the purchase BOM (shown as
// PurchaseUseBomInst_Owner), its candidate resources, start times, lead time
// and priority are properties of its own, and every write is reported to the
// low-level-code change hook first.
#pragma once

#include <cstdint>
#include <vector>

#include "business/work/ztbusebominstruction.h"
#include "core/objmodel/values/zttypes.h"

inline constexpr uint32_t kPBom_PurchaseUseBomInstruction = 4013;
inline constexpr uint32_t kPurchaseUseBomInst_Owner = 4015;
inline constexpr uint32_t kPurchaseUseBomInst_Resource = 4018;
inline constexpr uint32_t kPurchaseUseBomInst_StartTimeID = 4021;
inline constexpr uint32_t kPurchaseUseBomInst_LeadTime = 4022;
inline constexpr uint32_t kPurchaseUseBomInst_ResourcePriority = 4023;
inline constexpr uint32_t kPurchaseUseBomInst_CalendarResForAllowedStart = 3556;
inline constexpr uint32_t kPurchaseUseBomInst_ResQtyExpr = 2876;
inline constexpr uint32_t kUseInst_PurchaseUseBomInst_Rev = 3543;
inline constexpr uint32_t kUseInst_UseBomInst_Rev = 757;

class CZTBPurchaseUseBomInstruction : public CZTBUseBomInstruction {
 public:
  static constexpr const wchar_t* kDefaultCode = L"PurchaseUseBomInstruction";

  explicit CZTBPurchaseUseBomInstruction(const wchar_t* code = kDefaultCode);
  CZTBPurchaseUseBomInstruction(InternedString code, InternedCodeTag);
  ~CZTBPurchaseUseBomInstruction() override;

  static CZTBPurchaseUseBomInstruction* CreateObject();

  int32_t GetClassID() const override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool HasPropertyValue(uint32_t propertyID, bool defaultCounts) const override;
  ZT_DECLARE_VALUE_GET_PUT_OVERRIDES();

  bool IsPurchaseUseInstruction() const override { return true; }
  // The resource-quantity expression evaluated with the operation as ME, the
  // resource as OTHER and this instruction; 1.0 when it gives no number.
  double GetTaskResourceQty(int32_t taskIndex, CZTObject* me, CZTObject* other) override;
  CZTObject* GetCalendarResourceForAllowedStart() const override;
  double GetResourcePriority() const override;

  // The lead time in seconds: the expression's Int4 or Float8 result counts
  // minutes (halves rounded away from zero), a TimeSpan result seconds;
  // 0 for anything else.
  UTimeSpan GetLeadTime(CZTObject* operation, CZTObject* resource);
  // Appends the start times, ascending; without any, the definition's
  // default when one is set. The number appended.
  int32_t GetStartTimes(std::vector<UTime>& out) const;

 protected:
  uint32_t GetResourcePropertyID() const override { return kPurchaseUseBomInst_Resource; }

 private:
  bool PutOwner(const CZTValue& value);
};
