// Property value checks and joins: CheckAllContents_And/_Or over every value
// of a property, StrProps joining a property's values, and MinValue and
// MaxValue choosing between two values of any type.
#include "core/expr/functions/propertycheckfunctions.h"

#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include "core/expr/eval/comparisons.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/objectmodelfunctions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"
#include "platform/collate.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/localedata.h"

namespace {

constexpr int32_t kPropertyCheckTextChars = 16000;
// Enumerators as their alias, else their display text: the string display
// method while no workspace chooses another.
constexpr int32_t kStringDisplayMethod = 2;
constexpr int32_t kPropertyCheckTimeSpanText = 2;
constexpr uint8_t kPathDefaultValue = 0x40;

enum ComparisonOperator : int32_t {
  kOpEqual = 1,
  kOpGreater = 2,
  kOpGreaterOrEqual = 3,
  kOpLess = 4,
  kOpLessOrEqual = 5,
  kOpNotEqual = 6,
};

bool HasFunctionRegistry() {
  CZTRootObject* root = GetRootObject();
  return root && root->GetInCodeFunctionRegistry();
}

InternedString Interned(const std::wstring& text) {
  return text.empty() ? CZTStringPool::Empty() : CZTStringPool::Instance().Intern(text.c_str());
}

std::wstring EditText(const CZTValue& value, uint32_t propertyID) {
  const PropertyTextSettings settings = WorkspaceValueFormatOptions();
  std::vector<wchar_t> buffer(kPropertyCheckTextChars, L'\0');
  FormatValueText(value, buffer.data(), settings.dateOrder, settings.decimalMode, propertyID, -1,
                  kPropertyCheckTimeSpanText, 0, 0);
  buffer.back() = 0;
  return std::wstring(buffer.data());
}

// The display text of one value: an expression by its source text, an
// enumerator by the string display method, the rest by the value-text rules.
std::wstring DisplayText(const CZTValue& value, uint32_t propertyID, int32_t timeSpanUnit,
                         int32_t timeSpanTextKind) {
  switch (value.GetType()) {
    case kValueTypeExpression: {
      const auto* expression = static_cast<const CZTExpression*>(value.GetRecord());
      return expression ? expression->GetText() : std::wstring();
    }
    case kValueTypeEnum:
      if (propertyID != kNoProperty) {
        InternedString text = EnumValueText(static_cast<uint16_t>(propertyID), value.GetInt4(),
                                            GetWorkspaceServices().GetStringDisplayMethod(kStringDisplayMethod));
        return text ? std::wstring(text) : std::wstring();
      }
      break;
    default:
      break;
  }
  const PropertyTextSettings settings = WorkspaceValueFormatOptions();
  std::vector<wchar_t> buffer(kPropertyCheckTextChars, L'\0');
  FormatStructuredDisplayText(value, buffer.data(), buffer.size(), settings.dateOrder,
                              settings.decimalMode, propertyID, timeSpanUnit, timeSpanTextKind, 0, 0,
                              0);
  buffer.back() = 0;
  return std::wstring(buffer.data());
}

// --- CheckAllContents ---

// A value as the comparisons see it: a number, a pooled text, or nothing.
struct Comparand {
  enum Kind { kNone, kNumber, kText } kind = kNone;
  double number = 0;
  InternedString text = nullptr;
};

Comparand NumberComparand(double number) {
  Comparand c;
  c.kind = Comparand::kNumber;
  c.number = number;
  return c;
}

Comparand TextComparand(InternedString text) {
  Comparand c;
  c.kind = Comparand::kText;
  c.text = text ? text : CZTStringPool::Empty();
  return c;
}

// enumProperty: the property whose enumeration names an Enum value; kNoProperty
// writes Enum values through the value-text rules instead.
Comparand Classify(const CZTValue& value, uint32_t enumProperty) {
  switch (value.GetType()) {
    case kValueTypeNotSpecified:
      return Comparand();
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan:
      return NumberComparand(value.GetInt4());
    case kValueTypeFloat8:
      return NumberComparand(value.GetFloat8());
    case kValueTypeUint4:
      return NumberComparand(value.GetUint4());
    case kValueTypeBool:
      return NumberComparand(value.GetBool() ? 1.0 : 0.0);
    case kValueTypeTimeExprTime: {
      const auto* term = static_cast<const TimeExprTime*>(value.GetRecord());
      return NumberComparand(term ? term->Time : kTimeNotSet);
    }
    case kValueTypeEnum:
      if (enumProperty != kNoProperty)
        return TextComparand(EnumValueText(static_cast<uint16_t>(enumProperty), value.GetInt4(),
                                           GetWorkspaceServices().GetStringDisplayMethod(kStringDisplayMethod)));
      break;
    case kValueTypeObject: {
      CZTObject* object = value.GetObject();
      InternedString code = object ? object->GetCode() : nullptr;
      return TextComparand(code);
    }
    default:
      break;
  }
  return TextComparand(Interned(EditText(value, enumProperty)));
}

// Whether "value <op> comparison" holds; false when the two cannot be
// compared (skipped is set then).
bool Holds(int32_t op, const Comparand& value, const Comparand& comparison, bool& skipped) {
  skipped = value.kind == Comparand::kNone || value.kind != comparison.kind;
  if (skipped) return false;
  int order = 0;
  if (value.kind == Comparand::kNumber) {
    order = value.number < comparison.number ? -1 : value.number > comparison.number ? 1 : 0;
  } else if (op == kOpEqual || op == kOpNotEqual) {
    order = value.text == comparison.text ? 0 : 1;
  } else {
    const InternedCodeLess less;
    order = less(value.text, comparison.text) ? -1 : less(comparison.text, value.text) ? 1 : 0;
  }
  switch (op) {
    case kOpEqual: return order == 0;
    case kOpGreater: return order > 0;
    case kOpGreaterOrEqual: return order >= 0;
    case kOpLess: return order < 0;
    case kOpLessOrEqual: return order <= 0;
    case kOpNotEqual: return order != 0;
    default: return false;
  }
}

// Walks the comparands in order: And stops at the first failure, Or at the
// first success. Values that cannot be compared are passed over.
class ContentCheck {
 public:
  ContentCheck(bool all, const std::wstring& operatorText, const Comparand& comparison)
      : all_(all), op_(ParseComparisonOperator(operatorText)), comparison_(comparison) {}

