#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/formatoperator.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/propertywrite.h"
#include "core/expr/eval/valueexchange.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/literaltable.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/support/narrowtext.h"

namespace {

using test_text::Narrow;

class VariantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Work_OperationOutMainItemQty", 1169, kValueTypeFloat8,
                               false, false);
    root_->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"L", 50002, kValueTypeInt4, true, false);
    root_->RegisterPropertyDef(def, L"RO", 50003, kValueTypeInt4, false, true);
    root_->RegisterPropertyDef(def, L"T", 50004, kValueTypeSymbol, false, false);
    root_->RegisterPropertyDef(def, L"M", 50005, kValueTypeInt4, true, false);
    me_ = root_->CreateObject(L"me", 0, true, true);
    other_ = root_->CreateObject(L"other", 0, true, true);
    me_->PutPropertyValue(50001, CZTValue(7), 0);
    SetCommandManager(&manager_);
  }
  void TearDown() override {
    manager_.Clear();
    SetCommandManager(nullptr);
    DestroyRootObject();
  }
  void OpenProject() { project_ = CZTBProject::From(root_->CreateProject(L"P")); }
  void SetList(CZTObject* object, uint32_t id, std::vector<int> values) {
    object->RemovePropertyValueAt(id, -1, false);
    for (int v : values) object->PutPropertyValue(id, CZTValue(v), 0);
  }
  std::vector<int> List(CZTObject* object, uint32_t id) {
    std::vector<int> out;
    for (int i = 1; i <= object->GetValueCount(id); ++i) {
      CZTValue v;
      object->GetPropertyValue(id, v, i);
      out.push_back(v.GetInt4());
    }
    return out;
  }
  int32_t Run(const wchar_t* text, CZTValue& result) {
    CZTExpression_CompleteForm form;
    const int32_t compiled = form.Parse(text, kNoClass, kNoClass, -1, kNoClass);
    if (compiled < 0) return compiled;
    return ExecuteCode(form, me_, other_, nullptr, nullptr, result, nullptr, 3, 0);
  }

  CZTCommandManager manager_;
  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
  CZTObject* me_ = nullptr;
  CZTObject* other_ = nullptr;
};

// ---- Simplified form -------------------------------------------------------------

TEST_F(VariantsTest, SingleTokensEvaluateWithoutTheInterpreter) {
  struct Case {
    const wchar_t* text;
    bool simplified;
    int32_t code;
    int type;
    double number;
  };
  const Case cases[] = {
      {L"8H", true, 0, kValueTypeTimeSpan, 28800},
      {L"'abc'", true, 0, kValueTypeSymbol, 0},
      {L"#2024/01/01 00:00:00#", true, 0, kValueTypeTime, 1704067200},
      {L"X", true, 0, kValueTypeInt4, 7},
      {L"ME", true, 0, kValueTypeObject, 0},
      {L"8H + 1", false, 0, kValueTypeTimeSpan, 28801},
      {L" 8H", false, 0, kValueTypeTimeSpan, 28800},
      {L"ME.X", false, 0, kValueTypeInt4, 7},
  };
  for (const Case& c : cases) {
    CZTExpression e;
    e.CompileText(c.text);
    EXPECT_EQ(e.GetSimplifiedForm() != nullptr, c.simplified) << Narrow(c.text);
    CZTValue result;
    EXPECT_EQ(e.Evaluate(me_, nullptr, nullptr, result, 0), c.code) << Narrow(c.text);
    EXPECT_EQ(result.GetType(), c.type) << Narrow(c.text);
    double n = 0;
    if (ValueAsDouble(result, n)) {
      EXPECT_DOUBLE_EQ(n, c.number) << Narrow(c.text);
    }
  }
  // Tokens that are no operand answer their codes and leave the result.
  struct KindCase {
    int8_t kind;
    int32_t code;
  };
  const KindCase kinds[] = {{TokenKind::PLUS, -19}, {TokenKind::COMMA, -23},
                            {TokenKind::LPAREN, -22}, {TokenKind::FUNCFSTR, -19},
                            {TokenKind::LINEBREAK, -22}};
  for (const KindCase& k : kinds) {
    CZTExpression_SimplifiedForm form;
    form.m_token.kind = k.kind;
    CZTValue result(3);
    EXPECT_EQ(form.Evaluate(me_, nullptr, nullptr, result, nullptr, 0), k.code);
    EXPECT_EQ(result.GetInt4(), 3);
  }
  // INPUT: the options' text; the evaluation with values has none (-9).
  CZTExpression input;
  input.CompileText(L"INPUT");
  ASSERT_NE(input.GetSimplifiedForm(), nullptr);
  EvaluationOptions options;
  options.inputText = CZTStringPool::Instance().Intern(L"abc");
  CZTValue text;
  EXPECT_EQ(input.EvaluateEx(me_, nullptr, nullptr, nullptr, text, &options, 0, false), 0);
  EXPECT_EQ(std::wstring(text.GetSymbol()), L"abc");
  CZTValue none;
  EXPECT_EQ(input.EvaluateWithValues(me_, nullptr, nullptr, none, true, 0, false),
            kExchangeNoValue);
  EXPECT_TRUE(none.IsEmpty());
}

