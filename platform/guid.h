// GUIDs: the 16-byte identifier in the Windows field layout, made with
// libuuid, and its braced registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};

bool operator==(const GUID& a, const GUID& b);

namespace zt {

// Length of the registry form, braces included (no terminator).
inline constexpr std::size_t kGuidTextLength = 38;

// A new random GUID.
GUID CreateGuid();

// The all-zero GUID.
inline constexpr GUID kNullGuid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// Registry form: braced, upper-case hexadecimal, 38 characters.
std::wstring GuidToString(const GUID& guid);

// Reads the registry form (hexadecimal digits in either case). False, with
// out unchanged, for anything else: missing braces, wrong length, misplaced
// dashes, non-hexadecimal characters, surrounding blanks.
bool GuidFromString(std::wstring_view text, GUID& out);

}  // namespace zt
