// The workspace's typed settings, the colours of the standard style tabs and
// the fonts made from the workspace's fonts.
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>

#include "core/objmodel/values/fontvalue.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "gui/frame/workspaceenums.h"
#include "gui/frame/ztgworkspace.h"
#include "platform/localedata.h"
#include "platform/resources.h"

namespace {

// Settings edits are recorded for undo in the open document's change set.
bool Undoable() { return true; }

CZTGWorkspace* Self(const CZTGWorkspace* workspace) { return const_cast<CZTGWorkspace*>(workspace); }

int32_t EnumOf(const CZTGWorkspace* workspace, uint32_t id, int32_t defaultValue) {
  return GetAsEnum(Self(workspace), id, 1, defaultValue);
}

bool SetEnum(CZTGWorkspace* workspace, uint32_t id, int32_t value) {
  return SetAsEnum(workspace, id, value, 1, RefreshSynchroChangeSet(), Undoable());
}

bool BoolOf(const CZTGWorkspace* workspace, uint32_t id, bool defaultValue) {
  return GetAsBool(Self(workspace), id, 1, defaultValue);
}

bool SetBool(CZTGWorkspace* workspace, uint32_t id, bool value) {
  return SetAsBool(workspace, id, value, 1, RefreshSynchroChangeSet(), Undoable());
}

// The number after "=" in a stored tab colour: an optional sign and digits,
// nothing else.
bool ParseColour(const std::wstring& text, int32_t& colour) {
  if (text.empty()) return false;
  size_t i = text[0] == L'-' || text[0] == L'+' ? 1 : 0;
  if (i == text.size()) return false;
  int64_t number = 0;
  for (; i < text.size(); ++i) {
    if (!std::iswdigit(text[i])) return false;
    number = number * 10 + (text[i] - L'0');
    if (number > 0xFFFFFFFFLL) return false;
  }
  if (text[0] == L'-') number = -number;
  if (number < INT32_MIN || number > INT32_MAX) return false;
  colour = static_cast<int32_t>(number);
  return true;
}

void LoadColours(CZTGWorkspace* workspace, uint32_t id, std::map<std::wstring, int32_t>& map) {
  std::vector<CZTValue> values;
  workspace->GetPropertyValues(id, values);
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeSymbol || !value.GetSymbol()) continue;
    const std::wstring text = value.GetSymbol();
    const size_t equals = text.find(L'=');
    if (equals == std::wstring::npos || equals == 0) continue;
    int32_t colour = 0;
    if (!ParseColour(text.substr(equals + 1), colour)) continue;
    map[text.substr(0, equals)] = colour;
  }
}

void SaveColours(CZTGWorkspace* workspace, uint32_t id, const std::map<std::wstring, int32_t>& map) {
  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  UndoableRemoveAllPropertyValues(workspace, id, changeSet, Undoable());
  auto& pool = CZTStringPool::Instance();
  for (const auto& [key, colour] : map) {
    if (key.empty()) continue;
    const std::wstring text = key + L"=" + std::to_wstring(colour);
    UndoablePutPropertyValue(workspace, id, CZTValue(pool.Intern(text.c_str())), 0, changeSet,
                             Undoable());
  }
}

// "category:container:styleID"; empty when the category is 0 or the code empty.
std::wstring StyleTabKey(int32_t category, InternedString code, int32_t styleID) {
  if (category == 0 || !code || !*code) return std::wstring();
  return std::to_wstring(category) + L":" + code + L":" + std::to_wstring(styleID);
}

void MakeSizedFont(const LOGFONTW& source, CZTFont& target, int32_t pointSize) {
  LOGFONTW font = source;
  // The display scale factor is 1 until a desktop layer scales.
  font.lfHeight = PointsToHeight(pointSize);
  target.Recreate(font);
}

}  // namespace

// ---------------------------------------------------------------------------
// Direct writes: the workspace's own put or modify, no undo record

