#include "gui/frame/guiinstall.h"

#include <mutex>

#include "gui/frame/guiclassregistration.h"
#include "gui/frame/guipropertyeditrules.h"
#include "gui/frame/ztgworkspaceservices.h"
#include "gui/props/ztgwindowstyles.h"

void InstallGuiLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterGuiObjectClasses();
    InstallGuiWorkspaceServices();
    InstallWindowStyleContainerFinders();
    InstallGuiPropertyEditRules();
  });
}
