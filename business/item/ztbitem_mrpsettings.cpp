// The item settings that complete a master for MRP and multi-site runs.
#include "business/item/ztbitem.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kItem_ManufacturingLeadTimeMRP = 2236;
constexpr uint32_t kItem_Resource = 2237;
constexpr uint32_t kItem_CapacityExpr = 2842;
constexpr uint32_t kItem_ResQtyExpr = 2843;

// Without a definition the stored value still counts.
bool ReadSetting(const CZTObject* item, uint32_t propertyID, CZTValue& value) {
  return GetObjectPropertyValue(item, propertyID, value, 1, true) ||
         item->GetPropertyValue(propertyID, value, 1);
}

CZTExpression* ExpressionSetting(const CZTObject* item, uint32_t propertyID) {
  CZTValue value;
  if (!ReadSetting(item, propertyID, value) || value.GetType() != kValueTypeExpression) return nullptr;
  return dynamic_cast<CZTExpression*>(value.GetRecord());
}

}  // namespace

CZTExpression* CZTBItem::GetManufacturingLeadTimeMRP() const {
  return ExpressionSetting(this, kItem_ManufacturingLeadTimeMRP);
}

CZTExpression* CZTBItem::GetCapacityExpr() const { return ExpressionSetting(this, kItem_CapacityExpr); }

CZTExpression* CZTBItem::GetResQtyExpression() const { return ExpressionSetting(this, kItem_ResQtyExpr); }

CZTObject* CZTBItem::GetResource() const {
  CZTValue value;
  if (!ReadSetting(this, kItem_Resource, value) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}
