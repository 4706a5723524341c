// The change hook that marks a project's item low-level codes as stale when a
// property of the bill-of-materials structure changes, and the stale mark
// itself, which the preparation of a command run reads and clears.
#pragma once

#include <cstdint>

class CZTObject;

// Marks the current project's codes stale when the id is a BOM-structure
// property and no project is being loaded. Always false.
bool MarkLowLevelCodesStaleOnChange(uint32_t propertyID);

bool AreLowLevelCodesStale(const CZTObject* project);
void SetLowLevelCodesStale(const CZTObject* project, bool stale);
