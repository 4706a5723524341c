#include "core/expr/lists/listfunctions.h"

#include <string>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/lists/classkeywords.h"
#include "core/expr/lists/listarguments.h"
#include "core/expr/lists/listengines.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kNoListBody = -17;

// The registration ids of the list functions.
enum ListFunctionId : int32_t {
  kIdSum = 65, kIdSumIF = 66, kIdMin = 71, kIdMinIF = 72, kIdMinObject = 73,
  kIdMinObjectIF = 74, kIdMax = 76, kIdMaxIF = 77, kIdMaxObject = 78, kIdMaxObjectIF = 79,
  kIdProduct = 99, kIdProductIF = 100, kIdSetProps = 107, kIdSetPropsIF = 108,
  kIdStrProps3 = 110, kIdStrPropsIF = 111, kIdExistIF = 136,
};

void AppendObjectsOfValues(const std::vector<CZTValue>& values, std::vector<CZTObject*>& out) {
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeObject)
      if (CZTObject* object = value.GetObject()) out.push_back(object);
}

// The number bodies: the value (and condition) texts read inline.
using NumberEngine = double (*)(const std::vector<CZTObject*>&, const std::wstring&,
                                const OperatorContext*, EvaluationOptions*);
using NumberEngineIF = double (*)(const std::vector<CZTObject*>&, const std::wstring&,
                                  const std::wstring&, const OperatorContext*,
                                  EvaluationOptions*);

int32_t NumberBody(const CZTExpression_CompleteForm& form, CZTValue& result,
                   const ExpressionOperand& list, const OperatorContext& context,
                   EvaluationOptions* options, NumberEngine engine) {
  result.Reset();
  std::vector<std::wstring> texts;
  if (!GetInlineCallArgumentTexts(form, texts, 2, context)) return 0;
  result.SetFloat8(engine(CollectListObjects(list), texts[1], &context, options));
  return 0;
}

int32_t NumberBodyIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                     const ExpressionOperand& list, const OperatorContext& context,
                     EvaluationOptions* options, NumberEngineIF engine) {
  result.Reset();
  std::vector<std::wstring> texts;
  if (!GetInlineCallArgumentTexts(form, texts, 3, context)) return 0;
  result.SetFloat8(engine(CollectListObjects(list), texts[1], texts[2], &context, options));
  return 0;
}

// The Min/Max bodies; withCondition reads three texts, objectResult answers
// the chosen object instead of its value.
int32_t MinMaxBody(const CZTExpression_CompleteForm& form, CZTValue& result,
                   const ExpressionOperand& list, const OperatorContext& context,
                   EvaluationOptions* options, bool isMin, bool withCondition,
                   bool objectResult) {
  result.Reset();
  std::vector<std::wstring> texts;
  const bool called = withCondition ? GetCallArgumentTexts3(form, texts, context)
                                    : GetCallArgumentTexts2(form, texts, context);
  if (!called) return 0;
  CZTValue best;
  CZTObject* bestObject = nullptr;
  if (withCondition)
    MinMaxOverObjectsIF(CollectListObjects(list), texts[1], texts[2], &context, options, best,
                        bestObject, isMin);
  else
    MinMaxOverObjects(CollectListObjects(list), texts[1], &context, options, best, bestObject,
                      isMin);
  if (objectResult) {
    if (bestObject) result.SetObject(bestObject);
  } else {
    result = std::move(best);
  }
  return 0;
}

// The list-text bodies read every argument; a call without its token has
// no texts and so no objects.
std::vector<std::wstring> AllTexts(const CZTExpression_CompleteForm& form, int count,
                                   const OperatorContext& context, bool& called) {
  std::vector<std::wstring> texts;
  called = GetCallArgumentTexts(form, texts, count, context);
  texts.resize(static_cast<size_t>(count));
  return texts;
}

}  // namespace

std::vector<CZTObject*> CollectListObjects(const ExpressionOperand& list) {
  std::vector<CZTObject*> objects;
  if (list.valueType == kValueTypeSymbol && list.name) {
    std::wstring text = list.name.Text();
    if (text.size() >= 2 && text.front() == L'\'' && text.back() == L'\'')
      text = text.substr(1, text.size() - 2);
    if (CollectClassKeywordObjects(CZTStringPool::Instance().Intern(text.c_str()), objects))
      return objects;
    objects.clear();
  }
  if (list.values) {
    AppendObjectsOfValues(*list.values, objects);
    return objects;
  }
  if (list.owner && list.propertyId != kNoProperty) {
    const CZTPropertyDef* def = FindExprPropertyDef(list.propertyId);
    if (def && def->GetValueType() == kValueTypeObject) {
      std::vector<CZTValue> values;
      list.owner->GetPropertyValues(list.propertyId, values);
      AppendObjectsOfValues(values, objects);
    }
  }
  return objects;
}

int32_t CallSum(const CZTExpression_CompleteForm& form, CZTValue& result,
                const ExpressionOperand& list, const OperatorContext& context,
                EvaluationOptions* options) {
  return NumberBody(form, result, list, context, options, &SumOverObjects);
}

int32_t CallSumIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                  const ExpressionOperand& list, const OperatorContext& context,
                  EvaluationOptions* options) {
  return NumberBodyIF(form, result, list, context, options, &SumOverObjectsIF);
}

int32_t CallProduct(const CZTExpression_CompleteForm& form, CZTValue& result,
                    const ExpressionOperand& list, const OperatorContext& context,
                    EvaluationOptions* options) {
  return NumberBody(form, result, list, context, options, &ProductOverObjects);
}

int32_t CallProductIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const ExpressionOperand& list, const OperatorContext& context,
                      EvaluationOptions* options) {
  return NumberBodyIF(form, result, list, context, options, &ProductOverObjectsIF);
}

