// The step, assign-orders and solver command classes: what the factory makes
// of each class number, the common-assigner answers, and that a step whose
// run is not available stops the run with the framework's exception.
#include <gtest/gtest.h>

#include <chrono>
#include <typeinfo>
#include <utility>

#include "tests/scheduling/commands/commandfixture.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "scheduling/commands/ztpcommand_assign.h"
#include "scheduling/commands/ztpcommand_simple.h"
#include "scheduling/commands/ztpcommand_solver.h"

namespace {

class CommandClassesTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    // The classes tested here, with a class definition each.
    const int32_t numbers[] = {78,  81,  82,  83,  85,  96,  97,  115, 118, 122, 138, 176, 188,
                               237, 238, 248, 249, 250, 252, 253, 254, 255, 256, 260, 261, 262,
                               263, 264, 266, 267, 268, 270, 275, 278, 282, 283, 286, 293};
    for (int32_t number : numbers) {
      const std::wstring code = L"Class" + std::to_wstring(number);
      root->LookupOrCreateClassDef(number, CZTStringPool::Instance().Intern(code.c_str()));
    }
  }
  CZTObject* Create(int32_t number) {
    return root->GetObjectFactory()->CreateObject(L"Step", number, false, -1, false);
  }
};

struct ClassCase {
  int32_t number;
  const std::type_info& type;
  bool assigner;
  int32_t solverKey;  // -1: not a search command
};

const ClassCase kCases[] = {
    {78, typeid(CZTPCommand_PrepareContextForAssignment), false, -1},
    {81, typeid(CZTPCommand_Beeper), false, -1},
    {82, typeid(CZTPCommand_UnassignAll), false, -1},
    {85, typeid(CZTPCommand_FilterOrder), false, -1},
    {96, typeid(CZTPCommand_FilterOperation), false, -1},
    {97, typeid(CZTPCommand_UploadOperation), false, -1},
    {115, typeid(CZTPCommand_Serialize), false, -1},
    {118, typeid(CZTPCommand_GenerateItemTimeSeries), false, -1},
    {122, typeid(CZTPCommand_GenerateResourceTimeSeries), false, -1},
    {176, typeid(CZTPCommand_UploadSelectedOperation), false, -1},
    {188, typeid(CZTPCommand_UploadSelectedOrder), false, -1},
    {248, typeid(CZTPCommand_SettingsExport), false, -1},
    {249, typeid(CZTPCommand_Sleep), false, -1},
    {254, typeid(CZTPCommand_GenerateObjectFromResLoadGraph), false, -1},
    {255, typeid(CZTPCommand_GenerateObjectFromWorkingPatternGraph), false, -1},
    {256, typeid(CZTPCommand_GenerateObjectFromInventoryGraph), false, -1},
    {83, typeid(CZTPCommand_AssignOrders), true, -1},
    {138, typeid(CZTPCommand_AssignManufacturingOrders), true, -1},
    {237, typeid(CZTPCommand_AssignManufacturingOrders2), true, -1},
    {238, typeid(CZTPCommand_AssignOrders2), true, -1},
    {250, typeid(CZTPCommand_ResAndSeqSearch), true, 0},
    {252, typeid(CZTPCommand_Solver_Leveling1), true, 10},
    {253, typeid(CZTPCommand_Solver_Leveling2), true, 11},
    {260, typeid(CZTPCommand_Solver_Furnace1), true, 12},
    {262, typeid(CZTPCommand_Solver_Furnace2), true, 13},
    {268, typeid(CZTPCommand_Solver_Furnace3), true, 14},
    {275, typeid(CZTPCommand_Solver_Furnace4), true, 15},
    {261, typeid(CZTPCommand_Solver_SetupAndLET1), true, 16},
    {263, typeid(CZTPCommand_Solver_SetupAndLET2), true, 17},
    {266, typeid(CZTPCommand_Solver_SetupAndLET3), true, 18},
    {282, typeid(CZTPCommand_Solver_SetupAndLET5), true, 19},
    {283, typeid(CZTPCommand_Solver_SetupAndLET6), true, 20},
    {286, typeid(CZTPCommand_Solver_SetupAndLET7), true, 21},
    {293, typeid(CZTPCommand_GeneralSolver_SubResource1), true, 22},
    {264, typeid(CZTPCommand_Solver_Inventory1), true, 23},
    {267, typeid(CZTPCommand_Solver_LoopConveyor1), true, 24},
    {270, typeid(CZTPCommand_Solver_CalendarOptimize1), true, 25},
    {278, typeid(CZTPCommand_Solver_Maintenance1), true, 26},
};