TEST_F(VariantsTest, ConstantsAreAnsweredFromTheProjectsLiteralTable) {
  {
    CZTExpression e;
    e.CompileText(L"5PS");
    EXPECT_EQ(std::wstring(e.GetSimplifiedForm()->m_literalKey), L"");  // no project
  }
  OpenProject();
  ExpressionLiteralTable& table = project_->GetLiteralTable();
  CZTExpression perPiece, first, second;
  perPiece.CompileText(L"5SP");
  first.CompileText(L"'abc'");
  second.CompileText(L"'abc'");
  int32_t mode = -1;
  CZTValue entry;
  ASSERT_TRUE(table.FindLiteral(CZTStringPool::Instance().Intern(L"5SP"), mode, entry));
  EXPECT_EQ(mode, 1);
  EXPECT_DOUBLE_EQ(entry.GetFloat8(), 5.0);
  ASSERT_TRUE(table.FindLiteral(CZTStringPool::Instance().Intern(L"'abc'"), mode, entry));
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(std::wstring(entry.GetSymbol()), L"abc");
  EXPECT_FALSE(table.AddLiteral(CZTStringPool::Instance().Intern(L"'abc'"), 0, CZTValue(1)));

  me_->PutPropertyValue(1169, CZTValue(10.0), 0);
  CZTValue result;
  EXPECT_EQ(perPiece.Evaluate(me_, nullptr, nullptr, result, 0), 0);
  EXPECT_EQ(result.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(result.GetInt4(), 50);
  // Out of range: the ordinary evaluation answers instead.
  me_->RemovePropertyValueAt(1169, -1, false);
  me_->PutPropertyValue(1169, CZTValue(1e12), 0);
  CZTValue big;
  EXPECT_EQ(perPiece.Evaluate(me_, nullptr, nullptr, big, 0), 0);
  EXPECT_NE(big.GetInt4(), 50);

  // A refused (busy) evaluation leaves no value of the table behind.
  const_cast<CZTExpression_SimplifiedForm*>(perPiece.GetSimplifiedForm())->m_flags |= kFormBusy;
  CZTValue stale;
  EXPECT_EQ(perPiece.EvaluateEx(nullptr, nullptr, nullptr, nullptr, stale, nullptr, 0, false),
            kExprBusy);
  EXPECT_TRUE(stale.IsEmpty());
}

TEST_F(VariantsTest, LiteralTableIsSafeUnderConcurrentCompiles) {
  OpenProject();
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  // Several threads intern texts: the pool locks only in multi-thread mode.
  SetMultiThreadMode(true);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&failures] {
      ExpressionLiteralTable* table = GetCurrentLiteralTable();
      for (int i = 0; i < 300; ++i) {
        const std::wstring text = L"'" + std::to_wstring(i % 50) + L"'";
        InternedString key = CZTStringPool::Instance().Intern(text.c_str());
        table->AddLiteral(key, 0, CZTValue(key));
        int32_t mode = -1;
        CZTValue v;
        if (!table->FindLiteral(key, mode, v) || v.GetSymbol() != key) ++failures;
      }
    });
  }
  for (auto& th : threads) th.join();
  SetMultiThreadMode(false);
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(project_->GetLiteralTable().Size(), 50u);
}

