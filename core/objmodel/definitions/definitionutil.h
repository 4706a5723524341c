// Small routines around property definitions that other subsystems share:
// settings read and written as properties, the class holding a definition,
// the cell control of a property, and cached display texts.
#pragma once

#include <cstdint>
#include <string>

#include "core/objmodel/values/ztstringpool.h"

class CZTPropertyDef;

// User properties and the formatted result texts of schedule evaluation.
bool IsUserOrFormattedTextProperty(const CZTPropertyDef* definition);
// The cell control that a ControlID value stands for.
int32_t MapPropertyControlID(int32_t controlID);
// The class number of the class that holds the definition: 0 for
// DisplayString and DisplayAlias (every class), 3 for DescriptionString,
// else its parent class definition's; 0xFFFF for none.
int32_t GetPropertyHolderClassID(const CZTPropertyDef* definition);

bool IsIncludedInStyle(const CZTPropertyDef* definition);
void SetIncludedInStyle(CZTPropertyDef* definition, bool on);
// True unless PropertyDef_DoCopy holds 0.
bool DoesCopyProperty(const CZTPropertyDef* definition);
void SetDoCopyProperty(CZTPropertyDef* definition, bool on);

// DisplayAlias and DisplayString texts without line breaks. Between
// BeginPropertyTextCaching and EndPropertyTextCaching the first text of a
// property id is kept and answered again.
void GetPropertyAliasText(std::wstring& out, const CZTPropertyDef* definition);
void GetPropertyDisplayStringText(std::wstring& out, const CZTPropertyDef* definition);
void BeginPropertyTextCaching();
void EndPropertyTextCaching();

class CZTProjectBase;
// The defaults that a new project gives some of its property definitions;
// a definition that does not exist is skipped. Nothing for a null project.
void SetNewProjectPropertyDefaults(CZTProjectBase* project);

// The program file: its path, whether it exists and, when it does, its
// status (times in seconds since 1970 UTC, size in bytes).
struct ProgramFileStatus {
  std::wstring path;
  bool exists = false;
  int64_t created = 0;
  int64_t modified = 0;
  int64_t accessed = 0;
  uint64_t size = 0;
  uint32_t attributes = 0;  // the file's mode bits
};
void GetProgramFileStatus(ProgramFileStatus& out);
// "Dec 16 2026 05:50:00": the program file's modification time in local
// time; "--/--/-- --:--:-- (<path> does not exist.)" without the file.
InternedString GetBuildDateText();

// The welcome lines of the current project's messages: a blank message, the
// program's name, version and build time (reported to the views), and
// another blank message. Nothing without a project.
void AddWelcomeMessage();
