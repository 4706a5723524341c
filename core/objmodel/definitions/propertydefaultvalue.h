// The default value of a property for one object, as expressions, tables and
// the automation wrappers take it when the object holds no value.
#pragma once

#include <cstdint>

class CZTObject;
class CZTValue;

// The default held by the property's definition (the open project's
// definition of the id, else the root's table entry). A definition in the
// deleted state still answers its default: the caller has already decided
// that no stored value is read. An easy-master row first maps its column to
// the master property it shows; with skipSelectors, the selector
// expressions 658 and 659 (the property asked for, or the one a row's
// enable condition maps to) give none.
// Null for 0xFFFF, without a definition, or when the definition holds no
// default. The value stays the definition's: copy it, never destroy it.
const CZTValue* GetPropertyDefaultValue(const CZTObject* object, uint32_t propertyID,
                                        bool skipSelectors = false);
