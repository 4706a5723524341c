// The settings a property definition keeps in members, read and written as
// properties of the definition itself (the archive, export, property window
// and automation treat a definition like any other object).
#include <vector>

#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

namespace {

enum : uint16_t {
  kPID_PropertyID = 7,
  kPID_Attribute = 13,
  kPID_ReadOnly = 14,
  kPID_MultiData = 15,
  kPID_IsOwnsObject = 16,
  kPID_ValueType = 22,
  kPID_EnumDef = 23,
  kPID_WBSCodePropID = 39,
  kPID_WBSObjectPtrPropID = 40,
  kPID_WBSReversePtrPropID = 41,
  kPID_DefaultValue = 45,
  kPID_PropMergeRule = 49,
  kPID_VirtualProperty = 59,
  kPID_FieldTargetClassDef = 72,
  kPID_IOType = 87,
  kPID_PropDefResult = 94,
  kPID_UserOverridden = 95,
  kPID_OverridableCalc = 96,
  kPID_ValidateStatusFlag = 164,
  kPID_ChangeStatusFlag = 655,
  kPID_DoSerialize = 879,
  kPID_StoreObjectByID = 915,
  kPID_VirtualPropertyExpression = 1552,
  kPID_DisplayInBasicMode = 1875,
  kPID_DisplayInStandardMode = 1876,
  kPID_DisplayInCustomMode = 1877,
  kPID_DisplayInDeveloperMode = 1904,
  kPID_InverseTransformExpression = 2070,
  kPID_IsSortedByID = 3539,
  kPID_TargetClassDefRead = 4429,
  // Properties of the expression accessor.
  kPID_AccessorExpression = 1551,
  kPID_FieldAccessorInverseExpression = 2425,
};

constexpr int32_t kFieldClassExpressionProperty = 134;
constexpr int32_t kMergeRuleRemoved = 255;

bool IsFieldBacked(uint32_t id) {
  switch (id) {
    case 7: case 13: case 14: case 15: case 16: case 22: case 23: case 39: case 40: case 41:
    case 45: case 49: case 59: case 87: case 94: case 95: case 96: case 164: case 655:
    case 879: case 915: case 1552: case 1875: case 1876: case 1877: case 1904: case 2070:
    case 3539: case 4429:
      return true;
    default:
      return false;
  }
}

// Properties that hold at most one value: a position of 2 or more is refused.
bool IsSingleForModify(uint32_t id) {
  return id == 7 || (id >= 13 && id <= 16) || id == 22 || id == 23 || (id >= 39 && id <= 41) ||
         id == 45 || id == 49 || id == 59 || id == 87 || (id >= 94 && id <= 96);
}

bool IsSingleForRemove(uint32_t id) {
  return id == 7 || id == 22 || id == 23 || (id >= 39 && id <= 41) || id == 45 || id == 49 ||
         id == 59 || id == 87 || (id >= 94 && id <= 96);
}

// Flag bits that are a property of their own.
uint32_t BitOfProperty(uint32_t id) {
  switch (id) {
    case kPID_ValidateStatusFlag: return kPropDefFlag_ValidateStatusFlag;
    case kPID_ChangeStatusFlag: return kPropDefFlag_ChangeStatusFlag;
    case kPID_DoSerialize: return kPropDefFlag_Serialize;
    case kPID_StoreObjectByID: return kPropDefFlag_StoreObjectByID;
    case kPID_DisplayInBasicMode: return kPropDefFlag_DisplayBasic;
    case kPID_DisplayInStandardMode: return kPropDefFlag_DisplayStandard;
    case kPID_DisplayInCustomMode: return kPropDefFlag_DisplayCustom;
    case kPID_DisplayInDeveloperMode: return kPropDefFlag_DisplayDeveloper;
    case kPID_IsSortedByID: return kPropDefFlag_SortedByObjectID;
    default: return 0;
  }
}

// Properties that read a value (possibly false or null) even when they count
// none.
bool AlwaysReadable(uint32_t id) {
  return BitOfProperty(id) != 0 || id == kPID_TargetClassDefRead;
}

CZTObject* TargetClassDefObject(const CZTPropertyDef& def) {
  CZTValue value;
  if (!def.CZTObject::GetPropertyValue(kPID_FieldTargetClassDef, value, 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// The object a value names; an id form is looked up when asked.
CZTObject* ObjectOfValue(const CZTValue& value, bool resolving) {
  if (value.GetType() != kValueTypeObject) return nullptr;
  if (value.IsIdForm() && !resolving) return nullptr;
  return value.GetObject();
}

// A 16-bit id as removal by value compares it: an unset one counts as 0xFFFF.
bool SameID(uint16_t member, bool set, const CZTValue& value) {
  uint16_t current = set ? member : 0xFFFF;
  return static_cast<uint16_t>(value.GetInt4()) == current;
}

}  // namespace

void CZTPropertyDef::ListFieldProperties(std::vector<uint16_t>& out) const {
  struct ByFlag {
    uint16_t id;
    uint32_t mask;
  };
  static constexpr ByFlag kFirst[] = {
      {kPID_PropertyID, kPropDefFlag_PropertyIDSet},
      {kPID_ValueType, kPropDefFlag_ValueTypeSet},
      {kPID_IOType, kPropDefFlag_IOTypeSet},
      {kPID_EnumDef, kPropDefFlag_HasEnumDef},
      {kPID_WBSCodePropID, kPropDefFlag_HasCodePropertyID},
      {kPID_WBSReversePtrPropID, kPropDefFlag_HasInversePropertyID},
      {kPID_IsOwnsObject, kPropDefFlag_HasLinkRecord},
      {kPID_WBSObjectPtrPropID, kPropDefFlag_HasObjectPointerID},
      {kPID_PropDefResult, kPropDefFlag_ResultIDSet},
      {kPID_UserOverridden, kPropDefFlag_UserOverriddenIDSet},
      {kPID_OverridableCalc, kPropDefFlag_OverridableCalcIDSet},
      {kPID_PropMergeRule, kPropDefFlag_MergeRuleSet},
      {kPID_Attribute, kPropDefFlag_AttributeSet},
      {kPID_ReadOnly, kPropDefFlag_ReadOnlySet},
      {kPID_MultiData, kPropDefFlag_MultiValuedSet},
  };
  for (const ByFlag& f : kFirst)
    if (flags_ & f.mask) out.push_back(f.id);
  if (defaultValue_.GetType() != 0) out.push_back(kPID_DefaultValue);
  if (accessor_) out.push_back(kPID_VirtualProperty);
  if (HasFlag(kPropDefFlag_ChangeStatusFlag)) out.push_back(kPID_ChangeStatusFlag);
  if (HasFlag(kPropDefFlag_ValidateStatusFlag)) out.push_back(kPID_ValidateStatusFlag);
  if (HasFlag(kPropDefFlag_Serialize) && !accessor_ && GetStatusFlag() != kDeleted)
    out.push_back(kPID_DoSerialize);
  if (HasFlag(kPropDefFlag_StoreObjectByID)) out.push_back(kPID_StoreObjectByID);
  if (HasExpressionAccessor()) out.push_back(kPID_VirtualPropertyExpression);
  if (HasInverseTransformAccessor()) out.push_back(kPID_InverseTransformExpression);
  if (HasFlag(kPropDefFlag_DisplayBasic)) out.push_back(kPID_DisplayInBasicMode);
  if (HasFlag(kPropDefFlag_DisplayStandard)) out.push_back(kPID_DisplayInStandardMode);
  if (HasFlag(kPropDefFlag_DisplayCustom)) out.push_back(kPID_DisplayInCustomMode);
  if (HasFlag(kPropDefFlag_DisplayDeveloper)) out.push_back(kPID_DisplayInDeveloperMode);
  if (HasFlag(kPropDefFlag_SortedByObjectID)) out.push_back(kPID_IsSortedByID);
  if (TargetClassDefObject(*this)) out.push_back(kPID_TargetClassDefRead);
}

int32_t CZTPropertyDef::GetPropertyCount() const {
  std::vector<uint16_t> fields;
  ListFieldProperties(fields);
  return static_cast<int32_t>(fields.size()) + CZTObject::GetPropertyCount();
}

uint32_t CZTPropertyDef::GetPropertyIDAt(int32_t index) const {
  std::vector<uint16_t> fields;
  ListFieldProperties(fields);
  if (index >= 0 && index < static_cast<int32_t>(fields.size())) return fields[index];
  return CZTObject::GetPropertyIDAt(index - static_cast<int32_t>(fields.size()));
}

int32_t CZTPropertyDef::GetValueCount(uint32_t propertyID) const {
  if (!IsFieldBacked(propertyID)) return CZTObject::GetValueCount(propertyID);
  bool has = false;
  switch (propertyID) {
    case kPID_PropertyID: has = HasFlag(kPropDefFlag_PropertyIDSet); break;
    case kPID_Attribute: has = HasFlag(kPropDefFlag_AttributeSet); break;
    case kPID_ReadOnly: has = HasFlag(kPropDefFlag_ReadOnlySet); break;
    case kPID_MultiData: has = HasFlag(kPropDefFlag_MultiValuedSet); break;
    case kPID_IsOwnsObject: has = HasFlag(kPropDefFlag_HasLinkRecord); break;
    case kPID_ValueType: has = HasFlag(kPropDefFlag_ValueTypeSet); break;
    case kPID_EnumDef: has = HasFlag(kPropDefFlag_HasEnumDef); break;
    case kPID_WBSCodePropID: has = HasFlag(kPropDefFlag_HasCodePropertyID); break;
    case kPID_WBSObjectPtrPropID: has = HasFlag(kPropDefFlag_HasObjectPointerID); break;
    case kPID_WBSReversePtrPropID: has = HasFlag(kPropDefFlag_HasInversePropertyID); break;
    case kPID_DefaultValue: has = defaultValue_.GetType() != 0; break;
    case kPID_PropMergeRule: has = HasFlag(kPropDefFlag_MergeRuleSet); break;
    case kPID_VirtualProperty: has = accessor_ != nullptr; break;
    case kPID_IOType: has = HasFlag(kPropDefFlag_IOTypeSet); break;
    case kPID_PropDefResult: has = HasFlag(kPropDefFlag_ResultIDSet); break;
    case kPID_UserOverridden: has = HasFlag(kPropDefFlag_UserOverriddenIDSet); break;
    case kPID_OverridableCalc: has = HasFlag(kPropDefFlag_OverridableCalcIDSet); break;
    case kPID_ValidateStatusFlag:
    case kPID_ChangeStatusFlag:
    case kPID_DoSerialize:
    case kPID_StoreObjectByID:
    case kPID_IsSortedByID:
      has = true;
      break;
    case kPID_VirtualPropertyExpression: has = HasExpressionAccessor(); break;
    case kPID_InverseTransformExpression: has = HasInverseTransformAccessor(); break;
    case kPID_DisplayInBasicMode:
    case kPID_DisplayInStandardMode:
    case kPID_DisplayInCustomMode:
    case kPID_DisplayInDeveloperMode:
      has = HasFlag(BitOfProperty(propertyID));
      break;
    case kPID_TargetClassDefRead: has = TargetClassDefObject(*this) != nullptr; break;
    default: break;
  }
  return has ? 1 : 0;
}

bool CZTPropertyDef::ReadField(uint32_t propertyID, CZTValue& value) const {
  switch (propertyID) {
    case kPID_PropertyID: value.SetInt4(propertyID_); return true;
    case kPID_Attribute: value.SetInt4(attribute_); return true;
    case kPID_ReadOnly: value.SetBool(IsReadOnly()); return true;
    case kPID_MultiData: value.SetBool(IsMultiValued()); return true;
    case kPID_IsOwnsObject: value.SetInt4(OwnsObjects() ? 1 : 0); return true;
    case kPID_ValueType: value.SetEnum(valueType_); return true;
    case kPID_EnumDef: {
      // The reader gets a borrowing value: the enumeration stays the
      // definition's, whatever the reader's copies do when they go.
      CZTValue owning;
      owning.SetEnumDefinition(enumDef_);
      value = owning;
      owning.Clear();
      return true;
    }
    case kPID_WBSCodePropID: value.SetInt4(GetCodePropertyID()); return true;
    case kPID_WBSObjectPtrPropID: value.SetInt4(objectPointerID_); return true;
    case kPID_WBSReversePtrPropID: value.SetInt4(GetInversePropertyID()); return true;
    case kPID_DefaultValue: {
      auto* self = const_cast<CZTPropertyDef*>(this);
      std::vector<wchar_t> buffer(8000, L'\0');
      // Without a document the text takes the form that a default read
      // without one is parsed in, so it reads back the same.
      if (!self->FormatDefaultValueForDisplay(buffer.data()))
        self->FormatDefaultValue(buffer.data(), 1, 0, -1, 2);
      value.SetSymbol(CZTStringPool::Instance().Intern(buffer.data()));
      return true;
    }
    case kPID_PropMergeRule: value.SetEnum(mergeRule_); return true;
    case kPID_VirtualProperty: value.SetObject(accessor_); return true;
    case kPID_IOType: value.SetInt4(ioType_); return true;
    case kPID_PropDefResult: value.SetInt4(GetResultID()); return true;
    case kPID_UserOverridden: value.SetInt4(GetUserOverriddenID()); return true;
    case kPID_OverridableCalc: value.SetInt4(GetOverridableCalcID()); return true;
    case kPID_ValidateStatusFlag:
    case kPID_ChangeStatusFlag:
    case kPID_StoreObjectByID:
    case kPID_DisplayInBasicMode:
    case kPID_DisplayInStandardMode:
    case kPID_DisplayInCustomMode:
    case kPID_DisplayInDeveloperMode:
      value.SetBool(HasFlag(BitOfProperty(propertyID)));
      return true;
    case kPID_DoSerialize:
      value.SetEnum(HasFlag(kPropDefFlag_Serialize) && !accessor_ && GetStatusFlag() != kDeleted
                        ? 1
                        : 0);
      return true;
    case kPID_IsSortedByID: value.SetEnum(HasFlag(kPropDefFlag_SortedByObjectID) ? 1 : 0); return true;
    case kPID_VirtualPropertyExpression:
      return accessor_->CZTObject::GetPropertyValue(kPID_AccessorExpression, value, 1);
    case kPID_InverseTransformExpression:
      return accessor_->CZTObject::GetPropertyValue(kPID_FieldAccessorInverseExpression, value, 1);
    case kPID_TargetClassDefRead: value.SetObject(TargetClassDefObject(*this)); return true;
    default: return false;
  }
}

bool CZTPropertyDef::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                      int32_t position) const {
  if (!IsFieldBacked(propertyID)) return CZTObject::GetPropertyValue(propertyID, value, position);
  if (GetValueCount(propertyID) == 0 && !AlwaysReadable(propertyID)) return false;
  return ReadField(propertyID, value);
}

bool CZTPropertyDef::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (!IsFieldBacked(propertyID)) return CZTObject::GetPropertyValues(propertyID, values);
  if (GetValueCount(propertyID) == 0 && !AlwaysReadable(propertyID)) return true;
  CZTValue value;
  if (ReadField(propertyID, value)) values.push_back(value);
  return true;
}

bool CZTPropertyDef::WriteToExpressionAccessor(uint32_t accessorPropertyID, CZTValue& value,
                                               bool move, bool modify, bool resolving,
                                               int32_t position) {
  if (accessor_) {
    if (!HasExpressionAccessor()) return false;
    if (modify) {
      if (accessorPropertyID == kPID_FieldAccessorInverseExpression &&
          accessor_->CZTObject::GetValueCount(kPID_FieldAccessorInverseExpression) == 0)
        return false;
      return accessor_->ModifyPropertyValue(accessorPropertyID, value, position);
    }
    if (move)
      return resolving ? accessor_->PutPropertyValueMoveResolving(accessorPropertyID, value, position)
                       : accessor_->PutPropertyValueMove(accessorPropertyID, value, position);
    return resolving ? accessor_->PutPropertyValueResolving(accessorPropertyID, value, position)
                     : accessor_->PutPropertyValue(accessorPropertyID, value, position);
  }
  if (value.GetType() != kValueTypeExpression) return true;
  CZTRootObject* root = GetRootObject();
  CZTObject* created = root ? root->CreateObject(L"ZTVExpressionProperty",
                                                 kFieldClassExpressionProperty, false, false)
                            : nullptr;
  auto* accessor = dynamic_cast<CZTVirtualProperty*>(created);
  if (!accessor) {
    delete created;
    return false;
  }
  bool stored = move ? accessor->PutPropertyValueMove(accessorPropertyID, value, 0)
                     : accessor->PutPropertyValue(accessorPropertyID, value, 0);
  SetAccessor(accessor);
  return stored;
}

bool CZTPropertyDef::WriteField(uint32_t propertyID, CZTValue& value, bool move, bool modify,
                                bool resolving, int32_t position) {
  if (modify && position >= 2 && IsSingleForModify(propertyID)) return false;
  const int32_t n = value.GetInt4();
  bool result = true;
  switch (propertyID) {
    case kPID_PropertyID: SetPropertyID(static_cast<uint16_t>(n)); break;
    case kPID_Attribute: SetAttribute(static_cast<uint8_t>(n & 0xFF)); break;
    case kPID_ReadOnly: SetReadOnly(n != 0); break;
    case kPID_MultiData: SetMultiValued(n != 0); break;
    case kPID_IsOwnsObject:
      if (link_) link_->ownsObjects = n != 0 ? 1 : 0;
      break;
    case kPID_ValueType: SetValueType(n); break;
    case kPID_EnumDef: {
      if (value.GetType() != kValueTypeEnumDef || !value.GetEnumDefinition()) break;
      if (modify) DeleteEnumDef();
      if (move) {
        CZTEnumDefinition* taken = value.GetEnumDefinition();
        // A definition refused for the value type stays with the caller.
        if (SetEnumDef(taken) == 0) value.Clear();
        return true;
      }
      CZTEnumDefinition* copy = value.GetEnumDefinition()->Clone();
      if (SetEnumDef(copy) != 0) delete copy;
      break;
    }
    case kPID_WBSCodePropID: SetCodePropertyID(static_cast<uint16_t>(n)); break;
    case kPID_WBSObjectPtrPropID: SetObjectPointerPropertyID(static_cast<uint16_t>(n)); break;
    case kPID_WBSReversePtrPropID: SetInversePropertyID(static_cast<uint16_t>(n)); break;
    case kPID_DefaultValue: {
      if (value.GetType() == kValueTypeSymbol) {
        result = SetDefaultValueFromText(value.GetSymbol());
      } else {
        std::vector<wchar_t> buffer(8000, L'\0');
        FormatValueText(value, buffer.data(), 1, 0, propertyID_, GetTimeSpanUnit(), 2, 3, 0);
        result = SetDefaultValueFromText(buffer.data());
      }
      break;
    }
    case kPID_PropMergeRule: SetMergeRule(n); break;
    case kPID_VirtualProperty:
      SetAccessor(dynamic_cast<CZTVirtualProperty*>(ObjectOfValue(value, resolving)));
      break;
    case kPID_IOType: SetIOType(n); break;
    case kPID_PropDefResult: SetResultID(static_cast<uint16_t>(n)); break;
    case kPID_UserOverridden: SetUserOverriddenID(static_cast<uint16_t>(n)); break;
    case kPID_OverridableCalc: SetOverridableCalcID(static_cast<uint16_t>(n)); break;
    case kPID_ValidateStatusFlag:
    case kPID_ChangeStatusFlag:
    case kPID_DoSerialize:
    case kPID_StoreObjectByID:
    case kPID_DisplayInBasicMode:
    case kPID_DisplayInStandardMode:
    case kPID_DisplayInCustomMode:
    case kPID_DisplayInDeveloperMode:
      SetFlag(BitOfProperty(propertyID), n != 0);
      break;
    case kPID_VirtualPropertyExpression:
      return WriteToExpressionAccessor(kPID_AccessorExpression, value, move, modify, resolving,
                                       position);
    case kPID_InverseTransformExpression:
      return WriteToExpressionAccessor(kPID_FieldAccessorInverseExpression, value, move, modify,
                                       resolving, position);
    case kPID_IsSortedByID: return modify;
    case kPID_TargetClassDefRead: break;
    default: return false;
  }
  if (move) value.Reset();
  return result;
}

bool CZTPropertyDef::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                               int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::PutPropertyValueResolving(propertyID, value, position);
  CZTValue copy(value);
  return WriteField(propertyID, copy, false, false, true, position);
}

