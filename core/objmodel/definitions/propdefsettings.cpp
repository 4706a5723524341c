#include "core/objmodel/definitions/propdefsettings.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/definitions/propertytableroutines.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/codepage.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {

constexpr int32_t kSettingsLogWarning = 3;
constexpr wchar_t kStringTablePrefix[] = L"LoadFromStringTable(";
constexpr size_t kStringTablePrefixLength = 20;
// Buffer for the text of a definition's default value.
constexpr size_t kDefaultTextChars = 8000;

// Warnings go to the user unless nobody is there to answer; the log keeps
// them in any case.
void ShowWarning(const std::wstring& text) {
  Logger::Instance().Print(kSettingsLogWarning, L"%s", text.c_str());
  if (zt::IsSilentMode()) return;
  zt::GetUserInterface()->MessageBox(text, L"Zentrak", MB_OK | MB_ICONEXCLAMATION);
}

// Decimal with leading white space and an optional sign, stopping at the
// first non-digit; a non-number reads as 0.
int32_t CellInt(const std::wstring& cell) {
  const wchar_t* p = cell.c_str();
  while (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r' || *p == L'\v' || *p == L'\f') ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  int64_t n = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    n = n * 10 + (*p - L'0');
    if (n > static_cast<int64_t>(INT_MAX) + 1) n = static_cast<int64_t>(INT_MAX) + 1;
  }
  if (negative) n = -n;
  return static_cast<int32_t>(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}

CZTValue BoolValue(bool on) {
  CZTValue v;
  v.SetBool(on);
  return v;
}

CZTValue EnumValue(int32_t n) { return CZTValue(CZTEnum(n)); }

// Settings are written without undo: at position 1, added when the property
// has no value yet, else modified.
void WriteSetting(CZTPropertyDef* def, uint32_t propertyID, const CZTValue& value) {
  if (def->GetValueCount(propertyID) == 0)
    def->PutPropertyValue(propertyID, value, 1);
  else
    def->ModifyPropertyValue(propertyID, value, 1);
}

void RemoveSetting(CZTPropertyDef* def, uint32_t propertyID) {
  def->RemovePropertyValueAt(propertyID, -1, false);
}

CZTClassDef* ClassByName(CZTRootObject* root, const std::wstring& name) {
  return root->FindClassDefByName(CZTStringPool::Instance().Intern(name.c_str()), true);
}

// The enumerator number whose name, or failing that long name, is the text.
bool FindEnumeratorOf(CZTRootObject* root, uint32_t propertyID, const std::wstring& text,
                      int32_t& number) {
  CZTPropertyDef* owner = root->GetPropertyDef(propertyID, true, true);
  CZTEnumDefinition* enumDef = owner ? owner->GetEnumDef(false) : nullptr;
  const ZTEnumerator* e = enumDef ? enumDef->FindByName(text.c_str(), true) : nullptr;
  if (!e) return false;
  number = e->number;
  return true;
}

std::vector<std::wstring> SplitSemicolons(const std::wstring& text) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(L';', start);
    parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return parts;
}

bool IsAmongDisplayedValues(CZTClassDef* classDef, uint32_t propertyID) {
  int32_t count = classDef->GetValueCount(kZTOClassDef_DisplayedProperties);
  for (int32_t position = 1; position <= count; ++position) {
    CZTValue v;
    if (!classDef->GetPropertyValue(kZTOClassDef_DisplayedProperties, v, position)) continue;
    auto* def = dynamic_cast<CZTPropertyDef*>(v.GetObject());
    if (def && def->GetPropertyID() == (propertyID & 0xFFFF)) return true;
  }
  return false;
}

