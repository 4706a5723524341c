// The write step of an assignment: the converted target operand becomes a
// property value and is written as undoable edits with the active change
// set (elements, whole properties, removals, copies between properties).
#pragma once

#include <cstdint>

#include "core/expr/eval/expressionoperand.h"

class CZTExpression_CompleteForm;
class CZTObject;
class CZTSynchroChangeSet;
class CZTValue;

// Codes of the writes (beyond those of exprtypes.h).
inline constexpr int32_t kWriteCopyFailed = 20;
inline constexpr int32_t kWriteEditRefused = -10;
inline constexpr int32_t kWriteTextNotParsed = -32;
inline constexpr int32_t kWriteNoOwner = -33;

// The project's Project_MultiPropAssignExpr (4207) enumerators.
inline constexpr int32_t kMultiPropAssignExpr_DependOnValueType_OldBehaviour = 0;
inline constexpr int32_t kMultiPropAssignExpr_IndependentOfValueType = 1;

// 0, 10 (refused; the evaluation goes on) or -10, -32, -33, -38.
int32_t AssignOperand(CZTExpression_CompleteForm* form, ExpressionOperand& target,
                      ExpressionOperand& value);
// 0, 10 or -33.
int32_t AssignPropertyValue(CZTExpression_CompleteForm* form, ExpressionOperand& target,
                            ExpressionOperand& value, const CZTValue& newValue);
// 0 or 10.
int32_t AssignWholeProperty(ExpressionOperand& target, const CZTValue& newValue);
int32_t AssignPropertyElement(ExpressionOperand& target, const CZTValue& newValue);
bool CopyPropertyValuesSameType(CZTSynchroChangeSet* changeSet, CZTObject* source,
                                CZTObject* target, uint16_t sourceProperty,
                                uint16_t targetProperty);
// 0, 20 or a code of ConvertForAssignment.
int32_t CopyPropertyValuesConverted(ExpressionOperand& target, ExpressionOperand& value);
// Replaces the operand's name by its text with backslash escapes resolved
// (at most 15,998 characters). Always 0.
int32_t UnescapeOperandText(ExpressionOperand& operand);
