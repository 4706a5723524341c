#include "business/order/ztbsalesplan.h"

#include "business/order/salesplanroutines.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"

namespace {

bool IsEffectiveProperty(uint32_t propertyID) {
  return propertyID == kZTBSalesPlan_Item || propertyID == kZTBSalesPlan_Customer;
}

// The object stored at position 1, read past any override.
CZTObject* StoredObject(const CZTObject* plan, uint32_t propertyID) {
  CZTValue value;
  if (!plan->CZTObject::GetPropertyValue(propertyID, value, 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

}  // namespace

CZTBSalesPlan::CZTBSalesPlan() : CZTBSalesPlan(kDefaultCode, kZTOAggregateSalesPlan) {}

CZTBSalesPlan::CZTBSalesPlan(const wchar_t* code, int32_t classNumber)
    : CZTObject(code, classNumber) {}

CZTBSalesPlan::CZTBSalesPlan(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {}

CZTBSalesPlan::~CZTBSalesPlan() = default;

CZTBSalesPlan* CZTBSalesPlan::CreateObject() { return new CZTBSalesPlan(); }

const CZTObject* CZTBSalesPlan::EffectiveSource(bool forCustomer) const {
  if (!IsSalesPlanTypeOld(GetSalesPlanProject(this)) || IsAggregateSalesPlan(this)) return this;
  if (forCustomer) {
    CZTValue type;
    if (GetObjectPropertyValue(this, kZTBSalesPlan_Type, type, 1, true) &&
        type.GetType() == kValueTypeEnum &&
        (type.GetInt4() == kSalesPlanTypeProduct || type.GetInt4() == kSalesPlanTypeBacklog))
      return nullptr;
  }
  return GetAggregateSalesPlan(this, true);
}

CZTObject* CZTBSalesPlan::GetEffectiveItem() const {
  const CZTObject* source = EffectiveSource(false);
  return source ? StoredObject(source, kZTBSalesPlan_Item) : nullptr;
}

CZTObject* CZTBSalesPlan::GetEffectiveCustomer() const {
  const CZTObject* source = EffectiveSource(true);
  return source ? StoredObject(source, kZTBSalesPlan_Customer) : nullptr;
}

CZTObject* CZTBSalesPlan::GetStoredItem() const { return StoredObject(this, kZTBSalesPlan_Item); }

int32_t CZTBSalesPlan::GetValueCount(uint32_t propertyID) const {
  if (propertyID == kZTBSalesPlan_Item) return GetEffectiveItem() ? 1 : 0;
  if (propertyID == kZTBSalesPlan_Customer) return GetEffectiveCustomer() ? 1 : 0;
  return CZTObject::GetValueCount(propertyID);
}

bool CZTBSalesPlan::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (!IsEffectiveProperty(propertyID)) return CZTObject::GetPropertyValues(propertyID, values);
  values.clear();
  values.emplace_back(propertyID == kZTBSalesPlan_Item ? GetEffectiveItem()
                                                       : GetEffectiveCustomer());
  return true;
}

bool CZTBSalesPlan::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                     int32_t position) const {
  if (!IsEffectiveProperty(propertyID)) return CZTObject::GetPropertyValue(propertyID, value, position);
  if (position != 0 && position != 1) return false;
  value.Reset();
  value.SetObject(propertyID == kZTBSalesPlan_Item ? GetEffectiveItem() : GetEffectiveCustomer());
  return true;
}

bool CZTBSalesPlan::IsRefusedWrite(uint32_t propertyID) const {
  return propertyID == kZTBSalesPlan_PeriodExpr && !IsAggregateSalesPlan(this);
}

bool CZTBSalesPlan::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                              int32_t position) {
  if (IsRefusedWrite(propertyID)) return false;
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBSalesPlan::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                     int32_t position) {
  if (IsRefusedWrite(propertyID)) return false;
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBSalesPlan::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (IsRefusedWrite(propertyID)) return false;
  return CZTObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTBSalesPlan::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                  int32_t position) {
  if (IsRefusedWrite(propertyID)) return false;
  return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

bool CZTBSalesPlan::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                        int32_t position) {
  if (IsRefusedWrite(propertyID)) return false;
  return CZTObject::ModifyPropertyValue(propertyID, value, position);
}
