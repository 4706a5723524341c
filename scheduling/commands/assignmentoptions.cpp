#include "scheduling/commands/assignmentoptions.h"

#include <climits>

#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/ztpcommand.h"

CommandAssignmentOptions::CommandAssignmentOptions()
    : productionTimeCalculation(1),
      productionFactor(nullptr),
      productionFactorHolder(nullptr),
      operationSplit(0),
      combinationSetup(0),
      maxResourceCandidates(0),
      candidateSort1(nullptr),
      candidateSort1Holder(nullptr),
      candidateSort2(nullptr),
      candidateSort2Holder(nullptr),
      splitTogether(0),
      nextResConstraintAbsolute(false),
      resLockViolation(0),
      timeConstraintMaxViolation(0),
      groupAssignViolation(0) {}

namespace {

// The first value found for the command, as an integer; false when none.
bool ReadOptionInt(IZTPCommand* command, uint32_t propertyID, int32_t& out) {
  CZTValue value;
  if (IZTPCommand::GetInheritedProperty(command, static_cast<uint16_t>(propertyID), value, true) ==
          nullptr ||
      value.GetType() == kValueTypeNotSpecified)
    return false;
  out = value.GetInt4();
  return true;
}

// The project's candidate count, else its definition's default, else none.
int32_t ProjectMaxResourceCandidates() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  CZTValue value;
  if (project && project->GetPropertyValue(kProject_MaxResourceCandidate, value, 1) &&
      value.GetType() != kValueTypeNotSpecified)
    return value.GetInt4();
  CZTPropertyDef* def = project ? project->FindPropertyDef(kProject_MaxResourceCandidate) : nullptr;
  if (def == nullptr && root) def = root->GetPropertyDef(kProject_MaxResourceCandidate, false);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (fallback == nullptr || fallback->GetType() == kValueTypeNotSpecified) return INT_MAX;
  return fallback->GetInt4();
}

}  // namespace

void ReadCommandAssignmentOptions(IZTPCommand* command, CommandAssignmentOptions& options) {
  options = CommandAssignmentOptions();
  if (command == nullptr) return;
  ReadOptionInt(command, kCommand_ProductionTimeCalculation, options.productionTimeCalculation);
  CZTValue value;
  if (IZTPCommand* holder =
          IZTPCommand::GetInheritedProperty(command, kCommand_ProductionFactor, value, true)) {
    options.productionFactorHolder = holder;
    if (value.GetType() == kValueTypeExpression)
      options.productionFactor = static_cast<CZTExpression*>(value.GetRecord());
  }
  ReadOptionInt(command, kCommand_DoOperationSplit, options.operationSplit);
  ReadOptionInt(command, kCommand_UseCombinationSetup, options.combinationSetup);
  if (!ReadOptionInt(command, kCommand_MaxResourceCandidate, options.maxResourceCandidates))
    options.maxResourceCandidates = ProjectMaxResourceCandidates();
  const struct {
    uint32_t id;
    const SortKeyList** list;
    IZTPCommand** holder;
  } sorts[] = {{kCommand_ResourceCandidateSortExpr1, &options.candidateSort1, &options.candidateSort1Holder},
               {kCommand_ResourceCandidateSortExpr2, &options.candidateSort2, &options.candidateSort2Holder}};
  for (const auto& sort : sorts) {
    value.Reset();
    if (IZTPCommand* holder =
            IZTPCommand::GetInheritedProperty(command, static_cast<uint16_t>(sort.id), value, true)) {
      *sort.holder = holder;
      if (value.GetType() == kValueTypeSortExpression)
        *sort.list = static_cast<const SortKeyList*>(value.GetRecord());
    }
  }
  ReadOptionInt(command, kCommand_AssignSplitOperTogether, options.splitTogether);
  int32_t absolute = 0;
  if (ReadOptionInt(command, kCommand_NextResConstraintAbsolute, absolute))
    options.nextResConstraintAbsolute = absolute != 0;
  ReadOptionInt(command, kCommand_ErrResLock, options.resLockViolation);
  ReadOptionInt(command, kCommand_ErrTimeConstraintMax, options.timeConstraintMaxViolation);
  ReadOptionInt(command, kCommand_ErrGroupAssign, options.groupAssignViolation);
}
