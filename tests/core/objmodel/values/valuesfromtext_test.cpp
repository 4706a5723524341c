#include "core/objmodel/values/valuesfromtext.h"

#include <gtest/gtest.h>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/vindirectproperty.h"
#include "tests/core/objmodel/fromtextfixture.h"

namespace {

class ValuesFromTextTest : public FromTextFixture {
 protected:
  int32_t Set(uint32_t id, int32_t position, const wchar_t* text, TValueType type) {
    return UndoableSetPropertyFromText(holder, id, position, text, locale, type, nullptr, L"", nullptr, true);
  }
  int32_t SetList(uint32_t id, const wchar_t* text, TValueType type, bool autoGenerate = false) {
    return UndoableSetPropertyFromTextAs(holder, id, text, locale, type, nullptr, L";", L"", nullptr, true,
                                         autoGenerate, false);
  }
};

TEST_F(ValuesFromTextTest, SingleValueStatuses) {
  struct Case {
    int32_t position;
    const wchar_t* text;
    int32_t status;
    std::vector<std::wstring> after;
  } cases[] = {
      {1, L"7", 0, {L"7", L"2"}},       {0, L"7", 0, {L"1", L"2", L"7"}},
      {5, L"7", 0, {L"1", L"2", L"7"}}, {3, L"", 1, {L"1", L"2"}},
      {2, L"", 1, {L"1"}},              {0, L"", 1, {L"1"}},
      {1, L"12.5", 2, {L"1", L"2"}},    {1, L"abc", -1, {L"1", L"2"}},
      {1, nullptr, 0, {L"2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.position << " " << (k.text ? testing::PrintToString(std::wstring(k.text)) : "null"));
    ASSERT_TRUE(UndoableRemoveAllPropertyValues(holder, kInts, nullptr, false) || holder->GetValueCount(kInts) == 0);
    PutInts({1, 2});
    EXPECT_EQ(Set(kInts, k.position, k.text, kValueTypeInt4), k.status);
    EXPECT_EQ(Texts(holder, kInts), k.after);
  }
}

TEST_F(ValuesFromTextTest, StringsKeepEmptyTextAndSemicolons) {
  EXPECT_EQ(Set(kText, 1, L"", kValueTypeSymbol), 0);
  EXPECT_EQ(Texts(holder, kText), std::vector<std::wstring>{L""});
  EXPECT_EQ(SetList(kText, L"a;b", kValueTypeSymbol), 0);
  EXPECT_EQ(Texts(holder, kText), (std::vector<std::wstring>{L"a", L"b"}));
  CZTValue on;
  on.SetBool(true);
  ASSERT_TRUE(root->GetPropertyDef(kText)->PutPropertyValue(kZTOPropertyDef_NotDelimitBySemicolon, on, 0));
  EXPECT_EQ(SetList(kText, L"a;b", kValueTypeSymbol), 0);
  EXPECT_EQ(Texts(holder, kText), std::vector<std::wstring>{L"a;b"});
}

TEST_F(ValuesFromTextTest, ListFormStoresSkipsEmptiesAndRemovesSurplus) {
  PutInts({5, 6, 7, 8});
  EXPECT_EQ(SetList(kInts, L"1;;3", kValueTypeInt4), 0);
  EXPECT_EQ(Texts(holder, kInts), (std::vector<std::wstring>{L"1", L"3"}));
  EXPECT_EQ(SetList(kInts, L"", kValueTypeInt4), 0);  // removed the old values
  EXPECT_TRUE(Texts(holder, kInts).empty());
  EXPECT_EQ(SetList(kInts, L"", kValueTypeInt4), 1);  // nothing to remove
}

TEST_F(ValuesFromTextTest, RefusedListsChangeNothing) {
  PutInts({5, 6});
  ASSERT_TRUE(UndoablePutPropertyValue(holder, kOne, CZTValue(9), 0, nullptr, false));
  const size_t undo = manager.GetUndoList().size();
  EXPECT_EQ(SetList(kInts, L"1;x;3", kValueTypeInt4), -1);
  EXPECT_EQ(SetList(kInts, L"1;2.5", kValueTypeInt4), 2);
  EXPECT_EQ(SetList(kOne, L"1;2", kValueTypeInt4), -1);  // single-valued
  EXPECT_EQ(SetList(kText, L"ok;bad'", kValueTypeSymbol, true), -1);  // code rule
  EXPECT_EQ(Set(kInts, 1, L"1;2", kValueTypeInt4), -1);
  EXPECT_EQ(Texts(holder, kInts), (std::vector<std::wstring>{L"5", L"6"}));
  EXPECT_EQ(Texts(holder, kOne), std::vector<std::wstring>{L"9"});
  EXPECT_TRUE(Texts(holder, kText).empty());
  EXPECT_EQ(manager.GetUndoList().size(), undo);
}

TEST_F(ValuesFromTextTest, ValidationAndCodeRules) {
  EXPECT_EQ(Set(kDisplayString, 1, L"say \"hi\"", kValueTypeSymbol), -1);
  EXPECT_EQ(Set(kDisplayString, 1, L"fine", kValueTypeSymbol), 0);
  root->GetPropertyDef(kText)->SetAutoGenerate(true);
  EXPECT_EQ(Set(kText, 1, L"a;b", kValueTypeSymbol), -1);
  EXPECT_TRUE(Texts(holder, kText).empty());
}

TEST_F(ValuesFromTextTest, DefaultValueIsCheckedAgainstTheEditedDefinition) {
  CZTPropertyDef* span = root->GetPropertyDef(kSpan);
  const bool hadDefault = span->GetDefaultValue() != nullptr;
  EXPECT_NE(UndoableSetPropertyFromText(span, kZTOPropertyDef_DefaultValue, 1, L"abc", locale, kValueTypeSymbol,
                                        nullptr, L"", nullptr, false),
            0);
  EXPECT_EQ(span->GetDefaultValue() != nullptr, hadDefault);
}

TEST_F(ValuesFromTextTest, ObjectPropertiesGoToTheReferenceSetter) {
  EXPECT_EQ(Set(kLink, 1, L"A", kValueTypeObject), 0);
  EXPECT_EQ(Texts(holder, kLink), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(SetList(kLink, L"B;A", kValueTypeObject), 0);
  EXPECT_EQ(Texts(holder, kLink), (std::vector<std::wstring>{L"B", L"A"}));
}

}  // namespace

namespace {

// Gives the property's definition a display-modifier inverse transform.
void SetDisplayModifier(CZTPropertyDef* def, const wchar_t* text) {
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(text), 0);
  CZTValue value;
  value.SetRecord(kValueTypeExpression, expression);
  ASSERT_TRUE(def->PutPropertyValue(kZTOPropertyDef_DisplayModifierInverseTransformExpression, value, 0));
}

}  // namespace

TEST_F(ValuesFromTextTest, DisplayModifierConvertsTheTypedTextBeforeItIsStored) {
  SetDisplayModifier(root->GetPropertyDef(kText), L"INPUT + '!'");
  EXPECT_EQ(Set(kText, 1, L"a", kValueTypeSymbol), 0);
  EXPECT_EQ(Texts(holder, kText), std::vector<std::wstring>{L"a!"});
  EXPECT_EQ(SetList(kText, L"b;c", kValueTypeSymbol), 0);
  EXPECT_EQ(Texts(holder, kText), (std::vector<std::wstring>{L"b!", L"c!"}));
  // Skipped on request: the typed values are stored as they are.
  EXPECT_EQ(UndoableSetPropertyFromTextAs(holder, kText, L"d", locale, kValueTypeSymbol, nullptr, L";", L"",
                                          nullptr, true, false, true),
            0);
  EXPECT_EQ(Texts(holder, kText), std::vector<std::wstring>{L"d"});
  // A failing evaluation stores nothing and reports its code.
  SetDisplayModifier(root->GetPropertyDef(kInts), L"INPUT * 2");
  PutInts({1});
  const int32_t status = Set(kInts, 1, L"21", kValueTypeInt4);  // text times number
  EXPECT_NE(status, 0);
  EXPECT_NE(status, 1);
  EXPECT_EQ(Texts(holder, kInts), std::vector<std::wstring>{L"1"});
}

TEST_F(ValuesFromTextTest, InverseTransformOfAVirtualPropertyDoesTheWriting) {
  CZTPropertyDef* def = Define(200, L"Virtual", kValueTypeSymbol, false);
  auto* accessor = new CZTVIndirectProperty(L"VirtualAccessor");
  accessor->AppendKey(kText, 1);
  def->SetAccessor(accessor);
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(L"INPUT + '!'"), 0);
  CZTValue held;
  held.SetRecord(kValueTypeExpression, expression);
  ASSERT_TRUE(accessor->PutPropertyValue(kVExpressionProperty_InverseTransformExpression, held, 0));
  // Evaluated, not parsed and stored: nothing is written by the setter itself.
  EXPECT_EQ(Set(200, 1, L"a", kValueTypeSymbol), 0);
  // A null text evaluates with an empty INPUT; its code is the answer.
  EXPECT_NE(Set(200, 1, nullptr, kValueTypeSymbol), 0);
  EXPECT_TRUE(Texts(holder, kText).empty());
  // A failing evaluation refuses the text.
  auto* failing = new CZTExpression();
  ASSERT_EQ(failing->CompileText(L"INPUT * 2"), 0);
  CZTValue bad;
  bad.SetRecord(kValueTypeExpression, failing);
  ASSERT_TRUE(accessor->ModifyPropertyValue(kVExpressionProperty_InverseTransformExpression, bad, 1));
  EXPECT_EQ(Set(200, 1, L"a", kValueTypeSymbol), -1);
}