// ---- Value exchange --------------------------------------------------------------

TEST_F(VariantsTest, OperandToValueWithValuesKeepsPayloads) {
  struct Case {
    uint32_t type;
    double number;
    const wchar_t* name;
    int32_t code;
    int32_t asInt;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {kValueTypeInt4, 3.9, L"", 0, 3},        {kValueTypeInt4, -3.9, L"", 0, -3},
      {kValueTypeInt4, 1e20, L"", 0, INT32_MAX},  // the marker, no undefined cast
      {kValueTypeBool, nan, L"", 0, 1},        {kValueTypeUint4, -1, L"", 0, -1},
      {0, 0, L"", kExchangeNoValue, 0},
  };
  for (const Case& c : cases) {
    ExpressionOperand op;
    op.valueType = c.type;
    op.number = c.number;
    CZTValue v;
    EXPECT_EQ(OperandToValueWithValues(nullptr, op, v), c.code) << c.type;
    if (c.code == 0) {
      EXPECT_EQ(v.GetInt4(), c.asInt) << c.type;
    }
  }
  ExpressionOperand symbol;
  symbol.valueType = kValueTypeSymbol;
  symbol.name = CZTStringPool::Instance().Intern(L"a\\nb");
  CZTValue s;
  EXPECT_EQ(OperandToValueWithValues(nullptr, symbol, s), 0);
  EXPECT_EQ(std::wstring(s.GetSymbol()), L"a\nb");
  symbol.valueType = kValueTypeWBSKey;
  EXPECT_EQ(OperandToValueWithValues(nullptr, symbol, s), 0);
  EXPECT_EQ(s.GetType(), kValueTypeWBSKey);
  EXPECT_EQ(std::wstring(s.GetSymbol()), L"a\\nb");
  for (size_t length : {7999u, 8000u}) {
    symbol.valueType = kValueTypeSymbol;
    symbol.name = CZTStringPool::Instance().Intern(std::wstring(length, L'x').c_str());
    CZTValue cut;
    EXPECT_EQ(OperandToValueWithValues(nullptr, symbol, cut), length < 8000 ? 0 : -38);
    EXPECT_EQ(std::wstring(cut.GetSymbol()).size(), 7999u);
  }
}

// ---- Assignments -----------------------------------------------------------------

