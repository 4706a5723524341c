// The texts a user reads: messages from the string table or a given format,
// display names of objects and definitions under the workspace's string
// display method, and description texts. Free functions without state;
// every text they return is interned, so callers may keep and compare it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTObject;
class CZTValue;

// The string display methods (the workspace's TStringDisplayMethod).
inline constexpr int32_t kSDM_InternalValues = 0;
inline constexpr int32_t kSDM_StandardLocalizedStrings = 1;
inline constexpr int32_t kSDM_LocalizedStringsWithUserAliases = 2;

// Room of one argument buffer: texts are cut to one unit less.
inline constexpr std::size_t kMessageBufferUnits = 8000;

// Replaces "%1".."%9" (up to the number of arguments) in one left-to-right
// pass; there is no escape for "%". The result is cut to 7,999 UTF-16 units.
InternedString SubstituteMessageArguments(std::wstring_view format, const std::vector<std::wstring_view>& args);

// The string-table text of the id with the values substituted; an id without
// text gives the empty text.
InternedString FormatLangMessage(uint32_t id);
InternedString FormatLangMessage1(uint32_t id, const CZTValue& v1);
InternedString FormatLangMessage2(uint32_t id, const CZTValue& v1, const CZTValue& v2);
InternedString FormatLangMessage3(uint32_t id, const CZTValue& v1, const CZTValue& v2, const CZTValue& v3);
InternedString FormatLangMessage4(uint32_t id, const CZTValue& v1, const CZTValue& v2, const CZTValue& v3,
                                  const CZTValue& v4);
InternedString FormatLangMessage5(uint32_t id, const CZTValue& v1, const CZTValue& v2, const CZTValue& v3,
                                  const CZTValue& v4, const CZTValue& v5);
// As above with the given format; a "pointer" below 0x10000 is a string id,
// a null format the empty text.
InternedString FormatTextMessage1(const wchar_t* format, const CZTValue& v1);
InternedString FormatTextMessage2(const wchar_t* format, const CZTValue& v1, const CZTValue& v2);
InternedString FormatTextMessage3(const wchar_t* format, const CZTValue& v1, const CZTValue& v2,
                                  const CZTValue& v3);
InternedString FormatTextMessage4(const wchar_t* format, const CZTValue& v1, const CZTValue& v2,
                                  const CZTValue& v3, const CZTValue& v4);

// The workspace's string display method; 2 without a workspace.
int32_t GetCurrentStringDisplayMethod();

InternedString GetObjectDisplayText(const CZTObject* object, int32_t method);
uint32_t GetDisplayTextPropertyID(const CZTObject* object);
InternedString GetPropertyDisplayName(uint32_t propertyID, int32_t method, bool keepLineBreaks = false);
InternedString GetClassDisplayName(int32_t classID, int32_t method);
InternedString GetEnumValueDisplayText(uint32_t propertyID, int32_t number, int32_t method);
InternedString GetPropertyCode(uint32_t propertyID);
InternedString GetPropertyShortCode(uint32_t propertyID);
InternedString GetObjectNameForMessage(const CZTObject* object);
// Null for a null text.
const wchar_t* TextAfterLastChar(const wchar_t* text, wchar_t character);

// Mode 0 the text itself; 1 one line; 2 with line breaks ("\n").
InternedString FormatDescriptionText(InternedString text, int32_t mode);
InternedString GetDefinitionDescription(const CZTObject* definition, int32_t mode);
InternedString GetPropertyDescription(uint32_t propertyID, int32_t mode);
InternedString GetEnumValueDescription(uint32_t propertyID, int32_t number, int32_t mode);

bool HasNoQuoteOrBackslash(const wchar_t* text);
bool IsValidPropertyName(const wchar_t* text);
// Lower-cases the search text in place.
bool ObjectMatchesSearchText(const CZTObject* object, std::wstring& searchText);
