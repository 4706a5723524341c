// Reads of a property's first stored value, without falling back to the
// definition's default: for routines that must tell "set" from "unset".
#pragma once

#include <cstdint>

class CZTObject;
class CZTValue;

// False for a null object or a property without values.
bool StoredValue(const CZTObject* object, uint32_t id, CZTValue& value);
// Integer-like kinds (Int4, Enum, Bool, Time, TimeSpan) only.
bool StoredInt(const CZTObject* object, uint32_t id, int32_t& out);
// A Float8 or Int4 value; DBL_MAX otherwise.
double StoredDouble(const CZTObject* object, uint32_t id);
// An Object value; null otherwise.
CZTObject* StoredObject(const CZTObject* object, uint32_t id);
