#include "core/objmodel/values/valuesfromtext.h"

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/objectcodes.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/objects/referencesfromtext.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

namespace {

constexpr uint32_t kEMInstruction = 391;
constexpr uint32_t kEMProcSel = 552;
constexpr uint32_t kEMTaskSel = 554;
constexpr uint32_t kDispatchingDefaultRowHeight = 4228;

// Conversion expressions of a live definition: the inverse transform of a
// virtual property writes the value itself; the display-modifier inverse
// turns the typed text into the text that is stored.
bool HasInverseTransform(CZTPropertyDef* def) {
  if (!def || def->GetStatusFlag() == kDeleted || !def->GetAccessor()) return false;
  return def->GetValueCount(kPropertyDef_VirtualPropertyInverseTransformExpression) > 0 ||
         def->GetAccessor()->GetValueCount(kVExpressionProperty_InverseTransformExpression) > 0;
}

CZTExpression* InverseTransformOf(CZTPropertyDef* def) {
  if (!HasInverseTransform(def)) return nullptr;
  CZTValue held;
  if (!def->GetPropertyValue(kPropertyDef_VirtualPropertyInverseTransformExpression, held, 1))
    def->GetAccessor()->GetPropertyValue(kVExpressionProperty_InverseTransformExpression, held, 1);
  return dynamic_cast<CZTExpression*>(held.GetRecord());
}

CZTExpression* DisplayModifierInverseOf(uint32_t propertyID) {
  if (!HasDisplayModifierInverseTransform(propertyID)) return nullptr;
  CZTValue held;
  LookupPropertyDefinition(propertyID)
      ->GetPropertyValue(kZTOPropertyDef_DisplayModifierInverseTransformExpression, held, 1);
  return dynamic_cast<CZTExpression*>(held.GetRecord());
}

// Evaluates a conversion expression with ME and HOLDER the object and INPUT
// the text; returns the evaluation code (0 when it succeeded).
int32_t EvaluateConversion(CZTExpression* expression, CZTObject* object, const wchar_t* input, CZTValue& result) {
  if (!expression) return -1;  // a definition value that is no expression
  EvaluationOptions options;
  options.inputText = CZTStringPool::Instance().Intern(input ? input : L"");
  return expression->EvaluateEx(object, nullptr, object, nullptr, result, &options, 0, false);
}

// The text of a conversion result, as the parser reads it back.
std::wstring ResultText(const CZTValue& result, const PropertyTextSettings& locale, uint32_t propertyID,
                        int32_t unit) {
  std::wstring buffer(kValueTextBufferSize, L'\0');
  FormatValueText(result, buffer.data(), locale.dateOrder, locale.decimalMode, propertyID, unit, 1, 0, 0);
  return buffer.c_str();
}

int32_t TimeSpanUnitOf(CZTPropertyDef* def) {
  if (!def || def->GetValueType() != kValueTypeTimeSpan) return 0;
  const int32_t unit = def->GetTimeSpanUnit();
  return unit < 0 ? 0 : unit;
}

bool IsCodeCheckedProperty(uint32_t propertyID) {
  return propertyID == kZTOObject_Code || propertyID == kEMInstruction || propertyID == kEMProcSel ||
         propertyID == kEMTaskSel;
}

// Parses one token; for strings the empty text is the empty string, a value.
int32_t Parse(CZTValue& value, const wchar_t** cursor, int32_t kind, wchar_t* stop, const PropertyTextSettings& locale,
              const wchar_t* delimiters, uint32_t propertyID, int32_t unit) {
  const int32_t status = ParseValueText(value, cursor, kind, stop, locale.dateOrder, locale.decimalMode, delimiters,
                                        propertyID, unit);
  if (status == kValueTextEmpty && kind == kValueTypeSymbol) return kValueTextRead;
  return status;
}

bool MultiValued(CZTPropertyDef* def) {
  if (!def) return false;
  return def->GetAccessor() ? def->GetAccessor()->IsMultiValued() : def->IsMultiValued();
}

}  // namespace

