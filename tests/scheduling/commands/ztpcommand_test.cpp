// Containers: the plain run with its log messages, execution conditions,
// the re-thrown failure that names every step on the way down, the working
// lists of a scheduling parameter, and the duration texts.
#include <stdexcept>

#include "tests/scheduling/commands/commandfixture.h"
#include "core/expr/handle/ztexpression.h"
#include "scheduling/commands/commandrun.h"
#include "core/objmodel/root/runningcommand.h"
#include "core/objmodel/time/elapsedtime.h"

namespace {

class ContainerTest : public CommandFixture {
 protected:
  // A condition expression of the text on the command.
  void SetCondition(CZTObject* command, const wchar_t* text) {
    auto* expression = new CZTExpression();
    ASSERT_EQ(expression->CompileText(text), 0);
    CZTValue value(kValueTypeExpression, expression);
    ASSERT_TRUE(command->PutPropertyValueMove(kCommand_ConditionExpr, value, 0));
  }
};

TEST(ElapsedTimeTest, DurationsShowOnlyTheUnitsThatMatter) {
  struct Case {
    double seconds;
    const wchar_t* text;
  } cases[] = {
      {0.0, L"(0.00 秒)"},
      {0.5, L"(0.50 秒)"},
      {61.25, L"(1 分 1.25 秒)"},
      {3600.0, L"(1 時間 0 分 0.00 秒)"},
      {90000.0, L"(1 日 1 時間 0 分 0.00 秒)"},
      {3725.5, L"(1 時間 2 分 5.50 秒)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatElapsedDuration(c.seconds), c.text) << c.seconds;
  EXPECT_STREQ(FormatElapsedLabel(L"ブロードキャスト", 61.25), L"ブロードキャスト  (1 分 1.25 秒)");
  EXPECT_STREQ(AppendElapsedDuration(L"[ A ] 終了", 0.5), L"[ A ] 終了   (0.50 秒)");
}

TEST_F(ContainerTest, AnEmptyContainerLogsItsStartAndEnd) {
  auto* container = MakeCommand(project, L"Plan", kZTPCommandObject);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->Execute(nullptr), 0);
  const auto logged = Messages();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].first, kMsgCommandStart);
  EXPECT_EQ(logged[0].second, L"[ Plan ]");
  EXPECT_EQ(logged[1].first, kMsgCommandEnd);
  EXPECT_EQ(logged[1].second.rfind(L"[ Plan ] 終了   (", 0), 0u) << logged[1].second;
  EXPECT_TRUE(GetCommandStack().empty());
}

TEST_F(ContainerTest, TheObjectCoreSeesTheInnermostRunningContainer) {
  auto* outer = MakeCommand(project, L"", kZTPCommandObject);
  std::vector<CZTObject*> seen;
  MakeStep(outer, L"First")->body = [&] {
    seen.push_back(GetRunningCommand());
    return 0;
  };
  auto* inner = MakeCommand(outer, L"", kZTPCommandObject);
  MakeStep(inner, L"Second")->body = [&] {
    seen.push_back(GetRunningCommand());
    return 0;
  };
  EXPECT_EQ(GetRunningCommand(), nullptr);
  outer->Execute(nullptr);
  EXPECT_EQ(seen, (std::vector<CZTObject*>{outer, inner}));
  EXPECT_EQ(GetRunningCommand(), nullptr);
}

TEST_F(ContainerTest, ChildrenRunInOrderWithTheContainerAsCaller) {
  auto* container = MakeCommand(project, L"", kZTPCommandObject);  // silent
  std::vector<std::wstring> order;
  TestStep* first = MakeStep(container, L"First");
  TestStep* second = MakeStep(container, L"Second");
  // A child that is no command is passed over.
  container->CreateChildOfClass(L"Plain", 0, kZTOObject, true, true);
  first->body = [&] {
    order.push_back(L"First");
    EXPECT_EQ(GetCommandStack().back(), container);
    return 0;
  };
  second->body = [&] {
    order.push_back(L"Second");
    return 0;
  };
  container->Execute(nullptr);
  EXPECT_EQ(order, (std::vector<std::wstring>{L"First", L"Second"}));
  EXPECT_EQ(first->lastCaller, container);
  EXPECT_EQ(first->GetExecutionParent(), container);
  EXPECT_TRUE(Messages().empty());  // a container without a name writes nothing
}

