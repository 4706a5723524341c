// The event tree and the root's reaction to a broadcast: the
// "ScheduleHasBeenUpdated" steps and the add-in hook of that name, the
// application's add-in call flags around the hook, and the broadcast's
// timing message.
#include <memory>
#include <stdexcept>

#include "tests/scheduling/commands/commandfixture.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/addins/addinservices.h"
#include "core/objmodel/root/appeventflag.h"
#include "core/objmodel/root/scheduleeventhook.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "integration/plugins/pluginapplication.h"
#include "scheduling/commands/ztpcommand_event.h"

namespace {

constexpr const wchar_t* kHookKey = L"KeyHookScheduleHasBeenUpdated";
constexpr int32_t kMsgPlugInError = 12343;

class EventCommandTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    commandRoot = MakeCommand(project, L"Command", kZTPCommandObject);
    ASSERT_NE(commandRoot, nullptr);
    events = MakeCommand<CZTPCommand_Event>(commandRoot, kEventCommandRootCode, 107);
    ASSERT_NE(events, nullptr);
  }
  void TearDown() override {
    SetPlugInManager(nullptr);
    SetInPlugInCall(false);
    SetNestedPlugInEvent(false);
    CommandFixture::TearDown();
  }
  CZTPCommand_Event* MakeEvent(const wchar_t* code) {
    return MakeCommand<CZTPCommand_Event>(events, code, 107);
  }
  // A plug-in with one entry under the hook key.
  std::shared_ptr<zt::PlugInManager> InstallHook(zt::PlugInFunction body) {
    auto hookManager = std::make_shared<zt::PlugInManager>();
    auto plugIn = std::make_shared<zt::PlugIn>(L"Watcher");
    plugIn->AddEntry(kHookKey, L"OnUpdated", {}, std::move(body));
    hookManager->AddPlugIn(plugIn);
    SetPlugInManager(hookManager);
    return hookManager;
  }

  IZTPCommand* commandRoot = nullptr;
  CZTPCommand_Event* events = nullptr;
};

TEST_F(EventCommandTest, TheProjectFindsItsEventTree) {
  EXPECT_EQ(project->GetCommandRoot(), commandRoot);
  EXPECT_EQ(project->GetEventCommand(), events);
}

TEST_F(EventCommandTest, AnEventNodeRunsItsStepsInOneTransaction) {
  CZTPCommand_Event* node = MakeEvent(L"BeforeSchedule");
  EXPECT_EQ(node->Execute(nullptr), kCommandResult_NoSteps);

  TestStep* first = MakeStep(node, L"First");
  TestStep* skipped = MakeStep(node, L"Skipped");
  TestStep* third = MakeStep(node, L"Third");
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(L"FALSE"), 0);
  CZTValue value(kValueTypeExpression, expression);
  ASSERT_TRUE(skipped->PutPropertyValueMove(kCommand_ConditionExpr, value, 0));
  first->body = [&] {
    EXPECT_TRUE(manager.IsInTransaction());
    EXPECT_TRUE(GetCommandStack().empty());  // steps run directly
    return 0;
  };
  third->result = 7;
  EXPECT_EQ(node->Execute(nullptr), 7);
  EXPECT_EQ(first->runs, 1);
  EXPECT_EQ(skipped->runs, 0);
  EXPECT_EQ(third->runs, 1);
  EXPECT_FALSE(manager.IsInTransaction());
  EXPECT_EQ(MessageIDs(), std::vector<int32_t>{kMsgCommandSkipped});

  // A step that breaks ends the node; the transaction is closed.
  first->body = nullptr;
  first->result = kCommandResult_Break;
  EXPECT_EQ(node->Execute(nullptr), kCommandResult_Break);
  EXPECT_EQ(third->runs, 1);
  EXPECT_FALSE(manager.IsInTransaction());

  // A failing step leaves no open transaction behind.
  first->body = []() -> int32_t { throw std::runtime_error("boom"); };
  EXPECT_THROW(node->Execute(nullptr), std::runtime_error);
  EXPECT_FALSE(manager.IsInTransaction());
}

