// The six comparisons and the power operator. Comparisons take (form, right,
// left, result, context) and answer a Bool result; enumerator names are
// mapped to their numbers on the way.
#pragma once

#include <cstdint>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"

class CZTExpression_CompleteForm;
class CZTPropertyDef;

enum class CompareOp { kGT, kGE, kLT, kLE, kEQ, kNE };

// Classification of a comparison: 1 left whole multi-valued property, 2 both,
// 3 neither, 4 right only, -1 an element index without a property.
int32_t ClassifyComparison(const CZTExpression_CompleteForm* form, ExpressionOperand& left,
                           ExpressionOperand& right);
void MapEnumText(const CZTPropertyDef* definition, ExpressionOperand& operand);
void MapEnumTexts(ExpressionOperand& left, ExpressionOperand& right);
int32_t CompareScalars(CompareOp op, const ExpressionOperand& right, const ExpressionOperand& left,
                       ExpressionOperand& result);
// 0 with a Bool result, -5 for an operator kind (result untouched), 13 (a
// type mismatch, or a list operand without owner) or 3 (two lists, one
// without owner).
int32_t CompareOperands(CompareOp op, const CZTExpression_CompleteForm* form,
                        ExpressionOperand& right, ExpressionOperand& left,
                        ExpressionOperand& result, const OperatorContext& context);
// left ^ right for two numbers; 0, -5 or 13.
int32_t PowerOperands(ExpressionOperand& right, ExpressionOperand& left,
                      ExpressionOperand& result);
