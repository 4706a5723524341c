#include "core/expr/lists/listengines.h"

#include <cfloat>
#include <memory>
#include <utility>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/ztexpression.h"
#include "core/expr/handle/ztexpression_text.h"
#include "core/expr/lists/classkeywords.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

// Per-object evaluations format as the list functions always have.
constexpr int32_t kPerObjectFormatFlags = 1;

bool ConditionHolds(CZTExpression* condition, CZTObject* object, const OperatorContext* context,
                    EvaluationOptions* options) {
  CZTValue value;
  return EvaluateForObject(condition, object, context, options, value) == 0 && value.ToBool();
}

// An optional condition and the text it guards: the condition takes the
// first per-object pool, the text the second, or the first without one.
struct ConditionalText {
  ConditionalText(const std::wstring* conditionText, const std::wstring& valueText)
      : condition(conditionText ? std::make_unique<PooledExpressionText>(
                                      kCompiledTextRoleFirstText, *conditionText)
                                : nullptr),
        text(conditionText ? kCompiledTextRoleSecondText : kCompiledTextRoleFirstText,
             valueText) {}
  bool Holds(CZTObject* object, const OperatorContext* context,
             EvaluationOptions* options) const {
    return !condition || ConditionHolds(condition->Get(), object, context, options);
  }
  std::unique_ptr<PooledExpressionText> condition;
  PooledExpressionText text;
};

// Whether a Min/Max candidate counts: a set value, and for an object
// reference one that designates an object.
bool IsCandidate(const CZTValue& value) {
  if (!value.IsSet()) return false;
  return value.GetType() != kValueTypeObject || value.GetObject() != nullptr;
}

template <class Fold>
double FoldNumbers(const std::vector<CZTObject*>& objects, const std::wstring* conditionText,
                   const std::wstring& valueText, const OperatorContext* context,
                   EvaluationOptions* options, double start, Fold fold) {
  const ConditionalText value(conditionText, valueText);
  double total = start;
  for (CZTObject* object : objects) {
    if (!object) continue;
    if (!value.Holds(object, context, options)) continue;
    CZTValue result;
    if (EvaluateForObject(value.text.Get(), object, context, options, result) != 0) continue;
    const double number = ValueToNumber(result);
    if (number != DBL_MAX) total = fold(total, number);
  }
  return total;
}

void MinMax(const std::vector<CZTObject*>& objects, const std::wstring* conditionText,
            const std::wstring& valueText, const OperatorContext* context,
            EvaluationOptions* options, CZTValue& bestValue, CZTObject*& bestObject, bool isMin) {
  const ConditionalText value(conditionText, valueText);
  // Texts order in the open workspace's locale (the user's without one).
  const ZTLocaleID locale = GetWorkspaceServices().GetLocaleID();
  CZTValue best;
  CZTObject* chosen = nullptr;
  for (CZTObject* object : objects) {
    if (!object) continue;
    if (!value.Holds(object, context, options)) continue;
    CZTValue result;
    if (EvaluateForObject(value.text.Get(), object, context, options, result) != 0) continue;
    if (!IsCandidate(result)) continue;
    // Strict orderings: among equal values the first object keeps its place.
    const bool replaces = !chosen || (isMin ? CZTValue::Greater(best, result, locale)
                                            : CZTValue::Less(best, result, locale));
    if (!replaces) continue;
    best.Reset();
    CZTValue::CloneFrom(best, result, false);
    chosen = object;
  }
  bestValue.Reset();
  if (chosen) CZTValue::CloneFrom(bestValue, best, false);
  bestObject = chosen;
}

// The display text of one StrProps value.
std::wstring ValueText(const CZTValue& value, const OperatorContext* context,
                       const EvaluationOptions* options) {
  if (value.GetType() == kValueTypeExpression) {
    const auto* expression = dynamic_cast<const CZTExpression*>(value.GetRecord());
    return expression ? expression->GetText() : std::wstring();
  }
  const uint16_t propertyId = options ? options->resultPropertyId : kNoProperty;
  InternedString text = ValueDisplayText(value, propertyId, context ? context->formatFlags : 0);
  return text ? std::wstring(text) : std::wstring();
}

// The text of a separator written as one string literal, without its
// quotes; false when the separator is anything else.
bool LiteralSeparator(const CZTExpression* separator, std::wstring& text) {
  if (!separator || separator->GetCodeLength() != 1) return false;
  ExpressionTokenRef ref;
  if (separator->GetTokenRef(0, ref) != 0) return false;
  const ExpressionToken* token = ref.Get();
  if (!token || token->kind != TokenKind::STRING || !token->name) return false;
  const std::wstring quoted = token->name;
  text = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::wstring();
  return true;
}

