#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/propertyaccess.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/userdefinitions.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/support/narrowtext.h"

namespace {

constexpr uint32_t kQty = 50001;  // Float8
constexpr uint32_t kL = 50002;    // Int4, several values
constexpr uint32_t kM = 50003;    // Int4, several values
constexpr uint32_t kD = 50004;    // Int4, several values, default 99

using test_text::Narrow;

// A text of a list result: values joined by ",", texts as they stand,
// numbers as integers, objects by code, "_" for an empty value.
std::wstring Joined(const std::vector<CZTValue>& values) {
  std::wstring out;
  for (const CZTValue& v : values) {
    if (!out.empty()) out += L",";
    switch (v.GetType()) {
      case kValueTypeSymbol: out += v.GetSymbol() ? v.GetSymbol() : L""; break;
      case kValueTypeFloat8: out += std::to_wstring(static_cast<long long>(v.GetFloat8())); break;
      case kValueTypeInt4: out += std::to_wstring(v.GetInt4()); break;
      case kValueTypeBool: out += v.GetBool() ? L"T" : L"F"; break;
      case kValueTypeObject: out += v.GetObject() ? v.GetObject()->GetCode() : L"null"; break;
      case 0: out += L"_"; break;
      default: out += L"?" + std::to_wstring(v.GetType()); break;
    }
  }
  return out;
}

class ListEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CompactAllExpressionPools();
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Qty", kQty, kValueTypeFloat8, false, false);
    root_->RegisterPropertyDef(def, L"L", kL, kValueTypeInt4, true, false);
    root_->RegisterPropertyDef(def, L"M", kM, kValueTypeInt4, true, false);
    root_->RegisterPropertyDef(def, L"D", kD, kValueTypeInt4, true, false);
    def->SetDefaultValue(CZTValue(99));
    me_ = root_->CreateObject(L"me", 0, true, true);
    other_ = root_->CreateObject(L"other", 0, true, true);
    const wchar_t* codes[] = {L"A", L"B", L"C"};
    double qty = 1;
    for (const wchar_t* code : codes) {
      CZTObject* child = me_->CreateChild(code);
      child->PutPropertyValue(kQty, CZTValue(qty++), 0);
    }
    for (int v : {10, 20, 30}) me_->PutPropertyValue(kL, CZTValue(v), 0);
    for (int v : {1, 2}) me_->PutPropertyValue(kM, CZTValue(v), 0);
    SetCommandManager(&manager_);
  }
  void TearDown() override {
    manager_.Clear();
    SetCommandManager(nullptr);
    CompactAllExpressionPools();
    DestroyRootObject();
  }

  int32_t Run(const wchar_t* text, std::vector<CZTValue>& values,
              EvaluationOptions* options = nullptr) {
    CZTExpression expression(text, kNoClass, kNoClass, kNoClass);
    return expression.EvaluateToList(me_, other_, nullptr, nullptr, values, options, 0, false);
  }

  CZTCommandManager manager_;
  CZTRootObject* root_ = nullptr;
  CZTObject* me_ = nullptr;
  CZTObject* other_ = nullptr;
};

struct Case {
  const wchar_t* text;
  int32_t code;
  const wchar_t* values;
};

TEST_F(ListEvaluationTest, PathsGiveOneElementPerValueInOrder) {
  const Case cases[] = {
      {L"ME.Child.Code", 0, L"A,B,C"},
      {L"ME.Child.Qty", 0, L"1,2,3"},
      {L"ME.Child", 0, L"A,B,C"},
      // A multi-valued property gives each of its values, not the last one.
      {L"ME.L", 0, L"10,20,30"},
      // No stored value: the definition's default, as one element.
      {L"ME.D", 0, L"99"},
      {L"ME.Child.Qty * 10", 0, L"10,20,30"},
      {L"ME.Child.Code + 1", 0, L"A1,B1,C1"},
      {L"ME.Child.Code == 'B'", 0, L"F,T,F"},
      {L"Len(ME.Child.Code)", 0, L"1,1,1"},
      // A branch condition holds when every element holds.
      {L"If(ME.L > 5, 1, 2)", 0, L"1"},
      {L"If(ME.L > 15, 1, 2)", 0, L"2"},
  };
  for (const Case& c : cases) {
    std::vector<CZTValue> values;
    EXPECT_EQ(Run(c.text, values), c.code) << Narrow(c.text);
    EXPECT_EQ(Joined(values), c.values) << Narrow(c.text);
  }
}

