// The product name, the running program's version and the text that joins
// them, as the title bar and the project's welcome message show it.
#pragma once

#include <cstdint>
#include <string>

// "Zentrak": message-box captions and the start of the version text.
const wchar_t* GetProductName();

// The program's four version numbers in file-version order (major, minor,
// third, fourth).
void GetProgramVersion(int32_t (&parts)[4]);

// The silent-mode marker: its text while the program runs silent and the
// marker is shown, else empty.
std::wstring GetSilentModeMarker();

// "Zentrak 17.3.0.94 " followed by the silent-mode marker: the program's name
// and version as the first title and the welcome message give it.
std::wstring GetProgramNameAndVersionText();
