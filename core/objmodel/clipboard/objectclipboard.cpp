#include "core/objmodel/clipboard/objectclipboard.h"

#include <exception>
#include <string>

#include "core/objmodel/definitions/classcategories.h"
#include "core/objmodel/clipboard/clipcontext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/archive/serialize2options.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"
#include "platform/clipboard.h"
#include "platform/unicodeconv.h"

namespace {

constexpr int32_t kLogError = 2;
constexpr int32_t kLoadPurposePaste = 1;

CZTObject* Resolve(int32_t id) {
  CZTRootObject* root = GetRootObject();
  return root && id != -1 ? root->LookupObjectFromObjectID(id) : nullptr;
}

std::vector<CZTObject*> ResolveAll(const std::vector<int32_t>& ids) {
  std::vector<CZTObject*> objects;
  for (int32_t id : ids)
    if (CZTObject* object = Resolve(id)) objects.push_back(object);
  return objects;
}

// What one read does, kept apart until it has succeeded: its reports go to a
// private change set, its undo records into a transaction of their own.
// Commit hands the reports on and keeps the transaction; anything else takes
// the whole read back.
class ReadScope {
 public:
  explicit ReadScope(bool undoable) {
    CZTCommandManager* manager = undoable ? GetCommandManager() : nullptr;
    if (manager && manager->recording && manager->mode == kCommandMode_Normal) {
      manager_ = manager;
      manager_->BeginTransaction();
    }
  }
  ~ReadScope() {
    if (!done_) Abort();
  }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

  CZTSynchroChangeSet* ChangeSet() { return &scratch_; }

  void Commit(CZTSynchroChangeSet* target) {
    done_ = true;
    if (manager_) manager_->EndTransaction();
    if (!target) return;
    zt::CriticalSectionGuard guard(scratch_.Lock());
    for (const ObjectIDArray* group : scratch_.GetAddedGroups())
      if (auto objects = ResolveAll(group->objectIDs); !objects.empty())
        target->AddObjects(objects, group->kind);
    for (const PropertyChangeRecord* record : scratch_.GetPropertyChanges()) {
      std::vector<uint16_t> ids;
      for (int32_t id : record->propertyIDs) ids.push_back(static_cast<uint16_t>(id));
      if (auto objects = ResolveAll(record->objectIDs); !objects.empty())
        target->AddPropertyChanges(objects, ids, record->flag);
    }
    for (const ObjectRefreshRecord* record : scratch_.GetRefreshedObjects())
      if (CZTObject* object = Resolve(record->objectID)) target->AddObject(object);
    if (scratch_.IsMarkedChanged()) target->MarkChanged();
  }

  void Abort() {
    done_ = true;
    if (manager_) {
      // Undoes every recorded step of the read, creations included.
      manager_->Rollback();
    }
    // Objects made without undo records are deleted here.
    std::vector<CZTObject*> created;
    {
      zt::CriticalSectionGuard guard(scratch_.Lock());
      for (const ObjectIDArray* group : scratch_.GetAddedGroups())
        for (CZTObject* object : ResolveAll(group->objectIDs))
          if (object->GetStatusFlag() != kDeleted) created.push_back(object);
    }
    if (!created.empty()) UndoableDeleteObjects(created, nullptr, false);
    scratch_.Clear();
  }

