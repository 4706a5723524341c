#include "core/expr/eval/shortcircuit.h"

#include <cstdint>
#include <vector>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"

namespace {

constexpr int32_t kPending = -1;
constexpr int32_t kClosed = -2;

// The arity of a FUNC unit; -1 when the function is unknown.
int32_t ArityOf(const ExpressionToken& token) {
  if (token.function) return token.function->arity;
  const IZTFunctionRegistry* registry = GetFunctionRegistry();
  if (!registry) return 0;
  const IZTInCodeFunctionBase* f = registry->FindFunctionByName(token.name);
  return f ? f->arity : -1;
}

// Depth after every unit; false when the code cannot be followed.
bool DepthPass(const CZTExpression_CompleteForm& form, std::vector<int32_t>& depth) {
  const size_t n = form.m_code.size();
  depth.assign(n, 0);
  int32_t d = 0;
  for (size_t j = 0; j < n; ++j) {
    const ExpressionToken& t = form.m_tokens[form.m_code[j]];
    switch (t.kind) {
      case TokenKind::VALUE: case TokenKind::NOVALUE: case TokenKind::NUM: case TokenKind::PROP:
      case TokenKind::UTIME: case TokenKind::STRING: case TokenKind::DELETE:
        ++d;
        break;
      case TokenKind::PLUS: case TokenKind::MINUS: case TokenKind::MUL: case TokenKind::DIV:
      case TokenKind::AND: case TokenKind::OR: case TokenKind::GT: case TokenKind::GE:
      case TokenKind::LT: case TokenKind::LE: case TokenKind::EQ: case TokenKind::NE:
      case TokenKind::POW: case TokenKind::ASSIGN: case TokenKind::BITAND:
      case TokenKind::BITOR: case TokenKind::DOT: case TokenKind::FUNCFSTR: case TokenKind::MOD:
        if (d < 2) return false;
        --d;
        break;
      case TokenKind::NOT: case TokenKind::NEG:
        if (d < 1) return false;
        break;
      case TokenKind::COMMA: case TokenKind::IF:
        break;
      case TokenKind::FUNC: {
        const int32_t a = ArityOf(t);
        if (a < 0 || a == 5 || a > 6) return false;
        if (a == 0) {
          ++d;
        } else {
          if (d < a) return false;
          d = d - a + 1;
        }
        break;
      }
      case TokenKind::RBRACKET:
        if (j + 1 < n && form.m_tokens[form.m_code[j + 1]].kind == TokenKind::DOT) {
          if (d < 3) return false;
          depth[j] = d + 1;
          d -= 2;
          ++j;
          break;
        }
        if (d < 2) return false;
        --d;
        break;
      case TokenKind::BRANCH: {
        const int32_t marker = static_cast<int32_t>(t.value) & 0xFF;
        if (marker != 1 && (t.pathFlags & kPathBranchValue)) {
          if (d < 1) return false;
          --d;
        }
        break;
      }
      default:
        return false;
    }
    depth[j] = d;
  }
  return true;
}

void CloseBackToBranch(const CZTExpression_CompleteForm& form, std::vector<ShortCircuitEntry>& e,
                       size_t j) {
  for (size_t k = j; k-- > 0;) {
    if (form.m_tokens[form.m_code[k]].kind == TokenKind::BRANCH) break;
    if (e[k].target == kPending) e[k].target = kClosed;
  }
}

}  // namespace

void BuildShortCircuitTable(CZTExpression_CompleteForm& form) {
  CZTExpression_CompleteForm::SetEvaluateNestedExprToTrueTemporarily guard(form);
  form.m_shortCircuitStale = false;
  form.m_hasShortCircuit = false;
  form.m_shortCircuit.clear();
  bool any = false;
  for (uint16_t unit : form.m_code) {
    const int kind = form.m_tokens[unit].kind;
    if (kind == TokenKind::AND || kind == TokenKind::OR) any = true;
  }
  if (!any) return;
  form.m_hasShortCircuit = true;
  std::vector<int32_t> depth;
  if (!DepthPass(form, depth)) return;

  const size_t n = form.m_code.size();
  std::vector<ShortCircuitEntry> entries;
  entries.reserve(n);
  int32_t p = -1;
  for (size_t j = 0; j < n; ++j) {
    const ExpressionToken& t = form.m_tokens[form.m_code[j]];
    const int32_t f = depth[j];
    const int32_t pos = static_cast<int32_t>(j);
    if (t.kind == TokenKind::BRANCH) {
      entries.push_back({pos, kClosed, -1});
      if ((static_cast<int32_t>(t.value) & 0xFF) != 1) CloseBackToBranch(form, entries, j);
    } else if (t.kind == TokenKind::COMMA) {
      entries.push_back({pos, kClosed, -1});
    } else if (t.kind == TokenKind::IF) {
      entries.push_back({pos, kPending, -1});
      CloseBackToBranch(form, entries, j);
    } else {
      if (f <= p) {
        int32_t k = p - f + 1;
        for (size_t back = j; back-- > 0 && k > 0;) {
          if (entries[back].target != kPending) continue;
          entries[back].target = pos;
          entries[back].count = k--;
        }
      }
      entries.push_back({pos, kPending, -1});
    }
    p = f;
  }
  if (!entries.empty()) entries.pop_back();
  for (const ShortCircuitEntry& e : entries) {
    if (e.target < 0 || e.count != 1) continue;
    const int kind = form.m_tokens[form.m_code[static_cast<size_t>(e.target)]].kind;
    if (kind == TokenKind::AND || kind == TokenKind::OR) form.m_shortCircuit.push_back(e);
  }
}
