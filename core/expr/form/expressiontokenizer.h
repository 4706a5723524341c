// Lexical rules of expression texts: character classes, the kind table and
// the making of one token from a piece of text.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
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
// index (the table's size before the append). The token's name is the text's
// pooled copy.
size_t MakeToken(const std::wstring& text, std::vector<ExpressionToken>& tokens);
// The same with the name given: the text's pooled copy or one a
// TokenTextStore keeps.
size_t MakeToken(const std::wstring& text, InternedString name,
                 std::vector<ExpressionToken>& tokens);

// The texts a compile meets that the string pool does not hold yet, one copy
// of each. A refused compile keeps its tokens' texts here rather than in the
// pool, where every text stays for the life of the process: names that
// resolve to nothing would otherwise pile up there.
class TokenTextStore {
 public:
  // This store's copy of a text the pool does not hold (one per text).
  InternedString Keep(const std::wstring& text);
  // The pooled copy of a name that is one of this store's copies (the pool
  // takes the text now); any other name as it is.
  InternedString Pooled(InternedString name) const;
  bool Empty() const { return texts_.empty(); }

 private:
  std::deque<std::wstring> texts_;  // a deque never moves its elements
  // By text (a text may hold a zero unit, so the view keeps its length),
  // and by copy.
  std::unordered_map<std::wstring_view, InternedString> byText_;
  std::unordered_map<InternedString, const std::wstring*> byCopy_;
};
