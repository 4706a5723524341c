// Descriptions of the callable functions for the expression dialogs: the
// schema of class 90, the registry's creation, and the reader of the
// description table "InCodeDescription.txt" (tab-separated, a header row,
// a row named -1 ends it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CZTInCodeFunction;
class CZTRootObject;

// One row of the description table while it is read.
struct InCodeDescriptionRecord {
  struct Parameter {
    std::wstring type;
    std::wstring description;
    std::wstring example;
  };
  std::wstring name;
  std::wstring description;
  int32_t parameterCount = -1;  // -1 while unread
  Parameter parameters[4];
  std::wstring resultType;
  std::wstring resultDescription;
  int32_t resultClassID = -1;   // -1: none
  int32_t ordinal = 0;          // earlier rows with exactly the same name
};

// Resource type and id of the description table.
inline constexpr const wchar_t* kInCodeDescriptionResourceType = L"TXT";
inline constexpr uint32_t kInCodeDescriptionResourceID = 498;

// Makes sure class 90 and its properties exist, and creates the root's
// registry when it has none; answers the registry.
CZTInCodeFunction* SetUpInCodeFunctionSchema(CZTRootObject* root);

// Reads the table of the user-interface language from the resources and
// builds the descriptions from it.
void LoadInCodeDescriptions(CZTInCodeFunction* registry);
// The same into the root's child "InCodeFunction"; nothing when it has none.
// Runs when a project receives its standard contents.
void LoadRootInCodeDescriptions(CZTRootObject* root);
// Reads a whole table and builds the descriptions.
void ParseInCodeDescriptions(CZTInCodeFunction* registry, std::wstring_view text);
// The rows of a table; a row with too few fields is reported and dropped.
void ReadInCodeDescriptionRows(std::wstring_view text, std::vector<InCodeDescriptionRecord>& rows);
// Creates or updates the description objects (children of the registry).
void BuildInCodeDescriptions(CZTInCodeFunction* registry,
                             std::vector<InCodeDescriptionRecord>& rows);

// The value type a type word of the table stands for; 0 when unknown.
int32_t ValueTypeFromTypeWord(const std::wstring& word);
// The call text inserted when the user picks the function: Power( 2, 3 ).
std::wstring FormatInCodeCallTemplate(const CZTInCodeFunction* description);