TEST_F(EventCommandTest, TheScheduleEventRunsOnceForChangesOfTheRightKind) {
  CZTPCommand_Event* updated = MakeEvent(kEventScheduleHasBeenUpdated);
  TestStep* step = MakeStep(updated, L"Step");
  int32_t modeDuringStep = -1;
  step->body = [&] {
    modeDuringStep = root->GetEditMode();
    // The step's own changes are broadcast by the event node; that must not
    // run the event again.
    batch.GetChangeSet()->MarkChanged();
    return 0;
  };
  root->SetEditMode(kEditMode_Idle);

  // Property changes, added and deleted groups alone do not count.
  {
    CZTSynchroChangeSet set;
    set.AddObjectAction(project, 54);
    set.AddObjects({project});
    set.AddDeletedObjects({project});
    root->OnObjectsChanged(&set);
    EXPECT_EQ(step->runs, 0);
  }
  struct Case {
    const char* name;
    void (*fill)(CZTSynchroChangeSet&, CZTObject*);
  } cases[] = {
      {"marked", [](CZTSynchroChangeSet& s, CZTObject*) { s.MarkChanged(); }},
      {"imported", [](CZTSynchroChangeSet& s, CZTObject* p) { s.AddImportedClasses(p, {16}); }},
      {"deleted classes", [](CZTSynchroChangeSet& s, CZTObject* p) { s.AddDeletedClasses(p, {16}); }},
      {"refreshed", [](CZTSynchroChangeSet& s, CZTObject* p) { s.AddObject(p); }},
  };
  for (const Case& c : cases) {
    CZTSynchroChangeSet set;
    c.fill(set, project);
    const int32_t before = step->runs;
    root->OnObjectsChanged(&set);
    EXPECT_EQ(step->runs, before + 1) << c.name;
  }
  EXPECT_EQ(modeDuringStep, kEditMode_CommandRun);
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);

  // Through the broadcast: once, although the event broadcasts again.
  const int32_t before = step->runs;
  batch.MarkChangedAndBroadcast();
  EXPECT_EQ(step->runs, before + 1);

  // With the application's event flag clear nothing runs.
  {
    AppEventFlagSuspender suspended;
    batch.MarkChangedAndBroadcast();
  }
  EXPECT_EQ(step->runs, before + 1);
}

TEST_F(EventCommandTest, TheHookRunsInsideAnAddInCallAndTheFlagsAreRestored) {
  struct Seen {
    int calls = 0;
    bool inCall = false, nested = true, inTransaction = false, hasRoot = false, hasProject = false;
  } seen;
  auto hookManager = InstallHook([&](zt::PlugInArgumentList& arguments, bool&) {
    ++seen.calls;
    seen.inCall = IsInPlugInCall();
    seen.nested = IsNestedPlugInEvent();
    seen.inTransaction = manager.IsInTransaction();
    seen.hasRoot = arguments.Has(80);
    seen.hasProject = arguments.Has(50);
  });
  // Without a "ScheduleHasBeenUpdated" node the hook still fires; errors
  // queued before the call are not the call's and are dropped.
  hookManager->AddError({{L"k", L"p", L"f", L"old"}});
  struct FlagCase {
    bool inCall, nested;
  } flagCases[] = {{false, false}, {false, true}, {true, true}, {true, false}};
  for (const FlagCase& f : flagCases) {
    SetInPlugInCall(f.inCall);
    SetNestedPlugInEvent(f.nested);
    CZTSynchroChangeSet set;
    set.MarkChanged();
    root->OnObjectsChanged(&set);
    EXPECT_TRUE(seen.inCall);
    EXPECT_FALSE(seen.nested);
    EXPECT_TRUE(seen.inTransaction);
    EXPECT_TRUE(seen.hasRoot);
    EXPECT_TRUE(seen.hasProject);
    EXPECT_EQ(IsInPlugInCall(), f.inCall);
    EXPECT_EQ(IsNestedPlugInEvent(), f.inCall && f.nested);
    EXPECT_FALSE(manager.IsInTransaction());
  }
  EXPECT_EQ(seen.calls, 4);
  EXPECT_EQ(hookManager->FindPlugInKey(kHookKey)->GetOpenCallCount(), 0);
  EXPECT_TRUE(MessageIDs().empty());

  // An empty change set calls nobody.
  CZTSynchroChangeSet empty;
  root->OnObjectsChanged(&empty);
  EXPECT_EQ(seen.calls, 4);
}

