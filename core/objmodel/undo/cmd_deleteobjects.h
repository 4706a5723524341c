// Undo records of object life: deleting what an undo restored or a creation
// made, restoring what a recorded deletion keeps, and giving an object back
// its former code.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/undo/ztcommand.h"
#include "core/objmodel/values/ztvalue.h"

class CZTObject;

// Deletes its objects again, with recording (which makes a restore record).
class CZTCmd_DeleteObjects : public CZTCommand {
 public:
  // Keeps the ids of the non-null objects, in order.
  explicit CZTCmd_DeleteObjects(const std::vector<CZTObject*>& objects);
  ~CZTCmd_DeleteObjects() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  const std::vector<int32_t>& GetObjectIDs() const { return objectIDs_; }

 private:
  std::vector<int32_t> objectIDs_;
};

// Owns the top objects of a recorded deletion (and through them their
// descendants) until it restores them; discarded unexecuted, it destroys them.
class CZTCmd_RestoreObjects : public CZTCommand {
 public:
  CZTCmd_RestoreObjects(const std::vector<CZTObject*>& topObjects, int32_t objectCount);
  ~CZTCmd_RestoreObjects() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  int32_t GetObjectCount() const override { return objectCount_; }
  void WriteTrace(CZTCommandTrace& trace) override;

  const std::vector<CZTObject*>& GetTopObjects() const { return topObjects_; }

 private:
  std::vector<CZTObject*> topObjects_;
  int32_t objectCount_;
};

// Gives an object back its former code.
class CZTCmd_SetName : public CZTCommand {
 public:
  CZTCmd_SetName(int32_t objectID, const CZTValue& code);
  ~CZTCmd_SetName() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

 private:
  int32_t objectID_;
  CZTValue code_;  // Symbol
};
