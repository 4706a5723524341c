// What the list functions read of the compiled form they run in: the source
// texts of their per-object arguments, rebuilt from the call's tokens, and
// the class of the objects TARGET stands for inside such an argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CZTExpression_CompleteForm;
struct ExpressionToken;
struct ExpressionTokenRef;
struct OperatorContext;

// The class TARGET answers for anywhere in an argument whose list function
// cannot be told.
inline constexpr uint16_t kTargetClassUnknown = 0xFFFF;
// TARGET in the condition of the resource-load and use-instruction queries.
inline constexpr uint16_t kTargetClassUseInstruction = 24;
// What the "Operation" class text names.
inline constexpr uint16_t kTargetClassWork = 15;

// Whether a name is one of the list functions whose non-first arguments
// are evaluated per object (sums, minima, SetProps, StrProps, ExistIF ...),
// respectively one of the resource-load and use-instruction queries whose
// fourth argument is. Names compare exactly, letter case included.
bool IsObjectListFunctionName(const wchar_t* name);
bool IsUseInstructionQueryName(const wchar_t* name);

// The source form of one token: a defined property name by its definition's
// current code (TARGET paths aside), a time as #%Y/%m/%d %X# in UTC, any
// other token as its own text.
void GetTokenSourceText(const ExpressionTokenRef& token, std::wstring& text);
void GetTokenSourceText(const ExpressionToken& token, std::wstring& text);

// The texts of the arguments of the call at context.tokenIndex, `count` of
// them (2, 3 or 4). Clears texts first; false with nothing appended when
// the context has no call token.
bool GetCallArgumentTexts(const CZTExpression_CompleteForm& form, std::vector<std::wstring>& texts,
                          int count, const OperatorContext& context);
// Fixed-count forms: always exactly two, respectively three texts, an empty
// text where the scan found none. False when the context has no call token.
bool GetCallArgumentTexts2(const CZTExpression_CompleteForm& form,
                           std::vector<std::wstring>& texts, const OperatorContext& context);
bool GetCallArgumentTexts3(const CZTExpression_CompleteForm& form,
                           std::vector<std::wstring>& texts, const OperatorContext& context);
// The texts of the arguments whose numbers (from 1) are listed, in rising
// order; true when a text was found for every number.
bool GetSelectedCallArgumentTexts(const CZTExpression_CompleteForm& form,
                                  std::vector<std::wstring>& texts,
                                  std::vector<int> argumentNumbers, const OperatorContext& context);
// The reading of Sum, Product, ExistIF, SumIF and ProductIF: the first
// argument up to its comma, count - 2 middle arguments up to theirs, and
// the rest of the call up to its closing ")" as the last. Always `count`
// texts (empty where nothing was found); false without a call token.
bool GetInlineCallArgumentTexts(const CZTExpression_CompleteForm& form,
                                std::vector<std::wstring>& texts, int count,
                                const OperatorContext& context);

// The class of the objects TARGET stands for at a position of the form's
// token sequence: a class id, 0 for any class, 0xFFFF when it cannot be
// told; 24 in the condition of a use-instruction query.
uint16_t ResolveTargetClass(const CZTExpression_CompleteForm& form, size_t position);
