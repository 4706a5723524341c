#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class FunctionCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    registry_ = root_->GetInCodeFunctionRegistry();
    ASSERT_NE(registry_, nullptr);
  }
  void TearDown() override { DestroyRootObject(); }

  int32_t Run(const wchar_t* text, CZTValue& result) {
    CZTExpression_CompleteForm form;
    form.Parse(text, kNoClass, kNoClass, -1, kNoClass);
    return ExecuteCode(form, nullptr, nullptr, nullptr, nullptr, result, nullptr, 3, 0);
  }

  static ExpressionOperand Num(double number, uint32_t valueType) {
    ExpressionOperand o;
    o.kind = TokenKind::NUM;
    o.number = number;
    o.valueType = valueType;
    return o;
  }
  static ExpressionOperand Text(const wchar_t* text) {
    ExpressionOperand o;
    o.kind = TokenKind::STRING;
    o.name = CZTStringPool::Instance().Intern(text);
    o.valueType = kValueTypeSymbol;
    return o;
  }
  static ExpressionOperand Result(const wchar_t* name) {
    ExpressionOperand o;
    o.name = CZTStringPool::Instance().Intern(name);
    return o;
  }

  CZTRootObject* root_ = nullptr;
  CZTInCodeFunction* registry_ = nullptr;
};

TEST_F(FunctionCallTest, MathFunctionsEvaluateToFloat8) {
  struct Case {
    const wchar_t* text;
    double expected;
  };
  const Case cases[] = {
      {L"Sin(0)", 0.0}, {L"Cos(0)", 1.0}, {L"Tan(0)", 0.0}, {L"Exp(0)", 1.0},
      {L"Ln(1)", 0.0}, {L"Log(100)", 2.0}, {L"Abs(-3)", 3.0}, {L"Sqrt(0)", 0.0},
      {L"Sqrt(2.25)", 1.5}, {L"Power(2, 10)", 1024.0}, {L"1 + Abs(-2) * 3", 7.0},
      {L"NormalizeAscend(0)", 0.0}, {L"NormalizeAscend(1)", 0.5}, {L"NormalizeAscend(-3)", 0.0},
      {L"NormalizeDescend(0)", 1.0}, {L"NormalizeDescend(1)", 0.5},
      {L"NormalizeDescend(-3)", 1.0},
      {L"Round(1.555, 0)", 2.0}, {L"Round(2.5, 0)", 3.0}, {L"Round(-2.5, 0)", -3.0},
      {L"Round(1.555, 2)", 1.56}, {L"Round(1234.5, -2)", 1200.0}, {L"Round(1250, -2)", 1300.0},
      {L"Round(0, 3)", 0.0}, {L"Round(1.5, 20)", 1.5}, {L"Round(123, -20)", 0.0},
      {L"Truncate(1.555, 0)", 1.0}, {L"Truncate(-1.999, 0)", -1.0},
      {L"Truncate(0.9999995, 0)", 1.0}, {L"Truncate(1.239, 2)", 1.23},
      {L"Roundup(1.555, 0)", 2.0}, {L"Roundup(2.0000004, 0)", 2.0}, {L"Roundup(-1.5, 0)", -1.0},
      {L"Roundup(1.231, 2)", 1.24},
      // Beyond 64 bits the scaled value is integral already and kept.
      {L"Round(Power(10, 20), 0)", 1e20}, {L"Truncate(-Power(10, 30), 2)", -1e30},
  };
  for (const Case& c : cases) {
    CZTValue result;
    const std::wstring text = c.text;
    ASSERT_EQ(Run(c.text, result), 0) << std::string(text.begin(), text.end());
    EXPECT_EQ(result.GetType(), kValueTypeFloat8) << std::string(text.begin(), text.end());
    EXPECT_NEAR(result.GetFloat8(), c.expected, std::fabs(c.expected) * 1e-12 + 1e-12)
        << std::string(text.begin(), text.end());
  }
}

TEST_F(FunctionCallTest, RgbPacksLowBytesRedFirst) {
  struct Case {
    const wchar_t* text;
    int32_t color;
  };
  const Case cases[] = {{L"RGB(255, 0, 0)", 255},
                        {L"RGB(0, 0, 255)", 16711680},
                        {L"RGB(256, 1, 0)", 256},
                        {L"RGB(-1, 0, 0)", 255}};
  for (const Case& c : cases) {
    CZTValue result;
    ASSERT_EQ(Run(c.text, result), 0);
    EXPECT_EQ(result.GetType(), kValueTypeColor);
    EXPECT_EQ(result.GetInt4(), c.color);
  }
}

