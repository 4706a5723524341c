// The property-edit step: the order in which it visits objects and
// expressions, its sort keys, failures counted into one message, and its
// refusal to run from outside a container.
#include "tests/scheduling/commands/commandfixture.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/sortkeylist.h"
#include "scheduling/commands/ztpcommand_expressionexecutor.h"

namespace {

constexpr uint32_t kSeq = 9201;
constexpr uint32_t kNum = 9202;
constexpr uint32_t kKey = 9203;
constexpr uint32_t kZero = 9204;

class ExpressionExecutorTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    root->LookupOrCreateClassDef(kZTPExpressionExecutor,
                                 CZTStringPool::Instance().Intern(L"ExpressionExecutor"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"MsgRelatedObject", 64, kValueTypeObject, true, false);
    root->RegisterPropertyDef(def, L"Seq", kSeq, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"Num", kNum, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"Key", kKey, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"Zero", kZero, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"TestExecOrder", kCommand_ExpressionExecutor_ExecOrder,
                              kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"TestOrderExpr", kCommand_ExpressionExecutor_OrderExpr,
                              kValueTypeExpression, true, false);
    root->RegisterPropertyDef(def, L"TestOrderSortExpr", kCommand_ExpressionExecutor_OrderSortExpr,
                              kValueTypeSortExpression, false, false);
    root->RegisterPropertyDef(def, L"TestGeneralExpr",
                              kCommand_ExpressionExecutor_GeneralPurposeExpr, kValueTypeExpression,
                              true, false);
    parameter = MakeCommand(project, L"", kZTPDefaultSchedulingParameter);
    executor = MakeCommand<CZTPCommand_ExpressionExecutor>(parameter, L"Edit", kZTPExpressionExecutor);
    ASSERT_NE(executor, nullptr);
    ASSERT_TRUE(executor->PutPropertyValue(kSeq, CZTValue(0), 0));
  }
  CZTObject* Order(const wchar_t* code, int32_t num, int32_t key) {
    CZTObject* order = project->CreateChildOfClass(code, 0, kZTOObject, true, true);
    order->PutPropertyValue(kNum, CZTValue(num), 0);
    if (key != 0) order->PutPropertyValue(kKey, CZTValue(key), 0);
    order->PutPropertyValue(kZero, CZTValue(0), 0);
    EXPECT_TRUE(parameter->PutPropertyValue(kCommand_OrderList, CZTValue(order), 0));
    return order;
  }
  void AddExpression(uint32_t propertyID, const wchar_t* text) {
    auto* expression = new CZTExpression();
    ASSERT_EQ(expression->CompileText(text), 0) << text;
    CZTValue value(kValueTypeExpression, expression);
    ASSERT_TRUE(executor->PutPropertyValueMove(propertyID, value, 0));
  }
  int32_t Seq() {
    CZTValue value;
    executor->GetPropertyValue(kSeq, value, 1);
    return value.GetInt4();
  }
  IZTPCommand* parameter = nullptr;
  CZTPCommand_ExpressionExecutor* executor = nullptr;
};

TEST_F(ExpressionExecutorTest, ObjectsAndExpressionsAreVisitedInTheChosenOrder) {
  Order(L"O1", 1, 0);
  Order(L"O2", 2, 0);
  AddExpression(kCommand_ExpressionExecutor_OrderExpr, L"HOLDER.Seq = HOLDER.Seq * 10 + ME.Num");
  AddExpression(kCommand_ExpressionExecutor_OrderExpr,
                L"HOLDER.Seq = HOLDER.Seq * 10 + ME.Num + 4");
  struct Case {
    int32_t execOrder;  // -1: not set (by object)
    int32_t seq;
  } cases[] = {{-1, 1526}, {0, 1526}, {1, 1256}};
  for (const Case& c : cases) {
    executor->RemoveAllPropertyValues(kCommand_ExpressionExecutor_ExecOrder, false);
    if (c.execOrder >= 0) {
      ASSERT_TRUE(executor->PutPropertyValue(kCommand_ExpressionExecutor_ExecOrder,
                                             CZTValue(c.execOrder), 0));
    }
    executor->ModifyPropertyValue(kSeq, CZTValue(0), 1);
    EXPECT_EQ(executor->Execute(parameter), 1);
    EXPECT_EQ(Seq(), c.seq) << c.execOrder;
  }
  // From outside a container the step does nothing.
  executor->ModifyPropertyValue(kSeq, CZTValue(0), 1);
  EXPECT_EQ(executor->Execute(nullptr), 0);
  EXPECT_EQ(Seq(), 0);
}

TEST_F(ExpressionExecutorTest, ASortKeyThatFailsPutsTheObjectLast) {
  Order(L"O1", 3, 3);
  Order(L"O2", 1, 1);
  Order(L"O3", 4, 0);  // no key
  Order(L"O4", 2, 2);
  AddExpression(kCommand_ExpressionExecutor_OrderExpr, L"HOLDER.Seq = HOLDER.Seq * 10 + ME.Num");
  auto* keys = new SortKeyList();
  keys->Resize(1);
  keys->At(0).Ascending = 1;
  ASSERT_EQ(keys->At(0).Expression.CompileText(L"ME.Key"), 0);
  CZTValue sort(kValueTypeSortExpression, keys);
  ASSERT_TRUE(executor->PutPropertyValueMove(kCommand_ExpressionExecutor_OrderSortExpr, sort, 0));
  // The working list is the parameter's, run as part of the parameter.
  parameter->Execute(nullptr);
  EXPECT_EQ(Seq(), 1234);  // O2, O4, O1, then O3 without a key
}

TEST_F(ExpressionExecutorTest, FailuresAreCountedIntoOneMessage) {
  project->SetLimitOfNumSameMessages(100);
  for (const wchar_t* code : {L"O1", L"O2", L"O3"}) Order(code, 1, 0);
  AddExpression(kCommand_ExpressionExecutor_OrderExpr, L"ME.Num = 1 / ME.Zero");
  AddExpression(kCommand_ExpressionExecutor_GeneralPurposeExpr, L"HOLDER.Seq = 5");
  AddExpression(kCommand_ExpressionExecutor_GeneralPurposeExpr, L"HOLDER.Seq = 1 / HOLDER.Zero");
  ASSERT_TRUE(executor->PutPropertyValue(kZero, CZTValue(0), 0));
  executor->Execute(parameter);
  EXPECT_EQ(Seq(), 5);
  int orderFailures = 0;
  for (const auto& [id, text] : Messages()) {
    if (id == 12658) {
      ++orderFailures;
      EXPECT_NE(text.find(L"<3>"), std::wstring::npos) << text;
    }
    if (id == 12668) {
      EXPECT_NE(text.find(L"<2>"), std::wstring::npos) << text;
    }
  }
  EXPECT_EQ(orderFailures, 1);
  const auto ids = MessageIDs();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 12668), 1);
}

}  // namespace
