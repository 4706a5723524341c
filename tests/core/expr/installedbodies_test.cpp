// Built-in functions whose bodies belong to a higher layer keep their
// catalogue entry; until the layer installs the body and the interpreter's
// call routine, a call fails as a function without a body does.
#include <gtest/gtest.h>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/resourcecalls.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/incodefunckinds.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kIdResourceLoad = 13;
using ResourceLoadKind = CZTInCodeFunc_3<Func_ResourceLoad, CZTBResource*, UTime, UTime>;

// Takes ResourceLoad's installed body and routine away for the test and
// puts them back afterwards.
class InstalledBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    body = Func_ResourceLoad::Installed();
    routine = FindResourceCallRoutine(kIdResourceLoad);
    Func_ResourceLoad::Install(nullptr);
    RegisterResourceCallRoutine(kIdResourceLoad, nullptr);
    function.functionId = kIdResourceLoad;
  }
  void TearDown() override {
    Func_ResourceLoad::Install(body);
    RegisterResourceCallRoutine(kIdResourceLoad, routine);
  }

  Func_ResourceLoad::Body body = nullptr;
  ResourceCallRoutine routine = nullptr;
  ResourceLoadKind function;
};

TEST_F(InstalledBodyTest, BodyAnswersOnlyOnceInstalled) {
  CZTValue out(7);
  EXPECT_EQ(function.Invoke(out, nullptr, 10, 25), -1);
  EXPECT_EQ(out.GetInt4(), 7);  // left alone, as by a body not built yet
  Func_ResourceLoad::Install(+[](CZTValue& value, CZTBResource*, UTime from, UTime to) {
    value.SetFloat8(to - from);
    return int32_t{0};
  });
  EXPECT_EQ(function.Invoke(out, nullptr, 10, 25), 0);
  EXPECT_EQ(out.GetFloat8(), 15.0);
}

TEST_F(InstalledBodyTest, InterpreterCallFailsWithoutValueUntilARoutineIsRegistered) {
  ExpressionOperand a, b, c, result;
  result.kind = TokenKind::NUM;
  result.number = 3;
  ExpressionOperand* x[3] = {&a, &b, &c};
  OperatorContext context;
  EXPECT_EQ(CallResourceFunction(function, nullptr, x, 3, result, context, nullptr), 18);
  EXPECT_EQ(result.kind, TokenKind::NOVALUE);
  // A count the function has no form for stays a missing form.
  EXPECT_EQ(CallResourceFunction(function, nullptr, x, 2, result, context, nullptr), -17);

  RegisterResourceCallRoutine(
      kIdResourceLoad, +[](const IZTInCodeFunctionBase&, const CZTExpression_CompleteForm*,
                           ExpressionOperand* const* arguments, ExpressionOperand& out,
                           const OperatorContext& call, EvaluationOptions*) {
        CZTValue value;
        value.SetFloat8(ResourceCallTime(*arguments[2]) - ResourceCallTime(*arguments[1]));
        return LoadResourceCallValue(0, value, out, call.formatFlags);
      });
  b.number = 100.9;  // toward zero
  c.number = 160.0;
  EXPECT_EQ(CallResourceFunction(function, nullptr, x, 3, result, context, nullptr), 0);
  EXPECT_EQ(result.kind, TokenKind::NUM);
  EXPECT_EQ(result.number, 60.0);
}

}  // namespace