TEST_F(EventCommandTest, AFailingHookIsReportedAndTheFlagsAreRestored) {
  auto hookManager = InstallHook([](zt::PlugInArgumentList&, bool&) {
    throw std::runtime_error("hook failed");
  });
  CZTPCommand_Event* updated = MakeEvent(kEventScheduleHasBeenUpdated);
  TestStep* step = MakeStep(updated, L"Step");
  SetInPlugInCall(false);
  SetNestedPlugInEvent(true);
  CZTSynchroChangeSet set;
  set.MarkChanged();
  EXPECT_TRUE(root->OnObjectsChanged(&set));
  EXPECT_EQ(step->runs, 1);
  EXPECT_FALSE(IsInPlugInCall());
  EXPECT_FALSE(IsNestedPlugInEvent());
  EXPECT_FALSE(manager.IsInTransaction());
  EXPECT_EQ(hookManager->FindPlugInKey(kHookKey)->GetOpenCallCount(), 0);
  EXPECT_EQ(MessageIDs(), std::vector<int32_t>{kMsgPlugInError});
  EXPECT_EQ(hookManager->GetErrorCount(), 0);

  // A failing event step leaves the run closed and calls no hook.
  step->body = []() -> int32_t { throw CZTPCommandException(L"Command: Step", 0); };
  root->SetEditMode(kEditMode_Idle);
  EXPECT_THROW(root->OnObjectsChanged(&set), CZTPCommandException);
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);
  EXPECT_TRUE(root->EditModeStack().empty());
  EXPECT_FALSE(IsInPlugInCall());
}

// The event run and the add-in services are installed from above; a model
// used without them runs what is there and skips the rest.
TEST_F(EventCommandTest, WithoutTheUpperLayersTheReactionRunsOnlyWhatIsInstalled) {
  int hookCalls = 0;
  auto hookManager = InstallHook([&](zt::PlugInArgumentList&, bool&) { ++hookCalls; });
  CZTPCommand_Event* updated = MakeEvent(kEventScheduleHasBeenUpdated);
  TestStep* step = MakeStep(updated, L"Step");
  const ScheduleUpdatedEventRunner runner = GetScheduleUpdatedEventRunner();
  IZTAddInServices* services = GetAddInServices();
  struct Case {
    const char* name;
    bool withRunner, withServices;
    int stepRuns, hookCalls;
  } cases[] = {
      {"both", true, true, 1, 1},
      {"no add-in services", true, false, 1, 0},
      {"no event run", false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SetScheduleUpdatedEventRunner(c.withRunner ? runner : nullptr);
    SetAddInServices(c.withServices ? services : nullptr);
    step->runs = 0;
    hookCalls = 0;
    CZTSynchroChangeSet set;
    set.MarkChanged();
    EXPECT_TRUE(root->OnObjectsChanged(&set)) << c.name;
    EXPECT_EQ(step->runs, c.stepRuns) << c.name;
    EXPECT_EQ(hookCalls, c.hookCalls) << c.name;
  }
  SetScheduleUpdatedEventRunner(runner);
  SetAddInServices(services);
}

TEST_F(EventCommandTest, ATimedBroadcastReportsItsDuration) {
  batch.MarkChangedAndBroadcast();
  EXPECT_TRUE(MessageIDs().empty());
  batch.timing = 1;
  batch.MarkChangedAndBroadcast();
  const auto logged = Messages();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].first, 14627);
  EXPECT_EQ(logged[0].second.rfind(L"[ ブロードキャスト  (", 0), 0u) << logged[0].second;
  EXPECT_NE(logged[0].second.find(L" 秒) ] 終了"), std::wstring::npos) << logged[0].second;
  // An empty set tells no observer and reports no time.
  batch.Broadcast();
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace

