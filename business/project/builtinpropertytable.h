// The table of the business classes' built-in property definitions, as data:
// builtinpropertydefs.cpp registers it.
#pragma once

#include <cstdint>
#include <span>

enum class BusinessDefStepKind : uint8_t {
  kRow,                 // register one definition under classNumber
  kClass,               // find or create the class definition classNumber named code
  kFetchClass,          // the class definition classNumber, which must exist already
  kMasterDefinitions,   // the master-data registrations
  kFeatureDefinitions,  // the view and command feature registrations
};

struct BusinessDefStep {
  BusinessDefStepKind kind;
  int32_t classNumber;
  uint16_t propertyID;
  uint8_t valueType;
  bool projectOnly;    // looked up among the project's definitions alone
  const wchar_t* code;
};

struct BusinessDefEnumerator {
  int32_t number;
  const wchar_t* name;
  const wchar_t* displayText;  // null for none
};

enum class BusinessDefAttrKind : uint8_t {
  kBooleanEnum,      // 0 "0", 1 "1"
  kEnumerators,      // i1 first index into the enumerators, i2 their count
  kLinkInfo,         // i1 owns objects, i2 inverse id, i3 code id (-1 none)
  kInverse,          // i1 the inverse property id
  kCodePartner,      // i1 the code reference mirroring this object reference
  kObjectPartner,    // i1 the object reference this code reference mirrors
  kTargetClass,      // i1 class number of ME
  kWBSParent,        // text: class name of the referenced definitions
  kTimeSpanUnit,     // i1
  kControlID,        // i1
  kStoreObjectByID,
  kBackColorExpr,    // text compiled with ME = class i1 (65535 none)
  kVirtualExpr,      // text compiled with ME = class i1
  kDaysTextExpr,     // text: the source put into the days-text pattern
};

struct BusinessDefAttr {
  uint16_t propertyID;
  BusinessDefAttrKind kind;
  int32_t i1;
  int32_t i2;
  int32_t i3;
  const wchar_t* text;
};

// In registration order.
std::span<const BusinessDefStep> BusinessDefSteps();
std::span<const BusinessDefEnumerator> BusinessDefEnumerators();
// Grouped by definition, in the order each definition receives them.
std::span<const BusinessDefAttr> BusinessDefAttrs();