// State of one pass.
class SettingsPass {
 public:
  SettingsPass(CZTRootObject* root, const std::set<int>& columns, const std::set<int>& excluded,
               int32_t mode)
      : root_(root), mode_(mode) {
    if (columns.empty()) {
      for (int c = 0; c <= kPropDefCol_LastOfFullPass; ++c)
        if (!excluded.count(c)) inPass_[c] = true;
    } else {
      inPass_[kPropDefCol_Control] = inPass_[kPropDefCol_PropertyName] = true;
      for (int c : columns)
        if (c >= 0 && c <= kPropDefCol_LastOfFullPass && !excluded.count(c)) inPass_[c] = true;
    }
    inPass_[kPropDefCol_ReadOnlyQF] = inPass_[kPropDefCol_ReadOnlyQE] = true;
  }

  void Run(std::wstring_view text) {
    try {
      ReadRows(text);
    } catch (const std::exception&) {
      ShowWarning(zt::LoadLangString(kMsg_PropDefSettingsReadError));
    } catch (...) {
      ShowWarning(zt::LoadLangString(kMsg_PropDefSettingsReadError));
    }
    Finish();
  }

 private:
  void ReadRows(std::wstring_view text) {
    size_t pos = text.find(L'\n');
    if (pos == std::wstring_view::npos) return;  // a header only
    ++pos;
    std::wstring cell;
    bool quoted = false;
    bool rowHasContent = false;
    StartRow();
    for (; pos <= text.size(); ++pos) {
      wchar_t c = pos < text.size() ? text[pos] : L'\n';
      bool atEnd = pos == text.size();
      if (c == L'\r' && pos + 1 < text.size() && text[pos + 1] == L'\n') continue;
      if (c == L'\n') {
        if (rowHasContent || !cell.empty()) {
          if (!ApplyCell(cell)) return;
        }
        if (atEnd) return;
        cell.clear();
        quoted = false;
        rowHasContent = false;
        StartRow();
        continue;
      }
      rowHasContent = true;
      if (c == L'"') {
        quoted = !quoted;
      } else if (c == L',' && !quoted) {
        if (!ApplyCell(cell)) return;
        cell.clear();
      } else {
        cell.push_back(c);
      }
    }
  }

  void StartRow() {
    column_ = 0;
    def_ = nullptr;
    skipRow_ = false;
  }

  // Applies the cell of the current column and moves on; false at the end
  // marker.
  bool ApplyCell(const std::wstring& cell) {
    int column = column_++;
    if (skipRow_) return true;
    if (column > kPropDefCol_LastUsed || !inPass_[column]) return true;
    if (column == kPropDefCol_Control) {
      if (cell.compare(0, 2, L"//") == 0) {
        skipRow_ = true;
        return true;
      }
      return cell.empty() || CellInt(cell) != -1;
    }
    if (column == kPropDefCol_PropertyName) {
      def_ = cell.empty() ? nullptr
                          : root_->FindPropertyDefByName(
                                CZTStringPool::Instance().Intern(cell.c_str()), true, true);
      if (!def_) skipRow_ = true;
      return true;
    }
    if (!def_) return true;
    ApplyColumn(column, cell);
    return true;
  }

