#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/objectmodelfunctions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/unicodeconv.h"
#include "tests/core/expr/formularesulttext.h"
#include "tests/support/narrowtext.h"

namespace {

using test_text::NarrowUtf8;

constexpr uint32_t kComments = 50001;  // Symbol, several values
constexpr uint32_t kKind = 50002;      // Enum
constexpr uint32_t kFormula = 50003;   // Expression
constexpr uint32_t kObjN = 50004;         // Int4
constexpr uint32_t kShown = 50005;     // Int4, several values, display expression
constexpr uint32_t kDisplayModifierExpression = 2462;

class ObjectModelFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Comments", kComments, kValueTypeSymbol, true, false);
    root_->RegisterPropertyDef(def, L"Kind", kKind, kValueTypeEnum, false, false);
    auto* kinds = new CZTEnumDefinition();
    kinds->AddEnumerator(1, L"A")->displayText = CZTStringPool::Instance().Intern(L"Alpha");
    kinds->AddEnumerator(2, L"B")->displayText = CZTStringPool::Instance().Intern(L"Beta");
    def->SetEnumDef(kinds);
    root_->RegisterPropertyDef(def, L"Formula", kFormula, kValueTypeExpression, false, false);
    root_->RegisterPropertyDef(def, L"N", kObjN, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(shown_, L"Shown", kShown, kValueTypeInt4, true, false);

    me_ = root_->CreateObject(L"me", 0, true, true);
    me_->PutPropertyValue(kComments, CZTValue(Intern(L"a")), 0);
    me_->PutPropertyValue(kComments, CZTValue(Intern(L"b")), 0);
    me_->PutPropertyValue(kKind, CZTValue(CZTEnum(1)), 0);
    CZTValue formula;
    formula.SetExpression(new CZTExpression(L"N + 1", kNoClass, kNoClass, kNoClass));
    me_->PutPropertyValueMove(kFormula, formula, 0);
    me_->PutPropertyValue(kObjN, CZTValue(7), 0);
  }
  void TearDown() override { DestroyRootObject(); }

