#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/expr/listedregistry.h"

namespace {

// A small registry: Abs/1, Now/0, Mid/3, Ln/1, F/2 and F/3, Obj/1 (Object).
class TestRegistry : public ListedFunctionRegistry {
 public:
  TestRegistry() {
    Add(L"Abs", 1, 0, 7); Add(L"Now", 0, 0, 3); Add(L"Mid", 3, 0, 8); Add(L"Ln", 1, 0, 7);
    Add(L"F", 2, 0, 7); Add(L"F", 3, 0, 7); Add(L"Obj", 1, 0, 30);
  }
};

class ExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFunctionRegistry(&registry_);
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Work_OperationOutMainItemQty", 1169, kValueTypeFloat8,
                               false, false);
    root_->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Y", 50002, kValueTypeInt4, false, false);
  }
  void TearDown() override {
    DestroyRootObject();
    SetFunctionRegistry(nullptr);
  }

  // The postfix code as token names ("$" for branch markers).
  static std::wstring Code(const CZTExpression_CompleteForm& f) {
    std::wstring out;
    for (uint16_t i : f.m_code) {
      if (!out.empty()) out += L' ';
      out += f.m_tokens[i].kind == TokenKind::BRANCH ? L"$" : f.m_tokens[i].name;
    }
    return out;
  }

  TestRegistry registry_;
  CZTRootObject* root_ = nullptr;
};

struct ParseCase {
  const wchar_t* text;
  int32_t code;        // Parse's result
  int32_t errorToken;  // index into the token table; -1: not checked
  const wchar_t* postfix;  // null: not checked
};

TEST_F(ExpressionTest, CompilesTextsIntoPostfixCodeOrTheFirstError) {
  const ParseCase cases[] = {
      {L"1 + 2 * 3", 0, -1, L"1 2 3 * +"},
      {L"2 ^ 3 ^ 2", 0, -1, L"2 3 2 ^ ^"},
      {L"X - Y - 3", 0, -1, L"X Y - 3 -"},
      {L"-X ^ 2", 0, -1, L"X 2 ^ -"},
      {L"+5", 0, -1, L"5"},
      {L"!X", 0, -1, L"X !"},
      {L"ME.X", 0, -1, L"ME X ."},
      {L"me.X", 0, -1, L"ME X ."},
      {L"X[2].Y", 0, -1, L"X 2 ] Y ."},
      {L"X[]", 0, -1, L"X 2147483647 ]"},
      {L"Abs(X)", 0, -1, L"X Abs"},
      {L"Now()", 0, -1, L"Now"},
      {L"Func_Ln(2)", 0, -1, L"2 Ln"},
      {L"ln(2)", 0, -1, L"2 Ln"},
      {L"F(1, 2)", 0, -1, L"1 2 , F"},
      {L"F(1, 2, 3)", 0, -1, L"1 2 , 3 , F"},
      {L"If(X, 1, 2)", 0, -1, L"$ X $ 1 , $ 2 , If"},
      {L"If(X, 1, Y, 2, 3)", 0, -1, nullptr},
      {L"fstr(X, '#0.00')", 0, -1, L"X '#0.00' , Format"},
      {L"X = 'a'", 0, -1, L"X 'a' ="},
      {L"A~B", -26, 0, nullptr},
      {L"8H", 0, -1, L"8H"},
      {L"5 +", -5, 2, nullptr},
      {L"5 5", -28, 1, nullptr},
      {L"X Y", -36, 1, nullptr},
      {L"(1", -14, 2, nullptr},
      {L"(1 +", -14, 3, nullptr},
      {L"1)", -14, 1, nullptr},
      {L"()", -28, 1, nullptr},
      {L"ME.5", -6, 2, nullptr},
      {L"ME.Abs(1)", -21, 2, nullptr},
      {L"F(1,,2)", -21, 4, nullptr},
      {L"1, 2", -19, 1, nullptr},
      {L"(1, 2)", -19, 2, nullptr},
      {L"Abs()", -19, 2, nullptr},
      {L"If()", -19, 3, nullptr},
      {L"If(X, 1)", -19, 7, nullptr},
      {L"If(X, 1, 2, 3)", -19, 13, nullptr},
      {L"Abs(1, 2)", -19, 3, nullptr},
      {L"Foo(1)", -16, 0, nullptr},
      {L"Now", -26, 0, nullptr},
      {L"Unknown", -26, 0, nullptr},
      {L"a<>b", -29, 1, nullptr},
      {L"!!X", -29, 0, nullptr},
      {L"X &| Y", -29, 1, nullptr},
      {L"X <= Y", 0, -1, L"X Y <="},
      {L"#2024/05/01#", 0, -1, nullptr},
      {L"#2024/05/01 08:30:00# + 1", 0, -1, nullptr},
      {L"#2024/05/01", -30, 0, nullptr},
      {L"#junk#", -11, 0, nullptr},
      {L"'abc", -31, 0, nullptr},
      {L"'a\nb'", -42, 0, nullptr},
      {L"'a\\rb'", -42, 0, nullptr},
      {L"/* open", -40, 0, nullptr},
      {L"X \\ Y", -41, 1, nullptr},
      {L"   ", -43, 0, nullptr},
      {L"/* c */", -43, 0, nullptr},
      {L"a ==", -26, 0, nullptr},
      {L"ME.X >", -5, 4, nullptr},
      {L")", -14, 0, nullptr},
      {L".'x'", -25, 0, nullptr},
      {L"1.5.2", -6, 2, nullptr},
      {L"X.Y", 0, -1, L"X Y ."},
  };
  for (const ParseCase& c : cases) {
    CZTExpression_CompleteForm form;
    const int32_t code = form.Parse(c.text, kNoClass, kNoClass, -1, kNoClass);
    EXPECT_EQ(code, c.code) << std::string(c.text, c.text + wcslen(c.text));
    if (c.errorToken >= 0) {
      EXPECT_EQ(form.m_errorToken, c.errorToken) << std::string(c.text, c.text + wcslen(c.text));
    }
    if (c.postfix) {
      EXPECT_EQ(Code(form), c.postfix) << std::string(c.text, c.text + wcslen(c.text));
    }
  }
}

