// The two print styles that choose how to show a property name by the object
// it is read from: the short names in context (the dispatching view and the
// time chart) and the display names (display texts of values). A name after
// `.` shows its display form only where the object before the `.` allows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CZTExpression_CompleteForm;
struct ExpressionToken;

// Whether the property belongs to every object: one of the usable or
// displayed properties of the class definition of class 0.
bool IsCommonProperty(uint32_t propertyId);

// Whether a property named after `.` may be shown by its display name, given
// the property token before the `.` and the context classes of the print.
bool CanUseDisplayNameAfter(const ExpressionToken& objectToken, uint32_t propertyId,
                            int32_t meClass, int32_t otherClass, int32_t holderClass);

// What names the object that the name at a sequence position is read from.
enum class ObjectTokenKind { kNone, kProperty, kFunction };

// Scans back from a name that follows a `.` over bracketed and parenthesised
// parts to the path element before it; *objectToken is set for a property
// or a call (null otherwise).
ObjectTokenKind FindObjectToken(const CZTExpression_CompleteForm& form, size_t position,
                                const ExpressionToken** objectToken);

// Appends the token at a sequence position of a complete form in style
// kExprTextShortNamesInContext or kExprTextDisplayNames.
void AppendTokenTextInContext(std::wstring& out, const CZTExpression_CompleteForm& form,
                              size_t position, int32_t style, int32_t meClass,
                              int32_t otherClass, int32_t holderClass);

// The same rules for a token printed on its own, with nothing before it.
void AppendTokenTextWithoutContext(std::wstring& out, const ExpressionToken& token, int32_t style,
                                   int32_t dateOrder);
