// The program's name and version as the project's welcome message gives
// them. The application installs its own text at start-up (it appends the
// silent-mode marker); a model used without the application names the
// product and the running version alone.
#pragma once

#include <string>

inline constexpr const wchar_t* kProgramProductName = L"Zentrak";

// "Zentrak 17.3.0.94 ": the product name, the four version numbers and a
// blank.
std::wstring FormatProgramNameAndVersion();

using ProgramNameAndVersionSource = std::wstring (*)();
// Null puts the plain text back.
void SetProgramNameAndVersionSource(ProgramNameAndVersionSource source);
// The installed source's text, else FormatProgramNameAndVersion().
std::wstring GetInstalledProgramNameAndVersion();
