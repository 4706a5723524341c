#include "core/objmodel/objects/linkobject.h"

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {
constexpr int32_t kFieldCount = 3;
constexpr uint32_t kFieldOrder[kFieldCount] = {kZTBPeg_LeftInstruction, kZTBPeg_RightInstruction,
                                               kZTBPeg_Type};
}  // namespace

CZTLinkObject::CZTLinkObject() { SetClassDefByNumber(kZTBPeg); }

CZTLinkObject::CZTLinkObject(const wchar_t* code) : CZTObject(code, kZTBPeg) {}

CZTLinkObject::CZTLinkObject(InternedString code, InternedCodeTag tag) : CZTObject(code, kZTBPeg, tag) {}

bool CZTLinkObject::IsFieldProperty(uint32_t propertyID) {
  return propertyID == kZTBPeg_LeftInstruction || propertyID == kZTBPeg_RightInstruction ||
         propertyID == kZTBPeg_Type;
}

int32_t CZTLinkObject::GetPropertyCount() const { return CZTObject::GetPropertyCount() + kFieldCount; }

uint32_t CZTLinkObject::GetPropertyIDAt(int32_t index) const {
  if (index >= 0 && index < kFieldCount) return kFieldOrder[index];
  return CZTObject::GetPropertyIDAt(index - kFieldCount);
}

int32_t CZTLinkObject::GetValueCount(uint32_t propertyID) const {
  if (propertyID == kZTBPeg_LeftInstruction) return left_ ? 1 : 0;
  if (propertyID == kZTBPeg_RightInstruction) return right_ ? 1 : 0;
  if (propertyID == kZTBPeg_Type) return 1;
  return CZTObject::GetValueCount(propertyID);
}

bool CZTLinkObject::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (!IsFieldProperty(propertyID)) return CZTObject::GetPropertyValues(propertyID, values);
  CZTValue value;
  GetPropertyValue(propertyID, value, 1);
  values.push_back(value);
  return true;
}

bool CZTLinkObject::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  if (propertyID == kZTBPeg_LeftInstruction) {
    value.SetObject(left_);
  } else if (propertyID == kZTBPeg_RightInstruction) {
    value.SetObject(right_);
  } else if (propertyID == kZTBPeg_Type) {
    value.SetEnum(type_);
  } else {
    return CZTObject::GetPropertyValue(propertyID, value, position);
  }
  return true;
}

bool CZTLinkObject::IsStorableIn(uint32_t propertyID, const CZTValue& value) {
  if (propertyID == kZTBPeg_Type)
    return value.GetType() == kValueTypeEnum || value.GetType() == kValueTypeInt4;
  return value.GetType() == kValueTypeObject;
}

// A value of another kind would be read as a pointer or a type byte it is
// not: it is refused and the field kept.
bool CZTLinkObject::StoreField(uint32_t propertyID, const CZTValue& value, bool resolve) {
  if (!IsStorableIn(propertyID, value)) return false;
  if (propertyID == kZTBPeg_Type) {
    type_ = static_cast<uint8_t>(value.GetInt4());
    return true;
  }
  CZTObject* object = resolve ? value.GetObject()
                              : (value.IsIdForm() ? value.GetObject() : value.GetObjectPointer());
  (propertyID == kZTBPeg_LeftInstruction ? left_ : right_) = object;
  return true;
}

bool CZTLinkObject::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                              int32_t position) {
  if (!IsFieldProperty(propertyID))
    return CZTObject::PutPropertyValueResolving(propertyID, value, position);
  return StoreField(propertyID, value, true);
}

bool CZTLinkObject::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (!IsFieldProperty(propertyID)) return CZTObject::PutPropertyValue(propertyID, value, position);
  return StoreField(propertyID, value, false);
}

bool CZTLinkObject::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (!IsFieldProperty(propertyID))
    return CZTObject::PutPropertyValueMove(propertyID, value, position);
  if (!StoreField(propertyID, value, false)) return false;
  value.Clear();
  return true;
}

bool CZTLinkObject::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                  int32_t position) {
  if (!IsFieldProperty(propertyID))
    return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  if (!StoreField(propertyID, value, true)) return false;
  value.Clear();
  return true;
}

bool CZTLinkObject::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                        int32_t position) {
  if (!IsFieldProperty(propertyID))
    return CZTObject::ModifyPropertyValue(propertyID, value, position);
  return StoreField(propertyID, value, false);
}

bool CZTLinkObject::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  if (propertyID == kZTBPeg_Type) {
    if (!IsStorableIn(propertyID, value) || value.GetInt4() != type_) return false;
    type_ = kPegTypeNotSet;
    return true;
  }
  if (!IsFieldProperty(propertyID))
    return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
  CZTObject*& field = propertyID == kZTBPeg_LeftInstruction ? left_ : right_;
  if (value.GetType() != kValueTypeObject || value.GetObject() != field) return false;
  field = nullptr;
  return true;
}

bool CZTLinkObject::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                          bool deleteObjects) {
  if (!IsFieldProperty(propertyID))
    return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  if (position >= 2) return false;
  if (propertyID == kZTBPeg_Type) type_ = kPegTypeNotSet;
  else (propertyID == kZTBPeg_LeftInstruction ? left_ : right_) = nullptr;
  return true;
}

bool CZTLinkObject::DetachFromRightInstruction() {
  if (right_ == nullptr) return false;
  const bool removed = right_->RemovePropertyValue(kZTOObject_LeftPeg, CZTValue(static_cast<CZTObject*>(this)), false);
  right_ = nullptr;
  return removed;
}

void CZTLinkObject::SetLinkFixed(bool fixed) {
  CZTValue value;
  value.SetBool(fixed);
  if (GetValueCount(kZTBPeg_LinkFixed) > 0)
    ModifyPropertyValue(kZTBPeg_LinkFixed, value, 1);
  else
    PutPropertyValue(kZTBPeg_LinkFixed, value, 1);
}

bool CZTLinkObject::GetLinkFixed() const {
  CZTValue value;
  if (GetValueCount(kZTBPeg_LinkFixed) > 0 && GetPropertyValue(kZTBPeg_LinkFixed, value, 1))
    return value.GetBool();
  if (const CZTPropertyDef* def = LookupPropertyDefinition(kZTBPeg_LinkFixed)) {
    if (const CZTValue* fallback = def->GetDefaultValue())
      if (fallback->GetType() != kValueTypeNotSpecified) return fallback->GetBool();
  }
  return false;
}
