#include "core/objmodel/definitions/ztpropertydef.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/referencecontainers.h"
#include "core/objmodel/root/documentdisplaysettings.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/vexpressionproperty.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

namespace {

constexpr uint16_t kPID_ControlID = 26;
constexpr uint16_t kPID_TextColorExpr = 58;
constexpr uint16_t kPID_TargetClassDef = 72;
constexpr uint16_t kPID_DescriptionString = 271;
constexpr uint16_t kPID_SummaryLineDisplayModifierExpr = 2749;
constexpr uint16_t kPID_SummaryLineBackColorExpr = 2750;
constexpr uint16_t kPID_DisplayModifierExpression = 2462;
constexpr uint16_t kPID_ArrayIndexName = 2776;
constexpr uint16_t kPID_WrapText = 4224;
// Properties of the expression accessor.
constexpr uint16_t kPID_AccessorInverseExpression = 2425;
constexpr int32_t kClassExpressionProperty = 134;
constexpr int32_t kUnsetTableID = -1;

// The canonical text of an expression default must fit an edit buffer.
constexpr size_t kCanonicalTextCapacity = 16000;
constexpr size_t kMaxDefaultTextLength = 7999;

bool IsExpressionAccessor(const CZTVirtualProperty* accessor) {
  if (!accessor) return false;
  return accessor->GetClassID() == kClassExpressionProperty ||
         dynamic_cast<const CZTVExpressionProperty*>(accessor) != nullptr;
}

}  // namespace

CZTPropertyDef::CZTPropertyDef() { SetClassDefByNumber(kZTOPropertyDef); }

CZTPropertyDef::CZTPropertyDef(const wchar_t* code) : CZTObject(code, kZTOPropertyDef) {}

CZTPropertyDef::CZTPropertyDef(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOPropertyDef, kInternedCode) {}

CZTPropertyDef::~CZTPropertyDef() {
  // Formulas may remember this definition by address.
  NotePropertyDefinitionsChanged();
  delete enumDef_;
  delete accessor_;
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
  CZTProjectBase* project = root->GetActiveProject();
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

bool CZTPropertyDef::IsReadOnly() const {
  if (accessor_) {
    if (HasInverseTransformAccessor()) return false;
    return accessor_->IsReadOnly();
  }
  return (attribute_ & 0x0F) >= 8;
}

void CZTPropertyDef::SetReadOnly(bool on) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0xF0) | (on ? 0x0F : 0));
}

bool CZTPropertyDef::IsMultiValued() const {
  if (accessor_) return accessor_->IsMultiValued();
  return (attribute_ & 0xF0) != 0;
}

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
  if (accessor_) return accessor_->IsAutoGenerate();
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

void CZTPropertyDef::SetAccessor(CZTVirtualProperty* accessor) {
  if (accessor_ && accessor_ != accessor && accessor_->GetDefinition() == this) accessor_->SetDefinition(nullptr);
  accessor_ = accessor;
  if (accessor_) accessor_->SetDefinition(this);
}

CZTVirtualProperty* CZTPropertyDef::ReleaseAccessor() {
  CZTVirtualProperty* accessor = accessor_;
  accessor_ = nullptr;
  if (accessor && accessor->GetDefinition() == this) accessor->SetDefinition(nullptr);
  return accessor;
}

bool CZTPropertyDef::HasExpressionAccessor() const { return IsExpressionAccessor(accessor_); }

bool CZTPropertyDef::HasInverseTransformAccessor() const {
  return HasExpressionAccessor() &&
         accessor_->CZTObject::GetValueCount(kPID_AccessorInverseExpression) > 0;
}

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

// Parses the whole text into the default; true when it read.
bool CZTPropertyDef::ParseDefault(const wchar_t* text, int32_t dateOrder, int32_t decimalMode) {
  CZTValue parsed;
  const wchar_t* cursor = text;
  wchar_t stop = 0;
  int status = ParseValueText(parsed, &cursor, valueType_, &stop, dateOrder, decimalMode, L"",
                              propertyID_, GetTimeSpanUnit(),
                              static_cast<uint16_t>(GetTargetClassID()));
  if (status != 0) {
    parsed.Reset();
    return false;
  }
  defaultValue_.Reset();
  defaultValue_ = std::move(parsed);
  return true;
}

