#include "scheduling/commands/schedulinginstall.h"

#include <mutex>

#include "core/objmodel/objects/objectclassregistration.h"
#include "scheduling/assign/resourceloadfunctions.h"

void InstallSchedulingLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterSchedulingCommandClasses();
    InstallResourceLoadFunctions();
  });
}
