// Comparisons where an operand stands for a multi-valued property as a
// whole: against a single operand with a quantifier (every value for the
// orderings, at least one for ==, none for !=), and two lists position by
// position. Undo recording is off while values are read.
#pragma once

#include <cstdint>
#include <string>

#include "core/expr/eval/comparisons.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"

class CZTExpression_CompleteForm;

inline constexpr int32_t kListNoOwner = 13;
inline constexpr int32_t kListsNoOwner = 3;

// The element rule is "value <rule> single" for the orderings and
// "value == single" (EQ: at least one, NE: none). 0 with a Bool result, 13
// when the list has no owner (result untouched), or the scalar answer for a
// list without values.
int32_t CompareValueListWithOperand(CompareOp rule, CZTExpression_CompleteForm* form,
                                    const ExpressionOperand& single, ExpressionOperand& list,
                                    ExpressionOperand& result, const OperatorContext& context);
// 0 with a Bool result, or 3 when either list has no owner.
int32_t CompareValueLists(CompareOp op, const ExpressionOperand& left,
                          const ExpressionOperand& right, ExpressionOperand& result);
// The texts of all values of X when it is a whole multi-valued property,
// each followed by a TAB; X's name when neither or only Y is one; empty
// otherwise.
std::wstring JoinOperandValueTexts(CZTExpression_CompleteForm* form, ExpressionOperand& x,
                                   ExpressionOperand& y, const OperatorContext& context);