TEST_F(ContainerTest, AFalseConditionSkipsTheCommandWithAMessage) {
  auto* container = MakeCommand(project, L"", kZTPCommandObject);
  TestStep* skipped = MakeStep(container, L"Skipped");
  TestStep* runs = MakeStep(container, L"Runs");
  SetCondition(skipped, L"FALSE");
  SetCondition(runs, L"TRUE");
  container->Execute(nullptr);
  EXPECT_EQ(skipped->runs, 0);
  EXPECT_EQ(runs->runs, 1);
  const auto logged = Messages();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].first, kMsgCommandSkipped);
  EXPECT_EQ(logged[0].second.rfind(L"Skipped : ", 0), 0u) << logged[0].second;

  // The container itself: reported by name, nothing runs, nothing pushed.
  auto* guarded = MakeCommand(project, L"Guarded", kZTPCommandObject);
  TestStep* inner = MakeStep(guarded, L"Inner");
  SetCondition(guarded, L"FALSE");
  EXPECT_EQ(guarded->Execute(nullptr), 0);
  EXPECT_EQ(inner->runs, 0);
  EXPECT_EQ(MessageIDs().back(), kMsgCommandSkipped);
}

TEST_F(ContainerTest, AFailureNamesEveryStepOnTheWayDown) {
  auto* outer = MakeCommand(project, L"Outer", kZTPCommandObject);
  auto* middle = MakeCommand(outer, L"Middle", kZTPCommandObject);
  TestStep* failing = MakeStep(middle, L"Failing");
  TestStep* after = MakeStep(outer, L"After");
  failing->body = [&]() -> int32_t { throw CZTPCommandException(failing); };
  try {
    outer->Execute(nullptr);
    FAIL() << "no exception";
  } catch (const CZTPCommandException& e) {
    EXPECT_EQ(e.GetText(), L"Command: Middle-Command: Failing-Command: Failing");
    EXPECT_EQ(e.GetObjectID(), middle->GetObjectID());
  }
  EXPECT_EQ(after->runs, 0);
  EXPECT_TRUE(GetCommandStack().empty());

  // Any other exception becomes the framework's, built for the child.
  failing->body = []() -> int32_t { throw std::runtime_error("boom"); };
  try {
    middle->Execute(nullptr);
    FAIL() << "no exception";
  } catch (const CZTPCommandException& e) {
    EXPECT_EQ(e.GetText(), L"Command: Failing");
    EXPECT_EQ(e.GetObjectID(), failing->GetObjectID());
  }
  EXPECT_TRUE(GetCommandStack().empty());
}

TEST_F(ContainerTest, ASchedulingParameterEmptiesItsWorkingListsAfterItsChildren) {
  auto* parameter = MakeCommand(project, L"", kZTPDefaultSchedulingParameter);
  ASSERT_NE(parameter, nullptr);
  EXPECT_TRUE(IsSchedulingParameterCommand(parameter));
  CZTObject* order = project->CreateChildOfClass(L"O1", 0, kZTOObject, true, true);
  ASSERT_TRUE(parameter->PutPropertyValue(kCommand_OrderList, CZTValue(order), 0));
  int32_t seen = -1;
  TestStep* step = MakeStep(parameter, L"Step");
  step->body = [&] {
    seen = parameter->GetValueCount(kCommand_OrderList);
    return 0;
  };
  parameter->Execute(nullptr);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(parameter->GetValueCount(kCommand_OrderList), 0);
  EXPECT_EQ(project->LookupObjectFromObjectID(order->GetObjectID()), order);  // not deleted

  // A pending document command stops the children and keeps the lists.
  ASSERT_TRUE(parameter->PutPropertyValue(kCommand_OrderList, CZTValue(order), 0));
  SetPendingDocumentCommand(57602);
  parameter->Execute(nullptr);
  ResetDeferredDocumentCommand();
  EXPECT_EQ(step->runs, 1);
  EXPECT_EQ(parameter->GetValueCount(kCommand_OrderList), 1);
}

TEST_F(ContainerTest, NestedRunsKeepTheRunModeUntilTheOutermostEnds) {
  root->SetEditMode(kEditMode_Idle);
  auto* command = MakeCommand(project, L"Run", kZTPCommandObject);
  EXPECT_TRUE(BeginCommandRun(command, false));
  EXPECT_TRUE(command->HasRunStarted());
  EXPECT_EQ(root->GetEditMode(), kEditMode_CommandRun);
  EXPECT_TRUE(BeginCommandRun(command, false));
  EXPECT_EQ(GetCommandRunDepth(), 2);
  EXPECT_TRUE(EndCommandRun(command, false));
  EXPECT_EQ(root->GetEditMode(), kEditMode_CommandRun);
  EXPECT_TRUE(EndCommandRun(command, false));
  EXPECT_EQ(GetCommandRunDepth(), 0);
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);
}

}  // namespace
