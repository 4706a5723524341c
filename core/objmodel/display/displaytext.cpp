#include "core/objmodel/display/displaytext.h"

#include <cstdint>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/collate.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"

namespace {

// The string-table text of the supply-demand table, which has no class.
constexpr uint32_t kTextSupplyDemandTable = 192;

InternedString Interned(std::wstring&& text) { return CZTStringPool::Instance().InternWString(std::move(text)); }

// Keeps at most `limit` UTF-16 units, never splitting a character.
void CutToUnits(std::wstring& text, std::size_t limit) {
  if (text.size() < limit / 2) return;  // cannot exceed even with pairs
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t width = static_cast<uint32_t>(text[i]) > 0xFFFF ? 2 : 1;
    if (units + width > limit) {
      text.resize(i);
      return;
    }
    units += width;
  }
}

// One argument's text: a Symbol as it stands, anything else through the
// value writer with the workspace's format options.
std::wstring ArgumentText(const CZTValue& value, int32_t dateOrder, int32_t decimalMode) {
  std::wstring text;
  if (value.GetType() == kValueTypeSymbol) {
    if (const wchar_t* symbol = value.GetSymbol()) text = symbol;
  } else {
    wchar_t buffer[kMessageBufferUnits];
    buffer[0] = 0;
    wchar_t* end = FormatValueText(value, buffer, dateOrder, decimalMode, 0, 0, 0, 0, 0);
    if (end) text.assign(buffer, static_cast<std::size_t>(end - buffer));
  }
  CutToUnits(text, kMessageBufferUnits - 1);
  return text;
}

InternedString FormatWithValues(std::wstring_view format, std::initializer_list<const CZTValue*> values) {
  int32_t dateOrder = 0;
  int32_t decimalMode = 0;
  if (!GetWorkspaceServices().GetValueFormatOptions(dateOrder, decimalMode)) dateOrder = decimalMode = 0;
  std::wstring texts[5];
  std::vector<std::wstring_view> args;
  args.reserve(values.size());
  std::size_t i = 0;
  for (const CZTValue* value : values) {
    texts[i] = ArgumentText(*value, dateOrder, decimalMode);
    args.emplace_back(texts[i]);
    ++i;
  }
  return SubstituteMessageArguments(format, args);
}

std::wstring LangFormat(uint32_t id) {
  std::optional<std::wstring> text = zt::FindLangString(id, zt::GetCurrentLanguage());
  return text ? std::move(*text) : std::wstring();
}

// A format given as a small integer is a string id.
std::wstring TextFormat(const wchar_t* format) {
  const auto raw = reinterpret_cast<uintptr_t>(format);
  if (raw == 0) return {};
  if (raw < 0x10000) return LangFormat(static_cast<uint32_t>(raw));
  return format;
}

bool ReadText(const CZTObject* object, uint32_t propertyID, std::wstring& text) {
  text.clear();
  CZTValue value;
  if (!object || !object->GetPropertyValue(propertyID, value, 1) || value.GetType() != kValueTypeSymbol)
    return false;
  const wchar_t* symbol = value.GetSymbol();
  if (!symbol || !*symbol) return false;
  text = symbol;
  return true;
}

std::wstring WithoutLineBreaks(std::wstring text) {
  std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
  return text;
}

// The text the method shows, line breaks kept.
std::wstring DisplayTextOf(const CZTObject* object, int32_t method) {
  if (!object) return {};
  std::wstring text;
  if (method == kSDM_LocalizedStringsWithUserAliases && ReadText(object, kDisplayAlias, text)) return text;
  if ((method == kSDM_LocalizedStringsWithUserAliases || method == kSDM_StandardLocalizedStrings) &&
      ReadText(object, kDisplayString, text))
    return text;
  const wchar_t* code = object->GetCode();
  return code ? std::wstring(code) : std::wstring();
}

CZTPropertyDef* PropertyDefOf(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetPropertyDef(propertyID, true, true) : nullptr;
}

const ZTEnumerator* EnumeratorOf(uint32_t propertyID, int32_t number) {
  CZTPropertyDef* def = PropertyDefOf(propertyID);
  if (!def || def->GetValueType() != kValueTypeEnum) return nullptr;
  CZTEnumDefinition* enumDef = def->GetEnumDef(false);
  return enumDef ? enumDef->FindByNumber(number) : nullptr;
}

bool IsSet(const wchar_t* text) { return text && *text; }

