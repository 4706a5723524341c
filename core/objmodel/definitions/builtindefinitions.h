// The meta-model's own class and property definitions: what a class
// definition and a property definition are, the properties every object has,
// the root's properties, and the enumerations of value types, tabs and
// expression categories. CZTRootObject::CreateBuiltInDefinitions creates them.
#pragma once

#include <cstdint>

class CZTRootObject;

// How the bootstrap sets up a definition beyond its code, id and value type.
enum TBuiltInDefSetting : uint8_t {
  kBuiltInDef_None = 0,
  kBuiltInDef_ReadOnly = 0x01,      // attribute byte 15
  kBuiltInDef_MultiValued = 0x02,   // multi-valued bits (255 together with read-only)
  kBuiltInDef_OwnsObjects = 0x04,   // link record: owns objects, inverse when given
};

// Where a definition's enumeration comes from.
enum TBuiltInEnumKind : uint8_t {
  kBuiltInEnum_None = 0,
  kBuiltInEnum_List,   // the enumerators listed for it, each added when missing
  kBuiltInEnum_Bool,   // 0 "0" and 1 "1"
  kBuiltInEnum_Text,   // created from its text form when it has none
};

struct BuiltInEnumerator {
  int32_t number;
  const wchar_t* name;
  const wchar_t* longName;  // null for none
};

struct BuiltInPropertyDefRow {
  int32_t ownerClass;       // class definition the definition is linked under
  const wchar_t* code;
  uint16_t propertyID;
  uint8_t valueType;
  uint8_t settings;         // TBuiltInDefSetting bits
  int32_t inverseID;        // -1: none
  TBuiltInEnumKind enumKind;
  const BuiltInEnumerator* enumerators;  // kBuiltInEnum_List
  int32_t enumeratorCount;
  const wchar_t* enumText;  // kBuiltInEnum_Text
};

// The built-in definitions in registration order.
const BuiltInPropertyDefRow* GetBuiltInPropertyDefRows(int32_t& count);

// Registers the rows (finding existing definitions first), links new ones
// under their class definitions and applies each row's settings to new and
// existing definitions alike. The class definitions named by the rows are
// found or created as the rows reach them.
void RegisterBootstrapPropertyDefs(CZTRootObject* root);
