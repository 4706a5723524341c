#include "core/objmodel/objects/expressioncomparison.h"

#include <cwchar>
#include <string>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/ztexpression.h"

int32_t OperatorPrecedence(int32_t tokenKind) {
  switch (tokenKind) {
    case TokenKind::PLUS: case TokenKind::MINUS:
      return 40;
    case TokenKind::MUL: case TokenKind::DIV: case TokenKind::MOD:
      return 50;
    case TokenKind::AND:
      return 10;
    case TokenKind::OR:
      return 9;
    case TokenKind::GT: case TokenKind::GE: case TokenKind::LT: case TokenKind::LE:
    case TokenKind::EQ: case TokenKind::NE:
      return 30;
    case TokenKind::POW: case TokenKind::NOT: case TokenKind::IF: case TokenKind::NEG:
      return 60;
    case TokenKind::ASSIGN: case TokenKind::COMMA:
      return 0;
    case TokenKind::BITAND: case TokenKind::BITOR:
      return 20;
    case TokenKind::DOT:
      return 70;
    default:
      return -1;
  }
}

namespace {

// The operator kinds whose binding can make parentheses necessary.
bool IsJoiningOperatorKind(int kind) {
  return (kind >= TokenKind::PLUS && kind <= TokenKind::DIV) ||
         (kind >= TokenKind::AND && kind <= TokenKind::LE) ||
         (kind >= TokenKind::EQ && kind <= TokenKind::BITOR) || kind == TokenKind::NEG ||
         kind == TokenKind::MOD;
}

}  // namespace

bool NeedsParentheses(const CZTExpression* expression, int32_t joiningTokenKind) {
  if (!expression) return false;
  const int32_t p = OperatorPrecedence(joiningTokenKind);
  if (const auto* complete = expression->GetCompleteForm()) {
    for (uint16_t i : complete->m_sequence) {
      const ExpressionToken& token = complete->m_tokens[i];
      if (IsJoiningOperatorKind(token.kind) && static_cast<int32_t>(token.precedence) < p)
        return true;
    }
    return false;
  }
  // A single token carries no precedence of its own.
  if (const auto* simple = expression->GetSimplifiedForm())
    return IsJoiningOperatorKind(simple->m_token.kind) && -1 < p;
  return false;
}

// Compared whole: texts cut to a fixed buffer would make expressions that
// differ only at their ends equal.
bool ExpressionTextsEqual(const CZTExpression* first, const CZTExpression* second) {
  if (!first || !second) return first == second;
  return first->GetStorageText() == second->GetStorageText();
}

bool ExpressionTextEquals(const CZTExpression* expression, const wchar_t* text) {
  if (!expression) return false;
  return expression->GetStorageText() == (text ? text : L"");
}

int32_t ParseNumberedName(const wchar_t* text, const wchar_t* prefix) {
  if (!text || !prefix) return -1;
  const size_t prefixLength = std::wcslen(prefix);
  if (std::wcslen(text) <= prefixLength || std::wcsncmp(text, prefix, prefixLength) != 0)
    return -1;
  const long long n = std::wcstoll(text + prefixLength, nullptr, 10);
  return n >= 1 && n <= 999 ? static_cast<int32_t>(n) : -1;
}
