// Small routines around property definitions that other subsystems share:
// settings read and written as properties, the class holding a definition,
// the cell control of a property, and cached display texts.
#pragma once

#include <cstdint>
#include <string>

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
