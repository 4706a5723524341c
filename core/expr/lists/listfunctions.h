// The bodies of the list functions: each reads its argument texts from the
// compiled form it runs in, turns its first argument into objects and hands
// both to its engine. The call routines run them in place of the registered
// entries, whose Invoke computes nothing.
#pragma once

#include <cstdint>
#include <vector>

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;
struct EvaluationOptions;
struct ExpressionOperand;
struct OperatorContext;

// The objects of a list argument's operand: the objects of a class keyword
// (a text), the Object values of a value list, or the objects a property of
// Object type holds; empty references left out, order kept.
std::vector<CZTObject*> CollectListObjects(const ExpressionOperand& list);

// Bodies; each fills the result and answers 0. Without a call token the
// aggregates answer an empty value.
int32_t CallSum(const CZTExpression_CompleteForm& form, CZTValue& result,
                const ExpressionOperand& list, const OperatorContext& context,
                EvaluationOptions* options);
int32_t CallSumIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                  const ExpressionOperand& list, const OperatorContext& context,
                  EvaluationOptions* options);
int32_t CallProduct(const CZTExpression_CompleteForm& form, CZTValue& result,
                    const ExpressionOperand& list, const OperatorContext& context,
                    EvaluationOptions* options);
int32_t CallProductIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const ExpressionOperand& list, const OperatorContext& context,
                      EvaluationOptions* options);
int32_t CallExistIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                    const ExpressionOperand& list, const OperatorContext& context,
                    EvaluationOptions* options);
int32_t CallMin(const CZTExpression_CompleteForm& form, CZTValue& result,
                const ExpressionOperand& list, const OperatorContext& context,
                EvaluationOptions* options);
int32_t CallMax(const CZTExpression_CompleteForm& form, CZTValue& result,
                const ExpressionOperand& list, const OperatorContext& context,
                EvaluationOptions* options);
int32_t CallMinIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                  const ExpressionOperand& list, const OperatorContext& context,
                  EvaluationOptions* options);
int32_t CallMaxIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                  const ExpressionOperand& list, const OperatorContext& context,
                  EvaluationOptions* options);
int32_t CallMinObject(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const ExpressionOperand& list, const OperatorContext& context,
                      EvaluationOptions* options);
int32_t CallMaxObject(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const ExpressionOperand& list, const OperatorContext& context,
                      EvaluationOptions* options);
int32_t CallMinObjectIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                        const ExpressionOperand& list, const OperatorContext& context,
                        EvaluationOptions* options);
int32_t CallMaxObjectIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                        const ExpressionOperand& list, const OperatorContext& context,
                        EvaluationOptions* options);
int32_t CallSetProps(const CZTExpression_CompleteForm& form, CZTValue& result,
                     const OperatorContext& context, EvaluationOptions* options);
int32_t CallSetPropsIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                       const OperatorContext& context, EvaluationOptions* options);
int32_t CallStrProps3(const CZTExpression_CompleteForm& form, CZTValue& result,
                      const OperatorContext& context, EvaluationOptions* options);
int32_t CallStrPropsIF(const CZTExpression_CompleteForm& form, CZTValue& result,
                       const OperatorContext& context, EvaluationOptions* options);

// Whether the call routines run a list body for the function id with that
// many arguments.
bool IsListFunctionCall(int32_t functionId, int argumentCount);
// Runs the body of the id; `arguments` holds the call's operands in text
// order. -17 for an id without a list body of that arity.
int32_t CallListFunction(int32_t functionId, const CZTExpression_CompleteForm& form,
                         ExpressionOperand* const* arguments, int argumentCount,
                         CZTValue& result, const OperatorContext& context,
                         EvaluationOptions* options);
