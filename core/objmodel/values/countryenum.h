// The country enumeration of holidays and resources (Holiday_Country 3743,
// Res_Country 3791), also published to automation clients as TCountry.
#pragma once

#include <cstdint>

class CZTEnumDefinition;

// Enumerators 0 to 224; kZTCountry_End is not one of them.
inline constexpr int32_t kZTCountry_NotSpecified = 0;
inline constexpr int32_t kZTCountry_End = 225;

// Inserts 0 "NotSpecified" when the definition is empty or does not start
// with 0, then adds 1 to 224; numbers already present keep their enumerator.
void FillCountryEnumeration(CZTEnumDefinition* definition);
