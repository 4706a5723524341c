// Definition settings that hold expressions: the validity condition and the
// object combo-box filter of the settings table, and the built-in
// background-colour expressions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/builtindefaults.h"
#include "core/objmodel/definitions/propdefsettings.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

// One table line of 74 cells, the given ones filled.
std::wstring Row(const std::map<int, std::wstring>& cells) {
  std::wstring line;
  for (int c = 0; c < 74; ++c) {
    if (c) line += L',';
    auto it = cells.find(c);
    if (it != cells.end()) line += it->second;
  }
  return line + L"\r\n";
}

class PropDefExpressionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->RegisterPropertyDef(def, L"PickedObject", 40002, kValueTypeObject, false, false);
    ASSERT_NE(def, nullptr);
  }
  void TearDown() override { DestroyRootObject(); }

  static void Apply(const std::wstring& rows, const std::set<int>& columns) {
    ApplyPropDefSettingsText(L",Property Name,Tab\r\n" + rows, columns, {}, kOperationMode_Standard);
  }
  static std::wstring TextOf(CZTValueRecord* record) {
    return record ? static_cast<CZTExpression*>(record)->GetText() : L"<none>";
  }

  CZTRootObject* root = nullptr;
  CZTPropertyDef* def = nullptr;
};

}  // namespace

TEST_F(PropDefExpressionsTest, ConditionColumnCompilesAndEvaluates) {
  Apply(Row({{1, L"PickedObject"}, {27, L"1 == 2"}}), {27});
  ASSERT_NE(def->GetConditionExpr(), nullptr);
  EXPECT_FALSE(def->EvaluateCondition());
  Apply(Row({{1, L"PickedObject"}, {27, L"2 == 2"}}), {27});
  EXPECT_TRUE(def->EvaluateCondition());
  EXPECT_EQ(def->GetValueCount(kPropertyDef_ValidConditionExpr), 1);
  // A cell that does not compile keeps the condition there was.
  Apply(Row({{1, L"PickedObject"}, {27, L"(((+"}}), {27});
  ASSERT_NE(def->GetConditionExpr(), nullptr);
  EXPECT_TRUE(def->EvaluateCondition());
  // An empty cell removes it; the column outside the pass changes nothing.
  Apply(Row({{1, L"PickedObject"}, {27, L"1 == 2"}}), {17});
  EXPECT_TRUE(def->EvaluateCondition());
  Apply(Row({{1, L"PickedObject"}}), {27});
  EXPECT_EQ(def->GetConditionExpr(), nullptr);
  EXPECT_TRUE(def->EvaluateCondition());
}

TEST_F(PropDefExpressionsTest, ComboBoxFilterNeedsATargetClassAndIsKept) {
  // Without a target class the cell has no effect.
  Apply(Row({{1, L"PickedObject"}, {34, L"ME.Code == 'A'"}}), {34});
  EXPECT_EQ(def->GetObjectComboBoxFilterExpr(), nullptr);

  CZTClassDef* target = root->GetClassDef(kZTOPropertyDef);
  ASSERT_NE(target, nullptr);
  def->PutPropertyValue(kTargetClassDef, CZTValue(static_cast<CZTObject*>(target)), 0);
  Apply(Row({{1, L"PickedObject"}, {34, L"(((+"}}), {34});
  EXPECT_EQ(def->GetObjectComboBoxFilterExpr(), nullptr);
  Apply(Row({{1, L"PickedObject"}, {34, L"ME.Code == 'A'"}}), {34});
  CZTValueRecord* filter = def->GetObjectComboBoxFilterExpr();
  ASSERT_NE(filter, nullptr);
  const std::wstring text = TextOf(filter);
  EXPECT_NE(text.find(L"Code"), std::wstring::npos) << std::string(text.begin(), text.end());

  // A filter already there is kept.
  Apply(Row({{1, L"PickedObject"}, {34, L"ME.Code == 'B'"}}), {34});
  EXPECT_EQ(TextOf(def->GetObjectComboBoxFilterExpr()), text);
}

TEST_F(PropDefExpressionsTest, BackColorExpressionOnlyWhenMissingAndCompiled) {
  SetBackColorExprIfMissing(40002, L"(((+");
  EXPECT_EQ(def->GetBackColorExpr(), nullptr);
  SetBackColorExprIfMissing(40002, L"1 + 2");
  ASSERT_NE(def->GetBackColorExpr(), nullptr);
  const std::wstring first = TextOf(def->GetBackColorExpr());
  SetBackColorExprIfMissing(40002, L"5");
  EXPECT_EQ(TextOf(def->GetBackColorExpr()), first);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_BackColorExpr), 1);
  SetBackColorExprIfMissing(49999, L"1");  // no definition: nothing happens
}