TEST_F(ExpressionTest, TokenizesNumbersUnitsAndStrings) {
  struct TokenCase {
    const wchar_t* text;
    int kind;
    int unit;
    double value;
  };
  const TokenCase cases[] = {
      {L"1.5", TokenKind::NUM, 0, 1.5},  {L".5", TokenKind::NUM, 0, 0.5},
      {L"8H", TokenKind::NUM, 3, 8},     {L"2MONTH", TokenKind::NUM, 6, 2},
      {L"2month", TokenKind::NUM, 6, 2}, {L"3PS", TokenKind::NUM, 51, 3},
      {L"5SP", TokenKind::NUM, 15, 5},   {L"8X", TokenKind::PROP, 0, 0},
      {L"3SS", TokenKind::PROP, 0, 0},   {L"5.", TokenKind::PROP, 0, 0},
      {L"TRUE", TokenKind::NUM, 0, 1},   {L"true", TokenKind::PROP, 0, 0},
      {L"'a b'", TokenKind::STRING, 0, 0}, {L"\"a b\"", TokenKind::STRING, 0, 0},
  };
  for (const TokenCase& c : cases) {
    CZTExpression_CompleteForm form;
    form.Parse(c.text, kNoClass, kNoClass, -1, kNoClass);
    ASSERT_EQ(form.m_sequence.size(), 1u);
    const ExpressionToken& t = form.m_tokens[form.m_sequence[0]];
    EXPECT_EQ(t.kind, c.kind);
    if (c.kind == TokenKind::NUM) {
      EXPECT_EQ(t.unit, c.unit);
      EXPECT_DOUBLE_EQ(t.value, c.value);
    }
  }
  CZTExpression_CompleteForm a, b;
  a.Parse(L"'it\"s'", kNoClass, kNoClass, -1, kNoClass);  // ends at the double quote
  EXPECT_EQ(a.m_errorCode, kExprErrUnclosedString);
  a.Parse(L"\"abc\"", kNoClass, kNoClass, -1, kNoClass);
  b.Parse(L"'abc'", kNoClass, kNoClass, -1, kNoClass);
  EXPECT_EQ(a.m_tokens[a.m_sequence[0]].name, b.m_tokens[b.m_sequence[0]].name);
}

