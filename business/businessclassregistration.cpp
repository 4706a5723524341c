// The business classes the object factory builds. Each class is added here
// as it arrives.
#include "business/ztbproject.h"
#include "business/ztuser.h"
#include "core/objmodel/objectclassregistration.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztobjectfactory.h"

void RegisterBusinessObjectClasses() {
  CZTObjectFactory::RegisterCodeClass<CZTBProject>(kZTBProject, "CZTBProject");
  CZTObjectFactory::RegisterCodeClass<CZTUser>(kClassNumberUser, "CZTUser");
}
