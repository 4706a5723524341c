// Names in expressions: the context roots (ME, OTHER, INPUT, HOLDER, TARGET,
// PROJECT, WORKSPACE) and property names, resolved against the class in
// which a name is looked up.
#pragma once

#include <cstdint>
#include <string>

#include "core/expr/form/expression_completeform.h"

class CZTPropertyDef;

// The property definition of an id: the open project's, else the root's
// table entry; null for 0xFFFF or none.
CZTPropertyDef* FindExprPropertyDef(uint16_t propertyId);

// How a token's text names a definition: 0 not at all, 1 by its first
// alternative name (DisplayAlias), 2 by its second (DisplayString), 3 by its
// name, 4 by its name without the class prefix.
int MatchPropertyName(const CZTPropertyDef* definition, const ExpressionToken& token);

// Makes a name token a root or a property token. `classId` is searched;
// a miss in `knownClass` (when it fixes a class) records -4 on the form.
// Returns 0 or -26.
int32_t ResolveName(CZTExpression_CompleteForm& form, uint16_t tokenIndex, int32_t classId,
                    int32_t knownClass, int32_t meClass, int32_t otherClass,
                    int32_t holderClass);

// The class in which the name after the `.` at sequence position dotPos is
// looked up; may record -9 (then the ME class is answered).
int32_t PathClass(CZTExpression_CompleteForm& form, size_t dotPos, int32_t meClass,
                  int32_t otherClass, int32_t holderClass);

// Whether a class number fixes a class.
inline bool IsKnownClass(int32_t classId) { return classId != kNoClass && classId != 0; }

// The form's text with "ME." before every property path that starts without
// a root; true when it added any. Names are written as in the short texts.
bool WriteTextWithExplicitMe(const CZTExpression_CompleteForm& form, std::wstring& text);

// Records a compile error unless one is recorded already.
void RecordCompileError(CZTExpression_CompleteForm& form, int32_t code, size_t tokenIndex);
