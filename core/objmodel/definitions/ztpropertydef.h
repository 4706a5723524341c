// Run-time definition of one property: its id, value kind, read-only and
// multi-valued settings, how an object-valued property links to its objects,
// its default value, display settings and an optional accessor that computes
// the values of a virtual property. Definitions are objects of class 3.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

class CZTClassDef;
class CZTEnumDefinition;
class CZTVirtualProperty;
class CZTValueRecord;

// Flag word of a property definition. Bits name which member-held setting is
// set and the settings tested on every property access.
enum TPropertyDefFlag : uint32_t {
  kPropDefFlag_PropertyIDSet = 0x1,
  kPropDefFlag_ValueTypeSet = 0x2,
  kPropDefFlag_IOTypeSet = 0x4,
  kPropDefFlag_HasEnumDef = 0x8,
  kPropDefFlag_HasCodePropertyID = 0x10,
  kPropDefFlag_HasInversePropertyID = 0x20,
  kPropDefFlag_HasLinkRecord = 0x30,
  kPropDefFlag_HasObjectPointerID = 0x40,
  kPropDefFlag_ResultIDSet = 0x80,
  kPropDefFlag_UserOverriddenIDSet = 0x100,
  kPropDefFlag_OverridableCalcIDSet = 0x200,
  kPropDefFlag_MergeRuleSet = 0x400,
  kPropDefFlag_AttributeSet = 0x800,
  kPropDefFlag_ReadOnlySet = 0x1000,
  kPropDefFlag_MultiValuedSet = 0x2000,
  kPropDefFlag_StoreObjectByID = 0x4000,
  kPropDefFlag_ChangeStatusFlag = 0x8000,
  kPropDefFlag_ValidateStatusFlag = 0x10000,
  kPropDefFlag_Serialize = 0x20000,
  kPropDefFlag_FixedMember = 0x40000,
  kPropDefFlag_DisplayBasic = 0x80000,
  kPropDefFlag_DisplayStandard = 0x100000,
  kPropDefFlag_DisplayCustom = 0x200000,
  kPropDefFlag_DisplayDeveloper = 0x400000,
  kPropDefFlag_SortedByObjectID = 0x800000,
};
inline constexpr uint32_t kPropDefFlag_DisplayAllModes = 0x780000;
inline constexpr uint32_t kPropDefFlag_Initial = 0x23C00;

// Attribute byte: each nibble is all set or all clear.
inline constexpr uint8_t kPropDefAttr_ReadOnly = 0x0F;
inline constexpr uint8_t kPropDefAttr_MultiValued = 0xF0;

// Operation modes in which a property may be shown.
enum TOperationMode : int32_t {
  kOperationMode_Basic = 0,
  kOperationMode_Standard = 1,
  kOperationMode_Custom = 2,
  kOperationMode_Developer = 3,
};

// Role of a property in an overridable-calculation trio.
enum TPropertyIOType : int32_t {
  kIOType_OverridableCalc = 4,
  kIOType_UserOverridden = 5,
  kIOType_Result = 6,
};

// Time-span display units.
enum TTimeSpanUnit : int32_t {
  kTimeSpanUnit_Seconds = 0,
  kTimeSpanUnit_Minutes = 1,
  kTimeSpanUnit_Hours = 2,
  kTimeSpanUnit_Days = 3,
};

// Link record of an object-valued property.
struct PropertyLinkInfo {
  uint16_t ownsObjects = 0;
  uint16_t inversePropertyID = 0xFFFF;
  uint16_t codePropertyID = 0xFFFF;
};

class CZTPropertyDef : public CZTObject {
 public:
  static constexpr int32_t kDefaultMergeRule = 2;

  CZTPropertyDef();
  explicit CZTPropertyDef(const wchar_t* code);
  CZTPropertyDef(InternedString code, InternedCodeTag);
  ~CZTPropertyDef() override;

  // Field-backed settings are answered from members; other ids go to
  // CZTObject.
  int32_t GetClassID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // --- Identity ---
  uint16_t GetPropertyID() const { return propertyID_; }
  int32_t GetValueType() const { return valueType_; }
  int32_t GetIOType() const { return ioType_; }
  uint32_t GetFlags() const { return flags_; }
  uint8_t GetAttribute() const { return attribute_; }
  int32_t GetMergeRule() const { return mergeRule_; }
  bool IsUserProperty() const { return propertyID_ >= 50000; }
  void Rename(const wchar_t* code);

  // Member setters used by registration and by the field-backed properties.
  void SetPropertyID(uint16_t id);
  void SetValueType(int32_t type);
  void SetIOType(int32_t type);
  void SetMergeRule(int32_t rule);
  void SetAttribute(uint8_t attribute);
  void SetFlag(uint32_t mask, bool on);
  bool HasFlag(uint32_t mask) const { return (flags_ & mask) != 0; }

