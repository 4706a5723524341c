#include "scheduling/commands/schedulinginstall.h"

#include <deque>
#include <mutex>

#include "business/master/temporalmastersources.h"
#include "business/project/commandrunhooks.h"
#include "core/objmodel/root/runningcommand.h"
#include "core/objmodel/root/scheduleeventhook.h"
#include "scheduling/assign/resourceloadfunctions.h"
#include "scheduling/assign/temporalintegratedmaster.h"
#include "scheduling/assign/workingsegments.h"
#include "scheduling/assign/workmeasures.h"
#include "scheduling/commands/commandclassregistration.h"
#include "scheduling/commands/commandparameters.h"
#include "scheduling/commands/ztpcommand.h"
#include "scheduling/commands/ztpcommand_event.h"

namespace {

void ClearCommandStack() { GetCommandStack().clear(); }

bool ReadInnermostCommandPeriod(CZTBProject* project, UTime& start, UTime& end) {
  std::deque<IZTPCommand*>& stack = GetCommandStack();
  if (stack.empty()) return false;
  ReadAssignmentPeriod(stack.back(), nullptr, project, start, end);
  return true;
}

CZTObject* InnermostRunningCommand() {
  std::deque<IZTPCommand*>& stack = GetCommandStack();
  return stack.empty() ? nullptr : stack.back();
}

}  // namespace

void InstallSchedulingLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterSchedulingCommandClasses();
    SetScheduleUpdatedEventRunner(&RunScheduleHasBeenUpdatedEvent);
    SetRunningCommandLookup(&InnermostRunningCommand);
    CommandRunHooks hooks;
    hooks.clearCommandStack = &ClearCommandStack;
    hooks.readRunningAssignmentPeriod = &ReadInnermostCommandPeriod;
    SetCommandRunHooks(hooks);
    SetTemporalMasterManagerFactory(&CZTLTemporalIntegratedMasterManager::Create);
    InstallResourceLoadFunctions();
    InstallWorkingSegmentRoutines();
    InstallWorkMeasureFunctions();
  });
}
