#include "business/project/ztbproject.h"

#include <climits>

#include "business/master/temporalmastersources.h"
#include "business/project/propertycache.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t kUserPropertyIDStart = 50000;


}  // namespace

CZTBProject::CZTBProject() { InitializeMembers(); }

CZTBProject::CZTBProject(const wchar_t* code) : CZTObject(code, kZTBProject) {
  InitializeMembers();
}

CZTBProject::CZTBProject(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTBProject, kInternedCode) {
  InitializeMembers();
}

void CZTBProject::InitializeMembers() {
  nextObjectID_ = kFirstObjectID;
  objectIDOverflowedCount_ = 0;
  propertyDefsById_.reserve(10000);
  propertyDefsById_.assign(2, nullptr);
  ResetStartupTimeToNow();
  temporalIntegratedMasterManager_.reset(CreateTemporalMasterManager(this).release());
  m_defPurchaseTaskName = CZTStringPool::Instance().InternWString(zt::LoadLangString(11615));
  CreateSynchroObject();
}

CZTBProject::~CZTBProject() {
  UnlinkSynchroObject();
  NZTPropertyCache::ResetSchedulingCaches(this);
  CZTRootObject* root = GetRootObject();
  if (root) root->SetEditMode(kEditMode_DestroyingProject);
  {
    OptionalGuard guard(idTable_.Lock());
    idTable_.Clear();
  }
  if (root) root->ForgetProject(this);
}

void TemporalMasterManagerDeleter::operator()(IZTBTemporalMasterSources* manager) const {
  delete manager;
}

const std::type_info& CZTBProject::GetRuntimeClass() const { return typeid(CZTBProject); }

int32_t CZTBProject::GetClassID() const { return kZTBProject; }

void CZTBProject::RegisterObjectID(CZTObject* object) {
  if (!object || object->GetObjectID() == kObjectID_None) return;
  OptionalGuard guard(idTable_.Lock());
  idTable_.Insert(object->GetObjectID(), object);
}

bool CZTBProject::UnregisterObjectID(CZTObject* object) {
  if (!object) return false;
  OptionalGuard guard(idTable_.Lock());
  return idTable_.EraseIfMapped(object->GetObjectID(), object);
}

bool CZTBProject::UnregisterObjects(const std::vector<CZTObject*>& sorted) {
  CZTRootObject* root = GetRootObject();
  if (root && root->GetEditMode() == kEditMode_DestroyingProject) return true;
  OptionalGuard guard(idTable_.Lock());
  for (CZTObject* object : sorted)
    if (object) idTable_.EraseIfMapped(object->GetObjectID(), object);
  return true;
}

CZTObject* CZTBProject::LookupObjectFromObjectID(int32_t objectID) {
  OptionalGuard guard(idTable_.Lock());
  return idTable_.Find(objectID);
}

void CZTBProject::RebuildObjectIDTable() {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Rebuild();
}

void CZTBProject::ClearObjectIDTable() {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Clear();
}

void CZTBProject::CollectRegisteredObjects(std::vector<CZTObject*>& out) {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Collect(out);
}

size_t CZTBProject::GetRegisteredObjectCount() {
  OptionalGuard guard(idTable_.Lock());
  return idTable_.Size();
}

int32_t CZTBProject::NewObjectID() {
  OptionalGuard guard(idTable_.Lock());
  // Bounded: at most one pass over the whole range before giving up.
  for (uint64_t tries = 0; tries < uint64_t{INT_MAX}; ++tries) {
    if (nextObjectID_ < kFirstObjectID || nextObjectID_ > static_cast<uint32_t>(INT_MAX - 1)) {
      if (nextObjectID_ > static_cast<uint32_t>(INT_MAX - 1)) ++objectIDOverflowedCount_;
      nextObjectID_ = kFirstObjectID;
    }
    int32_t id = static_cast<int32_t>(nextObjectID_++);
    // Ids above every registered one are free: most new ids skip the probe.
    if (id > idTable_.MaxInsertedID() || !idTable_.Find(id)) return id;
  }
  return kObjectID_None;
}

CZTPropertyDef* CZTBProject::FindPropertyDef(uint32_t propertyID) const {
  if (propertyID < kUserPropertyIDStart)
    return propertyID < propertyDefsById_.size() ? propertyDefsById_[propertyID] : nullptr;
  auto it = userPropertyDefsById_.find(propertyID);
  return it == userPropertyDefsById_.end() ? nullptr : it->second;
}

CZTPropertyDef* CZTBProject::FindPropertyDefByName(InternedString code) const {
  auto it = propertyDefsByName_.find(code);
  return it == propertyDefsByName_.end() ? nullptr : it->second;
}

void CZTBProject::IndexPropertyDef(CZTPropertyDef* definition) {
  if (!definition) return;
  uint32_t id = definition->GetPropertyID();
  if (id >= kUserPropertyIDStart) {
    userPropertyDefsById_[id] = definition;
  } else {
    if (id >= propertyDefsById_.size()) propertyDefsById_.resize(id + 1, nullptr);
    propertyDefsById_[id] = definition;
  }
  propertyDefsByName_[definition->GetCode()] = definition;
}

void CZTBProject::RekeyPropertyDefByName(CZTPropertyDef* definition, InternedString oldCode) {
  auto it = propertyDefsByName_.find(oldCode);
  if (it != propertyDefsByName_.end() && it->second == definition) propertyDefsByName_.erase(it);
  propertyDefsByName_[definition->GetCode()] = definition;
}

CZTClassDef* CZTBProject::FindUserClassDef(int32_t classID) const {
  auto it = classDefsByNumber_.find(classID);
  return it == classDefsByNumber_.end() ? nullptr : it->second;
}

CZTClassDef* CZTBProject::FindClassDefByName(InternedString code) const {
  auto it = classDefsByName_.find(code);
  return it == classDefsByName_.end() ? nullptr : it->second;
}

void CZTBProject::IndexClassDef(CZTClassDef* definition) {
  if (!definition) return;
  classDefsByNumber_[definition->GetDefinedClassNumber()] = definition;
  classDefsByName_[definition->GetCode()] = definition;
}

void CZTBProject::RekeyClassDefByName(CZTClassDef* definition, InternedString oldCode) {
  auto it = classDefsByName_.find(oldCode);
  if (it != classDefsByName_.end() && it->second == definition) classDefsByName_.erase(it);
  classDefsByName_[definition->GetCode()] = definition;
}