TEST_F(CommandClassesTest, FactoryBuildsEachClassUnderItsNumber) {
  for (const ClassCase& c : kCases) {
    CZTObject* object = Create(c.number);
    ASSERT_NE(object, nullptr) << c.number;
    EXPECT_EQ(object->GetRuntimeClass(), c.type) << c.number;
    EXPECT_EQ(typeid(*object), c.type) << c.number;
    EXPECT_EQ(object->GetClassID(), c.number) << c.number;
    EXPECT_EQ(object->GetClassNumber(), c.number) << c.number;
    EXPECT_STREQ(object->GetCode(), L"Step");
    ASSERT_NE(AsCommand(object), nullptr) << c.number;
    CZTPCommand_ICommonAssigner* assigner = AsCommonAssigner(object);
    EXPECT_EQ(assigner != nullptr, c.assigner) << c.number;
    if (assigner) {
      // The part reaches the very object that contains it.
      EXPECT_EQ(static_cast<CZTObject*>(assigner->GetCommand()), object) << c.number;
      EXPECT_EQ(assigner->GetWorkSortExpression(), nullptr);
      EXPECT_EQ(assigner->GetWorkSortExpressionHolder(), nullptr);
    }
    if (c.solverKey >= 0) {
      auto* search = dynamic_cast<CZTPCommand_ResAndSeqSearch*>(object);
      ASSERT_NE(search, nullptr);
      EXPECT_EQ(search->GetSolverKey(), c.solverKey) << c.number;
      EXPECT_EQ(search->IsBaseSearchCommand(), c.number == 250) << c.number;
      // Search and solvers show no name of their own, even with one set.
      object->SetDisplayCode(CZTStringPool::Instance().Intern(L"Shown"));
      EXPECT_EQ(assigner->GetCommandName(), L"");
    }
    // Deleting through the object base runs the whole chain of destructors.
    delete object;
  }
}

TEST_F(CommandClassesTest, SetupAndLETBaseAnswersTheSearchNumber) {
  CZTPCommand_Solver_SetupAndLET base(CZTStringPool::Instance().Intern(L"S"), 282, kInternedCode);
  EXPECT_EQ(base.GetClassID(), 250);
  EXPECT_EQ(base.GetClassNumber(), 282);
  EXPECT_EQ(base.GetSolverKey(), 0);
  base.SetSolverKeyOverride(7);
  EXPECT_EQ(base.GetSolverKey(), 7);
}

TEST_F(CommandClassesTest, SearchStartsWithUnsetRunSettings) {
  CZTPCommand_Solver_Leveling1 solver(L"L");
  EXPECT_EQ(solver.GetObjectiveFunction(), 3);
  EXPECT_EQ(solver.GetTimeLimitMilliseconds(), 10000);
  EXPECT_EQ(solver.GetIterationCount(), -1);
  EXPECT_EQ(solver.GetThreadCount(), 1);
  EXPECT_FALSE(solver.GetTraceOutput());
  EXPECT_EQ(solver.GetLateDeliveryCostRate(), DBL_MAX);
  EXPECT_EQ(solver.GetSetupCostRate(), DBL_MAX);
  EXPECT_TRUE(solver.GetSpecList().empty());
}

TEST_F(CommandClassesTest, StepsThatCannotRunStopTheRunWithTheirName) {
  for (int32_t number : {82, 250, 252, 293}) {
    CZTObject* object = Create(number);
    ASSERT_NE(object, nullptr);
    object->SetDisplayCode(CZTStringPool::Instance().Intern(L"My step"));
    IZTPCommand* command = AsCommand(object);
    CZTPCommand parent(L"Parent", kZTPDefaultSchedulingParameter);
    try {
      command->Execute(&parent);
      ADD_FAILURE() << number << " ran without its subsystem";
    } catch (const CZTPCommandException& e) {
      EXPECT_NE(e.GetText().find(L"Command: My step"), std::wstring::npos) << number;
      EXPECT_NE(e.GetText().find(L"CZTPCommand_"), std::wstring::npos) << number;
      EXPECT_NE(e.GetText().find(L"waits for"), std::wstring::npos) << number;
    }
    delete object;
  }
}

