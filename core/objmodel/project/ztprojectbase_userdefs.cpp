#include <algorithm>
#include <iterator>

#include "core/objmodel/project/ioobjectkind.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr uint32_t kUserPropertyIDFirst = 50000;
constexpr uint32_t kUserPropertyIDLast = 0xFFFE;
constexpr int32_t kProjectClassDefIDBase = 994100;

}  // namespace

CZTObject* CZTProjectBase::GetClassDefContainer() {
  // Looked up each time: the container can be replaced when a file is read.
  return FindChildByClassID(this, kZTOClassDef);
}

CZTClassDef* CZTProjectBase::RegisterClassDef(int32_t classNumber, InternedString code, bool findExisting) {
  if (findExisting) {
    if (CZTClassDef* existing = FindUserClassDef(classNumber)) return existing;
  }
  CZTRootObject* root = GetRootObject();
  CZTObject* container = GetClassDefContainer();
  if (root == nullptr || container == nullptr || code == nullptr) return nullptr;
  const int32_t objectID = classNumber < kFirstUserClassID ? classNumber + kProjectClassDefIDBase : kObjectID_None;
  const bool withID = objectID != kObjectID_None;
  CZTObjectFactory* factory = root->GetObjectFactory();
  if (factory == nullptr) return nullptr;
  CZTObject* created = factory->CreateObjectInterned(code, kZTOClassDef, withID, objectID, withID);
  auto* definition = dynamic_cast<CZTClassDef*>(created);
  if (definition == nullptr) {
    delete created;
    return nullptr;
  }
  CZTObject::LinkChild(container, definition);
  definition->SetDefinedClassNumber(classNumber);
  IndexClassDef(definition);
  return definition;
}

bool CZTProjectBase::UnregisterClassDef(CZTClassDef* definition, CZTSynchroChangeSet*, bool) {
  if (definition == nullptr) return false;
  auto byNumber = classDefsByNumber_.find(definition->GetDefinedClassNumber());
  if (byNumber == classDefsByNumber_.end() || byNumber->second != definition) return false;
  classDefsByNumber_.erase(byNumber);
  for (auto it = classDefsByName_.begin(); it != classDefsByName_.end();) {
    it = it->second == definition ? classDefsByName_.erase(it) : std::next(it);
  }
  return true;
}

bool CZTProjectBase::UnregisterPropertyDef(CZTPropertyDef* definition, CZTSynchroChangeSet*, bool) {
  if (definition == nullptr) return false;
  NotePropertyDefinitionsChanged();
  bool removed = false;
  const uint32_t id = definition->GetPropertyID();
  if (id >= kUserPropertyIDFirst) {
    auto it = userPropertyDefsById_.find(id);
    if (it != userPropertyDefsById_.end() && it->second == definition) {
      userPropertyDefsById_.erase(it);
      removed = true;
    }
  } else if (id < propertyDefsById_.size() && propertyDefsById_[id] == definition) {
    propertyDefsById_[id] = nullptr;
    removed = true;
  }
  for (auto it = propertyDefsByName_.begin(); it != propertyDefsByName_.end();) {
    if (it->second == definition) {
      it = propertyDefsByName_.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

uint32_t CZTProjectBase::GetNextUserPropertyID(bool search) {
  CZTRootObject* root = GetRootObject();
  auto used = [&](uint32_t id) {
    if (FindPropertyDef(id) != nullptr) return true;
    return search && root != nullptr && root->GetPropertyDef(id, false, true) != nullptr;
  };
  if (nextUserPropertyID_ < kUserPropertyIDFirst || nextUserPropertyID_ > kUserPropertyIDLast)
    nextUserPropertyID_ = kUserPropertyIDFirst;
  // One pass over the whole range, starting where the last search ended.
  for (uint32_t tries = 0; tries <= kUserPropertyIDLast - kUserPropertyIDFirst; ++tries) {
    const uint32_t id = nextUserPropertyID_;
    nextUserPropertyID_ = id == kUserPropertyIDLast ? kUserPropertyIDFirst : id + 1;
    if (!used(id)) return id;
  }
  return 0xFFFF;
}

bool CZTProjectBase::IsStandardTableName(const wchar_t* name) {
  return name != nullptr && GetIOObjectKindFromName(nullptr, name) != -1;
}
