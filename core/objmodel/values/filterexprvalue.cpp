#include "core/objmodel/values/filterexprvalue.h"

#include <cwchar>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"

FilterExprValue* CloneFilterExprValue(const FilterExprValue& source) {
  auto* copy = new FilterExprValue();
  copy->number = source.number;
  copy->propertyID = source.propertyID;
  copy->field1 = source.field1;
  copy->field2 = source.field2;
  CZTValue::CloneFrom(copy->value, source.value, false);
  return copy;
}

FilterExprValue* FilterExprValue::Clone() const { return CloneFilterExprValue(*this); }

int ReadFilterExprText(FilterExprValue* /*record*/, const wchar_t** cursor, const wchar_t* separators,
                       wchar_t* stop, int32_t /*dateOrder*/) {
  // The token is consumed so that a reader of a list of values moves on.
  wchar_t token[kValueTokenBufferSize];
  const wchar_t found = ReadToken(cursor, separators, token, kValueTokenBufferSize);
  if (stop) *stop = found;
  return kValueTextInvalid;
}

wchar_t* AppendFilterExprText(const FilterExprValue* record, wchar_t* buffer, int32_t dateOrder,
                              int numberFormat) {
  if (!buffer) return nullptr;
  wchar_t* end = buffer + std::wcslen(buffer);
  if (!record) return end;
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  const CZTPropertyDef* def = project ? project->FindPropertyDef(record->propertyID) : nullptr;
  if (!def && root) def = root->GetPropertyDef(record->propertyID, false);
  const InternedString code = def ? def->GetCode() : nullptr;
  std::wstring valueText(kValueTextBufferSize, L'\0');
  FormatValueText(record->value, valueText.data(), dateOrder, numberFormat, 0, 0, 1, 0, 0);
  std::wstring text = code ? code : L"";
  text += L',';
  text += valueText.c_str();
  text += L',';
  text += std::to_wstring(record->number);
  return AppendValueTextClipped(buffer, text);
}
