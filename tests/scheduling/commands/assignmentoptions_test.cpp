// The assignment options of a command: each setting found through the
// command's parameters, the defaults when none is set, and the resource
// candidate count's fall-backs to the project and its definition.
#include <gtest/gtest.h>

#include <climits>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/sortkeylist.h"
#include "scheduling/commands/assignmentoptions.h"
#include "tests/scheduling/commands/commandfixture.h"

namespace {

class AssignmentOptionsTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    root->SetEditMode(kEditMode_Idle);
    parameter = new CZTPCommand(L"Param", kZTPDefaultSchedulingParameter);
    CZTObject::LinkChild(project, parameter);
    step = new CZTPCommand(L"Assign", kZTPCommandObject);
    CZTObject::LinkChild(parameter, step);
  }
  CZTPCommand* parameter = nullptr;
  CZTPCommand* step = nullptr;
};

TEST_F(AssignmentOptionsTest, NothingSetGivesTheRecordsDefaults) {
  CommandAssignmentOptions options;
  options.resLockViolation = 7;  // overwritten by the reset
  ReadCommandAssignmentOptions(step, options);
  EXPECT_EQ(options.productionTimeCalculation, 1);
  EXPECT_EQ(options.maxResourceCandidates, INT_MAX);
  EXPECT_EQ(options.resLockViolation, 0);
  EXPECT_EQ(options.productionFactor, nullptr);
  EXPECT_EQ(options.candidateSort1Holder, nullptr);
  EXPECT_FALSE(options.nextResConstraintAbsolute);
}

TEST_F(AssignmentOptionsTest, SettingsComeFromTheStepOrItsParameter) {
  parameter->PutPropertyValue(kCommand_ErrResLock, CZTValue(CZTEnum(4)), 0);
  parameter->PutPropertyValue(kCommand_ProductionTimeCalculation, CZTValue(CZTEnum(2)), 0);
  step->PutPropertyValue(kCommand_ProductionTimeCalculation, CZTValue(CZTEnum(0)), 0);
  step->PutPropertyValue(kCommand_NextResConstraintAbsolute, CZTValue(CZTEnum(3)), 0);
  parameter->PutPropertyValue(kCommand_MaxResourceCandidate, CZTValue(5), 0);
  auto* factor = new CZTExpression();
  ASSERT_EQ(factor->CompileText(L"2"), 0);
  parameter->PutPropertyValue(kCommand_ProductionFactor, CZTValue(kValueTypeExpression, factor), 0);
  auto* keys = new SortKeyList();
  keys->Resize(1);
  step->PutPropertyValue(kCommand_ResourceCandidateSortExpr2, CZTValue(kValueTypeSortExpression, keys), 0);

  CommandAssignmentOptions options;
  ReadCommandAssignmentOptions(step, options);
  EXPECT_EQ(options.resLockViolation, 4);
  EXPECT_EQ(options.productionTimeCalculation, 0);
  EXPECT_TRUE(options.nextResConstraintAbsolute);
  EXPECT_EQ(options.maxResourceCandidates, 5);
  EXPECT_EQ(options.productionFactorHolder, parameter);
  ASSERT_NE(options.productionFactor, nullptr);
  EXPECT_EQ(options.candidateSort2Holder, step);
  ASSERT_NE(options.candidateSort2, nullptr);
  EXPECT_EQ(options.candidateSort2->GetCount(), 1);
}

TEST_F(AssignmentOptionsTest, CandidateCountFallsBackToTheProjectThenItsDefinition) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Project_MaxResourceCandidate", kProject_MaxResourceCandidate,
                            kValueTypeInt4, false, false);
  ASSERT_NE(def, nullptr);
  ASSERT_TRUE(def->SetDefaultValue(CZTValue(8)));
  CommandAssignmentOptions options;
  ReadCommandAssignmentOptions(step, options);
  EXPECT_EQ(options.maxResourceCandidates, 8);
  project->PutPropertyValue(kProject_MaxResourceCandidate, CZTValue(3), 0);
  ReadCommandAssignmentOptions(step, options);
  EXPECT_EQ(options.maxResourceCandidates, 3);
}

}  // namespace
