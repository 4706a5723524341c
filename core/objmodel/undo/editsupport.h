// Helpers shared by the undoable edits and their undo records: the
// definition-checked reads the edits rely on, and the precise take-back of a
// record after a failed change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CZTCommand;
class CZTCommandManager;
class CZTObject;
class CZTPropertyDef;
class CZTSynchroChangeSet;
class CZTValue;

namespace zt_edit {

// The definition of an id (the active project's, then the root's); null for
// 0xFFFF, an unknown id or a definition marked deleted.
CZTPropertyDef* FindEditPropertyDef(uint32_t propertyID);
// Number of values through the definition (a virtual property's accessor
// counts); 0 for a null object or an unknown property.
int32_t CountValues(CZTObject* object, uint32_t propertyID);
// One value through the definition; with useDefault the definition's default
// answers when nothing was read.
bool ReadValue(CZTObject* object, uint32_t propertyID, CZTValue& value, int32_t position,
               bool useDefault);
// 1-based position of a value equal to the given one from start on (the last
// match when fromEnd), or -1.
int32_t FindValueIndex(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                       int32_t start, bool fromEnd);
// Hands the record to the manager; the record when it was kept, else null
// (the manager deleted it).
CZTCommand* Record(CZTCommandManager* manager, CZTCommand* command);
// Removes and deletes the record only while it is still the newest one of the
// active side; never touches an earlier record. True when it was removed.
bool TakeBack(CZTCommandManager* manager, const CZTCommand* command);

// Groups the records of an edit that makes several into one undo step when
// no transaction is open; does nothing without recording.
class EditGroup {
 public:
  EditGroup(CZTCommandManager* manager, bool record);
  ~EditGroup();
  EditGroup(const EditGroup&) = delete;
  EditGroup& operator=(const EditGroup&) = delete;

 private:
  CZTCommandManager* opened_ = nullptr;
};

// The inverse records of the steps of one composite edit (a link and its
// inverse side, a child and its parent), kept until all steps succeeded:
// then they go to the manager in order; when a step fails the steps already
// made are reverted (unrecorded) and the records dropped.
class EditJournal {
 public:
  EditJournal() = default;
  ~EditJournal();
  EditJournal(const EditJournal&) = delete;
  EditJournal& operator=(const EditJournal&) = delete;

  void Add(CZTCommand* command);
  void DropLast();
  // Hands the records to the manager when recording, else drops them.
  void Commit(bool record);
  // Runs the records last first with recording suspended.
  void Revert();

 private:
  std::vector<std::unique_ptr<CZTCommand>> commands_;
};

// The edits with their inverse going to a journal instead of the manager;
// nothing is reported to a change set (the composite edit reports once it
// succeeded). A virtual property's accessor records for itself.
bool PutEdit(CZTObject* object, uint32_t propertyID, const CZTValue& value, int32_t position,
             CZTSynchroChangeSet* changeSet, bool record, EditJournal* journal);
bool ModifyEdit(CZTObject* object, uint32_t propertyID, const CZTValue& value, int32_t position,
                CZTSynchroChangeSet* changeSet, bool record, EditJournal* journal);
bool RemoveAtEdit(CZTObject* object, uint32_t propertyID, int32_t position,
                  CZTSynchroChangeSet* changeSet, bool record, EditJournal* journal);

}  // namespace zt_edit
