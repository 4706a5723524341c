// Loop counters of containers with their log lines, the summary message of
// a command that times itself, the command's archive record, and the error
// report of a failed run with what the threads were working on.
#include <thread>

#include "tests/scheduling/commands/commandfixture.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "business/propertycache/cachedpropertymanager.h"
#include "platform/archive.h"
#include "platform/userinterface.h"
#include "scheduling/commands/errorreport.h"
#include "scheduling/commands/processingcontext.h"

namespace {

class LoopTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Command_LoopCounter", kCommand_LoopCounter, kValueTypeInt4,
                              false, false);
    root->RegisterPropertyDef(def, L"Command_LoopMaxFrequency", kCommand_LoopMaxFrequency,
                              kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"MsgRelatedObject", 64, kValueTypeObject, true, false);
  }
  void AddExpression(CZTObject* command, uint32_t propertyID, const wchar_t* text) {
    if (!text) return;
    auto* expression = new CZTExpression();
    ASSERT_EQ(expression->CompileText(text), 0) << text;
    CZTValue value(kValueTypeExpression, expression);
    ASSERT_TRUE(command->PutPropertyValueMove(propertyID, value, 0));
  }
};

constexpr const wchar_t* kInit = L"ME.Command_LoopCounter = 0";
constexpr const wchar_t* kBelow3 = L"ME.Command_LoopCounter < 3";
constexpr const wchar_t* kStep = L"ME.Command_LoopCounter = ME.Command_LoopCounter + 1";

TEST_F(LoopTest, PassesFollowConditionIncrementAndMaximum) {
  struct Case {
    const wchar_t* init;
    const wchar_t* condition;
    const wchar_t* increment;
    int32_t maximum;  // 0: not set
    int32_t runs;
    std::vector<int32_t> log;
  } cases[] = {
      // Three passes of ten: a counter line and a pass time for each.
      {kInit, kBelow3, kStep, 10, 3,
       {kMsgCommandStart, kMsgLoopPass, kMsgCommandEnd, kMsgLoopPass, kMsgCommandEnd, kMsgLoopPass,
        kMsgCommandEnd, kMsgCommandEnd}},
      {kInit, kBelow3, kStep, 2, 2,
       {kMsgCommandStart, kMsgLoopPass, kMsgCommandEnd, kMsgLoopPass, kMsgCommandEnd,
        kMsgCommandEnd}},
      // One pass at most: no counter lines.
      {kInit, kBelow3, kStep, 1, 1, {kMsgCommandStart, kMsgCommandEnd}},
      {kInit, kBelow3, kStep, 0, 1, {kMsgCommandStart, kMsgCommandEnd}},
      // No condition: no pass at all; no increment: one pass.
      {kInit, nullptr, kStep, 10, 0, {kMsgCommandStart, kMsgCommandEnd}},
      {kInit, kBelow3, nullptr, 10, 1,
       {kMsgCommandStart, kMsgLoopPass, kMsgCommandEnd, kMsgCommandEnd}},
      // A condition that cannot be evaluated ends the loop.
      {kInit, L"100 / ME.Command_LoopCounter < 3", kStep, 10, 0, {kMsgCommandStart, kMsgCommandEnd}},
      // An initialise expression that fails selects the plain form.
      {L"ME.Command_LoopCounter = 1 / ME.Command_LoopCounter", kBelow3, kStep, 10, 1, {kMsgCommandStart, kMsgCommandEnd}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    const auto before = static_cast<std::ptrdiff_t>(MessageIDs().size());
    auto* loop = MakeCommand(project, L"Loop", kZTPCommandObject);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->PutPropertyValue(kCommand_LoopCounter, CZTValue(0), 0));
    AddExpression(loop, kCommand_LoopInitializeExpression, c.init);
    AddExpression(loop, kCommand_LoopConditionExpression, c.condition);
    AddExpression(loop, kCommand_LoopIncrementExpression, c.increment);
    if (c.maximum > 0) {
      ASSERT_TRUE(loop->PutPropertyValue(kCommand_LoopMaxFrequency, CZTValue(c.maximum), 0));
    }
    TestStep* step = MakeStep(loop, L"Step");
    NZTPCommand::LoopCounter* seen = nullptr;
    step->body = [&] {
      seen = loop->GetActiveLoopCounter();
      return 0;
    };
    EXPECT_EQ(loop->Execute(nullptr), 0);
    EXPECT_EQ(step->runs, c.runs);
    const std::vector<int32_t> all = MessageIDs();
    EXPECT_EQ(std::vector<int32_t>(all.begin() + before, all.end()), c.log);
    EXPECT_EQ(loop->GetActiveLoopCounter(), nullptr);
    if (c.runs > 0 && c.init == kInit) {
      EXPECT_NE(seen, nullptr);
    }
    EXPECT_TRUE(GetCommandStack().empty());
  }
}

