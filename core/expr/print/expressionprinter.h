// Printing of compiled forms: every text of an expression is printed from
// its tokens and layout, in one of the six print styles.
#pragma once

#include <cstdint>
#include <string>

#include "core/expr/form/expressiontoken.h"

// Appends one token in a style. `single` selects the rules of a single-token
// form; `dateOrder` is the order of time literals.
void AppendTokenText(std::wstring& out, const ExpressionToken& token, int32_t style,
                     int32_t dateOrder, bool single);

// Appends a time literal "#...#" for a Time token (the literal as written
// when its value is no printable time).
void AppendTimeLiteral(std::wstring& out, int32_t dateOrder, const ExpressionToken& token,
                       bool single);

// Copies a text into a caller buffer of count characters (count >= 1), cut
// to count-1 characters; returns the terminating NUL.
wchar_t* CopyToBuffer(const std::wstring& text, wchar_t* buffer, int32_t count);
