// Hook keys: the fixed words under which add-ins attach their entries.
#pragma once

// Entries under this key declare functions that expressions call by name.
inline constexpr const wchar_t* kHookKeyInCodeFunction = L"KeyHookInCodeFunction";
