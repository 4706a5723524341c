// Trees of commands: reference executors and the trees they call, partial
// runs of a parameter, the run bracket's clean-up of execution parents, the
// parameter lists and presets of the selector, the select-layout step and
// the table hook tree.
#include <set>

#include "tests/scheduling/commands/commandfixture.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "scheduling/commands/commandrun.h"
#include "scheduling/commands/commandutilities.h"
#include "scheduling/commands/partialrun.h"
#include "scheduling/commands/ztpcommand_refexecutor.h"
#include "scheduling/commands/ztpcommand_selectlayout.h"
#include "scheduling/commands/ztpcommand_table.h"

namespace {

class CommandTreeTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTPRefExecutor, pool.Intern(L"RefExecutor"));
    root->LookupOrCreateClassDef(kZTPSelectLayout, pool.Intern(L"SelectLayout"));
    root->LookupOrCreateClassDef(kClassNumberCommandTable, pool.Intern(L"TableCommand"));
    root->LookupOrCreateClassDef(kClassNumberWorkspaceLayout, pool.Intern(L"WorkspaceLayout"));
    root->LookupOrCreateClassDef(kZTPGatherOrders, pool.Intern(L"PrepareContext"));
    project->SetLimitOfNumSameMessages(100);
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"MsgRelatedObject", 64, kValueTypeObject, true, false);
    root->RegisterPropertyDef(def, L"TestRefExecutorParam", kCommand_RefExecutor_Param,
                              kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"TestSelectLayout", kCommand_SelectLayout_Layout,
                              kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"TestParameterType", kCommand_ParameterType, kValueTypeEnum,
                              false, false);
    root->RegisterPropertyDef(def, L"TestCommandReschedule", 125, kValueTypeObject, false, false);
  }
  void TearDown() override {
    ResetPartialRunRange(GetPartialRunRange(), true);
    GetPartialRunRange().active = false;
    ClearResumePoint(GetResumePoint(), true);
    CommandFixture::TearDown();
  }
  CZTPCommand_RefExecutor* MakeRef(CZTObject* parent, const wchar_t* code, CZTObject* target) {
    auto* ref = MakeCommand<CZTPCommand_RefExecutor>(parent, code, kZTPRefExecutor);
    EXPECT_NE(ref, nullptr);
    if (ref && target) {
      EXPECT_TRUE(ref->PutPropertyValue(kCommand_RefExecutor_Param, CZTValue(target), 0));
    }
    return ref;
  }
  std::vector<std::wstring> Ran(const std::vector<TestStep*>& steps) {
    std::vector<std::wstring> out;
    for (TestStep* step : steps)
      if (step->runs > 0) out.push_back(step->GetCode());
    return out;
  }
};

TEST_F(CommandTreeTest, AReferenceExecutorRunsItsParameterButNeverARunningOne) {
  auto* a = MakeCommand(project, L"A", kZTPDefaultSchedulingParameter);
  auto* b = MakeCommand(project, L"B", kZTPDefaultSchedulingParameter);
  TestStep* inB = MakeStep(b, L"InB");
  CZTPCommand_RefExecutor* toB = MakeRef(a, L"ToB", b);
  CZTPCommand_RefExecutor* toA = MakeRef(a, L"ToA", a);
  CZTPCommand_RefExecutor* none = MakeRef(a, L"None", nullptr);
  CZTObject* plain = project->CreateChildOfClass(L"Plain", 0, kZTOObject, true, true);
  CZTPCommand_RefExecutor* toPlain = MakeRef(a, L"ToPlain", plain);
  TestStep* after = MakeStep(a, L"After");

  // A partial run still runs the referenced parameter completely.
  GetPartialRunRange().active = true;
  GetPartialRunRange().selectedSet = {static_cast<uint32_t>(toB->GetObjectID()),
                                      static_cast<uint32_t>(toA->GetObjectID()),
                                      static_cast<uint32_t>(none->GetObjectID()),
                                      static_cast<uint32_t>(toPlain->GetObjectID()),
                                      static_cast<uint32_t>(after->GetObjectID())};
  EXPECT_EQ(a->Execute(nullptr), 0);
  EXPECT_TRUE(GetPartialRunRange().active);
  EXPECT_EQ(inB->runs, 1);
  EXPECT_EQ(inB->lastCaller, b);
  EXPECT_EQ(b->GetExecutionParent(), toB);
  EXPECT_EQ(after->runs, 1);
  const std::vector<int32_t> ids = MessageIDs();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgRefExecutorLoops), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgRefExecutorNotAParameter), 1);
  // Every reference executor logs its start and its end.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgRefExecutorLog), 4);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgCommandEnd), 4 + 2);  // and A and B
  EXPECT_TRUE(GetCommandStack().empty());
  EXPECT_TRUE(IsSchedulingParameterCommand(toB));
  EXPECT_FALSE(IsSchedulingParameterCommand(toPlain));
}