InternedString JoinTexts(const std::wstring& listText, const std::wstring* conditionText,
                         const std::wstring& valueText, const std::wstring& separatorText,
                         const OperatorContext* context, EvaluationOptions* options) {
  if (!context) return CZTStringPool::Empty();
  PooledExpressionText list(kCompiledTextRoleListText, listText);
  std::unique_ptr<PooledExpressionText> condition;
  if (conditionText)
    condition = std::make_unique<PooledExpressionText>(kCompiledTextRoleFirstText, *conditionText);
  PooledExpressionText value(kCompiledTextRoleFirstText, valueText);
  PooledExpressionText separator(kCompiledTextRoleSecondText, separatorText);
  std::vector<CZTObject*> objects;
  if (list.Get()) EvaluateToObjectList(objects, *list.Get(), *context, options);
  std::wstring fixed;
  const bool literal = LiteralSeparator(separator.Get(), fixed);
  std::wstring joined;
  std::wstring lastSeparator = fixed;
  for (CZTObject* object : objects) {
    if (!object) continue;
    if (!literal) {
      CZTValue result;
      if (EvaluateForObject(separator.Get(), object, context, options, result) == 0)
        lastSeparator = ValueText(result, context, options);
    }
    CZTValue result;
    if (EvaluateForObject(value.Get(), object, context, options, result) != 0) continue;
    if (condition && !ConditionHolds(condition->Get(), object, context, options)) continue;
    joined += ValueText(result, context, options);
    joined += lastSeparator;
  }
  if (!lastSeparator.empty() && joined.size() > lastSeparator.size() &&
      joined.compare(joined.size() - lastSeparator.size(), lastSeparator.size(), lastSeparator) ==
          0)
    joined.resize(joined.size() - lastSeparator.size());
  return CZTStringPool::Instance().Intern(joined.c_str());
}

bool AssignOverList(const std::wstring& listText, const std::wstring* conditionText,
                    const std::wstring& assignmentText, const OperatorContext* context,
                    EvaluationOptions* options) {
  if (!context) return false;
  PooledExpressionText list(kCompiledTextRoleListText, listText);
  const ConditionalText assignment(conditionText, assignmentText);
  std::vector<CZTObject*> objects;
  if (list.Get()) EvaluateToObjectList(objects, *list.Get(), *context, options);
  bool allDone = true;
  for (CZTObject* object : objects) {
    if (!object) {
      allDone = false;
      continue;
    }
    if (!assignment.Holds(object, context, options)) continue;
    CZTValue result;
    if (EvaluateForObject(assignment.text.Get(), object, context, options, result) != 0)
      allDone = false;
  }
  return allDone;
}

}  // namespace

double ValueToNumber(const CZTValue& value) {
  switch (value.GetType()) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
      return value.GetInt4();
    case kValueTypeFloat8:
      return value.GetFloat8();
    case kValueTypeUint4:
      return value.GetUint4();
    case kValueTypeBool:
      return value.GetBool() ? 1.0 : 0.0;
    case kValueTypeTimeExprTime: {
      const auto* term = static_cast<const TimeExprTime*>(value.GetRecord());
      return term ? term->Time : DBL_MAX;
    }
    default:
      return DBL_MAX;
  }
}

PooledExpressionText::PooledExpressionText(int32_t role, const std::wstring& text)
    : m_role(role) {
  CompiledTextPool* pool = SelectCompiledTextPool(role);
  if (!pool) return;
  bool found = false;
  CompiledTextSlot& slot = AcquireCompiledText(*pool, text, found, m_index);
  if (!slot.expression) slot.expression = std::make_unique<CZTExpression>();
  if (!found) {
    slot.expression->CompileText(text);
    slot.text = text;
    // Settle the form once now, so that its uses for every object and later
    // calls evaluate it without compiling again.
    slot.expression->PrepareForUse();
  }
  m_expression = slot.expression.get();
}

PooledExpressionText::~PooledExpressionText() { ReleaseCompiledText(m_role, m_index); }

int32_t EvaluateForObject(CZTExpression* expression, CZTObject* object,
                          const OperatorContext* context, EvaluationOptions* options,
                          CZTValue& value) {
  value.Reset();
  if (!expression) return kExprErrNoForm;
  return expression->EvaluateEx(context ? context->me : nullptr,
                                context ? context->other : nullptr,
                                context ? context->holder : nullptr, object, value, options,
                                kPerObjectFormatFlags, false);
}

double SumOverObjects(const std::vector<CZTObject*>& objects, const std::wstring& valueText,
                      const OperatorContext* context, EvaluationOptions* options) {
  return FoldNumbers(objects, nullptr, valueText, context, options, 0.0,
                     [](double a, double b) { return a + b; });
}

