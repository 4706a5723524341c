// Printing of compiled forms: every text of an expression is printed from
// its tokens and layout, in one of the six print styles.
#pragma once

#include <cstdint>
#include <string>

#include "core/expr/form/expressiontoken.h"

class CZTPropertyDef;

// Appends one token in a style. `single` selects the rules of a single-token
// form; `dateOrder` is the order of time literals.
void AppendTokenText(std::wstring& out, const ExpressionToken& token, int32_t style,
                     int32_t dateOrder, bool single);

// Appends a time literal "#...#" for a Time token (the literal as written
// when its value is no printable time).
void AppendTimeLiteral(std::wstring& out, int32_t dateOrder, const ExpressionToken& token,
                       bool single);

// A time literal for a Time token, else the token's name.
void AppendTimeLiteralOrName(std::wstring& out, const ExpressionToken& token, int32_t dateOrder,
                             bool single);

// The name rules that the styles share. The short name: the part after the
// first "_" (the whole name when nothing follows it), else the name trimmed.
std::wstring ShortNameText(const wchar_t* name);
// A display text in apostrophes when it holds a character of the language.
std::wstring QuotedDisplayText(const std::wstring& text);
// Value 1 of a definition's text property; false when unreadable or empty.
bool ReadDefinitionText(const CZTPropertyDef* def, uint32_t propertyId, std::wstring& text);
std::wstring RemoveLineBreaks(const std::wstring& text);
// Whether texts show the property by its definition's current code (the
// reverse-reference properties).
bool UsesDefinitionNameInText(const CZTPropertyDef* def);

// Copies a text into a caller buffer of count characters (count >= 1), cut
// to count-1 characters; returns the terminating NUL.
wchar_t* CopyToBuffer(const std::wstring& text, wchar_t* buffer, int32_t count);