int32_t CallExistIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                    const ExpressionOperand& list, const OperatorContext& context,
                    EvaluationOptions* options) {
  result.Reset();
  std::vector<std::wstring> texts;
  if (!GetInlineCallArgumentTexts(form, texts, 2, context)) return 0;
  result.SetBool(ExistOverObjectsIF(CollectListObjects(list), texts[1], &context, options));
  return 0;
}

int32_t CallMin(const CZTExpression_CompleteForm& form, CZTValue& result,
                const ExpressionOperand& list, const OperatorContext& context,
                EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, true, false, false);
}

int32_t CallMax(const CZTExpression_CompleteForm& form, CZTValue& result,
                const ExpressionOperand& list, const OperatorContext& context,
                EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, false, false, false);
}

int32_t CallMinIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                  const ExpressionOperand& list, const OperatorContext& context,
                  EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, true, true, false);
}

int32_t CallMaxIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                  const ExpressionOperand& list, const OperatorContext& context,
                  EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, false, true, false);
}

int32_t CallMinObject(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const ExpressionOperand& list, const OperatorContext& context,
                      EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, true, false, true);
}

int32_t CallMaxObject(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const ExpressionOperand& list, const OperatorContext& context,
                      EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, false, false, true);
}

int32_t CallMinObjectIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                        const ExpressionOperand& list, const OperatorContext& context,
                        EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, true, true, true);
}

int32_t CallMaxObjectIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                        const ExpressionOperand& list, const OperatorContext& context,
                        EvaluationOptions* options) {
  return MinMaxBody(form, result, list, context, options, false, true, true);
}

int32_t CallSetProps(const CZTExpression_CompleteForm& form, CZTValue& result,
                     const OperatorContext& context, EvaluationOptions* options) {
  bool called = false;
  const std::vector<std::wstring> texts = AllTexts(form, 2, context, called);
  result.Reset();
  result.SetBool(called && SetPropsOverList(texts[0], texts[1], &context, options));
  return 0;
}

int32_t CallSetPropsIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                       const OperatorContext& context, EvaluationOptions* options) {
  bool called = false;
  const std::vector<std::wstring> texts = AllTexts(form, 3, context, called);
  result.Reset();
  result.SetBool(called && SetPropsOverListIF(texts[0], texts[1], texts[2], &context, options));
  return 0;
}

int32_t CallStrProps3(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const OperatorContext& context, EvaluationOptions* options) {
  bool called = false;
  const std::vector<std::wstring> texts = AllTexts(form, 3, context, called);
  result.Reset();
  result.SetSymbol(called ? StrPropsOverList(texts[0], texts[1], texts[2], &context, options)
                          : CZTStringPool::Empty());
  return 0;
}

int32_t CallStrPropsIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                       const OperatorContext& context, EvaluationOptions* options) {
  bool called = false;
  const std::vector<std::wstring> texts = AllTexts(form, 4, context, called);
  result.Reset();
  result.SetSymbol(called ? StrPropsOverListIF(texts[0], texts[1], texts[2], texts[3], &context,
                                               options)
                          : CZTStringPool::Empty());
  return 0;
}

bool IsListFunctionCall(int32_t functionId, int argumentCount) {
  switch (argumentCount) {
    case 2:
      return functionId == kIdSum || functionId == kIdMin || functionId == kIdMinObject ||
             functionId == kIdMax || functionId == kIdMaxObject || functionId == kIdProduct ||
             functionId == kIdSetProps || functionId == kIdExistIF;
    case 3:
      return functionId == kIdSumIF || functionId == kIdMinIF || functionId == kIdMinObjectIF ||
             functionId == kIdMaxIF || functionId == kIdMaxObjectIF ||
             functionId == kIdProductIF || functionId == kIdSetPropsIF ||
             functionId == kIdStrProps3;
    case 4:
      return functionId == kIdStrPropsIF;
    default:
      return false;
  }
}

int32_t CallListFunction(int32_t functionId, const CZTExpression_CompleteForm& form,
                         ExpressionOperand* const* arguments, int argumentCount,
                         CZTValue& result, const OperatorContext& context,
                         EvaluationOptions* options) {
  if (!IsListFunctionCall(functionId, argumentCount) || !arguments || !arguments[0])
    return kNoListBody;
  const ExpressionOperand& list = *arguments[0];
  switch (functionId) {
    case kIdSum: return CallSum(form, result, list, context, options);
    case kIdSumIF: return CallSumIF(form, result, list, context, options);
    case kIdProduct: return CallProduct(form, result, list, context, options);
    case kIdProductIF: return CallProductIF(form, result, list, context, options);
    case kIdMin: return CallMin(form, result, list, context, options);
    case kIdMinIF: return CallMinIF(form, result, list, context, options);
    case kIdMax: return CallMax(form, result, list, context, options);
    case kIdMaxIF: return CallMaxIF(form, result, list, context, options);
    case kIdMinObject: return CallMinObject(form, result, list, context, options);
    case kIdMinObjectIF: return CallMinObjectIF(form, result, list, context, options);
    case kIdMaxObject: return CallMaxObject(form, result, list, context, options);
    case kIdMaxObjectIF: return CallMaxObjectIF(form, result, list, context, options);
    case kIdExistIF: return CallExistIF(form, result, list, context, options);
    case kIdSetProps: return CallSetProps(form, result, context, options);
    case kIdSetPropsIF: return CallSetPropsIF(form, result, context, options);
    case kIdStrProps3: return CallStrProps3(form, result, context, options);
    case kIdStrPropsIF: return CallStrPropsIF(form, result, context, options);
    default: return kNoListBody;
  }
}