  static InternedString Intern(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

  void SetDisplayExpression(const wchar_t* text) {
    CZTValue expression;
    expression.SetExpression(new CZTExpression(text, kNoClass, kNoClass, kNoClass));
    shown_->RemovePropertyValueAt(kDisplayModifierExpression, -1, false);
    shown_->PutPropertyValueMove(kDisplayModifierExpression, expression, 0);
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
  CZTPropertyDef* shown_ = nullptr;
  CZTObject* me_ = nullptr;
};

TEST_F(ObjectModelFunctionTest, RootChildrenAreListedByCode) {
  std::vector<CZTObject*> children;
  root_->GetChildList(children);
  ASSERT_GE(children.size(), 2u);
  std::wstring expected;
  for (CZTObject* child : children) {
    if (!expected.empty()) expected += L",";
    expected += child->GetCode();
  }
  EXPECT_EQ(Eval(L"GetRootChildListString()"), NarrowUtf8(expected));
  EXPECT_EQ(expected.back() == L',', false);

  // Without a root there is nothing to list.
  DestroyRootObject();
  CZTValue text;
  EXPECT_EQ(Func_GetRootChildListString::Invoke(text), 0);
  EXPECT_EQ(std::wstring(text.GetSymbol()), L"");
  root_ = CreateRootObject();
  me_ = nullptr;
}

TEST_F(ObjectModelFunctionTest, DefinitionsByIdAndCode) {
  const Case cases[] = {
      {L"GetPropertyDef(50004)", "@N"},
      {L"GetPropertyDef('N')", "@N"},
      {L"GetPropertyDef(50004.0)", "@N"},  // a Float8 argument chooses the number form
      {L"GetClassDef('PropertyDef')", "@PropertyDef"},
  };
  Check(cases);
  // The class definition by number is the one by code.
  CZTValue byNumber, byCode;
  ASSERT_EQ(Func_GetClassDef1::Invoke(byNumber, kZTOPropertyDef), 0);
  ASSERT_EQ(Func_GetClassDef2::Invoke(byCode, L"PropertyDef"), 0);
  EXPECT_EQ(byNumber.GetObject(), byCode.GetObject());

  // Unknown ids and codes fail and leave the result cleared. Codes are
  // compared exactly, and 65535 never reads the root's table.
  struct Failure {
    const char* what;
    int32_t (*invoke)(CZTValue&);
  };
  const Failure failures[] = {
      {"id 65535", [](CZTValue& v) { return Func_GetPropertyDef1::Invoke(v, 65535); }},
      {"id -1", [](CZTValue& v) { return Func_GetPropertyDef1::Invoke(v, -1); }},
      {"id 49999", [](CZTValue& v) { return Func_GetPropertyDef1::Invoke(v, 49999); }},
      {"code n", [](CZTValue& v) { return Func_GetPropertyDef2::Invoke(v, L"n"); }},
      {"class 9999", [](CZTValue& v) { return Func_GetClassDef1::Invoke(v, 9999); }},
      {"class code", [](CZTValue& v) { return Func_GetClassDef2::Invoke(v, L"propertydef"); }},
  };
  for (const Failure& f : failures) {
    CZTValue value(5);
    EXPECT_EQ(f.invoke(value), -1) << f.what;
    EXPECT_EQ(value.GetType(), kValueTypeNotSpecified) << f.what;
    EXPECT_EQ(value.GetPayload(), 0u) << f.what;
  }
  // Through an expression the failed call leaves no value behind.
  EXPECT_EQ(Eval(L"GetPropertyDef('nope')"), "(empty)");
}

TEST_F(ObjectModelFunctionTest, NamesEnumeratorsAndExpressionTexts) {
  me_->PutPropertyValue(kDisplayAlias, CZTValue(Intern(L"Me\nAlias")), 0);
  const Case cases[] = {
      {L"GetObjectName(ME)", "MeAlias"},
      {L"GetEnumName(Kind)", "Alpha"},
      {L"GetEnumName(5)", "5"},
      {L"ExpressionStr(Formula, 0)", "N + 1"},
      {L"ExpressionStr(N, 0)", ""},
      {L"ExpressionStr(Comments, 0)", ""},
      {L"PropCount(Comments)", "#2"},
      {L"PropCount(N)", "#1"},
      {L"PropCount(Shown)", "#0"},
      {L"Equal(N)", "#7"},
      {L"Equal('x')", "x"},
      {L"FValid(N)", "true"},
      {L"FValid(Formula)", "true"},
  };
  Check(cases);

  CZTValue name;
  ASSERT_EQ(Func_GetObjectName::Invoke(name, nullptr), 0);
  EXPECT_EQ(std::wstring(name.GetSymbol()), L"");
  CZTValue count;
  ASSERT_EQ(Func_PropertyValueCount::Invoke(count, kComments, nullptr), 0);
  EXPECT_EQ(count.GetInt4(), 0);
  CZTValue valid;
  ASSERT_EQ(Func_ValidProperty::Invoke(valid, false), 0);
  EXPECT_FALSE(valid.GetBool());

  // A copy holds its own expression, not the stored one.
  CZTValue stored;
  ASSERT_TRUE(me_->GetPropertyValue(kFormula, stored, 1));
  CZTValue copy;
  ASSERT_EQ(Func_Equal::Invoke(copy, stored), 0);
  ASSERT_EQ(copy.GetType(), kValueTypeExpression);
  EXPECT_NE(copy.GetRecord(), stored.GetRecord());
  EXPECT_EQ(static_cast<CZTExpression*>(copy.GetRecord())->GetText(), L"N + 1");
}

TEST_F(ObjectModelFunctionTest, DisplayTextsThroughTheDisplayExpression) {
  // No values: the argument's own text, with or without a display expression.
  EXPECT_EQ(Eval(L"DisplayStr(Shown)"), "");
  CZTValue own;
  ASSERT_EQ(Func_DisplayStr::Invoke(own, kShown, L"own", me_), 0);
  EXPECT_EQ(NarrowUtf8(own.GetSymbol()), "own");
  ASSERT_EQ(Func_DisplayStr::Invoke(own, kShown, L"own", nullptr), 0);
  EXPECT_EQ(NarrowUtf8(own.GetSymbol()), "own");
  ASSERT_EQ(Func_DisplayStr::Invoke(own, 49990, L"own", me_), 0);
  EXPECT_EQ(NarrowUtf8(own.GetSymbol()), "own");

  // Values but no display expression: nothing to show.
  me_->PutPropertyValue(kShown, CZTValue(1), 0);
  me_->PutPropertyValue(kShown, CZTValue(2), 0);
  EXPECT_EQ(Eval(L"DisplayStr(Shown)"), "");

  SetDisplayExpression(L"INPUT * 10");
  EXPECT_EQ(Eval(L"DisplayStr(Shown)"), "10;20");
  // A value whose evaluation fails adds nothing, its separator included.
  SetDisplayExpression(L"100 / (INPUT - 1)");
  EXPECT_EQ(Eval(L"DisplayStr(Shown)"), ";100");
}

TEST(ObjectModelPredicates, UserPropertiesAndEditRightClasses) {
  EXPECT_FALSE(IsUserPropertyID(49999));
  EXPECT_TRUE(IsUserPropertyID(50000));
  EXPECT_TRUE(IsUserPropertyID(65535));
  const int32_t editRight[] = {12, 13, 14, 16, 17, 28, 29, 30, 31, 32, 33, 35, 37, 38, 39, 93,
                               94, 143, 153, 164, 165, 168, 181, 218, 227, 251, 257, 258, 259,
                               271, 272, 273};
  for (int32_t id : editRight) EXPECT_TRUE(IsEditRightClass(id)) << id;
  const int32_t others[] = {-1, 0, 11, 15, 18, 27, 34, 36, 40, 92, 95, 144, 166, 260, 270, 274};
  for (int32_t id : others) EXPECT_FALSE(IsEditRightClass(id)) << id;
}

}  // namespace