namespace {

class EventTreeTest : public CommandFixture {};

std::vector<std::wstring> ChildCodes(const CZTObject* node) {
  std::vector<std::wstring> codes;
  for (int32_t i = 1; i <= node->GetChildCount(); ++i) codes.emplace_back(node->GetChildAt(i)->GetCode());
  return codes;
}

TEST_F(EventTreeTest, ANewProjectGetsTheStandardEvents) {
  EXPECT_EQ(CreateDefaultEventCommands(project), nullptr);  // no command root yet
  CZTObject* commandRoot = MakeCommand(project, L"Command", kZTPCommandObject);
  CZTPCommand_Event* events = CreateDefaultEventCommands(project);
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(project->GetEventCommand(), events);
  EXPECT_EQ(events->GetParent(), commandRoot);
  EXPECT_STREQ(events->GetDisplayCode(false), L"実行処理フック");
  const auto codes = ChildCodes(events);
  ASSERT_EQ(codes.size(), 27u);
  EXPECT_EQ(codes.front(), L"EventTimer");
  EXPECT_EQ(codes[3], L"ScheduleHasBeenUpdated");
  EXPECT_EQ(codes.back(), L"AfterMovingUseInstruction");
  for (int32_t i = 1; i <= events->GetChildCount(); ++i)
    EXPECT_NE(dynamic_cast<CZTPCommand_Event*>(events->GetChildAt(i)), nullptr);
}

TEST_F(EventTreeTest, AnOldTreeIsBroughtUpToDate) {
  CZTObject* commandRoot = MakeCommand(project, L"Command", kZTPCommandObject);
  auto* events = MakeCommand<CZTPCommand_Event>(commandRoot, kEventCommandRootCode, 107);
  for (const wchar_t* code : {L"AfterImport", L"AfterSavingProject", L"AfterSavingProject2",
                              L"AfterLoadingProject", L"Mine"})
    MakeCommand(events, code, 107);
  CZTObject* mine = events->GetChildAt(5);
  ASSERT_TRUE(mine->PutPropertyValue(741, CZTValue(int32_t{1}), 0));
  CZTClassDef* classDef = root->GetClassDef(107);
  ASSERT_NE(classDef, nullptr);
  for (int32_t id : {25, 741, 742, 269})
    classDef->PutPropertyValue(kZTOClassDef_UsablePropertyID, CZTValue(id), 0);

  UpgradeEventCommands(project);
  EXPECT_EQ(ChildCodes(events),
            (std::vector<std::wstring>{L"AfterImport", L"AfterSerializeProject", L"AfterSavingProject2",
                                       L"AfterDeSerializeProject", L"Mine", L"AfterExport",
                                       L"BeforeResizingBar", L"AfterResizingBar"}));
  EXPECT_EQ(mine->GetValueCount(741), 0);
  std::vector<int32_t> usable;
  for (int32_t i = 1; i <= classDef->GetValueCount(kZTOClassDef_UsablePropertyID); ++i) {
    CZTValue value;
    classDef->GetPropertyValue(kZTOClassDef_UsablePropertyID, value, i);
    usable.push_back(value.GetInt4());
  }
  EXPECT_EQ(usable, (std::vector<int32_t>{25, 269}));
}

}  // namespace
