// The undoable property edits.
#include "core/objmodel/undo/undoableedit.h"

#include <functional>

#include <memory>

#include "core/objmodel/undo/cmd_deleteobjects.h"
#include "core/objmodel/undo/cmd_propertyedit.h"
#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/indexedspecnames.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

using namespace zt_edit;

// ---------------------------------------------------------------------------
// Support

namespace zt_edit {

CZTPropertyDef* FindEditPropertyDef(uint32_t propertyID) {
  if (propertyID >= kNoPropertyID) return nullptr;
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  if (def == nullptr || def->GetStatusFlag() == kDeleted) return nullptr;
  return def;
}

int32_t CountValues(CZTObject* object, uint32_t propertyID) {
  if (object == nullptr) return 0;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return 0;
  if (CZTVirtualProperty* accessor = def->GetAccessor()) return accessor->GetValueCount(object);
  return object->GetValueCount(propertyID);
}

bool ReadValue(CZTObject* object, uint32_t propertyID, CZTValue& value, int32_t position,
               bool useDefault) {
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  bool read = false;
  if (object != nullptr) {
    if (CZTVirtualProperty* accessor = def->GetAccessor())
      read = accessor->GetValue(object, value, position);
    else
      read = object->GetPropertyValue(propertyID, value, position);
  }
  if (!read && useDefault) {
    if (const CZTValue* fallback = def->GetDefaultValue()) {
      value.Reset();
      CZTValue::CopyShallowResolved(value, *fallback);
      read = true;
    }
  }
  return read;
}

int32_t FindValueIndex(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                       int32_t start, bool fromEnd) {
  if (object == nullptr) return -1;
  if (start < 1) start = 1;
  CZTValue wanted;
  CZTValue::CopyShallowResolved(wanted, value);
  // A deleted definition still tells how the list is kept.
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def =
      root != nullptr && propertyID < kNoPropertyID ? root->GetPropertyDef(propertyID, true, true) : nullptr;
  if (def != nullptr && def->IsSortedByID() && !def->IsFixedMember()) {
    const int32_t found = object->FindObjectPosition(propertyID, wanted, fromEnd);
    return found >= start ? found : -1;
  }
  const int32_t n = object->GetValueCount(propertyID);
  for (int32_t k = 0; k <= n - start; ++k) {
    const int32_t position = fromEnd ? n - k : start + k;
    CZTValue current;
    if (object->GetPropertyValue(propertyID, current, position) && CZTValue::Equals(current, wanted))
      return position;
  }
  return -1;
}

CZTCommand* Record(CZTCommandManager* manager, CZTCommand* command) {
  if (manager == nullptr) {
    delete command;
    return nullptr;
  }
  return manager->AddCommand(command) ? command : nullptr;
}

bool TakeBack(CZTCommandManager* manager, const CZTCommand* command) {
  if (manager == nullptr || command == nullptr) return false;
  if (CZTCmd_Transaction* open = manager->GetCurrentTransaction()) {
    if (open->IsEmpty() || open->GetAt(open->GetSize() - 1) != command) return false;
  } else {
    // Outside a transaction the manager wrapped the record in one of its own.
    const auto& list =
        manager->mode == kCommandMode_Undoing ? manager->GetRedoList() : manager->GetUndoList();
    if (list.empty()) return false;
    CZTCommand* last = list.back().get();
    if (last != command) {
      if (!last->IsTransaction()) return false;
      auto* wrapper = static_cast<CZTCmd_Transaction*>(last);
      if (wrapper->GetSize() != 1 || wrapper->GetAt(0) != command) return false;
    }
  }
  manager->RemoveLastCommand(true);
  return true;
}

EditJournal::~EditJournal() = default;

void EditJournal::Add(CZTCommand* command) { commands_.emplace_back(command); }

void EditJournal::DropLast() {
  if (!commands_.empty()) commands_.pop_back();
}

void EditJournal::Commit(bool record) {
  CZTCommandManager* manager = record ? GetCommandManager() : nullptr;
  for (auto& command : commands_) {
    if (manager != nullptr) manager->AddCommand(command.release());
  }
  commands_.clear();
}

void EditJournal::Revert() {
  bool saved = false;
  SuspendCommandRecording(saved);
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
    if (!(*it)->Execute(nullptr))
      Logger::Instance().Print(2, L"*** A step of a failed composite edit could not be reverted");
  }
  RestoreCommandRecording(saved);
  commands_.clear();
}

