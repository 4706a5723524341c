// Hook keys: the fixed words under which add-ins attach their entries.
#pragma once

// Entries under this key declare functions that expressions call by name.
inline constexpr const wchar_t* kHookKeyInCodeFunction = L"KeyHookInCodeFunction";
// Entries under this key run after a change set reported schedule changes.
inline constexpr const wchar_t* kHookKeyScheduleHasBeenUpdated = L"KeyHookScheduleHasBeenUpdated";
