// Base of every undo record. A record knows how to perform the inverse of one
// edit; the command manager owns it from the moment it is handed over.
#pragma once

#include <cstdint>

class CZTSynchroChangeSet;
class CZTCommandTrace;

class CZTCommand {
 public:
  CZTCommand() = default;
  virtual ~CZTCommand();
  CZTCommand(const CZTCommand&) = delete;
  CZTCommand& operator=(const CZTCommand&) = delete;

  // Performs the stored operation through the undoable edits (record = true,
  // so the inverse lands on the other list). changeSet may be null. Records
  // hold object ids, never pointers: an object that no longer exists makes
  // the record fail. Executing does not change the record.
  virtual bool Execute(CZTSynchroChangeSet* changeSet) = 0;
  virtual bool IsTransaction() const { return false; }
  // What the record counts against the manager's history limits.
  virtual int32_t GetCommandCount() const { return 1; }
  virtual int32_t GetObjectCount() const { return 0; }
  // Completes the line opened by the transaction's prefix with the record's
  // name, then writes its detail lines one level deeper.
  virtual void WriteTrace(CZTCommandTrace& trace) = 0;
  // For the records of operation assignment: the operation and the state
  // the record leaves it in (0 assigned, 1 unassigned); -1 for every other
  // record. The manager keeps one of each per operation and transaction.
  virtual int32_t GetRecordedAssignState(uint32_t& operationID) const {
    (void)operationID;
    return -1;
  }
};
