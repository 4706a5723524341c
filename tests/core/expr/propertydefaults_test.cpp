// The definition's default standing in for a value an object does not hold,
// as property reads in expressions take it.
#include <gtest/gtest.h>

#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/propertyaccess.h"
#include "core/objmodel/definitions/propertydefaultvalue.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kWithDefault = 50011;     // Int4, default 7
constexpr uint32_t kDeletedDefault = 50012;  // Int4, default 8, definition deleted
constexpr uint32_t kNoDefault = 50013;       // Int4, no default
constexpr uint32_t kUndefined = 50014;       // no definition
constexpr uint8_t kReadDefaultFlag = 0x40;

class PropertyDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"WithDefault", kWithDefault, kValueTypeInt4, false, false);
    def->SetDefaultValue(CZTValue(7));
    root_->RegisterPropertyDef(def, L"DeletedDefault", kDeletedDefault, kValueTypeInt4, false, false);
    def->SetDefaultValue(CZTValue(8));
    def->SetStatusFlagDirect(kDeleted);
    root_->RegisterPropertyDef(def, L"NoDefault", kNoDefault, kValueTypeInt4, false, false);
    object_ = root_->CreateObject(L"plain", 0, true, true);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTRootObject* root_ = nullptr;
  CZTObject* object_ = nullptr;
};

TEST_F(PropertyDefaultTest, ReadsWithoutAStoredValueTakeTheDefinitionsDefault) {
  struct Case {
    uint32_t id;
    int32_t index;
    int32_t code;
    int32_t number;  // the value read, when code is 0
  } cases[] = {
      {kWithDefault, -1, 0, 7},
      {kWithDefault, 0, 0, 7},
      {kWithDefault, 3, 0, 7},
      // A deleted definition reads nothing, yet its default still stands in.
      {kDeletedDefault, -1, 0, 8},
      {kNoDefault, -1, kAccessNoValue, 0},
      {kUndefined, -1, kAccessNoValue, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " at " << c.index);
    ExpressionOperand operand;
    operand.propertyId = static_cast<uint16_t>(c.id);
    CZTValue value;
    ASSERT_EQ(ReadOperandProperty(operand, object_, value, c.index), c.code);
    EXPECT_EQ(operand.owner, object_);
    EXPECT_EQ(operand.index, c.index);
    if (c.code == 0) {
      EXPECT_EQ(operand.valueType, kValueTypeInt4);
      EXPECT_EQ(value.GetInt4(), c.number);
      EXPECT_TRUE(operand.pathFlags & kReadDefaultFlag);
    } else {
      EXPECT_EQ(operand.valueType, 0);
      EXPECT_FALSE(operand.pathFlags & kReadDefaultFlag);
    }
  }
}

TEST_F(PropertyDefaultTest, AStoredValueIsNotMarkedAsTheDefault) {
  ASSERT_TRUE(object_->PutPropertyValue(kWithDefault, CZTValue(42), 0));
  ExpressionOperand operand;
  operand.propertyId = static_cast<uint16_t>(kWithDefault);
  CZTValue value;
  ASSERT_EQ(ReadOperandProperty(operand, object_, value, -1), 0);
  EXPECT_EQ(value.GetInt4(), 42);
  EXPECT_FALSE(operand.pathFlags & kReadDefaultFlag);
}

TEST_F(PropertyDefaultTest, LookUpAnswersTheDefinitionsOwnValue) {
  const CZTValue* fallback = GetPropertyDefaultValue(object_, kWithDefault);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback, root_->GetPropertyDef(kWithDefault)->GetDefaultValue());
  EXPECT_EQ(GetPropertyDefaultValue(nullptr, kWithDefault), fallback) << "no object needed";
  ASSERT_NE(GetPropertyDefaultValue(nullptr, kDeletedDefault), nullptr);
  EXPECT_EQ(GetPropertyDefaultValue(nullptr, kDeletedDefault)->GetInt4(), 8);
  EXPECT_EQ(GetPropertyDefaultValue(object_, 0xFFFF), nullptr);
  EXPECT_EQ(GetPropertyDefaultValue(object_, kNoDefault), nullptr);
  EXPECT_EQ(GetPropertyDefaultValue(object_, kUndefined), nullptr);

  // The selector expressions give none when the caller skips them.
  CZTPropertyDef* selector = nullptr;
  root_->RegisterPropertyDef(selector, L"Bom_ProcSelectorExpr", 658, kValueTypeInt4, false, false);
  ASSERT_NE(selector, nullptr);
  ASSERT_TRUE(selector->SetDefaultValue(CZTValue(1)));
  EXPECT_NE(GetPropertyDefaultValue(object_, 658), nullptr);
  EXPECT_EQ(GetPropertyDefaultValue(object_, 658, true), nullptr);
  EXPECT_NE(GetPropertyDefaultValue(object_, kWithDefault, true), nullptr);
}

}  // namespace
