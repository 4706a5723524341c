// Which class numbers are commands and which are view settings. The
// palette and property window own these rules; the object model needs them
// to decide how objects travel on the clipboard.
#pragma once

#include <cstdint>

// Command classes; with includeMenus also 104, 108 and 113.
bool IsCommandClassID(int32_t classNumber, bool includeMenus);
bool IsViewSettingsClassID(int32_t classNumber);
