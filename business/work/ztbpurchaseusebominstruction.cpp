#include "business/work/ztbpurchaseusebominstruction.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "business/item/lowlevelcodestale.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/util/truncatedouble.h"

namespace {

// The object as a purchase BOM (class 201), else null.
CZTObject* AsPurchaseBom(CZTObject* object) {
  return (object != nullptr && object->GetClassNumber() == kZTBPurchaseBom) ? object : nullptr;
}

CZTObject* ObjectOf(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

CZTExpression* ExpressionOf(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (!GetObjectPropertyValue(object, propertyID, value, 1, true) ||
      value.GetType() != kValueTypeExpression)
    return nullptr;
  return dynamic_cast<CZTExpression*>(value.GetRecord());
}

}  // namespace

CZTBPurchaseUseBomInstruction::CZTBPurchaseUseBomInstruction(const wchar_t* code)
    : CZTBUseBomInstruction(code, kZTBPurchaseUseBomInstruction) {}

CZTBPurchaseUseBomInstruction::CZTBPurchaseUseBomInstruction(InternedString code, InternedCodeTag)
    : CZTBUseBomInstruction(code, kZTBPurchaseUseBomInstruction, kInternedCode) {}

CZTBPurchaseUseBomInstruction::~CZTBPurchaseUseBomInstruction() = default;

CZTBPurchaseUseBomInstruction* CZTBPurchaseUseBomInstruction::CreateObject() {
  return new CZTBPurchaseUseBomInstruction(kDefaultCode);
}

int32_t CZTBPurchaseUseBomInstruction::GetClassID() const { return kZTBPurchaseUseBomInstruction; }

uint32_t CZTBPurchaseUseBomInstruction::GetOwnerPropertyID() const {
  return kPurchaseUseBomInst_Owner;
}

uint32_t CZTBPurchaseUseBomInstruction::GetOwnerListPropertyID() const {
  return kPBom_PurchaseUseBomInstruction;
}

// The owner is listed first, ahead of what the master use instruction lists.
int32_t CZTBPurchaseUseBomInstruction::GetPropertyCount() const {
  return CZTBUseBomInstruction::GetPropertyCount() + 1;
}

uint32_t CZTBPurchaseUseBomInstruction::GetPropertyIDAt(int32_t index) const {
  if (index == 0) return kPurchaseUseBomInst_Owner;
  return index < 0 ? kNoPropertyID : CZTBUseBomInstruction::GetPropertyIDAt(index - 1);
}

int32_t CZTBPurchaseUseBomInstruction::GetValueCount(uint32_t propertyID) const {
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev)
    return CZTBUseBomInstruction::GetValueCount(kUseInst_UseBomInst_Rev);
  if (propertyID == kPurchaseUseBomInst_Owner) return GetOwner() ? 1 : 0;
  return CZTBUseBomInstruction::GetValueCount(propertyID);
}

bool CZTBPurchaseUseBomInstruction::HasPropertyValue(uint32_t propertyID,
                                                     bool defaultCounts) const {
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev)
    return CZTBUseBomInstruction::HasPropertyValue(kUseInst_UseBomInst_Rev, defaultCounts);
  return CZTBUseBomInstruction::HasPropertyValue(propertyID, defaultCounts);
}

bool CZTBPurchaseUseBomInstruction::GetPropertyValues(uint32_t propertyID,
                                                      std::vector<CZTValue>& values) const {
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev)
    return CZTBUseBomInstruction::GetPropertyValues(kUseInst_UseBomInst_Rev, values);
  if (propertyID == kPurchaseUseBomInst_Owner) {
    values.clear();
    if (GetOwner() != nullptr) values.emplace_back(GetOwner());
    return true;
  }
  return CZTBUseBomInstruction::GetPropertyValues(propertyID, values);
}

bool CZTBPurchaseUseBomInstruction::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                                     int32_t position) const {
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev)
    return CZTObject::GetPropertyValue(kUseInst_UseBomInst_Rev, value, position);
  if (propertyID == kPurchaseUseBomInst_Owner) {
    if (position != 0 && position != 1) return false;
    value.Reset();
    value.SetObject(GetOwner());
    return true;
  }
  return CZTBUseBomInstruction::GetPropertyValue(propertyID, value, position);
}

bool CZTBPurchaseUseBomInstruction::PutOwner(const CZTValue& value) {
  SetOwner(AsPurchaseBom(ObjectOf(value)));
  return true;
}

bool CZTBPurchaseUseBomInstruction::PutPropertyValueResolving(uint32_t propertyID,
                                                              const CZTValue& value,
                                                              int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev) return false;
  if (propertyID == kPurchaseUseBomInst_Owner) return PutOwner(value);
  return CZTBUseBomInstruction::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBPurchaseUseBomInstruction::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                                     int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev) return false;
  if (propertyID == kPurchaseUseBomInst_Owner) return PutOwner(value);
  return CZTBUseBomInstruction::PutPropertyValue(propertyID, value, position);
}

