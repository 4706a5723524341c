// Arithmetic, logical, bitwise and text operators, and the value conversion
// of the assignment. Binary routines take (right, left, result); the result
// arrives reset. 0 success, 13 an error result (NOVALUE) the evaluation goes
// on with, negative codes stop the evaluation.
#pragma once

#include <cstdint>

#include "core/expr/eval/expressionoperand.h"

inline constexpr int32_t kOperatorTypeMismatch = 13;
inline constexpr int32_t kOperatorNotNumber = 15;
inline constexpr int32_t kOperatorDeleteValue = 24;
inline constexpr int32_t kOperatorDivisionByZero = -8;

int32_t AddOperands(ExpressionOperand& right, ExpressionOperand& left, ExpressionOperand& result);
int32_t SubtractOperands(ExpressionOperand& right, ExpressionOperand& left,
                         ExpressionOperand& result);
int32_t MultiplyOperands(ExpressionOperand& right, ExpressionOperand& left,
                         ExpressionOperand& result);
int32_t DivideOperands(ExpressionOperand& right, ExpressionOperand& left,
                       ExpressionOperand& result);
int32_t ModuloOperands(ExpressionOperand& right, ExpressionOperand& left,
                       ExpressionOperand& result);
int32_t AndOperands(const ExpressionOperand& right, const ExpressionOperand& left,
                    ExpressionOperand& result);
int32_t OrOperands(const ExpressionOperand& right, const ExpressionOperand& left,
                   ExpressionOperand& result);
int32_t BitAndOperands(ExpressionOperand& right, ExpressionOperand& left,
                       ExpressionOperand& result);
int32_t BitOrOperands(ExpressionOperand& right, ExpressionOperand& left,
                      ExpressionOperand& result);
int32_t NegateOperand(ExpressionOperand& operand, ExpressionOperand& result);
int32_t NotOperand(ExpressionOperand& operand, ExpressionOperand& result);
// Converts the value for the target's property: 0, 2 (unknown property or
// unfitting value), 13, 24 (the value deletes the property's value) or -5.
int32_t ConvertForAssignment(ExpressionOperand& value, ExpressionOperand& target);

// Result builders shared with the comparisons.
void SetBoolResult(ExpressionOperand& result, bool value);
int32_t SetErrorResult(ExpressionOperand& result);