  // False once the answer is known.
  bool Take(const Comparand& value) {
    if (op_ < 0 || comparison_.kind == Comparand::kNone) return false;
    bool skipped = false;
    const bool holds = Holds(op_, value, comparison_, skipped);
    if (skipped) return true;
    if (all_ && !holds) {
      decided_ = true;
      return false;
    }
    if (!all_ && holds) {
      decided_ = true;
      return false;
    }
    return true;
  }
  // And: TRUE unless a value failed; Or: TRUE when one passed.
  bool Answer() const { return all_ ? !decided_ : decided_; }
  bool Pointless() const { return op_ < 0 || comparison_.kind == Comparand::kNone; }

 private:
  bool all_;
  int32_t op_;
  Comparand comparison_;
  bool decided_ = false;
};

int32_t CheckAllContentsOfProperty(CZTValue& out, bool all, int propertyID,
                                   const InCodeText& operatorText, const CZTValue& comparison,
                                   CZTObject* object) {
  if (!HasFunctionRegistry()) return -1;
  const uint32_t id = static_cast<uint32_t>(propertyID);
  ContentCheck check(all, operatorText, Classify(comparison, id));
  if (object && !check.Pointless()) {
    const int32_t count = object->GetValueCount(id);
    for (int32_t i = 1; i <= count; ++i) {
      CZTValue value;
      if (!object->GetPropertyValue(id, value, i)) continue;
      Comparand c;
      if (value.GetType() == kValueTypeExpression) {
        auto* expression = static_cast<CZTExpression*>(value.GetRecord());
        CZTValue evaluated;
        if (!expression ||
            expression->EvaluateEx(object, nullptr, object, nullptr, evaluated, nullptr, 0, true) != 0)
          continue;
        c = Classify(evaluated, id);
      } else {
        c = Classify(value, id);
      }
      if (!check.Take(c)) break;
    }
  }
  out.SetBool(check.Answer());
  return 0;
}

// --- MinValue / MaxValue ---

bool IsMultiValuedPropertyId(uint16_t propertyId) {
  const CZTPropertyDef* def = propertyId == kNoProperty ? nullptr : FindExprPropertyDef(propertyId);
  if (!def) return false;
  if (const CZTVirtualProperty* accessor = def->GetAccessor()) return accessor->IsMultiValued();
  return def->IsMultiValued();
}

void Detach(ExpressionOperand& operand) {
  operand.owner = nullptr;
  operand.propertyId = kNoProperty;
  operand.index = -1;
  operand.values.reset();
}

std::vector<std::wstring> SplitTextAtSemicolons(const wchar_t* text) {
  std::vector<std::wstring> pieces;
  std::wstring piece;
  for (const wchar_t* c = text ? text : L""; *c; ++c) {
    if (*c == L';') {
      pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece.push_back(*c);
    }
  }
  pieces.push_back(std::move(piece));
  return pieces;
}

// The operand of one value read from a property, by the operand's own type.
void LoadSingleValueIntoOperand(ExpressionOperand& operand, const CZTValue& value,
                                const std::wstring& text) {
  operand.name = Interned(text);
  operand.object = nullptr;
  switch (operand.valueType) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
    case kValueTypeFloat8: case kValueTypeUint4: case kValueTypeBool: case kValueTypeColor: {
      double number = 0;
      ValueAsDouble(value, number);
      operand.kind = TokenKind::NUM;
      operand.number = number;
      break;
    }
    case kValueTypeEnum:
      operand.kind = TokenKind::STRING;
      operand.number = value.GetInt4();
      break;
    case kValueTypeObject:
      operand.kind = TokenKind::STRING;
      operand.object = value.GetObject();
      break;
    default:
      operand.kind = TokenKind::STRING;
      operand.valueType = kValueTypeSymbol;
      break;
  }
}