bool CZTBPurchaseUseBomInstruction::PutPropertyValueMove(uint32_t propertyID, CZTValue& value,
                                                         int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev) return false;
  if (propertyID == kPurchaseUseBomInst_Owner) {
    PutOwner(value);
    value.Reset();
    return true;
  }
  return CZTBUseBomInstruction::PutPropertyValueMove(propertyID, value, position);
}

bool CZTBPurchaseUseBomInstruction::PutPropertyValueMoveResolving(uint32_t propertyID,
                                                                  CZTValue& value,
                                                                  int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev) return false;
  if (propertyID == kPurchaseUseBomInst_Owner) {
    PutOwner(value);
    value.Reset();
    return true;
  }
  return CZTBUseBomInstruction::PutPropertyValueMoveResolving(propertyID, value, position);
}

bool CZTBPurchaseUseBomInstruction::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                                        int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev) return false;
  if (propertyID == kPurchaseUseBomInst_Owner) {
    if (position != 0 && position != 1) return false;
    return PutOwner(value);
  }
  return CZTBUseBomInstruction::ModifyPropertyValue(propertyID, value, position);
}

bool CZTBPurchaseUseBomInstruction::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                                        bool firstOnly) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev) return false;
  if (propertyID == kPurchaseUseBomInst_Owner) {
    CZTObject* named = AsPurchaseBom(ObjectOf(value));
    if (named == nullptr || named != GetOwner()) return false;
    SetOwner(nullptr);
    return true;
  }
  return CZTBUseBomInstruction::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTBPurchaseUseBomInstruction::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                                          bool deleteObjects) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kUseInst_PurchaseUseBomInst_Rev) return false;
  if (propertyID == kPurchaseUseBomInst_Owner) {
    if (position >= 2) return false;
    SetOwner(nullptr);
    return true;
  }
  return CZTBUseBomInstruction::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

double CZTBPurchaseUseBomInstruction::GetTaskResourceQty(int32_t /*taskIndex*/, CZTObject* me,
                                                         CZTObject* other) {
  CZTExpression* expression = ExpressionOf(this, kPurchaseUseBomInst_ResQtyExpr);
  if (expression == nullptr) return 1.0;
  CZTValue result;
  if (expression->Evaluate(me, other, this, result, 0) != kExprOk) return 1.0;
  double x = DBL_MAX;
  if (result.GetType() == kValueTypeInt4)
    x = static_cast<double>(result.GetInt4());
  else if (result.GetType() == kValueTypeFloat8)
    x = result.GetFloat8();
  return x != DBL_MAX ? x : 1.0;
}

CZTObject* CZTBPurchaseUseBomInstruction::GetCalendarResourceForAllowedStart() const {
  CZTValue value;
  if (!GetPropertyValue(kPurchaseUseBomInst_CalendarResForAllowedStart, value, 1)) return nullptr;
  return ObjectOf(value);
}

double CZTBPurchaseUseBomInstruction::GetResourcePriority() const {
  CZTValue value;
  if (GetObjectPropertyValue(this, kPurchaseUseBomInst_ResourcePriority, value, 1, true) &&
      value.GetType() == kValueTypeFloat8)
    return value.GetFloat8();
  return DBL_MAX;
}

UTimeSpan CZTBPurchaseUseBomInstruction::GetLeadTime(CZTObject* operation, CZTObject* resource) {
  CZTValue value;
  if (!GetPropertyValue(kPurchaseUseBomInst_LeadTime, value, 1) ||
      value.GetType() != kValueTypeExpression)
    return 0;
  auto* expression = dynamic_cast<CZTExpression*>(value.GetRecord());
  if (expression == nullptr) return 0;
  CZTValue result;
  if (expression->Evaluate(operation, resource, this, result, 0) != kExprOk) return 0;
  switch (result.GetType()) {
    case kValueTypeInt4:
      return static_cast<UTimeSpan>(static_cast<int64_t>(result.GetInt4()) * 60);
    case kValueTypeTimeSpan:
      return result.GetInt4();
    case kValueTypeFloat8: {
      const double x = result.GetFloat8() * 60.0;
      if (x > 0) return TruncateDoubleToInt(x + 0.5);
      if (x < 0) return TruncateDoubleToInt(x - 0.5);
      return 0;
    }
    default:
      return 0;
  }
}

int32_t CZTBPurchaseUseBomInstruction::GetStartTimes(std::vector<UTime>& out) const {
  std::vector<UTime> times;
  const int32_t count = GetValueCount(kPurchaseUseBomInst_StartTimeID);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (GetPropertyValue(kPurchaseUseBomInst_StartTimeID, value, i) &&
        value.GetType() == kValueTypeTime)
      times.push_back(value.GetInt4());
  }
  if (times.empty()) {
    const CZTPropertyDef* def = LookupPropertyDefinition(kPurchaseUseBomInst_StartTimeID);
    const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
    if (fallback == nullptr || fallback->GetType() != kValueTypeTime ||
        fallback->GetInt4() == INT_MAX)
      return 0;
    out.push_back(fallback->GetInt4());
    return 1;
  }
  std::stable_sort(times.begin(), times.end());
  out.insert(out.end(), times.begin(), times.end());
  return static_cast<int32_t>(times.size());
}
