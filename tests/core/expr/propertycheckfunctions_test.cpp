#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/functions/incodefunction.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/propertycheckfunctions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/unicodeconv.h"
#include "tests/core/expr/formularesulttext.h"
#include "tests/support/narrowtext.h"

namespace {

using test_text::NarrowUtf8;

constexpr uint32_t kCheckComments = 50001;  // Symbol, several values
constexpr uint32_t kComment = 50002;   // Symbol with a default
constexpr uint32_t kQtys = 50003;      // Int4, several values
constexpr uint32_t kKinds = 50004;     // Enum, several values
constexpr uint32_t kRefs = 50005;      // Object, several values
constexpr uint32_t kRules = 50006;     // Expression, several values
constexpr uint32_t kCheckN = 50007;         // Int4

class PropertyCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Comments", kCheckComments, kValueTypeSymbol, true, false);
    root_->RegisterPropertyDef(def, L"Comment", kComment, kValueTypeSymbol, false, false);
    def->SetDefaultValue(CZTValue(Intern(L"dflt")));
    root_->RegisterPropertyDef(def, L"Qtys", kQtys, kValueTypeInt4, true, false);
    root_->RegisterPropertyDef(def, L"Kinds", kKinds, kValueTypeEnum, true, false);
    auto* kinds = new CZTEnumDefinition();
    kinds->AddEnumerator(1, L"A")->displayText = Intern(L"Alpha");
    kinds->AddEnumerator(2, L"B")->displayText = Intern(L"Beta");
    def->SetEnumDef(kinds);
    root_->RegisterPropertyDef(def, L"Refs", kRefs, kValueTypeObject, true, false);
    root_->RegisterPropertyDef(def, L"Rules", kRules, kValueTypeExpression, true, false);
    root_->RegisterPropertyDef(def, L"N", kCheckN, kValueTypeInt4, false, false);
    me_ = root_->CreateObject(L"me", 0, true, true);
    me_->PutPropertyValue(kCheckN, CZTValue(7), 0);
  }
  void TearDown() override { DestroyRootObject(); }

  static InternedString Intern(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }
  void Put(uint32_t id, const CZTValue& value) { me_->PutPropertyValue(id, value, 0); }
  void PutTexts(uint32_t id, std::initializer_list<const wchar_t*> texts) {
    for (const wchar_t* t : texts) Put(id, CZTValue(Intern(t)));
  }

  std::string Eval(const std::wstring& text) { return EvaluateFormulaText(text, me_); }

  struct Case {
    const wchar_t* text;
    const char* expected;
  };
  template <std::size_t N>
  void Check(const Case (&cases)[N]) {
    for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.expected) << NarrowUtf8(c.text);
  }

  CZTRootObject* root_ = nullptr;
  CZTObject* me_ = nullptr;
};

TEST_F(PropertyCheckTest, ExistTellsOwnValuesFromDefaults) {
  const Case cases[] = {
      {L"Exist(ME.Comment)", "false"},        // only the definition's default
      {L"Exist(ME.Comment, TRUE)", "true"},   // the default counts
      {L"Exist(ME.Comment, FALSE)", "false"},
      {L"Exist(ME.N)", "true"},
      {L"Exist(ME.N, FALSE)", "true"},
      {L"Exist(ME.Qtys)", "false"},           // no value and no default
      {L"Exist(ME.Qtys, TRUE)", "false"},
  };
  Check(cases);
  Put(kComment, CZTValue(Intern(L"own")));
  EXPECT_EQ(Eval(L"Exist(ME.Comment)"), "true");
  // An expression-valued property exists when the object holds it itself.
  EXPECT_EQ(Eval(L"Exist(ME.Rules)"), "false");
  CZTValue rule;
  rule.SetExpression(new CZTExpression(L"N * 2", kNoClass, kNoClass, kNoClass));
  me_->PutPropertyValueMove(kRules, rule, 0);
  EXPECT_EQ(Eval(L"Exist(ME.Rules)"), "true");
  EXPECT_EQ(Eval(L"Exist(ME.Rules, TRUE)"), "true");
}