TEST_F(LoopTest, CounterLinesShowThePassOfTheMaximum) {
  auto* loop = MakeCommand(project, L"Loop", kZTPCommandObject);
  AddExpression(loop, kCommand_LoopInitializeExpression, kInit);
  AddExpression(loop, kCommand_LoopConditionExpression, kBelow3);
  AddExpression(loop, kCommand_LoopIncrementExpression, kStep);
  ASSERT_TRUE(loop->PutPropertyValue(kCommand_LoopMaxFrequency, CZTValue(10), 0));
  loop->Execute(nullptr);
  std::vector<std::wstring> counters;
  for (const auto& [id, text] : Messages())
    if (id == kMsgLoopPass) counters.push_back(text);
  ASSERT_EQ(counters.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::wstring expected = L"ループカウンタ = " + std::to_wstring(i) + L" / 10";
    EXPECT_NE(counters[i].find(expected), std::wstring::npos) << counters[i];
    EXPECT_EQ(counters[i].rfind(L"[ ", 0), 0u) << counters[i];
  }
  EXPECT_EQ(Messages().front().second.rfind(L"[ Loop ]", 0), 0u);
}

TEST_F(LoopTest, AFailingPassUnwindsTheStackAndTheLoop) {
  auto* loop = MakeCommand(project, L"Loop", kZTPCommandObject);
  AddExpression(loop, kCommand_LoopInitializeExpression, kInit);
  AddExpression(loop, kCommand_LoopConditionExpression, kBelow3);
  AddExpression(loop, kCommand_LoopIncrementExpression, kStep);
  ASSERT_TRUE(loop->PutPropertyValue(kCommand_LoopMaxFrequency, CZTValue(10), 0));
  TestStep* step = MakeStep(loop, L"Step");
  step->body = [&]() -> int32_t {
    if (step->runs == 2) throw CZTPCommandException(step);
    return 0;
  };
  try {
    loop->Execute(nullptr);
    FAIL() << "no exception";
  } catch (const CZTPCommandException& e) {
    EXPECT_EQ(e.GetText(), L"Command: Step-Command: Step");
    EXPECT_EQ(e.GetObjectID(), step->GetObjectID());
  }
  EXPECT_EQ(step->runs, 2);
  EXPECT_TRUE(GetCommandStack().empty());
  EXPECT_EQ(loop->GetActiveLoopCounter(), nullptr);
}

TEST_F(LoopTest, TheSummaryCountsErrorsAndWarningsBelowIt) {
  struct Case {
    int errors;
    int warnings;
    int32_t id;
    const wchar_t* text;
  } cases[] = {
      {0, 0, kMsgSummaryInformation, L"Timed :    (1.50 秒)"},
      {0, 2, kMsgSummaryWarnings, L"Timed :  警告数 = 2   (1.50 秒)"},
      {1, 0, kMsgSummaryErrors, L"Timed : エラー数 = 1   (1.50 秒)"},
      {1, 2, kMsgSummaryErrors, L"Timed : エラー数 = 1 警告数 = 2   (1.50 秒)"},
  };
  for (const Case& c : cases) {
    TestStep* command = MakeStep(project, L"Timed");
    command->BeginSummaryMessage();
    for (int i = 0; i < c.errors; ++i) command->AddSummaryMessage(kMsgSummaryErrors);
    for (int i = 0; i < c.warnings; ++i) command->AddSummaryMessage(kMsgSummaryWarnings);
    EXPECT_EQ(command->GetSummaryWriter().errorCount, c.errors);
    EXPECT_EQ(command->GetSummaryWriter().warningCount, c.warnings);
    command->EndSummaryMessage(1.5);
    auto* summary = dynamic_cast<CZTMessage*>(messages->GetChildAt(messages->GetChildCount()));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetMsgID(), c.id);
    EXPECT_STREQ(summary->GetMsgString(), c.text);
    EXPECT_EQ(summary->GetChildCount(), c.errors + c.warnings);
  }
  // A long name does not lose the summary text.
  const std::wstring longName(2000, L'n');
  TestStep* named = MakeStep(project, longName.c_str());
  named->BeginSummaryMessage();
  named->EndSummaryMessage(0.25);
  auto* summary = dynamic_cast<CZTMessage*>(messages->GetChildAt(messages->GetChildCount()));
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(std::wstring(summary->GetMsgString()), longName + L" :    (0.25 秒)");
  // Nothing opened, nothing filed.
  const int32_t before = messages->GetChildCount();
  MakeStep(project, L"Quiet")->EndSummaryMessage(1.0);
  EXPECT_EQ(messages->GetChildCount(), before);
}