// The code after its first "_"; the whole code, trimmed, without one.
std::wstring CodePartAfterUnderscore(const wchar_t* code) {
  std::wstring text = code ? code : L"";
  const std::size_t underscore = text.find(L'_');
  if (underscore != std::wstring::npos) return text.substr(underscore + 1);
  const std::size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  const std::size_t last = text.find_last_not_of(L" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::wstring Lowered(const std::wstring& text) { return zt::ToLowerText(text); }

// The docking-view settings' class, named by its kind in messages.
constexpr int32_t kClassDockingViewProps = 47;

// A numbered change or teardown property ("Work_Change3").
bool IsNumberedChangeCode(const wchar_t* code) {
  if (!code) return false;
  for (std::wstring_view lead : {std::wstring_view(L"Work_Change"), std::wstring_view(L"Work_Teardown")}) {
    const std::wstring_view text(code);
    if (text.size() > lead.size() && text.substr(0, lead.size()) == lead && text[lead.size()] >= L'0' &&
        text[lead.size()] <= L'9')
      return true;
  }
  return false;
}

}  // namespace

InternedString SubstituteMessageArguments(std::wstring_view format, const std::vector<std::wstring_view>& args) {
  std::wstring out;
  out.reserve(format.size() + 64);
  const std::size_t n = format.size();
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t c = format[i];
    if (c == L'%' && i + 1 < n) {
      const wchar_t digit = format[i + 1];
      if (digit >= L'1' && digit <= L'9' && static_cast<std::size_t>(digit - L'0') <= args.size()) {
        out.append(args[static_cast<std::size_t>(digit - L'1')]);
        ++i;
        continue;
      }
    }
    out += c;
  }
  CutToUnits(out, kMessageBufferUnits - 1);
  return Interned(std::move(out));
}

InternedString FormatLangMessage(uint32_t id) { return Interned(LangFormat(id)); }

InternedString FormatLangMessage1(uint32_t id, const CZTValue& v1) { return FormatWithValues(LangFormat(id), {&v1}); }
InternedString FormatLangMessage2(uint32_t id, const CZTValue& v1, const CZTValue& v2) {
  return FormatWithValues(LangFormat(id), {&v1, &v2});
}
InternedString FormatLangMessage3(uint32_t id, const CZTValue& v1, const CZTValue& v2, const CZTValue& v3) {
  return FormatWithValues(LangFormat(id), {&v1, &v2, &v3});
}
InternedString FormatLangMessage4(uint32_t id, const CZTValue& v1, const CZTValue& v2, const CZTValue& v3,
                                  const CZTValue& v4) {
  return FormatWithValues(LangFormat(id), {&v1, &v2, &v3, &v4});
}
InternedString FormatLangMessage5(uint32_t id, const CZTValue& v1, const CZTValue& v2, const CZTValue& v3,
                                  const CZTValue& v4, const CZTValue& v5) {
  return FormatWithValues(LangFormat(id), {&v1, &v2, &v3, &v4, &v5});
}
InternedString FormatTextMessage1(const wchar_t* format, const CZTValue& v1) {
  return FormatWithValues(TextFormat(format), {&v1});
}
InternedString FormatTextMessage2(const wchar_t* format, const CZTValue& v1, const CZTValue& v2) {
  return FormatWithValues(TextFormat(format), {&v1, &v2});
}
InternedString FormatTextMessage3(const wchar_t* format, const CZTValue& v1, const CZTValue& v2,
                                  const CZTValue& v3) {
  return FormatWithValues(TextFormat(format), {&v1, &v2, &v3});
}
InternedString FormatTextMessage4(const wchar_t* format, const CZTValue& v1, const CZTValue& v2,
                                  const CZTValue& v3, const CZTValue& v4) {
  return FormatWithValues(TextFormat(format), {&v1, &v2, &v3, &v4});
}

int32_t GetCurrentStringDisplayMethod() {
  return GetWorkspaceServices().GetStringDisplayMethod(kSDM_LocalizedStringsWithUserAliases);
}

InternedString GetObjectDisplayText(const CZTObject* object, int32_t method) {
  return Interned(WithoutLineBreaks(DisplayTextOf(object, method)));
}

uint32_t GetDisplayTextPropertyID(const CZTObject* object) {
  if (!object) return kZTOObject_Code;
  const int32_t method = GetCurrentStringDisplayMethod();
  std::wstring text;
  if (method == kSDM_LocalizedStringsWithUserAliases && ReadText(object, kDisplayAlias, text)) return kDisplayAlias;
  if ((method == kSDM_LocalizedStringsWithUserAliases || method == kSDM_StandardLocalizedStrings) &&
      ReadText(object, kDisplayString, text))
    return kDisplayString;
  return kZTOObject_Code;
}

InternedString GetPropertyDisplayName(uint32_t propertyID, int32_t method, bool keepLineBreaks) {
  CZTPropertyDef* def = PropertyDefOf(propertyID);
  if (!def) return CZTStringPool::Instance().Intern(L"NULL");
  std::wstring text = DisplayTextOf(def, method);
  if ((method == kSDM_StandardLocalizedStrings || method == kSDM_LocalizedStringsWithUserAliases) &&
      IsNumberedChangeCode(def->GetCode()))
    // Waits for SplitCodeNumber.
    Logger::Instance().Print(2, L"The specification alias in the name of %ls waits for SplitCodeNumber",
                             def->GetCode());
  return Interned(keepLineBreaks ? std::move(text) : WithoutLineBreaks(std::move(text)));
}

InternedString GetClassDisplayName(int32_t classID, int32_t method) {
  CZTRootObject* root = GetRootObject();
  CZTObject* def = root ? root->GetClassDef(classID, true) : nullptr;
  if (def) return Interned(DisplayTextOf(def, method));
  if (classID == kZTGSupplyDemand) return FormatLangMessage(kTextSupplyDemandTable);
  return CZTStringPool::Empty();
}

