#include "core/expr/functions/incodedescriptions.h"

#include <algorithm>
#include <cwchar>
#include <exception>
#include <optional>

#include "core/expr/functions/addinfunctions.h"
#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/codepage.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {

constexpr uint32_t kMessageDescriptionRowUnreadable = 12298;
constexpr uint32_t kMessageDescriptionsDamaged = 13343;
// Characters a field may hold; the next one ends the row.
constexpr size_t kMaxFieldLength = 7997;
constexpr size_t kMaxPieceLength = 7999;
constexpr int32_t kColumnClassID = 17;

InternedString InternDescription(const std::wstring& text) {
  return CZTStringPool::Instance().Intern(text.c_str());
}

void ShowExclamation(const std::wstring& text) {
  zt::GetUserInterface()->MessageBox(text, L"Zentrak", MB_OK | MB_ICONEXCLAMATION);
}

// The ANSI code page of a user-interface language, 0 when not known.
uint32_t AnsiCodePageOfLanguage(LANGID language) {
  switch (language & 0x3FF) {
    case 0x11:
      return CP_SHIFT_JIS;
    case 0x09:
      return CP_WINDOWS_1252;
    default:
      return 0;
  }
}

struct SchemaProperty {
  uint32_t id;
  const wchar_t* code;
  int32_t valueType;
  bool multiValued;  // one value per parameter
};

constexpr SchemaProperty kSchemaProperties[] = {
    {kRegistered_InCodeFunction, L"Registered_InCodeFunction", kValueTypeSymbol, true},
    {kInCodeFunction_Name, L"InCodeFunction_Name", kValueTypeSymbol, false},
    {kInCodeFunction_Description, L"InCodeFunction_Description", kValueTypeSymbol, false},
    {kInCodeFunction_Param_Description, L"InCodeFunction_Param_Description", kValueTypeSymbol,
     true},
    {kInCodeFunction_Param_Type, L"InCodeFunction_Param_Type", kValueTypeSymbol, true},
    {kInCodeFunction_RetVal_Type, L"InCodeFunction_RetVal_Type", kValueTypeSymbol, false},
    {kInCodeFunction_RetVal_Description, L"InCodeFunction_RetVal_Description", kValueTypeSymbol,
     false},
    {kInCodeFunction_ParameterCount, L"InCodeFunction_ParameterCount", kValueTypeInt4, false},
};

void RegisterSchemaProperty(CZTRootObject* root, CZTClassDef* classDef,
                            const SchemaProperty& property) {
  CZTPropertyDef* definition = nullptr;
  const bool created = root->RegisterPropertyDef(definition, property.code, property.id,
                                                 property.valueType, property.multiValued,
                                                 false, kZTOPropertyDef, true);
  if (created && definition && classDef) CZTObject::LinkChild(classDef, definition);
}

// Stores the value at a position: modifies the value there, else adds it.
void SetValueAt(CZTObject* object, uint32_t propertyID, const CZTValue& value, int32_t position) {
  CZTSynchroBatch* batch = GetSynchroBatch();
  CZTSynchroChangeSet* changeSet = batch ? batch->GetActiveChangeSet() : nullptr;
  if (object->GetValueCount(propertyID) >= position)
    UndoableModifyPropertyValue(object, propertyID, value, position, changeSet, true);
  else
    UndoablePutPropertyValue(object, propertyID, value, position, changeSet, true);
}

void SetTextAt(CZTObject* object, uint32_t propertyID, const std::wstring& text,
               int32_t position) {
  SetValueAt(object, propertyID, CZTValue(InternDescription(text)), position);
}

// The ";"-separated pieces of a text, blanks before a piece skipped, empty
// pieces dropped.
std::vector<std::wstring> SplitPieces(const std::wstring& text) {
  std::vector<std::wstring> pieces;
  size_t at = 0;
  while (at <= text.size()) {
    while (at < text.size() && text[at] == L' ') ++at;
    size_t end = text.find(L';', at);
    if (end == std::wstring::npos) end = text.size();
    std::wstring piece = text.substr(at, std::min(end - at, kMaxPieceLength));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    at = end + 1;
  }
  return pieces;
}

CZTInCodeFunction* NewDescription(CZTInCodeFunction* registry, const std::wstring& name) {
  return dynamic_cast<CZTInCodeFunction*>(
      registry->CreateChildOfClassInterned(InternDescription(name), 0, kZTOInCodeFunction, true, true));
}