TEST_F(VariantsTest, AssignmentsWriteThroughUndoableEdits) {
  struct Case {
    std::vector<int> before;
    const wchar_t* text;
    bool oldRule;
    int32_t code;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{1, 2, 3}, L"ME.L = DELETE", true, 0, {}},
      {{1, 2, 3}, L"ME.L[2] = DELETE", true, 0, {1, 3}},
      {{1, 2, 3}, L"ME.L[0] = DELETE", true, 0, {1, 2}},
      {{1, 2, 3}, L"ME.L[5] = DELETE", true, 0, {1, 2, 3}},
      {{1, 2}, L"ME.L = 3", true, 0, {3, 3}},
      {{1, 2}, L"ME.L = 3", false, 0, {3}},
      {{1, 2}, L"ME.L[0] = 3", true, 0, {1, 2, 3}},
      {{1, 2}, L"ME.L[0] = 3", false, 0, {1, 3}},
      {{1, 2}, L"ME.L[5] = 3", false, 0, {1, 2, 3}},
      {{}, L"ME.X[7] = 3", true, 0, {3}},
      {{1}, L"ME.RO = 3", true, 0, {}},  // refused (10) but the evaluation goes on
  };
  OpenProject();
  CZTPropertyDef* ruleDef = nullptr;
  root_->RegisterPropertyDef(ruleDef, L"Project_MultiPropAssignExpr",
                             kZTBProject_MultiPropAssignExpr, kValueTypeEnum, false, false);
  for (const Case& c : cases) {
    project_->RemovePropertyValueAt(kZTBProject_MultiPropAssignExpr, -1, false);
    CZTValue rule;
    rule.SetEnum(c.oldRule ? 0 : 1);
    project_->PutPropertyValue(kZTBProject_MultiPropAssignExpr, rule, 0);
    const std::wstring text = c.text;
    const uint32_t id = text.find(L".L") != std::wstring::npos   ? 50002
                        : text.find(L".RO") != std::wstring::npos ? 50003
                                                                  : 50001;
    SetList(me_, id, c.before);
    CZTValue result;
    EXPECT_EQ(Run(c.text, result), c.code) << Narrow(text);
    if (id == 50003) {
      EXPECT_EQ(List(me_, id), c.before) << Narrow(text);
    } else {
      EXPECT_EQ(List(me_, id), c.after) << Narrow(text);
    }
  }
  // Every write is undoable.
  SetList(me_, 50001, {7});
  manager_.Clear();
  CZTValue r;
  ASSERT_EQ(Run(L"ME.X = 9", r), 0);
  EXPECT_EQ(List(me_, 50001), std::vector<int>{9});
  EXPECT_FALSE(manager_.GetUndoList().empty());
}

// Refuses one property of one object, as a layer's class rules do.
class RefusingRules : public IZTPropertyEditRules {
 public:
  RefusingRules(const CZTObject* object, uint32_t id) : object_(object), id_(id) {}
  bool JudgeProperty(const CZTObject* object, uint32_t id, bool, bool& answer) const override {
    if (object != object_ || id != id_) return false;
    answer = false;
    return true;
  }
  bool JudgeCode(const CZTObject*, bool&) const override { return false; }
  bool JudgeDeletable(const CZTObject*, bool&) const override { return false; }
  bool AllowsEdit(const CZTObject*, uint32_t) const override { return true; }

 private:
  const CZTObject* object_;
  uint32_t id_;
};

TEST_F(VariantsTest, AssignmentsLeaveWhatTheEditabilityRulesRefuse) {
  RefusingRules rules(me_, 50002);
  AddPropertyEditRules(&rules);
  SetList(me_, 50002, {1, 2});
  SetList(other_, 50002, {1, 2});
  CZTValue r;
  // A refused write goes on with the evaluation; a refused removal is no error.
  EXPECT_EQ(Run(L"ME.L = 3", r), 0);
  EXPECT_EQ(Run(L"ME.L[1] = DELETE", r), 0);
  EXPECT_EQ(Run(L"ME.L = DELETE", r), 0);
  EXPECT_EQ(List(me_, 50002), (std::vector<int>{1, 2}));
  ASSERT_EQ(Run(L"OTHER.L[1] = DELETE", r), 0);
  EXPECT_EQ(List(other_, 50002), std::vector<int>{2});
  RemovePropertyEditRules(&rules);

  // A deleted object takes no writes.
  other_->SetStatusFlagDirect(kDeleted);
  EXPECT_EQ(Run(L"OTHER.L = DELETE", r), 0);
  EXPECT_EQ(Run(L"OTHER.X = 5", r), 0);
  EXPECT_EQ(List(other_, 50002), std::vector<int>{2});
  EXPECT_TRUE(List(other_, 50001).empty());
}

