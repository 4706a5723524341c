#include "scheduling/commands/schedulinginstall.h"

#include <mutex>

#include "core/objmodel/root/scheduleeventhook.h"
#include "scheduling/commands/commandclassregistration.h"
#include "scheduling/commands/ztpcommand_event.h"

void InstallSchedulingLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterSchedulingCommandClasses();
    SetScheduleUpdatedEventRunner(&RunScheduleHasBeenUpdatedEvent);
  });
}
