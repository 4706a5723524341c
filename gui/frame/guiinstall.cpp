#include "gui/frame/guiinstall.h"

#include <mutex>

#include "gui/frame/guiclassregistration.h"

void InstallGuiLayer() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterGuiObjectClasses(); });
}
