#include "core/objmodel/ztpropertydef.h"

#include <climits>

#include "business/ztbproject.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztenumdefinition.h"
#include "core/objmodel/ztpropertyids.h"
#include "core/objmodel/ztrootobject.h"

namespace {

constexpr uint16_t kPID_Attribute = 13;
constexpr uint16_t kPID_ReadOnly = 14;
constexpr uint16_t kPID_MultiData = 15;
constexpr uint16_t kPID_IsOwnsObject = 16;
constexpr uint16_t kPID_WBSCodePropID = 39;
constexpr uint16_t kPID_WBSReversePtrPropID = 41;
constexpr uint16_t kPID_PropMergeRule = 49;
constexpr uint16_t kPID_IOType = 87;

// Settings kept in members, in the order the definition lists them.
constexpr uint16_t kFieldBacked[] = {kZTOPropertyDef_PropertyID, kPropertyDef_ValueType,
                                     kPID_IOType, kPID_WBSCodePropID, kPID_WBSReversePtrPropID,
                                     kPID_IsOwnsObject, kPID_PropMergeRule, kPID_Attribute,
                                     kPID_ReadOnly, kPID_MultiData};

// Value texts are read by the value kinds' own readers; until those exist a
// default text cannot be parsed, and saying so beats storing a wrong value.
int ParseValueText(CZTValue& /*target*/, const wchar_t* /*text*/, int32_t /*valueType*/) {
  return -1;
}

}  // namespace

CZTPropertyDef::CZTPropertyDef() { SetClassDefByNumber(kZTOPropertyDef); }

CZTPropertyDef::CZTPropertyDef(const wchar_t* code) : CZTObject(code, kZTOPropertyDef) {}

CZTPropertyDef::CZTPropertyDef(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOPropertyDef, kInternedCode) {}

CZTPropertyDef::~CZTPropertyDef() {
  delete enumDef_;
  // The accessor's class is not built yet; nothing can set one so far.
  accessor_ = nullptr;
  defaultValue_.Reset();
}

int32_t CZTPropertyDef::GetClassID() const { return kZTOPropertyDef; }

// ---------------------------------------------------------------------------
// Identity

void CZTPropertyDef::SetPropertyID(uint16_t id) {
  propertyID_ = id;
  flags_ |= kPropDefFlag_PropertyIDSet;
}

void CZTPropertyDef::SetValueType(int32_t type) {
  valueType_ = type;
  flags_ |= kPropDefFlag_ValueTypeSet;
}

void CZTPropertyDef::SetIOType(int32_t type) {
  ioType_ = type;
  flags_ |= kPropDefFlag_IOTypeSet;
}

void CZTPropertyDef::SetMergeRule(int32_t rule) {
  mergeRule_ = rule;
  flags_ |= kPropDefFlag_MergeRuleSet;
}

void CZTPropertyDef::SetAttribute(uint8_t attribute) {
  attribute_ = attribute;
  flags_ |= kPropDefFlag_AttributeSet | kPropDefFlag_ReadOnlySet | kPropDefFlag_MultiValuedSet;
}

void CZTPropertyDef::SetFlag(uint32_t mask, bool on) {
  if (on)
    flags_ |= mask;
  else
    flags_ &= ~mask;
}

void CZTPropertyDef::Rename(const wchar_t* code) {
  InternedString interned = CZTStringPool::Instance().Intern(code);
  if (interned == GetCode()) return;
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  CZTBProject* project = root->GetActiveProject();
  CZTPropertyDef* registered = project ? project->FindPropertyDef(propertyID_) : nullptr;
  bool inProject = registered != nullptr;
  if (!registered) registered = root->GetPropertyDef(propertyID_, false, true);
  if (!registered) return;
  InternedString old = GetCode();
  SetInternedCode(interned);
  if (inProject)
    project->RekeyPropertyDefByName(this, old);
  else
    root->RenamePropertyDefKey(this, old);
}

// ---------------------------------------------------------------------------
// Enumeration

CZTEnumDefinition* CZTPropertyDef::GetEnumDef(bool create) {
  if (enumDef_) return enumDef_;
  if (create && valueType_ == kValueTypeEnum) {
    enumDef_ = new CZTEnumDefinition();
    flags_ |= kPropDefFlag_HasEnumDef;
  }
  return enumDef_;
}