  void ApplyColumn(int column, const std::wstring& cell) {
    const bool set = !cell.empty();
    CZTPropertyDef* def = def_;
    switch (column) {
      case kPropDefCol_Tab: {
        int32_t number = 0;
        if (!set)
          RemoveSetting(def, kZTOPropertyDef_TabID);
        else if (FindEnumeratorOf(root_, kZTOPropertyDef_TabID, cell, number))
          WriteSetting(def, kZTOPropertyDef_TabID, EnumValue(number));
        break;
      }
      case kPropDefCol_DisplayOrder:
        if (set)
          WriteSetting(def, kZTOPropertyDef_DisplayOrder, CZTValue(CellInt(cell)));
        else
          RemoveSetting(def, kZTOPropertyDef_DisplayOrder);
        break;
      case kPropDefCol_COM:
        if (set) WriteSetting(def, kPropertyDef_COMInterface, BoolValue(true));
        break;
      case kPropDefCol_MultiData:
        WriteSetting(def, kZTOPropertyDef_MultiData, BoolValue(set));
        break;
      case kPropDefCol_ReadOnly:
      case kPropDefCol_ReadOnlyQF:
      case kPropDefCol_ReadOnlyQE:
        WriteSetting(def, kZTOPropertyDef_ReadOnly, BoolValue(set));
        break;
      case kPropDefCol_ColWidth:
        if (set) def->SetColWidth(CellInt(cell));
        break;
      case kPropDefCol_TabbedTableColWidth:
        if (set) WriteSetting(def, kPropertyDef_TabbedTableColWidth, CZTValue(CellInt(cell)));
        break;
      case kPropDefCol_HiddenStandard:
        ApplyHidden(kPropertyDef_DisplayInStandardMode, kOperationMode_Standard, set);
        break;
      case kPropDefCol_HiddenBasic:
        ApplyHidden(kPropertyDef_DisplayInBasicMode, kOperationMode_Basic, set);
        break;
      case kPropDefCol_HiddenDeveloper:
        ApplyHidden(kPropertyDef_DisplayInDeveloperMode, kOperationMode_Developer, set);
        break;
      case kPropDefCol_ClassDef:
        if (set) ApplyOwnerClasses(cell);
        break;
      case kPropDefCol_TargetClassDef:
        if (set) ApplyTargetClass(cell);
        break;
      case kPropDefCol_DefaultValue:
        ApplyDefault(cell);
        break;
      case kPropDefCol_Attribute:
        if (set) WriteSetting(def, kPropertyDef_Attribute, CZTValue(CellInt(cell) & 0xFF));
        break;
      case kPropDefCol_WBSParent:
        if (set)
          WriteSetting(def, kPropertyDef_WBSParent,
                       CZTValue(CZTStringPool::Instance().Intern(cell.c_str())));
        else
          RemoveSetting(def, kPropertyDef_WBSParent);
        break;
      case kPropDefCol_WBS:
        if (set) ApplyWBS(CellInt(cell));
        break;
      case kPropDefCol_AutoGenerate:
        if (set && def->GetValueCount(kZTOPropertyDef_IsAutoGenerate) == 0)
          def->SetAutoGenerate(true);
        break;
      case kPropDefCol_ChangeObjectFlag:
        if (set) WriteSetting(def, kPropertyDef_ChangeObjectStatusFlag, BoolValue(true));
        break;
      case kPropDefCol_ChangePropertyID:
        if (set) WriteSetting(def, kPropertyDef_ValidatePropertyStatusFlag, BoolValue(true));
        break;
      case kPropDefCol_ExportOnly:
        if (set)
          WriteSetting(def, kZTOPropertyDef_ExportOnlyFlag, EnumValue(1));
        else
          RemoveSetting(def, kZTOPropertyDef_ExportOnlyFlag);
        break;
      case kPropDefCol_NotSerialize:
        WriteSetting(def, kZTOPropertyDef_DoSerialize, EnumValue(set ? 0 : 1));
        break;
      case kPropDefCol_IncludeInStyle:
        WriteSetting(def, kPropertyDef_IncludeInStyle,
                     EnumValue(!set || CellInt(cell) > 0 ? 1 : 0));
        break;
      case kPropDefCol_ActiveMode:
        if (!set)
          RemoveSetting(def, kPropertyDef_ValidConditionExpr);
        else if (!def->SetConditionFromText(cell.c_str()))
          NoteNotCompiled(column, cell);
        break;
      case kPropDefCol_TargetClassIDForOTHER:
        if (set) WriteClassNumber(kZTOPropertyDef_TargetClassIDForOTHER, cell);
        break;
      case kPropDefCol_ExpressionCategory: {
        int32_t number = 0;
        if (set && def->GetValueType() == kValueTypeExpression &&
            FindEnumeratorOf(root_, kPropertyDef_ExpressionCategory, cell, number))
          WriteSetting(def, kPropertyDef_ExpressionCategory, EnumValue(number));
        break;
      }
      case kPropDefCol_FixedMember:
        def->SetFlag(kPropDefFlag_FixedMember, set);
        break;
      case kPropDefCol_TimeSpanUnit: {
        int32_t unit = CellInt(cell);
        if (set && def->GetValueCount(kZTOPropertyDef_TimeSpanUnit) == 0 && unit >= 0 &&
            unit <= 3)
          def->SetTimeSpanUnit(unit);
        break;
      }
      case kPropDefCol_TargetClassIDForHOLDER:
        if (set) WriteClassNumber(kZTOPropertyDef_TargetClassIDForHOLDER, cell);
        break;
      case kPropDefCol_DoCopy:
        if (set)
          WriteSetting(def, kPropertyDef_DoCopy, EnumValue(CellInt(cell) != 0 ? 1 : 0));
        else
          RemoveSetting(def, kPropertyDef_DoCopy);
        break;
      case kPropDefCol_ObjectComboBoxFilter:
        if (set && def->GetValueCount(kPropertyDef_ObjectComboBoxFilterExpr) == 0)
          ApplyComboBoxFilter(def, column, cell);
        break;
      case kPropDefCol_SortedObjectByID:
        def->SetFlag(kPropDefFlag_SortedByObjectID, set);
        break;
      case kPropDefCol_ClassDefForHelp:
        def->SetHasHelpClass(set);
        break;
      case kPropDefCol_HelpCommands:
        if (set) {
          std::vector<CZTClassDef*> commands;
          for (const std::wstring& part : SplitSemicolons(cell)) {
            if (part.empty()) continue;
            if (CZTClassDef* c = root_->GetClassDef(CellInt(part), true)) commands.push_back(c);
          }
          def->HelpCommands() = std::move(commands);
        }
        break;
      default:
        break;  // the comment column and the row-control columns
    }
  }