bool CZTPropertyDef::SetDefaultValueFromText(const wchar_t* text) {
  if (!text || !*text) return ClearDefaultValue();
  int32_t dateOrder = 1;
  int32_t decimalMode = 0;
  // The document's display settings give the text's form; a text that comes
  // before them waits.
  DocumentDisplaySettings settings;
  if (GetDocumentDisplaySettings(settings)) {
    decimalMode = settings.decimalMode;
    if (valueType_ == kValueTypeTime || valueType_ == kValueTypeDateExpr)
      dateOrder = settings.dateOrder;
  } else if (IsDocumentOpen() &&
             (valueType_ == kValueTypeTime || valueType_ == kValueTypeDateExpr)) {
    StorePendingDefaultText(propertyID_, text);
    return false;
  }

  CZTValue kept;
  CZTValue::Clone(kept, defaultValue_, false);
  auto restore = [&]() {
    defaultValue_.Reset();
    defaultValue_ = std::move(kept);
    return false;
  };

  bool parsed = ParseDefault(text, dateOrder, decimalMode);
  CZTRootObject* root = GetRootObject();
  if (!parsed && root && root->GetEditMode() == kEditMode_Reading && root->GetActiveProject()) {
    // A definition read from a file must be findable by its id before its
    // default can name it.
    root->GetActiveProject()->IndexPropertyDef(this);
    dateOrder = 1;
    parsed = ParseDefault(text, dateOrder, decimalMode);
  }
  // A default that does not parse must not cost the one that did.
  if (!parsed) return restore();

  if (valueType_ == kValueTypeExpression || valueType_ == kValueTypeSortExpression ||
      valueType_ == kValueTypeGroupingExpression) {
    std::wstring canonical(kCanonicalTextCapacity, L'\0');
    if (defaultValue_.GetType() == kValueTypeExpression && defaultValue_.GetRecord()) {
      static_cast<CZTExpression*>(defaultValue_.GetRecord())
          ->WriteText(canonical.data(), static_cast<int32_t>(kCanonicalTextCapacity), 3, 0xFFFF,
                      0xFFFF, 0xFFFF);
    } else {
      // Written and read back in the same form, so the round trip cannot
      // change a number.
      FormatStructuredEditText(defaultValue_, canonical.data(), kCanonicalTextCapacity, dateOrder,
                               decimalMode, 0xFFFF, GetTimeSpanUnit(), 1, 3, 0);
    }
    canonical.resize(std::wcslen(canonical.c_str()));
    if (canonical.size() > kMaxDefaultTextLength) return restore();
    if (!ParseDefault(canonical.c_str(), dateOrder, decimalMode)) return restore();
  }
  kept.Reset();
  return true;
}

bool CZTPropertyDef::FormatDefaultValue(wchar_t* buffer, int32_t dateOrder, int32_t decimalMode,
                                        int32_t timeSpanUnit, int32_t timeSpanTextKind) {
  if (!buffer) return false;
  buffer[0] = 0;
  if (defaultValue_.GetType() == 0) return false;
  if (timeSpanUnit == -1) timeSpanUnit = GetTimeSpanUnit();
  FormatValueText(defaultValue_, buffer, dateOrder, decimalMode, propertyID_, timeSpanUnit,
                  timeSpanTextKind, 3, 0);
  return true;
}

bool CZTPropertyDef::FormatDefaultValueForDisplay(wchar_t* buffer) {
  if (!buffer) return false;
  buffer[0] = 0;
  DocumentDisplaySettings settings;
  if (!GetDocumentDisplaySettings(settings)) return false;
  return FormatDefaultValue(buffer, settings.dateOrder, settings.decimalMode, -1, 2);
}

// ---------------------------------------------------------------------------
// Object references