bool ValidatePropertyText(const wchar_t* text, uint32_t propertyID, CZTObject* object) {
  if (!text) return false;
  if (propertyID == kObject_CodeDisplayNameOrAlias) propertyID = ResolvePropertyAlias(object, propertyID);
  if (IsCodeCheckedProperty(propertyID)) {
    bool leading = true;
    std::wstring forbidden;
    const int32_t classID = object ? object->GetClassNumber() : kNoClassID;
    if (!CheckObjectCode(classID, text, leading, forbidden)) return false;
    WarnCodeCharacters(object, text);
    return true;
  }
  if (propertyID == kDisplayString || propertyID == kDisplayAlias)
    return std::wcspbrk(text, L"\"'\\") == nullptr;
  if (propertyID == kDispatchingDefaultRowHeight) {
    CZTValue value;
    const wchar_t* cursor = text;
    if (ParseValueText(value, &cursor, kValueTypeInt4, nullptr, 0, 0, L"", propertyID, 0) != kValueTextRead)
      return false;
    return value.GetInt4() >= 1 && value.GetInt4() <= 1000;
  }
  return true;
}

int32_t UndoableSetPropertyFromText(CZTObject* object, uint32_t propertyID, int32_t position,
                                    const wchar_t* text, const PropertyTextSettings& locale,
                                    TValueType valueType, void* reserved, const wchar_t* delimiters,
                                    CZTSynchroChangeSet* changeSet, bool record) {
  if (!object) return -1;
  // Waits for CZTBEasyMasterRow.
  // Meanwhile the object is its own effective object.
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  const bool codeRule = def && def->IsAutoGenerate();
  const bool inverseTransform = HasInverseTransform(def);
  const bool displayModifier = HasDisplayModifierInverseTransform(propertyID);

  if (valueType == kValueTypeObject) {
    std::wstring converted = text ? text : L"";
    if (displayModifier && !inverseTransform) {
      CZTValue result;
      if (EvaluateConversion(DisplayModifierInverseOf(propertyID), object, converted.c_str(), result) != 0)
        return -1;
      converted = ResultText(result, locale, propertyID, 0);
    }
    return UndoableSetObjectReferenceFromText(object, propertyID, position, converted.c_str(), locale, reserved,
                                              delimiters, changeSet, record);
  }

  const int32_t count = GetObjectValueCount(object, propertyID);
  auto removeAtPosition = [&]() {
    if (position <= count) UndoableRemovePropertyValueAt(object, propertyID, position, changeSet, record);
  };

  if (!text) {
    if (inverseTransform) {
      CZTValue result;
      return EvaluateConversion(InverseTransformOf(def), object, L"", result);
    }
    removeAtPosition();
    return kValueTextRead;
  }

  if (!ValidatePropertyText(text, propertyID, object)) return -1;
  if (codeRule) {
    bool leading = true;
    std::wstring forbidden;
    if (!CheckObjectCode(kNoClassID, text, leading, forbidden)) return -1;
  }

  const int32_t unit = TimeSpanUnitOf(def);
  if (!delimiters || (def && def->GetValueType() == kValueTypeSymbol && def->IsNotDelimitBySemicolon()))
    delimiters = L"";

  // A definition's default is first read as a value of the edited
  // definition's own type, so that a default it cannot hold is refused.
  if (propertyID == kZTOPropertyDef_DefaultValue) {
    if (auto* edited = dynamic_cast<CZTPropertyDef*>(object)) {
      CZTValue trial;
      const wchar_t* cursor = text;
      const int32_t status = Parse(trial, &cursor, edited->GetValueType(), nullptr, locale, delimiters,
                                   edited->GetPropertyID(), TimeSpanUnitOf(edited));
      if (status == kValueTextEmpty) {
        removeAtPosition();
        return kValueTextEmpty;
      }
      if (status != kValueTextRead) return status;
    }
  }

  if (inverseTransform) {
    // The expression performs the write itself.
    CZTValue result;
    return EvaluateConversion(InverseTransformOf(def), object, text, result) == 0 ? kValueTextRead : -1;
  }

  CZTValue value;
  std::wstring converted;
  int32_t status;
  if (displayModifier) {
    CZTValue result;
    status = EvaluateConversion(DisplayModifierInverseOf(propertyID), object, text, result);
    if (status == 0) converted = ResultText(result, locale, propertyID, unit);
  }
  if (!displayModifier || status == 0) {
    const wchar_t* cursor = displayModifier ? converted.c_str() : text;
    status = Parse(value, &cursor, valueType, nullptr, locale, delimiters, propertyID, unit);
  }
  if (status == kValueTextRead) {
    bool ok;
    if (position == 0 || position > count)
      ok = UndoablePutPropertyValue(object, propertyID, value, position, changeSet, record);
    else
      ok = UndoableModifyPropertyValue(object, propertyID, value, position, changeSet, record);
    return ok ? kValueTextRead : -1;
  }
  if (status == kValueTextEmpty) {
    removeAtPosition();
    return kValueTextEmpty;
  }
  return status;
}