  void ApplyHidden(uint32_t propertyID, int32_t mode, bool hidden) {
    WriteSetting(def_, propertyID, BoolValue(!hidden));
    if (mode_ == mode) visible_ = !hidden;
  }

  void ApplyOwnerClasses(const std::wstring& cell) {
    std::vector<CZTClassDef*>& owners = def_->OwningClasses();
    owners.clear();
    bool first = true;
    for (const std::wstring& name : SplitSemicolons(cell)) {
      if (name.empty()) continue;
      CZTClassDef* classDef = ClassByName(root_, name);
      if (!classDef) continue;
      owners.push_back(classDef);
      classDef->AddUsableProperty(def_->GetPropertyID(), visible_);
      if (!visible_) RemoveDisplayedProperty(classDef, def_);
      if (first) {
        WriteSetting(def_, kZTOPropertyDef_TargetClassIDForHOLDER,
                     CZTValue(static_cast<int>(classDef->GetDefinedClassNumber())));
        first = false;
      }
      if (classDef->GetDefinedClassNumber() == kZTOObject) baseClass_ = classDef;
    }
  }

  void ApplyTargetClass(const std::wstring& cell) {
    int32_t type = def_->GetValueType();
    CZTClassDef* classDef = ClassByName(root_, cell);
    if (!classDef) return;
    if (type == kValueTypeSortExpression || type == kValueTypeExpression)
      WriteSetting(def_, kZTOPropertyDef_TargetClassID,
                   CZTValue(static_cast<int>(classDef->GetDefinedClassNumber())));
    else if (type == kValueTypeObject)
      WriteSetting(def_, kTargetClassDef, CZTValue(static_cast<CZTObject*>(classDef)));
  }

  void WriteClassNumber(uint32_t propertyID, const std::wstring& name) {
    if (CZTClassDef* classDef = ClassByName(root_, name))
      WriteSetting(def_, propertyID, CZTValue(static_cast<int>(classDef->GetDefinedClassNumber())));
  }