TEST(CommandTimerTest, ElapsedSecondsComeFromWholeMilliseconds) {
  NZTPCommand::CZTTimer timer;
  timer.startSeconds = 100;
  timer.startMilliseconds = 900;
  timer.stopSeconds = 102;
  timer.stopMilliseconds = 150;
  EXPECT_DOUBLE_EQ(timer.GetElapsedSeconds(), 1.25);
  NZTPCommand::CZTTimer fresh;
  fresh.Stop();
  EXPECT_GE(fresh.GetElapsedSeconds(), 0.0);
}

TEST_F(LoopTest, TheArchiveRecordChecksItsCount) {
  auto* command = MakeCommand<CZTPCommand>(project, L"Plan", kZTPCommandObject);
  ASSERT_NE(command, nullptr);
  {
    zt::CArchive out(zt::CArchive::store);
    command->Serialize(out);
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    EXPECT_NO_THROW(command->Serialize(in));
  }
  for (int32_t bad : {-1, 0x7FFFFFFF}) {
    zt::CArchive out(zt::CArchive::store);
    out << bad;
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    EXPECT_THROW(command->Serialize(in), zt::CArchiveException) << bad;
  }
  // A record cut short is a load error too.
  zt::CArchive empty(zt::CArchive::load, std::vector<std::uint8_t>{});
  EXPECT_THROW(command->Serialize(empty), zt::CArchiveException);

  // A file older than the command's record has none: nothing is read.
  ArchiveLoadContext* context = root->CreateArchiveVersionInfo(0);
  ASSERT_NE(context, nullptr);
  context->fileVersion = context->programVersion - 1;
  context->newerLayouts[kZTPCommandObject].version = context->programVersion;
  {
    zt::CArchive out(zt::CArchive::store);
    out << int32_t{-1};
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    EXPECT_NO_THROW(command->Serialize(in));
    EXPECT_EQ(in.GetPosition(), 0u);
  }
  root->DeleteArchiveVersionInfo();
}

TEST_F(LoopTest, TheErrorReportShowsAndThenForgetsTheContext) {
  struct SilentUI : zt::ConsoleUserInterface {
    int MessageBox(std::wstring_view text, std::wstring_view, uint32_t type) override {
      shown.assign(text);
      boxType = type;
      return 1;
    }
    std::wstring shown;
    uint32_t boxType = 0;
  };
  auto ui = std::make_shared<SilentUI>();
  auto previous = zt::SetUserInterface(ui);
  CZTObject* failing = project->CreateChildOfClass(L"Failing", 0, kZTOObject, true, true);
  ASSERT_NE(failing, nullptr);

  const std::wstring advice =
      L"\nコマンド実行時に問題が発生しました。このコマンドを実行するには、エラーの元のコマンドをコマンドリストから外すか、問題の原因を解消する必要があります。"
      L"開発元もしくは販売特約店にご連絡して下さい。";
  ClearProcessingContext();
  SetCurrentObjectForThread(failing);
  const std::wstring withContext = BuildErrorReportText(L"boom");
  const std::wstring contextLine =
      L"\nFailing(Object ID=" + std::to_wstring(failing->GetObjectID()) + L")";
  EXPECT_EQ(withContext, L"Unknown Error:[ boom ]\n原因と思われるオブジェクト：" + contextLine +
                             L"\n" + advice);

  ReportErrorMessage(L"boom", failing->GetObjectID());
  EXPECT_EQ(ui->shown, withContext);
  EXPECT_EQ(ui->boxType, 48u);
  auto* filed = dynamic_cast<CZTMessage*>(messages->GetChildAt(messages->GetChildCount()));
  ASSERT_NE(filed, nullptr);
  EXPECT_EQ(filed->GetMsgID(), kMsgErrorReport);
  EXPECT_EQ(std::wstring(filed->GetMsgString()), withContext);
  EXPECT_EQ(filed->GetRelatedObject(1), failing);
  // The context is gone: the next report has no context block.
  EXPECT_EQ(BuildErrorReportText(L"boom"), L"Unknown Error:[ boom ]" + advice);
  zt::SetUserInterface(previous);
}