TEST_F(CommandTreeTest, TreesFollowEachReferenceOnce) {
  auto* a = MakeCommand(project, L"A", kZTPDefaultSchedulingParameter);
  auto* b = MakeCommand(project, L"B", kZTPDefaultSchedulingParameter);
  TestStep* inA = MakeStep(a, L"InA");
  CZTPCommand_RefExecutor* toB = MakeRef(a, L"ToB", b);
  TestStep* inB = MakeStep(b, L"InB");
  CZTPCommand_RefExecutor* toA = MakeRef(b, L"ToA", a);

  std::vector<CZTObject*> tree;
  CollectCommandTree(a, tree);
  EXPECT_EQ(tree, (std::vector<CZTObject*>{inA, toB, inB, toA, inA}));
  std::vector<CZTObject*> referenced;
  std::set<CZTObject*> visited;
  CollectReferencedParameters(a, referenced, visited);
  EXPECT_EQ(referenced, (std::vector<CZTObject*>{b, a}));
}

// project > P (77) > Ctx (context step) ; A ; B ; C
class PartialRunTest : public CommandTreeTest {
 protected:
  void SetUp() override {
    CommandTreeTest::SetUp();
    p = MakeCommand(project, L"P", kZTPDefaultSchedulingParameter);
    // A step of the class that prepares the assignment: a context step.
    inCtx = new TestStep(L"InCtx", kZTPGatherOrders);
    inCtx->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(inCtx);
    CZTObject::LinkChild(p, inCtx);
    ASSERT_TRUE(IsContextStep(inCtx));
    a = MakeStep(p, L"A");
    b = MakeStep(p, L"B");
    c = MakeStep(p, L"C");
  }
  std::vector<std::wstring> RunP() {
    PartialRunScope scope;
    EXPECT_EQ(GetRescheduleCommand(project), p);
    p->Execute(nullptr);
    return Ran({inCtx, a, b, c});
  }
  IZTPCommand* p = nullptr;
  TestStep *inCtx = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(PartialRunTest, RunUpToStopsBeforeTheStep) {
  // The document runs the reschedule command.
  struct Document : IZTRescheduleRunner {
    void RunSchedule() override {
      scheduled = GetRescheduleCommand(project);
      if (scheduled) scheduled->Execute(nullptr);
    }
    CZTBProject* project = nullptr;
    IZTPCommand* scheduled = nullptr;
  } document;
  document.project = project;
  IZTRescheduleRunner* previous = SetRescheduleRunner(&document);
  {
    PartialRunScope scope;
    RunUpToCommand(project, b);
  }
  SetRescheduleRunner(previous);
  EXPECT_EQ(document.scheduled, p);
  EXPECT_EQ(Ran({inCtx, a, b, c}), (std::vector<std::wstring>{L"InCtx", L"A"}));
  EXPECT_TRUE(GetPartialRunRange().stopped);
  EXPECT_FALSE(GetPartialRunRange().active);
  const auto ids = MessageIDs();
  EXPECT_NE(std::find(ids.begin(), ids.end(), kMsgRunUpTo), ids.end());
  // P lies outside the Scheduling command: it does not stay the reschedule command.
  EXPECT_EQ(GetRescheduleCommand(project), nullptr);
  EXPECT_FALSE(PrepareRunUpToCommand(project, p));  // nothing before the parameter itself
}

TEST_F(PartialRunTest, RunFromRunsOnlyMarkedContextStepsBeforeTheStep) {
  ASSERT_TRUE(PrepareRunFromCommand(project, b));
  EXPECT_EQ(RunP(), (std::vector<std::wstring>{L"InCtx", L"B", L"C"}));
  EXPECT_TRUE(GetPartialRunRange().startReached);
}

TEST_F(PartialRunTest, RunSelectedRunsTheSelectionAndItsContext) {
  ASSERT_TRUE(PrepareRunSelectedCommands(project, {a, c}));
  EXPECT_EQ(GetPartialRunRange().mode, 3);
  EXPECT_EQ(RunP(), (std::vector<std::wstring>{L"InCtx", L"A", L"C"}));
  std::vector<IZTPCommand*> selected;
  GetSelectedCommands(GetPartialRunRange(), selected);
  EXPECT_EQ(selected, (std::vector<IZTPCommand*>{a, c}));

  // A full reset marks the whole reschedule tree again.
  ResetPartialRunRange(GetPartialRunRange(), true);
  EXPECT_EQ(GetPartialRunRange().mode, 0);
  for (CZTObject* command : std::vector<CZTObject*>{p, inCtx, a, b, c})
    EXPECT_TRUE(command->IsMarked(1)) << command->GetCode();
}

TEST_F(PartialRunTest, AnInterruptedStepResumesAtItsPosition) {
  // B asks to be resumed at: the container records where it ran.
  bool interrupt = true;
  b->body = [&] {
    if (interrupt) SetResumeTarget(GetResumePoint(), b, true);
    interrupt = false;
    return 0;
  };
  p->Execute(nullptr);
  EXPECT_EQ(GetResumePoint().target, static_cast<uint32_t>(b->GetObjectID()));
  EXPECT_EQ(GetResumePoint().parentIDs, std::deque<uint32_t>{static_cast<uint32_t>(p->GetObjectID())});
  EXPECT_EQ(GetResumePoint().loopPasses, std::deque<int32_t>{0});
  EXPECT_EQ(c->runs, 0);  // the run winds down after the interruption
  // The resumed run rebuilds the context, skips A and goes on at B.
  for (TestStep* step : {inCtx, a, b, c}) step->runs = 0;
  p->Execute(nullptr);
  EXPECT_EQ(Ran({inCtx, a, b, c}), (std::vector<std::wstring>{L"InCtx", L"B", L"C"}));
  EXPECT_TRUE(GetResumePoint().reached);
  EXPECT_EQ(GetResumePoint().target, 0u);
}

TEST_F(PartialRunTest, ARunThatCannotBePreparedLeavesNoRunBehind) {
  root->SetEditMode(kEditMode_Idle);
  // The context step needs stale inventories removed first.
  try {
    BeginCommandRun(p, true);
    FAIL() << "no exception";
  } catch (const CZTPCommandException& e) {
    EXPECT_NE(e.GetText().find(L"RemoveAutoGeneratedInventories"), std::wstring::npos);
  }
  EXPECT_EQ(GetCommandRunDepth(), 0);
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);
  EXPECT_TRUE(root->EditModeStack().empty());
}

