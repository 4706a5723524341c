// Calls of built-in functions from the interpreter: the descriptor is found
// by name and arity, chosen among functions of one name by the argument
// types, handed its arguments in the form its id requires, and its result
// loaded into the call's operand F.
#pragma once

#include <cstdint>

#include "core/expr/eval/expressionoperand.h"

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;
class IZTInCodeFunctionBase;
struct EvaluationOptions;
struct OperatorContext;

// Codes of the calls (beyond those of exprtypes.h).
inline constexpr int32_t kCallNoFormForArity = -17;
inline constexpr int32_t kCallMissingArgumentSet = -18;
inline constexpr int32_t kCallFunctionFailed = 18;
inline constexpr int32_t kCallNoMatchingTypes = 22;

// `descriptor` is the one the FUNC token holds (null: looked up by F's name).
int32_t CallFunction0(const IZTInCodeFunctionBase* descriptor, ExpressionOperand& result,
                      int32_t formatFlags);
int32_t CallFunction1(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm* form,
                      ExpressionOperand& argument, ExpressionOperand& result, int32_t formatFlags);
int32_t CallFunction2(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm* form,
                      ExpressionOperand& first, ExpressionOperand& second,
                      ExpressionOperand& result, const OperatorContext& context,
                      EvaluationOptions* options);
int32_t CallFunction3(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm* form,
                      ExpressionOperand& first, ExpressionOperand& second,
                      ExpressionOperand& third, ExpressionOperand& result, CZTObject* me,
                      const OperatorContext& context, EvaluationOptions* options);
// `arguments` holds four operands in text order.
int32_t CallFunction4(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm* form,
                      ExpressionOperand* const* arguments, ExpressionOperand& result,
                      const OperatorContext& context, EvaluationOptions* options);
// `arguments` holds six operands in text order.
int32_t CallFunction6(const IZTInCodeFunctionBase* descriptor,
                      ExpressionOperand* const* arguments, ExpressionOperand& result,
                      int32_t formatFlags);

// Exist with two arguments: whether the operand's value exists; with
// checkDefault, a value from the definition's default counts unless it is
// one selected element. Always 0.
int32_t CallExist2(CZTValue& result, const ExpressionOperand& operand, bool checkDefault);

// Argument checks of the overload choice.
bool IsArgumentCompatible(int kind, uint32_t valueType, int32_t declaredType);
int32_t SetMissingArgumentDefault(int32_t declaredType, ExpressionOperand& operand);
// 0 when the arguments suit the function id, 22 when not, -17 for an id
// without a rule for that many arguments.
int32_t CheckArguments(const IZTInCodeFunctionBase& descriptor, ExpressionOperand* const* arguments,
                       int count);
