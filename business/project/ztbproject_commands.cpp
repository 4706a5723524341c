// The project's command trees. They are looked up each time rather than
// cached: a user can delete and re-create a tree, and a kept pointer would
// then name a deleted object.
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "scheduling/commands/ztpcommand_event.h"

CZTObject* CZTBProject::GetCommandRoot() { return FindChildByClassID(this, kZTPCommandObject); }

CZTObject* CZTBProject::GetEventCommand() {
  CZTObject* commandRoot = GetCommandRoot();
  if (!commandRoot) return nullptr;
  CZTObject* child =
      commandRoot->FindChildByCode(CZTStringPool::Instance().Intern(kEventCommandRootCode), false);
  return dynamic_cast<CZTPCommand_Event*>(child);
}
