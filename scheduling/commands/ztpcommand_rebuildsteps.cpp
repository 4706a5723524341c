// Steps that rebuild derived data after a schedule: the item and resource
// time series, the objects of chart graphs, and the operation groups.
#include <algorithm>
#include <climits>
#include <unordered_set>
#include <vector>

#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "scheduling/commands/stepfeedback.h"
#include "scheduling/commands/ztpcommand_simple.h"

namespace {

constexpr int32_t kFirstVersionWithoutCompatibility = 13010000;
constexpr int32_t kGroupRootTableID = 156;
constexpr uint32_t kWork_UGroup_Rev = 3608;

CZTBProject* RebuildProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

// The graph steps: no workspace means no views to open a chart in, and the
// step does nothing. With one, the previous objects go first, so a chart
// that refuses leaves the root empty; the chart windows themselves are the
// desktop's.
int32_t ExecuteGraphStep(IZTPCommand* command) {
  if (GetWorkspaceServices().GetWorkspace() == nullptr) return kCommandResult_Done;
  CZTBProject* project = RebuildProject();
  const int32_t rootID = GetGraphObjectRootID(command->GetClassID());
  CZTObject* target = project && rootID ? project->FindTableContainer(rootID) : nullptr;
  if (target == nullptr) return kCommandResult_Done;
  std::vector<CZTObject*> children;
  target->GetChildList(children);
  if (!children.empty()) {
    RemoveChildrenInSet(target, std::unordered_set<CZTObject*>(children.begin(), children.end()));
    for (CZTObject* child : children) child->UnlinkForDeletion(true, nullptr);
    DeleteObjectList(children, false, nullptr);
  }
  // Waits for CZTGViews::OpenWindow.
  ThrowStepNotAvailable(command, L"it waits for CZTGViews::OpenWindow (the chart windows)");
}

}  // namespace

CZTPCommand_GenerateItemTimeSeries::~CZTPCommand_GenerateItemTimeSeries() = default;
CZTPCommand_GenerateResourceTimeSeries::~CZTPCommand_GenerateResourceTimeSeries() = default;
CZTPCommand_GenerateObjectFromResLoadGraph::~CZTPCommand_GenerateObjectFromResLoadGraph() = default;
CZTPCommand_GenerateObjectFromWorkingPatternGraph::
    ~CZTPCommand_GenerateObjectFromWorkingPatternGraph() = default;
CZTPCommand_GenerateObjectFromInventoryGraph::~CZTPCommand_GenerateObjectFromInventoryGraph() =
    default;
CZTPCommand_GroupOperation::~CZTPCommand_GroupOperation() = default;

// ---------------------------------------------------------------------------
// Time series

bool IsResourceTimeSeriesV9Compatible(IZTPCommand* command) {
  bool compatible = true;
  if (CZTBProject* project = RebuildProject()) {
    CZTValue version;
    if (project->GetPropertyValue(kProject_CreatedZentrakVersion, version, 1)) {
      const int32_t v = version.GetInt4();
      if (v >= kFirstVersionWithoutCompatibility && v <= INT_MAX - 1) compatible = false;
    }
  }
  CZTValue value;
  if (command != nullptr &&
      IZTPCommand::GetInheritedProperty(command, kCommand_GenerateResourceTimeSeries_V9Compatible,
                                        value, true) != nullptr &&
      value.GetType() != kValueTypeNotSpecified)
    compatible = value.GetInt4() != 0;
  return compatible;
}

int32_t CZTPCommand_GenerateItemTimeSeries::Execute(IZTPCommand* /*caller*/) {
  StepStatusText status(L"Executing GenerateItemTimeSeries Command");
  // Waits for CZTBProject::GenerateItemTimeSeries.
  ThrowStepNotAvailable(this, L"it waits for CZTBProject::GenerateItemTimeSeries");
}

int32_t CZTPCommand_GenerateResourceTimeSeries::Execute(IZTPCommand* /*caller*/) {
  StepStatusText status(L"Executing GenerateResourceTimeSeries Command");
  (void)IsResourceTimeSeriesV9Compatible(this);
  // Waits for CZTBProject::GenerateResourceTimeSeries.
  ThrowStepNotAvailable(this, L"it waits for CZTBProject::GenerateResourceTimeSeries");
}

