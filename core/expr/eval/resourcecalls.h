// The interpreter's call routine of the resource functions (use-instruction
// queries, resource loads, period sums, working time) and of the work and
// item measures: they read their resource, work, times and condition texts
// from the call itself. Their bodies read resources and works, or the
// scheduling load sums, so the business and scheduling layers register a
// routine per function id at start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;
class IZTInCodeFunctionBase;
struct EvaluationOptions;
struct ExpressionOperand;
struct OperatorContext;

// A registered routine: runs the chosen descriptor's function on the call's
// operands (text order, as many as IsResourceFunctionCall admits) and loads
// its value or list into the result operand. Answers as CallResourceFunction.
using ResourceCallRoutine = int32_t (*)(const IZTInCodeFunctionBase& descriptor,
                                        const CZTExpression_CompleteForm* form,
                                        ExpressionOperand* const* arguments,
                                        ExpressionOperand& result, const OperatorContext& context,
                                        EvaluationOptions* options);

// Installed before expressions are evaluated on several threads; a null
// routine takes the registered one away again. Ids outside 0..255 are
// ignored.
void RegisterResourceCallRoutine(int32_t functionId, ResourceCallRoutine routine);
// The registered routine of the id, or null.
ResourceCallRoutine FindResourceCallRoutine(int32_t functionId);

// Whether the call routines hand a call of the function id with that many
// arguments to CallResourceFunction.
bool IsResourceFunctionCall(int32_t functionId, int argumentCount);
// Runs the registered routine of the descriptor's id: 0, 18 when the
// function failed (the result then carries no value), or -17 for an id
// without a form. While no routine is registered for the id the call fails
// as a function without a body does (18).
int32_t CallResourceFunction(const IZTInCodeFunctionBase& descriptor,
                             const CZTExpression_CompleteForm* form,
                             ExpressionOperand* const* arguments, int argumentCount,
                             ExpressionOperand& result, const OperatorContext& context,
                             EvaluationOptions* options);

// What the routines share.
// The result operand of a failed call: reset, without a value.
void MarkResourceCallFailed(ExpressionOperand& result);
// A body's answer (0 or a failure) becomes the call's value or its failure.
int32_t LoadResourceCallValue(int32_t code, const CZTValue& value, ExpressionOperand& result,
                              int32_t formatFlags);
// A list result: the last object is the operand's value, all of them its
// value list; an empty list leaves the operand reset with an empty list.
int32_t LoadResourceCallList(int32_t code, const std::vector<CZTObject*>& objects,
                             ExpressionOperand& result, int32_t formatFlags);
// Argument forms: toward zero with the unset marker outside the 32-bit
// range, or the whole part as the interpreter converts times.
UTime ResourceCallTime(const ExpressionOperand& argument);
int ResourceCallInt(const ExpressionOperand& argument);
UTime ResourceCallWholeTime(const ExpressionOperand& argument);
