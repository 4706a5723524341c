#include "scheduling/commands/schedulinginstall.h"

#include <mutex>

#include "scheduling/commands/commandclassregistration.h"

void InstallSchedulingLayer() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterSchedulingCommandClasses(); });
}