int CZTPropertyDef::SetEnumDef(CZTEnumDefinition* definition) {
  if (!definition || valueType_ != kValueTypeEnum) return -1;
  if (definition != enumDef_) delete enumDef_;
  enumDef_ = definition;
  flags_ |= kPropDefFlag_HasEnumDef;
  return 0;
}

bool CZTPropertyDef::EnsureEnumDef(const wchar_t* text) {
  if (enumDef_) return true;
  enumDef_ = new CZTEnumDefinition();
  flags_ |= kPropDefFlag_HasEnumDef;
  const wchar_t* cursor = text;
  wchar_t terminator = 0;
  return enumDef_->ParseText(&cursor, L"", &terminator) == 0;
}

CZTEnumDefinition* CZTPropertyDef::MakeBooleanEnumDef() {
  if (!enumDef_) {
    enumDef_ = new CZTEnumDefinition();
    flags_ |= kPropDefFlag_HasEnumDef;
  }
  enumDef_->AddEnumerator(0, L"0");
  enumDef_->AddEnumerator(1, L"1");
  return enumDef_;
}

void CZTPropertyDef::DeleteEnumDef() {
  delete enumDef_;
  enumDef_ = nullptr;
  flags_ &= ~kPropDefFlag_HasEnumDef;
}

// ---------------------------------------------------------------------------
// Links

void CZTPropertyDef::SetLinkInfo(bool ownsObjects, uint16_t inversePropertyID,
                                 uint16_t codePropertyID) {
  if (!link_) link_ = std::make_unique<PropertyLinkInfo>();
  link_->ownsObjects = ownsObjects ? 1 : 0;
  link_->inversePropertyID = inversePropertyID;
  link_->codePropertyID = codePropertyID;
  flags_ |= kPropDefFlag_HasLinkRecord;
}

void CZTPropertyDef::SetInversePropertyID(uint16_t id) {
  if (!link_) link_ = std::make_unique<PropertyLinkInfo>();
  link_->inversePropertyID = id;
  flags_ |= kPropDefFlag_HasInversePropertyID;
}

void CZTPropertyDef::SetCodePropertyID(uint16_t id) {
  if (!link_) link_ = std::make_unique<PropertyLinkInfo>();
  link_->codePropertyID = id;
  flags_ |= kPropDefFlag_HasCodePropertyID;
}

void CZTPropertyDef::RemoveInversePropertyID() {
  if (!link_) return;
  link_->inversePropertyID = 0xFFFF;
  flags_ &= ~kPropDefFlag_HasInversePropertyID;
  if (!(flags_ & kPropDefFlag_HasCodePropertyID)) link_.reset();
}

void CZTPropertyDef::ClearLinkInfo() {
  link_.reset();
  flags_ &= ~kPropDefFlag_HasLinkRecord;
}

void CZTPropertyDef::SetObjectPointerPropertyID(uint16_t id) {
  objectPointerID_ = id;
  flags_ |= kPropDefFlag_HasObjectPointerID;
}

void CZTPropertyDef::LinkWBSDefinitions(CZTPropertyDef* objectDef, CZTPropertyDef* reverseDef) {
  if (!objectDef || !reverseDef) return;
  SetObjectPointerPropertyID(objectDef->GetPropertyID());
  objectDef->SetCodePropertyID(propertyID_);
  objectDef->SetInversePropertyID(reverseDef->GetPropertyID());
  reverseDef->SetInversePropertyID(objectDef->GetPropertyID());
}

// ---------------------------------------------------------------------------
// Trio: slot 0 and slot 1 hold the two other members of the trio.

uint16_t* CZTPropertyDef::TrioIDs() {
  if (!trioIDs_) {
    trioIDs_ = std::make_unique<uint16_t[]>(2);
    trioIDs_[0] = trioIDs_[1] = 0xFFFF;
  }
  return trioIDs_.get();
}

void CZTPropertyDef::SetResultID(uint16_t id) {
  if (ioType_ != kIOType_OverridableCalc && ioType_ != kIOType_UserOverridden) return;
  TrioIDs()[1] = id;
  flags_ |= kPropDefFlag_ResultIDSet;
}

