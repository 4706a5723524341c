// Import/export object kinds: the table kind codes (100 and up) that name
// the project's root containers (each carries its kind in TableID).
#pragma once

#include <cstdint>

class CZTObject;

// The kind code of a table name (exact, case-sensitive); a name that names
// no fixed kind is looked up as the code of a child of the object, whose
// TableID is the answer. -1 when nothing matches.
int32_t GetIOObjectKindFromName(const CZTObject* object, const wchar_t* name);