int32_t UndoableSetPropertyFromTextAs(CZTObject* object, uint32_t propertyID, const wchar_t* text,
                                      const PropertyTextSettings& locale, TValueType valueType,
                                      void* reserved, const wchar_t* separators,
                                      const wchar_t* stopCharacters, CZTSynchroChangeSet* changeSet,
                                      bool record, bool treatAsAutoGenerated, bool skipDisplayModifier) {
  if (!object) return -1;
  if (valueType == kValueTypeObject)
    return UndoableSetObjectReferencesFromText(object, propertyID, text, locale, reserved, separators,
                                               stopCharacters, changeSet, record, treatAsAutoGenerated,
                                               skipDisplayModifier);
  if (!text) text = L"";
  if (!stopCharacters) stopCharacters = L"";
  const int32_t oldCount = GetObjectValueCount(object, propertyID);
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  const bool codeRule = treatAsAutoGenerated;
  const int32_t unit = TimeSpanUnitOf(def);
  std::wstring delimiters =
      (!separators || (def && def->GetValueType() == kValueTypeSymbol && def->IsNotDelimitBySemicolon()))
          ? L""
          : separators;
  delimiters += stopCharacters;
  CZTExpression* displayModifier = skipDisplayModifier ? nullptr : DisplayModifierInverseOf(propertyID);

  std::vector<CZTValue> values;
  int32_t status = kValueTextRead;
  const wchar_t* cursor = text;
  for (;;) {
    CZTValue value;
    wchar_t stop = 0;
    status = Parse(value, &cursor, valueType, &stop, locale, delimiters.c_str(), propertyID, unit);
    if (displayModifier) {
      // Whatever the first read gave: its text goes through the expression,
      // and the expression's result is read instead.
      CZTValue result;
      const std::wstring typed = ResultText(value, locale, propertyID, unit);
      const int32_t code = EvaluateConversion(displayModifier, object, typed.c_str(), result);
      if (code == 0) {
        const std::wstring converted = ResultText(result, locale, propertyID, unit);
        const wchar_t* again = converted.c_str();
        status = Parse(value, &again, valueType, nullptr, locale, L"", propertyID, unit);
      } else {
        status = code;
      }
    }
    if (status == kValueTextRead) {
      bool leading = true;
      std::wstring forbidden;
      if (codeRule && value.GetType() == kValueTypeSymbol &&
          !CheckObjectCode(kNoClassID, value.GetSymbol(), leading, forbidden))
        status = -1;
      else
        values.push_back(std::move(value));
    }
    if (status != kValueTextRead && status != kValueTextEmpty) break;
    if (stop == 0 || !cursor || std::wcschr(stopCharacters, stop)) break;
  }

  if (values.size() >= 2 && !MultiValued(def)) return -1;
  if (status != kValueTextRead && status != kValueTextEmpty) return status;

  bool changed = false;
  const int32_t n = static_cast<int32_t>(values.size());
  for (int32_t i = 1; i <= n; ++i) {
    const bool ok = i <= oldCount
                        ? UndoableModifyPropertyValue(object, propertyID, values[i - 1], i, changeSet, record)
                        : UndoablePutPropertyValue(object, propertyID, values[i - 1], i, changeSet, record);
    if (!ok) return -1;
    changed = true;
  }
  for (int32_t k = n; k < oldCount; ++k) {
    if (!UndoableRemovePropertyValueAt(object, propertyID, n + 1, changeSet, record)) return -1;
    changed = true;
  }
  // A list that ended empty but removed the old values stored its result.
  if (status == kValueTextEmpty && changed) return kValueTextRead;
  return status;
}