// A property operand stands for its last value when it holds several; a
// copy of a multi-valued property's operand no longer refers to it.
ExpressionOperand ExpandOperandForValueChoice(const ExpressionOperand& operand) {
  ExpressionOperand copy;
  CopyOperand(copy, operand);
  if (!operand.owner) return copy;
  int32_t count = 0;
  if (operand.values) count = static_cast<int32_t>(operand.values->size());
  else if (!(operand.pathFlags & kPathDefaultValue))
    count = operand.owner->GetValueCount(operand.propertyId);
  const bool multi = IsMultiValuedPropertyId(operand.propertyId);
  if (count >= 2 && operand.valueType != kValueTypeSymbol) {
    const std::vector<std::wstring> pieces = SplitTextAtSemicolons(operand.name);
    CZTValue last;
    if (static_cast<int32_t>(pieces.size()) == count &&
        operand.owner->GetPropertyValue(operand.propertyId, last, count)) {
      Detach(copy);
      LoadSingleValueIntoOperand(copy, last, pieces.back());
      return copy;
    }
  }
  if (multi) Detach(copy);
  return copy;
}

int32_t CallValueChoice(bool largest, CZTExpression_CompleteForm* form, CZTValue& result,
                        const ExpressionOperand& first, const ExpressionOperand& second,
                        const OperatorContext& context) {
  std::vector<ExpressionOperand> entries;
  for (const ExpressionOperand* argument : {&first, &second}) {
    ExpressionOperand expanded = ExpandOperandForValueChoice(*argument);
    const bool noName = !expanded.name || !*expanded.name;
    if (expanded.valueType == 0 && noName) continue;
    entries.push_back(std::move(expanded));
  }
  // A stable insertion sort: it stays within bounds whatever the order says
  // about mixed types.
  for (size_t i = 1; i < entries.size(); ++i) {
    for (size_t j = i; j > 0 && OperandOrderLess(form, context, entries[j], entries[j - 1]); --j)
      std::swap(entries[j], entries[j - 1]);
  }
  const ExpressionOperand& answer =
      entries.empty() ? first : (largest ? entries.back() : entries.front());
  ExpressionOperand copy;
  CopyOperand(copy, answer);
  result.Reset();
  const int32_t code = OperandToValue(copy, result, false);
  return code < 0 ? code : 0;
}

}  // namespace

