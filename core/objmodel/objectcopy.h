// Copying property values between objects and setting single two-way links,
// directly (nothing recorded for undo). Reverse properties stay in step:
// when A refers to B through a property, B refers to A through its reverse.
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;

// Replaces the target property's values by copies of the source property's
// values, moving the reverse links with them. False when refused: no
// definition, a read-only target property without force, or an
// object-valued property that owns its objects or whose reverse does.
bool CopyPropertyValues(CZTObject* target, uint32_t targetPropertyID, CZTObject* source,
                        uint32_t sourcePropertyID, bool force);
bool CopyPropertyValue(CZTObject* target, uint32_t propertyID, CZTObject* source, bool force);
// CopyPropertyValues for every property of the source but its identity and
// status, the code when the target is a work, and the excluded ids; true
// (false only for a null object).
bool CopyProperties(CZTObject* target, CZTObject* source, const std::vector<uint32_t>* excluded,
                    bool force);

// Makes position 1 of the property name the target (null removes it) and
// keeps the reverse property of the old and new target in step. False for a
// null object or a property without definition.
bool SetObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* target,
                   uint32_t reversePropertyID);
