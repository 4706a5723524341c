// Value exchange of the evaluation with values and of property reads: an
// operand into a result value keeping integer payloads (a holiday's date
// becomes its time, an operand without value is an error), and a read value
// into an operand named by the evaluation's text mode.
#pragma once

#include <cstdint>

#include "core/expr/eval/expressionoperand.h"

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;

inline constexpr int32_t kExchangeNoValue = -9;

// 0, -9 (the operand has no value; it becomes a VALUE operand) or -38 (a
// text of 8,000 UTF-16 units or more was cut; the cut value is made). The
// form is not read.
int32_t OperandToValueWithValues(const CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                                 CZTValue& value);
// False for a null value (operand unchanged). Text mode 3 codes, 1 display
// codes, 2 display aliases; any other mode leaves object and enumerator
// names as they are.
bool LoadValueIntoOperandForRead(const CZTValue* value, ExpressionOperand& operand,
                                 int32_t textMode, int32_t formatFlags);

// The text of an object by kind: 2 its alias, else as 1; 1 its display
// string, else as 0; 0 its code; line breaks removed; empty for null.
InternedString ObjectDisplayText(CZTObject* object, int32_t kind);
// Text-mode to display-kind mapping (1 -> 1, 2 -> 2, 3 -> 0); -1 otherwise.
inline int32_t DisplayKindOfTextMode(int32_t textMode) {
  switch (textMode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 0;
    default: return -1;
  }
}