  void ApplyDefault(const std::wstring& cell) {
    CZTProjectBase* project = root_->GetActiveProject();
    if (project && def_->GetPropertyID() == kZTGTimeChartProps_LoadGraphIncludeSetup) {
      CZTValue created;
      bool known = project->GetPropertyValue(kProject_CreatedZentrakVersion, created, 1) &&
                   created.GetInt4() != INT_MAX;
      if (!known) {
        // Projects made before the setting existed keep their old graphs.
        def_->SetDefaultValueFromText(L"ExcludeSetup");
        return;
      }
    }
    // A default whose text the open workspace shows as non-empty is kept;
    // without a workspace that text counts as empty, so the cell applies.
    if (ShowsDefaultText()) return;
    if (cell.empty()) {
      def_->ClearDefaultValue();
      return;
    }
    if (cell.compare(0, kStringTablePrefixLength, kStringTablePrefix) == 0) {
      std::wstring text;
      if (ParseStringTableReference(cell, text)) def_->SetDefaultValueFromText(text.c_str());
      return;
    }
    def_->SetDefaultValueFromText(cell.c_str());
  }

  bool ShowsDefaultText() const {
    const CZTValue* current = def_->GetDefaultValue();
    int32_t dateOrder = 0;
    int32_t decimalMode = 0;
    if (!current || !GetWorkspaceServices().GetValueFormatOptions(dateOrder, decimalMode)) return false;
    std::vector<wchar_t> buffer(kDefaultTextChars, L'\0');
    FormatStructuredDisplayText(*current, buffer.data(), buffer.size(), dateOrder, decimalMode,
                                def_->GetPropertyID(), -1, 1, 0, 0, 0);
    return buffer[0] != L'\0';
  }

  void ApplyWBS(int32_t role) {
    switch (role) {
      case 1: wbsCode_ = def_; break;
      case 2: wbsPointer_ = def_; break;
      case 3:
        if (!wbsCode_ || !wbsPointer_) break;
        if (wbsCode_->GetValueType() != kValueTypeWBSRef) wbsCode_->SetValueType(kValueTypeWBSRef);
        wbsCode_->LinkWBSDefinitions(wbsPointer_, def_);
        break;
      default: break;
    }
  }

  // The filter of the object combo box: the cell compiled about objects of
  // the definition's target class. A name the class does not define yet
  // (-4) still gives the filter, since user properties may come later.
  void ApplyComboBoxFilter(CZTPropertyDef* def, int column, const std::wstring& cell) {
    CZTValue target;
    if (!def->GetPropertyValue(kTargetClassDef, target, 1) || target.GetType() != kValueTypeObject) return;
    auto* classDef = dynamic_cast<CZTClassDef*>(target.GetObject());
    if (!classDef) return;
    auto* expression = new CZTExpression();
    const int32_t result = expression->CompileWithMeClass(cell, classDef->GetDefinedClassNumber());
    if (result == 0 || result == kExprErrUndefinedInClass) {
      def->SetObjectComboBoxFilterExpr(expression);
      return;
    }
    delete expression;
    NoteNotCompiled(column, cell);
  }

  // An expression cell that does not compile leaves the setting as it was
  // and is logged, not lost silently.
  void NoteNotCompiled(int column, const std::wstring& cell) {
    Logger::Instance().Print(kSettingsLogWarning, L"PropDefSettings.csv: expression of column %d not compiled: %ls",
                             column, cell.c_str());
  }

  void Finish() {
    if (!baseClass_) return;
    std::vector<CZTClassDef*> classes;
    root_->GetClassDefs(classes);
    if (CZTProjectBase* project = root_->GetActiveProject()) {
      if (CZTObject* container = FindChildByClassID(project, kZTOClassDef)) {
        std::vector<CZTObject*> children;
        container->GetChildList(children);
        for (CZTObject* child : children)
          if (auto* c = dynamic_cast<CZTClassDef*>(child)) classes.push_back(c);
      }
    }
    const int n = baseClass_->GetUsablePropertyCount();
    std::vector<uint32_t> baseIDs;
    for (int i = 1; i <= n; ++i)
      if (CZTPropertyDef* pd = baseClass_->GetUsablePropertyDef(i)) baseIDs.push_back(pd->GetPropertyID());
    for (CZTClassDef* c : classes) {
      if (!c || c == baseClass_) continue;
      for (uint32_t id : baseIDs) c->AddUsableProperty(id, false);
      if (!InheritsBaseDisplayedProperties(c->GetDefinedClassNumber())) continue;
      for (uint32_t id : baseIDs) {
        if (IsAmongDisplayedValues(baseClass_, id))
          c->AddDisplayedProperty(id);
        else
          RemoveDisplayedPropertyByID(c, id);
      }
    }
  }