 private:
  CZTSynchroChangeSet scratch_;
  CZTCommandManager* manager_ = nullptr;
  bool done_ = false;
};

void ReportReadFailure(const char* where, const std::exception& error) {
  const std::wstring text = zt::Utf8ToWide(error.what());
  Logger::Instance().Print(kLogError, L"*** Exception in %hs: %ls", where, text.c_str());
}

// Steps 5-6 of a paste or transfer: creates the objects and reads their two
// passes. False when a class cannot be created.
bool ReadObjectStream(zt::CArchive& archive, std::vector<CZTObject*>& objects,
                      Serialize2Options& options) {
  int32_t n = 0;
  archive >> n;
  if (n < 0) throw zt::CArchiveException(zt::CArchiveException::badIndex);
  std::vector<uint8_t> flags;
  std::vector<CZTObject*> read;
  for (int32_t i = 0; i < n; ++i) {
    int32_t wholeFlag = 0, classNumber = 0;
    archive >> wholeFlag >> classNumber;
    options.includeChildren = wholeFlag != 0 ? 1 : 0;
    CZTObject* object = UndoableCreateObjectWithSymbol(CZTStringPool::Empty(), classNumber,
                                                       options.changeSet, options.creationMode != 0);
    if (!object) return false;
    object->Serialize2_Type2(archive, nullptr, options);
    flags.push_back(options.includeChildren);
    read.push_back(object);
  }
  for (size_t i = 0; i < read.size(); ++i) {
    options.includeChildren = flags[i];
    read[i]->Serialize2_Type2_ForClip(archive, nullptr, options);
  }
  objects.insert(objects.end(), read.begin(), read.end());
  return n > 0;
}

void RenewLoadContext() {
  if (CZTRootObject* root = GetRootObject()) {
    root->DeleteArchiveVersionInfo();
    root->CreateArchiveVersionInfo(kLoadPurposePaste);
  }
}

void WriteObjectStream(zt::CArchive& archive, const std::vector<CZTObject*>& objects,
                       Serialize2Options& options, bool allWhole) {
  archive << static_cast<int32_t>(objects.size());
  std::vector<uint8_t> flags;
  for (CZTObject* object : objects) {
    const uint8_t whole = allWhole || IsCopiedWithChildren(object) ? 1 : 0;
    flags.push_back(whole);
    options.includeChildren = whole;
    archive << int32_t{whole} << object->GetClassNumber();
    object->Serialize2_Type2(archive, nullptr, options);
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    options.includeChildren = flags[i];
    objects[i]->Serialize2_Type2_ForClip(archive, nullptr, options);
  }
}

}  // namespace

bool IsCopiedWithChildren(const CZTObject* object) {
  if (!object) return false;
  const int32_t n = object->GetClassNumber();
  return n == kZTIDBIO || n == 136 || n == 141 || IsCommandClassID(n, true) ||
         IsViewSettingsClassID(n);
}

bool IsClipboardCopyableClass(int32_t n) {
  switch (n) {
    case 0: case 7: case 8: case 41: case 46: case 47: case 89: case 102: case 129: case 130:
    case 132: case 136: case 137: case 141: case 153: case 155: case 181: case 218: case 231:
    case 265:
      return true;
    default:
      break;
  }
  return (n >= 12 && n <= 17) || (n >= 28 && n <= 37) || (n >= 158 && n <= 160) ||
         (n >= 257 && n <= 259) || (n >= 271 && n <= 274) || IsCommandClassID(n, false);
}

int32_t WriteObjectList(zt::CArchive& archive, const std::vector<CZTObject*>& objects) {
  if (archive.IsLoading() || objects.empty()) return 0;
  for (CZTObject* object : objects)
    if (!object || !IsClipboardCopyableClass(object->GetClassNumber())) return 0;
  // Without its clip context no paste would accept the stream: the copy
  // has failed, whatever else is written.
  if (!GetClipContext()->WriteToClipboard(objects, nullptr)) return 0;
  Serialize2Options options;
  options.includeObjectId = 1;
  options.mapObjectIds = 1;
  options.creationMode = 2;
  WriteObjectStream(archive, objects, options, false);
  return 1;
}

int32_t WriteObjectListToFile(std::vector<uint8_t>& file, const std::vector<CZTObject*>& objects) {
  zt::CArchive archive(zt::CArchive::store);
  const int32_t result = WriteObjectList(archive, objects);
  archive.Close();
  file = result ? archive.TakeBytes() : std::vector<uint8_t>();
  return result;
}

int32_t WriteObjectCells(zt::CArchive& archive, CZTObject* object,
                         const std::vector<uint16_t>* propertyIDs, Serialize2Options& options) {
  if (archive.IsLoading() || !object) return 0;
  options.includeChildren = IsCopiedWithChildren(object) ? 1 : 0;
  object->Serialize2_Type2(archive, propertyIDs, options);
  object->Serialize2_Type2_ForClip(archive, propertyIDs, options);
  return 1;
}

int32_t ReadObjectCells(zt::CArchive& archive, CZTObject* object, Serialize2Options& options) {
  if (archive.IsStoring() || !object) return 0;
  ReadScope scope(options.creationMode != 0);
  CZTSynchroChangeSet* target = options.changeSet;
  options.changeSet = scope.ChangeSet();
  try {
    object->Serialize2_Type2(archive, nullptr, options);
    object->Serialize2_Type2_ForClip(archive, nullptr, options);
  } catch (const std::exception& error) {
    options.changeSet = target;
    ReportReadFailure("ReadObjectCells", error);
    return 0;
  }
  options.changeSet = target;
  scope.Commit(target);
  return 1;
}

