// Undo records of operation assignment. The assignment logic does not record
// each of its edits; the code that assigns, unassigns or moves an operation
// records one of these instead, and executing one re-creates the former
// state by assigning or unassigning again. The manager keeps at most one
// assign and one unassign record per operation and outermost transaction.
//
// Construction and execution live in scheduling/assign/assignoper*.cpp.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/objmodel/undo/propertysnapshot.h"
#include "core/objmodel/undo/ztcommand.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTBWork;
class CZTCommandManager;
class CZTGGridView;
class CZTObject;
namespace zt {
class CGridCommand;
}

// Collects what an execution touched, so the views can refresh it.
class IZTGModifyActionReporter_Assign {
 public:
  virtual ~IZTGModifyActionReporter_Assign() = default;

  // Empties the five lists.
  void Reset();
  // The work, its use instructions and their resources, its item
  // instructions, the same for every descendant, and last the resources of
  // the resource-lock tasks of the operation's suppliers.
  void Collect(CZTBWork* work);
  // Adds the collected objects to the current change set, with the
  // properties the views show of each kind.
  void Report();

  const std::vector<uint32_t>& GetOperationIDs() const { return operationIDs_; }
  const std::vector<uint32_t>& GetUseInstructionIDs() const { return useInstructionIDs_; }
  const std::vector<CZTObject*>& GetResources() const { return resources_; }
  const std::vector<CZTObject*>& GetInputInstructions() const { return inputInstructions_; }
  const std::vector<CZTObject*>& GetOutputInstructions() const { return outputInstructions_; }

 private:
  void CollectTree(CZTBWork* work);

  std::vector<uint32_t> operationIDs_;
  std::vector<uint32_t> useInstructionIDs_;
  std::vector<CZTObject*> resources_;
  std::vector<CZTObject*> inputInstructions_;
  std::vector<CZTObject*> outputInstructions_;
};

// A child task of an operation as it was: its id and code, its fix flags,
// and for each use instruction with a resource (by code) its id and flags.
struct CZTAssignTaskSnapshot {
  uint32_t taskID = 0;
  InternedString taskCode = nullptr;
  CZTPropertySnapshot taskFixes;
  std::map<std::wstring, std::pair<uint32_t, CZTPropertySnapshot>> useInstructions;
};

class CZTCmd_AssignOper : public CZTCommand, public IZTGModifyActionReporter_Assign {
 public:
  // Where a resource map entry points: the resource and the use
  // instruction's master use instruction (0 without).
  struct ResourceEntry {
    uint32_t resourceID = 0;
    uint32_t masterUseInstructionID = 0;
  };

  // Takes the operation's assignment as it is now.
  explicit CZTCmd_AssignOper(CZTBWork* operation);

  uint32_t GetOperationID() const { return operationID_; }
  // When set, execution does not ask whether the user may edit the objects.
  bool skipRights = false;

  // Assigns the operation again as it was; records an unassign record when
  // that worked. False for a missing operation, one that is assigned now, a
  // start outside the valid times, a refused edit right or no order.
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;
  int32_t GetRecordedAssignState(uint32_t& operationID) const override {
    operationID = operationID_;
    return 0;
  }

  uint32_t GetSelectorMasterID() const { return selectorMasterID_; }
  int32_t GetStartTime() const { return startTime_; }
  int32_t GetSetupTime() const { return setupTime_; }
  int32_t GetProductionTime() const { return productionTime_; }
  int32_t GetTeardownTime() const { return teardownTime_; }
  int32_t GetGroupSetupTime() const { return groupSetupTime_; }
  int32_t GetGroupTeardownTime() const { return groupTeardownTime_; }
  // Keyed by use-instruction code, compared as text.
  const std::map<std::wstring, ResourceEntry>& GetResourceMap() const { return resourceMap_; }
  const std::vector<CZTAssignTaskSnapshot>& GetTaskSnapshots() const { return taskSnapshots_; }

 protected:
  // A record that only carries the operation id (for records that compute
  // their own execution).
  explicit CZTCmd_AssignOper(uint32_t operationID) : operationID_(operationID) {}

 private:
  void RestoreObjectIDs(CZTBWork* work);
  bool Reassign(CZTBWork* work, CZTObject* order);
  bool ReassignOnResource(CZTBWork* work, CZTObject* order, int32_t orderType);
  bool ReassignSingle(CZTBWork* work, CZTObject* order);
  bool ReassignGeneral(CZTBWork* work, CZTObject* order);
  CZTObject* FindFirstTaskResource(CZTBWork* work) const;