double SumOverObjectsIF(const std::vector<CZTObject*>& objects, const std::wstring& conditionText,
                        const std::wstring& valueText, const OperatorContext* context,
                        EvaluationOptions* options) {
  return FoldNumbers(objects, &conditionText, valueText, context, options, 0.0,
                     [](double a, double b) { return a + b; });
}

double ProductOverObjects(const std::vector<CZTObject*>& objects, const std::wstring& valueText,
                          const OperatorContext* context, EvaluationOptions* options) {
  return FoldNumbers(objects, nullptr, valueText, context, options, 1.0,
                     [](double a, double b) { return a * b; });
}

double ProductOverObjectsIF(const std::vector<CZTObject*>& objects,
                            const std::wstring& conditionText, const std::wstring& valueText,
                            const OperatorContext* context, EvaluationOptions* options) {
  return FoldNumbers(objects, &conditionText, valueText, context, options, 1.0,
                     [](double a, double b) { return a * b; });
}

void MinMaxOverObjects(const std::vector<CZTObject*>& objects, const std::wstring& valueText,
                       const OperatorContext* context, EvaluationOptions* options,
                       CZTValue& bestValue, CZTObject*& bestObject, bool isMin) {
  MinMax(objects, nullptr, valueText, context, options, bestValue, bestObject, isMin);
}

void MinMaxOverObjectsIF(const std::vector<CZTObject*>& objects,
                         const std::wstring& conditionText, const std::wstring& valueText,
                         const OperatorContext* context, EvaluationOptions* options,
                         CZTValue& bestValue, CZTObject*& bestObject, bool isMin) {
  MinMax(objects, &conditionText, valueText, context, options, bestValue, bestObject, isMin);
}

bool ExistOverObjectsIF(const std::vector<CZTObject*>& objects, const std::wstring& conditionText,
                        const OperatorContext* context, EvaluationOptions* options) {
  PooledExpressionText condition(kCompiledTextRoleFirstText, conditionText);
  for (CZTObject* object : objects)
    if (object && ConditionHolds(condition.Get(), object, context, options)) return true;
  return false;
}

void EvaluateToObjectList(std::vector<CZTObject*>& objects, CZTExpression& list,
                          const OperatorContext& context, EvaluationOptions* options) {
  EvaluationOptions own;
  own.suppressWrites = options && options->suppressWrites;
  CZTValue value;
  const int32_t code = list.EvaluateEx(context.me, context.other, context.holder, nullptr, value,
                                       &own, kPerObjectFormatFlags, false);
  const auto append = [&objects](const CZTValue& entry) {
    if (entry.GetType() != kValueTypeObject) return;
    if (CZTObject* object = entry.GetObject()) objects.push_back(object);
  };
  const int32_t length = list.GetCodeLength();
  if (length == 1 && code == 0 && value.GetType() == kValueTypeSymbol &&
      CollectClassKeywordObjects(value.GetSymbol(), objects))
    return;
  ExpressionTokenRef last;
  const ExpressionToken* lastToken =
      length > 0 && list.GetTokenRef(length - 1, last) == 0 ? last.Get() : nullptr;
  if (lastToken && lastToken->kind == TokenKind::RBRACKET &&
      value.GetType() == kValueTypeObject) {
    append(value);
    return;
  }
  if (code != 0) return;
  if (own.resultOwner && own.resultPropertyId != kNoProperty) {
    std::vector<CZTValue> values;
    own.resultOwner->GetPropertyValues(own.resultPropertyId, values);
    for (const CZTValue& entry : values) append(entry);
    return;
  }
  if (own.resultValues) {
    for (const CZTValue& entry : *own.resultValues) append(entry);
    return;
  }
  append(value);
}

bool SetPropsOverList(const std::wstring& listText, const std::wstring& assignmentText,
                      const OperatorContext* context, EvaluationOptions* options) {
  return AssignOverList(listText, nullptr, assignmentText, context, options);
}

bool SetPropsOverListIF(const std::wstring& listText, const std::wstring& conditionText,
                        const std::wstring& assignmentText, const OperatorContext* context,
                        EvaluationOptions* options) {
  return AssignOverList(listText, &conditionText, assignmentText, context, options);
}

InternedString StrPropsOverList(const std::wstring& listText, const std::wstring& valueText,
                                const std::wstring& separatorText, const OperatorContext* context,
                                EvaluationOptions* options) {
  return JoinTexts(listText, nullptr, valueText, separatorText, context, options);
}

InternedString StrPropsOverListIF(const std::wstring& listText, const std::wstring& conditionText,
                                  const std::wstring& valueText, const std::wstring& separatorText,
                                  const OperatorContext* context, EvaluationOptions* options) {
  return JoinTexts(listText, &conditionText, valueText, separatorText, context, options);
}
