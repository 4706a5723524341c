#include "gui/props/propertyvisibility.h"

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "gui/frame/ztgworkspace.h"

bool CanShowPropertiesOf(const CZTObject* object) {
  if (object == nullptr) return true;
  const auto* workspace = dynamic_cast<const CZTGWorkspace*>(GetWorkspaceServices().GetWorkspace());
  if (workspace != nullptr && workspace->GetOperationMode() == 0) return false;
  const int32_t cls = object->GetClassNumber();
  return cls != 180 && cls != 183;
}