EditGroup::EditGroup(CZTCommandManager* manager, bool record) {
  if (record && manager != nullptr && manager->recording && !manager->IsInTransaction()) {
    manager->BeginTransaction();
    if (manager->IsInTransaction()) opened_ = manager;
  }
}

EditGroup::~EditGroup() {
  if (opened_ != nullptr) opened_->EndTransaction();
}

}  // namespace zt_edit

namespace {

void Report(CZTSynchroChangeSet* changeSet, CZTObject* object, uint32_t propertyID) {
  if (changeSet != nullptr) changeSet->AddObjectAction(object, static_cast<uint16_t>(propertyID));
}

CZTCommandManager* ManagerFor(bool record) { return record ? GetCommandManager() : nullptr; }

// Records the inverse made by `makeInverse` (in the journal, or with the
// manager when recording), applies the edit, and on failure takes back only
// that record.
bool ApplyWithInverse(EditJournal* journal, bool record,
                      const std::function<CZTCommand*()>& makeInverse,
                      const std::function<bool()>& apply) {
  CZTCommandManager* manager = journal != nullptr ? nullptr : ManagerFor(record);
  CZTCommand* recorded = nullptr;
  if (journal != nullptr)
    journal->Add(makeInverse());
  else if (manager != nullptr)
    recorded = Record(manager, makeInverse());
  if (apply()) return true;
  if (journal != nullptr) journal->DropLast();
  TakeBack(manager, recorded);
  return false;
}

// Where an added value lands: a position within the values inserts there;
// 0 means "the last value"; any other position appends after the old values.
int32_t LandedPosition(int32_t position, int32_t countBefore) {
  if (position >= 1 && position <= countBefore) return position;
  return position == 0 ? 0 : countBefore + 1;
}

// The stored value at the position with an object held as id kept in that
// form; false when there is none.
bool ReadStoredValue(CZTObject* object, uint32_t propertyID, int32_t position, CZTValue& out) {
  if (const ValueEntry* entry = object->FindValueEntryConst(propertyID)) {
    if (const CZTValue* cell = entry->GetValueAt(position)) {
      CZTValue::CopyShallow(out, *cell);
      return true;
    }
  }
  return object->GetPropertyValue(propertyID, out, position);
}

}  // namespace

uint32_t ResolvePropertyAlias(const CZTObject* object, uint32_t propertyID) {
  if (propertyID != kObject_CodeDisplayNameOrAlias) return propertyID;
  if (object == nullptr) return kZTOObject_Code;
  return object->RouteDisplayNameOrAlias();
}

// ---------------------------------------------------------------------------
// Put

bool UndoablePutPropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                              int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  return PutEdit(object, propertyID, value, position, changeSet, record, nullptr);
}