bool CZTGWorkspace::SetEnumDirect(uint32_t id, int32_t value) {
  const CZTValue number{CZTEnum(value)};
  return GetStoredValueCount(id) > 0 ? ModifyPropertyValue(id, number, 1) : PutPropertyValue(id, number, 1);
}

bool CZTGWorkspace::SetBoolDirect(uint32_t id, bool on) {
  CZTValue flag;
  flag.SetBool(on);
  return GetStoredValueCount(id) > 0 ? ModifyPropertyValue(id, flag, 1) : PutPropertyValue(id, flag, 1);
}

// ---------------------------------------------------------------------------
// Display settings

int32_t CZTGWorkspace::GetValueFormatOption1() const {
  CZTValue value;
  return m_locale && m_locale->GetPropertyValue(kLocaleDef_DateFormat, value, 1) ? value.GetInt4() : 0;
}

int32_t CZTGWorkspace::GetValueFormatOption2() const {
  CZTValue value;
  return m_locale && m_locale->GetPropertyValue(kLocaleDef_NumberFormat, value, 1) ? value.GetInt4() : 0;
}

uint32_t CZTGWorkspace::GetLocaleID() const {
  // The system locale definition is filled from the user's locale; the
  // definition's own identifier joins when locale definitions are objects
  // of their class.
  return zt::GetUserLocale();
}

int32_t CZTGWorkspace::GetOperationMode() const { return EnumOf(this, kZTGWorkspace_OperationMode, 1); }
int32_t CZTGWorkspace::GetDisplayLanguage() { return zt::GetCurrentLanguage(); }
int32_t CZTGWorkspace::GetDefaultWindowTabType() const {
  return EnumOf(this, kZTGWorkspace_DefaultWindowTabType, 0);
}
int32_t CZTGWorkspace::GetCountry() const { return EnumOf(this, kZTGWorkspace_Country, 0); }
bool CZTGWorkspace::IsNationalHolidayDownloadOn() const {
  return EnumOf(this, kZTGWorkspace_DownloadNationalHoliday, 0) == 1;
}

int32_t CZTGWorkspace::GetMaxObjectsShownInComboBox() const {
  const int32_t count = GetAsInteger(Self(this), kZTGWorkspace_MaxObjectsShownInComboBox, 1, 0);
  return count < 0 ? INT32_MAX : count;
}

int32_t CZTGWorkspace::GetNumBackupFiles() const {
  return GetAsInteger(Self(this), kZTGWorkspace_NumBackupZr4Files, 1, INT32_MAX);
}

bool CZTGWorkspace::SetNumBackupFiles(int32_t count) {
  const CZTValue number(count);
  return GetStoredValueCount(kZTGWorkspace_NumBackupZr4Files) > 0
             ? ModifyPropertyValue(kZTGWorkspace_NumBackupZr4Files, number, 1)
             : PutPropertyValue(kZTGWorkspace_NumBackupZr4Files, number, 1);
}

InternedString CZTGWorkspace::GetBackupFolderPath() const {
  InternedString path = nullptr;
  GetAsSymbol(Self(this), kZTGWorkspace_BackupZr4FolderPath, 1, path, CZTStringPool::Empty());
  return path;
}

bool CZTGWorkspace::SetBackupFolderPath(InternedString path) {
  const CZTValue text(path ? path : CZTStringPool::Empty());
  return GetStoredValueCount(kZTGWorkspace_BackupZr4FolderPath) > 0
             ? ModifyPropertyValue(kZTGWorkspace_BackupZr4FolderPath, text, 1)
             : PutPropertyValue(kZTGWorkspace_BackupZr4FolderPath, text, 1);
}

CZTValueRecord* CZTGWorkspace::GetParamComboFilterExpr(bool useDefault) const {
  return GetAsExpression(Self(this), kZTGWorkspace_ParamComboFilterExpr, 1, useDefault);
}