TEST_F(PartialRunTest, AnInterruptionLeftPendingIsReportedAtTheEndOfTheRun) {
  SetResumeTarget(GetResumePoint(), b, false);
  ASSERT_TRUE(BeginCommandRun(a, true));
  EndCommandRun(a, true);
  const auto logged = Messages();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back().first, kMsgRescheduleInterrupted);
  EXPECT_NE(logged.back().second.find(L"<B>"), std::wstring::npos) << logged.back().second;
  // Not resumable: the point is discarded, ready for the next run.
  EXPECT_EQ(GetResumePoint().target, 0u);
  EXPECT_TRUE(GetResumePoint().resumable);
}

TEST_F(CommandTreeTest, ADocumentCommandWaitsForTheOutermostRun) {
  struct Frame : IZTDeferredDocumentCommands {
    bool RunDocumentCommand(int32_t source, int32_t commandID) override {
      ran.emplace_back(source, commandID);
      return true;
    }
    std::vector<std::pair<int32_t, int32_t>> ran;
  } frame;
  IZTDeferredDocumentCommands* previous = SetDeferredDocumentCommands(&frame);
  auto* command = MakeCommand(project, L"", kZTPCommandObject);
  ResetDeferredDocumentCommand();
  SetCommandRunSource(2);
  ASSERT_TRUE(BeginCommandRun(command, true));
  SetPendingDocumentCommand(57602);  // close, during the run
  EXPECT_TRUE(RunDeferredDocumentCommand());
  EXPECT_TRUE(frame.ran.empty());
  EndCommandRun(command, true);
  EXPECT_TRUE(RunDeferredDocumentCommand());
  EXPECT_EQ(frame.ran, (std::vector<std::pair<int32_t, int32_t>>{{2, 57602}}));
  EXPECT_FALSE(IsDocumentCommandPending());
  EXPECT_EQ(GetCommandRunSource(), 0);
  // Without a frame the command cannot run.
  SetCommandRunSource(2);
  SetPendingDocumentCommand(57602);
  SetDeferredDocumentCommands(nullptr);
  EXPECT_FALSE(RunDeferredDocumentCommand());
  SetDeferredDocumentCommands(previous);
}