int32_t ParseComparisonOperator(const std::wstring& text) {
  if (text == L"==") return kOpEqual;
  if (text == L">") return kOpGreater;
  if (text == L">=") return kOpGreaterOrEqual;
  if (text == L"<") return kOpLess;
  if (text == L"<=") return kOpLessOrEqual;
  if (text == L"!=") return kOpNotEqual;
  return -1;
}

int32_t Func_CheckAllContents_Or::Invoke(CZTValue& out, int propertyID, InCodeText operatorText,
                                         CZTValue comparison, CZTObject* object) {
  return CheckAllContentsOfProperty(out, false, propertyID, operatorText, comparison, object);
}

int32_t Func_CheckAllContents_And::Invoke(CZTValue& out, int propertyID, InCodeText operatorText,
                                          CZTValue comparison, CZTObject* object) {
  return CheckAllContentsOfProperty(out, true, propertyID, operatorText, comparison, object);
}

int32_t CheckAllContentsOfValues(CZTValue& result, bool all, const std::wstring& operatorText,
                                 const CZTValue& comparison, const std::vector<CZTValue>& values) {
  if (!HasFunctionRegistry()) return -1;
  ContentCheck check(all, operatorText, Classify(comparison, kNoProperty));
  if (!check.Pointless()) {
    for (const CZTValue& value : values)
      if (!check.Take(Classify(value, kNoProperty))) break;
  }
  result.SetBool(check.Answer());
  return 0;
}

int32_t Func_StrProps1::Invoke(CZTValue& out, int propertyID, InCodeText separator,
                               CZTObject* owner, int index, InCodeCallContext) {
  const uint32_t id = static_cast<uint32_t>(propertyID);
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def = root && owner ? root->GetPropertyDef(id, true, true) : nullptr;
  std::wstring text;
  if (def) {
    const int32_t unit = def->GetTimeSpanUnit();
    std::vector<CZTValue> values;
    if (owner->GetPropertyValues(id, values) && !values.empty()) {
      const int32_t n = static_cast<int32_t>(values.size());
      if (index < -1) {
        for (int32_t i = 0; i < n; ++i) {
          if (i > 0) text += separator;
          text += DisplayText(values[static_cast<size_t>(i)], id, unit, kPropertyCheckTimeSpanText);
        }
      } else if (index == -1) {
        text = DisplayText(values.back(), id, unit, kPropertyCheckTimeSpanText);
      } else if (index < n) {
        text = DisplayText(values[static_cast<size_t>(index)], id, unit, kPropertyCheckTimeSpanText);
      }
    } else if (const CZTValue* fallback = def->GetDefaultValue()) {
      text = DisplayText(*fallback, id, unit, kPropertyCheckTimeSpanText);
    }
  }
  out.SetSymbol(Interned(text));
  return 0;
}

void JoinValueListTexts(CZTValue& result, const std::vector<CZTValue>& values,
                        const std::wstring& separator, int32_t formatFlags) {
  std::wstring text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += separator;
    text += DisplayText(values[i], kNoProperty, -1, formatFlags);
  }
  result.SetSymbol(Interned(text));
}

bool OperandOrderLess(CZTExpression_CompleteForm* form, const OperatorContext& context,
                      const ExpressionOperand& a, const ExpressionOperand& b) {
  ExpressionOperand left, right, answer;
  CopyOperand(left, a);
  CopyOperand(right, b);
  if (CompareOperands(CompareOp::kLT, form, right, left, answer, context) == 0)
    return answer.number == 1.0;
  const std::wstring_view ta = a.name.Text() ? a.name.Text() : L"";
  const std::wstring_view tb = b.name.Text() ? b.name.Text() : L"";
  if (a.valueType == b.valueType || ta != tb)
    return zt::CompareStringLocale(zt::GetUserLocale(), 0, ta, tb) < 0;
  return a.valueType < b.valueType;
}

int32_t CallMinValue(CZTExpression_CompleteForm* form, CZTValue& result,
                     const ExpressionOperand& first, const ExpressionOperand& second,
                     const OperatorContext& context) {
  return CallValueChoice(false, form, result, first, second, context);
}

int32_t CallMaxValue(CZTExpression_CompleteForm* form, CZTValue& result,
                     const ExpressionOperand& first, const ExpressionOperand& second,
                     const OperatorContext& context) {
  return CallValueChoice(true, form, result, first, second, context);
}
