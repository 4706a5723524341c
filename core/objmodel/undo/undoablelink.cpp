// Object creation, child links and object links: structural edits built on
// the property edits, keeping the inverse sides in step.
#include <algorithm>
#include <memory>

#include "core/objmodel/undo/cmd_deleteobjects.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

using namespace zt_edit;

// Data-server reports of new objects are made once a data-server client
// exists; none can be open in this build.

namespace {

// The object's own lock, only in multi-thread mode and when asked.
class OptionalObjectLock {
 public:
  OptionalObjectLock(CZTObject* object, bool wanted) {
    if (object != nullptr && wanted && IsMultiThreadMode()) {
      guard_ = std::make_unique<zt::CriticalSectionGuard>(object->GetLock());
    }
  }

 private:
  std::unique_ptr<zt::CriticalSectionGuard> guard_;
};

uint16_t LinkInverseOf(const CZTPropertyDef* def) {
  return def->HasInverseProperty() ? def->GetInversePropertyID() : kNoPropertyID;
}

void ReportLinkChange(CZTSynchroChangeSet* changeSet, CZTObject* object, uint32_t propertyID) {
  if (changeSet != nullptr && object != nullptr) changeSet->AddObjectAction(object, static_cast<uint16_t>(propertyID));
}

// Reports and records a creation; a failed creation (null) is neither.
CZTObject* FinishCreation(CZTObject* object, CZTSynchroChangeSet* changeSet, bool record) {
  if (object == nullptr) return nullptr;
  if (changeSet != nullptr) changeSet->AddObjects({object});
  if (record) {
    if (CZTCommandManager* manager = GetCommandManager()) manager->AddCommand(new CZTCmd_DeleteObjects({object}));
  }
  return object;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

CZTObject* UndoableCreateObject(const wchar_t* code, int32_t classNumber, CZTSynchroChangeSet* changeSet,
                                bool record) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return nullptr;
  return FinishCreation(root->CreateObject(code, classNumber, true, true), changeSet, record);
}

CZTObject* UndoableCreateObjectWithSymbol(InternedString code, int32_t classNumber,
                                          CZTSynchroChangeSet* changeSet, bool record) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || root->GetObjectFactory() == nullptr) return nullptr;
  if (code == nullptr) code = CZTStringPool::Empty();
  CZTObject* object = root->GetObjectFactory()->CreateObjectInterned(code, classNumber, true, -1, true);
  return FinishCreation(object, changeSet, record);
}

namespace {

CZTObject* FinishChildCreation(CZTObject* parent, CZTObject* child, CZTSynchroChangeSet* changeSet, bool record) {
  if (child == nullptr) return nullptr;
  if (changeSet != nullptr) {
    changeSet->AddObjects({child});
    changeSet->AddObjectAction(parent, kZTOObject_Child);
  }
  if (record) {
    if (CZTCommandManager* manager = GetCommandManager()) manager->AddCommand(new CZTCmd_DeleteObjects({child}));
  }
  return child;
}

}  // namespace

CZTObject* UndoableCreateChildObject(CZTObject* parent, const wchar_t* code, int32_t position,
                                     int32_t classNumber, CZTSynchroChangeSet* changeSet, bool record) {
  if (parent == nullptr) return nullptr;
  CZTObject* child = parent->CreateChildOfClass(code, position, classNumber, true, true);
  return FinishChildCreation(parent, child, changeSet, record);
}

CZTObject* UndoableCreateChildObjectWithSymbol(CZTObject* parent, InternedString code, int32_t position,
                                               int32_t classNumber, CZTSynchroChangeSet* changeSet,
                                               bool record) {
  if (parent == nullptr) return nullptr;
  if (code == nullptr) code = CZTStringPool::Empty();
  CZTObject* child = parent->CreateChildOfClassInterned(code, position, classNumber, true, true);
  return FinishChildCreation(parent, child, changeSet, record);
}

// ---------------------------------------------------------------------------
// Child links

bool UndoableAddChild(CZTObject* parent, CZTObject* child, int32_t position, CZTSynchroChangeSet* changeSet,
                      bool record) {
  if (parent == nullptr || child == nullptr) return false;
  EditJournal journal;
  if (!PutEdit(parent, kZTOObject_Child, CZTValue(child), position, nullptr, record, &journal)) return false;
  if (!PutEdit(child, kZTOObject_Parent, CZTValue(parent), 0, nullptr, record, &journal)) {
    journal.Revert();
    return false;
  }
  {
    EditGroup group(record ? GetCommandManager() : nullptr, record);
    journal.Commit(record);
  }
  ReportLinkChange(changeSet, parent, kZTOObject_Child);
  ReportLinkChange(changeSet, child, kZTOObject_Parent);
  return true;
}

