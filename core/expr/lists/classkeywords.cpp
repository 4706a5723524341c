#include "core/expr/lists/classkeywords.h"

#include <atomic>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/speccollection.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/objects/expressioncomparison.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

std::atomic<BusinessListKeywordCollector> g_businessCollector{nullptr};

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

void AppendChildren(CZTObject* parent, std::vector<CZTObject*>& objects) {
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  objects.insert(objects.end(), children.begin(), children.end());
}

}  // namespace

void SetBusinessListKeywordCollector(BusinessListKeywordCollector collector) {
  g_businessCollector.store(collector);
}

bool CollectClassKeywordObjects(InternedString text, std::vector<CZTObject*>& objects) {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project || !text) return false;
  const std::wstring word = text;
  if (IsBusinessListKeyword(word)) {
    if (BusinessListKeywordCollector collect = g_businessCollector.load())
      collect(project, word, objects);
    return true;
  }
  if (word == L"Spec" || word == L"ChangeN") {
    std::vector<CZTObject*> found;
    if (word == L"Spec")
      CollectAllSpecs(found);
    else
      CollectAllChangeSpecs(found);
    objects.insert(objects.end(), found.begin(), found.end());
    return true;
  }
  // A numbered table that does not exist leaves the text to the class names.
  const int32_t specNumber = ParseNumberedName(word.c_str(), L"Spec");
  CZTObject* table = specNumber > 0 ? FindRootSpec(specNumber) : nullptr;
  if (specNumber <= 0) {
    const int32_t changeNumber = ParseNumberedName(word.c_str(), L"Change");
    table = changeNumber > 0 ? FindRootChangeSpec(changeNumber) : nullptr;
  }
  if (table) {
    AppendChildren(table, objects);
    return true;
  }
  CZTClassDef* classDef = root->FindClassDefByName(text, true);
  if (!classDef) return false;
  // A class whose objects the project holds in a container gives the
  // container's children; any other class its live objects from the
  // project's object table. The workspace holds windows and settings, not
  // the objects of the class, so it is never taken as the container.
  const int32_t classId = classDef->GetDefinedClassNumber();
  CZTObject* container = project->GetClassContainer(classId, false);
  if (container && container != GetWorkspaceServices().GetWorkspace()) {
    AppendChildren(container, objects);
    return true;
  }
  AppendLiveObjectsOfClass(project, classId, objects);
  return true;
}