  CZTRootObject* root_;
  int32_t mode_;
  bool inPass_[kPropDefCol_LastOfFullPass + 1] = {};
  int column_ = 0;
  CZTPropertyDef* def_ = nullptr;
  bool skipRow_ = false;
  bool visible_ = true;
  CZTPropertyDef* wbsCode_ = nullptr;
  CZTPropertyDef* wbsPointer_ = nullptr;
  CZTClassDef* baseClass_ = nullptr;
};

}  // namespace

int32_t GetCurrentOperationMode() { return GetWorkspaceServices().GetOperationMode(kOperationMode_Standard); }

void ApplyPropDefSettingsText(std::wstring_view text, const std::set<int>& columns,
                              const std::set<int>& excluded, int32_t operationMode) {
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  SettingsPass pass(root, columns, excluded, operationMode);
  pass.Run(text);
}

void ApplyPropDefSettings(const std::set<int>& columns, const std::set<int>& excluded) {
  std::optional<std::string> bytes = zt::LoadResource(
      kPropDefSettingsResourceType, kPropDefSettingsResourceID, kPropDefSettingsResourceLang);
  if (!bytes) {
    ShowWarning(L"Could not load resource: PropDefSettings.csv");
    return;
  }
  // The table is stored in code page 932 whatever the interface language;
  // decoding it as such keeps every cell exact without touching any locale.
  std::wstring text;
  zt::MultiByteToWide(kPropDefSettingsCodePage, *bytes, text);
  ApplyPropDefSettingsText(text, columns, excluded, GetCurrentOperationMode());
}

void ApplyAllPropDefSettings(CZTObject* /*ignoredObject*/, bool /*ignoredFlag*/) {
  ApplyPropDefSettings(std::set<int>(), std::set<int>());
}

bool ParseStringTableReference(std::wstring_view text, std::wstring& out) {
  if (text.size() < kStringTablePrefixLength ||
      text.compare(0, kStringTablePrefixLength, kStringTablePrefix) != 0)
    return false;
  const int32_t id = StringTableCellNumber(text);
  if (id == 0) return false;
  out = zt::FindLangString(static_cast<uint32_t>(id), zt::GetCurrentLanguage()).value_or(L"");
  return true;
}

bool RemoveDisplayedProperty(CZTClassDef* classDef, CZTPropertyDef* propertyDef) {
  if (!classDef || !propertyDef) return false;
  bool removed = false;
  for (int32_t position = classDef->GetValueCount(kZTOClassDef_DisplayedProperties);
       position >= 1; --position) {
    CZTValue v;
    if (!classDef->GetPropertyValue(kZTOClassDef_DisplayedProperties, v, position)) continue;
    if (v.GetObject() != propertyDef) continue;
    classDef->RemovePropertyValueAt(kZTOClassDef_DisplayedProperties, position, false);
    removed = true;
  }
  return removed;
}

bool RemoveDisplayedPropertyByID(CZTClassDef* classDef, uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def = root ? root->GetPropertyDef(propertyID, true, true) : nullptr;
  if (!def) return false;
  return RemoveDisplayedProperty(classDef, def);
}

bool InheritsBaseDisplayedProperties(int32_t n) {
  static constexpr int32_t kOwnDisplay[][2] = {
      {41, 41},   {43, 48},   {50, 50},   {54, 60},   {63, 63},   {66, 71},   {73, 73},
      {75, 75},   {119, 121}, {124, 127}, {131, 131}, {149, 149}, {155, 155}, {157, 163},
      {177, 180}, {183, 184}, {186, 186}, {190, 191}, {219, 220}};
  for (const auto& range : kOwnDisplay)
    if (n >= range[0] && n <= range[1]) return false;
  return true;
}
