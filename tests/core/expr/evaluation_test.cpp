#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/evaluationstack.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/shortcircuit.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// Knows F/1, so that texts calling it compile; calls themselves are not
// linked in yet and fail when reached.
class OneFunctionRegistry : public IZTFunctionRegistry {
 public:
  OneFunctionRegistry() {
    f_.name = CZTStringPool::Instance().Intern(L"F");
    f_.arity = 1;
  }
  const IZTInCodeFunctionBase* FindFunctionByName(const wchar_t* name) const override {
    return std::wstring(name) == L"F" ? &f_ : nullptr;
  }
  const IZTInCodeFunctionBase* FindFunctionWithArity(const wchar_t* name,
                                                     int arity) const override {
    return arity == 1 ? FindFunctionByName(name) : nullptr;
  }

 private:
  IZTInCodeFunctionBase f_;
};

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (const wchar_t* p = text; *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

class EvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFunctionRegistry(&registry_);
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Work_OperationOutMainItemQty", 1169, kValueTypeFloat8,
                               false, false);
    root_->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"L", 50002, kValueTypeInt4, false, false);
    def->SetMultiValued(true);
    me_ = root_->CreateObject(L"me", 0, true, true);
    me_->PutPropertyValue(50001, CZTValue(7), 0);
    me_->PutPropertyValue(1169, CZTValue(4.0), 0);
  }
  void TearDown() override {
    DestroyRootObject();
    SetFunctionRegistry(nullptr);
  }

  // Evaluates a text through the complete form and the interpreter.
  int32_t Run(const wchar_t* text, CZTValue& result, CZTObject* me = nullptr) {
    CZTExpression_CompleteForm form;
    form.Parse(text, kNoClass, kNoClass, -1, kNoClass);
    return ExecuteCode(form, me, nullptr, nullptr, nullptr, result, nullptr, 3, 0);
  }

  OneFunctionRegistry registry_;
  CZTRootObject* root_ = nullptr;
  CZTObject* me_ = nullptr;
};

constexpr int32_t kDivZero = -8;

struct EvalCase {
  const wchar_t* text;
  int32_t code;
  int type;       // checked when code is 0
  double number;  // for numeric types
  const wchar_t* symbol;  // for Symbol results
};

