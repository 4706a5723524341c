#include "core/expr/lists/classkeywords.h"

#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/speccollection.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

// The business classes these keywords gather from (operations, pegs, work
// and use instructions, items) are not part of the object model yet, so no
// object of theirs can exist: the keywords are recognised and find nothing.
bool IsBusinessListKeyword(const std::wstring& text) {
  return text == L"Operation" || text == L"Peg" || text == L"InputWorkInstruction" ||
         text == L"OutputWorkInstruction" || text == L"UseInstruction";
}

bool IsDeleted(const CZTObject* object) { return object->GetStatusFlag() == 3; }

void AppendLiveObjectsOfClass(CZTProjectBase* project, int32_t classId,
                              std::vector<CZTObject*>& objects) {
  if (classId == 0xFFFF) return;
  std::vector<CZTObject*> registered;
  project->CollectRegisteredObjects(registered);
  for (CZTObject* object : registered)
    if (object && object->GetClassID() == classId && !IsDeleted(object)) objects.push_back(object);
}

}  // namespace

bool CollectClassKeywordObjects(InternedString text, std::vector<CZTObject*>& objects) {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project || !text) return false;
  const std::wstring word = text;
  if (IsBusinessListKeyword(word)) return true;
  if (word == L"Spec" || word == L"ChangeN") {
    std::vector<CZTObject*> found;
    if (word == L"Spec")
      CollectAllSpecs(found);
    else
      CollectAllChangeSpecs(found);
    objects.insert(objects.end(), found.begin(), found.end());
    return true;
  }
  // A numbered root spec or spec-change table exists only through the spec
  // classes, which are not part of the object model yet; such a text goes
  // on to the class names like any other.
  CZTClassDef* classDef = root->FindClassDefByName(text, true);
  if (!classDef) return false;
  // A class whose objects the project holds in a container gives the
  // container's children; any other class its live objects from the
  // project's object table. The workspace holds windows and settings, not
  // the objects of the class, so it is never taken as the container.
  const int32_t classId = classDef->GetDefinedClassNumber();
  CZTObject* container = project->GetClassContainer(classId, false);
  if (container && container != GetWorkspaceServices().GetWorkspace()) {
    std::vector<CZTObject*> children;
    container->GetChildList(children);
    objects.insert(objects.end(), children.begin(), children.end());
    return true;
  }
  AppendLiveObjectsOfClass(project, classId, objects);
  return true;
}