int32_t ReadObjectList(zt::CArchive& archive, std::vector<CZTObject*>& objects,
                       CZTSynchroChangeSet* changeSet, bool undoable) {
  if (archive.IsStoring()) return 0;
  RenewLoadContext();
  ClipContext* context = GetClipContext();
  if (!context->ReadFromClipboard() || !context->IsFromSameVersion()) return 0;
  ReadScope scope(undoable);
  Serialize2Options options;
  options.changeSet = scope.ChangeSet();
  options.creationMode = undoable ? 2 : 0;
  options.includeObjectId = 1;
  options.mapObjectIds = 1;
  std::vector<CZTObject*> read;
  try {
    if (!ReadObjectStream(archive, read, options)) return 0;
  } catch (const std::exception& error) {
    ReportReadFailure("ReadObjectList", error);
    return 0;
  }
  scope.Commit(changeSet);
  objects.insert(objects.end(), read.begin(), read.end());
  return 1;
}

int32_t PasteObjectListFromFile(const std::vector<uint8_t>& file, std::vector<CZTObject*>& objects,
                                CZTSynchroChangeSet* changeSet, bool undoable) {
  zt::CArchive archive(zt::CArchive::load, file);
  // New objects are announced to the data server by its client, which this
  // build does not have.
  return ReadObjectList(archive, objects, changeSet, undoable);
}

int32_t WriteObjectTransfer(zt::CArchive& archive, const std::vector<CZTObject*>& objects,
                            const std::vector<CZTObject*>& objectSet) {
  if (archive.IsLoading()) return 0;
  for (CZTObject* object : objects)
    if (!object) return 0;  // a missing entry would leave a stream no reader can follow
  GetClipContext()->Reset();
  Serialize2Options options;
  options.includeChildren = 1;
  options.includeObjectId = 1;
  options.mapObjectIds = 1;
  options.transferMode = 1;
  options.changeSet = nullptr;
  options.creationMode = 0;
  options.objectSet.insert(objectSet.begin(), objectSet.end());
  WriteObjectStream(archive, objects, options, true);
  return 1;
}

int32_t ReadObjectTransfer(zt::CArchive& archive, std::vector<CZTObject*>& objects,
                           std::unordered_map<int32_t, ObjectPathRef>& references) {
  if (archive.IsStoring()) return 0;
  RenewLoadContext();
  ClipContext* context = GetClipContext();
  context->Reset();
  context->processId = 0;  // counts as coming from another process
  ReadScope scope(false);
  Serialize2Options options;
  options.changeSet = scope.ChangeSet();
  options.creationMode = 0;
  options.includeObjectId = 1;
  options.mapObjectIds = 1;
  options.transferMode = 1;
  std::vector<CZTObject*> read;
  try {
    if (!ReadObjectStream(archive, read, options)) return 0;
  } catch (const std::exception& error) {
    ReportReadFailure("ReadObjectTransfer", error);
    return 0;
  }
  scope.Commit(nullptr);
  objects.insert(objects.end(), read.begin(), read.end());
  references = std::move(options.pathRefs);
  return 1;
}

int32_t ReadObjectTransferFromFile(const std::vector<uint8_t>& file,
                                   std::vector<CZTObject*>& objects,
                                   std::unordered_map<int32_t, ObjectPathRef>& references) {
  zt::CArchive archive(zt::CArchive::load, file);
  return ReadObjectTransfer(archive, objects, references);
}

std::optional<std::vector<uint8_t>> OpenClipboardFile(const wchar_t* format) {
  if (!format) return std::nullopt;
  std::vector<uint8_t> data;
  if (!zt::GetClipboardData(zt::RegisterClipboardFormat(format), data)) return std::nullopt;
  return data;
}

bool PutFileOnClipboard(void* /*owner*/, const wchar_t* format, std::vector<uint8_t>& file) {
  if (!format || file.empty()) return false;
  return zt::SetClipboardData(zt::RegisterClipboardFormat(format), std::move(file));
}
