// Lexical rules of expression texts: character classes, the kind table and
// the making of one token from a piece of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/expr/form/expressiontoken.h"

// The kind of a one-character operator, or -1 for a name character.
int CharacterClass(wchar_t c);

// Decimal digit 0-9 (the only digits a number may hold).
inline bool IsExprDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Whether a text has the shape of a number (with an optional unit suffix),
// and the unit its last one or two characters give (kUnitInvalid: none).
bool IsNumberShaped(const std::wstring& text);
uint8_t ReadNumberUnit(const std::wstring& text);

// The token a kind makes on its own (name, precedence, kind; value 0).
ExpressionToken MakeKindToken(int kind);

// Makes a token from a piece of text and appends it to the table; returns its
// index (the table's size before the append).
size_t MakeToken(const std::wstring& text, std::vector<ExpressionToken>& tokens);
