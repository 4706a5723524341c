// Property access in evaluation: names and paths read the object model
// through the definition-checked read functions, with element indexes,
// default values, read modes and nested expression values.
#pragma once

#include <cstdint>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;

// Codes of property access.
inline constexpr int32_t kAccessNoValue = 2;
inline constexpr int32_t kAccessNoBase = 3;
inline constexpr int32_t kAccessNoRoot = 4;
inline constexpr int32_t kAccessNotName = 8;
inline constexpr int32_t kAccessBadIndex = 13;
inline constexpr int32_t kAccessNestedBusy = 21;
inline constexpr int32_t kAccessRightNotName = -21;
inline constexpr int32_t kAccessNotObjectProperty = -23;

// Read modes are 1, 2 or 3; the typed members mark theirs with this bit, so
// that the one loader serves both and names objects and enumerators by mode.
inline constexpr int32_t kReadModeTyped = 0x100;

int32_t ReadOperandProperty(ExpressionOperand& operand, CZTObject* object, CZTValue& value,
                            int32_t index);
int32_t ReadOperandPropertyByCode(ExpressionOperand& operand, CZTObject* object, CZTValue& value,
                                  InternedString code);
int32_t LoadPropertyValueIntoOperand(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                                     CZTValue& value, CZTObject* contextObject, int32_t readMode,
                                     int32_t formatFlags);
int32_t LoadPropertyValueIntoOperandTyped(CZTExpression_CompleteForm* form,
                                          ExpressionOperand& operand, CZTValue& value,
                                          CZTObject* contextObject, int32_t readMode,
                                          int32_t formatFlags);
// The loader for callers without a complete form (the simplified form):
// nested expression values are evaluated when evaluateNested is set.
int32_t LoadPropertyValueIntoOperandEx(bool evaluateNested, ExpressionOperand& operand,
                                       CZTValue& value, CZTObject* contextObject,
                                       int32_t readMode, int32_t formatFlags);
// Whether a PROP operand is a plain name read from ME: no root word and no
// TARGET, INPUT or WORKSPACE path.
inline bool IsPlainNameOperand(const ExpressionOperand& operand) {
  constexpr uint8_t kNamedRoots = kRootME | kRootOTHER | kRootHOLDER | kRootPROJECT;
  constexpr uint8_t kNamedPaths = kPathTARGET | kPathINPUT | kPathWORKSPACE;
  return (operand.rootFlags & (kNamedRoots | kRootFromContext)) == kRootFromContext &&
         !(operand.pathFlags & kNamedPaths);
}
// ResolveOperand of a PROP operand that is a plain name (answers 6).
int32_t ResolvePlainName(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                         CZTObject* me, int32_t readMode, int32_t formatFlags);
// Resolves a PROP operand in place; answers the case met (8: not a PROP).
int32_t ResolveOperand(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                       CZTObject* me, CZTObject* other, CZTObject* holder, CZTObject* target,
                       int32_t readMode, int32_t formatFlags, const InputContext* input);
int32_t EvaluateMemberAccess(CZTExpression_CompleteForm* form, ExpressionOperand& left,
                             ExpressionOperand& right, ExpressionOperand& result, CZTObject* me,
                             CZTObject* other, CZTObject* holder, CZTObject* target,
                             int32_t readMode, int32_t formatFlags);
int32_t EvaluateIndexedMemberAccess(CZTExpression_CompleteForm* form, ExpressionOperand& base,
                                    ExpressionOperand& member, ExpressionOperand& index,
                                    ExpressionOperand& result, CZTObject* me, CZTObject* other,
                                    CZTObject* holder, CZTObject* target, int32_t readMode,
                                    int32_t formatFlags);
int32_t EvaluateIndexAccess(CZTExpression_CompleteForm* form, ExpressionOperand& base,
                            ExpressionOperand& index, ExpressionOperand& result, CZTObject* me,
                            int32_t readMode, int32_t formatFlags);

// The DOT of the list evaluation: left becomes a list of objects and right
// gets one element per value of its property on each of them, in order;
// result is a copy of right with those elements.
int32_t EvaluateMemberAccessList(CZTExpression_CompleteForm* form, ExpressionOperand& left,
                                 ExpressionOperand& right, ExpressionOperand& result,
                                 CZTObject* me, CZTObject* other, CZTObject* holder,
                                 CZTObject* target, int32_t formatFlags);
// Appends to the operand's elements one loaded element per value of its
// property of the object (one element for a property without values).
int32_t ReadPropertyIntoOperandList(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                                    CZTObject* object, int32_t formatFlags);

// The typed members: read mode handed to the loaders, no TARGET object.
int32_t ResolveOperandTyped(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                            CZTObject* me, CZTObject* other, CZTObject* holder, int32_t readMode,
                            int32_t formatFlags, const InputContext* input);
int32_t EvaluateMemberAccessTyped(CZTExpression_CompleteForm* form, ExpressionOperand& left,
                                  ExpressionOperand& right, ExpressionOperand& result,
                                  CZTObject* me, CZTObject* other, CZTObject* holder,
                                  int32_t readMode, int32_t formatFlags);
int32_t EvaluateIndexedMemberAccessTyped(CZTExpression_CompleteForm* form,
                                         ExpressionOperand& base, ExpressionOperand& member,
                                         ExpressionOperand& index, ExpressionOperand& result,
                                         CZTObject* me, CZTObject* other, CZTObject* holder,
                                         int32_t readMode, int32_t formatFlags);
int32_t EvaluateIndexAccessTyped(CZTExpression_CompleteForm* form, ExpressionOperand& base,
                                 ExpressionOperand& index, ExpressionOperand& result,
                                 CZTObject* me, int32_t readMode, int32_t formatFlags);
