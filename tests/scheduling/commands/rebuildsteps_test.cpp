// The time-series, chart-graph and operation-grouping steps: the
// compatibility mode of the resource time series, what a graph step does
// with and without a workspace, and the removal of empty operation groups.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "scheduling/commands/ztpcommand_simple.h"
#include "tests/scheduling/commands/commandfixture.h"

namespace {

class RebuildStepsTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    root->LookupOrCreateClassDef(kZTBWork, CZTStringPool::Instance().Intern(L"Work"));
    root->SetEditMode(kEditMode_Idle);
    parameter = new CZTPCommand(L"Param", kZTPDefaultSchedulingParameter);
    CZTObject::LinkChild(project, parameter);
  }
  void TearDown() override {
    SetWorkspaceServices(nullptr);
    CommandFixture::TearDown();
  }
  template <class T>
  T* Step(const wchar_t* code) {
    auto* step = new T(code);
    CZTObject::LinkChild(parameter, step);
    return step;
  }
  CZTObject* Table(int32_t tableID) {
    auto* table = new CZTObject(L"Root", kZTBWork);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  CZTBWork* Work(const wchar_t* code, CZTObject* parent) {
    auto* work = new CZTBWork(code);
    work->SetWorkType(kWorkTypeOperationGroup);
    CZTObject::LinkChild(parent, work);
    return work;
  }
  CZTPCommand* parameter = nullptr;
};

TEST_F(RebuildStepsTest, ResourceTimeSeriesCompatibilityMode) {
  struct Case {
    int32_t createdVersion;  // INT_MIN: no value
    int32_t commandValue;    // INT_MIN: not set
    bool compatible;
  };
  const Case cases[] = {
      {INT_MIN, INT_MIN, true},   {13010000, INT_MIN, false}, {13009999, INT_MIN, true},
      {INT_MAX, INT_MIN, true},   {INT_MIN, 0, false},        {13010000, 1, true},
      {13010000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.createdVersion) + "/" + std::to_string(c.commandValue));
    project->RemovePropertyValueAt(kProject_CreatedZentrakVersion, -1, false);
    if (c.createdVersion != INT_MIN)
      project->PutPropertyValue(kProject_CreatedZentrakVersion, CZTValue(c.createdVersion), 0);
    auto* step = Step<CZTPCommand_GenerateResourceTimeSeries>(L"Series");
    // The parameter's value reaches the step through the inherited lookup.
    if (c.commandValue != INT_MIN)
      parameter->PutPropertyValue(kCommand_GenerateResourceTimeSeries_V9Compatible,
                                  CZTValue(CZTEnum(c.commandValue)), 0);
    EXPECT_EQ(IsResourceTimeSeriesV9Compatible(step), c.compatible);
    parameter->RemovePropertyValueAt(kCommand_GenerateResourceTimeSeries_V9Compatible, -1, false);
  }
}

class OpenWorkspace : public CZTNoWorkspaceServices {
 public:
  CZTObject* GetWorkspace() override { return &workspace; }
  CZTObject workspace{L"Workspace", 0};
};

TEST_F(RebuildStepsTest, GraphStepsEmptyTheirRootBeforeTheChartIsAsked) {
  const std::pair<IZTPCommand*, int32_t> steps[] = {
      {Step<CZTPCommand_GenerateObjectFromResLoadGraph>(L"Load"), 161},
      {Step<CZTPCommand_GenerateObjectFromWorkingPatternGraph>(L"Pattern"), 162},
      {Step<CZTPCommand_GenerateObjectFromInventoryGraph>(L"Inventory"), 163}};
  OpenWorkspace workspace;
  for (const auto& [step, tableID] : steps) {
    SCOPED_TRACE(tableID);
    EXPECT_EQ(GetGraphObjectRootID(step->GetClassID()), tableID);
    CZTObject* target = Table(tableID);
    Work(L"Old1", target);
    Work(L"Old2", target);
    // Without a workspace there are no views to open a chart in: nothing.
    SetWorkspaceServices(nullptr);
    EXPECT_EQ(step->Execute(parameter), 0);
    EXPECT_EQ(target->GetChildCount(), 2);
    // With one, the old objects go even though no chart window can open.
    SetWorkspaceServices(&workspace);
    try {
      step->Execute(parameter);
      ADD_FAILURE() << "the chart window was reported as opened";
    } catch (const CZTPCommandException& e) {
      EXPECT_NE(e.GetText().find(L"OpenWindow"), std::wstring::npos);
    }
    EXPECT_EQ(target->GetChildCount(), 0);
  }
  EXPECT_EQ(GetGraphObjectRootID(kZTPDefaultSchedulingParameter), 0);
}

TEST_F(RebuildStepsTest, GroupingWithoutGroupAssignmentRemovesEmptyGroups) {
  CZTObject* groups = Table(156);
  CZTBWork* first = Work(L"G1", groups);
  CZTBWork* second = Work(L"G2", groups);
  auto* operation = new CZTBWork(L"Op");
  CZTObject::LinkChild(project, operation);
  for (CZTObject* object : std::vector<CZTObject*>{first, operation, second})
    parameter->PutPropertyValue(kCommand_OperationList, CZTValue(object), 0);
  auto* step = Step<CZTPCommand_GroupOperation>(L"Group");
  EXPECT_EQ(step->Execute(nullptr), 0);
  EXPECT_EQ(groups->GetChildCount(), 2);
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(groups->GetChildCount(), 0);
  ASSERT_EQ(parameter->GetValueCount(kCommand_OperationList), 1);
  CZTValue left;
  parameter->GetPropertyValue(kCommand_OperationList, left, 1);
  EXPECT_EQ(left.GetObject(), operation);
  EXPECT_EQ(step->GetOperations(), (std::vector<CZTObject*>{operation}));
}

}  // namespace