TEST_F(CommandTreeTest, TheOutermostRunForgetsExecutionParents) {
  auto* parameter = MakeCommand(project, L"", kZTPDefaultSchedulingParameter);
  TestStep* step = MakeStep(parameter, L"Step");
  ASSERT_TRUE(BeginCommandRun(parameter, true));
  ASSERT_TRUE(BeginCommandRun(parameter, false));
  parameter->Execute(nullptr);
  EndCommandRun(parameter, false);
  EXPECT_EQ(step->GetExecutionParent(), parameter);  // a nested end keeps them
  EndCommandRun(parameter, true);
  EXPECT_EQ(step->GetExecutionParent(), nullptr);
}

TEST_F(CommandTreeTest, TheSelectorListsParametersOfTypeS) {
  auto* scheduling = MakeCommand(project, L"Scheduling", kZTPCommandObject);
  auto* s1 = MakeCommand(scheduling, L"Default QK Scheduling Parameter 1", kZTPDefaultSchedulingParameter);
  auto* rUnderS = MakeCommand(s1, L"Sub R", kZTPDefaultSchedulingParameter);
  auto* sUnderS = MakeCommand(s1, L"Sub S", kZTPDefaultSchedulingParameter);
  auto* r = MakeCommand(scheduling, L"R", kZTPDefaultSchedulingParameter);
  auto* sUnderR = MakeCommand(r, L"Under R", kZTPDefaultSchedulingParameter);
  auto* custom = MakeCommand(scheduling, L"Default QK Scheduling Parameter C1", kZTPDefaultSchedulingParameter);
  for (CZTObject* typeR : {static_cast<CZTObject*>(rUnderS), static_cast<CZTObject*>(r)})
    ASSERT_TRUE(typeR->PutPropertyValue(kCommand_ParameterType, CZTValue(CZTEnum(1)), 0));
  (void)sUnderR;
  std::vector<CZTObject*> listed;
  CollectSchedulingParametersForSelector(scheduling, listed);
  EXPECT_EQ(listed, (std::vector<CZTObject*>{s1, sUnderS, custom}));
  listed.clear();
  CollectSchedulingParameters(scheduling, listed, true, true, false);
  EXPECT_EQ(listed, (std::vector<CZTObject*>{s1}));

  struct Case {
    const wchar_t* code;
    int32_t kind;
  } cases[] = {{L"Default QK Scheduling Parameter C3", 2},
               {L"Default QK Scheduling Parameter 1", 1},
               {L"Default QK Scheduling Parameter", 0},
               {L"Plan", 0}};
  for (const Case& c : cases) {
    TestStep* command = MakeStep(project, c.code);
    EXPECT_EQ(GetPresetKind(command), c.kind) << c.code;
  }
  EXPECT_EQ(GetPresetKind(nullptr), 0);
}

