#include "integration/plugins/pluginarguments.h"

#include <memory>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

class ModelObjectHandle : public zt::PlugInObject {
 public:
  explicit ModelObjectHandle(int32_t objectID) : objectID_(objectID) {}
  bool GetObjectID(int32_t& id) const override {
    id = objectID_;
    return true;
  }

 private:
  int32_t objectID_;
};

}  // namespace

zt::PlugInObjectPtr MakePlugInObjectForID(int32_t objectID) {
  return std::make_shared<ModelObjectHandle>(objectID);
}

zt::PlugInObjectPtr MakePlugInObject(const CZTObject* object) {
  if (!object) return nullptr;
  return MakePlugInObjectForID(object->GetObjectID());
}

CZTObject* ResolvePlugInObject(const zt::PlugInObjectPtr& object) {
  int32_t id = 0;
  if (!object || !object->GetObjectID(id)) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root ? root->LookupObjectFromObjectID(id) : nullptr;
}

void PutStandardPlugInArguments(zt::PlugInArgumentList& arguments) {
  arguments.PutBool(kPlugInArgStandardFlag, true);
  CZTRootObject* root = GetRootObject();
  if (root && root->GetActiveProject())
    arguments.PutObject(kPlugInArgProject, MakePlugInObject(root->GetActiveProject()));
  if (root) arguments.PutObject(kPlugInArgRootObject, MakePlugInObject(root));
  CZTObject* workspace = root ? FindChildByClassID(root, kZTOWorkspace) : nullptr;
  arguments.PutObject(kPlugInArgWorkspace,
                      workspace ? MakePlugInObject(workspace) : MakePlugInObjectForID(-1));
}