TEST_F(EvaluationTest, EvaluatesTextsIntoValuesOrCodes) {
  const EvalCase cases[] = {
      {L"1 + 2", 0, kValueTypeFloat8, 3, nullptr},
      {L"TRUE + 2", 0, kValueTypeFloat8, 3, nullptr},
      {L"7 - 10", 0, kValueTypeFloat8, -3, nullptr},
      {L"2 * 3 + 1", 0, kValueTypeFloat8, 7, nullptr},
      {L"7 / 2", 0, kValueTypeFloat8, 3.5, nullptr},
      {L"7 % 2", 0, kValueTypeFloat8, 1, nullptr},
      {L"7 / 0", kDivZero, 0, 0, nullptr},
      {L"7 % 0", -8, 0, 0, nullptr},
      {L"5H", 0, kValueTypeTimeSpan, 18000, nullptr},
      {L"(2MONTH)", 0, kValueTypeTimeSpan, 5184000, nullptr},
      {L"(3P)", 0, kValueTypeFloat8, 3, nullptr},
      {L"7S % 2S", 0, kValueTypeTimeSpan, 1, nullptr},
      {L"2H + 30M", 0, kValueTypeTimeSpan, 9000, nullptr},
      {L"#2024/05/01# + 1H - #2024/05/01#", 0, kValueTypeTimeSpan, 3600, nullptr},
      {L"#2024/05/01# + #2024/05/01#", kExprErrNotOneValue, 0, 0, nullptr},
      {L"'A' + 5", 0, kValueTypeSymbol, 0, L"A5"},
      {L"5 + 'A'", 0, kValueTypeSymbol, 0, L"5A"},
      {L"'a\\nb' + ''", 0, kValueTypeSymbol, 0, L"a\nb"},
      {L"'A' * 2", kExprErrNotOneValue, 0, 0, nullptr},
      {L"6 & 3", 0, kValueTypeInt4, 2, nullptr},
      {L"2.9 | 4.2", 0, kValueTypeInt4, 6, nullptr},
      {L"2 ^ 10", 0, kValueTypeFloat8, 1024, nullptr},
      {L"2 ^ TRUE", kExprErrNotOneValue, 0, 0, nullptr},
      {L"-(3)", 0, kValueTypeFloat8, -3, nullptr},
      {L"-TRUE", -6, 0, 0, nullptr},
      {L"!0", 0, kValueTypeBool, 1, nullptr},
      {L"!'a'", kExprErrNotOneValue, 0, 0, nullptr},
      {L"3 > 2.9999995", 0, kValueTypeBool, 0, nullptr},
      {L"3 >= 2.9999995", 0, kValueTypeBool, 1, nullptr},
      {L"3 == 3.0000009", 0, kValueTypeBool, 1, nullptr},
      {L"TRUE == 1", 0, kValueTypeBool, 1, nullptr},
      {L"'abc' == 'ABC'", 0, kValueTypeBool, 0, nullptr},
      {L"'abc' < 'abd'", 0, kValueTypeBool, 1, nullptr},
      {L"'abc' < 1", kExprErrNotOneValue, 0, 0, nullptr},
      {L"#2024/05/01# > 5", kExprErrNotOneValue, 0, 0, nullptr},
      {L"DELETE == DELETE", 0, kValueTypeBool, 0, nullptr},
      {L"1 && 0", 0, kValueTypeBool, 0, nullptr},
      {L"0 || 2", 0, kValueTypeBool, 1, nullptr},
      {L"#2024/05/01# || TRUE", 0, kValueTypeBool, 1, nullptr},
      {L"#2024/05/01# && TRUE", 0, kValueTypeBool, 0, nullptr},
      {L"If(1, 2, 3)", 0, kValueTypeFloat8, 2, nullptr},
      {L"If(0, 2, 3)", 0, kValueTypeFloat8, 3, nullptr},
      {L"If(0, 2, 0, 3, 4)", 0, kValueTypeFloat8, 4, nullptr},
      {L"If(1, 2, 3) + If(0, 10, 20)", 0, kValueTypeFloat8, 22, nullptr},
      // Malformed texts never reach the interpreter.
      {L"a ==", -26, 0, 0, nullptr},
      {L"ME.X >", -5, 0, 0, nullptr},
      {L")", -14, 0, 0, nullptr},
      {L"1 +", -5, 0, 0, nullptr},
      {L"", kExprErrNoForm, 0, 0, nullptr},
  };
  for (const EvalCase& c : cases) {
    CZTValue result;
    const int32_t code = Run(c.text, result);
    const int32_t expected = c.code == kDivZero ? -8 : c.code;
    EXPECT_EQ(code, expected) << Narrow(c.text);
    if (code != 0 || expected != 0) {
      EXPECT_TRUE(result.IsEmpty()) << Narrow(c.text);
      continue;
    }
    EXPECT_EQ(result.GetType(), c.type) << Narrow(c.text);
    double number = 0;
    if (c.symbol) {
      EXPECT_EQ(std::wstring(result.GetSymbol()), c.symbol) << Narrow(c.text);
    } else if (ValueAsDouble(result, number)) {
      EXPECT_DOUBLE_EQ(number, c.number) << Narrow(c.text);
    }
  }
}