// ---------------------------------------------------------------------------
// Chart graphs

int32_t GetGraphObjectRootID(int32_t classID) {
  switch (classID) {
    case CZTPCommand_GenerateObjectFromResLoadGraph::kClassNumber:
      return 161;
    case CZTPCommand_GenerateObjectFromWorkingPatternGraph::kClassNumber:
      return 162;
    case CZTPCommand_GenerateObjectFromInventoryGraph::kClassNumber:
      return 163;
    default:
      return 0;
  }
}

int32_t CZTPCommand_GenerateObjectFromResLoadGraph::Execute(IZTPCommand* /*caller*/) {
  return ExecuteGraphStep(this);
}
int32_t CZTPCommand_GenerateObjectFromWorkingPatternGraph::Execute(IZTPCommand* /*caller*/) {
  return ExecuteGraphStep(this);
}
int32_t CZTPCommand_GenerateObjectFromInventoryGraph::Execute(IZTPCommand* /*caller*/) {
  return ExecuteGraphStep(this);
}

// ---------------------------------------------------------------------------
// Operation groups

bool CZTPCommand_GroupOperation::LoadOperations() {
  operations_.clear();
  changedWorks_.clear();
  std::vector<CZTValue> values;
  IZTPCommand::GetInheritedObjectList(this, kCommand_OperationList, values,
                                      kZTPDefaultSchedulingParameter, false, false);
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeObject && value.GetObject()) operations_.push_back(value.GetObject());
  return true;
}

int32_t CZTPCommand_GroupOperation::Execute(IZTPCommand* caller) {
  if (caller == nullptr) return kCommandResult_Done;
  StepStatusText status(L"Executing GroupOperation Command");
  LoadOperations();
  CZTBProject* project = RebuildProject();
  if (project == nullptr) return kCommandResult_Done;
  if (project->GetUseGroupAssign() && !operations_.empty()) {
    // Waits for CZTBWork::GetGroupType.
    ThrowStepNotAvailable(this, L"it waits for CZTBWork::GetGroupType (operation grouping)");
  }
  if (GetSkipCleanUp()) return kCommandResult_Done;

  // Groups left without members or user-specified members go, also from
  // the operation list that holds them.
  CZTObject* groupRoot = project->FindTableContainer(kGroupRootTableID);
  if (groupRoot == nullptr) return kCommandResult_Done;
  std::vector<CZTObject*> groups;
  groupRoot->GetChildList(groups);
  std::vector<CZTObject*> empty;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    CZTObject* group = *it;
    if (group->GetValueCount(kZTBOperation_GroupMember) == 0 &&
        group->GetValueCount(kWork_UGroup_Rev) == 0)
      empty.push_back(group);
  }
  if (!empty.empty()) {
    const std::unordered_set<CZTObject*> gone(empty.begin(), empty.end());
    RemoveChildrenInSet(groupRoot, gone);
    for (CZTObject* group : empty) group->SetStatusFlagDirect(kDeleted);
    std::vector<CZTValue> values;
    if (IZTPCommand* holder = IZTPCommand::GetInheritedObjectList(
            this, kCommand_OperationList, values, kZTPDefaultSchedulingParameter, false, true)) {
      holder->RemovePropertyValueAt(kCommand_OperationList, -1, false);
      for (const CZTValue& value : values) {
        CZTObject* object = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
        if (object == nullptr || gone.count(object) || object->GetStatusFlag() == kDeleted) continue;
        holder->PutPropertyValue(kCommand_OperationList, value, 0);
      }
    }
    operations_.erase(std::remove_if(operations_.begin(), operations_.end(),
                                     [&](CZTObject* o) { return gone.count(o) != 0; }),
                      operations_.end());
    DeleteObjectList(empty, false, nullptr);
  }
  if (groupRoot->GetChildCount() > 0) {
    // Waits for RebuildOperationGroupPegs.
    ThrowStepNotAvailable(this, L"it waits for RebuildOperationGroupPegs (group pegging)");
  }
  return kCommandResult_Done;
}