InternedString GetEnumValueDisplayText(uint32_t propertyID, int32_t number, int32_t method) {
  if (method == kSDM_InternalValues || method == kSDM_StandardLocalizedStrings ||
      method == kSDM_LocalizedStringsWithUserAliases) {
    const ZTEnumerator* enumerator = EnumeratorOf(propertyID, number);
    if (enumerator) {
      if (method == kSDM_LocalizedStringsWithUserAliases && IsSet(enumerator->alias)) return enumerator->alias;
      if (method != kSDM_InternalValues && propertyID == kZTGWorkspace_CharEncoding)
        // Waits for GetCodePageWindowsName.
        Logger::Instance().Print(2, L"The code-page name of %d waits for GetCodePageWindowsName", number);
      if (method != kSDM_InternalValues && IsSet(enumerator->displayText)) return enumerator->displayText;
      if (IsSet(enumerator->name)) return enumerator->name;
    }
  }
  return Interned(std::to_wstring(number));
}

InternedString GetPropertyCode(uint32_t propertyID) {
  CZTPropertyDef* def = PropertyDefOf(propertyID);
  return def && def->GetCode() ? def->GetCode() : CZTStringPool::Empty();
}

InternedString GetPropertyShortCode(uint32_t propertyID) {
  InternedString code = GetPropertyCode(propertyID);
  return CZTStringPool::Instance().Intern(TextAfterLastChar(code, L'_'));
}

InternedString GetObjectNameForMessage(const CZTObject* object) {
  if (!object) return CZTStringPool::Empty();
  if (object->GetClassID() == kClassDockingViewProps) return CZTStringPool::Instance().Intern(L"DockingViewProps");
  return object->GetCode() ? object->GetCode() : CZTStringPool::Empty();
}

const wchar_t* TextAfterLastChar(const wchar_t* text, wchar_t character) {
  if (!text) return nullptr;
  const wchar_t* after = text;
  for (const wchar_t* p = text; *p; ++p)
    if (*p == character) after = p + 1;
  return after;
}

InternedString FormatDescriptionText(InternedString text, int32_t mode) {
  if (mode == 0 || !text) return text ? text : CZTStringPool::Empty();
  std::wstring out;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p != L'\\') {
      out += *p;
      continue;
    }
    if (!p[1]) break;  // a final backslash ends the text
    ++p;
    if (*p == L'n') {
      if (mode == 2) out += L'\n';
    } else {
      out += *p;
    }
  }
  return Interned(std::move(out));
}

InternedString GetDefinitionDescription(const CZTObject* definition, int32_t mode) {
  std::wstring text;
  if (!definition || !ReadText(definition, kDescriptionString, text)) return CZTStringPool::Empty();
  return FormatDescriptionText(Interned(std::move(text)), mode);
}

InternedString GetPropertyDescription(uint32_t propertyID, int32_t mode) {
  CZTPropertyDef* def = PropertyDefOf(propertyID);
  if (!def) return CZTStringPool::Empty();
  std::wstring text;
  if (propertyID < 50000 && ReadText(def, kZTOPropertyDef_UserDescriptionString, text))
    return Interned(std::move(text));
  return GetDefinitionDescription(def, mode);
}

InternedString GetEnumValueDescription(uint32_t propertyID, int32_t number, int32_t mode) {
  const ZTEnumerator* enumerator = EnumeratorOf(propertyID, number);
  if (!enumerator || !IsSet(enumerator->description)) return CZTStringPool::Empty();
  return FormatDescriptionText(enumerator->description, mode);
}

bool HasNoQuoteOrBackslash(const wchar_t* text) {
  if (!text) return true;
  for (const wchar_t* p = text; *p; ++p)
    if (*p == L'"' || *p == L'\'' || *p == L'\\') return false;
  return true;
}

bool IsValidPropertyName(const wchar_t* text) {
  if (!text) return false;
  for (const wchar_t* p = text; *p; ++p) {
    const wchar_t c = *p;
    if ((c >= 0x20 && c <= 0x23) || (c >= 0x25 && c <= 0x2F) || (c >= 0x3B && c <= 0x3E) ||
        (c >= 0x5B && c <= 0x5E) || c == 0x7C)
      return false;
  }
  const std::wstring part = CodePartAfterUnderscore(text);
  if (part.empty()) return true;
  for (wchar_t c : part)
    if (c < L'0' || c > L'9') return true;
  return false;
}

bool ObjectMatchesSearchText(const CZTObject* object, std::wstring& searchText) {
  if (!object) return false;
  if (searchText.empty()) return true;
  searchText = Lowered(std::move(searchText));
  if (Lowered(CodePartAfterUnderscore(object->GetCode())).find(searchText) != std::wstring::npos) return true;
  std::wstring text;
  if (ReadText(object, kDisplayString, text) && Lowered(text).find(searchText) != std::wstring::npos) return true;
  return ReadText(object, kDisplayAlias, text) && Lowered(text).find(searchText) != std::wstring::npos;
}
