#include "core/expr/form/expressiontokenizer.h"

#include <cwchar>

#include "platform/collate.h"

namespace {

InternedString Pool(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

struct KindEntry {
  int kind;
  const wchar_t* name;
  uint8_t precedence;
};

const KindEntry kKindTable[] = {
    {TokenKind::PLUS, L"+", 40},        {TokenKind::MINUS, L"-", 40},
    {TokenKind::MUL, L"*", 50},         {TokenKind::DIV, L"/", 50},
    {TokenKind::LPAREN, L"(", 255},     {TokenKind::RPAREN, L")", 255},
    {TokenKind::NUM, L"NUM", 255},      {TokenKind::PROP, L"PROP", 255},
    {TokenKind::FUNC, L"FUNC", 255},    {TokenKind::UTIME, L"UTIME", 255},
    {TokenKind::AND, L"&&", 10},        {TokenKind::OR, L"||", 9},
    {TokenKind::GT, L">", 30},          {TokenKind::GE, L">=", 30},
    {TokenKind::LT, L"<", 30},          {TokenKind::LE, L"<=", 30},
    {TokenKind::STRING, L"STRING", 255}, {TokenKind::EQ, L"==", 30},
    {TokenKind::NE, L"!=", 30},         {TokenKind::POW, L"^", 60},
    {TokenKind::ASSIGN, L"=", 5},       {TokenKind::NOT, L"!", 60},
    {TokenKind::BITAND, L"&", 20},      {TokenKind::BITOR, L"|", 20},
    {TokenKind::HASH, L"#", 255},       {TokenKind::QUOTE, L"'", 255},
    {TokenKind::COMMA, L",", 0},        {TokenKind::IF, L"IF", 60},
    {TokenKind::NEG, L"~", 60},         {TokenKind::DOT, L".", 70},
    {TokenKind::LBRACKET, L"[", 255},   {TokenKind::RBRACKET, L"]", 255},
    {TokenKind::FUNCFSTR, L"FUNCFSTR", 255}, {TokenKind::MOD, L"%", 50},
    {TokenKind::DELETE, L"DELETE", 255}, {TokenKind::SWITCH, L"SWITCH", 60},
    {TokenKind::BRANCH, L"", 255},      {TokenKind::LINEBREAK, L"\\", 255},
};

// Operator and keyword texts of two or more characters.
int KeywordKind(const std::wstring& text) {
  static const struct { const wchar_t* text; int kind; } kWords[] = {
      {L"&&", TokenKind::AND}, {L"||", TokenKind::OR},    {L">=", TokenKind::GE},
      {L"<=", TokenKind::LE},  {L"==", TokenKind::EQ},    {L"!=", TokenKind::NE},
      {L"NUM", TokenKind::NUM}, {L"PROP", TokenKind::PROP}, {L"UTIME", TokenKind::UTIME},
      {L"STRING", TokenKind::STRING}, {L"DELETE", TokenKind::DELETE}};
  for (const auto& w : kWords)
    if (text == w.text) return w.kind;
  return -1;
}

bool IsLetter(wchar_t c) { return !IsExprDigit(c) && c != L'.'; }

bool EndsWithMonth(const std::wstring& text) {
  if (text.size() < 5) return false;
  return zt::ToUpperText(std::wstring_view(text).substr(text.size() - 5)) == L"MONTH";
}

// Digits and at most one dot.
bool IsDigitsAndDot(std::wstring_view text) {
  int dots = 0;
  for (wchar_t c : text) {
    if (c == L'.') {
      if (++dots > 1) return false;
    } else if (!IsExprDigit(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int CharacterClass(wchar_t c) {
  switch (c) {
    case L'+': return TokenKind::PLUS;
    case L'-': return TokenKind::MINUS;
    case L'*': return TokenKind::MUL;
    case L'/': return TokenKind::DIV;
    case L'(': return TokenKind::LPAREN;
    case L')': return TokenKind::RPAREN;
    case L'>': return TokenKind::GT;
    case L'<': return TokenKind::LT;
    case L'^': return TokenKind::POW;
    case L'=': return TokenKind::ASSIGN;
    case L'!': return TokenKind::NOT;
    case L'&': return TokenKind::BITAND;
    case L'|': return TokenKind::BITOR;
    case L'#': return TokenKind::HASH;
    case L'\'': return TokenKind::QUOTE;
    case L',': return TokenKind::COMMA;
    case L'~': return TokenKind::NEG;
    case L'.': return TokenKind::DOT;
    case L'[': return TokenKind::LBRACKET;
    case L']': return TokenKind::RBRACKET;
    case L'%': return TokenKind::MOD;
    case L'\\': return TokenKind::LINEBREAK;
    default: return -1;
  }
}

bool IsNumberShaped(const std::wstring& text) {
  const size_t n = text.size();
  if (n == 0) return false;
  if (n == 1) return IsExprDigit(text[0]) || text[0] == L'.';
  if (n == 2) return !(text[0] == L'.' && text[1] == L'.') && !IsLetter(text[0]);
  const wchar_t a = text[n - 2], b = text[n - 1];
  if (IsLetter(a) && IsLetter(b) && n > 5 && EndsWithMonth(text))
    return IsDigitsAndDot(std::wstring_view(text).substr(0, n - 5));
  if (text.find(L'.') != text.rfind(L'.')) return false;  // at most one dot
  for (size_t i = 0; i + 2 < n; ++i)
    if (!IsExprDigit(text[i]) && text[i] != L'.') return false;
  if (a == L'.' && b == L'.') return false;
  if (IsLetter(a) && (b == L'.' || IsExprDigit(b))) return false;
  return true;
}

uint8_t ReadNumberUnit(const std::wstring& text) {
  const size_t n = text.size();
  if (n == 0) return kUnitInvalid;
  const wchar_t last = text[n - 1];
  if (IsExprDigit(last)) return kUnitNone;
  if (last == L'.') return kUnitInvalid;
  if (EndsWithMonth(text)) return kUnitMonths;
  const wchar_t u = zt::ToUpperChar(last);
  if (n >= 2 && IsLetter(text[n - 2])) {
    const wchar_t p = zt::ToUpperChar(text[n - 2]);
    if (p == L'S' && u == L'P') return kUnitSP;
    if (p == L'M' && u == L'P') return kUnitMP;
    if (p == L'H' && u == L'P') return kUnitHP;
    if (p == L'P' && u == L'S') return kUnitPS;
    if (p == L'P' && u == L'M') return kUnitPM;
    if (p == L'P' && u == L'H') return kUnitPH;
    if (p == L'P' && u == L'P') return kUnitPP;
    return kUnitInvalid;
  }
  switch (u) {
    case L'S': return kUnitSeconds;
    case L'M': return kUnitMinutes;
    case L'H': return kUnitHours;
    case L'D': return kUnitDays;
    case L'W': return kUnitWeeks;
    case L'P': return kUnitP;
    default: return kUnitInvalid;
  }
}

ExpressionToken MakeKindToken(int kind) {
  ExpressionToken token;
  token.kind = static_cast<int8_t>(kind);
  for (const KindEntry& e : kKindTable) {
    if (e.kind == kind) {
      token.name = Pool(e.name);
      token.precedence = e.precedence;
      break;
    }
  }
  return token;
}

InternedString TokenTextStore::Keep(const std::wstring& text) {
  const auto found = byText_.find(std::wstring_view(text));
  if (found != byText_.end()) return found->second;
  const std::wstring& kept = texts_.emplace_back(text);
  byText_.emplace(std::wstring_view(kept), kept.c_str());
  byCopy_.emplace(kept.c_str(), &kept);
  return kept.c_str();
}

InternedString TokenTextStore::Pooled(InternedString name) const {
  const auto found = byCopy_.find(name);
  if (found == byCopy_.end()) return name;
  return CZTStringPool::Instance().InternString(found->second->data(), found->second->size());
}

size_t MakeToken(const std::wstring& text, std::vector<ExpressionToken>& tokens) {
  return MakeToken(text, CZTStringPool::Instance().InternString(text.data(), text.size()), tokens);
}

size_t MakeToken(const std::wstring& text, InternedString name,
                 std::vector<ExpressionToken>& tokens) {
  const size_t index = tokens.size();
  int kind = -1;
  if (text.size() == 1) kind = CharacterClass(text[0]);
  if (kind < 0) kind = KeywordKind(text);
  if (kind >= 0) {
    tokens.push_back(MakeKindToken(kind));
    return index;
  }
  ExpressionToken token;
  token.name = name;
  if (IsNumberShaped(text)) {
    const uint8_t unit = ReadNumberUnit(text);
    if (unit != kUnitInvalid) {
      token.kind = TokenKind::NUM;
      token.unit = unit;
      token.value = std::wcstod(text.c_str(), nullptr);
      tokens.push_back(token);
      return index;
    }
  }
  if (!text.empty() && text[0] == L'#') {
    token.kind = TokenKind::UTIME;
  } else if (!text.empty() && text[0] == L'\'') {
    token.kind = TokenKind::STRING;
    token.valueType = 8;
  } else if (text == L"TRUE" || text == L"FALSE") {
    token.kind = TokenKind::NUM;
    token.value = text == L"TRUE" ? 1.0 : 0.0;
    token.valueType = 39;
  } else {
    token.kind = TokenKind::PROP;
    token.rootFlags = kRootFromContext | kRootIdentifier;
  }
  tokens.push_back(token);
  return index;
}