TEST_F(ListEvaluationTest, IndexedElementsSelectOneValue) {
  const Case cases[] = {
      // Positions count from 1; 0 is the last value.
      {L"ME.Child[1].Code", 0, L"A"},
      {L"ME.Child[2].Code", 0, L"B"},
      {L"ME.Child[0].Code", 0, L"C"},
      {L"ME.Child['B'].Qty", 0, L"2"},
      {L"ME.L[2]", 0, L"20"},
      {L"ME.L[0]", 0, L"30"},
      {L"L[1]", 0, L"10"},
  };
  for (const Case& c : cases) {
    std::vector<CZTValue> values;
    EXPECT_EQ(Run(c.text, values), c.code) << Narrow(c.text);
    EXPECT_EQ(Joined(values), c.values) << Narrow(c.text);
  }
}

TEST_F(ListEvaluationTest, OperatorsApplyToEveryCombinationRightListOutermost) {
  std::vector<CZTValue> values;
  ASSERT_EQ(Run(L"ME.M + ME.L", values), 0);
  EXPECT_EQ(Joined(values), L"11,12,21,22,31,32");
}

TEST_F(ListEvaluationTest, OrEvaluatesBothSides) {
  std::vector<CZTValue> values;
  ASSERT_EQ(Run(L"1 || (Qty = 5)", values), 0);
  CZTValue written;
  ASSERT_TRUE(me_->GetPropertyValue(kQty, written, 1));
  EXPECT_EQ(written.GetFloat8(), 5.0);
}

TEST_F(ListEvaluationTest, OptionsNameTheFirstElementsOwnerAndProperty) {
  EvaluationOptions options;
  std::vector<CZTValue> values;
  ASSERT_EQ(Run(L"ME.Child.Qty", values, &options), 0);
  ASSERT_EQ(values.size(), 3u);
  ASSERT_NE(options.resultOwner, nullptr);
  EXPECT_EQ(std::wstring(options.resultOwner->GetCode()), L"A");
  EXPECT_EQ(options.resultPropertyId, kQty);
}

TEST_F(ListEvaluationTest, FailuresAnswerACodeAndNoValues) {
  const Case cases[] = {
      // A strict operator ends the evaluation.
      {L"1/0", -8, L""},
      {L"NoSuch(ME.Child.Code)", kExprErrUnknownFunction, L""},
      // No child has that code: the member access that follows has nothing
      // to read from, and the list it leaves is consumed empty.
      {L"ME.Child['Z'].Qty", 4, L""},
      {L"OTHER.Child.Code", 4, L""},
  };
  for (const Case& c : cases) {
    std::vector<CZTValue> values;
    EXPECT_EQ(Run(c.text, values), c.code) << Narrow(c.text);
    EXPECT_EQ(Joined(values), c.values) << Narrow(c.text);
  }
}

TEST_F(ListEvaluationTest, ListFormOfMemberAccessReadsEveryChild) {
  // ME (a context object) then Child: the left side becomes the list of ME,
  // the right side one element per child.
  ExpressionOperand left, right, result;
  left.kind = TokenKind::PROP;
  left.propertyId = kNoProperty;
  left.rootFlags = kRootME | kRootFromContext;
  right.kind = TokenKind::PROP;
  right.propertyId = kZTOObject_Child;
  right.rootFlags = 0;
  ASSERT_EQ(EvaluateMemberAccessList(nullptr, left, right, result, me_, nullptr, nullptr, nullptr,
                                     0),
            0);
  ASSERT_TRUE(left.operands);
  ASSERT_EQ(left.operands->size(), 1u);
  EXPECT_EQ((*left.operands)[0].object, me_);
  ASSERT_TRUE(result.operands);
  ASSERT_EQ(result.operands->size(), 3u);
  EXPECT_EQ(std::wstring((*result.operands)[1].name), L"B");
  EXPECT_EQ((*result.operands)[1].index, 2);
  EXPECT_EQ((*result.operands)[1].owner, me_);
  // The right side must be a name.
  ExpressionOperand number;
  number.kind = TokenKind::NUM;
  EXPECT_EQ(EvaluateMemberAccessList(nullptr, left, number, result, me_, nullptr, nullptr,
                                     nullptr, 0),
            kAccessRightNotName);
  // A base that is neither a name nor an object.
  ExpressionOperand text;
  text.kind = TokenKind::STRING;
  EXPECT_EQ(EvaluateMemberAccessList(nullptr, text, right, result, me_, nullptr, nullptr, nullptr,
                                     0),
            kAccessNotName);
  EXPECT_EQ(result.kind, TokenKind::NOVALUE);
}