TEST_F(CommandTreeTest, BuiltInParametersAreColouredWhereverTheyLie) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"TestCommandColor", kCommand_Color, kValueTypeColor, false, false);
  root->RegisterPropertyDef(def, L"TestSystemObject", kObject_SystemObject, kValueTypeBool, false,
                            false);
  auto* scheduling = MakeCommand(project, L"Scheduling", kZTPCommandObject);
  auto* box = MakeCommand(scheduling, L"Box", kZTPCommandObject);  // not a parameter
  auto* builtIn = MakeCommand(box, L"BuiltIn", kZTPDefaultSchedulingParameter);
  auto* own = MakeCommand(scheduling, L"Own", kZTPDefaultSchedulingParameter);
  ASSERT_TRUE(builtIn->SetSystemObject(true));
  CZTValue black;
  black.SetColor(0);
  ASSERT_TRUE(builtIn->PutPropertyValue(kCommand_Color, black, 0));
  ColorSystemSchedulingParameters(scheduling);
  CZTValue colour;
  ASSERT_TRUE(builtIn->GetPropertyValue(kCommand_Color, colour, 1));
  EXPECT_EQ(builtIn->GetValueCount(kCommand_Color), 1);
  EXPECT_EQ(colour.GetInt4(), kSystemParameterColor);
  EXPECT_EQ(own->GetValueCount(kCommand_Color), 0);
  EXPECT_EQ(box->GetValueCount(kCommand_Color), 0);
}

TEST_F(CommandTreeTest, SelectLayoutAppliesOnlyALayout) {
  struct Applier : IZTWorkspaceLayoutApplier {
    void ApplyLayout(CZTObject* layout) override { applied.push_back(layout); }
    std::vector<CZTObject*> applied;
  } applier;
  IZTWorkspaceLayoutApplier* previous = SetWorkspaceLayoutApplier(&applier);
  auto* step = MakeCommand(project, L"Layout", kZTPSelectLayout);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Execute(nullptr), 0);  // no layout
  CZTObject* other = project->CreateChildOfClass(L"Other", 0, kZTOObject, true, true);
  ASSERT_TRUE(step->PutPropertyValue(kCommand_SelectLayout_Layout, CZTValue(other), 0));
  EXPECT_EQ(step->Execute(nullptr), 0);  // not a layout
  EXPECT_TRUE(applier.applied.empty());
  auto* layout = new CZTObject(L"Morning", kClassNumberWorkspaceLayout);
  CZTObject::LinkChild(project, layout);
  ASSERT_TRUE(step->ModifyPropertyValue(kCommand_SelectLayout_Layout, CZTValue(layout), 1));
  EXPECT_EQ(step->Execute(nullptr), 0);
  EXPECT_EQ(applier.applied, std::vector<CZTObject*>{layout});
  SetWorkspaceLayoutApplier(previous);
}

TEST_F(CommandTreeTest, TheTableTreeRunsStepsWithoutConditionsAndIsRebuiltWhenOutdated) {
  MakeCommand(project, L"Commands", kZTPCommandObject);
  CZTPCommand_Table* table = CreateDefaultTableCommands(project);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetChildCount(), 17);
  EXPECT_EQ(table->GetChildAt(17)->GetChildCount(), 6);
  CZTObject* cell = table->GetChildAt(1)->GetChildAt(1);
  EXPECT_STREQ(cell->GetCode(), L"PopupOnTableCell");
  EXPECT_EQ(AsCommand(cell)->Execute(nullptr), kCommandResult_NoSteps);

  TestStep* first = MakeStep(cell, L"First");
  TestStep* second = MakeStep(cell, L"Second");
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(L"FALSE"), 0);
  CZTValue condition(kValueTypeExpression, expression);
  ASSERT_TRUE(first->PutPropertyValueMove(kCommand_ConditionExpr, condition, 0));
  second->result = kCommandResult_Break;
  TestStep* third = MakeStep(cell, L"Third");
  EXPECT_EQ(AsCommand(cell)->Execute(nullptr), kCommandResult_Break);
  EXPECT_EQ(Ran({first, second, third}), (std::vector<std::wstring>{L"First", L"Second"}));

  // A retired kind replaces the whole tree.
  table->CreateChildOfClass(L"Stock", 0, kClassNumberCommandTable, true, true);
  UpgradeTableCommands(project);
  CZTPCommand_Table* rebuilt = GetProjectTableCommand(project);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->GetChildCount(), 17);
  EXPECT_EQ(rebuilt->GetChildAt(1)->GetChildAt(1)->GetChildCount(), 0);
}

}  // namespace
