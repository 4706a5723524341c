// The numbered spec families among property names ("Res_Spec3",
// "Item_NumSpec2", "Work_Change1_Rev", ...). The name and value type of a
// definition tell which family it belongs to and which number it carries;
// the project keeps a display name (spec alias) per number for some of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CZTPropertyDef;

// Kinds of indexed spec names; 0 is none.
enum TIndexedSpecKind : int32_t {
  kIndexedSpec_None = 0,
  kIndexedSpec_OrderSpecCode = 1,
  kIndexedSpec_OrderSpec = 2,
  kIndexedSpec_OrderSpecRev = 3,
  kIndexedSpec_ItemSpecCode = 4,
  kIndexedSpec_ItemSpec = 5,
  kIndexedSpec_ItemSpecRev = 6,
  kIndexedSpec_ResSpecCode = 7,
  kIndexedSpec_ResSpec = 8,
  kIndexedSpec_ResSpecRev = 9,
  kIndexedSpec_OrderNumSpec = 10,
  kIndexedSpec_ItemNumSpec = 11,
  kIndexedSpec_ResNumSpecMin = 12,
  kIndexedSpec_ResNumSpecMax = 13,
  kIndexedSpec_WorkChange = 14,
  kIndexedSpec_WorkChangeRev = 15,
  kIndexedSpec_WorkTeardown = 16,
  kIndexedSpec_WorkTeardownRev = 17,
};

// Splits a name into the text before its first run of digits, the digits and
// the text after them. False for an empty name, a name without digits and a
// name with a second run of digits.
bool SplitNameAroundNumber(std::wstring_view name, std::wstring& prefix, std::wstring& digits,
                           std::wstring& suffix);

// The kind of the definition's name (0 for none). The number is set whenever
// the name splits, even when the kind turns out 0.
int32_t ParseIndexedSpecPropertyName(const CZTPropertyDef* definition, int32_t& number);
// The same for user properties only (ids 50000 and above); the teardown
// families are not recognised.
int32_t ParseUserIndexedSpecPropertyName(const CZTPropertyDef* definition, int32_t& number);
int32_t IsUserIndexedSpecProperty(const CZTPropertyDef* definition);

// Kinds whose display names the project keeps as spec aliases: the spec
// object references (2, 5, 8) and the numeric specs (10 to 13).
inline bool IsTextSpecAliasKind(int32_t kind) {
  return kind == kIndexedSpec_OrderSpec || kind == kIndexedSpec_ItemSpec ||
         kind == kIndexedSpec_ResSpec;
}
inline bool IsNumSpecAliasKind(int32_t kind) {
  return kind >= kIndexedSpec_OrderNumSpec && kind <= kIndexedSpec_ResNumSpecMax;
}