bool CZTGWorkspace::SetParamComboFilterExpr(CZTValueRecord* expression) {
  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  if (!expression) {
    if (GetStoredValueCount(kZTGWorkspace_ParamComboFilterExpr) <= 0) return true;
    return UndoableRemovePropertyValueAt(this, kZTGWorkspace_ParamComboFilterExpr, 1, changeSet,
                                         Undoable());
  }
  return SetAsExpression(this, kZTGWorkspace_ParamComboFilterExpr, expression, 1, changeSet,
                         Undoable());
}

// ---------------------------------------------------------------------------
// Typed settings

int32_t CZTGWorkspace::GetSaveModified() const { return EnumOf(this, kZTGWorkspace_SaveModified, 0); }
bool CZTGWorkspace::SetSaveModified(int32_t value) { return SetEnum(this, kZTGWorkspace_SaveModified, value); }

int32_t CZTGWorkspace::GetSimpleRenderMode() const { return EnumOf(this, kZTGWorkspace_SimpleRenderMode, 0); }
bool CZTGWorkspace::SetSimpleRenderMode(int32_t value) {
  return SetEnum(this, kZTGWorkspace_SimpleRenderMode, value);
}

int32_t CZTGWorkspace::GetStringDisplayMethod() const {
  return EnumOf(this, kZTGWorkspace_StringDisplayMethod, kStringDisplay_LocalizedStringsWithUserAliases);
}
bool CZTGWorkspace::SetStringDisplayMethod(int32_t value) {
  return SetEnum(this, kZTGWorkspace_StringDisplayMethod, value);
}

int32_t CZTGWorkspace::GetStyleTabLocation() const { return EnumOf(this, kZTGWorkspace_StyleTabLocation, 1); }
bool CZTGWorkspace::SetStyleTabLocation(int32_t location) {
  const bool stored = SetEnumDirect(kZTGWorkspace_StyleTabLocation, location);
  SetEnum(this, kZTGWorkspace_DefaultWindowTabType, location != 0 ? 1 : 0);
  return stored;
}

int32_t CZTGWorkspace::GetWorkbookTabLocation() const {
  return EnumOf(this, kZTGWorkspace_WorkbookTabLocation, 2);
}
bool CZTGWorkspace::SetWorkbookTabLocation(int32_t location) {
  const bool stored = SetEnumDirect(kZTGWorkspace_WorkbookTabLocation, location);
  SetBoolDirect(kZTGWorkspace_WorkbookMode, location != 0);
  return stored;
}

bool CZTGWorkspace::GetWorkbookMode() const { return BoolOf(this, kZTGWorkspace_WorkbookMode, true); }
bool CZTGWorkspace::SetWorkbookMode(bool on) { return SetBoolDirect(kZTGWorkspace_WorkbookMode, on); }

int32_t CZTGWorkspace::GetTableInstanceType() const {
  return EnumOf(this, kZTGWorkspace_TableInstanceType, 0);
}
bool CZTGWorkspace::SetTableInstanceType(int32_t value) {
  return SetEnum(this, kZTGWorkspace_TableInstanceType, value);
}

InternedString CZTGWorkspace::GetUserName() const {
  InternedString name = nullptr;
  GetAsSymbol(Self(this), kZTGWorkspace_UserName, 1, name, CZTStringPool::Empty());
  return name;
}
bool CZTGWorkspace::SetUserName(InternedString name) {
  return SetAsSymbol(this, kZTGWorkspace_UserName, name ? name : CZTStringPool::Empty(), 1,
                     RefreshSynchroChangeSet(), Undoable());
}

int32_t CZTGWorkspace::GetZoomMethod() const { return EnumOf(this, kZTGWorkspace_ZoomMethod, 1); }
bool CZTGWorkspace::SetZoomMethod(int32_t value) { return SetEnum(this, kZTGWorkspace_ZoomMethod, value); }

InternedString CZTGWorkspace::GetStyleXMLFolderPath() const {
  InternedString path = nullptr;
  GetAsSymbol(Self(this), kZTGWorkspace_StyleXMLFolderPath, 1, path, CZTStringPool::Empty());
  return path;
}

