#include "core/objmodel/project/ztprojectbase.h"

#include <climits>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"

namespace {

constexpr uint32_t kUserPropertyIDStart = 50000;
// "オブジェクトIDが上限値に達しました(%1回目)。..."
constexpr int32_t kMsgObjectIDWrapped = 14338;

}  // namespace

CZTProjectBase::CZTProjectBase() { InitializeBaseMembers(); }

CZTProjectBase::CZTProjectBase(const wchar_t* code, int32_t classID) : CZTObject(code, classID) {
  InitializeBaseMembers();
}

CZTProjectBase::CZTProjectBase(InternedString code, int32_t classID, InternedCodeTag)
    : CZTObject(code, classID, kInternedCode) {
  InitializeBaseMembers();
}

void CZTProjectBase::InitializeBaseMembers() {
  nextObjectID_ = kFirstObjectID;
  objectIDOverflowedCount_ = 0;
  propertyDefsById_.reserve(10000);
  propertyDefsById_.assign(2, nullptr);
  NotePropertyDefinitionsChanged();
  ResetStartupTimeToNow();
}

CZTProjectBase::~CZTProjectBase() {
  // The business project takes itself out of the root first; this covers a
  // project made without it, so the root never keeps a dangling pointer.
  if (CZTRootObject* root = GetRootObject()) root->ForgetProject(this);
}

CZTObject* CZTProjectBase::GetClassContainer(int32_t, bool) { return nullptr; }

CZTObject* CZTProjectBase::FindOrCreateUser(InternedString, bool) { return nullptr; }

CZTObject* CZTProjectBase::GetLoginUser() { return nullptr; }

CZTObject* CZTProjectBase::GetEventCommand() { return nullptr; }

void CZTProjectBase::PrepareAfterOpen(int32_t) {}

void CZTProjectBase::SetStartupTime(UTime time) {
  m_startupTime = time;
  SetDateCompletionDefaultsFromTime(time);
}

void CZTProjectBase::ResetStartupTimeToNow() { SetStartupTime(GetCurrentLocalTime()); }

void CZTProjectBase::SetFileVersion(int32_t major, int32_t minor, int32_t revision, int32_t build) {
  m_fileVersion[0] = major;
  m_fileVersion[1] = minor;
  m_fileVersion[2] = revision;
  m_fileVersion[3] = build;
}

void CZTProjectBase::RegisterObjectID(CZTObject* object) {
  if (!object || object->GetObjectID() == kObjectID_None) return;
  OptionalGuard guard(idTable_.Lock());
  idTable_.Insert(object->GetObjectID(), object);
}

bool CZTProjectBase::UnregisterObjectID(CZTObject* object) {
  if (!object) return false;
  OptionalGuard guard(idTable_.Lock());
  if (idTable_.EraseIfMapped(object->GetObjectID(), object)) return true;
  idTable_.EraseUnindexed(object);
  return false;
}

bool CZTProjectBase::UnregisterObjects(const std::vector<CZTObject*>& sorted) {
  CZTRootObject* root = GetRootObject();
  if (root && root->GetEditMode() == kEditMode_DestroyingProject) return true;
  OptionalGuard guard(idTable_.Lock());
  for (CZTObject* object : sorted)
    if (object && !idTable_.EraseIfMapped(object->GetObjectID(), object))
      idTable_.EraseUnindexed(object);
  return true;
}

CZTObject* CZTProjectBase::LookupObjectFromObjectID(int32_t objectID) {
  OptionalGuard guard(idTable_.Lock());
  return idTable_.Find(objectID);
}

void CZTProjectBase::RebuildObjectIDTable() {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Rebuild();
}

void CZTProjectBase::ClearObjectIDTable() {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Clear();
}

void CZTProjectBase::CollectRegisteredObjects(std::vector<CZTObject*>& out) {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Collect(out);
}

size_t CZTProjectBase::GetRegisteredObjectCount() {
  OptionalGuard guard(idTable_.Lock());
  return idTable_.Size();
}