void CZTPropertyDef::SetUserOverriddenID(uint16_t id) {
  if (ioType_ == kIOType_OverridableCalc)
    TrioIDs()[0] = id;
  else if (ioType_ == kIOType_Result)
    TrioIDs()[1] = id;
  else
    return;
  flags_ |= kPropDefFlag_UserOverriddenIDSet;
}

void CZTPropertyDef::SetOverridableCalcID(uint16_t id) {
  if (ioType_ != kIOType_UserOverridden && ioType_ != kIOType_Result) return;
  TrioIDs()[0] = id;
  flags_ |= kPropDefFlag_OverridableCalcIDSet;
}

uint16_t CZTPropertyDef::GetResultID() const {
  if (!trioIDs_ || (ioType_ != kIOType_OverridableCalc && ioType_ != kIOType_UserOverridden))
    return 0xFFFF;
  return trioIDs_[1];
}

uint16_t CZTPropertyDef::GetUserOverriddenID() const {
  if (!trioIDs_) return 0xFFFF;
  if (ioType_ == kIOType_OverridableCalc) return trioIDs_[0];
  if (ioType_ == kIOType_Result) return trioIDs_[1];
  return 0xFFFF;
}

uint16_t CZTPropertyDef::GetOverridableCalcID() const {
  if (!trioIDs_ || (ioType_ != kIOType_UserOverridden && ioType_ != kIOType_Result)) return 0xFFFF;
  return trioIDs_[0];
}

// ---------------------------------------------------------------------------
// Flags and modes

bool CZTPropertyDef::IsReadOnly() const { return (attribute_ & 0x0F) >= 8; }

void CZTPropertyDef::SetReadOnly(bool on) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0xF0) | (on ? 0x0F : 0));
}

bool CZTPropertyDef::IsMultiValued() const { return (attribute_ & 0xF0) != 0; }

void CZTPropertyDef::SetMultiValued(bool on) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0x0F) | (on ? 0xF0 : 0));
}

bool CZTPropertyDef::IsDisplayedInMode(int32_t mode) const {
  switch (mode) {
    case kOperationMode_Basic: return HasFlag(kPropDefFlag_DisplayBasic);
    case kOperationMode_Standard: return HasFlag(kPropDefFlag_DisplayStandard);
    case kOperationMode_Custom: return HasFlag(kPropDefFlag_DisplayCustom);
    case kOperationMode_Developer: return HasFlag(kPropDefFlag_DisplayDeveloper);
    default: return false;
  }
}

bool CZTPropertyDef::IsAutoGenerate() {
  CZTValue value;
  if (!CZTObject::GetPropertyValue(kZTOPropertyDef_IsAutoGenerate, value, 1)) return false;
  return value.GetInt4() != 0;
}

bool CZTPropertyDef::SetAutoGenerate(bool on) {
  CZTValue current;
  bool has = CZTObject::GetPropertyValue(kZTOPropertyDef_IsAutoGenerate, current, 1);
  CZTValue flag;
  flag.SetBool(on);
  if (has && (current.GetInt4() != 0) != on)
    CZTObject::ModifyPropertyValue(kZTOPropertyDef_IsAutoGenerate, flag, 1);
  else if (!has && on)
    CZTObject::PutPropertyValue(kZTOPropertyDef_IsAutoGenerate, flag, 0);
  return true;
}

void CZTPropertyDef::SetAccessor(CZTVirtualProperty* accessor) { accessor_ = accessor; }

// ---------------------------------------------------------------------------
// Default value

const CZTValue* CZTPropertyDef::GetDefaultValue() const {
  return defaultValue_.GetType() == 0 ? nullptr : &defaultValue_;
}

bool CZTPropertyDef::SetDefaultValue(const CZTValue& value) {
  if (value.GetType() == 0) return ClearDefaultValue();
  CZTValue copy;
  if (!CZTValue::Clone(copy, value, false)) return false;
  defaultValue_.Reset();
  defaultValue_ = std::move(copy);
  return true;
}

bool CZTPropertyDef::ClearDefaultValue() {
  defaultValue_.Reset();
  defaultValue_ = CZTValue();
  return true;
}

