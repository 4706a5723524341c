// Predicates on property and class ids that the views ask, and the value
// format the built-in functions write texts with; the bodies of the
// object-model functions themselves are reached through the registry.
#pragma once

#include <cstdint>

#include "core/objmodel/definitions/definitionaccess.h"

// The user-defined properties: ids above 49999.
bool IsUserPropertyID(uint32_t propertyID);
// The classes whose objects the table views take edit rights for.
bool IsEditRightClass(int32_t classID);

// The open document's date order and decimal setting; year first and a
// decimal point while no document gives them.
PropertyTextSettings WorkspaceValueFormatOptions();
