// Small services around expressions for the views and the standard contents:
// whether an expression needs parentheses before it is joined with another by
// an operator, comparing expressions by their text, and the number in a name
// made of a prefix and a number (spec names).
#pragma once

#include <cstdint>

class CZTExpression;

// Binding strength of an operator token kind; higher binds tighter, -1 for
// kinds that are no operator.
int32_t OperatorPrecedence(int32_t tokenKind);

// Whether the expression holds an operator that binds less tightly than the
// joining operator; false without an expression or for an empty one.
bool NeedsParentheses(const CZTExpression* expression, int32_t joiningTokenKind);

// Exact (case-sensitive) comparisons of expression texts in storage form.
// Two missing expressions are equal; a missing one equals no present one.
bool ExpressionTextsEqual(const CZTExpression* first, const CZTExpression* second);
bool ExpressionTextEquals(const CZTExpression* expression, const wchar_t* text);

// The number 1..999 after the prefix (case-sensitive), else -1.
int32_t ParseNumberedName(const wchar_t* text, const wchar_t* prefix);