TEST_F(EvaluationTest, ReadsPropertiesOfTheContextObjects) {
  me_->PutPropertyValue(50002, CZTValue(1), 0);
  me_->PutPropertyValue(50002, CZTValue(2), 0);
  struct ReadCase {
    const wchar_t* text;
    int32_t code;
    double number;
  };
  const ReadCase cases[] = {
      {L"X + 1", 0, 8},        {L"ME.X * 2", 0, 14},  {L"L + 0", 0, 2},
      {L"L[1] + 0", 0, 1},     {L"L[0] + 0", 0, 2},   {L"(5SP)", 0, 20},
      {L"10PS * 10", 0, 4},     {L"X > 6 && X < 8", 0, 1},
  };
  for (const ReadCase& c : cases) {
    CZTValue result;
    EXPECT_EQ(Run(c.text, result, me_), c.code) << Narrow(c.text);
    double number = 0;
    EXPECT_TRUE(ValueAsDouble(result, number)) << Narrow(c.text);
    EXPECT_NEAR(number, c.number, 1e-9) << Narrow(c.text);
  }
  // A whole multi-valued read shows every value as its text.
  CZTValue text;
  EXPECT_EQ(Run(L"L + ''", text, me_), 0);
  EXPECT_EQ(std::wstring(text.GetSymbol()), L"1;2");
  // Without ME: per-piece units have no quantity, ME.X has no object.
  CZTValue none;
  EXPECT_EQ(Run(L"ME.X + 1", none), kExprContextObjectNull);
  EXPECT_TRUE(none.IsEmpty());
}

// A name of every number type reads as its value, and its text is the
// value's display text, whichever way the load goes.
TEST_F(EvaluationTest, NamesOfEveryNumberTypeReadValueAndText) {
  struct TypeCase {
    const wchar_t* name;
    uint16_t id;
    TValueType type;
    CZTValue stored;
  };
  CZTValue flag;
  flag.SetBool(true);
  CZTValue count;
  count.SetUint4(3000000000u);
  CZTValue time = CZTValue::FromTime(1700000000);
  CZTValue span = CZTValue::FromTimeSpan(5400);
  CZTValue clock;
  clock.SetTimeOfDay(30600);
  CZTValue colour;
  colour.SetColor(0x00FF8000);
  const TypeCase cases[] = {
      {L"PBool", 50010, kValueTypeBool, flag},
      {L"PUint", 50011, kValueTypeUint4, count},
      {L"PTime", 50012, kValueTypeTime, time},
      {L"PSpan", 50013, kValueTypeTimeSpan, span},
      {L"PClock", 50014, kValueTypeTimeOfDay, clock},
      {L"PColour", 50015, kValueTypeColor, colour},
      {L"PReal", 50016, kValueTypeFloat8, CZTValue(2.25)},
      {L"PInt", 50017, kValueTypeInt4, CZTValue(-3)},
  };
  for (const TypeCase& c : cases) {
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, c.name, c.id, c.type, false, false);
    me_->PutPropertyValue(c.id, c.stored, 0);
    const std::wstring name = c.name;
    CZTValue value;
    ASSERT_EQ(Run(name.c_str(), value, me_), 0) << Narrow(c.name);
    EXPECT_TRUE(CZTValue::Equals(value, c.stored)) << Narrow(c.name);
    CZTValue text;
    ASSERT_EQ(Run((name + L" + ''").c_str(), text, me_), 0) << Narrow(c.name);
    ASSERT_EQ(text.GetType(), kValueTypeSymbol) << Narrow(c.name);
    EXPECT_EQ(std::wstring(text.GetSymbol()),
              std::wstring(ValueDisplayText(c.stored, kNoProperty, 0)))
        << Narrow(c.name);
  }
}