TEST_F(PropertyCheckTest, StrPropsJoinsThePropertysValues) {
  EXPECT_EQ(Eval(L"StrProps(ME.Comments, ';')"), "");
  PutTexts(kCheckComments, {L"a", L"b"});
  Put(kQtys, CZTValue(4));
  Put(kQtys, CZTValue(7));
  Put(kKinds, CZTValue(CZTEnum(2)));
  Put(kKinds, CZTValue(CZTEnum(1)));
  const Case cases[] = {
      {L"StrProps(ME.Comments, ';')", "a;b"},
      {L"StrProps(ME.Comments, ', ')", "a, b"},
      {L"StrProps(ME.Comments[0], ';')", "b"},  // index 0: the last value
      {L"StrProps(ME.Comments[1], ';')", "a"},
      {L"StrProps(ME.Comments[3], ';')", ""},
      {L"StrProps(ME.Qtys, '-')", "4-7"},
      {L"StrProps(ME.Kinds, '/')", "Beta/Alpha"},
      {L"StrProps(ME.Comment, ';')", "dflt"},   // no own value: the default's text
      {L"StrProps(ME.N, ';')", "7"},
      {L"StrProps(5, ';')", "(empty)"},         // neither property nor list: the call fails
  };
  Check(cases);

  // The value-list form joins display texts, with no separator after the last.
  std::vector<CZTValue> values;
  values.emplace_back(Intern(L"x"));
  values.emplace_back(3);
  values.emplace_back(2.5);
  CZTValue joined;
  JoinValueListTexts(joined, values, L"|", 0);
  EXPECT_EQ(NarrowUtf8(joined.GetSymbol()), "x|3|2.5");
  JoinValueListTexts(joined, {}, L"|", 0);
  EXPECT_EQ(NarrowUtf8(joined.GetSymbol()), "");
  // The interpreter joins an operand's value list itself.
  ExpressionOperand list;
  list.kind = TokenKind::STRING;
  list.valueType = kValueTypeSymbol;
  list.values = std::make_unique<std::vector<CZTValue>>(values);
  ExpressionOperand separator;
  separator.kind = TokenKind::STRING;
  separator.valueType = kValueTypeSymbol;
  separator.name = Intern(L"+");
  ExpressionOperand call;
  call.name = Intern(L"StrProps");
  const OperatorContext context;
  ASSERT_EQ(CallFunction2(root_->GetInCodeFunctionRegistry()->FindFunctionByID(109), nullptr, list,
                          separator, call, context, nullptr),
            0);
  EXPECT_EQ(NarrowUtf8(call.name.Text()), "x+3+2.5");
  EXPECT_EQ(call.valueType, static_cast<uint32_t>(kValueTypeSymbol));

  // Without owner or definition the text is empty.
  CZTValue text;
  ASSERT_EQ(Func_StrProps1::Invoke(text, kCheckComments, L";", nullptr, -2, InCodeCallContext{}), 0);
  EXPECT_EQ(NarrowUtf8(text.GetSymbol()), "");
  ASSERT_EQ(Func_StrProps1::Invoke(text, 49990, L";", me_, -2, InCodeCallContext{}), 0);
  EXPECT_EQ(NarrowUtf8(text.GetSymbol()), "");
}