TEST_F(FunctionCallTest, DomainErrorsLeaveNoValueAndNaNIsAValue) {
  for (const wchar_t* text : {L"Ln(0)", L"Log(-1)", L"Sqrt(-0.5)"}) {
    ExpressionOperand argument = Num(0, kValueTypeFloat8);
    argument.number = std::wstring(text) == L"Ln(0)" ? 0.0 : -0.5;
    const std::wstring name(text, std::wstring(text).find(L'('));
    ExpressionOperand result = Result(name.c_str());
    result.number = 9;
    EXPECT_EQ(CallFunction1(nullptr, nullptr, argument, result, 0), kCallFunctionFailed);
    EXPECT_EQ(result.kind, TokenKind::NOVALUE);
    EXPECT_EQ(result.valueType, 0u);
  }
  CZTValue value;
  ASSERT_EQ(Run(L"Power(-8, 1/3)", value), 0);
  EXPECT_EQ(value.GetType(), kValueTypeFloat8);
  EXPECT_TRUE(std::isnan(value.GetFloat8()));
}

TEST_F(FunctionCallTest, OverloadChoiceAndArgumentChecks) {
  // Sin declares Float8; an Int4 number still suits its only form.
  ExpressionOperand intArgument = Num(0, kValueTypeInt4);
  ExpressionOperand sin = Result(L"Sin");
  EXPECT_EQ(CallFunction1(nullptr, nullptr, intArgument, sin, 0), 0);
  EXPECT_EQ(sin.valueType, static_cast<uint32_t>(kValueTypeFloat8));

  // A number for GetPropertyDef suits the number form (130), not the text form.
  ExpressionOperand number = Num(3, kValueTypeFloat8);
  ExpressionOperand* numberArgs[1] = {&number};
  EXPECT_EQ(CheckArguments(*registry_->FindFunctionByID(130), numberArgs, 1), 0);
  EXPECT_EQ(CheckArguments(*registry_->FindFunctionByID(131), numberArgs, 1), kCallNoFormForArity);

  // No form of Len takes a number: the first argument is voided, 22.
  ExpressionOperand lenArgument = Num(5, kValueTypeInt4);
  ExpressionOperand len = Result(L"Len");
  EXPECT_EQ(CallFunction1(nullptr, nullptr, lenArgument, len, 0), kCallNoMatchingTypes);
  EXPECT_EQ(lenArgument.kind, TokenKind::NOVALUE);

  // DateF: six numbers pass its check; a text among them fits no form.
  ExpressionOperand six[6] = {Num(2024, kValueTypeInt4), Num(1, kValueTypeInt4),
                              Num(1, kValueTypeInt4),    Num(0, kValueTypeInt4),
                              Num(0, kValueTypeInt4),    Num(0, kValueTypeInt4)};
  ExpressionOperand* sixArgs[6] = {&six[0], &six[1], &six[2], &six[3], &six[4], &six[5]};
  EXPECT_EQ(CheckArguments(*registry_->FindFunctionByID(64), sixArgs, 6), 0);
  six[2] = Text(L"a");
  ExpressionOperand dateF = Result(L"DateF");
  EXPECT_EQ(CallFunction6(nullptr, sixArgs, dateF, 0), kCallNoMatchingTypes);

  // An unknown name answers -16 and leaves the result alone.
  ExpressionOperand unknown = Result(L"NoSuchFunction");
  unknown.number = 4;
  EXPECT_EQ(CallFunction1(nullptr, nullptr, number, unknown, 0), kExprErrUnknownFunction);
  EXPECT_EQ(unknown.number, 4);
}

