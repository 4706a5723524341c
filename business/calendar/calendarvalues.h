// Small readers of stored values shared by the calendar classes: they read
// the object's own values without needing a property definition, and fall
// back to the definition's default where the accessors ask for one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"

// The first stored value, else the definition's default (a default without
// a value type counts as none); false when neither exists.
inline bool FirstValueOrDefault(const CZTObject* object, uint32_t propertyID, CZTValue& out) {
  if (object->GetValueCount(propertyID) > 0 && object->GetPropertyValue(propertyID, out, 1)) return true;
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (!fallback || fallback->GetType() == 0) return false;
  out = *fallback;
  return true;
}

inline double DoubleOrDefault(const CZTObject* object, uint32_t propertyID, double constant) {
  CZTValue value;
  if (!FirstValueOrDefault(object, propertyID, value)) return constant;
  if (value.GetType() == kValueTypeFloat8) return value.GetFloat8();
  if (value.GetType() == kValueTypeInt4) return value.GetInt4();
  return constant;
}

// Time, Enum, Color and Int4 values as their number; the constant otherwise.
inline int32_t NumberOrDefault(const CZTObject* object, uint32_t propertyID, int32_t constant) {
  CZTValue value;
  if (!FirstValueOrDefault(object, propertyID, value)) return constant;
  switch (value.GetType()) {
    case kValueTypeTime:
    case kValueTypeEnum:
    case kValueTypeColor:
    case kValueTypeInt4:
      return value.GetInt4();
    default:
      return constant;
  }
}

// Appends the stored values in order (shallow copies).
inline void AppendStoredValues(const CZTObject* object, uint32_t propertyID, std::vector<CZTValue>& out) {
  const int32_t count = object->GetValueCount(propertyID);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (object->GetPropertyValue(propertyID, value, i)) out.push_back(value);
  }
}
