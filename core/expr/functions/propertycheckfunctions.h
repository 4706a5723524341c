// The functions that look at all values of one property, or at plain
// values: comparisons over every value, values joined into one text, and the
// smaller or larger of two values. The parts that need the interpreter's
// argument entries (the operands, with the property reference that produced
// them and the value list of a multi-valued result) are called by the
// interpreter directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CZTExpression_CompleteForm;
class CZTValue;
struct ExpressionOperand;
struct OperatorContext;

// "==" 1, ">" 2, ">=" 3, "<" 4, "<=" 5, "!=" 6 (exact text); -1 otherwise.
int32_t ParseComparisonOperator(const std::wstring& text);

// CheckAllContents over a value list: And (all) answers whether no compared
// value fails, Or whether one passes. -1 without a function registry.
int32_t CheckAllContentsOfValues(CZTValue& result, bool all, const std::wstring& operatorText,
                                 const CZTValue& comparison, const std::vector<CZTValue>& values);

// The display texts of the values joined by the separator, as a Symbol.
void JoinValueListTexts(CZTValue& result, const std::vector<CZTValue>& values,
                        const std::wstring& separator, int32_t formatFlags);

// MinValue and MaxValue over the two argument operands: the smaller (the
// earlier of equal ones) or the larger (the later of equal ones), in its own
// type. 0, or the negative code of the final conversion.
int32_t CallMinValue(CZTExpression_CompleteForm* form, CZTValue& result,
                     const ExpressionOperand& first, const ExpressionOperand& second,
                     const OperatorContext& context);
int32_t CallMaxValue(CZTExpression_CompleteForm* form, CZTValue& result,
                     const ExpressionOperand& first, const ExpressionOperand& second,
                     const OperatorContext& context);
// The order MinValue and MaxValue sort by: the language's "<", else the
// texts in the user's locale, else the value type codes.
bool OperandOrderLess(CZTExpression_CompleteForm* form, const OperatorContext& context,
                      const ExpressionOperand& a, const ExpressionOperand& b);
