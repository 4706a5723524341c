// The functions through which an expression looks at the object model: the
// root's children, class and property definitions, object names, enumerator
// texts, the text of a stored expression, a property's display text and
// value count, validity, and a plain copy of a value.
#include "core/expr/functions/objectmodelfunctions.h"

#include <string>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/valueexchange.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/root/documentdisplaysettings.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

// The property definition's expression that turns each value into its
// display text (INPUT is the value).
constexpr uint32_t kDisplayModifierExpressionProperty = 2462;
constexpr int32_t kObjectModelTextChars = 16000;
// Time spans written in the display form.
constexpr int32_t kObjectModelTimeSpanText = 2;
constexpr wchar_t kValueSeparator[] = L";";

constexpr int32_t kNotFound = -1;

int32_t SetText(CZTValue& out, const std::wstring& text) {
  out.SetSymbol(text.empty() ? CZTStringPool::Empty() : CZTStringPool::Instance().Intern(text.c_str()));
  return 0;
}

// Cleared to type 0 with payload 0: the call's value becomes undefined.
int32_t NotFound(CZTValue& out) {
  out.Reset();
  return kNotFound;
}

int32_t FoundObject(CZTValue& out, CZTObject* object) {
  if (!object) return NotFound(out);
  out.SetObject(object);
  return 0;
}

// Project first, then the root's table; definitions marked deleted are
// still definitions to these functions.
CZTPropertyDef* PropertyDefOf(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetPropertyDef(propertyID, true, true) : nullptr;
}

// The text of a value for display, with the workspace's value-format
// options, the property's time-span unit and its enumeration.
std::wstring FormatForDisplay(const CZTValue& value, uint32_t propertyID, int32_t timeSpanUnit) {
  const PropertyTextSettings settings = WorkspaceValueFormatOptions();
  std::vector<wchar_t> buffer(kObjectModelTextChars, L'\0');
  FormatValueText(value, buffer.data(), settings.dateOrder, settings.decimalMode, propertyID,
                  timeSpanUnit, kObjectModelTimeSpanText, 0, 0);
  buffer.back() = 0;
  return std::wstring(buffer.data());
}

}  // namespace

PropertyTextSettings WorkspaceValueFormatOptions() {
  PropertyTextSettings settings;
  if (GetWorkspaceServices().GetValueFormatOptions(settings.dateOrder, settings.decimalMode)) return settings;
  DocumentDisplaySettings document;
  if (GetDocumentDisplaySettings(document)) {
    settings.dateOrder = document.dateOrder;
    settings.decimalMode = document.decimalMode;
  }
  return settings;
}

bool IsUserPropertyID(uint32_t propertyID) { return propertyID > 49999; }

bool IsEditRightClass(int32_t classID) {
  switch (classID) {
    case 12: case 13: case 14:            // shift, calendar, resource
    case 16: case 17:                     // order, item
    case 28: case 29: case 30: case 31: case 32: case 33:  // process ... change spec
    case 35:                              // resource time
    case 37: case 38: case 39:            // item time, use-instruction and task masters
    case 93: case 94:                     // input and output instruction masters
    case 143:                             // scheduling evaluation result
    case 153:                             // aggregate sales plan
    case 164: case 165:                   // purchase and manufacturing schedule summaries
    case 168:                             // KPI evaluation result
    case 181:                             // holiday
    case 218: case 227: case 251: case 257: case 258: case 259: case 271: case 272: case 273:
      return true;
    default:
      return false;
  }
}

int32_t Func_GetRootChildListString::Invoke(CZTValue& out) {
  std::wstring text;
  if (CZTRootObject* root = GetRootObject()) {
    std::vector<CZTObject*> children;
    root->GetChildList(children);
    for (size_t i = 0; i < children.size(); ++i) {
      if (i > 0) text += L',';
      InternedString code = children[i] ? children[i]->GetCode() : nullptr;
      if (code) text += code;
    }
  }
  return SetText(out, text);
}

int32_t Func_GetPropertyDef1::Invoke(CZTValue& out, int propertyID) {
  return FoundObject(out, PropertyDefOf(static_cast<uint32_t>(propertyID)));
}