CZTInCodeFunction* DescriptionFor(CZTInCodeFunction* registry,
                                  const InCodeDescriptionRecord& row) {
  const int32_t n = row.parameterCount;
  std::vector<const IZTInCodeFunctionBase*> functions;
  registry->CollectFunctionsByArity(row.name.c_str(), n, functions);
  if (functions.empty()) {
    if (auto* found = dynamic_cast<CZTInCodeFunction*>(registry->FindChildByCode(InternDescription(row.name), false)))
      return found;
    return NewDescription(registry, row.name);
  }
  std::vector<int32_t> types;
  if (n >= 1 && n <= 6) {
    for (int32_t i = 0; i < std::min(n, 4); ++i)
      types.push_back(ValueTypeFromTypeWord(row.parameters[i].type));
  }
  // The registry owns its functions; linking a description changes nothing
  // a look-up depends on.
  auto* function = const_cast<IZTInCodeFunctionBase*>(
      registry->FindFunctionByTypes(row.name.c_str(), types));
  if (function && function->description) return function->description;
  CZTInCodeFunction* description = NewDescription(registry, row.name);
  if (function && description) {
    description->SetDescribedFunction(function);
    function->description = description;
  }
  return description;
}

void FillDescription(CZTInCodeFunction* description, const InCodeDescriptionRecord& row) {
  const int32_t n = row.parameterCount;
  description->PutPropertyValue(kInCodeFunction_Name, CZTValue(InternDescription(row.name)), 0);
  if (!row.description.empty())
    SetTextAt(description, kInCodeFunction_Description, row.description, 1);
  SetValueAt(description, kInCodeFunction_ParameterCount, CZTValue(n), 1);
  const int32_t grouped = n == 4 ? 4 : std::min(n, 3);
  for (int32_t i = 0; i < grouped; ++i) {
    const InCodeDescriptionRecord::Parameter& p = row.parameters[i];
    SetTextAt(description, kInCodeFunction_Param_Type, p.type, i + 1);
    SetTextAt(description, kInCodeFunction_Param_Description, p.description, i + 1);
    SetTextAt(description, kInCodeFunction_Param_Example, p.example, i + 1);
  }
  if (n > 4) {
    const InCodeDescriptionRecord::Parameter& p = row.parameters[3];
    const std::pair<uint32_t, const std::wstring*> columns[] = {
        {kInCodeFunction_Param_Type, &p.type},
        {kInCodeFunction_Param_Description, &p.description},
        {kInCodeFunction_Param_Example, &p.example}};
    for (const auto& [propertyID, text] : columns) {
      int32_t position = 4;
      for (const std::wstring& piece : SplitPieces(*text))
        SetTextAt(description, propertyID, piece, position++);
    }
  }
  SetTextAt(description, kInCodeFunction_RetVal_Type, row.resultType, 1);
  SetTextAt(description, kInCodeFunction_RetVal_Description, row.resultDescription, 1);
  if (row.resultClassID != -1) {
    CZTValue classID;
    classID.SetUint4(static_cast<uint32_t>(row.resultClassID));
    SetValueAt(description, kInCodeFunction_RetVal_ObjectClassID, classID, 1);
  }
}

}  // namespace

CZTInCodeFunction* SetUpInCodeFunctionSchema(CZTRootObject* root) {
  if (!root) return nullptr;
  CZTClassDef* classDef =
      root->LookupOrCreateClassDef(kZTOInCodeFunction, CZTStringPool::Instance().Intern(L"InCodeFunction"));
  for (const SchemaProperty& property : kSchemaProperties)
    RegisterSchemaProperty(root, classDef, property);

  if (!root->GetPropertyDef(kInCodeFunction_RetVal_ObjectClassID, true, true)) {
    CZTPropertyDef* definition = nullptr;
    root->RegisterPropertyDef(definition, L"InCodeFunction_RetVal_ObjectClassID",
                              kInCodeFunction_RetVal_ObjectClassID, kValueTypeUint4, false,
                              false, kZTOPropertyDef, true);
    if (definition) {
      definition->SetFlag(kPropDefFlag_ReadOnlySet | kPropDefFlag_MultiValuedSet, true);
      definition->SetColWidth(120);
      if (classDef) CZTObject::LinkChild(classDef, definition);
    }
  }
  RegisterSchemaProperty(root, classDef,
                         {kInCodeFunction_Param_Example, L"InCodeFunction_Param_Example",
                          kValueTypeSymbol, true});

  if (!root->GetInCodeFunctionRegistry()) {
    auto* registry = dynamic_cast<CZTInCodeFunction*>(
        root->CreateObject(L"InCodeFunction", kZTOInCodeFunction, true, true));
    if (!registry) return nullptr;
    root->SetInCodeFunctionRegistry(registry);
    CZTObject::LinkChild(root, registry);
    registry->PutPropertyValue(kDisplayOrder, CZTValue(5.0), 0);
    // The expression parser resolves calls through it unless another
    // registry was installed first.
    if (!GetFunctionRegistry()) SetFunctionRegistry(registry);
  }
  return root->GetInCodeFunctionRegistry();
}