  // --- Enumeration (value type Enum only) ---
  CZTEnumDefinition* GetEnumDef(bool create = false);
  int SetEnumDef(CZTEnumDefinition* definition);
  bool EnsureEnumDef(const wchar_t* text);
  CZTEnumDefinition* MakeBooleanEnumDef();
  void DeleteEnumDef();

  // --- Links of object-valued properties ---
  void SetLinkInfo(bool ownsObjects, uint16_t inversePropertyID, uint16_t codePropertyID);
  void SetInversePropertyID(uint16_t id);
  void SetCodePropertyID(uint16_t id);
  void RemoveInversePropertyID();
  void ClearLinkInfo();
  bool HasInverseProperty() const { return (flags_ & kPropDefFlag_HasLinkRecord) != 0; }
  const PropertyLinkInfo* GetLinkInfo() const { return link_.get(); }
  bool OwnsObjects() const { return link_ && link_->ownsObjects != 0; }
  uint16_t GetInversePropertyID() const { return link_ ? link_->inversePropertyID : 0xFFFF; }
  uint16_t GetCodePropertyID() const { return link_ ? link_->codePropertyID : 0xFFFF; }
  void SetObjectPointerPropertyID(uint16_t id);
  bool HasObjectPointerPropertyID() const { return (flags_ & kPropDefFlag_HasObjectPointerID) != 0; }
  uint16_t GetObjectPointerPropertyID() const { return objectPointerID_; }
  void LinkWBSDefinitions(CZTPropertyDef* objectDef, CZTPropertyDef* reverseDef);

  // --- Overridable-calculation trio ---
  void SetResultID(uint16_t id);
  void SetUserOverriddenID(uint16_t id);
  void SetOverridableCalcID(uint16_t id);
  uint16_t GetResultID() const;
  uint16_t GetUserOverriddenID() const;
  uint16_t GetOverridableCalcID() const;

  // --- Flags and modes ---
  bool IsReadOnly() const;
  void SetReadOnly(bool on);
  bool IsMultiValued() const;
  void SetMultiValued(bool on);
  bool IsDisplayedInMode(int32_t mode) const;
  bool IsStoreObjectByID() const { return HasFlag(kPropDefFlag_StoreObjectByID); }
  bool IsSortedByID() const { return HasFlag(kPropDefFlag_SortedByObjectID); }
  bool IsSerialized() const { return HasFlag(kPropDefFlag_Serialize); }
  bool IsFixedMember() const { return HasFlag(kPropDefFlag_FixedMember); }
  bool IsAutoGenerate();
  bool SetAutoGenerate(bool on);

  // --- Accessor of a virtual property ---
  // The definition owns the accessor it holds and destroys it with itself.
  // Setting another one, or ReleaseAccessor, hands the previous one back to
  // the caller undestroyed (the undo of a removal puts it back).
  CZTVirtualProperty* GetAccessor() const { return accessor_; }
  void SetAccessor(CZTVirtualProperty* accessor);
  CZTVirtualProperty* ReleaseAccessor();
  // Class 134 or a CZTVExpressionProperty.
  bool HasExpressionAccessor() const;
  // The expression accessor's inverse-transform expression (its 2425).
  bool HasInverseTransformAccessor() const;

  // --- Default value ---
  const CZTValue* GetDefaultValue() const;
  bool SetDefaultValue(const CZTValue& value);
  bool ClearDefaultValue();
  // True when the text became the default. A text that does not parse leaves
  // the previous default in place.
  bool SetDefaultValueFromText(const wchar_t* text);
  // The default's text (empty buffer and false without a default). A
  // time-span unit of -1 takes the definition's own.
  bool FormatDefaultValue(wchar_t* buffer, int32_t dateOrder, int32_t decimalMode,
                          int32_t timeSpanUnit, int32_t timeSpanTextKind);
  // With the open document's display settings; false, with an empty buffer,
  // when no document (or no display settings) exists.
  bool FormatDefaultValueForDisplay(wchar_t* buffer);

  // The object under which the objects that a value of this object-valued
  // property may name are found, or null.
  CZTObject* GetReferenceContainer(CZTObject* context);
  // The object that stands for all candidate values of this object-valued
  // property for the holder (compared with the wildcard "*"), or null.
  CZTObject* GetValueDomainObject(CZTObject* holder);

  // --- Stored settings ---
  int32_t GetColWidth();
  void SetColWidth(int32_t width);
  int32_t GetTimeSpanUnit();
  void SetTimeSpanUnit(int32_t unit);
  int32_t GetTargetClassID();
  void SetTargetClassID(int32_t classID);
  int32_t GetDisplayOrder(bool preferUser);
  void SetDisplayOrder(int32_t order);
  int32_t GetTabID();
  void SetTabID(int32_t tab);
  void SetColumnID(int32_t key, int32_t column);
  bool IsNotDelimitBySemicolon();
  int32_t GetTargetClassIDForOTHER();
  int32_t GetTargetClassIDForHOLDER();
  void SetTargetClassIDForHOLDER(int32_t classID);
  int32_t GetExpressionCategory();
  CZTClassDef* GetTargetClassDef();
  void SetTargetClassDef(CZTClassDef* classDef);
  int32_t GetControlID();
  void SetControlID(int32_t id);
  int32_t GetEffectiveTabID();
  void SetExportOnlyFlag(bool on);
  void SetWBSParent(const wchar_t* text);

