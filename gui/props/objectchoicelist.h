// The drop-down list of an object-valued property: a few symbols and the
// display texts of the objects that may be chosen, with the position of
// the current value. Large containers give no list, so that the user types
// a code instead.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTObject;

// Texts already in the list count as entries; currentIndex is set only when
// an entry equals the current value's text.
void BuildObjectChoiceList(CZTObject* object, uint32_t propertyID, std::vector<InternedString>& texts,
                           int32_t& currentIndex);
