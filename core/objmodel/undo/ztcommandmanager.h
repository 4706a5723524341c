// The undo and redo history of the open document: records grouped in
// transactions, undone and redone as one, rolled back when they fail, and
// trimmed to fixed limits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/objmodel/undo/undoredolog.h"
#include "core/objmodel/undo/ztcommand.h"
#include "platform/locks.h"

enum TCommandMode : int32_t {
  kCommandMode_Normal = 0,
  kCommandMode_Undoing = 1,
  kCommandMode_Redoing = 2,
  kCommandMode_RollingBack = 3,
};

class CZTCommandManager;

// A group of records undone and redone as one. Its counts include itself
// (one command) and everything it holds, nested transactions included.
class CZTCmd_Transaction : public CZTCommand {
 public:
  CZTCmd_Transaction() = default;
  ~CZTCmd_Transaction() override;

  bool Execute(CZTSynchroChangeSet* changeSet) override;
  bool IsTransaction() const override { return true; }
  int32_t GetCommandCount() const override { return commandCount_; }
  int32_t GetObjectCount() const override { return objectCount_; }
  // The transaction's own trace is written by ExecuteTransaction.
  void WriteTrace(CZTCommandTrace&) override {}

  // Runs the held records from the last to the first inside one new
  // transaction of the manager (the current one when manager is null), so
  // their inverses form one entry on the other side. A record that fails or
  // throws rolls that run back and gives false.
  bool ExecuteTransaction(CZTSynchroChangeSet* changeSet, bool broadcast,
                          CZTCommandManager* manager = nullptr);

  size_t GetSize() const { return commands_.size(); }
  bool IsEmpty() const { return commands_.empty(); }
  CZTCommand* GetAt(size_t index) const { return commands_[index].get(); }

 private:
  friend class CZTCommandManager;

  std::vector<std::unique_ptr<CZTCommand>> commands_;
  int32_t commandCount_ = 1;
  int32_t objectCount_ = 0;
};

class CZTCommandManager {
 public:
  static constexpr int32_t kDefaultMaxCommands = 10000;
  static constexpr int32_t kDefaultMaxObjects = 10000;

  CZTCommandManager();
  virtual ~CZTCommandManager();
  CZTCommandManager(const CZTCommandManager&) = delete;
  CZTCommandManager& operator=(const CZTCommandManager&) = delete;

  // Takes ownership in every case; a refused command is deleted at once.
  // False when it was refused (null, recording off, rollback running, undo
  // given up, duplicate assignment record).
  bool AddCommand(CZTCommand* command);
  // Takes back the newest record: of the innermost open transaction, or the
  // newest entry of the active list. Null when destroy is set or there is
  // nothing to take.
  std::unique_ptr<CZTCommand> RemoveLastCommand(bool destroy);

  // Open and close a transaction on the active side; they nest.
  void BeginTransaction();
  void EndTransaction();
  // Undoes (unrecorded) and discards the innermost open transaction.
  void Rollback();
  bool IsInTransaction() const;
  CZTCmd_Transaction* GetCurrentTransaction() const;

  void Undo(bool allowInsideTransaction = false);
  void Redo(bool allowInsideTransaction = false);
  bool CanUndo(bool allowInsideTransaction = false) const;
  bool CanRedo(bool allowInsideTransaction = false) const;

  void Clear();
  void ClearOrGiveUp();
  void GiveUpCurrentTransaction();
  void ClearIfGivenUp();
  void ClearUndoList();
  void ClearRedoList();

  // 0: the last assignment record of the operation in the current outermost
  // transaction assigns, 1: it unassigns, 2: none.
  int32_t GetOperationAssignState(uint32_t operationID) const;

  // Read-only views for menus, dialogs and tests.
  const std::vector<std::unique_ptr<CZTCommand>>& GetUndoList() const { return undoList_; }
  const std::vector<std::unique_ptr<CZTCommand>>& GetRedoList() const { return redoList_; }
  int32_t GetTotalCommands() const { return totalCommands_; }
  int32_t GetTotalObjects() const { return totalObjects_; }

  // Fields that other code reads or writes directly.
  bool recording = true;
  bool giveUp = false;
  TCommandMode mode = kCommandMode_Normal;
  int32_t maxCommands = kDefaultMaxCommands;
  int32_t maxObjects = kDefaultMaxObjects;
  CZTCommandTrace trace;

 private:
  using CommandList = std::vector<std::unique_ptr<CZTCommand>>;
  using TransactionStack = std::vector<CZTCmd_Transaction*>;

  bool RecordsOnUndoSide() const { return mode == kCommandMode_Normal || mode == kCommandMode_Redoing; }
  TransactionStack* ActiveStack();
  const TransactionStack* ActiveStack() const;
  CommandList* ActiveList();
  void AddToOuterUndoCounts(int32_t commands, int32_t objects);
  void TrimUndoList();
  void ClearUndoListUnlocked();

  CommandList undoList_;
  CommandList redoList_;
  TransactionStack undoStack_;
  TransactionStack redoStack_;
  std::map<uint32_t, int32_t> assignState_;
  int32_t totalCommands_ = 0;
  int32_t totalObjects_ = 0;
  mutable zt::CCriticalSection lock_;
};

// The open document's manager, or null when no document is open. The
// document's workspace installs its manager; a manager that is destroyed
// while installed uninstalls itself.
CZTCommandManager* GetCommandManager();
// Tells the planner that the update after an operation failed (a warning
// box) and logs what was thrown and where.
void ReportUpdateFailure(const wchar_t* where, const char* what);
void SetCommandManager(CZTCommandManager* manager);

// Switch recording off for bulk work and back on at scope exit. saved is
// true when no document is open.
void SuspendCommandRecording(bool& saved);
CZTCommandManager* RestoreCommandRecording(bool saved);
