// The classes and property definitions of the user interface's settings
// objects (organiser, workspace, views, windows, tables, charts, printing,
// grouping, styles, layouts), registered once per root by the schema set-up.
#pragma once

#include <cstdint>
#include <vector>

// Answers whether a language-resource archive supplies the user-interface
// language and, when it does, the code pages of the listed archives in list
// order. The application installs it; without one no archive is active.
using LanguageArchiveCodePagesSource = bool (*)(std::vector<int32_t>& codePages);
void SetLanguageArchiveCodePagesSource(LanguageArchiveCodePagesSource source);

// Runs with no project: every class definition is the root's, every
// definition lands in the root's table. A second run changes nothing.
void RegisterPropertyDefs_GUISettings();
