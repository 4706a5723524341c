#include "core/objmodel/undo/ztcommandmanager.h"

#include <atomic>
#include <exception>
#include <string>
#include <utility>

#include "core/objmodel/root/appeventflag.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {

// Read by edits on any thread; installed from the user-interface thread.
std::atomic<CZTCommandManager*> g_commandManager{nullptr};

// "The update after the operation failed; please contact the supplier."
constexpr int32_t kMsgUpdateAfterOperationFailed = 13085;

// Sets the root's edit mode for a scope and restores the previous one on
// every way out. Without a document there is nothing to set.
class EditModeScope {
 public:
  explicit EditModeScope(int32_t mode) : root_(GetRootObject()) {
    if (root_) {
      saved_ = root_->GetEditMode();
      root_->SetEditMode(mode);
    }
  }
  ~EditModeScope() {
    if (root_) root_->SetEditMode(saved_);
  }
  EditModeScope(const EditModeScope&) = delete;
  EditModeScope& operator=(const EditModeScope&) = delete;

 private:
  CZTRootObject* root_;
  int32_t saved_ = 0;
};

// Runs a cleanup on scope exit unless dismissed.
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() {
    if (active_) f_();
  }
  void Dismiss() { active_ = false; }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
  bool active_ = true;
};

void ReportRecordException(const char* what) {
  ReportUpdateFailure(L"CZTCmd_Transaction::ExecuteTransaction", what);
}

void BroadcastOpenBatch() {
  if (CZTSynchroBatch* batch = GetSynchroBatch()) batch->Broadcast();
}

}  // namespace

