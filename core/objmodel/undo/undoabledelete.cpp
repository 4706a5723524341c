#include "core/objmodel/undo/undoabledelete.h"

#include <algorithm>
#include <string>

#include "core/objmodel/undo/cmd_deleteobjects.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/objects/objectlists.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/userinterface.h"

namespace {

// An object-valued property's definition, or null.
CZTPropertyDef* LinkDefinition(uint32_t propertyID) {
  CZTPropertyDef* def = zt_edit::FindEditPropertyDef(propertyID);
  return def != nullptr && def->GetValueType() == kValueTypeObject ? def : nullptr;
}

// LeftPeg counts as owning here: pegs go with the object they demand for.
bool IsOwningLink(uint32_t propertyID, const CZTPropertyDef* def) {
  return propertyID == kZTOObject_LeftPeg || (def != nullptr && def->OwnsObjects());
}

uint16_t InverseOf(const CZTPropertyDef* def) {
  return def->HasInverseProperty() ? def->GetInversePropertyID() : kNoPropertyID;
}

CZTObject* ObjectAt(CZTObject* object, uint32_t propertyID, int32_t position) {
  CZTValue value;
  if (!object->GetPropertyValue(propertyID, value, position) || value.GetType() != kValueTypeObject)
    return nullptr;
  return value.GetObject();
}

// The ids first: cutting values changes the store being walked.
std::vector<uint32_t> PropertyIDsOf(const CZTObject* object) {
  std::vector<uint32_t> ids;
  for (int32_t i = 0, n = object->GetPropertyCount(); i < n; ++i) ids.push_back(object->GetPropertyIDAt(i));
  return ids;
}

// Each member of the list once, at its last occurrence in the walked order.
std::vector<CZTObject*> KeepLastOccurrences(const std::vector<CZTObject*>& walked,
                                            const std::unordered_set<CZTObject*>& members) {
  std::vector<CZTObject*> kept;
  std::unordered_set<CZTObject*> met;
  for (auto it = walked.rbegin(); it != walked.rend(); ++it)
    if (*it != nullptr && members.count(*it) != 0 && met.insert(*it).second) kept.push_back(*it);
  std::reverse(kept.begin(), kept.end());
  return kept;
}

// Objects the current user may not change leave the list; nothing happens
// while edit rights are not in force.
void RemoveObjectsWithoutEditRight(std::vector<CZTObject*>& objects) {
  if (!IsEditRightControlActive()) return;
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](CZTObject* o) { return IsEditRightControlledObject(o) && !CanEditObject(o); }),
                objects.end());
}

// The per-object side effect known so far: a surviving owner's child index
// forgets the object. An owner that goes too keeps its index, which still
// holds its children when undo brings both back.
void ApplyDeletionSideEffects(CZTObject* object, const std::unordered_set<CZTObject*>& deleted) {
  CZTObject* owner = object->GetOwner();
  if (owner != nullptr && deleted.count(owner) == 0) owner->RemoveFromChildIndex(object);
}

// Everything a destructor takes with it: the object and, transitively, its
// Child and RightPeg values.
void CollectDestroyedWith(CZTObject* object, std::vector<CZTObject*>& out,
                          std::unordered_set<CZTObject*>& seen) {
  if (object == nullptr || !seen.insert(object).second) return;
  out.push_back(object);
  for (uint32_t id : {uint32_t{kZTOObject_Child}, uint32_t{kZTOObject_RightPeg}})
    for (int32_t k = 1, n = object->GetValueCount(id); k <= n; ++k)
      CollectDestroyedWith(ObjectAt(object, id, k), out, seen);
}

class Progress {
 public:
  explicit Progress(bool on) : on_(on && !zt::IsSilentMode()) {}
  ~Progress() { End(); }
  void Begin(const wchar_t* text, size_t total) {
    if (!on_) return;
    End();
    zt::GetUserInterface()->BeginProgress(text, static_cast<int32_t>(total));
    running_ = true;
    done_ = 0;
  }
  void Step() {
    if (running_) zt::GetUserInterface()->StepProgress(++done_);
  }
  void End() {
    if (running_) zt::GetUserInterface()->EndProgress();
    running_ = false;
  }