TEST_F(CommandClassesTest, AssignFamilyAnswersByVariant) {
  struct {
    int32_t number;
    bool allTypes;
    bool tentative;
  } const cases[] = {{83, true, false}, {138, false, false}, {237, false, true}, {238, true, true}};
  for (const auto& c : cases) {
    auto* command = dynamic_cast<CZTPCommand_AssignOrders*>(Create(c.number));
    ASSERT_NE(command, nullptr) << c.number;
    EXPECT_EQ(command->AssignsAllOrderTypes(), c.allTypes) << c.number;
    EXPECT_EQ(command->PegsReplenishmentOrders(), c.allTypes) << c.number;
    EXPECT_EQ(command->UsesTentativeDispatching(), c.tentative) << c.number;
    // Without a parent the command does nothing and succeeds.
    EXPECT_EQ(command->Execute(nullptr), 0);
    // Outside any parameter the run has no sort keys and no filters.
    EXPECT_TRUE(command->ReadParameters(nullptr));
    EXPECT_EQ(command->GetWorkSortExpression(), nullptr);
    EXPECT_EQ(command->GetPeggingToKeepFilter(), nullptr);
    delete command;
  }
}

TEST_F(CommandClassesTest, AssignCommandNamePrefersAliasThenDisplayStringThenCode) {
  CZTPCommand_AssignOrders2 command(L"Code");
  EXPECT_EQ(command.GetCommandName(), L"Code");
  auto& pool = CZTStringPool::Instance();
  command.SetDisplayCode(pool.Intern(L"Display"));
  EXPECT_EQ(command.GetCommandName(), L"Display");
  ASSERT_TRUE(command.PutPropertyValue(kDisplayAlias, CZTValue(pool.Intern(L"Alias")), 1));
  EXPECT_EQ(command.GetCommandName(), L"Alias");
}

TEST_F(CommandClassesTest, WorkSortExpressionKeepsItsHolder) {
  CZTPCommand_AssignManufacturingOrders command(L"A");
  CZTPCommand holder(L"Parameter", kZTPDefaultSchedulingParameter);
  SortKeyList keys;
  command.SetWorkSortExpression(&keys, &holder);
  CZTPCommand_ICommonAssigner* part = &command;
  EXPECT_EQ(part->GetWorkSortExpression(), &keys);
  EXPECT_EQ(part->GetWorkSortExpressionHolder(), &holder);
  // No keys, no holder: a holder without keys would name a supplier of nothing.
  command.SetWorkSortExpression(nullptr, &holder);
  EXPECT_EQ(part->GetWorkSortExpressionHolder(), nullptr);
}

class SearchParametersTest : public CommandClassesTest {
 protected:
  void SetUp() override {
    CommandClassesTest::SetUp();
    const std::pair<uint32_t, int32_t> defs[] = {
        {kCommand_ResAndSeqSearch_OF, kValueTypeInt4},
        {kCommand_ResAndSeqSearch_Duration, kValueTypeExpression},
        {kCommand_ResAndSeqSearch_RepetitionCount, kValueTypeInt4},
        {kCommand_ResAndSeqSearch_LatePenalty, kValueTypeFloat8},
        {kCommand_ResAndSeqSearch_OutputTrace, kValueTypeInt4},
        {kCommand_ResAndSeqSearch_ThreadCount, kValueTypeInt4},
        {kCommand_ResAndSeqSearch_TestType, kValueTypeInt4},
        {kCommand_Solver_Leveling1_Spec, kValueTypeInt4}};
    for (const auto& [id, type] : defs) {
      if (root->GetPropertyDef(id) != nullptr) continue;
      CZTPropertyDef* def = nullptr;
      const std::wstring code = L"P" + std::to_wstring(id);
      root->RegisterPropertyDef(def, code.c_str(), id, type, id == kCommand_Solver_Leveling1_Spec,
                                false);
    }
  }
};