int32_t Func_GetPropertyDef2::Invoke(CZTValue& out, InCodeText code) {
  CZTRootObject* root = GetRootObject();
  if (!root) return NotFound(out);
  return FoundObject(out, root->FindPropertyDefByName(CZTStringPool::Instance().Intern(code.c_str()),
                                                      true, true));
}

int32_t Func_GetClassDef1::Invoke(CZTValue& out, int classID) {
  CZTRootObject* root = GetRootObject();
  return FoundObject(out, root ? root->GetClassDef(classID, true) : nullptr);
}

int32_t Func_GetClassDef2::Invoke(CZTValue& out, InCodeText code) {
  CZTRootObject* root = GetRootObject();
  if (!root) return NotFound(out);
  return FoundObject(out, root->FindClassDefByName(CZTStringPool::Instance().Intern(code.c_str()), true));
}

int32_t Func_GetObjectName::Invoke(CZTValue& out, CZTObject* object) {
  out.SetSymbol(ObjectDisplayText(object, 2));
  return 0;
}

int32_t Func_GetEnumName::Invoke(CZTValue& out, int value, uint32_t propertyID, InCodeText text) {
  const CZTPropertyDef* def = PropertyDefOf(propertyID);
  if (def && def->GetValueType() == kValueTypeEnum) {
    out.SetSymbol(EnumValueText(static_cast<uint16_t>(propertyID), value, 2));
    return 0;
  }
  return SetText(out, text);
}

int32_t Func_ExpressionStr::Invoke(CZTValue& out, unsigned propertyID, CZTObject* holder, int) {
  std::wstring text;
  CZTValue value;
  if (holder && holder->GetPropertyValue(propertyID, value, 0)) {
    switch (value.GetType()) {
      case kValueTypeExpression:
        if (const auto* expression = static_cast<const CZTExpression*>(value.GetRecord()))
          text = expression->GetText();
        break;
      case kValueTypeSortExpression:
      case kValueTypeGroupingExpression: {
        const PropertyTextSettings settings = WorkspaceValueFormatOptions();
        std::vector<wchar_t> buffer(kObjectModelTextChars, L'\0');
        AppendValueDisplayText(value, buffer.data(), settings.dateOrder, settings.decimalMode,
                               propertyID, -1, kObjectModelTimeSpanText, 0, 0, 0);
        buffer.back() = 0;
        text = buffer.data();
        break;
      }
      default:
        break;
    }
  }
  return SetText(out, text);
}

int32_t Func_DisplayStr::Invoke(CZTValue& out, unsigned propertyID, InCodeText text,
                                CZTObject* holder) {
  CZTPropertyDef* def = holder ? PropertyDefOf(propertyID) : nullptr;
  if (!def) return SetText(out, text);
  CZTExpression* display = nullptr;
  CZTValue modifier;
  if (def->GetPropertyValue(kDisplayModifierExpressionProperty, modifier, 1) &&
      modifier.GetType() == kValueTypeExpression)
    display = static_cast<CZTExpression*>(modifier.GetRecord());
  const int32_t count = holder->GetValueCount(propertyID);
  if (count <= 0) return SetText(out, text);

  const int32_t timeSpanUnit = def->GetTimeSpanUnit();
  std::wstring joined;
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (!display || !holder->GetPropertyValue(propertyID, value, i)) continue;
    EvaluationOptions options;
    options.inputSource = &value;
    CZTValue shown;
    if (display->EvaluateEx(holder, nullptr, holder, nullptr, shown, &options, 0, true) != 0)
      continue;
    if (i > 1) joined += kValueSeparator;
    joined += FormatForDisplay(shown, propertyID, timeSpanUnit);
  }
  return SetText(out, joined);
}

int32_t Func_PropertyValueCount::Invoke(CZTValue& out, unsigned propertyID, CZTObject* holder) {
  out.SetInt4(holder ? holder->GetValueCount(propertyID) : 0);
  return 0;
}

int32_t Func_ValidProperty::Invoke(CZTValue& out, bool valid) {
  out.SetBool(valid);
  return 0;
}

int32_t Func_Equal::Invoke(CZTValue& out, CZTValue value) {
  const bool idForm = out.IsIdForm();
  out.Reset();
  CZTValue::CloneFrom(out, value, idForm);
  return 0;
}