TEST_F(PropertyCheckTest, CheckAllContentsComparesEveryValue) {
  CZTObject* x = root_->CreateObject(L"X1", 0, true, true);
  // Before any value: Or finds nothing, And finds no failure.
  EXPECT_EQ(Eval(L"CheckAllContents_Or(ME.Comments, '==', 'ABC')"), "false");
  EXPECT_EQ(Eval(L"CheckAllContents_And(ME.Comments, '==', 'ABC')"), "true");

  PutTexts(kCheckComments, {L"X", L"ABC"});
  Put(kQtys, CZTValue(1));
  Put(kQtys, CZTValue(2));
  Put(kQtys, CZTValue());  // an unset value is passed over
  Put(kKinds, CZTValue(CZTEnum(1)));
  Put(kRefs, CZTValue(x));
  Put(kRefs, CZTValue(static_cast<CZTObject*>(nullptr)));
  CZTValue rule;
  rule.SetExpression(new CZTExpression(L"N * 2", kNoClass, kNoClass, kNoClass));
  me_->PutPropertyValueMove(kRules, rule, 0);

  const Case cases[] = {
      {L"CheckAllContents_Or(ME.Comments, '==', 'ABC')", "true"},
      {L"CheckAllContents_And(ME.Comments, '==', 'ABC')", "false"},
      {L"CheckAllContents_And(ME.Comments, '!=', 'Y')", "true"},
      {L"CheckAllContents_And(ME.Comments, '>=', 'ABC')", "true"},  // "X" sorts after "ABC"
      {L"CheckAllContents_Or(ME.Comments, '<', 'ABC')", "false"},
      {L"CheckAllContents_And(ME.Qtys, '>', 0)", "true"},
      {L"CheckAllContents_And(ME.Qtys, '<=', 1)", "false"},
      {L"CheckAllContents_Or(ME.Qtys, '==', 2)", "true"},
      // A number property against a text: every value passed over.
      {L"CheckAllContents_Or(ME.Qtys, '==', 'A')", "false"},
      {L"CheckAllContents_And(ME.Qtys, '==', 'A')", "true"},
      // An operator outside the six, a blank included.
      {L"CheckAllContents_Or(ME.Qtys, ' ==', 1)", "false"},
      {L"CheckAllContents_And(ME.Qtys, '=>', 1)", "true"},
      // Enumerators by their text, objects by their codes (none: the empty text).
      {L"CheckAllContents_Or(ME.Kinds, '==', 'Alpha')", "true"},
      {L"CheckAllContents_Or(ME.Refs, '==', 'X1')", "true"},
      {L"CheckAllContents_Or(ME.Refs, '==', '')", "true"},
      {L"CheckAllContents_And(ME.Refs, '==', 'X1')", "false"},
      // Expressions are evaluated with the object as ME.
      {L"CheckAllContents_Or(ME.Rules, '==', 14)", "true"},
      {L"CheckAllContents_And(ME.Rules, '<', 14)", "false"},
  };
  Check(cases);

  // The list form compares the listed values themselves.
  std::vector<CZTValue> values;
  values.emplace_back(3);
  values.emplace_back(Intern(L"t"));
  values.emplace_back(5.5);
  values.emplace_back();
  struct ListCase {
    bool all;
    const wchar_t* op;
    CZTValue comparison;
    bool expected;
  };
  const ListCase lists[] = {
      {true, L">", CZTValue(2), true},
      {true, L">", CZTValue(4), false},
      {false, L"==", CZTValue(Intern(L"t")), true},
      {false, L"==", CZTValue(), false},  // no comparison value
      {true, L"==", CZTValue(), true},
  };
  for (const ListCase& c : lists) {
    CZTValue answer;
    ASSERT_EQ(CheckAllContentsOfValues(answer, c.all, c.op, c.comparison, values), 0);
    EXPECT_EQ(answer.GetBool(), c.expected) << NarrowUtf8(c.op);
  }
}

TEST_F(PropertyCheckTest, ComparisonOperatorTexts) {
  const std::pair<const wchar_t*, int32_t> cases[] = {
      {L"==", 1}, {L">", 2}, {L">=", 3}, {L"<", 4}, {L"<=", 5}, {L"!=", 6},
      {L"=", -1}, {L" ==", -1}, {L"<>", -1}, {L"", -1}, {L"=>", -1},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(ParseComparisonOperator(text), code) << NarrowUtf8(text);
}

TEST_F(PropertyCheckTest, MinValueAndMaxValueAcrossTypes) {
  Put(kQtys, CZTValue(4));
  Put(kQtys, CZTValue(7));
  // Number literals are Float8; ME.N is the Int4 7.
  const Case cases[] = {
      {L"MinValue(3, 1.5)", "~1.5"},
      {L"MinValue(3, 2)", "~2"},
      {L"MaxValue(3, 2)", "~3"},
      {L"MinValue(ME.N, 7)", "#7"},  // equal values: Min answers the earlier one
      {L"MaxValue(ME.N, 7)", "~7"},  // and Max the later one
      {L"MaxValue(7, ME.N)", "#7"},
      {L"MinValue('b', 'a')", "a"},
      {L"MaxValue('b', 'a')", "b"},
      {L"MinValue(ME.N, 9)", "#7"},
      {L"MaxValue(ME.N, 9)", "~9"},
      // A property with several values stands for its last one (7).
      {L"MinValue(ME.Qtys, 5)", "~5"},
      {L"MaxValue(ME.Qtys, 5)", "#7"},
      {L"MinValue(#2024/01/02 00:00:00#, #2024/01/01 00:00:00#) == #2024/01/01 00:00:00#", "true"},
      {L"MaxValue(8H, 2H) == 8H", "true"},
      // "<" cannot order a number and a text: their texts decide.
      {L"MinValue(10, 'abc')", "~10"},
      {L"MaxValue(10, 'abc')", "abc"},
      {L"MinValue('abc', 10)", "~10"},
  };
  Check(cases);
}

}  // namespace