bool CZTPropertyDef::SetDefaultValueFromText(const wchar_t* text) {
  if (!text || !*text) return ClearDefaultValue();
  // Parse into a scratch value so that a text which does not parse leaves the
  // current default untouched.
  CZTValue parsed;
  if (ParseValueText(parsed, text, valueType_) < 0) {
    parsed.Reset();
    return false;
  }
  defaultValue_.Reset();
  defaultValue_ = std::move(parsed);
  return true;
}

// ---------------------------------------------------------------------------
// Stored settings

int32_t CZTPropertyDef::GetFirstInt(uint16_t propertyID, int32_t none) {
  CZTValue value;
  if (!CZTObject::GetPropertyValue(propertyID, value, 1)) return none;
  return value.GetInt4();
}

void CZTPropertyDef::SetFirstValue(uint16_t propertyID, const CZTValue& value) {
  if (CZTObject::GetValueCount(propertyID) > 0)
    CZTObject::ModifyPropertyValue(propertyID, value, 1);
  else
    CZTObject::PutPropertyValue(propertyID, value, 0);
}

int32_t CZTPropertyDef::GetColWidth() { return GetFirstInt(kZTOPropertyDef_ColWidth, -1); }

void CZTPropertyDef::SetColWidth(int32_t width) {
  if (width == -1)
    CZTObject::RemovePropertyValueAt(kZTOPropertyDef_ColWidth, -1, false);
  else
    SetFirstValue(kZTOPropertyDef_ColWidth, CZTValue(static_cast<int>(width)));
}

int32_t CZTPropertyDef::GetTimeSpanUnit() {
  int32_t own = GetFirstInt(kZTOPropertyDef_TimeSpanUnit, INT_MIN);
  if (own != INT_MIN) return own;
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* unitDef = root ? root->GetPropertyDef(kZTOPropertyDef_TimeSpanUnit) : nullptr;
  if (unitDef && unitDef->GetDefaultValue()) return unitDef->GetDefaultValue()->GetInt4();
  return -1;
}

void CZTPropertyDef::SetTimeSpanUnit(int32_t unit) {
  CZTValue value;
  value.SetEnum(unit);
  SetFirstValue(kZTOPropertyDef_TimeSpanUnit, value);
}

int32_t CZTPropertyDef::GetTargetClassID() {
  return GetFirstInt(kZTOPropertyDef_TargetClassID, 0xFFFF) & 0xFFFF;
}

void CZTPropertyDef::SetTargetClassID(int32_t classID) {
  SetFirstValue(kZTOPropertyDef_TargetClassID, CZTValue(static_cast<int>(classID & 0xFFFF)));
}

int32_t CZTPropertyDef::GetDisplayOrder(bool preferUser) {
  if (preferUser) {
    int32_t user = GetFirstInt(kZTOPropertyDef_UserDisplayOrder, INT_MIN);
    if (user != INT_MIN) return user;
  }
  return GetFirstInt(kZTOPropertyDef_DisplayOrder, INT_MAX);
}

void CZTPropertyDef::SetDisplayOrder(int32_t order) {
  SetFirstValue(kZTOPropertyDef_DisplayOrder, CZTValue(static_cast<int>(order)));
}

int32_t CZTPropertyDef::GetTabID() { return GetFirstInt(kZTOPropertyDef_TabID, 0); }

void CZTPropertyDef::SetTabID(int32_t tab) {
  CZTValue value;
  value.SetEnum(tab);
  SetFirstValue(kZTOPropertyDef_TabID, value);
}

void CZTPropertyDef::SetColumnID(int32_t key, int32_t column) {
  if (key < -1) return;
  uint32_t packed = (static_cast<uint32_t>(key) << 16) | (static_cast<uint32_t>(column) & 0xFFFF);
  int32_t count = CZTObject::GetValueCount(kZTOPropertyDef_ColumnID);
  for (int32_t position = 1; position <= count; ++position) {
    CZTValue value;
    if (!CZTObject::GetPropertyValue(kZTOPropertyDef_ColumnID, value, position)) continue;
    if ((value.GetUint4() >> 16) != (static_cast<uint32_t>(key) & 0xFFFF)) continue;
    if (column == -1)
      CZTObject::RemovePropertyValueAt(kZTOPropertyDef_ColumnID, position, false);
    else
      CZTObject::ModifyPropertyValue(kZTOPropertyDef_ColumnID,
                                     CZTValue(static_cast<int>(packed)), position);
    return;
  }
  if (column > 0)
    CZTObject::PutPropertyValue(kZTOPropertyDef_ColumnID, CZTValue(static_cast<int>(packed)), 0);
}