TEST_F(ListEvaluationTest, PropertyWithoutValuesGivesOneDefaultElement) {
  ExpressionOperand operand;
  operand.kind = TokenKind::PROP;
  operand.propertyId = kD;
  ASSERT_EQ(ReadPropertyIntoOperandList(nullptr, operand, other_, 0), 0);
  ASSERT_TRUE(operand.operands);
  ASSERT_EQ(operand.operands->size(), 1u);
  const ExpressionOperand& element = (*operand.operands)[0];
  EXPECT_EQ(element.index, -1);
  EXPECT_EQ(element.owner, other_);
  EXPECT_EQ(element.number, 99.0);
  // Without a default: one empty element.
  ExpressionOperand l;
  l.kind = TokenKind::PROP;
  l.propertyId = kL;
  ASSERT_EQ(ReadPropertyIntoOperandList(nullptr, l, other_, 0), 0);
  ASSERT_EQ(l.operands->size(), 1u);
  EXPECT_EQ((*l.operands)[0].kind, TokenKind::VALUE);
  // Elements are appended after those already there.
  ASSERT_EQ(ReadPropertyIntoOperandList(nullptr, l, me_, 0), 0);
  ASSERT_EQ(l.operands->size(), 4u);
  EXPECT_EQ((*l.operands)[3].number, 30.0);
}

TEST_F(ListEvaluationTest, ChildWithEmptyCodeStillGivesAnElement) {
  CZTObject* parent = root_->CreateObject(L"parent", 0, true, true);
  parent->CreateChild(L"X");
  CZTObject* unnamed = parent->CreateChild(L"Y");
  ASSERT_NE(unnamed, nullptr);
  unnamed->PutPropertyValue(kZTOObject_Code, CZTValue(CZTStringPool::Empty()), 0);
  parent->CreateChild(L"Z");
  CZTExpression expression(L"OTHER.Child.Code", kNoClass, kNoClass, kNoClass);
  std::vector<CZTValue> values;
  ASSERT_EQ(expression.EvaluateToList(me_, parent, nullptr, nullptr, values, nullptr, 0, false),
            0);
  EXPECT_EQ(values.size(), 3u);
  EXPECT_EQ(Joined(values), L"X,_,Z");
}

TEST_F(ListEvaluationTest, TargetStandsForTheFirstProjectChildOfItsClass) {
  CZTBProject* project = CZTBProject::From(root_->CreateProject(L"P"));
  ASSERT_NE(project, nullptr);
  CZTObject::LinkChild(project, root_->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true));
  // A child of another class comes first: TARGET is chosen by class.
  ASSERT_NE(project->CreateChildOfClass(L"Other", 0, kZTOObject, true, true), nullptr);
  CZTClassDef* widget = CreateUserClassDef(project, L"Widget", L"Widgets", false);
  ASSERT_NE(widget, nullptr);
  CZTPropertyDef* weight =
      CreateUserPropertyDefSimple(project, widget, L"Widget_Weight", kValueTypeFloat8, false, false);
  ASSERT_NE(weight, nullptr);
  const uint32_t weightId = weight->GetPropertyID();
  const int32_t widgetClass = widget->GetDefinedClassNumber();
  CZTObject* first = FindChildByClassID(project, widgetClass);
  ASSERT_NE(first, nullptr);
  CZTObject* later = project->CreateChildOfClass(L"Later", 0, widgetClass, true, true);
  ASSERT_NE(later, nullptr);
  first->PutPropertyValue(weightId, CZTValue(100.0), 0);
  later->PutPropertyValue(weightId, CZTValue(200.0), 0);
  for (const wchar_t* code : {L"W1", L"W2"})
    first->CreateChild(code)->PutPropertyValue(weightId, CZTValue(code[1] == L'1' ? 4.0 : 6.0), 0);

  // The call's arguments are run once by the list evaluation itself; an
  // argument through TARGET only gives an element when TARGET stands for an
  // object there.
  std::vector<CZTValue> values;
  ASSERT_EQ(Run(L"Sum('Widget', TARGET.Widget_Weight)", values), 0);
  EXPECT_EQ(Joined(values), L"10");

  // That object is the first project child of the class: the argument's
  // write reaches it, and the per-object writes reach the listed objects.
  values.clear();
  ASSERT_EQ(Run(L"Sum('Widget', TARGET.Widget_Weight = 7)", values), 0);
  EXPECT_EQ(Joined(values), L"14");
  CZTValue written;
  ASSERT_TRUE(first->GetPropertyValue(weightId, written, 1));
  EXPECT_EQ(written.GetFloat8(), 7.0);
  ASSERT_TRUE(later->GetPropertyValue(weightId, written, 1));
  EXPECT_EQ(written.GetFloat8(), 200.0);
}

}  // namespace