  uint32_t operationID_;
  uint32_t selectorMasterID_ = 0;
  int32_t startTime_ = INT_MAX;
  int32_t setupTime_ = INT_MAX;
  int32_t productionTime_ = INT_MAX;
  int32_t teardownTime_ = INT_MAX;
  int32_t groupSetupTime_ = 0;
  int32_t groupTeardownTime_ = 0;
  std::map<std::wstring, ResourceEntry> resourceMap_;
  std::vector<CZTAssignTaskSnapshot> taskSnapshots_;
};

class CZTCmd_UnassignOper : public CZTCommand, public IZTGModifyActionReporter_Assign {
 public:
  explicit CZTCmd_UnassignOper(CZTBWork* operation);

  uint32_t GetOperationID() const { return operationID_; }
  bool skipRights = false;

  // Unassigns the operation (and its assigned group), first recording an
  // assign record of the state it removes. An unassigned operation and an
  // operation group succeed without effect.
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;
  int32_t GetRecordedAssignState(uint32_t& operationID) const override {
    operationID = operationID_;
    return 1;
  }

 protected:
  explicit CZTCmd_UnassignOper(uint32_t operationID) : operationID_(operationID) {}

 private:
  uint32_t operationID_;
};

// Adds both to the manager with rights checks skipped; the second only when
// the first was kept. Either may be null.
bool AddAssignUnassignPair(CZTCommandManager& manager, CZTCmd_AssignOper* assign,
                           CZTCmd_UnassignOper* unassign);

// Puts an operation's tasks back at their former times without a full
// assignment.
class CZTCmd_UpdateSetupAndTeardownOnly : public CZTCommand, public IZTGModifyActionReporter_Assign {
 public:
  // Reads the six times from the operation's cached values (INT_MAX each
  // without a cache).
  explicit CZTCmd_UpdateSetupAndTeardownOnly(CZTBWork* operation);

  uint32_t GetOperationID() const { return operationID_; }
  bool skipRights = false;

  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  int32_t GetProductionStart() const { return productionStart_; }
  int32_t GetProductionEnd() const { return productionEnd_; }
  int32_t GetSetupStart() const { return setupStart_; }
  int32_t GetSetupEnd() const { return setupEnd_; }
  int32_t GetTeardownStart() const { return teardownStart_; }
  int32_t GetTeardownEnd() const { return teardownEnd_; }

 private:
  uint32_t operationID_;
  int32_t productionStart_ = INT_MAX;
  int32_t productionEnd_ = INT_MAX;
  int32_t setupStart_ = INT_MAX;
  int32_t setupEnd_ = INT_MAX;
  int32_t teardownStart_ = INT_MAX;
  int32_t teardownEnd_ = INT_MAX;
};

// A grid view's undo command in the document's history.
class CZTCmd_CGXCommand : public CZTCommand {
 public:
  // Takes ownership of the grid command.
  CZTCmd_CGXCommand(CZTGGridView* view, zt::CGridCommand* command);
  ~CZTCmd_CGXCommand() override;

  // False when the view's settings object is gone; otherwise whether the
  // grid command, run with the type that matches the manager's mode,
  // answered 1.
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  int32_t GetSettingsID() const { return settingsID_; }

 private:
  CZTGGridView* view_;  // not owned
  int32_t settingsID_;
  std::unique_ptr<zt::CGridCommand> command_;
};

// Overrides an operation's user setup, production and teardown times for
// the length of a scope; INT_MAX is written as 0. Leaving the scope puts the
// former values back, a former absence as absence.
class CZTOperationTimeOverride {
 public:
  CZTOperationTimeOverride(CZTBWork* work, int32_t setup, int32_t production, int32_t teardown);
  ~CZTOperationTimeOverride();
  CZTOperationTimeOverride(const CZTOperationTimeOverride&) = delete;
  CZTOperationTimeOverride& operator=(const CZTOperationTimeOverride&) = delete;

  // Restores now; the destructor then does nothing.
  void Close();

 private:
  CZTBWork* work_;
  int32_t savedSetup_ = INT_MAX;
  int32_t savedProduction_ = INT_MAX;
  int32_t savedTeardown_ = INT_MAX;
};