int32_t CZTProjectBase::NewObjectID() {
  int32_t wraps = 0;
  int32_t id = kObjectID_None;
  {
    OptionalGuard guard(idTable_.Lock());
    // Bounded: at most one pass over the whole range before giving up.
    for (uint64_t tries = 0; tries < uint64_t{INT_MAX}; ++tries) {
      if (nextObjectID_ < kFirstObjectID || nextObjectID_ > static_cast<uint32_t>(INT_MAX - 1)) {
        if (nextObjectID_ > static_cast<uint32_t>(INT_MAX - 1)) {
          ++objectIDOverflowedCount_;
          wraps = objectIDOverflowedCount_;
        }
        nextObjectID_ = kFirstObjectID;
      }
      const int32_t candidate = static_cast<int32_t>(nextObjectID_++);
      // Ids above every registered one are free: most new ids skip the
      // probe, and a counter set back never repeats an id in use.
      if (candidate > idTable_.MaxInsertedID() || !idTable_.Find(candidate)) {
        id = candidate;
        break;
      }
    }
  }
  // Reported outside the lock: the message is an object that takes an id.
  if (wraps > 0) {
    CZTRootObject* root = GetRootObject();
    if (CZTProjectBase* current = root ? root->GetActiveProject() : nullptr)
      current->AddMessage(kMsgObjectIDWrapped, FormatLangMessage1(kMsgObjectIDWrapped, CZTValue(wraps)),
                          nullptr, nullptr, nullptr, false);
  }
  return id;
}

CZTPropertyDef* CZTProjectBase::FindPropertyDef(uint32_t propertyID) const {
  if (propertyID < kUserPropertyIDStart)
    return propertyID < propertyDefsById_.size() ? propertyDefsById_[propertyID] : nullptr;
  auto it = userPropertyDefsById_.find(propertyID);
  return it == userPropertyDefsById_.end() ? nullptr : it->second;
}

CZTPropertyDef* CZTProjectBase::FindPropertyDefByName(InternedString code) const {
  auto it = propertyDefsByName_.find(code);
  return it == propertyDefsByName_.end() ? nullptr : it->second;
}

void CZTProjectBase::IndexPropertyDef(CZTPropertyDef* definition) {
  if (!definition) return;
  uint32_t id = definition->GetPropertyID();
  if (id >= kUserPropertyIDStart) {
    userPropertyDefsById_[id] = definition;
  } else {
    if (id >= propertyDefsById_.size()) propertyDefsById_.resize(id + 1, nullptr);
    propertyDefsById_[id] = definition;
  }
  propertyDefsByName_[definition->GetCode()] = definition;
  NotePropertyDefinitionsChanged();
}

void CZTProjectBase::RekeyPropertyDefByName(CZTPropertyDef* definition, InternedString oldCode) {
  auto it = propertyDefsByName_.find(oldCode);
  if (it != propertyDefsByName_.end() && it->second == definition) propertyDefsByName_.erase(it);
  propertyDefsByName_[definition->GetCode()] = definition;
}

CZTClassDef* CZTProjectBase::FindUserClassDef(int32_t classID) const {
  auto it = classDefsByNumber_.find(classID);
  return it == classDefsByNumber_.end() ? nullptr : it->second;
}

CZTClassDef* CZTProjectBase::FindClassDefByName(InternedString code) const {
  auto it = classDefsByName_.find(code);
  return it == classDefsByName_.end() ? nullptr : it->second;
}

void CZTProjectBase::IndexClassDef(CZTClassDef* definition) {
  if (!definition) return;
  classDefsByNumber_[definition->GetDefinedClassNumber()] = definition;
  classDefsByName_[definition->GetCode()] = definition;
}

void CZTProjectBase::RekeyClassDefByName(CZTClassDef* definition, InternedString oldCode) {
  auto it = classDefsByName_.find(oldCode);
  if (it != classDefsByName_.end() && it->second == definition) classDefsByName_.erase(it);
  classDefsByName_[definition->GetCode()] = definition;
}
