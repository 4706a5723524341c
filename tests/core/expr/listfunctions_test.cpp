#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/handle/ztexpression.h"
#include "core/expr/lists/classkeywords.h"
#include "core/expr/lists/listarguments.h"
#include "core/expr/lists/listengines.h"
#include "core/expr/lists/listfunctions.h"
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

using test_text::Narrow;

InternedString Pooled(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

constexpr uint32_t kListQty = 50001;    // Float8
constexpr uint32_t kCode = 50002;   // Symbol
constexpr uint32_t kDue = 50003;    // Time
constexpr uint32_t kLinks = 50004;  // Object, several values
constexpr uint32_t kCount = 50005;  // Int4
constexpr uint32_t kFlag = 50006;   // Bool

class ListFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Idle pooled texts of earlier roots name their definitions and functions.
    CompactAllExpressionPools();
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Qty", kListQty, kValueTypeFloat8, false, false);
    root_->RegisterPropertyDef(def, L"Code", kCode, kValueTypeSymbol, false, false);
    root_->RegisterPropertyDef(def, L"Due", kDue, kValueTypeTime, false, false);
    root_->RegisterPropertyDef(def, L"Links", kLinks, kValueTypeObject, true, false);
    links_ = def;
    root_->RegisterPropertyDef(def, L"Count", kCount, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Flag", kFlag, kValueTypeBool, false, false);
    me_ = root_->CreateObject(L"me", 0, true, true);
    SetCommandManager(&manager_);
  }
  void TearDown() override {
    manager_.Clear();
    SetCommandManager(nullptr);
    CompactAllExpressionPools();
    DestroyRootObject();
  }

  CZTObject* AddChild(CZTObject* parent, const wchar_t* code, double qty) {
    CZTObject* child = parent->CreateChild(code);
    child->PutPropertyValue(kListQty, CZTValue(qty), 0);
    child->PutPropertyValue(kCode, CZTValue(Pooled(code)), 0);
    return child;
  }
  void AddChildren(std::initializer_list<double> quantities) {
    const wchar_t* codes[] = {L"A", L"B", L"C", L"D", L"E"};
    int i = 0;
    for (double qty : quantities) children_.push_back(AddChild(me_, codes[i++], qty));
  }

  int32_t Run(const wchar_t* text, CZTValue& result) {
    CZTExpression expression(text, kNoClass, kNoClass, kNoClass);
    return expression.EvaluateEx(me_, nullptr, nullptr, nullptr, result, nullptr, 0, false);
  }
  double Number(const wchar_t* text) {
    CZTValue result;
    const int32_t code = Run(text, result);
    EXPECT_EQ(code, 0) << Narrow(text);
    EXPECT_EQ(result.GetType(), kValueTypeFloat8) << Narrow(text);
    return result.GetFloat8();
  }
  std::wstring Text(const wchar_t* text) {
    CZTValue result;
    EXPECT_EQ(Run(text, result), 0) << Narrow(text);
    EXPECT_EQ(result.GetType(), kValueTypeSymbol) << Narrow(text);
    return result.GetType() == kValueTypeSymbol && result.GetSymbol() ? result.GetSymbol() : L"";
  }
  CZTObject* Object(const wchar_t* text) {
    CZTValue result;
    EXPECT_EQ(Run(text, result), 0) << Narrow(text);
    if (result.GetType() != kValueTypeObject) return nullptr;
    return result.GetObject();
  }
  int32_t CountOf(CZTObject* object) {
    CZTValue value;
    if (!object->GetPropertyValue(kCount, value, 1)) return -1;
    return value.GetType() == kValueTypeInt4 ? value.GetInt4() : -1;
  }

  CZTCommandManager manager_;
  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
  CZTPropertyDef* links_ = nullptr;
  CZTObject* me_ = nullptr;
  std::vector<CZTObject*> children_;
};

// ---- Aggregates --------------------------------------------------------------------