namespace {

CZTObject* ContainerByTableID(CZTProjectBase* project, int32_t tableID) {
  return project ? project->FindTableContainer(tableID) : nullptr;
}

int32_t ParentTableID(CZTObject* context) {
  CZTObject* parent = context ? context->GetParent() : nullptr;
  if (!parent) return INT_MIN;
  CZTValue value;
  if (!parent->GetPropertyValue(kTableID, value, 1)) return kUnsetTableID;
  return value.GetInt4();
}

// The change-list containers follow the table of the context's parent.
CZTObject* ChangeListContainer(CZTProjectBase* project, CZTObject* context, int32_t firstKind,
                               int32_t rangeStart, int32_t rangeOffset) {
  int32_t tableID = ParentTableID(context);
  if (tableID == INT_MIN) return nullptr;
  if (tableID >= firstKind && tableID <= firstKind + 3)
    return ContainerByTableID(project, 103 + (tableID - firstKind));
  if (tableID >= rangeStart && tableID <= rangeStart + 99999)
    return ContainerByTableID(project, tableID - rangeOffset);
  return ContainerByTableID(project, kUnsetTableID);
}

// The container a definition names: the project's holder of its target
// class, else the project's child with its WBS parent code.
CZTObject* NamedContainer(CZTPropertyDef& def, CZTProjectBase* project) {
  if (!project) return nullptr;
  CZTValue target;
  if (def.CZTObject::GetPropertyValue(kTargetClassDef, target, 1) && target.GetType() == kValueTypeObject) {
    if (auto* classDef = dynamic_cast<CZTClassDef*>(target.GetObject())) {
      if (CZTObject* container = project->GetClassContainer(classDef->GetDefinedClassNumber(), false))
        return container;
    }
  }
  CZTValue parent;
  InternedString code = CZTStringPool::Empty();
  if (def.CZTObject::GetPropertyValue(kPropertyDef_WBSParent, parent, 1) &&
      parent.GetType() == kValueTypeSymbol && parent.GetSymbol())
    code = parent.GetSymbol();
  return project->FindChildByCode(code, false);
}

}  // namespace

CZTObject* CZTPropertyDef::GetReferenceContainer(CZTObject* context) {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  switch (propertyID_) {
    case 910:
    case 913:
      return ChangeListContainer(project, context, 112, 2000005, 1000000);
    case 4460:
    case 4463:
      return ChangeListContainer(project, context, 167, 2100005, 1100000);
    case 966:
    case 4191:
    case 1597: {
      // A window settings object offers the styles of its organiser's
      // category (the desktop model registers the finder); an integrated
      // master names items or resources by its instruction type (the
      // masters' layer registers it).
      const ReferenceContainerFinder finder = FindReferenceContainerFinder(propertyID_);
      return finder ? finder(context) : nullptr;
    }
    case 3576:
    case 3606:
      return ContainerByTableID(project, 156);
    case 4369:
      return context ? context->GetParent() : nullptr;
    default:
      break;
  }
  return NamedContainer(*this, project);
}