// A successful evaluation replaces whatever the result held; a failed one
// leaves it as it was.
TEST_F(EvaluationTest, ResultIsReplacedOnlyOnSuccess) {
  struct ResultCase {
    const wchar_t* text;
    int32_t code;
    TValueType type;
  };
  const ResultCase cases[] = {
      {L"X + 1", 0, kValueTypeFloat8},  {L"X > 6", 0, kValueTypeBool},
      {L"'a' + X", 0, kValueTypeSymbol}, {L"WORKSPACE", 0, kValueTypeObject},
      {L"7 / 0", -8, kValueTypeNotSpecified}, {L"'A' * 2", kExprErrNotOneValue, kValueTypeNotSpecified},
  };
  const CZTValue before[] = {CZTValue(5.0), CZTValue(CZTStringPool::Instance().Intern(L"old")),
                             CZTValue(me_)};
  for (const ResultCase& c : cases) {
    for (const CZTValue& held : before) {
      CZTValue result;
      CZTValue::CopyShallow(result, held);
      EXPECT_EQ(Run(c.text, result, me_), c.code) << Narrow(c.text);
      if (c.code == 0)
        EXPECT_EQ(result.GetType(), c.type) << Narrow(c.text);
      else
        EXPECT_TRUE(CZTValue::Equals(result, held)) << Narrow(c.text);
    }
  }
}

TEST_F(EvaluationTest, WorkspaceIsTheOpenDocumentsWorkspace) {
  CZTValue none;
  EXPECT_EQ(Run(L"WORKSPACE", none, me_), 0);
  EXPECT_EQ(none.GetType(), kValueTypeObject);
  EXPECT_EQ(none.GetObject(), nullptr);
  CZTObject* workspace = root_->CreateChildOfClass(L"Workspace", 0, kZTOObject, true, true);
  ASSERT_NE(workspace, nullptr);
  CZTValue found;
  EXPECT_EQ(Run(L"WORKSPACE", found, me_), 0);
  EXPECT_EQ(found.GetObject(), workspace);
}

TEST_F(EvaluationTest, HandleRunsTheInterpreterAndRefusesBrokenForms) {
  CZTExpression e;
  ASSERT_EQ(e.CompileText(L"X * 2 + 1"), 0);
  CZTValue result;
  EXPECT_EQ(e.Evaluate(me_, nullptr, nullptr, result, 0), 0);
  EXPECT_DOUBLE_EQ(result.GetFloat8(), 15.0);
  EXPECT_FALSE(e.GetHandleFlags() & kFormBusy);

  CZTExpression broken;
  broken.CompileText(L"X * ");
  CZTValue untouched;
  EXPECT_LT(broken.Evaluate(me_, nullptr, nullptr, untouched, 0), 0);
  EXPECT_TRUE(untouched.IsEmpty());

  // F's only form declares no argument type the number has: the call is
  // refused (22), leaves an empty operand, and the evaluation goes on.
  CZTExpression call;
  call.CompileText(L"1 + F(2)");
  EXPECT_EQ(call.Evaluate(me_, nullptr, nullptr, untouched, 0), 0);
}

TEST_F(EvaluationTest, ShortCircuitSkipsTheRightOperand) {
  struct TableCase {
    const wchar_t* text;
    std::vector<std::pair<int, int>> entries;
  };
  const TableCase cases[] = {
      {L"X || X || X", {{0, 2}, {2, 4}}},
      {L"X && (X + X)", {{0, 4}}},
      {L"X + X", {}},
  };
  for (const TableCase& c : cases) {
    CZTExpression_CompleteForm form;
    ASSERT_EQ(form.Parse(c.text, kNoClass, kNoClass, -1, kNoClass), 0);
    const uint8_t nestedBefore = form.m_flags & kFormEvaluateNested;
    BuildShortCircuitTable(form);
    EXPECT_EQ(form.m_flags & kFormEvaluateNested, nestedBefore);
    ASSERT_EQ(form.m_shortCircuit.size(), c.entries.size()) << Narrow(c.text);
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(form.m_shortCircuit[i].position, c.entries[i].first);
      EXPECT_EQ(form.m_shortCircuit[i].target, c.entries[i].second);
    }
  }
  // The call on the right would fail; the left operand decides first.
  CZTValue result;
  EXPECT_EQ(Run(L"0 && F(1)", result), 0);
  EXPECT_EQ(result.GetBool(), false);
  EXPECT_EQ(Run(L"1 || F(1)", result), 0);
  EXPECT_EQ(result.GetBool(), true);
}