bool CZTGWorkspace::SetOperationMode(int32_t mode) {
  return SetEnum(this, kZTGWorkspace_OperationMode, mode);
}

int32_t CZTGWorkspace::GetLastSettingExpressionDialogTableTab() const {
  return EnumOf(this, kZTGWorkspace_LastSettingExpressionDialogTableTab, 0);
}
bool CZTGWorkspace::SetLastSettingExpressionDialogTableTab(int32_t tab) {
  return SetEnum(this, kZTGWorkspace_LastSettingExpressionDialogTableTab, tab);
}

bool CZTGWorkspace::GetLastSettingExpressionDialogMore() const {
  return BoolOf(this, kZTGWorkspace_LastSettingExpressionDialogMore, false);
}
bool CZTGWorkspace::SetLastSettingExpressionDialogMore(bool on) {
  return SetBool(this, kZTGWorkspace_LastSettingExpressionDialogMore, on);
}

bool CZTGWorkspace::GetLastSettingExpressionDialogRepName() const {
  return BoolOf(this, kZTGWorkspace_LastSettingExpressionDialogRepName, false);
}
bool CZTGWorkspace::SetLastSettingExpressionDialogRepName(bool on) {
  return SetBool(this, kZTGWorkspace_LastSettingExpressionDialogRepName, on);
}

bool CZTGWorkspace::SetLocaleDateFormat(int32_t format) {
  return SetEnum(this, kZTGWorkspace_LocaleDateFormat, format);
}
bool CZTGWorkspace::SetLocaleNumberFormat(int32_t format) {
  return SetEnum(this, kZTGWorkspace_LocaleNumberFormat, format);
}

bool CZTGWorkspace::IsMenuManagementOn() const { return EnumOf(this, kZTGWorkspace_MenuManagement, -1) == 1; }
bool CZTGWorkspace::IsMenuManagementOff() const {
  const int32_t value = EnumOf(this, kZTGWorkspace_MenuManagement, 0);
  return value == 0;
}
bool CZTGWorkspace::IsStyleManagementOn() const {
  return EnumOf(this, kZTGWorkspace_StyleManagement, -1) == 1;
}
bool CZTGWorkspace::IsStyleManagementOff() const {
  return EnumOf(this, kZTGWorkspace_StyleManagement, 0) == 0;
}

// ---------------------------------------------------------------------------
// Fonts

void CZTGWorkspace::MakeListFont(CZTFont& target, int32_t pointSize) const {
  MakeSizedFont(GetListFont(), target, pointSize);
}

void CZTGWorkspace::MakeFontFromDefault(CZTFont& target, int32_t pointSize) const {
  MakeSizedFont(GetDefaultFont(), target, pointSize);
}

// ---------------------------------------------------------------------------
// Standard style tab colours

void CZTGWorkspace::LoadStandardStyleTabColors() {
  LoadColours(this, kZTGWorkspace_StandardStyleTabBackgroundColor, m_styleTabBackgroundColors);
  LoadColours(this, kZTGWorkspace_StandardStyleTabTextColor, m_styleTabTextColors);
}

void CZTGWorkspace::SaveStandardStyleTabColors() {
  SaveColours(this, kZTGWorkspace_StandardStyleTabBackgroundColor, m_styleTabBackgroundColors);
  SaveColours(this, kZTGWorkspace_StandardStyleTabTextColor, m_styleTabTextColors);
}

void CZTGWorkspace::SetStandardStyleTabBackgroundColor(int32_t category, InternedString containerCode,
                                                       int32_t styleID, int32_t color) {
  const std::wstring key = StyleTabKey(category, containerCode, styleID);
  if (!key.empty()) m_styleTabBackgroundColors[key] = color;
}

void CZTGWorkspace::SetStandardStyleTabTextColor(int32_t category, InternedString containerCode,
                                                 int32_t styleID, int32_t color) {
  const std::wstring key = StyleTabKey(category, containerCode, styleID);
  if (!key.empty()) m_styleTabTextColors[key] = color;
}