TEST_F(ListFunctionTest, SumsAndProductsFoldTheNumbersOfTheList) {
  AddChildren({5, 3, 3});
  struct Case {
    const wchar_t* text;
    double expected;
  };
  const Case cases[] = {
      {L"Sum(ME.Child, TARGET.Qty)", 11},
      {L"Sum(ME.Child, TARGET.Qty * 2) + 1", 23},
      {L"Sum(ME.Child, -TARGET.Qty /* negated */)", -11},
      {L"Sum(ME.Child, If(TARGET.Qty > 4, 1, 0))", 1},
      {L"SumIF(ME.Child, TARGET.Qty > 4, TARGET.Qty)", 5},
      {L"SumIF(ME.Child, TARGET.Qty < 4, TARGET.Qty)", 6},
      {L"Product(ME.Child, TARGET.Qty)", 45},
      {L"ProductIF(ME.Child, TARGET.Qty < 4, TARGET.Qty)", 9},
      // Values that are no numbers do not count: texts, objects.
      {L"Sum(ME.Child, TARGET.Code)", 0},
      {L"Sum(ME.Child, TARGET)", 0},
      // Bool counts 1 or 0.
      {L"Sum(ME.Child, TARGET.Qty > 4)", 1},
      // An object whose value fails (a division by zero) is left out.
      {L"Sum(ME.Child, 6 / (TARGET.Qty - 3))", 3},
      // A condition that fails for one object leaves only that one out.
      {L"SumIF(ME.Child, 6 / (TARGET.Qty - 3) > 0, TARGET.Qty)", 5},
      // Empty lists give the start values.
      {L"Sum(ME.Links, TARGET.Qty)", 0},
      {L"SumIF(ME.Links, TRUE, TARGET.Qty)", 0},
      {L"Product(ME.Links, TARGET.Qty)", 1},
      {L"ProductIF(ME.Links, TRUE, TARGET.Qty)", 1},
      // A text that does not compile fails for every object.
      {L"Sum(ME.Child, 'x' * 2)", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Number(c.text), c.expected) << Narrow(c.text);
}

TEST_F(ListFunctionTest, UnsetFloatValuesAreLeftOutOfSums) {
  AddChildren({5, 3});
  children_[1]->ModifyPropertyValue(kListQty, CZTValue(DBL_MAX), 1);
  EXPECT_DOUBLE_EQ(Number(L"Sum(ME.Child, TARGET.Qty)"), 5);
}

TEST_F(ListFunctionTest, MinimaAndMaximaKeepTheFirstOfEqualValues) {
  AddChildren({5, 3, 3});
  EXPECT_EQ(Object(L"MinObject(ME.Child, TARGET.Qty)"), children_[1]);
  EXPECT_EQ(Object(L"MaxObject(ME.Child, TARGET.Qty)"), children_[0]);
  EXPECT_EQ(Object(L"MinObjectIF(ME.Child, TARGET.Qty > 3, TARGET.Qty)"), children_[0]);
  EXPECT_EQ(Object(L"MaxObjectIF(ME.Child, TARGET.Qty < 5, TARGET.Qty)"), children_[1]);
  EXPECT_DOUBLE_EQ(Number(L"Min(ME.Child, TARGET.Qty)"), 3);
  EXPECT_DOUBLE_EQ(Number(L"Max(ME.Child, TARGET.Qty)"), 5);
  EXPECT_DOUBLE_EQ(Number(L"MinIF(ME.Child, TARGET.Qty > 3, TARGET.Qty)"), 5);
  EXPECT_DOUBLE_EQ(Number(L"MaxIF(ME.Child, TARGET.Qty < 5, TARGET.Qty)"), 3);
  EXPECT_EQ(Text(L"Max(ME.Child, TARGET.Code)"), L"C");
  EXPECT_EQ(Text(L"Min(ME.Child, TARGET.Code)"), L"A");
}

TEST_F(ListFunctionTest, MaxObjectOfEqualLargestValuesIsTheFirst) {
  AddChildren({7, 9, 9});
  EXPECT_EQ(Object(L"MaxObject(ME.Child, TARGET.Qty)"), children_[1]);
}

TEST_F(ListFunctionTest, MinOfTimesIsATime) {
  AddChildren({1, 2});
  children_[0]->PutPropertyValue(kDue, CZTValue::FromTime(1714521600), 0);  // 2024/05/01
  children_[1]->PutPropertyValue(kDue, CZTValue::FromTime(1704067200), 0);  // 2024/01/01
  CZTValue result;
  ASSERT_EQ(Run(L"Min(ME.Child, TARGET.Due)", result), 0);
  EXPECT_EQ(result.GetType(), kValueTypeTime);
  EXPECT_EQ(result.GetInt4(), 1704067200);
}

TEST_F(ListFunctionTest, MinimaOverNoSetValueAreEmpty) {
  AddChildren({1, 2});
  const wchar_t* texts[] = {L"Min(ME.Links, TARGET.Qty)", L"Max(ME.Links, TARGET.Qty)",
                            L"MinObject(ME.Links, TARGET.Qty)",
                            L"MaxObject(ME.Links, TARGET.Qty)",
                            // Unset times are passed over.
                            L"Min(ME.Child, TARGET.Due)", L"MaxObject(ME.Child, TARGET.Due)",
                            L"MinIF(ME.Child, FALSE, TARGET.Qty)"};
  for (const wchar_t* text : texts) {
    CZTValue result;
    EXPECT_EQ(Run(text, result), 0) << Narrow(text);
    EXPECT_EQ(result.GetType(), kValueTypeNotSpecified) << Narrow(text);
  }
}

TEST_F(ListFunctionTest, ExistIFStopsAtTheFirstObjectWhoseConditionHolds) {
  AddChildren({5, 3, 3});
  CZTValue result;
  // The assignment marks every object whose condition was evaluated.
  ASSERT_EQ(Run(L"ExistIF(ME.Child, (TARGET.Count = 1) && TARGET.Qty == 3)", result), 0);
  EXPECT_EQ(result.GetType(), kValueTypeBool);
  EXPECT_TRUE(result.GetBool());
  EXPECT_EQ(CountOf(children_[0]), 1);
  EXPECT_EQ(CountOf(children_[1]), 1);
  EXPECT_EQ(CountOf(children_[2]), -1);
  CZTValue none;
  ASSERT_EQ(Run(L"ExistIF(ME.Child, TARGET.Qty > 10)", none), 0);
  EXPECT_FALSE(none.GetBool());
  CZTValue empty;
  ASSERT_EQ(Run(L"ExistIF(ME.Links, TRUE)", empty), 0);
  EXPECT_EQ(empty.GetType(), kValueTypeBool);
  EXPECT_FALSE(empty.GetBool());
}

TEST_F(ListFunctionTest, NestedListFunctionsBindTheirOwnTarget) {
  AddChildren({0, 0});
  AddChild(children_[0], L"A1", 2);
  AddChild(children_[0], L"A2", 3);
  AddChild(children_[1], L"B1", 4);
  EXPECT_DOUBLE_EQ(Number(L"Sum(ME.Child, Sum(TARGET.Child, TARGET.Qty))"), 9);
  EXPECT_DOUBLE_EQ(Number(L"Sum(ME.Child, Sum(TARGET.Child, TARGET.Qty) * Sum(TARGET.Child, TARGET.Qty))"),
                   41);
}

TEST_F(ListFunctionTest, TextsAreCompiledOncePerPoolSlotAndLentOnlyWhileInUse) {
  AddChildren({1, 2});
  CompactAllExpressionPools();
  CompiledTextPool* values = SelectCompiledTextPool(kCompiledTextRoleFirstText);
  ASSERT_NE(values, nullptr);
  EXPECT_DOUBLE_EQ(Number(L"Sum(ME.Child, TARGET.Qty)"), 3);
  const int32_t size = values->GetSize();
  EXPECT_DOUBLE_EQ(Number(L"Sum(ME.Child, TARGET.Qty) + Sum(ME.Child, TARGET.Qty)"), 6);
  EXPECT_EQ(values->GetSize(), size);
  for (const CompiledTextSlot& slot : values->Slots()) EXPECT_FALSE(slot.inUse);
}

// ---- Assignments and joined texts ----------------------------------------------------

TEST_F(ListFunctionTest, SetPropsAssignsEveryObjectAndSkipsEmptyEntries) {
  AddChildren({5, 3});
  me_->PutPropertyValue(kLinks, CZTValue(children_[0]), 0);
  me_->PutPropertyValue(kLinks, CZTValue(static_cast<CZTObject*>(nullptr)), 0);
  me_->PutPropertyValue(kLinks, CZTValue(children_[1]), 0);
  ASSERT_EQ(me_->GetValueCount(kLinks), 3);
  CZTValue result;
  ASSERT_EQ(Run(L"SetProps(ME.Links, TARGET.Count = 50)", result), 0);
  EXPECT_EQ(result.GetType(), kValueTypeBool);
  // The list leaves the empty link out, so every entry was assigned.
  EXPECT_TRUE(result.GetBool());
  EXPECT_EQ(CountOf(children_[0]), 50);
  EXPECT_EQ(CountOf(children_[1]), 50);

  CZTValue all;
  ASSERT_EQ(Run(L"SetProps(ME.Child, TARGET.Count = 7)", all), 0);
  EXPECT_TRUE(all.GetBool());
  EXPECT_EQ(CountOf(children_[1]), 7);

  CZTValue some;
  ASSERT_EQ(Run(L"SetPropsIF(ME.Child, TARGET.Qty > 4, TARGET.Count = 9)", some), 0);
  EXPECT_TRUE(some.GetBool());
  EXPECT_EQ(CountOf(children_[0]), 9);
  EXPECT_EQ(CountOf(children_[1]), 7);

  me_->RemovePropertyValueAt(kLinks, -1, false);
  CZTValue empty;
  ASSERT_EQ(Run(L"SetProps(ME.Links, TARGET.Count = 1)", empty), 0);
  EXPECT_TRUE(empty.GetBool());
}

TEST_F(ListFunctionTest, StrPropsJoinsWithoutATrailingSeparator) {
  AddChildren({5, 2, 0});
  EXPECT_EQ(Text(L"StrProps(ME.Child, TARGET.Code, ';')"), L"A;B;C");
  // The last object's value fails (division by zero): no text, no separator.
  EXPECT_EQ(Text(L"StrProps(ME.Child, 10 / TARGET.Qty, ', ')"), L"2, 5");
  EXPECT_EQ(Text(L"StrPropsIF(ME.Child, TARGET.Qty > 1, TARGET.Code, '-')"), L"A-B");
  // A separator that is no literal is evaluated per object.
  EXPECT_EQ(Text(L"StrProps(ME.Child, TARGET.Code, TARGET.Code)"), L"AABBC");
  // Over an empty list the empty text, which the evaluation answers as the
  // empty value.
  for (const wchar_t* text : {L"StrProps(ME.Links, TARGET.Code, ';')",
                              L"StrPropsIF(ME.Links, TRUE, TARGET.Code, ';')"}) {
    CZTValue result;
    EXPECT_EQ(Run(text, result), 0) << Narrow(text);
    EXPECT_TRUE(result.GetType() == kValueTypeNotSpecified ||
                (result.GetType() == kValueTypeSymbol && !*result.GetSymbol()))
        << Narrow(text);
  }
}

// ---- Lists and class keywords -------------------------------------------------------

TEST_F(ListFunctionTest, ClassNamesStandForTheObjectsOfTheClass) {
  CZTObject* classDefs = root_->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
  CZTObject::LinkChild(project_, classDefs);
  CZTClassDef* widget = CreateUserClassDef(project_, L"Widget", L"Widgets", false);
  ASSERT_NE(widget, nullptr);
  CZTPropertyDef* weight =
      CreateUserPropertyDefSimple(project_, widget, L"Widget_Weight", kValueTypeFloat8, false, false);
  ASSERT_NE(weight, nullptr);
  const uint32_t weightId = weight->GetPropertyID();
  CZTObject* container = FindChildByClassID(project_, widget->GetDefinedClassNumber());
  ASSERT_NE(container, nullptr);
  for (const wchar_t* code : {L"W1", L"W2"}) {
    CZTObject* object = container->CreateChild(code);
    object->PutPropertyValue(weightId, CZTValue(code[1] == L'1' ? 4.0 : 6.0), 0);
  }
  // TARGET is known to be a Widget: the names after it are the class's own.
  EXPECT_DOUBLE_EQ(Number(L"Sum('Widget', TARGET.Widget_Weight)"), 10);
  CZTValue undefined;
  EXPECT_EQ(Run(L"Sum('Widget', TARGET.Qty)", undefined), kExprErrUndefinedInClass);
  EXPECT_EQ(Text(L"StrProps('Widget', TARGET.Widget_Weight, '/')"), L"4/6");
  // A name that is no keyword and no class gives an empty list.
  EXPECT_DOUBLE_EQ(Number(L"Sum('Nothing', TARGET.Qty)"), 0);
  // Keywords of business objects find nothing on a project without them.
  EXPECT_DOUBLE_EQ(Number(L"Sum('Operation', 1)"), 0);

  std::vector<CZTObject*> objects;
  EXPECT_TRUE(CollectClassKeywordObjects(Pooled(L"Widget"), objects));
  EXPECT_EQ(objects.size(), 2u);
  objects.clear();
  EXPECT_TRUE(CollectClassKeywordObjects(Pooled(L"Operation"), objects));
  EXPECT_FALSE(CollectClassKeywordObjects(Pooled(L"Nothing"), objects));
  EXPECT_TRUE(objects.empty());
}

TEST_F(ListFunctionTest, ListOperandsYieldOnlyTheirObjects) {
  AddChildren({1, 2});
  ExpressionOperand mixed;
  mixed.values = std::make_unique<std::vector<CZTValue>>();
  mixed.values->emplace_back(children_[0]);
  mixed.values->emplace_back(5);
  mixed.values->emplace_back(static_cast<CZTObject*>(nullptr));
  mixed.values->emplace_back(Pooled(L"text"));
  mixed.values->emplace_back(children_[1]);
  mixed.values->emplace_back(children_[0]);
  EXPECT_EQ(CollectListObjects(mixed),
            (std::vector<CZTObject*>{children_[0], children_[1], children_[0]}));

  ExpressionOperand property;
  property.owner = me_;
  property.propertyId = kZTOObject_Child;
  EXPECT_EQ(CollectListObjects(property), children_);
  property.propertyId = kListQty;  // no Object property
  EXPECT_TRUE(CollectListObjects(property).empty());
  EXPECT_TRUE(CollectListObjects(ExpressionOperand()).empty());
}

TEST_F(ListFunctionTest, ValueToNumberTakesOnlyNumbers) {
  EXPECT_EQ(ValueToNumber(CZTValue(4)), 4);
  EXPECT_EQ(ValueToNumber(CZTValue(2.5)), 2.5);
  CZTValue flag;
  flag.SetBool(true);
  EXPECT_EQ(ValueToNumber(flag), 1);
  CZTValue unsignedValue;
  unsignedValue.SetUint4(4000000000u);
  EXPECT_EQ(ValueToNumber(unsignedValue), 4000000000.0);
  EXPECT_EQ(ValueToNumber(CZTValue::FromTimeSpan(60)), 60);
  EXPECT_EQ(ValueToNumber(CZTValue(Pooled(L"5"))), DBL_MAX);
  EXPECT_EQ(ValueToNumber(CZTValue(me_)), DBL_MAX);
  EXPECT_EQ(ValueToNumber(CZTValue()), DBL_MAX);
}

}  // namespace