// An update after an operation threw: the planner is told, and the log
// keeps what was thrown and where.
void ReportUpdateFailure(const wchar_t* where, const char* what) {
  Logger::Instance().Print(2, L"*** Exception in %ls: %hs", where, what ? what : "unknown exception");
  zt::GetUserInterface()->MessageBox(zt::LoadLangString(kMsgUpdateAfterOperationFailed), L"",
                                     MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------
// CZTCmd_Transaction

CZTCmd_Transaction::~CZTCmd_Transaction() = default;

bool CZTCmd_Transaction::Execute(CZTSynchroChangeSet* changeSet) {
  return ExecuteTransaction(changeSet, false);
}

bool CZTCmd_Transaction::ExecuteTransaction(CZTSynchroChangeSet* changeSet, bool broadcast,
                                            CZTCommandManager* manager) {
  CZTCommandManager* m = manager ? manager : GetCommandManager();
  if (!m) return false;
  // The records replayed here record their inverses through
  // GetCommandManager: it must answer the manager that replays them.
  CZTCommandManager* const previous = GetCommandManager();
  SetCommandManager(m);
  ScopeExit reinstall([previous] { SetCommandManager(previous); });

  m->BeginTransaction();
  // The inverse transaction is closed on every way out that does not roll it
  // back, so a failure never leaves undo and redo locked out.
  ScopeExit closer([m] { m->EndTransaction(); });

  const int32_t n = static_cast<int32_t>(commands_.size());
  const bool tracing = m->trace.IsEnabled();
  if (tracing) {
    m->trace.WriteTransactionHeader(n);
    m->trace.IncreaseDepth();
  }
  ScopeExit depth([m, tracing] {
    if (tracing) m->trace.DecreaseDepth();
  });

  for (int32_t i = n - 1; i >= 0; --i) {
    CZTCommand* command = commands_[static_cast<size_t>(i)].get();
    bool ok = false;
    try {
      if (tracing) {
        m->trace.WriteCommandPrefix(i);
        command->WriteTrace(m->trace);
      }
      ok = command->Execute(changeSet);
    } catch (const std::exception& e) {
      ReportRecordException(e.what());
    } catch (...) {
      ReportRecordException(nullptr);
    }
    if (!ok) {
      // A record that failed or threw leaves the document half-changed: the
      // part that ran is undone again and the step reports failure.
      closer.Dismiss();
      m->Rollback();
      return false;
    }
  }

  if (broadcast) BroadcastOpenBatch();
  return true;
}

// ---------------------------------------------------------------------------
// CZTCommandManager

CZTCommandManager::CZTCommandManager() = default;

CZTCommandManager::~CZTCommandManager() {
  ClearOrGiveUp();
  CZTCommandManager* self = this;
  g_commandManager.compare_exchange_strong(self, nullptr);
}

CZTCommandManager::TransactionStack* CZTCommandManager::ActiveStack() {
  if (mode == kCommandMode_RollingBack) return nullptr;
  return mode == kCommandMode_Undoing ? &redoStack_ : &undoStack_;
}

const CZTCommandManager::TransactionStack* CZTCommandManager::ActiveStack() const {
  if (mode == kCommandMode_RollingBack) return nullptr;
  return mode == kCommandMode_Undoing ? &redoStack_ : &undoStack_;
}

CZTCommandManager::CommandList* CZTCommandManager::ActiveList() {
  if (mode == kCommandMode_RollingBack) return nullptr;
  return mode == kCommandMode_Undoing ? &redoList_ : &undoList_;
}

CZTCmd_Transaction* CZTCommandManager::GetCurrentTransaction() const {
  const TransactionStack* stack = ActiveStack();
  return stack && !stack->empty() ? stack->back() : nullptr;
}

bool CZTCommandManager::IsInTransaction() const { return GetCurrentTransaction() != nullptr; }

void CZTCommandManager::AddToOuterUndoCounts(int32_t commands, int32_t objects) {
  totalCommands_ += commands;
  totalObjects_ += objects;
  if (undoStack_.size() < 2) return;
  for (size_t i = 0; i + 1 < undoStack_.size(); ++i) {
    undoStack_[i]->commandCount_ += commands;
    undoStack_[i]->objectCount_ += objects;
  }
}

bool CZTCommandManager::AddCommand(CZTCommand* command) {
  zt::CriticalSectionGuard guard(lock_);
  if (!command) return false;
  std::unique_ptr<CZTCommand> owned(command);

  CZTCmd_Transaction* t = GetCurrentTransaction();
  const bool isTransaction = owned->IsTransaction();
  if (giveUp && !isTransaction) return false;
  if (!recording || mode == kCommandMode_RollingBack) return false;

  const bool hadTransaction = t != nullptr;
  bool opened = false;
  if (!t && !isTransaction) {
    BeginTransaction();
    t = GetCurrentTransaction();
    if (!t) return false;
    opened = true;
  }
  ScopeExit closer([this, opened] {
    if (opened) EndTransaction();
  });

  uint32_t operationID = 0;
  const int32_t assignState = owned->GetRecordedAssignState(operationID);
  if (hadTransaction && mode == kCommandMode_Normal && assignState >= 0 &&
      GetOperationAssignState(operationID) == assignState) {
    return false;
  }

  const int32_t commands = owned->GetCommandCount();
  const int32_t objects = owned->GetObjectCount();
  if (RecordsOnUndoSide()) AddToOuterUndoCounts(commands, objects);

  if (t) {
    t->commandCount_ += commands;
    t->objectCount_ += objects;
    t->commands_.push_back(std::move(owned));
    if (assignState >= 0) assignState_[operationID] = assignState;
  } else {
    ActiveList()->push_back(std::move(owned));
  }

  if (mode == kCommandMode_Normal) ClearRedoList();
  return true;
}

std::unique_ptr<CZTCommand> CZTCommandManager::RemoveLastCommand(bool destroy) {
  zt::CriticalSectionGuard guard(lock_);
  std::unique_ptr<CZTCommand> removed;
  if (CZTCmd_Transaction* t = GetCurrentTransaction()) {
    if (t->commands_.empty()) return nullptr;
    removed = std::move(t->commands_.back());
    t->commands_.pop_back();
    t->commandCount_ -= removed->GetCommandCount();
    t->objectCount_ -= removed->GetObjectCount();
  } else {
    CommandList* list = ActiveList();
    if (!list || list->empty()) return nullptr;
    removed = std::move(list->back());
    list->pop_back();
  }
  if (RecordsOnUndoSide()) AddToOuterUndoCounts(-removed->GetCommandCount(), -removed->GetObjectCount());
  if (destroy) return nullptr;
  return removed;
}

void CZTCommandManager::BeginTransaction() {
  zt::CriticalSectionGuard guard(lock_);
  if (!recording || mode == kCommandMode_RollingBack) return;
  if (ActiveStack()->empty()) assignState_.clear();
  auto* transaction = new CZTCmd_Transaction;
  if (!AddCommand(transaction)) return;  // refused and deleted
  ActiveStack()->push_back(transaction);
}

void CZTCommandManager::EndTransaction() {
  zt::CriticalSectionGuard guard(lock_);
  if (!recording || mode == kCommandMode_RollingBack) return;
  TransactionStack* stack = ActiveStack();
  if (!stack->empty()) {
    CZTCmd_Transaction* t = stack->back();
    stack->pop_back();
    if (t->IsEmpty()) {
      // An empty transaction leaves no trace.
      std::unique_ptr<CZTCommand> removed = RemoveLastCommand(false);
    } else if (undoStack_.empty()) {
      TrimUndoList();
    }
  }
  if (stack->empty()) {
    assignState_.clear();
    if (giveUp) Clear();
  }
  if (mode == kCommandMode_Normal) ClearRedoList();
}

void CZTCommandManager::TrimUndoList() {
  if (totalCommands_ <= maxCommands && totalObjects_ <= maxObjects) return;
  size_t dropped = 0;
  while ((totalCommands_ > maxCommands || totalObjects_ > maxObjects) && dropped < undoList_.size()) {
    totalCommands_ -= undoList_[dropped]->GetCommandCount();
    totalObjects_ -= undoList_[dropped]->GetObjectCount();
    ++dropped;
  }
  undoList_.erase(undoList_.begin(), undoList_.begin() + static_cast<std::ptrdiff_t>(dropped));
  if (undoList_.empty()) {
    totalCommands_ = 0;
    totalObjects_ = 0;
  }
}

void CZTCommandManager::Rollback() {
  if (!recording) return;
  if (trace.IsEnabled()) trace.WriteLine(L"ROLLBACK!");
  AppEventFlagSuspender events;
  const TCommandMode saved = mode;

  if (CZTCmd_Transaction* t = GetCurrentTransaction()) {
    mode = kCommandMode_RollingBack;
    {
      ScopeExit restoreMode([this, saved] { mode = saved; });
      if (!giveUp) t->ExecuteTransaction(nullptr, false, this);
    }
    TransactionStack& stack = saved == kCommandMode_Undoing ? redoStack_ : undoStack_;
    if (!stack.empty() && stack.back() == t) stack.pop_back();
    std::unique_ptr<CZTCommand> removed = RemoveLastCommand(false);
  }

  if (mode == kCommandMode_Normal) ClearRedoList();
  if (giveUp && !IsInTransaction()) {
    ClearOrGiveUp();
  } else if (saved == kCommandMode_Undoing) {
    ClearUndoList();
  } else if (saved == kCommandMode_Redoing) {
    ClearRedoList();
  }
}

void CZTCommandManager::Undo(bool allowInsideTransaction) {
  if (IsInTransaction() && !allowInsideTransaction) return;
  if (!recording || mode != kCommandMode_Normal) return;
  CZTCmd_Transaction* open = GetCurrentTransaction();
  if (open && open->IsEmpty()) return;
  if (!open && undoList_.empty()) return;

  EditModeScope editMode(kEditMode_Undo);
  const bool traced = trace.IsEnabled();
  if (traced) {
    trace.WriteLine(L"UNDO");
    trace.IncreaseDepth();
  }
  ScopeExit depth([this, traced] {
    if (traced) trace.DecreaseDepth();
  });
  AppEventFlagSuspender events;

  std::unique_ptr<CZTCommand> entry = RemoveLastCommand(false);
  if (!entry) return;
  mode = kCommandMode_Undoing;
  ScopeExit restoreMode([this] { mode = kCommandMode_Normal; });

  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  if (entry->IsTransaction()) {
    static_cast<CZTCmd_Transaction*>(entry.get())->ExecuteTransaction(changeSet, true, this);
  } else {
    // A single record taken from an open transaction; its result is not
    // looked at, but a throw still undoes its partial inverse.
    BeginTransaction();
    ScopeExit closer([this] { EndTransaction(); });
    try {
      entry->Execute(changeSet);
    } catch (const std::exception& e) {
      ReportRecordException(e.what());
      closer.Dismiss();
      Rollback();
      return;
    } catch (...) {
      ReportRecordException(nullptr);
      closer.Dismiss();
      Rollback();
      return;
    }
    BroadcastOpenBatch();
  }
}

void CZTCommandManager::Redo(bool allowInsideTransaction) {
  if (IsInTransaction() && !allowInsideTransaction) return;
  if (!recording || mode != kCommandMode_Normal) return;
  if (redoList_.empty()) return;

  EditModeScope editMode(kEditMode_Redo);
  const bool traced = trace.IsEnabled();
  if (traced) {
    trace.WriteLine(L"REDO");
    trace.IncreaseDepth();
  }
  ScopeExit depth([this, traced] {
    if (traced) trace.DecreaseDepth();
  });
  AppEventFlagSuspender events;

  mode = kCommandMode_Redoing;
  ScopeExit restoreMode([this] { mode = kCommandMode_Normal; });
  std::unique_ptr<CZTCommand> entry;
  {
    zt::CriticalSectionGuard guard(lock_);
    entry = std::move(redoList_.back());
    redoList_.pop_back();
  }
  CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
  // Every redo entry is a transaction; anything else is only discarded.
  if (entry->IsTransaction())
    static_cast<CZTCmd_Transaction*>(entry.get())->ExecuteTransaction(changeSet, true, this);
}

bool CZTCommandManager::CanUndo(bool allowInsideTransaction) const {
  if (mode != kCommandMode_Normal) return false;
  if (!undoStack_.empty()) return allowInsideTransaction && !undoStack_.back()->IsEmpty();
  return !undoList_.empty();
}

bool CZTCommandManager::CanRedo(bool allowInsideTransaction) const {
  if (mode != kCommandMode_Normal) return false;
  if (!undoStack_.empty() && !allowInsideTransaction) return false;
  return !redoList_.empty();
}

void CZTCommandManager::ClearUndoListUnlocked() {
  undoStack_.clear();
  undoList_.clear();
  totalCommands_ = 0;
  totalObjects_ = 0;
}

void CZTCommandManager::ClearUndoList() {
  zt::CriticalSectionGuard guard(lock_);
  ClearUndoListUnlocked();
}

void CZTCommandManager::ClearRedoList() {
  zt::CriticalSectionGuard guard(lock_);
  redoStack_.clear();
  redoList_.clear();
}

void CZTCommandManager::Clear() {
  zt::CriticalSectionGuard guard(lock_);
  if (trace.IsEnabled()) trace.WriteLine(L"CLEAR COMMAND MANAGER");
  ClearUndoListUnlocked();
  ClearRedoList();
  assignState_.clear();
  mode = kCommandMode_Normal;
  giveUp = false;
}

void CZTCommandManager::GiveUpCurrentTransaction() {
  if (!IsInTransaction()) {
    ClearOrGiveUp();
    return;
  }
  if (trace.IsEnabled()) trace.WriteLine(L"GIVE UP SUPPORTING UNDO FOR CURRENT TRANSACTION");
  giveUp = true;
}

void CZTCommandManager::ClearOrGiveUp() {
  zt::CriticalSectionGuard guard(lock_);
  if (IsInTransaction())
    GiveUpCurrentTransaction();
  else
    Clear();
}

void CZTCommandManager::ClearIfGivenUp() {
  if (giveUp) Clear();
}

int32_t CZTCommandManager::GetOperationAssignState(uint32_t operationID) const {
  auto it = assignState_.find(operationID);
  return it == assignState_.end() ? 2 : it->second;
}


// ---------------------------------------------------------------------------
// The open document's manager

CZTCommandManager* GetCommandManager() { return g_commandManager.load(); }

void SetCommandManager(CZTCommandManager* manager) { g_commandManager.store(manager); }

void SuspendCommandRecording(bool& saved) {
  CZTCommandManager* manager = GetCommandManager();
  saved = manager ? manager->recording : true;
  if (manager) manager->recording = false;
}

CZTCommandManager* RestoreCommandRecording(bool saved) {
  CZTCommandManager* manager = GetCommandManager();
  if (manager) manager->recording = saved;
  return manager;
}