bool CZTPropertyDef::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                      int32_t position) {
  if (!IsFieldBacked(propertyID)) return CZTObject::PutPropertyValue(propertyID, value, position);
  CZTValue copy(value);
  return WriteField(propertyID, copy, false, false, false, position);
}

bool CZTPropertyDef::PutPropertyValueMove(uint32_t propertyID, CZTValue& value,
                                          int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::PutPropertyValueMove(propertyID, value, position);
  return WriteField(propertyID, value, true, false, false, position);
}

bool CZTPropertyDef::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                   int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  return WriteField(propertyID, value, true, false, true, position);
}

bool CZTPropertyDef::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                         int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::ModifyPropertyValue(propertyID, value, position);
  CZTValue copy(value);
  return WriteField(propertyID, copy, false, true, false, position);
}

bool CZTPropertyDef::RemoveField(uint32_t propertyID, int32_t position) {
  if (position >= 2 && IsSingleForRemove(propertyID)) return false;
  switch (propertyID) {
    case kPID_PropertyID: flags_ &= ~kPropDefFlag_PropertyIDSet; return true;
    case kPID_ValueType: flags_ &= ~kPropDefFlag_ValueTypeSet; return true;
    case kPID_IOType: flags_ &= ~kPropDefFlag_IOTypeSet; return true;
    case kPID_PropDefResult: flags_ &= ~kPropDefFlag_ResultIDSet; return true;
    case kPID_UserOverridden: flags_ &= ~kPropDefFlag_UserOverriddenIDSet; return true;
    case kPID_OverridableCalc: flags_ &= ~kPropDefFlag_OverridableCalcIDSet; return true;
    case kPID_WBSObjectPtrPropID: flags_ &= ~kPropDefFlag_HasObjectPointerID; return true;
    case kPID_WBSReversePtrPropID: flags_ &= ~kPropDefFlag_HasInversePropertyID; return true;
    case kPID_WBSCodePropID: flags_ &= ~kPropDefFlag_HasCodePropertyID; return true;
    case kPID_EnumDef: DeleteEnumDef(); return true;
    case kPID_DefaultValue: ClearDefaultValue(); return true;
    case kPID_PropMergeRule:
      flags_ &= ~kPropDefFlag_MergeRuleSet;
      mergeRule_ = kMergeRuleRemoved;
      return true;
    case kPID_VirtualProperty: ReleaseAccessor(); return true;
    // Ownership, inverse id and code id share one record; removing the
    // ownership alone has nothing of its own to clear.
    case kPID_IsOwnsObject:
    case kPID_Attribute:
    case kPID_ReadOnly:
    case kPID_MultiData:
    case kPID_IsSortedByID:
    case kPID_TargetClassDefRead:
      return true;
    case kPID_ValidateStatusFlag:
    case kPID_ChangeStatusFlag:
    case kPID_DoSerialize:
    case kPID_StoreObjectByID:
    case kPID_DisplayInBasicMode:
    case kPID_DisplayInStandardMode:
    case kPID_DisplayInCustomMode:
    case kPID_DisplayInDeveloperMode:
      flags_ &= ~BitOfProperty(propertyID);
      return true;
    case kPID_VirtualPropertyExpression:
      if (!HasExpressionAccessor()) return false;
      delete ReleaseAccessor();
      return true;
    case kPID_InverseTransformExpression:
      if (!HasInverseTransformAccessor()) return false;
      return UndoableRemoveAllPropertyValues(accessor_, kPID_FieldAccessorInverseExpression,
                                             RefreshSynchroChangeSet(), true);
    default: return false;
  }
}