bool CZTPropertyDef::IsNotDelimitBySemicolon() {
  if (valueType_ != kValueTypeSymbol) return false;
  int32_t own = GetFirstInt(kZTOPropertyDef_NotDelimitBySemicolon, INT_MIN);
  if (own != INT_MIN) return own != 0;
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def = root ? root->GetPropertyDef(kZTOPropertyDef_NotDelimitBySemicolon) : nullptr;
  return def && def->GetDefaultValue() && def->GetDefaultValue()->ToBool();
}

// ---------------------------------------------------------------------------
// Field-backed properties

namespace {

bool IsFieldBacked(uint32_t id) {
  for (uint16_t f : kFieldBacked)
    if (f == id) return true;
  return false;
}

}  // namespace

int32_t CZTPropertyDef::GetPropertyCount() const {
  int32_t present = 0;
  for (uint16_t id : kFieldBacked) present += GetValueCount(id) > 0 ? 1 : 0;
  return present + CZTObject::GetPropertyCount();
}

uint32_t CZTPropertyDef::GetPropertyIDAt(int32_t index) const {
  for (uint16_t id : kFieldBacked) {
    if (GetValueCount(id) == 0) continue;
    if (index == 0) return id;
    --index;
  }
  return CZTObject::GetPropertyIDAt(index);
}

int32_t CZTPropertyDef::GetValueCount(uint32_t propertyID) const {
  switch (propertyID) {
    case kZTOPropertyDef_PropertyID: return HasFlag(kPropDefFlag_PropertyIDSet) ? 1 : 0;
    case kPropertyDef_ValueType: return HasFlag(kPropDefFlag_ValueTypeSet) ? 1 : 0;
    case kPID_IOType: return HasFlag(kPropDefFlag_IOTypeSet) ? 1 : 0;
    case kPID_WBSCodePropID: return HasFlag(kPropDefFlag_HasCodePropertyID) ? 1 : 0;
    case kPID_WBSReversePtrPropID: return HasFlag(kPropDefFlag_HasInversePropertyID) ? 1 : 0;
    case kPID_IsOwnsObject: return HasFlag(kPropDefFlag_HasLinkRecord) ? 1 : 0;
    case kPID_PropMergeRule: return HasFlag(kPropDefFlag_MergeRuleSet) ? 1 : 0;
    case kPID_Attribute: return HasFlag(kPropDefFlag_AttributeSet) ? 1 : 0;
    case kPID_ReadOnly: return HasFlag(kPropDefFlag_ReadOnlySet) ? 1 : 0;
    case kPID_MultiData: return HasFlag(kPropDefFlag_MultiValuedSet) ? 1 : 0;
    default: return CZTObject::GetValueCount(propertyID);
  }
}

bool CZTPropertyDef::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                      int32_t position) const {
  if (!IsFieldBacked(propertyID)) return CZTObject::GetPropertyValue(propertyID, value, position);
  if (GetValueCount(propertyID) == 0) return false;
  switch (propertyID) {
    case kZTOPropertyDef_PropertyID: value.SetInt4(propertyID_); break;
    case kPropertyDef_ValueType: value.SetEnum(valueType_); break;
    case kPID_IOType: value.SetInt4(ioType_); break;
    case kPID_WBSCodePropID: value.SetInt4(GetCodePropertyID()); break;
    case kPID_WBSReversePtrPropID: value.SetInt4(GetInversePropertyID()); break;
    case kPID_IsOwnsObject: value.SetInt4(OwnsObjects() ? 1 : 0); break;
    case kPID_PropMergeRule: value.SetEnum(mergeRule_); break;
    case kPID_Attribute: value.SetInt4(attribute_); break;
    case kPID_ReadOnly: value.SetBool(IsReadOnly()); break;
    case kPID_MultiData: value.SetBool(IsMultiValued()); break;
  }
  return true;
}

