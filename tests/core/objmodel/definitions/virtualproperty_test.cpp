#include <gtest/gtest.h>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/vexpressionproperty.h"
#include "core/objmodel/definitions/vindirectproperty.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "tests/core/objmodel/fromtextfixture.h"

namespace {

class VirtualPropertyTest : public FromTextFixture {
 protected:
  void SetUp() override {
    FromTextFixture::SetUp();
    RegisterVirtualPropertyDefinitions(root);
    accessor = new CZTVIndirectProperty(L"Indirect");
  }
  void TearDown() override {
    delete accessor;
    FromTextFixture::TearDown();
  }
  // holder -kLink-> a, b, c; each holds two Ints.
  void BuildList() {
    c = container->CreateChildOfClass(L"C", 0, kZTOObject, true, true);
    int n = 1;
    for (CZTObject* t : {a, b, c}) {
      ASSERT_TRUE(UndoablePutPropertyValue(holder, kLink, CZTValue(t), 0, nullptr, false));
      for (int i = 0; i < 2; ++i) ASSERT_TRUE(UndoablePutPropertyValue(t, kInts, CZTValue(n++), 0, nullptr, false));
    }
  }
  CZTVIndirectProperty* accessor = nullptr;
  CZTObject* c = nullptr;
};

TEST_F(VirtualPropertyTest, RegistrationDefinesTheFourProperties) {
  for (uint32_t id : {451u, 452u, 1551u, 2425u}) {
    CZTPropertyDef* def = root->GetPropertyDef(id);
    ASSERT_NE(def, nullptr) << id;
    EXPECT_EQ(def->GetObjectID(), static_cast<int32_t>(1000 + id));
  }
  EXPECT_TRUE(root->GetPropertyDef(451)->IsMultiValued());
  EXPECT_FALSE(root->GetPropertyDef(1551)->IsMultiValued());
  ASSERT_NE(root->GetClassDef(92), nullptr);
  ASSERT_NE(root->GetClassDef(134), nullptr);
}

TEST_F(VirtualPropertyTest, OneKeyReadsAndWritesTheObjectItself) {
  accessor->AppendKey(kInts, -1);
  PutInts({4, 5});
  CZTValue v;
  ASSERT_TRUE(accessor->GetValue(holder, v, 2));
  EXPECT_EQ(v.GetInt4(), 5);
  EXPECT_EQ(accessor->GetValueCount(holder), 2);
  EXPECT_TRUE(accessor->ModifyValue(holder, CZTValue(9), 1, nullptr, false));
  EXPECT_TRUE(accessor->PutValue(holder, CZTValue(6), 0, nullptr, false));
  EXPECT_EQ(Texts(holder, kInts), (std::vector<std::wstring>{L"9", L"5", L"6"}));
  EXPECT_TRUE(accessor->RemoveValueAt(holder, 1, nullptr, false));
  EXPECT_EQ(Texts(holder, kInts), (std::vector<std::wstring>{L"5", L"6"}));
}

TEST_F(VirtualPropertyTest, CountsThroughAListOfObjects) {
  BuildList();
  accessor->AppendKey(kLink, -1);
  accessor->AppendKey(kInts, -1);
  EXPECT_EQ(accessor->GetValueCount(holder), 6);
  EXPECT_TRUE(accessor->IsDefined(holder));
  EXPECT_TRUE(accessor->IsMultiValued());
  CZTValue v;
  ASSERT_TRUE(accessor->GetValue(holder, v, 2));  // second object, second value
  EXPECT_EQ(v.GetInt4(), 4);
}

TEST_F(VirtualPropertyTest, FixedIndexBeyondTheValuesGivesNothing) {
  BuildList();
  accessor->AppendKey(kLink, 1);
  accessor->AppendKey(kInts, 3);
  EXPECT_EQ(accessor->GetValueCount(holder), 0);
  CZTValue v;
  EXPECT_FALSE(accessor->GetValue(holder, v, 1));
  EXPECT_FALSE(accessor->IsMultiValued());
  accessor->SetKeyAt(1, kInts, 2);
  EXPECT_EQ(accessor->GetValueCount(holder), 1);
  ASSERT_TRUE(accessor->GetValue(holder, v, 1));
  EXPECT_EQ(v.GetInt4(), 2);
}

TEST_F(VirtualPropertyTest, BrokenPathsFailWithoutChanges) {
  accessor->AppendKey(kLink, 1);  // holder has no link
  accessor->AppendKey(kInts, 1);
  CZTValue v;
  EXPECT_FALSE(accessor->GetValue(holder, v, 1));
  EXPECT_FALSE(accessor->PutValue(holder, CZTValue(1), 1, nullptr, false));
  EXPECT_FALSE(accessor->IsDefined(holder));
  EXPECT_FALSE(accessor->GetValue(nullptr, v, 1));
  EXPECT_TRUE(accessor->RemoveAllValues(holder, nullptr, false));
  accessor->AppendKey(9999, 1);  // no definition: nothing appended
  EXPECT_EQ(accessor->GetKeyCount(), 2);
  accessor->ClearKeys();
  EXPECT_EQ(accessor->GetKeyCount(), 0);
  EXPECT_EQ(accessor->GetValueCount(holder), 0);
  EXPECT_TRUE(accessor->IsReadOnly());
}

TEST_F(VirtualPropertyTest, ReadsThroughTheDefinitionRouteToTheAccessor) {
  CZTPropertyDef* def = Define(200, L"ViaLink", kValueTypeInt4, true);
  auto* owned = new CZTVIndirectProperty(L"ViaLinkAccessor");
  owned->AppendKey(kLink, -1);
  owned->AppendKey(kInts, 1);
  def->SetAccessor(owned);
  BuildList();
  EXPECT_EQ(GetObjectValueCount(holder, 200), 3);
  CZTValue v;
  ASSERT_TRUE(GetObjectPropertyValue(holder, 200, v, 3, false));
  EXPECT_EQ(v.GetInt4(), 5);
}

TEST_F(VirtualPropertyTest, ExpressionAccessorWithoutEvaluationRefusesEverything) {
  CZTVExpressionProperty expression(L"ZTVExpressionProperty");
  CZTValue v;
  EXPECT_EQ(expression.GetValueCount(holder), 0);
  EXPECT_FALSE(expression.IsDefined(holder));
  EXPECT_FALSE(expression.GetValue(holder, v, 1));
  EXPECT_FALSE(expression.PutValue(holder, CZTValue(1), 1, nullptr, false));
  EXPECT_FALSE(expression.RemoveAllValues(holder, nullptr, false));
  EXPECT_TRUE(expression.IsReadOnly());
  EXPECT_FALSE(expression.IsMultiValued());
  // Accessors of different classes order by class number.
  EXPECT_EQ(expression.Compare(accessor), 1);
  EXPECT_EQ(accessor->Compare(&expression), -1);
  EXPECT_TRUE(CZTVExpressionProperty::IsValueResultType(kValueTypeSymbol));
  EXPECT_FALSE(CZTVExpressionProperty::IsValueResultType(kValueTypeTimeSeries));
}

TEST_F(VirtualPropertyTest, ExpressionAccessorReadsTheResultWithTheObjectAsMe) {
  CZTVExpressionProperty expression(L"ZTVExpressionProperty");
  auto setExpression = [&](const wchar_t* text) {
    auto* compiled = new CZTExpression();
    ASSERT_EQ(compiled->CompileText(text), 0) << text;
    CZTValue held;
    held.SetRecord(kValueTypeExpression, compiled);
    ASSERT_TRUE(expression.PutPropertyValue(kVExpressionProperty_Expression, held, 1));
  };
  setExpression(L"ME.Ints + 10");
  PutInts({4});
  CZTValue v;
  EXPECT_EQ(expression.GetValueCount(holder), 1);
  ASSERT_TRUE(expression.GetValue(holder, v, 1));
  EXPECT_DOUBLE_EQ(v.GetFloat8(), 14.0);
  // Another object as ME gives its own answer.
  ASSERT_TRUE(UndoablePutPropertyValue(a, kInts, CZTValue(1), 0, nullptr, false));
  ASSERT_TRUE(expression.GetValue(a, v, 1));
  EXPECT_DOUBLE_EQ(v.GetFloat8(), 11.0);
  // A failing evaluation reads nothing; without an inverse transform a
  // write is refused.
  setExpression(L"ME.Ints / 0");
  EXPECT_FALSE(expression.GetValue(holder, v, 1));
  EXPECT_FALSE(expression.PutValue(holder, CZTValue(1), 1, nullptr, false));
}

TEST_F(VirtualPropertyTest, ExpressionPropertyOfAUserObjectWritesOnceThroughItsInverseTransform) {
  // "Mode" shows the stored text; writing it hands the enumerator's text,
  // which only the definition knows, to the inverse transform.
  CZTPropertyDef* stored = Define(50101, L"Stored", kValueTypeSymbol, false);
  ASSERT_NE(stored, nullptr);
  CZTPropertyDef* mode = Define(50100, L"Mode", kValueTypeEnum, false);
  auto* enumerators = new CZTEnumDefinition();
  enumerators->AddEnumerator(0, L"Off");
  enumerators->AddEnumerator(1, L"On");
  ASSERT_EQ(mode->SetEnumDef(enumerators), 0);
  auto expressionValue = [](const wchar_t* text) {
    auto* compiled = new CZTExpression();
    EXPECT_EQ(compiled->CompileText(text), 0) << text;
    CZTValue held;
    held.SetRecord(kValueTypeExpression, compiled);
    return held;
  };
  ASSERT_TRUE(mode->PutPropertyValue(kPropertyDef_VirtualPropertyExpression, expressionValue(L"ME.Stored"), 0));
  ASSERT_TRUE(mode->PutPropertyValue(kPropertyDef_VirtualPropertyInverseTransformExpression,
                                     expressionValue(L"ME.Stored = INPUT"), 0));
  ASSERT_NE(mode->GetAccessor(), nullptr);
  EXPECT_EQ(mode->GetAccessor()->GetDefinition(), mode);

  CZTValue on;
  on.SetEnum(1);
  ASSERT_TRUE(UndoablePutPropertyValue(holder, 50100, on, 1, nullptr, true));
  EXPECT_EQ(Texts(holder, 50101), std::vector<std::wstring>{L"On"});
  CZTValue read;
  ASSERT_TRUE(GetObjectPropertyValue(holder, 50100, read, 1, false));
  ASSERT_EQ(read.GetType(), kValueTypeSymbol);
  EXPECT_STREQ(read.GetSymbol(), L"On");

  // A failing inverse transform refuses the write and changes nothing.
  ASSERT_TRUE(mode->PutPropertyValue(kPropertyDef_VirtualPropertyInverseTransformExpression,
                                     expressionValue(L"INPUT * 2"), 1));
  CZTValue off;
  off.SetEnum(0);
  EXPECT_FALSE(UndoablePutPropertyValue(holder, 50100, off, 1, nullptr, true));
  EXPECT_EQ(Texts(holder, 50101), std::vector<std::wstring>{L"On"});

  // A removal runs the inverse transform with an empty INPUT.
  ASSERT_TRUE(mode->PutPropertyValue(kPropertyDef_VirtualPropertyInverseTransformExpression,
                                     expressionValue(L"ME.Stored = INPUT"), 1));
  ASSERT_TRUE(UndoableRemoveAllPropertyValues(holder, 50100, nullptr, true));
  EXPECT_TRUE(Texts(holder, 50101).empty());
}

}  // namespace
