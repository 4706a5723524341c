// The desktop layer's classes that the object factory builds. Each class is
// added here as it arrives.
#include "gui/frame/guiclassregistration.h"

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "gui/frame/ztgworkspace.h"
#include "gui/props/ztgwindowprops.h"

void RegisterGuiObjectClasses() {
  CZTObjectFactory::RegisterCodeClass<CZTGWorkspace>(kZTOWorkspace, "CZTGWorkspace");
  RegisterWindowSettingsClasses();
}
