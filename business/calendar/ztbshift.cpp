// Shifts and stock entries, and the functions that read shift patterns and
// collect shifts.
#include "business/calendar/ztbshift.h"

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kClassStock = 34;

// The record of a stored Shift_Patterns value, or null.
CZTShiftExpression* StoredPattern(const CZTObject* object) {
  CZTValue value;
  if (object->GetValueCount(kShift_Patterns) <= 0) return nullptr;
  if (!object->GetPropertyValue(kShift_Patterns, value, 1)) return nullptr;
  if (value.GetType() != kValueTypeShiftExpr) return nullptr;
  return dynamic_cast<CZTShiftExpression*>(value.GetRecord());
}

}  // namespace

// ---- CZTBShift -------------------------------------------------------------------

CZTBShift::CZTBShift() : CZTBShift(kDefaultCode) {}
CZTBShift::CZTBShift(const wchar_t* code) : CZTObject(code, kZTBShift) {}
CZTBShift::CZTBShift(InternedString code, InternedCodeTag) : CZTObject(code, kZTBShift, kInternedCode) {}
CZTBShift::~CZTBShift() = default;

const std::type_info& CZTBShift::GetRuntimeClass() const { return typeid(CZTBShift); }
int32_t CZTBShift::GetClassID() const { return kZTBShift; }

CZTObject* CZTBShift::GetOwner() const {
  if (CZTObject* parent = GetParent()) return parent;
  CZTValue value;
  if (GetValueCount(kCal_DedicatedShift_Rev) > 0 && GetPropertyValue(kCal_DedicatedShift_Rev, value, 1) &&
      value.GetType() == kValueTypeObject)
    return value.GetObject();
  return nullptr;
}

uint32_t CZTBShift::GetOwnerPropertyID() const { return GetParent() ? kZTOObject_Parent : kCal_DedicatedShift_Rev; }

uint32_t CZTBShift::GetOwnerListPropertyID() const { return GetParent() ? kZTOObject_Child : kCal_DedicatedShift; }

bool CZTBShift::AppendToStoredPattern(uint32_t propertyID, const CZTValue& value) {
  if (propertyID != kShift_Patterns) return false;
  CZTShiftExpression* stored = StoredPattern(this);
  if (!stored) return false;
  const auto* given = value.GetType() == kValueTypeShiftExpr
                          ? dynamic_cast<const CZTShiftExpression*>(value.GetRecord())
                          : nullptr;
  if (given && given != stored) {
    for (const ShiftElement& element : given->Elements()) stored->Elements().push_back(element);
  }
  return true;
}

bool CZTBShift::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (AppendToStoredPattern(propertyID, value)) return true;
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBShift::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (AppendToStoredPattern(propertyID, value)) return true;
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBShift::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (AppendToStoredPattern(propertyID, value)) {
    // The moving form takes the value over: what was appended is a copy.
    value.Reset();
    return true;
  }
  return CZTObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTBShift::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (AppendToStoredPattern(propertyID, value)) {
    value.Reset();
    return true;
  }
  return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

// ---- CZTBStock -------------------------------------------------------------------

CZTBStock::CZTBStock() : CZTBStock(kDefaultCode) {}
CZTBStock::CZTBStock(const wchar_t* code) : CZTObject(code, kClassStock) {}
CZTBStock::CZTBStock(InternedString code, InternedCodeTag) : CZTObject(code, kClassStock, kInternedCode) {}
CZTBStock::~CZTBStock() = default;

const std::type_info& CZTBStock::GetRuntimeClass() const { return typeid(CZTBStock); }
int32_t CZTBStock::GetClassID() const { return kClassStock; }

// ---- Functions ---------------------------------------------------------------------

CZTBShift* ToShift(CZTObject* object) { return dynamic_cast<CZTBShift*>(object); }
const CZTBShift* ToShift(const CZTObject* object) { return dynamic_cast<const CZTBShift*>(object); }

CZTShiftExpression* GetShiftPattern(const CZTObject* object) {
  if (!object) return nullptr;
  if (CZTShiftExpression* stored = StoredPattern(object)) return stored;
  CZTPropertyDef* def = LookupPropertyDefinition(kShift_Patterns);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (!fallback || fallback->GetType() != kValueTypeShiftExpr) return nullptr;
  return dynamic_cast<CZTShiftExpression*>(fallback->GetRecord());
}

int32_t GetShiftPatternElementCount(const CZTObject* object) {
  const CZTShiftExpression* pattern = GetShiftPattern(object);
  return pattern ? static_cast<int32_t>(pattern->Elements().size()) : 0;
}

const ShiftElement& GetShiftPatternElement(const CZTObject* object, int32_t index) {
  return GetShiftPattern(object)->Elements()[static_cast<std::size_t>(index)];
}

void CollectValidShifts(CZTObject* object, std::vector<CZTObject*>& out) {
  if (!object) return;
  const int32_t count = object->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* child = object->GetChildAt(i);
    if (!child || !ToShift(child) || child->IsInvalid()) continue;
    out.push_back(child);
    CollectValidShifts(child, out);
  }
}

CZTObject* FindChildByCode(CZTObject* object, InternedString code) {
  if (!object) return nullptr;
  const int32_t count = object->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* child = object->GetChildAt(i);
    if (child && child->GetCode() == code) return child;
  }
  return nullptr;
}

bool SetShiftCode(CZTObject* shift, InternedString code) {
  if (shift) shift->SetInternedCode(code);
  return true;
}
