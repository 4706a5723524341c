#include <gtest/gtest.h>

#include <string>

#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/functions/functiontags.h"
#include "core/objmodel/root/documentdisplaysettings.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/codepage.h"
#include "platform/unicodeconv.h"
#include "tests/core/expr/formularesulttext.h"
#include "tests/support/narrowtext.h"

namespace {

using test_text::NarrowUtf8;

class TextFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    codePage_ = zt::GetThreadAnsiCodePage();
  }
  void TearDown() override {
    zt::SetThreadAnsiCodePage(codePage_);
    SetDocumentDisplaySource(nullptr);
    DestroyRootObject();
  }

  int32_t Run(const std::wstring& text, CZTValue& result) {
    CZTExpression_CompleteForm form;
    form.Parse(text.c_str(), kNoClass, kNoClass, -1, kNoClass);
    return ExecuteCode(form, nullptr, nullptr, nullptr, nullptr, result, nullptr, 3, 0);
  }

  // Texts as "text", Int4 as "#n", Bool as "true"/"false", Float8 as "~x",
  // no value as "(empty)".
  std::string Eval(const std::wstring& text) {
    CZTValue result;
    if (Run(text, result) != 0) return "(error)";
    return FormulaResultText(result);
  }

  struct Case {
    const wchar_t* text;
    const char* expected;
  };
  template <std::size_t N>
  void Check(const Case (&cases)[N]) {
    for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.expected) << NarrowUtf8(c.text);
  }

  CZTRootObject* root_ = nullptr;
  uint32_t codePage_ = 0;
};

struct DecimalComma : DocumentDisplaySource {
  bool IsDocumentOpen() const override { return true; }
  bool GetDisplaySettings(DocumentDisplaySettings& out) const override {
    out.decimalMode = 1;
    return true;
  }
};

TEST_F(TextFunctionTest, CutMeasureSearchAndCase) {
  const Case cases[] = {
      {L"Mid('ABCDE', 2, 3)", "BCD"}, {L"Mid('ABCDE', 2, -1)", "BCDE"},
      {L"Mid('ABCDE', 2, 100)", "BCDE"}, {L"Mid('ABCDE', 0, 2)", ""}, {L"Mid('ABCDE', 6, 1)", ""},
      {L"Mid('ABCDE', 5, 0)", ""},
      {L"Left('ABCDE', 2)", "AB"}, {L"Left('ABCDE', 9)", "ABCDE"}, {L"Left('ABCDE', -1)", "ABCDE"},
      {L"Left('ABCDE', 0)", ""}, {L"Right('ABCDE', 2)", "DE"}, {L"Right('ABCDE', 5)", "ABCDE"},
      {L"Right('ABCDE', 0)", ""}, {L"Len('ABCDE')", "#5"}, {L"Len('')", "#0"},
      {L"StrStr('ABCDE', 'BC')", "#2"}, {L"StrStr('ABCDE', 'X')", "#0"},
      {L"StrStr('ABCDE', '')", "#1"}, {L"StrStr('', 'A')", "#0"},
      {L"Upper('abcÄé1')", "ABCÄÉ1"}, {L"Lower('ABCÄÉ1')", "abcäé1"},
      {L"Upper('straße')", "STRAßE"},
  };
  Check(cases);
}

TEST_F(TextFunctionTest, FindAnswersThroughAFormula) {
  const Case cases[] = {
      {L"Find('ABCDE', 'BC')", "true"}, {L"Find('ABCDE', 'CB')", "false"},
      {L"Find('', '')", "true"}, {L"Find('', 'A')", "false"}, {L"Find('ABCDE', '')", "true"},
      {L"If(Find('ABCDE', 'DE'), 1, 2)", "~1"}, {L"If(Find('ABCDE', 'ED'), 1, 2)", "~2"},
  };
  Check(cases);
}

TEST_F(TextFunctionTest, SubstituteAndReplace) {
  const Case cases[] = {
      {L"Substitute('abcabc', 'ab', 'xy', 0)", "xycxyc"},
      {L"Substitute('abcabc', 'ab', 'xy', 1)", "xycabc"},
      {L"Substitute('abcabc', 'ab', 'xy', 2)", "abcxyc"},
      {L"Substitute('abcabc', 'ab', 'xy', -1)", "abcxyc"},
      {L"Substitute('abcabc', 'ab', 'xy', -2)", "xycabc"},
      {L"Substitute('abcabc', 'ab', 'xy', 3)", "abcabc"},
      {L"Substitute('abcabc', 'ab', 'xy', -3)", "abcabc"},
      {L"Substitute('aaa', 'aa', 'b', 2)", "ab"}, {L"Substitute('aaa', 'aa', 'b', -2)", "ba"},
      {L"Substitute('aaa', 'aa', 'b', 0)", "ba"},
      // The search goes on behind the replacement, which may contain f.
      {L"Substitute('aa', 'a', 'aa', 0)", "aaaa"},
      {L"Substitute('ab', '', 'x', 0)", "ab"}, {L"Substitute('a', 'ab', 'x', 0)", "a"},
      {L"Substitute('', 'a', 'x', 0)", ""},
      {L"Replace('abcabc', 1, 1, 'xy')", "xybcabc"}, {L"Replace('abc', 5, 1, 'x')", "abcx"},
      {L"Replace('abc', 4, 1, 'x')", "abcx"}, {L"Replace('abc', 2, 0, 'x')", "axbc"},
      {L"Replace('abc', 2, 10, 'x')", "ax"}, {L"Replace('abc', 0, 1, 'x')", "abc"},
      {L"Replace('abc', 1, -1, 'x')", "abc"}, {L"Replace('abc', 3, 1, '')", "ab"},
  };
  Check(cases);
}

