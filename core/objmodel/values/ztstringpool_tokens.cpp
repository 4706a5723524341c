// The constant tokens TRUE and FALSE that the pool keeps for the expression
// language.
#include "core/expr/form/expressiontoken.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

ExpressionToken MakeConstantToken(const wchar_t* text, double value) {
  ExpressionToken token;
  token.name = CZTStringPool::Instance().Intern(text);
  token.value = value;
  token.kind = TokenKind::NUM;
  token.valueType = kValueTypeBool;
  return token;
}

}  // namespace

const ExpressionToken& GetTrueToken() {
  static const ExpressionToken token = MakeConstantToken(L"TRUE", 1.0);
  return token;
}

const ExpressionToken& GetFalseToken() {
  static const ExpressionToken token = MakeConstantToken(L"FALSE", 0.0);
  return token;
}
