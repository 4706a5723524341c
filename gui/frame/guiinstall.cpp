#include "gui/frame/guiinstall.h"

#include <mutex>

#include "core/objmodel/objects/objectclassregistration.h"
#include "gui/frame/ztgworkspaceservices.h"

void InstallGuiLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterGuiObjectClasses();
    InstallGuiWorkspaceServices();
  });
}