void LoadInCodeDescriptions(CZTInCodeFunction* registry) {
  if (!registry) return;
  const LANGID language = zt::GetCurrentLanguage();
  const uint32_t previous = zt::GetThreadAnsiCodePage();
  const uint32_t codePage = AnsiCodePageOfLanguage(language);
  if (codePage != 0) zt::SetThreadAnsiCodePage(codePage);
  struct RestoreCodePage {
    uint32_t codePage;
    ~RestoreCodePage() { zt::SetThreadAnsiCodePage(codePage); }
  } restore{previous};

  const std::optional<std::string> bytes =
      zt::LoadResource(kInCodeDescriptionResourceType, kInCodeDescriptionResourceID, language);
  if (!bytes) {
    ShowExclamation(L"Could not load resource: InCodeDescription.txt");
    return;
  }
  // The text ends at the first zero byte.
  const std::string_view data(bytes->data(), std::min(bytes->size(), bytes->find('\0')));
  std::wstring text;
  if (zt::MultiByteToWide(CP_THREAD_ACP, data, text) == zt::CodePageStatus::kUnknownCodePage)
    return;
  try {
    ParseInCodeDescriptions(registry, text);
  } catch (const std::exception&) {
    ShowExclamation(zt::LoadLangString(kMessageDescriptionsDamaged));
  }
}

void LoadRootInCodeDescriptions(CZTRootObject* root) {
  if (!root) return;
  static const InternedString kRegistryCode = CZTStringPool::Instance().Intern(L"InCodeFunction");
  if (auto* registry = dynamic_cast<CZTInCodeFunction*>(root->FindChildByCode(kRegistryCode, false)))
    LoadInCodeDescriptions(registry);
}

void ReadInCodeDescriptionRows(std::wstring_view text, std::vector<InCodeDescriptionRecord>& rows) {
  size_t at = 0;
  const size_t size = text.size();
  if (size > 1) {
    const size_t lineEnd = text.find(L'\n');
    at = lineEnd == std::wstring_view::npos ? size : lineEnd + 1;
  }
  auto reportShortRow = [](const std::wstring& name) {
    ShowExclamation(zt::LoadLangString(kMessageDescriptionRowUnreadable) + name);
  };

  while (at < size) {
    InCodeDescriptionRecord record;
    int32_t fields = 0;
    bool appended = false;
    bool overlong = false;
    bool tableEnds = false;
    // Reads the fields of one row up to its line end or the end of the text.
    for (;;) {
      std::wstring field;
      bool quoted = false;
      while (at < size) {
        const wchar_t c = text[at];
        if (c == L'"') {
          quoted = !quoted;
          ++at;
          continue;
        }
        if ((c == L'\t' && !quoted) || c == L'\r' || c == L'\n') break;
        if (field.size() == kMaxFieldLength) {
          // The character past the limit ends the row and is dropped.
          overlong = true;
          ++at;
          break;
        }
        field.push_back(c);
        ++at;
      }
      if (overlong) break;
      const int32_t column = fields++;
      switch (column) {
        case 0: {
          wchar_t* end = nullptr;
          if (std::wcstol(field.c_str(), &end, 10) == -1 && end != field.c_str()) {
            tableEnds = true;
            break;
          }
          record.ordinal = static_cast<int32_t>(std::count_if(
              rows.begin(), rows.end(), [&](const InCodeDescriptionRecord& r) { return r.name == field; }));
          record.name = std::move(field);
          break;
        }
        case 1:
          record.description = std::move(field);
          break;
        case 2:
          record.parameterCount = static_cast<int32_t>(std::wcstol(field.c_str(), nullptr, 10));
          break;
        case 15:
          record.resultType = std::move(field);
          break;
        case 16:
          record.resultDescription = std::move(field);
          break;
        case kColumnClassID:
          if (!field.empty()) {
            CZTRootObject* root = GetRootObject();
            CZTClassDef* classDef = root ? root->FindClassDefByName(InternDescription(field)) : nullptr;
            if (classDef) record.resultClassID = classDef->GetDefinedClassNumber();
          }
          rows.push_back(record);
          appended = true;
          break;
        default:
          if (column >= 3 && column <= 14) {
            InCodeDescriptionRecord::Parameter& p = record.parameters[(column - 3) / 3];
            std::wstring* parts[3] = {&p.type, &p.description, &p.example};
            *parts[(column - 3) % 3] = std::move(field);
          }
          break;
      }
      if (tableEnds) return;
      if (at >= size) break;
      const wchar_t c = text[at];
      if (c == L'\t') {
        ++at;
        continue;
      }
      if (c == L'\r' && (at + 1 >= size || text[at + 1] != L'\n')) {
        ++at;
        continue;
      }
      break;  // a line end
    }
    if (!appended) {
      if (fields == kColumnClassID)
        rows.push_back(record);
      else
        reportShortRow(record.name);
    }
    if (overlong) continue;
    if (at < size && text[at] == L'\r') ++at;
    if (at < size && text[at] == L'\n') ++at;
  }
}