TEST_F(TextFunctionTest, ByteFunctionsInCodePage932NeverSplitACharacter) {
  ASSERT_TRUE(zt::SetThreadAnsiCodePage(932));
  // 'ア' is half-width katakana (one byte); '表' has trail byte 0x95, which is
  // also a lead byte, so looking at one byte alone would cut wrongly.
  const Case cases[] = {
      {L"LenB('あいA')", "#5"}, {L"LenB('ｱ')", "#1"}, {L"LenB('')", "#0"},
      {L"LeftB('あいう', 3, 0)", "あ"}, {L"LeftB('あいう', 3, 1)", "あい"},
      {L"LeftB('あいう', 4, 0)", "あい"}, {L"LeftB('あいう', 0, 1)", ""},
      {L"LeftB('あいう', 6, 0)", "あいう"}, {L"LeftB('あいう', -1, 0)", "あいう"},
      {L"LeftB('A表B', 3, 0)", "A表"}, {L"LeftB('表表', 3, 0)", "表"},
      {L"LeftB('表表', 3, 1)", "表表"}, {L"LeftB('AあB', 2, 0)", "A"},
      {L"RightB('あいう', 3, 0)", "う"}, {L"RightB('あいう', 3, 1)", "いう"},
      {L"RightB('あいう', 4, 0)", "いう"}, {L"RightB('あいう', 0, 1)", ""},
      {L"RightB('表表', 2, 0)", "表"}, {L"RightB('表表', 3, 0)", "表"},
      {L"RightB('表表', 3, 1)", "表表"}, {L"RightB('A表', 2, 0)", "表"},
      {L"RightB('ｱｲ表', 3, 0)", "ｲ表"},
  };
  Check(cases);
}

TEST_F(TextFunctionTest, ByteFunctionsFollowTheThreadCodePage) {
  ASSERT_TRUE(zt::SetThreadAnsiCodePage(CP_UTF8));
  const Case cases[] = {
      {L"LenB('あA')", "#4"}, {L"LeftB('あA', 2, 0)", ""}, {L"LeftB('あA', 2, 1)", "あ"},
      {L"RightB('Aあ', 2, 0)", ""}, {L"RightB('Aあ', 2, 1)", "あ"},
  };
  Check(cases);
}

// Arguments of an expression hold at most 7999 characters, so the bodies
// are called directly.
TEST_F(TextFunctionTest, LongTextsAreReturnedUnchanged) {
  const std::wstring limit(8000, L'a');
  CZTValue out;
  const auto length = [&out] { return std::wstring(out.GetSymbol()).size(); };
  Func_Mid::Invoke(out, limit, 2, 3);
  EXPECT_EQ(length(), 8000u);
  Func_Left::Invoke(out, limit, 2);
  EXPECT_EQ(length(), 8000u);
  Func_LeftB::Invoke(out, limit, 2, 0);
  EXPECT_EQ(length(), 8000u);
  Func_RightB::Invoke(out, limit, 2, 0);
  EXPECT_EQ(length(), 8000u);
  Func_Right::Invoke(out, limit, 2);
  EXPECT_EQ(length(), 2u);
  Func_Mid::Invoke(out, limit.substr(1), 2, 3);
  EXPECT_EQ(length(), 3u);
  Func_FindNumberL::Invoke(out, limit + L"1", 1);
  EXPECT_TRUE(out.IsEmpty());
}

TEST_F(TextFunctionTest, FindNumbers) {
  const Case cases[] = {
      {L"FindNumberL('10個', 1)", "~10"}, {L"FindNumberR('2月5日', 1)", "~5"},
      {L"FindNumberR('2月5日', 2)", "~2"}, {L"FindNumberL('2月5日', 0)", "~5"},
      {L"FindNumberR('2月5日', 0)", "~2"}, {L"FindNumberL('2月5日', 3)", "(empty)"},
      {L"FindNumberL('2月5日', -1)", "(empty)"}, {L"FindNumberR('2月5日', -1)", "(empty)"},
      {L"FindNumberL('a-b', 1)", "(empty)"}, {L"FindNumberL('x1.5e2y', 1)", "~150"},
      {L"FindNumberL('a -3.5 b', 1)", "~-3.5"}, {L"FindNumberL('1,5', 1)", "~1"},
      {L"FindNumberL('1,5', 2)", "~5"}, {L"FindNumberL('', 1)", "(empty)"},
      {L"FindNumberL('1.7976931348623157e308', 1)", "(empty)"},
  };
  Check(cases);
  DecimalComma comma;
  SetDocumentDisplaySource(&comma);
  EXPECT_EQ(Eval(L"FindNumberL('1,5', 1)"), "~1.5");
}

TEST_F(TextFunctionTest, SerialNumbers) {
  const Case cases[] = {
      {L"GenStrSerialNum(123, 4)", "0123"}, {L"GenStrSerialNum(12345, 3)", "12345"},
      {L"GenStrSerialNum(-5, 4)", "-005"}, {L"GenStrSerialNum(7, 0)", "7"},
      {L"GenStrSerialNum(7, -3)", "7  "}, {L"GenStrSerialNum(-2147483648, 2)", "-2147483648"},
  };
  Check(cases);
  // A width beyond the buffer is cut to 7999 characters, never overrun.
  EXPECT_EQ(Eval(L"Len(GenStrSerialNum(1, 100000))"), "#7999");
  EXPECT_EQ(Eval(L"Len(GenStrSerialNum(1, -2147483648))"), "#7999");
  EXPECT_EQ(Eval(L"Right(GenStrSerialNum(-1, 100000), 3)"), "001");
}

TEST_F(TextFunctionTest, CurrencyFormatNeedsAnOpenDocumentsWorkspace) {
  EXPECT_EQ(Eval(L"CurrencyFormat(1234.5)"), "");
}

}  // namespace
