// Enumerated values of workspace settings.
#pragma once

#include <cstdint>

// ZTGWorkspace_StringDisplayMethod.
enum TStringDisplayMethod : int32_t {
  kStringDisplay_InternalValues = 0,
  kStringDisplay_StandardLocalizedStrings = 1,
  kStringDisplay_LocalizedStringsWithUserAliases = 2,
};
