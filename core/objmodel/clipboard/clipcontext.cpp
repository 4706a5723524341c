#include "core/objmodel/clipboard/clipcontext.h"

#include <unistd.h>

#include <algorithm>
#include <set>

#include "core/objmodel/root/programversion.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/archive.h"
#include "platform/clipboard.h"

namespace {

constexpr int32_t kFirstUserNumber = 50000;
// Counts from the clipboard above this are damage, not data.
constexpr int32_t kMaxHeadInfoCount = 1000000;

int32_t ReadHeadCount(zt::CArchive& archive) {
  int32_t n = 0;
  archive >> n;
  if (n < 0 || n > kMaxHeadInfoCount) throw zt::CArchiveException(zt::CArchiveException::badIndex);
  return n;
}

std::wstring ReadWide(zt::CArchive& archive) {
  std::wstring text;
  archive.ReadStringEx(text);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// ClipObjectKey

ClipObjectKey::ClipObjectKey() : pathRef(nullptr, nullptr) {}

ClipObjectKey::ClipObjectKey(CZTObject* object) : pathRef(nullptr, object) {
  if (!object) return;
  objectId = object->GetObjectID();
  classNumber = object->GetClassNumber();
  code = object->GetCode() ? object->GetCode() : L"";
  pathRef.objectId = objectId;
}

void ClipObjectKey::Serialize(zt::CArchive& archive, int32_t sourceId, ClipContext* context) {
  if (archive.IsStoring()) {
    pathRef.Serialize(archive, context);
    archive << classNumber;
    archive.WriteString(std::wstring_view(code));
    return;
  }
  objectId = sourceId;
  pathRef.objectId = sourceId;
  pathRef.Serialize(archive, context);
  archive >> classNumber;
  archive.ReadStringEx(code);
}

// ---------------------------------------------------------------------------
// ClipContext

void ClipContext::Reset() {
  userClasses.clear();
  userProperties.clear();
  columns.clear();
  copiedClasses.clear();
  idMap.clear();
  state = kStateNone;
  Stamp();
}

void ClipContext::Stamp() {
  version = kProgramVersionPacked;
  processId = static_cast<int32_t>(getpid());
}

void ClipContext::Serialize(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    archive << version << processId;
    archive << static_cast<int32_t>(userClasses.size());
    for (const auto& [id, code] : userClasses) {
      archive << id;
      archive.WriteString(std::wstring_view(code));
    }
    archive << static_cast<int32_t>(userProperties.size());
    for (const auto& [id, property] : userProperties) {
      archive << static_cast<int32_t>(id) << property.valueType;
      archive.WriteString(std::wstring_view(property.code));
    }
    archive << static_cast<int32_t>(columns.size());
    for (uint32_t id : columns) archive << static_cast<int32_t>(id);
    archive << static_cast<int32_t>(copiedClasses.size());
    for (int32_t id : copiedClasses) archive << id;
    return;
  }
  archive >> version >> processId;
  for (int32_t i = 0, n = ReadHeadCount(archive); i < n; ++i) {
    int32_t id = 0;
    archive >> id;
    userClasses[id] = ReadWide(archive);
  }
  for (int32_t i = 0, n = ReadHeadCount(archive); i < n; ++i) {
    int32_t id = 0;
    UserProperty property;
    archive >> id >> property.valueType;
    property.code = ReadWide(archive);
    userProperties[static_cast<uint32_t>(id)] = std::move(property);
  }
  for (int32_t i = 0, n = ReadHeadCount(archive); i < n; ++i) {
    int32_t id = 0;
    archive >> id;
    columns.push_back(static_cast<uint32_t>(id));
  }
  for (int32_t i = 0, n = ReadHeadCount(archive); i < n; ++i) {
    int32_t id = 0;
    archive >> id;
    copiedClasses.push_back(id);
  }
}

bool ClipContext::WriteToClipboard(const std::vector<CZTObject*>& objects,
                                   const std::vector<uint32_t>* columnIDs) {
  Reset();
  std::set<int32_t> classes;
  std::vector<CZTObject*> all;
  for (CZTObject* object : objects) {
    if (!object) continue;
    classes.insert(object->GetClassNumber());
    all.push_back(object);
    object->CollectDescendants(all);
  }
  for (CZTObject* object : all) {
    const int32_t classNumber = object->GetClassNumber();
    if (classNumber > kFirstUserNumber && classNumber != 0xFFFF)
      if (CZTClassDef* def = object->GetClassDef())
        userClasses[classNumber] = def->GetCode() ? def->GetCode() : L"";
    for (int32_t i = 0, n = object->GetPropertyCount(); i < n; ++i) {
      const uint32_t id = object->GetPropertyIDAt(i);
      if (id <= static_cast<uint32_t>(kFirstUserNumber) || userProperties.count(id)) continue;
      if (CZTPropertyDef* def = LookupPropertyDefinition(id))
        userProperties[id] = UserProperty{def->GetValueType(), def->GetCode() ? def->GetCode() : L""};
    }
  }
  if (columnIDs) columns = *columnIDs;
  copiedClasses.assign(classes.begin(), classes.end());
  state = kStateWritten;
  zt::CArchive archive(zt::CArchive::store);
  Serialize(archive);
  return zt::SetClipboardData(zt::RegisterClipboardFormat(kClipFormatHeadInfo), archive.TakeBytes());
}

bool ClipContext::ReadFromClipboard() {
  Reset();
  std::vector<uint8_t> bytes;
  if (!zt::GetClipboardData(zt::RegisterClipboardFormat(kClipFormatHeadInfo), bytes)) return false;
  try {
    zt::CArchive archive(zt::CArchive::load, std::move(bytes));
    Serialize(archive);
  } catch (const zt::CArchiveException&) {
    // A damaged block counts as none; nothing read from it is kept.
    Reset();
    return false;
  }
  state = kStateRead;
  return true;
}

bool ClipContext::IsSameInstance() const {
  return version == kProgramVersionPacked && processId == static_cast<int32_t>(getpid());
}

bool ClipContext::IsFromSameVersion() const {
  return state == kStateRead && version == kProgramVersionPacked;
}

int32_t ClipContext::MapObjectId(int32_t sourceId) const {
  auto it = idMap.find(sourceId);
  return it == idMap.end() ? -1 : it->second;
}

void ClipContext::RecordObjectMapping(int32_t sourceId, int32_t newId) { idMap[sourceId] = newId; }

void ClipContext::RecordSourceObjectId(int32_t sourceId, CZTObject* object) {
  if (!object || object->GetObjectID() == -1) return;
  idMap[sourceId] = object->GetObjectID();
}

CZTObject* ClipContext::FindObject(int32_t sourceId, const ClipObjectKey& key) const {
  CZTObject* found = nullptr;
  const int32_t mapped = MapObjectId(sourceId);
  CZTRootObject* root = GetRootObject();
  if (mapped != -1 && root) found = root->LookupObjectFromObjectID(mapped);
  if (!found) found = key.pathRef.object;
  if (found && found->GetStatusFlag() == kDeleted) return nullptr;
  return found;
}

CZTPropertyDef* ClipContext::MapPropertyDefinition(uint32_t propertyID) const {
  if (propertyID <= static_cast<uint32_t>(kFirstUserNumber) || IsSameInstance())
    return LookupPropertyDefinition(propertyID);
  auto it = userProperties.find(propertyID);
  CZTRootObject* root = GetRootObject();
  if (it == userProperties.end() || !root) return nullptr;
  std::wstring code = it->second.code;
  CZTPropertyDef* def =
      root->FindPropertyDefByName(CZTStringPool::Instance().InternWString(code), true);
  return def && def->GetValueType() == it->second.valueType ? def : nullptr;
}

CZTObject* ClipContext::CreateObjectFromKey(const ClipObjectKey& key,
                                            CZTSynchroChangeSet* changeSet, bool record) {
  std::wstring code = key.code;
  return UndoableCreateObjectWithSymbol(CZTStringPool::Instance().InternWString(code),
                                        key.classNumber, changeSet, record);
}

// ---------------------------------------------------------------------------
// Free forms

ClipContext* GetClipContext() {
  if (ClipContext* own = GetWorkspaceServices().GetClipContext()) return own;
  static ClipContext context;
  return &context;
}

void ResetClipContext(ClipContext* context) {
  if (context) context->Reset();
}

void StampClipContext(ClipContext* context) {
  if (context) context->Stamp();
}

bool ReadClipContextFromClipboard(ClipContext* context) {
  return context && context->ReadFromClipboard();
}

bool WriteClipContextToClipboard(ClipContext* context, const std::vector<CZTObject*>& objects) {
  return context && context->WriteToClipboard(objects, nullptr);
}

bool IsClipContextFromSameVersion(const ClipContext* context) {
  return context && context->IsFromSameVersion();
}

bool IsFixedObjectId(int32_t id) {
  return (id >= 1 && id <= 10) || id == 13 || (id >= 995000 && id <= 995004);
}

int32_t MapObjectId(const ClipContext* context, int32_t id) {
  return context ? context->MapObjectId(id) : -1;
}