 private:
  bool on_;
  bool running_ = false;
  int32_t done_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------

void UnlinkOutgoingObjectLinks(CZTObject* object, ParentChildrenMap* parents, CZTSynchroChangeSet* changeSet,
                               bool includeDeletedTargets, bool keepOwnValues,
                               const std::unordered_set<CZTObject*>* goingToo) {
  if (object == nullptr) return;
  CZTRestorablePointers* note = GetRestorablePointers(object);
  std::vector<uint32_t> cut;
  for (uint32_t id : PropertyIDsOf(object)) {
    if (id == kZTOObject_ClassDef) continue;
    CZTPropertyDef* def = LinkDefinition(id);
    if (def == nullptr || IsOwningLink(id, def)) continue;
    const uint16_t inverse = InverseOf(def);
    if (inverse == kNoPropertyID) continue;
    const bool toMap = id == kZTOObject_Parent && parents != nullptr;
    const int32_t entry = note != nullptr && !toMap ? note->AddIncomingEntry(inverse) : -1;
    std::vector<CZTObject*> targets;
    for (int32_t k = object->GetValueCount(id); k >= 1; --k) {
      CZTObject* target = ObjectAt(object, id, k);
      if (target == nullptr) continue;
      if (!includeDeletedTargets && target->GetStatusFlag() == kDeleted) continue;
      if (IsAboutToBeDeleted(target) || (goingToo != nullptr && goingToo->count(target) != 0)) continue;
      if (toMap) {
        (*parents)[target].insert(object);
        continue;
      }
      const int32_t at = zt_edit::FindValueIndex(target, inverse, CZTValue(object), 1, true);
      if (at < 1) continue;
      if (note != nullptr) note->AddIncomingLink(entry, target, at);
      target->RemovePropertyValueAt(inverse, at, false);
      targets.push_back(target);
    }
    if (!targets.empty()) {
      if (changeSet != nullptr) changeSet->AddPropertyChanges(targets, {inverse});
      cut.push_back(id);
    }
  }
  if (!keepOwnValues)
    for (uint32_t id : cut) object->RemovePropertyValueAt(id, -1, false);
}

void StoreOwnObjectLinksAsIds(CZTObject* object) {
  CZTRestorablePointers* note = GetRestorablePointers(object);
  if (note == nullptr) return;
  std::vector<uint32_t> stored;
  for (uint32_t id : PropertyIDsOf(object)) {
    if (id == kZTOObject_ClassDef) continue;
    CZTPropertyDef* def = LinkDefinition(id);
    if (def == nullptr || IsOwningLink(id, def)) continue;
    const int32_t n = object->GetValueCount(id);
    if (n <= 0) continue;
    const uint16_t inverse = InverseOf(def);
    if (inverse != kNoPropertyID && IsOwningLink(inverse, zt_edit::FindEditPropertyDef(inverse))) {
      // A pointer to an owner that goes too stays as it is.
      CZTValue first;
      if (!object->GetPropertyValue(id, first, 1) || first.GetType() != kValueTypeObject) continue;
      if (first.GetObject() != nullptr && first.GetObject()->GetStatusFlag() == kDeleted) continue;
    }
    const int32_t entry = note->AddOwnLinkEntry(static_cast<uint16_t>(id));
    for (int32_t k = 1; k <= n; ++k) {
      CZTObject* target = ObjectAt(object, id, k);
      note->AppendOwnLinkId(entry, RecordedObjectID(target));
    }
    stored.push_back(id);
  }
  for (uint32_t id : stored) object->RemovePropertyValueAt(id, -1, false);
}

void UndoableUnlinkFromParent(CZTObject* child, bool alsoFromChildList, CZTObject* parent,
                              CZTSynchroChangeSet* changeSet, bool record) {
  if (child == nullptr) return;
  if (parent == nullptr) parent = child->GetParent();
  if (parent == nullptr) return;
  const int32_t up = zt_edit::FindValueIndex(child, kZTOObject_Parent, CZTValue(parent), 1, false);
  if (up >= 1) UndoableRemovePropertyValueAt(child, kZTOObject_Parent, up, changeSet, record);
  if (!alsoFromChildList) return;
  const int32_t down = zt_edit::FindValueIndex(parent, kZTOObject_Child, CZTValue(child), 1, false);
  if (down >= 1) UndoableRemovePropertyValueAt(parent, kZTOObject_Child, down, changeSet, record);
}

void DestroyObjectTrees(const std::vector<CZTObject*>& objects) {
  std::vector<CZTObject*> everything;
  std::unordered_set<CZTObject*> seen;
  std::vector<CZTObject*> roots;
  // A listed object reached from an earlier one goes with it; one reached
  // only from a later one is dropped from the roots afterwards.
  for (CZTObject* object : objects) {
    if (object == nullptr || seen.count(object) != 0) continue;
    roots.push_back(object);
    CollectDestroyedWith(object, everything, seen);
  }
  std::unordered_set<CZTObject*> inner;
  for (CZTObject* root : roots) {
    for (uint32_t id : {uint32_t{kZTOObject_Child}, uint32_t{kZTOObject_RightPeg}})
      for (int32_t k = 1, n = root->GetValueCount(id); k <= n; ++k) {
        std::vector<CZTObject*> below;
        std::unordered_set<CZTObject*> belowSeen;
        CollectDestroyedWith(ObjectAt(root, id, k), below, belowSeen);
        inner.insert(below.begin(), below.end());
      }
  }
  roots.erase(std::remove_if(roots.begin(), roots.end(), [&](CZTObject* o) { return inner.count(o) != 0; }),
              roots.end());
  CZTRootObject* root = GetRootObject();
  const bool wasBeingDestroyed = root != nullptr && root->IsBeingDestroyed();
  if (root != nullptr) {
    root->UnregisterObjects(everything);
    root->SetBeingDestroyed(true);
  }
  for (CZTObject* object : roots) object->PrepareForDeletion();
  for (CZTObject* object : roots) delete object;
  if (root != nullptr) root->SetBeingDestroyed(wasBeingDestroyed);
}

// ---------------------------------------------------------------------------

void UndoableDeleteObject(CZTObject* object, CZTSynchroChangeSet* changeSet, bool record) {
  if (object == nullptr) return;
  UndoableDeleteObjects({object}, changeSet, record);
}

void UndoableDeleteObjects(const std::vector<CZTObject*>& objects, CZTSynchroChangeSet* changeSet, bool record) {
  // 1-2. A deleted object is held by an undo record or a queue already;
  // deleting it again would give it a second owner.
  std::vector<CZTObject*> roots;
  for (CZTObject* object : objects)
    if (object != nullptr && object->GetStatusFlag() != kDeleted) roots.push_back(object);
  if (roots.empty()) return;
  CZTCommandManager* manager = GetCommandManager();
  RemoveObjectsWithoutEditRight(roots);
  if (roots.empty()) return;

  // 3. Gather; the marks stay only on objects deleted for good. The marks
  // are working state, never undo steps of their own.
  std::vector<CZTObject*> reached;
  std::vector<CZTObject*> rootsInOrder;
  CollectObjectsToDelete(roots, reached, &rootsInOrder, !record, false);

  // 4. (Import/export definitions of deleted classes and user link
  // definitions join with their subsystems.)
  RemoveObjectsWithoutEditRight(reached);

  // 5.
  const std::vector<CZTObject*> gatheringOrder = reached;
  std::vector<CZTObject*> tops = roots;
  RemoveOwnedDescendants(tops);
  std::vector<CZTObject*> deletion = reached;
  std::stable_sort(deletion.begin(), deletion.end(),
                   [](CZTObject* x, CZTObject* y) { return x->GetObjectID() < y->GetObjectID(); });
  {
    std::unordered_set<CZTObject*> seen;
    deletion.erase(std::remove_if(deletion.begin(), deletion.end(),
                                  [&](CZTObject* o) { return o == nullptr || !seen.insert(o).second; }),
                   deletion.end());
  }
  const std::unordered_set<CZTObject*> deletionSet(deletion.begin(), deletion.end());
  const auto count = static_cast<int32_t>(deletion.size());

  // 6. Recording needs a manager that will keep the record: a refused
  // restore record would leave the unlinked objects without an owner.
  bool recording = record && manager != nullptr && manager->recording && !manager->giveUp &&
                   manager->mode != kCommandMode_RollingBack;
  if (recording && count > manager->maxObjects) {
    manager->GiveUpCurrentTransaction();
    recording = false;
  }

  // 7.
  for (CZTObject* object : deletion) ApplyDeletionSideEffects(object, deletionSet);

  if (recording) {
    // 8.1
    const std::unordered_set<CZTObject*> topSet(tops.begin(), tops.end());
    tops = KeepLastOccurrences(rootsInOrder, topSet);
    deletion = KeepLastOccurrences(gatheringOrder, deletionSet);
    // 8.2-8.4
    for (CZTObject* object : deletion) object->SetStatusFlagDirect(kDeleted);
    for (auto it = deletion.rbegin(); it != deletion.rend(); ++it) {
      CZTObject* object = *it;
      if (GetRestorablePointers(object) == nullptr) {
        CZTValue note(kValueTypeRestorablePointers, new CZTRestorablePointers());
        object->PutPropertyValueMove(kRestorablePointers, note, 1);
      }
      UnlinkOutgoingObjectLinks(object, nullptr, changeSet, false, true);
    }
    for (auto it = deletion.rbegin(); it != deletion.rend(); ++it) StoreOwnObjectLinksAsIds(*it);
    // 8.5-8.6
    if (changeSet != nullptr) changeSet->AddDeletedObjects(deletion);
    manager->AddCommand(new CZTCmd_RestoreObjects(tops, count));
    return;
  }

  // 9. For good. During a command run the objects wait in the root's queue
  // so that none disappears under the running command.
  CZTRootObject* root = GetRootObject();
  const bool deferred = root != nullptr && root->GetEditMode() == kEditMode_CommandRun;
  if (deferred)
    for (CZTObject* object : deletion) object->SetStatusFlagDirect(kDeleted);
  if (record)
    for (CZTObject* object : deletion) SetAsBool(object, kAboutToPermanentlyDeletedFlag, true, 1, nullptr, false);
  Progress progress(count > 1000);
  progress.Begin(L"Deleting Object Links", deletion.size());
  // 9.5: the id tables let go together with the destruction below.
  // 9.6: (table kinds and the project's order, item and resource
  // containers join with the project tables.)
  ParentChildrenMap parents;
  for (auto it = deletion.rbegin(); it != deletion.rend(); ++it) {
    UnlinkOutgoingObjectLinks(*it, &parents, changeSet, true, false, &deletionSet);
    progress.Step();
  }
  std::vector<CZTObject*> changedParents;
  for (auto& [parent, children] : parents) {
    RemoveChildrenInSet(parent, children);
    changedParents.push_back(parent);
  }
  if (changeSet != nullptr && !changedParents.empty())
    changeSet->AddPropertyChanges(changedParents, {uint16_t{kZTOObject_Child}});

  // The whole list, not only the tops: objects owned through properties
  // other than Child and RightPeg are not taken by their owner's destructor.
  if (deferred) {
    root->QueueObjectsForDeletion(deletion);
    return;
  }
  progress.Begin(L"Deleting Objects", tops.size());
  DestroyObjectTrees(deletion);
}