bool CZTPropertyDef::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                           bool deleteObjects) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  return RemoveField(propertyID, position);
}

bool CZTPropertyDef::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                         bool firstOnly) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
  bool equal = false;
  switch (propertyID) {
    case kPID_PropertyID: equal = SameID(propertyID_, HasFlag(kPropDefFlag_PropertyIDSet), value); break;
    case kPID_ValueType:
      equal = HasFlag(kPropDefFlag_ValueTypeSet) && value.GetInt4() == valueType_;
      break;
    case kPID_IOType: equal = HasFlag(kPropDefFlag_IOTypeSet) && value.GetInt4() == ioType_; break;
    case kPID_PropMergeRule:
      equal = HasFlag(kPropDefFlag_MergeRuleSet) && value.GetInt4() == mergeRule_;
      break;
    case kPID_WBSCodePropID:
      equal = SameID(GetCodePropertyID(), HasFlag(kPropDefFlag_HasCodePropertyID), value);
      break;
    case kPID_WBSObjectPtrPropID:
      equal = SameID(objectPointerID_, HasFlag(kPropDefFlag_HasObjectPointerID), value);
      break;
    case kPID_WBSReversePtrPropID:
      equal = SameID(GetInversePropertyID(), HasFlag(kPropDefFlag_HasInversePropertyID), value);
      break;
    case kPID_PropDefResult:
      equal = SameID(GetResultID(), HasFlag(kPropDefFlag_ResultIDSet), value);
      break;
    case kPID_UserOverridden:
      equal = SameID(GetUserOverriddenID(), HasFlag(kPropDefFlag_UserOverriddenIDSet), value);
      break;
    case kPID_OverridableCalc:
      equal = SameID(GetOverridableCalcID(), HasFlag(kPropDefFlag_OverridableCalcIDSet), value);
      break;
    case kPID_VirtualProperty:
      equal = accessor_ && value.GetType() == kValueTypeObject && !value.IsIdForm() &&
              value.GetObject() == accessor_;
      break;
    case kPID_StoreObjectByID:
      equal = (HasFlag(kPropDefFlag_StoreObjectByID) ? 1 : 0) == (value.GetInt4() & 0xFF);
      if (equal) flags_ &= ~kPropDefFlag_StoreObjectByID;
      return equal;
    case kPID_Attribute: return (value.GetInt4() & 0xFF) == attribute_;
    case kPID_ReadOnly: return (value.GetInt4() != 0) == IsReadOnly();
    case kPID_MultiData: return (value.GetInt4() != 0) == IsMultiValued();
    case kPID_EnumDef:
    case kPID_DefaultValue:
      RemoveField(propertyID, -1);
      return true;
    case kPID_VirtualPropertyExpression:
    case kPID_InverseTransformExpression:
      return RemoveField(propertyID, -1);
    case kPID_DisplayInBasicMode:
    case kPID_DisplayInStandardMode:
    case kPID_DisplayInCustomMode:
    case kPID_DisplayInDeveloperMode:
      flags_ &= ~BitOfProperty(propertyID);
      return true;
    case kPID_ValidateStatusFlag:
    case kPID_ChangeStatusFlag:
    case kPID_DoSerialize:
      flags_ &= ~BitOfProperty(propertyID);
      return false;
    case kPID_IsSortedByID: return false;
    case kPID_TargetClassDefRead: return true;
    case kPID_IsOwnsObject: return false;
    default: return false;
  }
  if (!equal) return false;
  RemoveField(propertyID, -1);
  return true;
}
