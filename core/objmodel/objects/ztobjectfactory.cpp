#include "core/objmodel/objects/ztobjectfactory.h"

#include <array>
#include <cstring>
#include <memory>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/classtable.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/objectclassregistration.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/objects/ztuserclassobject.h"

namespace {

constexpr int32_t kLogError = 2;

struct ClassConstructors {
  CZTObjectFactory::TextConstructor text = nullptr;
  CZTObjectFactory::InternedConstructor interned = nullptr;
};

// Filled at start-up (RegisterObjectClasses) and only read afterwards.
std::array<ClassConstructors, kLastBuiltInClassNumber + 1>& Constructors() {
  static std::array<ClassConstructors, kLastBuiltInClassNumber + 1> table{};
  return table;
}

enum class Path { kRefused, kPlainObject, kUserClass, kRow };

Path ChoosePath(int32_t classID, const ClassTableRow*& row) {
  row = FindClassTableRow(classID);
  if (row) {
    if (row->IsRefused()) return Path::kRefused;
    return row->IsPlainObject() ? Path::kPlainObject : Path::kRow;
  }
  return classID >= kFirstUserClassID ? Path::kUserClass : Path::kPlainObject;
}


}  // namespace

CZTObjectFactory::CZTObjectFactory() { RegisterObjectClasses(); }

bool CZTObjectFactory::RegisterClass(int32_t classNumber, const char* className,
                                     TextConstructor text, InternedConstructor interned) {
  const ClassTableRow* row = FindClassTableRow(classNumber);
  const char* reason = nullptr;
  if (!row || row->IsRefused() || row->IsPlainObject())
    reason = "the number has no class of its own";
  else if (!className || std::strcmp(className, row->className) != 0)
    reason = "the row constructs another class";
  else if (!text || !interned)
    reason = "a constructor is missing";
  if (!reason) {
    ClassConstructors& slot = Constructors()[static_cast<size_t>(classNumber)];
    if (slot.text && (slot.text != text || slot.interned != interned)) {
      reason = "the row is already registered";
    } else {
      slot.text = text;
      slot.interned = interned;
      return true;
    }
  }
  Logger::Instance().Print(kLogError, L"CZTObjectFactory::RegisterClass: class %d (%hs) refused: %hs",
                           classNumber, className ? className : "(null)", reason);
  return false;
}

bool CZTObjectFactory::IsClassAvailable(int32_t classNumber) {
  const ClassTableRow* row = nullptr;
  switch (ChoosePath(classNumber, row)) {
    case Path::kRefused:
      return false;
    case Path::kRow:
      return Constructors()[static_cast<size_t>(classNumber)].text != nullptr;
    default:
      return true;
  }
}

bool CZTObjectFactory::CanCreate(int32_t classID, int32_t objectID) const {
  if (classID == kZTBProject) return true;
  // The schema set-up makes these before any class definition exists.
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
  CZTRootObject* root = GetRootObject();
  if (root && root->IsTrackingStatus()) object->ChangeStatusFlag(kAdded);
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  // Drawing and registering happen together under the project's id lock,
  // which NewObjectID takes again (it is re-entrant).
  std::unique_ptr<zt::CriticalSectionGuard> guard;
  if (project && IsMultiThreadMode())
    guard = std::make_unique<zt::CriticalSectionGuard>(project->GetObjectIDLock());
  // Without a project no id can be drawn: the object keeps -1.
  if (assignID && objectID == kObjectID_None && project) objectID = project->NewObjectID();
  object->SetObjectID(objectID);
  if (registerID && root) root->RegisterObjectID(object);
  return object;
}

template <bool kInterned>
CZTObject* CZTObjectFactory::Create(const wchar_t* code, int32_t classID, bool assignID, int32_t objectID,
                                    bool registerID) {
  if (!CanCreate(classID, objectID)) return nullptr;
  const ClassTableRow* row = nullptr;
  CZTObject* object = nullptr;
  switch (ChoosePath(classID, row)) {
    case Path::kRefused:
      return nullptr;
    case Path::kPlainObject:
      if constexpr (kInterned)
        object = new CZTObject(code ? code : CZTStringPool::Empty(), classID, kInternedCode);
      else
        object = new CZTObject(code ? code : L"", classID);
      break;
    case Path::kUserClass:
      if constexpr (kInterned)
        object = new CZTUserClassObject(code ? code : CZTStringPool::Empty(), classID,
                                        kInternedCode);
      else
        object = new CZTUserClassObject(code ? code : L"", classID);
      break;
    case Path::kRow: {
      const ClassConstructors& constructors = Constructors()[static_cast<size_t>(classID)];
      if (!constructors.text) {
        Logger::Instance().Print(kLogError,
                                 L"CZTObjectFactory::CreateObject: class %d (%hs) is not available"
                                 L" in this build; no object made",
                                 classID, row->className);
        return nullptr;
      }
      if constexpr (kInterned)
        object = constructors.interned(code ? code : CZTStringPool::Empty(), classID);
      else
        object = constructors.text(code ? code : L"", classID);
      break;
    }
  }
  if (!object) return nullptr;
  return Finish(object, assignID, objectID, registerID);
}

CZTObject* CZTObjectFactory::CreateObject(const wchar_t* code, int32_t classID, bool assignID,
                                          int32_t objectID, bool registerID) {
  return Create<false>(code, classID, assignID, objectID, registerID);
}

CZTObject* CZTObjectFactory::CreateObjectInterned(InternedString code, int32_t classID,
                                                  bool assignID, int32_t objectID,
                                                  bool registerID) {
  return Create<true>(code, classID, assignID, objectID, registerID);
}
