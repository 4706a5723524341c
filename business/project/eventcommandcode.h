// The code of the project's event tree under its command root. The project
// finds the tree by it; the command framework creates the tree under it.
#pragma once

inline constexpr const wchar_t* kEventCommandRootCode = L"ZTPCommand_Event";