TEST_F(ExpressionTest, FlagsOfTheForm) {
  CZTExpression_CompleteForm form;
  form.Parse(L"X", kNoClass, kNoClass, -1, kNoClass);
  EXPECT_TRUE(form.m_flags & kFormOperatorFree);
  EXPECT_TRUE(form.m_flags & kFormRebuild);
  form.Parse(L"X.Y", kNoClass, kNoClass, -1, kNoClass);
  EXPECT_TRUE(form.m_flags & kFormOperatorFree);
  CZTExpression_CompleteForm sum;
  sum.Parse(L"X+Y", kNoClass, kNoClass, -1, kNoClass);
  EXPECT_FALSE(sum.m_flags & kFormOperatorFree);
  CZTExpression_CompleteForm eq;
  eq.Parse(L"Equal", kNoClass, kNoClass, -1, kNoClass);
  EXPECT_TRUE(eq.m_flags & kFormPairwise);
  // Empty text: 1, form untouched.
  EXPECT_EQ(sum.Parse(L"", kNoClass, kNoClass, -1, kNoClass), 1);
  EXPECT_EQ(sum.m_sequence.size(), 3u);
}

TEST_F(ExpressionTest, NamesMatchWithoutTheirClassPrefixAndPrintBack) {
  CZTExpression_CompleteForm form;
  // No class fixed: the global lookup is by exact name only.
  EXPECT_EQ(form.Parse(L"OperationOutMainItemQty", kNoClass, kNoClass, -1, kNoClass), -26);
  EXPECT_EQ(form.Parse(L"Work_OperationOutMainItemQty * 2", kNoClass, kNoClass, -1, kNoClass),
            0);
  EXPECT_EQ(form.m_tokens[form.m_sequence[0]].propertyId, 1169);
}

TEST_F(ExpressionTest, StorageTextKeepsLayoutAndCompilesBackTheSame) {
  const wchar_t* texts[] = {L"X + Y /* note */", L"X\t+\nY", L"If(X, 1, 2) * -Y",
                            L"#2024/05/01 08:30:00# + 1", L"ME.X[2].Y", L"'a\\'b' == X"};
  for (const wchar_t* text : texts) {
    CZTExpression_CompleteForm form;
    ASSERT_EQ(form.Parse(text, kNoClass, kNoClass, -1, kNoClass), 0);
    const std::wstring printed = form.Print(0, kExprTextCodes, kNoClass, kNoClass, kNoClass);
    CZTExpression_CompleteForm again;
    ASSERT_EQ(again.Parse(printed, kNoClass, kNoClass, -1, kNoClass), 0);
    EXPECT_EQ(again.Print(0, kExprTextCodes, kNoClass, kNoClass, kNoClass), printed);
    EXPECT_EQ(Code(again), Code(form));
  }
  CZTExpression_CompleteForm form;
  form.Parse(L"X\t+ Y /* c */", kNoClass, kNoClass, -1, kNoClass);
  EXPECT_EQ(form.Print(0, kExprTextCodes, kNoClass, kNoClass, kNoClass), L"X\\r+ Y /* c */");
  EXPECT_EQ(form.Print(0xFF, kExprTextCodes, kNoClass, kNoClass, kNoClass), L"X+Y");
  EXPECT_EQ(form.Print(2, kExprTextCodes, kNoClass, kNoClass, kNoClass), L"X+Y/* c */");
  EXPECT_EQ(form.Print(0, 6, kNoClass, kNoClass, kNoClass), L"");
  CZTExpression_CompleteForm time;
  time.Parse(L"#2024/5/1 8:30# + 0", kNoClass, kNoClass, -1, kNoClass);
  EXPECT_EQ(time.Print(0xFF, kExprTextCodes, kNoClass, kNoClass, kNoClass),
            L"#2024/05/01 08:30:00#+0");
}

