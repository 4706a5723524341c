#include "core/objmodel/display/descriptiontable.h"

#include <cwchar>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr std::size_t kFieldLineEndLength = 7998;

InternedString InternField(const std::wstring& text) { return CZTStringPool::Instance().Intern(text.c_str()); }

void SetDescription(CZTObject* object, const std::wstring& text) {
  if (text.empty()) {
    object->RemovePropertyValueAt(kDescriptionString, -1, false);
    return;
  }
  const CZTValue value(InternField(text));
  if (object->GetValueCount(kDescriptionString) == 0)
    object->PutPropertyValue(kDescriptionString, value, 1);
  else
    object->ModifyPropertyValue(kDescriptionString, value, 1);
}

int32_t FieldNumber(const std::wstring& field) { return static_cast<int32_t>(std::wcstol(field.c_str(), nullptr, 10)); }

}  // namespace

TableFieldResult ReadTableField(const wchar_t*& cursor, std::wstring& field) {
  field.clear();
  if (!cursor || !*cursor) return TableFieldResult::kTextEnd;
  if (*cursor == L'\r' && cursor[1] == L'\n') {
    cursor += 2;
    return TableFieldResult::kLineEnd;
  }
  if (*cursor == L'\n') {
    ++cursor;
    return TableFieldResult::kLineEnd;
  }
  bool quoted = false;
  while (*cursor) {
    const wchar_t c = *cursor;
    if (c == L'"') {
      quoted = !quoted;
      ++cursor;
      continue;
    }
    if ((c == L'\t' && !quoted) || c == L'\r' || c == L'\n') break;
    field += c;
    ++cursor;
  }
  if (*cursor == L'\t') ++cursor;
  if (field.size() >= kFieldLineEndLength) return TableFieldResult::kLineEnd;
  return TableFieldResult::kField;
}

bool SkipTableLine(const wchar_t*& cursor) {
  if (!cursor) return false;
  while (*cursor && *cursor != L'\n') ++cursor;
  if (!*cursor) return false;
  ++cursor;
  return true;
}

void ParseDescriptionTable(const wchar_t* text) {
  CZTRootObject* root = GetRootObject();
  if (!root || !text) return;
  const wchar_t* cursor = text;
  std::wstring field;
  while (cursor && *cursor) {
    int32_t kind = 0;
    bool last = false;
    CZTObject* definition = nullptr;
    CZTPropertyDef* property = nullptr;
    ZTEnumerator* enumerator = nullptr;
    int32_t number = 0;
    bool skip = false;
    for (int32_t index = 0;; ++index) {
      const TableFieldResult result = ReadTableField(cursor, field);
      if (result == TableFieldResult::kTextEnd) return;
      if (result == TableFieldResult::kLineEnd) break;
      if (skip) continue;
      switch (index) {
        case 0:
          if (field.starts_with(L"//")) {
            skip = true;
            break;
          }
          kind = FieldNumber(field);
          last = kind == -1;
          break;
        case 1:
          if (kind == 1) {
            definition = root->FindClassDefByName(InternField(field), true);
          } else if (kind == 2 || kind == 3) {
            property = root->FindPropertyDefByName(InternField(field), true, true);
            definition = property;
          }
          skip = definition == nullptr;
          break;
        case 2:
          if (kind == 3) number = FieldNumber(field);
          break;
        case 3:
          if (kind == 1) {
            definition->SetDisplayCode(InternField(field));
            auto* classDef = static_cast<CZTClassDef*>(definition);
            CZTClassDef* builtIn = root->GetClassDef(classDef->GetDefinedClassNumber(), false);
            if (builtIn && builtIn != classDef) builtIn->SetDisplayCode(InternField(field));
          } else if (kind == 2) {
            definition->SetDisplayCode(InternField(field));
          } else if (kind == 3) {
            CZTEnumDefinition* enumDef = property->GetEnumDef(false);
            enumerator = enumDef ? enumDef->FindByNumber(number) : nullptr;
            if (enumerator) enumerator->displayText = InternField(field);
            skip = enumerator == nullptr;
          }
          break;
        case 4:
          if (kind == 1 || kind == 2) SetDescription(definition, field);
          else if (kind == 3) enumerator->description = InternField(field);
          break;
        default:
          break;
      }
    }
    if (last) return;
  }
}