bool zt_edit::PutEdit(CZTObject* object, uint32_t propertyID, const CZTValue& value, int32_t position,
                      CZTSynchroChangeSet* changeSet, bool record, EditJournal* journal) {
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (object == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  if (CZTVirtualProperty* accessor = def->GetAccessor())
    return accessor->PutValue(object, value, position, changeSet, record);

  const int32_t countBefore = object->GetValueCount(propertyID);
  if (!object->PutPropertyValue(propertyID, value, position)) return false;
  CZTCommandManager* manager = journal != nullptr ? nullptr : ManagerFor(record);
  if (journal != nullptr || manager != nullptr) {
    CZTCommand* inverse = nullptr;
    if (def->IsSortedByID()) {
      inverse = new CZTCmd_RemovePropertyByValue(object, static_cast<int32_t>(propertyID), value);
    } else {
      // The record names where the value really landed, so an append asked
      // for past the end is undone at its true position.
      inverse = new CZTCmd_RemoveProperty(RecordedObjectID(object), static_cast<int32_t>(propertyID),
                                          LandedPosition(position, countBefore));
    }
    if (journal != nullptr)
      journal->Add(inverse);
    else
      manager->AddCommand(inverse);
  }
  Report(changeSet, object, propertyID);
  return true;
}

bool UndoablePutPropertyValueCopy(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                  int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  CZTValue resolved;
  CZTValue::CopyShallowResolved(resolved, value);
  return UndoablePutPropertyValue(object, propertyID, resolved, position, changeSet, record);
}

bool UndoablePutPropertyValueMove(CZTObject* object, uint32_t propertyID, CZTValue& value,
                                  int32_t /*position*/, CZTSynchroChangeSet* changeSet, bool record) {
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (object == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  if (CZTVirtualProperty* accessor = def->GetAccessor()) {
    CZTValue resolved;
    CZTValue::CopyShallowResolved(resolved, value);
    return accessor->PutValue(object, resolved, 0, changeSet, record);
  }
  CZTObject* referred = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
  if (!object->PutPropertyValueMoveResolving(propertyID, value, 0)) return false;
  if (CZTCommandManager* manager = ManagerFor(record)) {
    if (def->IsSortedByID())
      manager->AddCommand(new CZTCmd_RemovePropertyByValue(object, static_cast<int32_t>(propertyID), CZTValue(referred)));
    else
      manager->AddCommand(new CZTCmd_RemoveProperty(RecordedObjectID(object), static_cast<int32_t>(propertyID), 0));
  }
  Report(changeSet, object, propertyID);
  return true;
}

bool UndoablePutPropertyValues(CZTObject* object, uint32_t propertyID,
                               const std::vector<CZTValue>& values, int32_t position,
                               CZTSynchroChangeSet* changeSet, bool record) {
  if (values.empty()) return false;
  EditGroup group(ManagerFor(record), record);
  for (const CZTValue& value : values) {
    if (!UndoablePutPropertyValue(object, propertyID, value, position, changeSet, record)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Modify

bool UndoableModifyPropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                 int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  return ModifyEdit(object, propertyID, value, position, changeSet, record, nullptr);
}

bool zt_edit::ModifyEdit(CZTObject* object, uint32_t propertyID, const CZTValue& value, int32_t position,
                         CZTSynchroChangeSet* changeSet, bool record, EditJournal* journal) {
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (object == nullptr) return false;
  if (position > CountValues(object, propertyID)) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  if (CZTVirtualProperty* accessor = def->GetAccessor())
    return accessor->ModifyValue(object, value, position, changeSet, record);

  const bool done = ApplyWithInverse(
      journal, record,
      [&]() -> CZTCommand* {
        CZTValue old;
        if (!object->GetPropertyValue(propertyID, old, position)) old = CZTValue();
        return new CZTCmd_ModifyProperty(RecordedObjectID(object), static_cast<int32_t>(propertyID),
                                         old, position);
      },
      [&] { return object->ModifyPropertyValue(propertyID, value, position); });
  if (done) Report(changeSet, object, propertyID);
  return done;
}

bool UndoableModifyPropertyValueCopy(CZTObject* object, uint32_t propertyID,
                                     const CZTValue& value, int32_t position,
                                     CZTSynchroChangeSet* changeSet, bool record) {
  CZTValue resolved;
  CZTValue::CopyShallowResolved(resolved, value);
  return UndoableModifyPropertyValue(object, propertyID, resolved, position, changeSet, record);
}

bool UndoableSetPropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                              int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  // Counted and written on the same property even where 1633 stands for one.
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (position <= 0 || position > GetObjectValueCount(object, propertyID))
    return UndoablePutPropertyValue(object, propertyID, value, position, changeSet, record);
  return UndoableModifyPropertyValue(object, propertyID, value, position, changeSet, record);
}

bool UndoableSetPropertyValueCopy(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                  int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  CZTValue resolved;
  CZTValue::CopyShallowResolved(resolved, value);
  return UndoableSetPropertyValue(object, propertyID, resolved, position, changeSet, record);
}

// ---------------------------------------------------------------------------
// Remove

bool UndoableRemovePropertyValueAt(CZTObject* object, uint32_t propertyID, int32_t position,
                                   CZTSynchroChangeSet* changeSet, bool record) {
  return RemoveAtEdit(object, propertyID, position, changeSet, record, nullptr);
}

bool zt_edit::RemoveAtEdit(CZTObject* object, uint32_t propertyID, int32_t position,
                           CZTSynchroChangeSet* changeSet, bool record, EditJournal* journal) {
  // -1 removes every value: that path records each one so undo restores them.
  if (position == -1 && journal == nullptr)
    return UndoableRemoveAllPropertyValues(object, propertyID, changeSet, record);
  if (position == -1) return false;
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (object == nullptr) return false;
  if (position > CountValues(object, propertyID)) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  if (CZTVirtualProperty* accessor = def->GetAccessor())
    return accessor->RemoveValueAt(object, position, changeSet, record);

  // Nothing at the position: nothing to remove (a record of an empty value
  // would put an empty value back on undo).
  CZTValue old;
  if (!object->GetPropertyValue(propertyID, old, position)) return false;
  const bool done = ApplyWithInverse(
      journal, record,
      [&]() -> CZTCommand* {
        return new CZTCmd_PutProperty(RecordedObjectID(object), static_cast<int32_t>(propertyID), old,
                                      position);
      },
      [&] { return object->RemovePropertyValueAt(propertyID, position, false); });
  if (done) Report(changeSet, object, propertyID);
  return done;
}

bool UndoableRemoveAllPropertyValues(CZTObject* object, uint32_t propertyID,
                                     CZTSynchroChangeSet* changeSet, bool record) {
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (object == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  if (CZTVirtualProperty* accessor = def->GetAccessor())
    return accessor->RemoveAllValues(object, changeSet, record);

  CZTCommandManager* manager = ManagerFor(record);
  const int32_t n = object->GetValueCount(propertyID);
  if (n == 0) return true;
  // One undo step: a transaction runs its records last first, so value 1,
  // recorded last, is put back first and the order comes back.
  EditGroup group(manager, record);
  std::vector<CZTCommand*> recorded;
  if (manager != nullptr) {
    for (int32_t i = n; i >= 1; --i) {
      CZTValue old;
      if (!object->GetPropertyValue(propertyID, old, i)) old = CZTValue();
      if (CZTCommand* kept = Record(manager, new CZTCmd_PutProperty(RecordedObjectID(object), static_cast<int32_t>(propertyID), old, i)))
        recorded.push_back(kept);
    }
  }
  if (!object->RemovePropertyValueAt(propertyID, -1, false)) {
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) TakeBack(manager, *it);
    return false;
  }
  Report(changeSet, object, propertyID);
  return true;
}

bool UndoableRemovePropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                 bool all, CZTSynchroChangeSet* changeSet, bool record) {
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (object == nullptr || FindEditPropertyDef(propertyID) == nullptr) return false;
  if (!all) {
    const int32_t found = FindValueIndex(object, propertyID, value, 1, true);
    return found >= 1 && UndoableRemovePropertyValueAt(object, propertyID, found, changeSet, record);
  }
  EditGroup group(ManagerFor(record), record);
  bool removed = false;
  int32_t start = 1;
  for (;;) {
    const int32_t found = FindValueIndex(object, propertyID, value, start, false);
    if (found < 1 || !UndoableRemovePropertyValueAt(object, propertyID, found, changeSet, record)) break;
    removed = true;
    start = found;
  }
  return removed;
}

// ---------------------------------------------------------------------------
// Replace

bool UndoableReplacePropertyValues(CZTObject* object, uint32_t propertyID,
                                   const std::vector<CZTValue>& values,
                                   CZTSynchroChangeSet* changeSet, bool record) {
  propertyID = ResolvePropertyAlias(object, propertyID);
  if (object == nullptr) return false;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  if (def == nullptr) return false;
  if (CZTVirtualProperty* accessor = def->GetAccessor()) {
    bool result = false;
    for (size_t i = 0; i < values.size(); ++i) {
      CZTValue copy(values[i]);
      result = accessor->PutValue(object, copy, static_cast<int32_t>(i), changeSet, record);
    }
    return result;
  }

  // The old values, kept (ids as ids) for the record and to put them back
  // should a new value be refused.
  const int32_t n = object->GetValueCount(propertyID);
  std::vector<CZTValue> old(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue stored;
    if (ReadStoredValue(object, propertyID, i, stored))
      CZTValue::CloneFrom(old[static_cast<size_t>(i - 1)], stored, stored.IsIdForm());
  }
  CZTCommandManager* manager = ManagerFor(record);
  CZTCommand* recorded = nullptr;
  if (manager != nullptr) {
    auto* bulk = new CZTCmd_ModifyPropertyBulk(RecordedObjectID(object), static_cast<int32_t>(propertyID));
    for (const CZTValue& value : old) bulk->AppendValue(value);
    recorded = Record(manager, bulk);
  }

  object->RemovePropertyValueAt(propertyID, -1, false);
  bool failed = false;
  for (size_t i = 0; i < values.size(); ++i) {
    CZTValue copy(values[i]);
    if (!object->PutPropertyValue(propertyID, copy, static_cast<int32_t>(i) + 1)) failed = true;
  }
  if (failed) {
    // The old list comes back so a refused value loses nothing.
    object->RemovePropertyValueAt(propertyID, -1, false);
    for (size_t i = 0; i < old.size(); ++i)
      object->PutPropertyValueResolving(propertyID, old[i], static_cast<int32_t>(i) + 1);
    TakeBack(manager, recorded);
    return false;
  }
  Report(changeSet, object, propertyID);
  return true;
}

// ---------------------------------------------------------------------------
// Names, display string and alias

void UndoableSetName(CZTObject* object, InternedString code, CZTSynchroChangeSet* changeSet,
                     bool record) {
  if (object == nullptr) return;
  if (code == nullptr) code = CZTStringPool::Empty();
  if (CZTCommandManager* manager = ManagerFor(record))
    manager->AddCommand(new CZTCmd_SetName(RecordedObjectID(object), CZTValue(object->GetCode())));
  object->SetInternedCode(code);
  Report(changeSet, object, kObject_CodeDisplayNameOrAlias);
}

bool UndoableSetDisplayString(CZTObject* object, const wchar_t* text,
                              CZTSynchroChangeSet* changeSet, bool record) {
  if (object == nullptr) return false;
  if (text == nullptr || *text == L'\0')
    return UndoableRemoveAllPropertyValues(object, kDisplayString, changeSet, record);
  CZTValue value(CZTStringPool::Instance().Intern(text));
  if (object->FindValueEntryConst(kDisplayString) != nullptr)
    return UndoableModifyPropertyValue(object, kDisplayString, value, 1, changeSet, record);
  return UndoablePutPropertyValue(object, kDisplayString, value, 1, changeSet, record);
}

bool UndoableSetDisplayAlias(CZTObject* object, const wchar_t* text,
                             CZTSynchroChangeSet* changeSet, bool record) {
  if (object == nullptr) return false;
  if (text == nullptr) text = L"";
  for (const wchar_t* c = text; *c != L'\0'; ++c) {
    if (*c == L'"' || *c == L'\'' || *c == L'\\') return false;
  }
  const InternedString interned = CZTStringPool::Instance().Intern(text);
  // The display name of a numbered spec belongs to the project, so that
  // every definition of the spec shows it.
  if (object->GetClassNumber() == kZTOPropertyDef || dynamic_cast<CZTPropertyDef*>(object) != nullptr) {
    CZTRootObject* root = GetRootObject();
    CZTProjectBase* project = root != nullptr ? root->GetActiveProject() : nullptr;
    int32_t number = 0;
    const int32_t kind =
        project != nullptr ? ParseIndexedSpecPropertyName(dynamic_cast<CZTPropertyDef*>(object), number) : 0;
    if (IsTextSpecAliasKind(kind)) return project->SetSpecAlias(interned, number, changeSet, record);
    if (IsNumSpecAliasKind(kind)) return project->SetNumSpecAlias(interned, number, changeSet, record);
  }
  CZTValue value(interned);
  if (object->GetValueCount(kDisplayAlias) >= 1)
    return UndoableModifyPropertyValue(object, kDisplayAlias, value, 1, changeSet, record);
  return UndoablePutPropertyValue(object, kDisplayAlias, value, 1, changeSet, record);
}