  // Colour, filter and display-modifier expressions (records owned by the
  // stored values; null when none).
  CZTValueRecord* GetBackColorExpr();
  CZTValueRecord* GetBackColorExprAt(int32_t index);
  void SetBackColorExpr(CZTValueRecord* expression);
  CZTValueRecord* GetTextColorExpr();
  CZTValueRecord* GetTextColorExprAt(int32_t index);
  void SetTextColorExpr(CZTValueRecord* expression);
  void RemoveTextColorExpr();
  CZTValueRecord* GetObjectComboBoxFilterExpr();
  void SetObjectComboBoxFilterExpr(CZTValueRecord* expression);
  CZTValueRecord* GetSummaryLineBackColorExpr();
  CZTValueRecord* GetSummaryLineDisplayModifierExpr();
  bool HasDisplayModifierExpr();
  CZTValueRecord* GetDisplayModifierExpr();
  bool HasDisplayModifierInverseExpr();
  bool IsWrapTextOn();
  bool IsWrapTextOff();

  // Text lists: descriptions by language and array index names.
  std::wstring GetArrayIndexName(int32_t position);
  std::wstring GetUserDescription(int32_t language);
  bool HasUserDescription(int32_t language);
  std::wstring GetDescription(int32_t language);
  bool HasDescription(int32_t language);

  // The validity condition (995): true without one.
  bool EvaluateCondition();
  bool SetConditionFromText(const wchar_t* text);
  CZTValueRecord* GetConditionExpr();

  // --- Class lists filled by the property table ---
  std::vector<CZTClassDef*>& OwningClasses() { return owningClasses_; }
  std::vector<CZTClassDef*>& HelpCommands() { return helpCommands_; }
  bool HasHelpClass() const { return hasHelpClass_ != 0; }
  void SetHasHelpClass(bool on) { hasHelpClass_ = on ? 1 : 0; }

 private:
  uint16_t* TrioIDs();
  int32_t GetFirstInt(uint16_t propertyID, int32_t none);
  void SetFirstValue(uint16_t propertyID, const CZTValue& value);
  CZTValueRecord* GetRecordAt(uint16_t propertyID, int32_t position);
  CZTValueRecord* GetListRecordAt(uint16_t propertyID, int32_t index);
  bool GetListTextAt(uint16_t propertyID, int32_t index, std::wstring& out);
  bool HasListEntry(uint16_t propertyID, int32_t index);
  void SetFirstRecord(uint16_t propertyID, CZTValueRecord* expression);
  // Field-backed properties: present ones in enumeration order.
  void ListFieldProperties(std::vector<uint16_t>& out) const;
  bool ReadField(uint32_t propertyID, CZTValue& value) const;
  bool WriteField(uint32_t propertyID, CZTValue& value, bool move, bool modify, bool resolving,
                  int32_t position);
  bool RemoveField(uint32_t propertyID, int32_t position);
  bool WriteToExpressionAccessor(uint32_t accessorPropertyID, CZTValue& value, bool move,
                                 bool modify, bool resolving, int32_t position);
  bool ParseDefault(const wchar_t* text, int32_t dateOrder, int32_t decimalMode);

  CZTValue defaultValue_;
  uint16_t propertyID_ = 0;
  int32_t valueType_ = 0;
  int32_t ioType_ = 0;
  CZTVirtualProperty* accessor_ = nullptr;
  // The three contents of the link slot are kept apart; a definition uses at
  // most one of them.
  CZTEnumDefinition* enumDef_ = nullptr;
  std::unique_ptr<PropertyLinkInfo> link_;
  uint16_t objectPointerID_ = 0xFFFF;
  std::unique_ptr<uint16_t[]> trioIDs_;
  uint8_t attribute_ = 0;
  uint32_t flags_ = kPropDefFlag_Initial;
  int32_t mergeRule_ = kDefaultMergeRule;
  uint8_t hasHelpClass_ = 0;
  std::vector<CZTClassDef*> owningClasses_;
  std::vector<CZTClassDef*> helpCommands_;
};

// Registers a definition under owner (appended to its Child list, Parent set)
// when it is new; answers the definition found or created.
CZTPropertyDef* RegisterPropertyDefUnder(CZTObject* owner, const wchar_t* code,
                                         uint32_t propertyID, int32_t valueType,
                                         bool multiValued, bool readOnly, int32_t classID = 3);

// Records a default text that cannot be parsed yet (the document's display
// settings do not exist); a later text for the same id replaces it.
void StorePendingDefaultText(uint32_t propertyID, const wchar_t* text);