TEST_F(ExpressionTest, HandleChoosesItsForm) {
  struct FormCase {
    const wchar_t* text;
    int form;  // 0 none, 1 simplified, 2 complete
  };
  const FormCase cases[] = {{L"8H", 1}, {L"ME", 1}, {L" 8H", 2}, {L"8H + 1", 2},
                            {L"ME.X", 2}, {L"TARGET", 2}, {L"Unknown", 1}, {L"", 0}};
  for (const FormCase& c : cases) {
    CZTExpression e;
    e.CompileText(c.text);
    const int form = e.GetSimplifiedForm() ? 1 : e.GetCompleteForm() ? 2 : 0;
    EXPECT_EQ(form, c.form) << std::string(c.text, c.text + wcslen(c.text));
  }
  CZTExpression empty;
  EXPECT_EQ(empty.CompileText(L""), 1);
  EXPECT_EQ(empty.GetHandleFlags(), kFormNewFlags);
  CZTValue result;
  EXPECT_EQ(empty.Evaluate(nullptr, nullptr, nullptr, result, 0), kExprErrNoForm);

  CZTExpression broken;
  EXPECT_EQ(broken.CompileText(L"1 +"), -5);
  ASSERT_NE(broken.GetCompleteForm(), nullptr);
  EXPECT_EQ(broken.GetCompleteForm()->m_errorCode, -5);
}

TEST_F(ExpressionTest, HandleRebuildsOnceAndKeepsHowNamesWereWritten) {
  CZTExpression e;
  ASSERT_EQ(e.CompileText(L"Work_OperationOutMainItemQty + 1"), 0);
  EXPECT_TRUE(e.GetHandleFlags() & kFormRebuild);
  CZTValue result;
  // Without ME the quantity has no value: the sum is the other operand.
  EXPECT_EQ(e.EvaluateEx(nullptr, nullptr, nullptr, nullptr, result, nullptr, 0, true), 0);
  EXPECT_DOUBLE_EQ(result.GetFloat8(), 1.0);
  EXPECT_FALSE(e.GetHandleFlags() & kFormRebuild);
  EXPECT_FALSE(e.GetHandleFlags() & kFormBusy);
  EXPECT_EQ(e.GetStorageText(), L"Work_OperationOutMainItemQty + 1");

  CZTExpression copy(e);
  EXPECT_EQ(copy.GetStorageText(), e.GetStorageText());
  CZTExpression simple;
  simple.CompileText(L"8H");
  CZTExpression simpleCopy = simple;
  ASSERT_NE(simpleCopy.GetSimplifiedForm(), nullptr);
  EXPECT_NE(simpleCopy.GetSimplifiedForm(), simple.GetSimplifiedForm());
  EXPECT_EQ(simpleCopy.GetText(), L"8H");
}

TEST_F(ExpressionTest, PropertyReference) {
  CZTExpression e;
  e.CompileText(L"X");
  EXPECT_EQ(e.SetPropertyReference(0xFFFF, 1), -26);
  EXPECT_EQ(e.GetText(), L"X");
  EXPECT_EQ(e.SetPropertyReference(1169, 1), 0);
  EXPECT_EQ(e.GetStorageText(), L"Work_OperationOutMainItemQty[1]");
  EXPECT_EQ(e.GetReferencedPropertyID(), 1169);
}

TEST_F(ExpressionTest, RefusesTextsBeyondSixteenBitIndices) {
  std::wstring text = L"1";
  for (int i = 0; i < 40000; ++i) text += L"+1";
  CZTExpression_CompleteForm form;
  EXPECT_EQ(form.Parse(text, kNoClass, kNoClass, -1, kNoClass), kExprErrTooLong);
  std::wstring blanks(70000, L'\t');
  blanks += L"1";
  EXPECT_EQ(form.Parse(blanks, kNoClass, kNoClass, -1, kNoClass), kExprErrTooLong);
}

}  // namespace