TEST_F(FunctionCallTest, ArgumentCompatibilityAndMissingDefaults) {
  struct Case {
    int kind;
    uint32_t valueType;
    int32_t declared;
    bool compatible;
  };
  const Case cases[] = {
      {TokenKind::NUM, kValueTypeInt4, kValueTypeFloat8, true},
      {TokenKind::STRING, kValueTypeSymbol, kValueTypeInt4, false},
      {TokenKind::NUM, kValueTypeFloat8, kValueTypeTime, true},
      {TokenKind::NUM, kValueTypeTimeOfDay, kValueTypeTimeSpan, true},
      {TokenKind::NUM, kValueTypeTimeSpan, kValueTypeTime, false},
      {TokenKind::STRING, kValueTypeSymbol, kValueTypeObject, true},
      {TokenKind::NUM, kValueTypeInt4, kValueTypeSymbol, false},
      {TokenKind::STRING, kValueTypeSymbol, kValueTypeBool, true},
      {TokenKind::NUM, kValueTypeInt4, kValueTypeAnyExpression, true},
      {TokenKind::NUM, kValueTypeInt4, kValueTypeEnum, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsArgumentCompatible(c.kind, c.valueType, c.declared), c.compatible)
        << c.valueType << " for " << c.declared;

  ExpressionOperand text = Text(L"x");
  EXPECT_EQ(SetMissingArgumentDefault(kValueTypeUint4, text), kCallMissingArgumentSet);
  EXPECT_EQ(text.kind, TokenKind::NUM);
  EXPECT_EQ(text.number, 4294967295.0);
  EXPECT_EQ(text.valueType, static_cast<uint32_t>(kValueTypeUint4));
  ExpressionOperand number = Num(1, kValueTypeInt4);
  EXPECT_EQ(SetMissingArgumentDefault(kValueTypeTime, number), 0);
  EXPECT_EQ(SetMissingArgumentDefault(kValueTypeSymbol, number), kCallMissingArgumentSet);
  EXPECT_EQ(number.kind, TokenKind::STRING);
}

TEST_F(FunctionCallTest, HugeArgumentsBecomeTheMarkerNotUndefinedIntegers) {
  // 1e300 digits become the 32-bit marker, which acts as 15 digits.
  CZTValue result;
  ASSERT_EQ(Run(L"Round(1.25, Power(10, 300))", result), 0);
  EXPECT_DOUBLE_EQ(result.GetFloat8(), 1.25);
  ASSERT_EQ(Run(L"RGB(Power(10, 300), 0, 0)", result), 0);
  EXPECT_EQ(result.GetInt4(), 255);  // low byte of 2147483647
}

TEST_F(FunctionCallTest, WorkFunctionsFailUntilWorksExistInsteadOfAnsweringValidity) {
  CZTObject* object = root_->CreateObject(L"o", 0, true, true);
  for (int id : {25, 26, 27, 28, 29, 32, 95}) {
    const IZTInCodeFunctionBase* f = registry_->FindFunctionByID(id);
    ASSERT_NE(f, nullptr) << id;
    ExpressionOperand work = Num(0, kValueTypeObject);
    work.object = object;
    ExpressionOperand result = Result(L"r");
    EXPECT_NE(CallFunction1(f, nullptr, work, result, 0), 0) << id;
    EXPECT_NE(result.valueType, kValueTypeBool) << id;
  }
}

TEST_F(FunctionCallTest, ExistenceAndValueCountsOfOperands) {
  CZTObject* object = root_->CreateObject(L"o", 0, true, true);
  auto read = [&](uint8_t pathFlags, int32_t index) {
    ExpressionOperand o = Num(1, kValueTypeInt4);
    o.owner = object;
    o.object = nullptr;
    o.propertyId = 50001;
    o.pathFlags = pathFlags;
    o.index = index;
    return o;
  };
  struct Case {
    ExpressionOperand operand;
    bool exist1, existChecked, existUnchecked;
  };
  ExpressionOperand meWithoutObject = Num(1, kValueTypeInt4);
  meWithoutObject.rootFlags = kRootME;
  meWithoutObject.propertyId = 50001;
  ExpressionOperand empty;
  Case cases[] = {
      {read(0, -1), true, true, true},
      {read(0x40, -1), false, true, false},  // the definition's default
      {read(0x40, 2), false, false, false},  // a default element
      {Num(1, kValueTypeInt4), false, false, false},  // no property, no object
      {std::move(meWithoutObject), false, false, false},
      {std::move(empty), false, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ExpressionOperand one = cases[i].operand;
    ExpressionOperand exist = Result(L"Exist");
    ASSERT_EQ(CallFunction1(registry_->FindFunctionByID(134), nullptr, one, exist, 0), 0) << i;
    EXPECT_EQ(exist.number, cases[i].exist1 ? 1.0 : 0.0) << i;
    CZTValue checked, unchecked;
    CallExist2(checked, cases[i].operand, true);
    CallExist2(unchecked, cases[i].operand, false);
    EXPECT_EQ(checked.GetBool(), cases[i].existChecked) << i;
    EXPECT_EQ(unchecked.GetBool(), cases[i].existUnchecked) << i;
  }

  // A value list is counted without calling the function.
  ExpressionOperand list = Num(0, kValueTypeInt4);
  list.values = std::make_unique<std::vector<CZTValue>>(4);
  ExpressionOperand count = Result(L"PropCount");
  ASSERT_EQ(CallFunction1(registry_->FindFunctionByID(50), nullptr, list, count, 0), 0);
  EXPECT_EQ(count.valueType, static_cast<uint32_t>(kValueTypeInt4));
  EXPECT_EQ(count.number, 4.0);
}

}  // namespace
