// Loading the description, style-name and possible-solution tables from the
// program's TXT resources of a language (stored in its ANSI code page).
#pragma once

#include <cstdint>

// Whether a language-resource archive supplies the tables (then the
// resources are not read). Installed by the application; none: no archive.
using LanguageArchiveActiveQuery = bool (*)();
void SetLanguageArchiveActiveQuery(LanguageArchiveActiveQuery query);

// The ANSI code page of a language's texts (1252 for languages not listed).
uint32_t LanguageAnsiCodePage(uint16_t languageID);

// TXT resource 391 applied to the definitions, then the standard names, the
// style names and the possible solutions of the same language. A missing
// resource is reported by a message box and changes nothing.
void LoadDescriptionResource(uint16_t languageID);
// TXT resources 516 and 571.
void LoadStyleNameResource(uint16_t languageID);
void LoadPossibleSolutionResource(uint16_t languageID);
