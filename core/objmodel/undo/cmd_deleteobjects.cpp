#include "core/objmodel/undo/cmd_deleteobjects.h"

#include <string>
#include <unordered_set>

#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/objects/objectlists.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/undoredolog.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

CZTObject* LookupDeletedObject(int32_t objectID) { return LookupRecordedObject(objectID); }


// Each object once, at its last occurrence; nulls go.
void RemoveDuplicatesKeepingLast(std::vector<CZTObject*>& objects) {
  std::unordered_set<CZTObject*> met;
  std::vector<CZTObject*> kept;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (*it != nullptr && met.insert(*it).second) kept.push_back(*it);
  objects.assign(kept.rbegin(), kept.rend());
}
}  // namespace

// ---------------------------------------------------------------------------

CZTCmd_DeleteObjects::CZTCmd_DeleteObjects(const std::vector<CZTObject*>& objects) {
  for (CZTObject* object : objects)
    if (object != nullptr) objectIDs_.push_back(RecordedObjectID(object));
}

CZTCmd_DeleteObjects::~CZTCmd_DeleteObjects() = default;

bool CZTCmd_DeleteObjects::Execute(CZTSynchroChangeSet* changeSet) {
  std::vector<CZTObject*> objects;
  for (int32_t id : objectIDs_)
    if (CZTObject* object = LookupDeletedObject(id)) objects.push_back(object);
  if (objects.empty()) return false;
  UndoableDeleteObjects(objects, changeSet, true);
  return true;
}

void CZTCmd_DeleteObjects::WriteTrace(CZTCommandTrace& trace) {
  trace.WriteLine(L"DeleteObjects (" + std::to_wstring(objectIDs_.size()) + L")");
  trace.IncreaseDepth();
  for (int32_t id : objectIDs_) trace.WriteObject(LookupDeletedObject(id), id, true);
  trace.DecreaseDepth();
}

// ---------------------------------------------------------------------------

CZTCmd_RestoreObjects::CZTCmd_RestoreObjects(const std::vector<CZTObject*>& topObjects, int32_t objectCount)
    : topObjects_(topObjects), objectCount_(objectCount) {}

CZTCmd_RestoreObjects::~CZTCmd_RestoreObjects() {
  if (topObjects_.empty()) return;
  // Discarded unexecuted: the deleted objects finally go. Gathering again
  // gives all of them: the destructors take only children and right pegs,
  // not objects owned through other properties nor the pegs of LeftPeg.
  std::vector<CZTObject*> roots = topObjects_;
  std::vector<CZTObject*> objects;
  if (GetRootObject() != nullptr) CollectObjectsToDelete(roots, objects, nullptr, false, false);
  objects.insert(objects.end(), topObjects_.begin(), topObjects_.end());
  DestroyObjectTrees(objects);
}

bool CZTCmd_RestoreObjects::Execute(CZTSynchroChangeSet* changeSet) {
  if (topObjects_.empty()) return false;
  CZTCommandManager* manager = GetCommandManager();
  // Gathering again gives everything that comes back: the deleted subtrees
  // and their dependents, in gathering order.
  std::vector<CZTObject*> roots = topObjects_;
  std::vector<CZTObject*> restored;
  std::vector<CZTObject*> rootsInOrder;
  CollectObjectsToDelete(roots, restored, &rootsInOrder, false, false);
  if (changeSet != nullptr) changeSet->AddObjects(restored);
  RemoveDuplicatesKeepingLast(rootsInOrder);
  if (manager != nullptr) manager->AddCommand(new CZTCmd_DeleteObjects(rootsInOrder));
  for (CZTObject* object : restored) object->SetStatusFlagDirect(kModified);

  for (CZTObject* object : restored) {
    CZTRestorablePointers* note = GetRestorablePointers(object);
    if (note == nullptr) continue;
    for (const auto& entry : note->GetOwnLinkEntries()) {
      for (int32_t id : entry.objectIDs) {
        if (id == -1) continue;
        if (CZTObject* target = LookupDeletedObject(id)) object->PutPropertyValue(entry.propertyID, CZTValue(target), 0);
      }
    }
  }
  for (CZTObject* object : restored) {
    RestoreIncomingObjectLinks(object, changeSet);
    object->RemovePropertyValueAt(kRestorablePointers, -1, false);
  }
  // The model owns the objects again.
  topObjects_.clear();
  objectCount_ = 0;
  return true;
}

void CZTCmd_RestoreObjects::WriteTrace(CZTCommandTrace& trace) {
  trace.WriteLine(L"RestoreObjects (" + std::to_wstring(topObjects_.size()) + L")");
  trace.IncreaseDepth();
  for (CZTObject* object : topObjects_) trace.WriteObject(object, object->GetObjectID(), true);
  trace.DecreaseDepth();
}

// ---------------------------------------------------------------------------

CZTCmd_SetName::CZTCmd_SetName(int32_t objectID, const CZTValue& code) : objectID_(objectID), code_(code) {}

CZTCmd_SetName::~CZTCmd_SetName() = default;

bool CZTCmd_SetName::Execute(CZTSynchroChangeSet* changeSet) {
  CZTObject* object = LookupDeletedObject(objectID_);
  if (object == nullptr || !CanEditObject(object)) return false;
  UndoableSetName(object, code_.GetSymbol(), changeSet, true);
  return true;
}

void CZTCmd_SetName::WriteTrace(CZTCommandTrace& trace) {
  trace.WriteLine(L"SetName");
  trace.IncreaseDepth();
  trace.WriteObject(LookupDeletedObject(objectID_), objectID_, true);
  trace.WriteStoredValue(code_);
  trace.DecreaseDepth();
}