bool CZTPropertyDef::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (!IsFieldBacked(propertyID)) return CZTObject::GetPropertyValues(propertyID, values);
  CZTValue value;
  if (GetPropertyValue(propertyID, value, 1)) values.push_back(value);
  return true;
}

namespace {

bool StoreField(CZTPropertyDef& def, uint32_t propertyID, const CZTValue& value) {
  int32_t n = value.GetInt4();
  switch (propertyID) {
    case kZTOPropertyDef_PropertyID: def.SetPropertyID(static_cast<uint16_t>(n)); break;
    case kPropertyDef_ValueType: def.SetValueType(n); break;
    case kPID_IOType: def.SetIOType(n); break;
    case kPID_WBSCodePropID: def.SetCodePropertyID(static_cast<uint16_t>(n)); break;
    case kPID_WBSReversePtrPropID: def.SetInversePropertyID(static_cast<uint16_t>(n)); break;
    case kPID_IsOwnsObject:
      if (def.HasInverseProperty())
        def.SetLinkInfo(n != 0, def.GetInversePropertyID(), def.GetCodePropertyID());
      break;
    case kPID_PropMergeRule: def.SetMergeRule(n); break;
    case kPID_Attribute: def.SetAttribute(static_cast<uint8_t>(n & 0xFF)); break;
    case kPID_ReadOnly: def.SetReadOnly((n & 0xFF) != 0); break;
    case kPID_MultiData: def.SetMultiValued((n & 0xFF) != 0); break;
    default: return false;
  }
  return true;
}

}  // namespace

bool CZTPropertyDef::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                               int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::PutPropertyValueResolving(propertyID, value, position);
  return StoreField(*this, propertyID, value);
}

bool CZTPropertyDef::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                      int32_t position) {
  if (!IsFieldBacked(propertyID)) return CZTObject::PutPropertyValue(propertyID, value, position);
  return StoreField(*this, propertyID, value);
}

bool CZTPropertyDef::PutPropertyValueMove(uint32_t propertyID, CZTValue& value,
                                          int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::PutPropertyValueMove(propertyID, value, position);
  bool stored = StoreField(*this, propertyID, value);
  value = CZTValue();
  return stored;
}

bool CZTPropertyDef::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                   int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  bool stored = StoreField(*this, propertyID, value);
  value = CZTValue();
  return stored;
}

bool CZTPropertyDef::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                         int32_t position) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::ModifyPropertyValue(propertyID, value, position);
  return StoreField(*this, propertyID, value);
}

bool CZTPropertyDef::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                         bool firstOnly) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
  return RemovePropertyValueAt(propertyID, -1, false);
}

bool CZTPropertyDef::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                           bool deleteObjects) {
  if (!IsFieldBacked(propertyID))
    return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  switch (propertyID) {
    case kZTOPropertyDef_PropertyID: flags_ &= ~kPropDefFlag_PropertyIDSet; break;
    case kPropertyDef_ValueType: flags_ &= ~kPropDefFlag_ValueTypeSet; break;
    case kPID_IOType: flags_ &= ~kPropDefFlag_IOTypeSet; break;
    case kPID_WBSCodePropID:
      if (link_) link_->codePropertyID = 0xFFFF;
      flags_ &= ~kPropDefFlag_HasCodePropertyID;
      break;
    case kPID_WBSReversePtrPropID: RemoveInversePropertyID(); break;
    case kPID_PropMergeRule: flags_ &= ~kPropDefFlag_MergeRuleSet; break;
    default: break;  // attribute, read-only and multi-valued always have a value
  }
  return true;
}

// ---------------------------------------------------------------------------

CZTPropertyDef* RegisterPropertyDefUnder(CZTObject* owner, const wchar_t* code,
                                         uint32_t propertyID, int32_t valueType,
                                         bool multiValued, bool readOnly, int32_t classID) {
  CZTRootObject* root = GetRootObject();
  if (!root) return nullptr;
  CZTPropertyDef* def = nullptr;
  bool created = root->RegisterPropertyDef(def, code, propertyID, valueType, multiValued,
                                           readOnly, classID, true);
  if (created && owner) CZTObject::LinkChild(owner, def);
  return def;
}
