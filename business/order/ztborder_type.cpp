#include "business/order/ztborder.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

int32_t CZTBOrder::GetOrderType(const CZTObject* order) {
  if (order == nullptr) return 1;
  CZTValue value;
  if (order->GetValueCount(kZTBOrder_OrderType) > 0 && order->GetPropertyValue(kZTBOrder_OrderType, value, 1))
    return value.GetInt4();
  if (CZTPropertyDef* def = LookupPropertyDefinition(kZTBOrder_OrderType)) {
    const CZTValue* fallback = def->GetDefaultValue();
    if (fallback != nullptr && !fallback->IsEmpty()) return fallback->GetInt4();
  }
  return 1;
}

CZTBGroup* CZTBOrder::GetGroupMember(int32_t n) const {
  if (n < 0 || n >= GetGroupMemberCount()) return nullptr;
  CZTValue value;
  if (!GetPropertyValue(kZTBOrder_GroupMember, value, n + 1) || value.GetType() != kValueTypeObject) return nullptr;
  return dynamic_cast<CZTBOrder*>(value.GetObject());
}

int32_t CZTBOrder::GetGroupMemberCount() const { return GetValueCount(kZTBOrder_GroupMember); }