TEST_F(SearchParametersTest, OwnValuesOrFixedDefaults) {
  CZTPCommand_Solver_Leveling1 solver(L"L");
  // Without a spec list the read fails, but the settings are read.
  EXPECT_FALSE(solver.ReadParameters(nullptr));
  EXPECT_EQ(solver.GetObjectiveFunction(), 3);
  EXPECT_EQ(solver.GetTimeLimitMilliseconds(), 10000);
  EXPECT_EQ(solver.GetLateDeliveryCostRate(), DBL_MAX);
  EXPECT_GE(solver.GetThreadCount(), 1);
  EXPECT_EQ(solver.GetSolverKey(), 10);

  auto put = [&](uint32_t id, CZTValue value) { ASSERT_TRUE(solver.PutPropertyValue(id, value, 0)) << id; };
  put(kCommand_ResAndSeqSearch_OF, CZTValue(1));
  put(kCommand_ResAndSeqSearch_RepetitionCount, CZTValue(4));
  put(kCommand_ResAndSeqSearch_LatePenalty, CZTValue(2.5));
  put(kCommand_ResAndSeqSearch_OutputTrace, CZTValue(1));
  put(kCommand_ResAndSeqSearch_ThreadCount, CZTValue(1));
  put(kCommand_ResAndSeqSearch_TestType, CZTValue(3));
  put(kCommand_Solver_Leveling1_Spec, CZTValue(2));
  put(kCommand_Solver_Leveling1_Spec, CZTValue(4));
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(L"2.9"), 0);
  CZTValue duration(kValueTypeExpression, expression);
  ASSERT_TRUE(solver.PutPropertyValueMove(kCommand_ResAndSeqSearch_Duration, duration, 0));

  EXPECT_TRUE(solver.ReadParameters(nullptr));
  EXPECT_EQ(solver.GetObjectiveFunction(), 1);
  EXPECT_EQ(solver.GetTimeLimitMilliseconds(), 2);  // a Float8 result is truncated
  EXPECT_EQ(solver.GetIterationCount(), 4);
  EXPECT_EQ(solver.GetLateDeliveryCostRate(), 2.5);
  EXPECT_EQ(solver.GetSetupCostRate(), DBL_MAX);
  EXPECT_TRUE(solver.GetTraceOutput());
  EXPECT_EQ(solver.GetThreadCount(), 1);
  EXPECT_EQ(solver.GetSolverKey(), 3);  // the test type overrides the variant's key
  EXPECT_EQ(solver.GetSpecList(), (std::vector<int32_t>{2, 4}));

  // A later read without specs keeps the previous list.
  solver.RemovePropertyValueAt(kCommand_Solver_Leveling1_Spec, -1, false);
  EXPECT_FALSE(solver.ReadParameters(nullptr));
  EXPECT_EQ(solver.GetSpecList(), (std::vector<int32_t>{2, 4}));
}

class SleepTest : public CommandClassesTest {
 protected:
  void SetUp() override {
    CommandClassesTest::SetUp();
    if (root->GetPropertyDef(kCommand_Sleep_DurationExpr) == nullptr) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, L"Command_Sleep_DurationExpr", kCommand_Sleep_DurationExpr,
                                kValueTypeExpression, false, false);
    }
  }
  void SetDuration(CZTObject* command, const wchar_t* text) {
    auto* expression = new CZTExpression();
    ASSERT_EQ(expression->CompileText(text), 0) << text;
    CZTValue value(kValueTypeExpression, expression);
    command->RemovePropertyValueAt(kCommand_Sleep_DurationExpr, -1, false);
    ASSERT_TRUE(command->PutPropertyValueMove(kCommand_Sleep_DurationExpr, value, 0));
  }
};

TEST_F(SleepTest, DurationFollowsTheResultType) {
  CZTPCommand_Sleep sleep(L"Sleep");
  EXPECT_EQ(GetSleepDuration(&sleep), 0);  // no expression
  const std::pair<const wchar_t*, int32_t> cases[] = {
      {L"1500", 1500}, {L"-5", 0}, {L"2.5", 2}, {L"0.4", 0}, {L"\"abc\"", 0}};
  for (const auto& [text, expected] : cases) {
    SetDuration(&sleep, text);
    EXPECT_EQ(GetSleepDuration(&sleep), expected) << text;
  }
}

TEST_F(SleepTest, PausesAndReportsOrSaysTheDurationIsInvalid) {
  auto* sleep = dynamic_cast<CZTPCommand_Sleep*>(Create(kZTPSleep));
  ASSERT_NE(sleep, nullptr);
  EXPECT_EQ(sleep->Execute(nullptr), 0);
  SetDuration(sleep, L"2.5");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(sleep->Execute(nullptr), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2));
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].first, kMsgSleepInvalidDuration);
  EXPECT_EQ(messages[1].first, kMsgSleepDone);
  EXPECT_NE(messages[1].second.find(L"0.00"), std::wstring::npos) << messages[1].second;
  delete sleep;
}

}  // namespace
