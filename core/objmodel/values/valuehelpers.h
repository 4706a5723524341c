#pragma once

#include <cstdint>
#include <cwchar>

#include "core/objmodel/values/ztvalue.h"

// Small helpers several value files share; one definition keeps a folder
// compiled as one unit free of duplicates.
namespace value_helpers {

inline wchar_t* EndOf(wchar_t* buffer) { return buffer + std::wcslen(buffer); }

inline bool IsBlankOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }

inline uint32_t KindHeader(int kind) { return static_cast<uint32_t>(kind) << kValueKindShift; }

}  // namespace value_helpers
