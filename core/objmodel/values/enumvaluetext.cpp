// Enumerator texts of Enum values: the token reader and the writers, by an
// enumeration definition or by the one of a property's definition.
#include "core/objmodel/values/valuetokens.h"

#include <climits>
#include <cwchar>

#include "core/objmodel/values/valuehelpers.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

const CZTEnumDefinition* EnumDefinitionOfProperty(uint32_t propertyID, bool& hasDefinition) {
  hasDefinition = false;
  CZTRootObject* root = GetRootObject();
  if (!root) return nullptr;
  CZTPropertyDef* definition = root->GetPropertyDef(propertyID);
  if (!definition) return nullptr;
  hasDefinition = true;
  return definition->GetEnumDef(false);
}

using value_helpers::EndOf;

}  // namespace

void ReadEnumToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                   const CZTEnumDefinition* definition) {
  out = TokenReadResult{};
  if (stop) *stop = 0;
  if (!cursor || !*cursor || !delimiters) return;
  wchar_t token[kValueTokenBufferSize];
  const wchar_t found = ReadToken(cursor, delimiters, token, kValueTokenBufferSize);
  if (stop) *stop = found;
  if (token[0] == 0) {
    out = {kValueTextEmpty, INT_MAX};
    return;
  }
  const ZTEnumerator* enumerator = definition ? definition->FindByName(token, true) : nullptr;
  if (!enumerator) {
    out = {kValueTextInvalid, INT_MAX};
    return;
  }
  out = {kValueTextRead, enumerator->number};
}

void ReadEnumTokenForProperty(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters,
                              wchar_t* stop, uint32_t propertyID) {
  out = TokenReadResult{};
  if (stop) *stop = 0;
  bool hasDefinition = false;
  const CZTEnumDefinition* enumeration = EnumDefinitionOfProperty(propertyID, hasDefinition);
  if (!hasDefinition) {
    out = {kValueTextInvalid, INT_MAX};
    return;
  }
  if (!cursor || !*cursor || !delimiters) {
    out = {kValueTextRead, INT_MAX};
    return;
  }
  // Without an enumeration no text names an enumerator: refuse it rather
  // than answer "read" with a number nobody typed.
  ReadEnumToken(out, cursor, delimiters, stop, enumeration);
}

wchar_t* AppendEnumText(const CZTEnum& enumerator, wchar_t* buffer, const CZTEnumDefinition* definition,
                        bool longName) {
  if (!buffer) return nullptr;
  const int32_t number = enumerator.GetNumber();
  if (number == INT_MAX || !definition) return EndOf(buffer);
  const ZTEnumerator* entry = definition->FindByNumberLinear(number);
  if (!entry) return EndOf(buffer);
  InternedString text = longName && entry->longName && *entry->longName ? entry->longName : entry->name;
  return AppendValueTextClipped(buffer, text ? text : L"");
}

wchar_t* AppendEnumTextForProperty(const CZTEnum& enumerator, wchar_t* buffer, uint32_t propertyID,
                                   bool longName) {
  if (!buffer) return nullptr;
  bool hasDefinition = false;
  const CZTEnumDefinition* enumeration = EnumDefinitionOfProperty(propertyID, hasDefinition);
  return AppendEnumText(enumerator, buffer, enumeration, longName);
}