TEST_F(EvaluationTest, OperandConversionsKeepMarkersAndLimits) {
  ExpressionOperand o;
  CZTValue v;
  o.valueType = kValueTypeInt4;
  o.number = 2147483647.0;
  OperandToValue(o, v, false);
  EXPECT_EQ(v.GetInt4(), 2147483647);
  o.number = -2147483648.0;
  OperandToValue(o, v, false);
  EXPECT_EQ(v.GetInt4(), INT32_MIN);
  o.number = 1e300;  // no undefined conversion: the marker
  OperandToValue(o, v, false);
  EXPECT_EQ(v.GetInt4(), INT32_MAX);
  o.valueType = kValueTypeSymbol;
  o.name = InternText(std::wstring(7999, L'a'));
  EXPECT_EQ(OperandToValue(o, v, true), 0);
  o.name = InternText(std::wstring(8000, L'a'));
  EXPECT_EQ(OperandToValue(o, v, true), kExprErrTextCut);
  EXPECT_EQ(std::wstring(v.GetSymbol()).size(), 7999u);

  ExpressionOperand t;
  t.kind = TokenKind::NUM;
  t.valueType = kValueTypeTime;
  t.number = 86400;
  SetOperandTimeText(t);
  EXPECT_EQ(std::wstring(t.name), L"");
  t.number = 86401;
  SetOperandTimeText(t);
  EXPECT_NE(std::wstring(t.name), L"");
  t.valueType = kValueTypeTimeSpan;
  t.number = 93784;
  SetOperandTimeText(t);
  EXPECT_EQ(std::wstring(t.name), L"1D2h3m4s");

  ExpressionOperand text;
  text.kind = TokenKind::STRING;
  text.valueType = kValueTypeSymbol;
  text.number = 1;
  EXPECT_FALSE(OperandTruth(text));
  o.kind = TokenKind::NUM;
  o.number = 10;
  o.unit = kUnitSP;
  EXPECT_EQ(PrepareNumberOperand(nullptr, o), 17);
  EXPECT_EQ(o.number, 10);
  o.unit = 99;
  EXPECT_EQ(PrepareNumberOperand(me_, o), 16);
  EXPECT_EQ(o.kind, TokenKind::NOVALUE);
}

TEST_F(EvaluationTest, StacksAndOperandsAreRecycledPerThread) {
  std::wstring text = L"1";
  for (int i = 0; i < 12; ++i) text = L"(" + text + L" + (1";
  for (int i = 0; i < 12; ++i) text += L"))";
  CZTValue result;
  ASSERT_EQ(Run(text.c_str(), result), 0);
  EXPECT_DOUBLE_EQ(result.GetFloat8(), 13.0);
  const size_t idle = IdleStackCount();
  const size_t free = FreeOperandCount();
  ASSERT_EQ(Run(text.c_str(), result), 0);
  EXPECT_EQ(IdleStackCount(), idle);
  EXPECT_EQ(FreeOperandCount(), free);
  size_t otherThreadIdle = 99;
  std::thread([&] { otherThreadIdle = IdleStackCount(); }).join();
  EXPECT_EQ(otherThreadIdle, 0u);

  ExpressionOperand list, element;
  element.values.reset(new std::vector<CZTValue>{CZTValue(me_), CZTValue(me_), CZTValue(me_)});
  for (int index : {-1, 1, 5}) {
    list.operands.reset();
    element.index = index;
    ExpressionOperand copy = element;
    AppendElement(list, copy);
    EXPECT_EQ(list.operands->size(), index == 1 ? 1u : 3u);
  }
}

}  // namespace
