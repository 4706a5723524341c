// Calls in expressions: a name followed by `(` becomes `If`, `Format` or a
// built-in function; old function names are mapped; argument counts are
// checked against the registered arities.
#pragma once

#include <cstdint>

#include "core/expr/form/expression_completeform.h"

// Replaces an old function name by its current one (exact comparison).
void MapOldFunctionName(ExpressionToken& token);

// Turns a name token into an IF, FUNCFSTR or FUNC token; records -16 on the
// form for a function the registry does not know.
void MakeCall(CZTExpression_CompleteForm& form, uint16_t tokenIndex);

// The argument countdown a call starts with.
int CallArity(const ExpressionToken& token);

// Replaces a FUNC token's descriptor by the registered function of the same
// name with the given arity; false when there is none.
bool SwitchToArity(ExpressionToken& token, int arity);

// The pass over a compiled form without errors; records its first failure.
void CheckArgumentCounts(CZTExpression_CompleteForm& form);