// Every property answers the container its definition names; a few
// properties have fixed containers instead.
// Waits for GetFixedValueDomainContainer.
CZTObject* CZTPropertyDef::GetValueDomainObject(CZTObject* /*holder*/) {
  CZTRootObject* root = GetRootObject();
  return NamedContainer(*this, root ? root->GetActiveProject() : nullptr);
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

CZTValueRecord* CZTPropertyDef::GetRecordAt(uint16_t propertyID, int32_t position) {
  CZTValue value;
  if (!CZTObject::GetPropertyValue(propertyID, value, position)) return nullptr;
  return value.GetType() == kValueTypeExpression ? value.GetRecord() : nullptr;
}

// Indexed lists hold at least two values: index 0 reads the last, index n
// reads position n + 1.
bool CZTPropertyDef::HasListEntry(uint16_t propertyID, int32_t index) {
  int32_t count = CZTObject::GetValueCount(propertyID);
  if (count < 2 || index < 0) return false;
  return index == 0 || index + 1 <= count;
}

CZTValueRecord* CZTPropertyDef::GetListRecordAt(uint16_t propertyID, int32_t index) {
  if (!HasListEntry(propertyID, index)) return nullptr;
  return GetRecordAt(propertyID, index == 0 ? 0 : index + 1);
}

bool CZTPropertyDef::GetListTextAt(uint16_t propertyID, int32_t index, std::wstring& out) {
  if (!HasListEntry(propertyID, index)) return false;
  CZTValue value;
  if (!CZTObject::GetPropertyValue(propertyID, value, index == 0 ? 0 : index + 1)) return false;
  if (value.GetType() != kValueTypeSymbol || !value.GetSymbol()) return false;
  out = value.GetSymbol();
  return true;
}

void CZTPropertyDef::SetFirstRecord(uint16_t propertyID, CZTValueRecord* expression) {
  CZTValue value;
  value.SetExpression(expression);
  if (CZTObject::GetValueCount(propertyID) > 0)
    CZTObject::RemovePropertyValueAt(propertyID, 1, false);
  CZTObject::PutPropertyValueMove(propertyID, value, 1);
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
  if (unitDef && unitDef != this && unitDef->GetDefaultValue())
    return unitDef->GetDefaultValue()->GetInt4();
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

int32_t CZTPropertyDef::GetTargetClassIDForOTHER() {
  return GetFirstInt(kZTOPropertyDef_TargetClassIDForOTHER, 0xFFFF) & 0xFFFF;
}

int32_t CZTPropertyDef::GetTargetClassIDForHOLDER() {
  return GetFirstInt(kZTOPropertyDef_TargetClassIDForHOLDER, 0xFFFF) & 0xFFFF;
}

void CZTPropertyDef::SetTargetClassIDForHOLDER(int32_t classID) {
  SetFirstValue(kZTOPropertyDef_TargetClassIDForHOLDER,
                CZTValue(static_cast<int>(classID & 0xFFFF)));
}

int32_t CZTPropertyDef::GetExpressionCategory() {
  return GetFirstInt(kPropertyDef_ExpressionCategory, 0);
}

CZTClassDef* CZTPropertyDef::GetTargetClassDef() {
  CZTValue value;
  if (!CZTObject::GetPropertyValue(kPID_TargetClassDef, value, 1)) return nullptr;
  return dynamic_cast<CZTClassDef*>(value.GetObject());
}

void CZTPropertyDef::SetTargetClassDef(CZTClassDef* classDef) {
  CZTValue value;
  value.SetObject(classDef);
  SetFirstValue(kPID_TargetClassDef, value);
}

int32_t CZTPropertyDef::GetControlID() { return GetFirstInt(kPID_ControlID, -1); }

void CZTPropertyDef::SetControlID(int32_t id) {
  CZTObject::RemovePropertyValueAt(kPID_ControlID, -1, false);
  CZTObject::PutPropertyValue(kPID_ControlID, CZTValue(static_cast<int>(id)), 0);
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

int32_t CZTPropertyDef::GetEffectiveTabID() {
  int32_t user = GetFirstInt(kZTOPropertyDef_UserTabID, INT_MIN);
  if (user != INT_MIN) return user;
  return GetTabID();
}

void CZTPropertyDef::SetExportOnlyFlag(bool on) {
  CZTValue value;
  value.SetEnum(on ? 1 : 0);
  SetFirstValue(kZTOPropertyDef_ExportOnlyFlag, value);
}

void CZTPropertyDef::SetWBSParent(const wchar_t* text) {
  SetFirstValue(kPropertyDef_WBSParent,
                CZTValue(CZTStringPool::Instance().Intern(text ? text : L"")));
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

CZTValueRecord* CZTPropertyDef::GetBackColorExpr() {
  return GetRecordAt(kZTOPropertyDef_BackColorExpr, 1);
}
CZTValueRecord* CZTPropertyDef::GetBackColorExprAt(int32_t index) {
  return GetListRecordAt(kZTOPropertyDef_BackColorExpr, index);
}
void CZTPropertyDef::SetBackColorExpr(CZTValueRecord* expression) {
  SetFirstRecord(kZTOPropertyDef_BackColorExpr, expression);
}
CZTValueRecord* CZTPropertyDef::GetTextColorExpr() { return GetRecordAt(kPID_TextColorExpr, 1); }
CZTValueRecord* CZTPropertyDef::GetTextColorExprAt(int32_t index) {
  return GetListRecordAt(kPID_TextColorExpr, index);
}
void CZTPropertyDef::SetTextColorExpr(CZTValueRecord* expression) {
  SetFirstRecord(kPID_TextColorExpr, expression);
}
void CZTPropertyDef::RemoveTextColorExpr() {
  CZTObject::RemovePropertyValueAt(kPID_TextColorExpr, -1, false);
}

CZTValueRecord* CZTPropertyDef::GetObjectComboBoxFilterExpr() {
  CZTValue value;
  if (!GetObjectPropertyValue(this, kPropertyDef_ObjectComboBoxFilterExpr, value, 1, true))
    return nullptr;
  return value.GetType() == kValueTypeExpression ? value.GetRecord() : nullptr;
}

void CZTPropertyDef::SetObjectComboBoxFilterExpr(CZTValueRecord* expression) {
  if (!expression) {
    CZTObject::RemovePropertyValueAt(kPropertyDef_ObjectComboBoxFilterExpr, -1, false);
    return;
  }
  SetFirstRecord(kPropertyDef_ObjectComboBoxFilterExpr, expression);
}

CZTValueRecord* CZTPropertyDef::GetSummaryLineBackColorExpr() {
  return GetRecordAt(kPID_SummaryLineBackColorExpr, 1);
}
CZTValueRecord* CZTPropertyDef::GetSummaryLineDisplayModifierExpr() {
  return GetRecordAt(kPID_SummaryLineDisplayModifierExpr, 1);
}
bool CZTPropertyDef::HasDisplayModifierExpr() {
  return CZTObject::GetValueCount(kPID_DisplayModifierExpression) > 0;
}
CZTValueRecord* CZTPropertyDef::GetDisplayModifierExpr() {
  return GetRecordAt(kPID_DisplayModifierExpression, 1);
}
bool CZTPropertyDef::HasDisplayModifierInverseExpr() {
  return CZTObject::GetValueCount(kZTOPropertyDef_DisplayModifierInverseTransformExpression) > 0;
}

bool CZTPropertyDef::IsWrapTextOn() {
  CZTValue value;
  if (!GetObjectPropertyValue(this, kPID_WrapText, value, 1, true)) return false;
  return value.GetType() == kValueTypeEnum && value.GetInt4() == 1;
}

bool CZTPropertyDef::IsWrapTextOff() {
  CZTValue value;
  if (!GetObjectPropertyValue(this, kPID_WrapText, value, 1, true)) return false;
  return value.GetType() == kValueTypeEnum && value.GetInt4() == 0;
}

std::wstring CZTPropertyDef::GetArrayIndexName(int32_t position) {
  CZTValue value;
  if (!CZTObject::GetPropertyValue(kPID_ArrayIndexName, value, position)) return std::wstring();
  if (value.GetType() != kValueTypeSymbol || !value.GetSymbol()) return std::wstring();
  return value.GetSymbol();
}

std::wstring CZTPropertyDef::GetUserDescription(int32_t language) {
  std::wstring text;
  GetListTextAt(kZTOPropertyDef_UserDescriptionString, language, text);
  return text;
}

bool CZTPropertyDef::HasUserDescription(int32_t language) {
  return HasListEntry(kZTOPropertyDef_UserDescriptionString, language);
}

std::wstring CZTPropertyDef::GetDescription(int32_t language) {
  std::wstring text;
  if (IsUserProperty()) GetListTextAt(kPID_DescriptionString, language, text);
  return text;
}

bool CZTPropertyDef::HasDescription(int32_t language) {
  return HasListEntry(kPID_DescriptionString, language);
}

CZTValueRecord* CZTPropertyDef::GetConditionExpr() {
  return GetRecordAt(kPropertyDef_ValidConditionExpr, 1);
}

bool CZTPropertyDef::EvaluateCondition() {
  auto* expression = static_cast<CZTExpression*>(GetConditionExpr());
  if (!expression) return true;
  CZTValue result;
  expression->Evaluate(this, nullptr, this, result, 1);
  bool truth = result.ToBool();
  result.Reset();
  return truth;
}

bool CZTPropertyDef::SetConditionFromText(const wchar_t* text) {
  // Compiled before the old condition goes, so a text that does not compile
  // leaves the condition as it was.
  auto* expression = new CZTExpression();
  int32_t error = expression->CompileText(text ? text : L"");
  if (error != 0 && error != 1) {
    delete expression;
    return false;
  }
  CZTObject::RemovePropertyValueAt(kPropertyDef_ValidConditionExpr, -1, false);
  CZTValue value;
  value.SetExpression(expression);
  return CZTObject::PutPropertyValueMove(kPropertyDef_ValidConditionExpr, value, 0);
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
