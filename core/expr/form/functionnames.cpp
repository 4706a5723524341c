#include "core/expr/form/functionnames.h"

#include <string>

#include "core/expr/form/contextroots.h"
#include "core/expr/form/functionregistry.h"
#include "platform/collate.h"

namespace {

InternedString PoolName(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

void SetDescriptor(ExpressionToken& token, const IZTInCodeFunctionBase* f) {
  token.name = f->name;
  token.function = f->functionId == kFunctionIdAddIn ? nullptr : f;
}

}  // namespace

void MapOldFunctionName(ExpressionToken& token) {
  static const struct { const wchar_t* from; const wchar_t* to; } kMap[] = {
      {L"Func_GetRootChildListString", L"GetRootChildListString"},
      {L"Func_Ln", L"Ln"}, {L"Func_Sin", L"Sin"}, {L"Func_Cos", L"Cos"}, {L"Func_Tan", L"Tan"},
      {L"Func_Exp", L"Exp"}, {L"Func_Log", L"Log"}, {L"Func_Sqrt", L"Sqrt"},
      {L"Func_Abs", L"Abs"}, {L"Func_Power", L"Power"},
      {L"Func_NormalizeDescend", L"NormalizeDescend"},
      {L"Func_NormalizeAscend", L"NormalizeAscend"},
      {L"Func_ResourceLoad", L"ResourceLoad"}, {L"Func_GenStrSerialNum", L"GenStrSerialNum"},
      {L"MID", L"Mid"}, {L"LEFT", L"Left"}, {L"RIGHT", L"Right"}, {L"LEN", L"Len"},
      {L"ROUND", L"Round"}, {L"NOW", L"Now"}, {L"STRSTR", L"StrStr"}, {L"FORMAT", L"Format"},
      {L"TRUNCATE", L"Truncate"}, {L"ROUNDUP", L"Roundup"}, {L"PROPCOUNT", L"PropCount"}};
  const std::wstring_view name = token.name;
  for (const auto& m : kMap) {
    if (name == m.from) {
      token.name = PoolName(m.to);
      return;
    }
  }
}

void MakeCall(CZTExpression_CompleteForm& form, uint16_t tokenIndex) {
  ExpressionToken& token = form.m_tokens[tokenIndex];
  const std::wstring upper = zt::ToUpperText(token.name);
  token.value = 0.0;
  token.function = nullptr;
  if (upper == L"IF") {
    token.kind = TokenKind::IF;
    token.name = PoolName(L"If");
    return;
  }
  if (upper == L"FSTR" || upper == L"FORMAT") {
    token.kind = TokenKind::FUNCFSTR;
    token.name = PoolName(L"Format");
    return;
  }
  token.kind = TokenKind::FUNC;
  MapOldFunctionName(token);
  IZTFunctionRegistry* registry = GetFunctionRegistry();
  const IZTInCodeFunctionBase* f = registry ? registry->FindFunctionByName(token.name) : nullptr;
  if (f)
    SetDescriptor(token, f);
  else
    RecordCompileError(form, kExprErrUnknownFunction, tokenIndex);
}

int CallArity(const ExpressionToken& token) {
  if (token.kind == TokenKind::IF) return 3;
  if (token.function) return token.function->arity;
  IZTFunctionRegistry* registry = GetFunctionRegistry();
  if (!registry) return 0;
  const IZTInCodeFunctionBase* f = registry->FindFunctionByName(token.name);
  return f ? f->arity : 255;
}

bool SwitchToArity(ExpressionToken& token, int arity) {
  IZTFunctionRegistry* registry = GetFunctionRegistry();
  if (!registry || token.kind != TokenKind::FUNC || !token.function) return false;
  const IZTInCodeFunctionBase* f = registry->FindFunctionWithArity(token.name, arity);
  if (!f) return false;
  SetDescriptor(token, f);
  return true;
}

namespace {

bool IsListSeparator(int kind) {
  return kind == TokenKind::COMMA || kind == TokenKind::COMMA_ALT1 ||
         kind == TokenKind::COMMA_ALT2;
}

bool IsOpen(int kind) { return kind == TokenKind::LPAREN || kind == TokenKind::LPAREN_ALT; }

}  // namespace

void CheckArgumentCounts(CZTExpression_CompleteForm& form) {
  const size_t n = form.m_sequence.size();
  for (size_t i = 0; i < n && form.m_errorCode == 0; ++i) {
    ExpressionToken& call = form.m_tokens[form.m_sequence[i]];
    if (!IsCallKind(call.kind)) continue;
    if (i + 1 >= n || !IsOpen(form.m_tokens[form.m_sequence[i + 1]].kind)) continue;
    int depth = 0;
    int separators = 0;
    size_t close = SIZE_MAX;
    for (size_t j = i + 1; j < n; ++j) {
      const int kind = form.m_tokens[form.m_sequence[j]].kind;
      if (IsOpen(kind)) {
        ++depth;
      } else if (kind == TokenKind::RPAREN) {
        if (--depth == 0) {
          close = j;
          break;
        }
      } else if (depth == 1 && IsListSeparator(kind)) {
        ++separators;
      }
    }
    if (close == SIZE_MAX) continue;
    const bool emptyList = close == i + 2;
    if (call.kind == TokenKind::IF) {
      if (separators % 2 != 0 || separators < 2 || separators > 252) {
        RecordCompileError(form, kExprErrArgumentCount, form.m_sequence[close]);
        continue;
      }
      call.value += separators + 1;
      continue;
    }
    const int arity = call.kind == TokenKind::FUNCFSTR ? 2 : CallArity(call);
    bool ok = true;
    if (separators == 0)
      ok = (arity == 0 && emptyList) || (arity == 1 && !emptyList);
    else if (separators <= 5)
      ok = arity == separators + 1;
    if (!ok) RecordCompileError(form, kExprErrArgumentCount, form.m_sequence[close]);
  }
}
