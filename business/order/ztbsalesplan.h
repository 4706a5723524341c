// CZTBSalesPlan: aggregate (class 153) and daily (class 154) sales plans.
// Under the old sales-plan layout a daily plan shows the item and customer of
// its aggregate plan instead of its own: reads of those two properties answer
// the effective objects, while writes always go to the plan itself.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTBSalesPlan : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"AggregateSalesPlan";

  CZTBSalesPlan();
  CZTBSalesPlan(const wchar_t* code, int32_t classNumber);
  CZTBSalesPlan(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTBSalesPlan() override;

  static CZTBSalesPlan* CreateObject();

  int32_t GetValueCount(uint32_t propertyID) const override;
  bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const override;
  bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const override;
  bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                 int32_t position) override;
  bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) override;
  bool PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                     int32_t position) override;
  bool ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;

  // The item shown for the plan: under the old layout a daily plan's
  // aggregate stands in for it (null without aggregate).
  CZTObject* GetEffectiveItem() const;
  // The customer shown for the plan: as the item, but a daily product or
  // backlog plan of the old layout shows none.
  CZTObject* GetEffectiveCustomer() const;
  // The plan's own stored item, or null.
  CZTObject* GetStoredItem() const;

 private:
  // The plan whose stored item and customer are shown; null when none.
  const CZTObject* EffectiveSource(bool forCustomer) const;
  // Writes of the period expression belong to aggregate plans only.
  bool IsRefusedWrite(uint32_t propertyID) const;
};