void ParseInCodeDescriptions(CZTInCodeFunction* registry, std::wstring_view text) {
  std::vector<InCodeDescriptionRecord> rows;
  ReadInCodeDescriptionRows(text, rows);
  BuildInCodeDescriptions(registry, rows);
  RegisterAddInFunctions(registry);
}

void BuildInCodeDescriptions(CZTInCodeFunction* registry,
                             std::vector<InCodeDescriptionRecord>& rows) {
  if (!registry) return;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const InCodeDescriptionRecord& a, const InCodeDescriptionRecord& b) {
                     const int order = ::wcscasecmp(a.name.c_str(), b.name.c_str());
                     return order != 0 ? order < 0 : a.ordinal < b.ordinal;
                   });
  for (const InCodeDescriptionRecord& row : rows) {
    CZTInCodeFunction* description = DescriptionFor(registry, row);
    if (description) FillDescription(description, row);
  }
}

int32_t ValueTypeFromTypeWord(const std::wstring& word) {
  static const struct {
    const wchar_t* word;
    int32_t type;
  } kWords[] = {
      {L"日時", kValueTypeTime},          {L"時間", kValueTypeTimeSpan},
      {L"整数", kValueTypeInt4},          {L"Long", kValueTypeInt4},
      {L"Unsigned Long", kValueTypeUint4}, {L"実数", kValueTypeFloat8},
      {L"Double", kValueTypeFloat8},      {L"ブール型", kValueTypeBool},
      {L"Boolean", kValueTypeBool},       {L"文字列", kValueTypeSymbol},
      {L"String", kValueTypeSymbol},      {L"オブジェクト", kValueTypeObject},
      {L"オブジェクトリスト", kValueTypeObject}, {L"Object", kValueTypeObject},
      {L"式", kValueTypeAnyExpression},   {L"プロパティ", kValueTypeAnyExpression},
      {L"プロパティリスト", kValueTypeAnyExpression}, {L"Date", kValueTypeTimeOfDay},
  };
  for (const auto& entry : kWords)
    if (word == entry.word) return entry.type;
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* valueTypes = root ? root->GetPropertyDef(kPropertyDef_ValueType) : nullptr;
  CZTEnumDefinition* enumeration = valueTypes ? valueTypes->GetEnumDef(false) : nullptr;
  const ZTEnumerator* entry = enumeration ? enumeration->FindByName(word.c_str(), false) : nullptr;
  return entry ? entry->number : 0;
}

std::wstring FormatInCodeCallTemplate(const CZTInCodeFunction* description) {
  std::wstring text;
  if (!description) return text;
  CZTValue value;
  if (description->GetPropertyValue(kInCodeFunction_Name, value, 1) &&
      value.GetType() == kValueTypeSymbol && value.GetSymbol())
    text = value.GetSymbol();
  text += L"(";
  CZTValue count;
  if (description->GetPropertyValue(kInCodeFunction_ParameterCount, count, 1) &&
      count.GetType() == kValueTypeInt4) {
    const int32_t n = count.GetInt4();
    for (int32_t i = 1; i <= n; ++i) {
      if (i > 1) text += L",";
      text += L" ";
      CZTValue example;
      if (description->GetPropertyValue(kInCodeFunction_Param_Example, example, i) &&
          example.GetType() == kValueTypeSymbol && example.GetSymbol())
        text += example.GetSymbol();
    }
    if (n > 0) text += L" ";
  }
  text += L")";
  return text;
}