TEST_F(VariantsTest, ExpressionAssignmentsParseWithTheClassOfTheirHolder) {
  CZTClassDef* widget = root_->LookupOrCreateClassDef(50100, CZTStringPool::Instance().Intern(L"Widget"));
  ASSERT_NE(widget, nullptr);
  CZTPropertyDef* def = nullptr;
  root_->RegisterPropertyDef(def, L"Weight", 50050, kValueTypeFloat8, false, false);
  root_->RegisterPropertyDef(def, L"Elsewhere", 50051, kValueTypeFloat8, false, false);
  root_->RegisterPropertyDef(def, L"Rule", 50052, kValueTypeExpression, false, false);
  widget->AddUsableProperty(50050, true);
  widget->AddUsableProperty(50052, true);
  CZTObject* holder = root_->CreateObject(L"w", 50100, true, true);
  ASSERT_NE(holder, nullptr);
  auto run = [&](const wchar_t* text) {
    CZTExpression_CompleteForm form;
    const int32_t compiled = form.Parse(text, kNoClass, kNoClass, -1, kNoClass);
    if (compiled < 0) return compiled;
    CZTValue result;
    return ExecuteCode(form, holder, nullptr, nullptr, nullptr, result, nullptr, 3, 0);
  };
  // HOLDER is the object the expression is stored in, so its class decides
  // which names a path through HOLDER may take.
  EXPECT_EQ(run(L"ME.Rule = 'HOLDER.Weight * 2'"), 0);
  ASSERT_EQ(holder->GetValueCount(50052), 1);
  EXPECT_EQ(run(L"ME.Rule = 'HOLDER.Elsewhere * 2'"), kWriteTextNotParsed);
  CZTValue stored;
  ASSERT_TRUE(holder->GetPropertyValue(50052, stored, 1));
  const auto* expression = dynamic_cast<const CZTExpression*>(stored.GetRecord());
  ASSERT_NE(expression, nullptr);
  EXPECT_NE(expression->GetTextString(0, 0, kNoClass, kNoClass, kNoClass).find(L"Weight"), std::wstring::npos);
}

TEST_F(VariantsTest, TextAssignmentsUnescapeAndRefuseLongTexts) {
  struct Case {
    const wchar_t* text;
    int32_t code;
    const wchar_t* stored;
  };
  const Case cases[] = {
      {L"ME.T = 'a\\tb'", 0, L"a\tb"},
      {L"ME.T = 'a\\qb'", 0, L"aqb"},
  };
  for (const Case& c : cases) {
    CZTValue r;
    EXPECT_EQ(Run(c.text, r), c.code) << Narrow(c.text);
    CZTValue v;
    ASSERT_TRUE(me_->GetPropertyValue(50004, v, 1));
    EXPECT_EQ(std::wstring(v.GetSymbol()), c.stored);
  }
  for (size_t length : {7999u, 8000u}) {
    me_->RemovePropertyValueAt(50004, -1, false);
    const std::wstring text = L"ME.T = '" + std::wstring(length, L'x') + L"'";
    CZTValue r;
    EXPECT_EQ(Run(text.c_str(), r), length < 8000 ? 0 : kExprErrTextCut);
    EXPECT_EQ(me_->GetValueCount(50004), length < 8000 ? 1 : 0);
  }
  // ME.M = OTHER.L (equal types) copies element by element.
  SetList(other_, 50002, {4, 5, 6});
  SetList(me_, 50005, {4, 9});
  CZTValue r;
  EXPECT_EQ(Run(L"ME.M = OTHER.L", r), 0);
  EXPECT_EQ(List(me_, 50005), (std::vector<int>{4, 5, 6}));
}

// ---- Format operator ---------------------------------------------------------------

TEST_F(VariantsTest, FormatOperatorFormatsByPattern) {
  struct Case {
    const wchar_t* text;
    int32_t code;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"Format(1234.5, '#,##0.00')", 0, L"1,234.50"},
      {L"Format(0.256, '0.0%')", 0, L"25.6%"},
      {L"Format(#2024/05/01 08:30:00#, 'yyyy-MM-dd HH:mm')", 0, L"2024-05-01 08:30"},
      {L"Format('abc', '0.00')", 0, L"abc"},
      {L"Format(2H + 5M + 7S, '%h:%M:%S')", 0, L"2:05:07"},
      {L"Format(26H, '%#D days %H h')", 0, L"1 days 02 h"},
      {L"Format(3, 5)", kExprErrNotOneValue, nullptr},  // 22: no value
  };
  for (const Case& c : cases) {
    CZTValue r;
    EXPECT_EQ(Run(c.text, r), c.code) << Narrow(c.text);
    if (c.out) {
      EXPECT_EQ(std::wstring(r.GetSymbol()), c.out) << Narrow(c.text);
    }
  }
  // The unset marker of a number formats as the empty text.
  EXPECT_EQ(FormatNumberWithPattern(std::numeric_limits<double>::max(), L"0", 0x0409), L"");
}

