#include "core/objmodel/ztobjectfactory.h"

#include <memory>
#include <type_traits>

#include "business/ztbproject.h"
#include "core/objmodel/threadmode.h"
#include "core/objmodel/ztclassdef.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztpropertydef.h"
#include "core/objmodel/ztrootobject.h"

// Only the classes of the model's core are made here so far; a number whose
// class is not built yet gives null rather than an object of the wrong class.
namespace {

template <typename Code>
CZTObject* Construct(Code code, int32_t classID) {
  constexpr bool interned = std::is_same_v<Code, InternedString>;
  switch (classID) {
    case kZTOObject:
      if constexpr (interned) return new CZTObject(code, classID, kInternedCode);
      else return new CZTObject(code, classID);
    case kZTOClassDef:
      if constexpr (interned) return new CZTClassDef(code, kInternedCode);
      else return new CZTClassDef(code);
    case kZTOPropertyDef:
      if constexpr (interned) return new CZTPropertyDef(code, kInternedCode);
      else return new CZTPropertyDef(code);
    case kZTBProject:
      if constexpr (interned) return new CZTBProject(code, kInternedCode);
      else return new CZTBProject(code);
    default:
      return nullptr;
  }
}

}  // namespace

bool CZTObjectFactory::CanCreate(int32_t classID, int32_t objectID) const {
  if (classID == kZTBProject) return true;
  if (classID == kZTOClassDef && (objectID == kObjectID_ClassDefContainer ||
                                  objectID == kObjectIDBase_ClassDef + kZTOClassDef))
    return true;
  if (classID == kZTOPropertyDef && objectID == kObjectID_PropertyDefContainer) return true;
  CZTRootObject* root = GetRootObject();
  if (!root) return false;
  int32_t mode = root->GetEditMode();
  if (mode == kEditMode_Reading || mode == kEditMode_Arranging) return true;
  return root->GetClassDef(classID, true) != nullptr;
}

CZTObject* CZTObjectFactory::Finish(CZTObject* object, bool assignID, int32_t objectID,
                                    bool registerID) {
  if (!object) return nullptr;
  CZTRootObject* root = GetRootObject();
  if (root && root->IsTrackingStatus()) object->ChangeStatusFlag(kAdded);
  CZTBProject* project = root ? root->GetActiveProject() : nullptr;
  std::unique_ptr<zt::CriticalSectionGuard> guard;
  if (project && IsMultiThreadMode())
    guard = std::make_unique<zt::CriticalSectionGuard>(project->GetObjectIDLock());
  if (assignID && objectID == kObjectID_None && project) objectID = project->NewObjectID();
  object->SetObjectID(objectID);
  if (registerID && root) root->RegisterObjectID(object);
  return object;
}

CZTObject* CZTObjectFactory::CreateObject(const wchar_t* code, int32_t classID, bool assignID,
                                          int32_t objectID, bool registerID) {
  if (!CanCreate(classID, objectID)) return nullptr;
  return Finish(Construct(code, classID), assignID, objectID, registerID);
}

CZTObject* CZTObjectFactory::CreateObjectInterned(InternedString code, int32_t classID,
                                                  bool assignID, int32_t objectID,
                                                  bool registerID) {
  if (!CanCreate(classID, objectID)) return nullptr;
  return Finish(Construct(code, classID), assignID, objectID, registerID);
}
