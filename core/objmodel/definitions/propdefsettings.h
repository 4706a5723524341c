// The property-definition settings table "PropDefSettings.csv": where each
// property is shown, its read-only and multi-valued attributes, widths,
// owner classes, defaults and flags. The loader writes the table's cells into
// definitions that already exist; it never creates one.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

class CZTClassDef;
class CZTObject;
class CZTPropertyDef;

// Columns of the table (zero-based). Columns 38 and up are ignored.
enum TPropDefSettingsColumn : int {
  kPropDefCol_Control = 0,
  kPropDefCol_PropertyName = 1,
  kPropDefCol_Tab = 2,
  kPropDefCol_DisplayOrder = 3,
  kPropDefCol_Comment = 4,
  kPropDefCol_COM = 5,
  kPropDefCol_MultiData = 6,
  kPropDefCol_ReadOnly = 7,
  kPropDefCol_ReadOnlyQF = 8,
  kPropDefCol_ReadOnlyQE = 9,
  kPropDefCol_ColWidth = 10,
  kPropDefCol_TabbedTableColWidth = 11,
  kPropDefCol_HiddenStandard = 12,
  kPropDefCol_HiddenBasic = 13,
  kPropDefCol_HiddenDeveloper = 14,
  kPropDefCol_ClassDef = 15,
  kPropDefCol_TargetClassDef = 16,
  kPropDefCol_DefaultValue = 17,
  kPropDefCol_Attribute = 18,
  kPropDefCol_WBSParent = 19,
  kPropDefCol_WBS = 20,
  kPropDefCol_AutoGenerate = 21,
  kPropDefCol_ChangeObjectFlag = 22,
  kPropDefCol_ChangePropertyID = 23,
  kPropDefCol_ExportOnly = 24,
  kPropDefCol_NotSerialize = 25,
  kPropDefCol_IncludeInStyle = 26,
  kPropDefCol_ActiveMode = 27,
  kPropDefCol_TargetClassIDForOTHER = 28,
  kPropDefCol_ExpressionCategory = 29,
  kPropDefCol_FixedMember = 30,
  kPropDefCol_TimeSpanUnit = 31,
  kPropDefCol_TargetClassIDForHOLDER = 32,
  kPropDefCol_DoCopy = 33,
  kPropDefCol_ObjectComboBoxFilter = 34,
  kPropDefCol_SortedObjectByID = 35,
  kPropDefCol_ClassDefForHelp = 36,
  kPropDefCol_HelpCommands = 37,
};
inline constexpr int kPropDefCol_LastUsed = 37;
// An empty column set selects columns 0 to this one (less the excluded).
inline constexpr int kPropDefCol_LastOfFullPass = 49;

// The table resource: type "CSV", id 388, Japanese, stored in code page 932.
inline constexpr wchar_t kPropDefSettingsResourceType[] = L"CSV";
inline constexpr uint32_t kPropDefSettingsResourceID = 388;
inline constexpr uint16_t kPropDefSettingsResourceLang = 0x0411;
inline constexpr uint32_t kPropDefSettingsCodePage = 932;
// Shown when an error interrupts the rows.
inline constexpr uint32_t kMsg_PropDefSettingsReadError = 13342;

// Reads the table and applies one pass: with an empty column set, columns 0
// to 49 less the excluded ones; otherwise columns 0 and 1 and the columns of
// the set that are not excluded. Columns 8 and 9 are always in the pass.
void ApplyPropDefSettings(const std::set<int>& columns, const std::set<int>& excluded);
// The full pass; the object and the flag are ignored.
void ApplyAllPropDefSettings(CZTObject* ignoredObject, bool ignoredFlag);

// Applies the rows of an already decoded table text in the given operation
// mode (TOperationMode). The loader above uses it with the current mode.
void ApplyPropDefSettingsText(std::wstring_view text, const std::set<int>& columns,
                              const std::set<int>& excluded, int32_t operationMode);

// The operation mode in which the loader decides row visibility: the open
// workspace's, Standard (1) while none is open.
int32_t GetCurrentOperationMode();

// "LoadFromStringTable(<id>)": the string-table text of <id> (empty when the
// table lacks it). False without ")" or for id 0.
bool ParseStringTableReference(std::wstring_view text, std::wstring& out);

// Removes every occurrence of the definition from the class's displayed
// properties (53), without undo; true when one was removed.
bool RemoveDisplayedProperty(CZTClassDef* classDef, CZTPropertyDef* propertyDef);
// The same for the definition of an id (project first, then the root's).
bool RemoveDisplayedPropertyByID(CZTClassDef* classDef, uint32_t propertyID);

// Whether the class takes the base class's display settings: false for the
// view-settings and organiser classes that keep their own.
bool InheritsBaseDisplayedProperties(int32_t classNumber);