// ---- Comparisons with multi-valued properties ---------------------------------------

TEST_F(VariantsTest, MultiValuedPropertiesCompareByQuantifier) {
  SetList(me_, 50002, {3, 5, 7});
  SetList(other_, 50002, {3, 5, 7});
  struct Case {
    const wchar_t* text;
    bool truth;
  };
  const Case cases[] = {
      {L"L > 2", true},   {L"L > 4", false},  {L"L == 5", true},       {L"L != 5", false},
      {L"L != 4", true},  {L"8 > L", true},   {L"L == DELETE", false}, {L"ME.L == OTHER.L", true},
      {L"ME.L > OTHER.L", false},
  };
  for (const Case& c : cases) {
    CZTValue r;
    ASSERT_EQ(Run(c.text, r), 0) << Narrow(c.text);
    EXPECT_EQ(r.GetBool(), c.truth) << Narrow(c.text);
  }
  SetList(other_, 50002, {3, 5});
  CZTValue r;
  ASSERT_EQ(Run(L"ME.L == OTHER.L", r), 0);
  EXPECT_FALSE(r.GetBool());
  SetList(me_, 50002, {});
  ASSERT_EQ(Run(L"L == DELETE", r), 0);
  EXPECT_TRUE(r.GetBool());
  // Recording is back on after every comparison.
  EXPECT_TRUE(manager_.recording);
}

// ---- Evaluation variants -------------------------------------------------------------

TEST_F(VariantsTest, EvaluationWithValuesWritesPlainNamesOnly) {
  CZTExpression path, plain;
  path.CompileText(L"ME.X = 3");
  plain.CompileText(L"X = 4");
  CZTValue r;
  EXPECT_EQ(path.EvaluateWithValues(me_, nullptr, nullptr, r, true, 0, false),
            kExprErrCallAfterDot);
  EXPECT_EQ(List(me_, 50001), std::vector<int>{7});
  EXPECT_EQ(plain.EvaluateWithValues(me_, nullptr, nullptr, r, true, 0, false), 0);
  EXPECT_EQ(List(me_, 50001), std::vector<int>{4});
  // Integer payloads are kept: an Int4 result stays Int4.
  CZTExpression read;
  read.CompileText(L"X");
  CZTValue v;
  EXPECT_EQ(read.EvaluateWithValues(me_, nullptr, nullptr, v, true, 0, false), 0);
  EXPECT_EQ(v.GetType(), kValueTypeInt4);
}

TEST_F(VariantsTest, TypedEvaluationNamesObjectsByMode) {
  CZTValue display(CZTStringPool::Instance().Intern(L"Shown"));
  other_->PutPropertyValue(269, display, 0);
  CZTExpression e;
  e.CompileText(L"OTHER + ''");
  CZTValue codes, shown;
  EXPECT_EQ(e.EvaluateTyped(me_, other_, nullptr, codes, 0, 0), 0);
  EXPECT_EQ(std::wstring(codes.GetSymbol()), L"other");
  EXPECT_EQ(e.EvaluateTyped(me_, other_, nullptr, shown, 1, 0), 0);
  EXPECT_EQ(std::wstring(shown.GetSymbol()), L"Shown");
  // A bare root word in the list form gives its object.
  CZTExpression root;
  root.CompileText(L"ME");
  std::vector<CZTValue> values;
  EXPECT_EQ(root.EvaluateToList(me_, nullptr, nullptr, nullptr, values, nullptr, 0, false), 0);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetObject(), me_);
}

}  // namespace
