// The short-circuit table of a compiled form: for each `&&` and `||`, the code
// position where its left operand ends, so that the interpreter can skip the
// right operand when the left one decides.
#pragma once

class CZTExpression_CompleteForm;

// Builds the table once per form (while m_shortCircuitStale is set). Code the
// builder cannot follow leaves the table empty: nothing is then skipped.
void BuildShortCircuitTable(CZTExpression_CompleteForm& form);