CZTObject* GetLinkedObject(CZTObject* object, uint32_t propertyID, int32_t position) {
  if (object == nullptr) return nullptr;
  CZTValue value;
  if (!ReadValue(object, propertyID, value, position, false) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

// ---------------------------------------------------------------------------
// Object links

bool UndoableAddObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* target, int32_t position,
                           CZTSynchroChangeSet* changeSet, bool record, bool lockTarget) {
  if (object == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  const uint16_t inverse = LinkInverseOf(def);
  EditJournal journal;
  if (!PutEdit(object, propertyID, CZTValue(target), position, nullptr, record, &journal)) return false;
  if (target != nullptr && inverse != kNoPropertyID) {
    bool linked = false;
    {
      OptionalObjectLock lock(target, lockTarget);
      linked = PutEdit(target, inverse, CZTValue(object), 0, nullptr, record, &journal);
    }
    if (!linked) {
      journal.Revert();
      return false;
    }
  }
  {
    EditGroup group(record ? GetCommandManager() : nullptr, record);
    journal.Commit(record);
  }
  ReportLinkChange(changeSet, object, propertyID);
  if (target != nullptr && inverse != kNoPropertyID) ReportLinkChange(changeSet, target, inverse);
  return true;
}

bool UndoableSetObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* newTarget, int32_t position,
                           CZTSynchroChangeSet* changeSet, bool record, bool lockTargets) {
  if (object == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  const uint16_t inverse = LinkInverseOf(def);
  EditJournal journal;
  CZTObject* oldTarget = nullptr;
  if (inverse != kNoPropertyID) {
    CZTValue current;
    if (ReadValue(object, propertyID, current, position, false) && current.GetType() == kValueTypeObject)
      oldTarget = current.GetObject();
    if (oldTarget != nullptr) {
      if (oldTarget == newTarget) return true;
      OptionalObjectLock lock(oldTarget, lockTargets);
      const int32_t at = FindValueIndex(oldTarget, inverse, CZTValue(object), 1, false);
      if (at < 1 || !RemoveAtEdit(oldTarget, inverse, at, nullptr, record, &journal)) return false;
    }
  }
  if (!ModifyEdit(object, propertyID, CZTValue(newTarget), position, nullptr, record, &journal)) {
    journal.Revert();
    return false;
  }
  if (newTarget != nullptr && inverse != kNoPropertyID) {
    bool linked = false;
    {
      OptionalObjectLock lock(newTarget, lockTargets);
      linked = PutEdit(newTarget, inverse, CZTValue(object), 0, nullptr, record, &journal);
    }
    if (!linked) {
      journal.Revert();
      return false;
    }
  }
  {
    EditGroup group(record ? GetCommandManager() : nullptr, record);
    journal.Commit(record);
  }
  if (oldTarget != nullptr) ReportLinkChange(changeSet, oldTarget, inverse);
  ReportLinkChange(changeSet, object, propertyID);
  if (newTarget != nullptr && inverse != kNoPropertyID) ReportLinkChange(changeSet, newTarget, inverse);
  return true;
}

bool UndoableSetOrAddObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* newTarget, int32_t position,
                                CZTSynchroChangeSet* changeSet, bool record, bool lockTargets) {
  if (position != 0 && position <= CountValues(object, propertyID))
    return UndoableSetObjectLink(object, propertyID, newTarget, position, changeSet, record, lockTargets);
  return UndoableAddObjectLink(object, propertyID, newTarget, position, changeSet, record, lockTargets);
}

bool UndoableRemoveObjectLink(CZTObject* object, uint32_t propertyID, int32_t position,
                              CZTSynchroChangeSet* changeSet, bool record, bool lockTargets) {
  if (position == -1) return UndoableRemoveAllObjectLinks(object, propertyID, changeSet, record, lockTargets);
  if (object == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  const uint16_t inverse = LinkInverseOf(def);
  EditJournal journal;
  CZTObject* target = inverse != kNoPropertyID ? GetLinkedObject(object, propertyID, position) : nullptr;
  bool inverseCut = false;
  if (target != nullptr) {
    OptionalObjectLock lock(target, lockTargets);
    const int32_t at = FindValueIndex(target, inverse, CZTValue(object), 1, false);
    if (at >= 1) inverseCut = RemoveAtEdit(target, inverse, at, nullptr, record, &journal);
  }
  if (!RemoveAtEdit(object, propertyID, position, nullptr, record, &journal)) {
    journal.Revert();
    return false;
  }
  {
    EditGroup group(record ? GetCommandManager() : nullptr, record);
    journal.Commit(record);
  }
  if (inverseCut) ReportLinkChange(changeSet, target, inverse);
  ReportLinkChange(changeSet, object, propertyID);
  return true;
}

bool UndoableRemoveAllObjectLinks(CZTObject* object, uint32_t propertyID, CZTSynchroChangeSet* changeSet,
                                  bool record, bool lockTargets) {
  if (object == nullptr) return false;
  EditGroup group(record ? GetCommandManager() : nullptr, record);
  for (int32_t position = CountValues(object, propertyID); position >= 1; --position) {
    if (!UndoableRemoveObjectLink(object, propertyID, position, changeSet, record, lockTargets)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Moving links within a holder

namespace {

// The holder's property that lists objects of this kind: the inverse of the
// objects' shared owner property. 0xFFFF when none or when they differ.
uint32_t FindHolderPropertyForObjects(const std::vector<CZTObject*>& objects, CZTObject* holder) {
  uint32_t found = kNoPropertyID;
  for (CZTObject* object : objects) {
    uint32_t property = kNoPropertyID;
    for (int32_t i = 0; i < holder->GetPropertyCount() && property == kNoPropertyID; ++i) {
      const uint32_t id = holder->GetPropertyIDAt(i);
      CZTPropertyDef* def = FindEditPropertyDef(id);
      if (def == nullptr || def->GetValueType() != kValueTypeObject || !def->HasInverseProperty()) continue;
      if (FindValueIndex(holder, id, CZTValue(object), 1, false) >= 1) property = id;
    }
    if (property == kNoPropertyID || (found != kNoPropertyID && found != property)) return kNoPropertyID;
    found = property;
  }
  return found;
}

}  // namespace

bool UndoableMoveObjectLinks(const std::vector<CZTObject*>& objects, CZTObject* holder, int32_t position,
                             CZTSynchroChangeSet* changeSet, bool record) {
  if (objects.empty() || holder == nullptr) return false;
  for (CZTObject* object : objects)
    if (object == nullptr) return false;
  CZTObject* owner = objects.front()->GetOwner();
  if (owner == nullptr || !CanEditObject(owner) || !CanEditObject(holder)) return false;
  const uint32_t property = FindHolderPropertyForObjects(objects, holder);
  if (property == kNoPropertyID) return false;
  CZTPropertyDef* def = FindEditPropertyDef(property);
  if (def == nullptr || !def->HasInverseProperty()) return false;
  const uint16_t inverse = def->GetInversePropertyID();
  EditGroup group(record ? GetCommandManager() : nullptr, record);
  for (CZTObject* object : objects) {
    const int32_t at = FindValueIndex(object, inverse, CZTValue(holder), 1, true);
    if (!UndoableRemoveObjectLink(object, inverse, at >= 1 ? at : -1, changeSet, record, false)) return false;
  }
  int32_t p = std::min(position, CountValues(holder, property) + 1);
  for (CZTObject* object : objects) {
    if (!UndoableAddObjectLink(holder, property, object, p, changeSet, record, false)) return false;
    ++p;
  }
  return true;
}

bool UndoableMoveObjectLink(CZTObject* object, CZTObject* holder, int32_t position, CZTSynchroChangeSet* changeSet,
                            bool record) {
  if (object == nullptr || holder == nullptr) return false;
  return UndoableMoveObjectLinks({object}, holder, position, changeSet, record);
}

bool SetSingleObjectLinkDirect(CZTObject* object, uint32_t propertyID, CZTObject* target,
                               uint32_t inversePropertyID) {
  if (object == nullptr) return false;
  CZTValue first;
  CZTObject* old = nullptr;
  if (ReadValue(object, propertyID, first, 1, true) && first.GetType() == kValueTypeObject) old = first.GetObject();
  if (old == target) return true;
  if (target == nullptr) {
    if (old != nullptr) old->RemovePropertyValue(inversePropertyID, CZTValue(object), true);
    return object->RemovePropertyValueAt(propertyID, -1, false);
  }
  // The forward edit goes first: when it is refused, neither inverse side may
  // change, or the old target would lose and the new one gain half a link.
  const bool set = object->GetValueCount(propertyID) > 0
                       ? UndoableModifyPropertyValue(object, propertyID, CZTValue(target), 1, nullptr, false)
                       : UndoablePutPropertyValue(object, propertyID, CZTValue(target), 1, nullptr, false);
  if (!set) return false;
  if (old != nullptr) old->RemovePropertyValue(inversePropertyID, CZTValue(object), true);
  return target->PutPropertyValue(inversePropertyID, CZTValue(object), 0);
}
