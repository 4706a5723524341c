#include "gui/frame/guiinstall.h"

#include <mutex>

#include "core/objmodel/objects/objectclassregistration.h"

void InstallGuiLayer() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterGuiObjectClasses(); });
}