TEST_F(LoopTest, AWorkerFailureNamesItsThreadAndObjects) {
  ClearProcessingContext();
  TestStep* mainObject = MakeStep(project, L"Main");
  TestStep* workerObject = MakeStep(project, L"Work");
  SetCurrentObjectForThread(mainObject);
  std::thread worker([&] {
    SetCurrentObjectForThread(workerObject);
    RecordExceptionThread();
  });
  worker.join();
  SetProcessingProgressID(7);
  const std::wstring text = BuildExceptionReportText();
  EXPECT_EQ(text.rfind(L"exceptionOccuredThreadID=", 0), 0u) << text;
  EXPECT_NE(text.find(L"\nprogressID=7\nWork(Object ID=" +
                      std::to_wstring(workerObject->GetObjectID()) +
                      L" Exception Occured Thread ID="),
            std::wstring::npos)
      << text;
  EXPECT_NE(text.find(L"\nMain(Object ID=" + std::to_wstring(mainObject->GetObjectID()) + L")"),
            std::wstring::npos)
      << text;
  ClearProcessingContext();
  EXPECT_EQ(BuildExceptionReportText(), L"");
  // The report's thread identity is FNV-1a over the identifier's four bytes.
  EXPECT_EQ(ThreadReportIdentity(0), static_cast<int32_t>(0x9DCE13F5u));
}

}  // namespace

namespace {

class CommandCopyTest : public CommandFixture {};

// Evaluation classes that cannot be created here: the copy drops the
// references instead of sharing the source's objects.
TEST_F(CommandCopyTest, ACopyDoesNotShareTheEvaluationsTheSourceOwns) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"TestResEval", kCommand_ResEval, kValueTypeObject, true, false);
  auto* source = MakeCommand(project, L"Source", kZTPCommandObject);
  auto* copy = MakeCommand(project, L"Copy", kZTPCommandObject);
  auto* evaluation = new CZTObject(L"Eval", kZTOObject);
  ASSERT_TRUE(source->PutPropertyValue(kCommand_ResEval, CZTValue(evaluation), 0));
  EXPECT_TRUE(copy->CopyPropertiesFrom(source, false, false));
  EXPECT_EQ(copy->GetValueCount(kCommand_ResEval), 0);
  EXPECT_EQ(source->GetValueCount(kCommand_ResEval), 1);
}

TEST_F(CommandCopyTest, AContainerClearsCachedValuesBeforeItsChildrenRun) {
  constexpr uint32_t kCached = 9301;
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"TestCached", kCached, kValueTypeInt4, false, false);
  CZTObject* work = project->CreateChildOfClass(L"W", 0, kZTOObject, true, true);
  work->PutPropertyValue(kCached, CZTValue(3), 0);
  CZTGCachedPropertyManager::GetInstance().Register(kCached, work->GetObjectID());
  auto* container = MakeCommand(project, L"", kZTPCommandObject);
  int32_t seen = -1;
  MakeStep(container, L"Step")->body = [&] {
    seen = work->GetValueCount(kCached);
    return 0;
  };
  container->Execute(nullptr);
  EXPECT_EQ(seen, 0);
  EXPECT_TRUE(CZTGCachedPropertyManager::GetInstance().IsCaching());
}

}  // namespace
