// Making the selected language-resource archive the user interface's
// language: the base archive first, then the selected one, with the version
// checks against the program.
#pragma once

#include <cstdint>
#include <vector>

#include "app/application/languageresource.h"

// What the application settings hold of the archive language.
struct LanguageResourceSettings {
  LanguageResourceInfo selected;
  std::vector<LanguageResourceInfo> installed;  // read from the archive folder
  bool moduleLoaded = false;                    // a language resource module is loaded
  bool archiveActive = false;                   // an archive, not a module, supplies the language
};
LanguageResourceSettings& GetLanguageResourceSettings();

// Rebuilds the list of installed archives from the archive folder (their
// header sections give name, version and code page).
void RebuildInstalledLanguageResources();

// Part by part, major first; a part that holds INT_MAX on the right-hand
// side is skipped.
bool VersionIsOlderThan(const int32_t (&left)[4], const int32_t (&right)[4]);
bool VersionIsNewerThan(const int32_t (&left)[4], const int32_t (&right)[4]);

// 0 when the selected archive is active; -13 when the user declined an
// older archive; -14 when the user chose a newer one from the server (the
// selection is then that entry: the caller activates again).
int32_t ActivateLanguageResource(bool ask);

// The code pages the settings' code-page enumeration offers while an archive
// supplies the language (installed at start-up).
bool LanguageArchiveCodePages(std::vector<int32_t>& codePages);
