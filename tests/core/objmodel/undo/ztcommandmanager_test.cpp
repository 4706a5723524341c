#include "core/objmodel/undo/ztcommandmanager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/objmodel/root/appeventflag.h"
#include "scheduling/assign/cmd_assignoper.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/userinterface.h"
#include "tests/support/recordingui.h"

namespace {

// A tiny document: integer cells changed only through Edit, which records
// the inverse like the undoable edits do.
std::map<int, int> g_cells;
std::vector<std::string> g_executed;

class SetCellCmd : public CZTCommand {
 public:
  SetCellCmd(int key, int value) : key_(key), value_(value) {}
  bool Execute(CZTSynchroChangeSet*) override;
  void WriteTrace(CZTCommandTrace& trace) override {
    trace.WriteLine(L"SetCell");
    trace.IncreaseDepth();
    trace.WriteIndex(key_);
    trace.DecreaseDepth();
  }

 private:
  int key_;
  int value_;
};

bool Edit(int key, int value) {
  const int old = g_cells.count(key) ? g_cells[key] : 0;
  g_cells[key] = value;
  if (CZTCommandManager* m = GetCommandManager()) m->AddCommand(new SetCellCmd(key, old));
  return true;
}

bool SetCellCmd::Execute(CZTSynchroChangeSet*) {
  g_executed.push_back("set" + std::to_string(key_));
  return Edit(key_, value_);
}

// Fails or throws when executed; counts as many objects as asked.
class FaultyCmd : public CZTCommand {
 public:
  enum Fault { kFail, kThrow, kNone };
  explicit FaultyCmd(Fault fault, int32_t objects = 0) : fault_(fault), objects_(objects) {}
  bool Execute(CZTSynchroChangeSet*) override {
    if (fault_ == kThrow) throw std::runtime_error("record broke");
    return fault_ == kNone;
  }
  int32_t GetObjectCount() const override { return objects_; }
  void WriteTrace(CZTCommandTrace& trace) override { trace.WriteLine(L"Faulty"); }

 private:
  Fault fault_;
  int32_t objects_;
};

class TestAssign : public CZTCmd_AssignOper {
 public:
  explicit TestAssign(uint32_t id) : CZTCmd_AssignOper(id) {}
  bool Execute(CZTSynchroChangeSet*) override { return true; }
};

class TestUnassign : public CZTCmd_UnassignOper {
 public:
  explicit TestUnassign(uint32_t id) : CZTCmd_UnassignOper(id) {}
  bool Execute(CZTSynchroChangeSet*) override { return true; }
};

class CommandManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_cells.clear();
    g_executed.clear();
    SetCommandManager(&manager);
    ui = std::make_shared<RecordingUI>();
    previousUI = zt::SetUserInterface(ui);
  }
  void TearDown() override {
    zt::SetUserInterface(previousUI);
    SetCommandManager(nullptr);
  }

  static CZTCmd_Transaction* Entry(const std::vector<std::unique_ptr<CZTCommand>>& list, size_t i) {
    return static_cast<CZTCmd_Transaction*>(list[i].get());
  }

  CZTCommandManager manager;
  std::shared_ptr<RecordingUI> ui;
  std::shared_ptr<zt::UserInterface> previousUI;
};

TEST_F(CommandManagerTest, RecordOutsideTransactionBecomesOneCommandTransaction) {
  Edit(1, 10);
  ASSERT_EQ(manager.GetUndoList().size(), 1u);
  EXPECT_TRUE(manager.GetUndoList()[0]->IsTransaction());
  EXPECT_EQ(manager.GetUndoList()[0]->GetCommandCount(), 2);
  EXPECT_EQ(manager.GetTotalCommands(), 2);
  EXPECT_FALSE(manager.IsInTransaction());
  // The base answers of a record that overrides nothing else.
  SetCellCmd plain(1, 1);
  EXPECT_FALSE(plain.IsTransaction());
  EXPECT_EQ(plain.GetCommandCount(), 1);
  EXPECT_EQ(plain.GetObjectCount(), 0);
}

TEST_F(CommandManagerTest, UndoAndRedoReplayATransactionAsOne) {
  manager.BeginTransaction();
  Edit(1, 10);
  Edit(2, 20);
  manager.EndTransaction();
  ASSERT_EQ(manager.GetUndoList().size(), 1u);
  EXPECT_TRUE(manager.CanUndo());
  EXPECT_FALSE(manager.CanRedo());

  manager.Undo();
  EXPECT_EQ(g_cells[1], 0);
  EXPECT_EQ(g_cells[2], 0);
  EXPECT_EQ((std::vector<std::string>{"set2", "set1"}), g_executed);  // last first
  EXPECT_TRUE(manager.GetUndoList().empty());
  ASSERT_EQ(manager.GetRedoList().size(), 1u);
  EXPECT_EQ(manager.GetTotalCommands(), 0);
  EXPECT_EQ(manager.mode, kCommandMode_Normal);

  manager.Redo();
  EXPECT_EQ(g_cells[1], 10);
  EXPECT_EQ(g_cells[2], 20);
  EXPECT_TRUE(manager.GetRedoList().empty());
  ASSERT_EQ(manager.GetUndoList().size(), 1u);
  EXPECT_EQ(Entry(manager.GetUndoList(), 0)->GetSize(), 2u);
  EXPECT_EQ(manager.GetTotalCommands(), 3);

  // A new edit after undo makes redo impossible.
  manager.Undo();
  EXPECT_TRUE(manager.CanRedo());
  Edit(3, 30);
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_TRUE(manager.GetRedoList().empty());
}

TEST_F(CommandManagerTest, NestedTransactionsFormOneEntryUndoneInReverse) {
  manager.BeginTransaction();
  Edit(1, 10);
  manager.BeginTransaction();
  Edit(2, 20);
  Edit(3, 30);
  manager.EndTransaction();
  Edit(4, 40);
  manager.EndTransaction();

  ASSERT_EQ(manager.GetUndoList().size(), 1u);
  // outer 1 + two records + inner (1 + 2)
  EXPECT_EQ(manager.GetUndoList()[0]->GetCommandCount(), 6);
  EXPECT_EQ(manager.GetTotalCommands(), 6);

  manager.Undo();
  EXPECT_EQ((std::vector<std::string>{"set4", "set3", "set2", "set1"}), g_executed);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g_cells[k], 0);
}

TEST_F(CommandManagerTest, EmptyTransactionLeavesNoTraceButClearsRedo) {
  Edit(1, 10);
  manager.Undo();
  ASSERT_EQ(manager.GetRedoList().size(), 1u);
  manager.BeginTransaction();
  manager.BeginTransaction();
  manager.EndTransaction();
  manager.EndTransaction();
  EXPECT_TRUE(manager.GetUndoList().empty());
  EXPECT_TRUE(manager.GetRedoList().empty());
  EXPECT_EQ(manager.GetTotalCommands(), 0);
}

TEST_F(CommandManagerTest, UndoWithAllowInsideTransactionUndoesOnlyTheLastRecord) {
  manager.BeginTransaction();
  Edit(1, 10);
  Edit(2, 20);
  EXPECT_FALSE(manager.CanUndo());
  EXPECT_TRUE(manager.CanUndo(true));
  manager.Undo();  // refused inside a transaction
  EXPECT_EQ(g_cells[2], 20);
  manager.Undo(true);
  EXPECT_EQ(g_cells[1], 10);
  EXPECT_EQ(g_cells[2], 0);
  ASSERT_EQ(manager.GetRedoList().size(), 1u);
  EXPECT_TRUE(manager.GetRedoList()[0]->IsTransaction());
  EXPECT_EQ(manager.GetCurrentTransaction()->GetSize(), 1u);
  manager.EndTransaction();
  ASSERT_EQ(manager.GetUndoList().size(), 1u);
  EXPECT_EQ(manager.GetTotalCommands(), 2);
}

TEST_F(CommandManagerTest, HistoryIsTrimmedToTheCommandAndObjectLimits) {
  // 5,000 one-record entries count exactly 10,000 commands: nothing dropped.
  for (int i = 0; i < 5000; ++i) manager.AddCommand(new FaultyCmd(FaultyCmd::kNone));
  EXPECT_EQ(manager.GetTotalCommands(), 10000);
  EXPECT_EQ(manager.GetUndoList().size(), 5000u);
  CZTCommand* oldest = manager.GetUndoList()[0].get();
  manager.AddCommand(new FaultyCmd(FaultyCmd::kNone));
  EXPECT_EQ(manager.GetTotalCommands(), 10000);
  EXPECT_EQ(manager.GetUndoList().size(), 5000u);
  EXPECT_NE(manager.GetUndoList()[0].get(), oldest);

  // One transaction bigger than the limit is dropped as it closes.
  manager.Clear();
  manager.BeginTransaction();
  for (int i = 0; i < 12000; ++i) manager.AddCommand(new FaultyCmd(FaultyCmd::kNone));
  manager.EndTransaction();
  EXPECT_TRUE(manager.GetUndoList().empty());
  EXPECT_EQ(manager.GetTotalCommands(), 0);
  EXPECT_EQ(manager.GetTotalObjects(), 0);

  // Objects count against their own limit.
  manager.AddCommand(new FaultyCmd(FaultyCmd::kNone, 6000));
  manager.AddCommand(new FaultyCmd(FaultyCmd::kNone, 4000));
  EXPECT_EQ(manager.GetUndoList().size(), 2u);
  EXPECT_EQ(manager.GetTotalObjects(), 10000);
  manager.AddCommand(new FaultyCmd(FaultyCmd::kNone, 1));
  EXPECT_EQ(manager.GetUndoList().size(), 2u);
  EXPECT_EQ(manager.GetTotalObjects(), 4001);
}

// A record that fails or throws halfway through an undo: the part that ran
// is undone again, the history is dropped, and nothing stays locked.
TEST_F(CommandManagerTest, FailingOrThrowingRecordRollsTheStepBack) {
  for (FaultyCmd::Fault fault : {FaultyCmd::kFail, FaultyCmd::kThrow}) {
    SCOPED_TRACE(fault == FaultyCmd::kFail ? "fails" : "throws");
    manager.Clear();
    g_cells.clear();
    ui->boxes.clear();
    manager.BeginTransaction();
    manager.AddCommand(new FaultyCmd(fault));  // runs last on undo
    Edit(1, 10);
    Edit(2, 20);
    manager.EndTransaction();

    manager.Undo();
    EXPECT_EQ(g_cells[1], 10);
    EXPECT_EQ(g_cells[2], 20);
    EXPECT_TRUE(manager.GetUndoList().empty());
    EXPECT_TRUE(manager.GetRedoList().empty());
    EXPECT_FALSE(manager.IsInTransaction());
    EXPECT_EQ(manager.mode, kCommandMode_Normal);
    EXPECT_TRUE(GetAppEventFlag());
    EXPECT_EQ(ui->boxes.size(), fault == FaultyCmd::kThrow ? 1u : 0u);

    // Undo and redo keep working.
    Edit(3, 30);
    manager.Undo();
    EXPECT_EQ(g_cells[3], 0);
    manager.Redo();
    EXPECT_EQ(g_cells[3], 30);
  }
}

TEST_F(CommandManagerTest, ThrowingRecordMakesExecuteTransactionReportFailure) {
  manager.BeginTransaction();
  manager.AddCommand(new FaultyCmd(FaultyCmd::kThrow));
  Edit(5, 50);
  std::unique_ptr<CZTCommand> entry;
  manager.EndTransaction();
  entry = manager.RemoveLastCommand(false);
  ASSERT_TRUE(entry && entry->IsTransaction());
  EXPECT_FALSE(static_cast<CZTCmd_Transaction*>(entry.get())->ExecuteTransaction(nullptr, false, &manager));
  EXPECT_EQ(g_cells[5], 50);  // the cell set back by the first record is restored
  EXPECT_FALSE(manager.IsInTransaction());
}

TEST_F(CommandManagerTest, RollbackUndoesTheInnermostTransactionUnrecorded) {
  Edit(9, 90);
  manager.BeginTransaction();
  Edit(1, 10);
  manager.BeginTransaction();
  Edit(2, 20);
  manager.Rollback();
  EXPECT_EQ(g_cells[2], 0);
  EXPECT_EQ(g_cells[1], 10);
  ASSERT_TRUE(manager.IsInTransaction());  // the outer one stays open
  EXPECT_EQ(manager.GetCurrentTransaction()->GetSize(), 1u);
  manager.EndTransaction();
  EXPECT_EQ(manager.GetUndoList().size(), 2u);
  EXPECT_EQ(manager.GetTotalCommands(), 4);
  EXPECT_EQ(manager.mode, kCommandMode_Normal);
}

TEST_F(CommandManagerTest, GiveUpRefusesRecordsAndClearsWhenTheOutermostCloses) {
  Edit(9, 90);
  manager.BeginTransaction();
  manager.BeginTransaction();
  manager.GiveUpCurrentTransaction();
  EXPECT_TRUE(manager.giveUp);
  EXPECT_FALSE(manager.AddCommand(new FaultyCmd(FaultyCmd::kNone)));
  manager.EndTransaction();
  EXPECT_EQ(manager.GetUndoList().size(), 2u);  // inner close keeps history
  manager.EndTransaction();
  EXPECT_TRUE(manager.GetUndoList().empty());
  EXPECT_TRUE(manager.GetRedoList().empty());
  EXPECT_FALSE(manager.giveUp);

  // Without an open transaction giving up clears at once.
  Edit(1, 10);
  manager.GiveUpCurrentTransaction();
  EXPECT_TRUE(manager.GetUndoList().empty());
  EXPECT_FALSE(manager.giveUp);
}

TEST_F(CommandManagerTest, NothingIsRecordedOrUndoneWhileRecordingIsOff) {
  Edit(1, 10);
  bool saved = false;
  SuspendCommandRecording(saved);
  EXPECT_TRUE(saved);
  EXPECT_FALSE(manager.AddCommand(new FaultyCmd(FaultyCmd::kNone)));
  manager.Undo();
  EXPECT_EQ(g_cells[1], 10);
  EXPECT_EQ(RestoreCommandRecording(saved), &manager);
  manager.Undo();
  EXPECT_EQ(g_cells[1], 0);
  EXPECT_FALSE(manager.AddCommand(nullptr));
}

TEST_F(CommandManagerTest, RemoveLastCommandTakesBackTheNewestRecord) {
  manager.BeginTransaction();
  Edit(1, 10);
  Edit(2, 20);
  EXPECT_EQ(manager.GetTotalCommands(), 3);
  std::unique_ptr<CZTCommand> taken = manager.RemoveLastCommand(false);
  ASSERT_TRUE(taken);
  EXPECT_EQ(manager.GetCurrentTransaction()->GetCommandCount(), 2);
  EXPECT_EQ(manager.GetTotalCommands(), 2);
  EXPECT_EQ(manager.RemoveLastCommand(true), nullptr);
  EXPECT_EQ(manager.GetTotalCommands(), 1);
  EXPECT_EQ(manager.RemoveLastCommand(false), nullptr);  // open transaction is empty
  manager.EndTransaction();
  EXPECT_TRUE(manager.GetUndoList().empty());
  EXPECT_EQ(manager.GetTotalCommands(), 0);
}

TEST_F(CommandManagerTest, DuplicateAssignmentRecordsAreRefusedPerOutermostTransaction) {
  manager.BeginTransaction();
  EXPECT_TRUE(manager.AddCommand(new TestAssign(7)));
  EXPECT_FALSE(manager.AddCommand(new TestAssign(7)));
  EXPECT_TRUE(manager.AddCommand(new TestAssign(8)));
  EXPECT_TRUE(manager.AddCommand(new TestUnassign(7)));
  EXPECT_FALSE(manager.AddCommand(new TestUnassign(7)));
  EXPECT_EQ(manager.GetOperationAssignState(7), 1);
  EXPECT_EQ(manager.GetOperationAssignState(99), 2);
  manager.EndTransaction();
  EXPECT_EQ(manager.GetOperationAssignState(7), 2);

  auto* assign = new TestAssign(3);
  auto* unassign = new TestUnassign(3);
  manager.BeginTransaction();
  EXPECT_TRUE(AddAssignUnassignPair(manager, assign, unassign));
  EXPECT_TRUE(assign->skipRights);
  EXPECT_TRUE(unassign->skipRights);
  // A refused first record drops the second too.
  EXPECT_TRUE(manager.AddCommand(new TestAssign(5)));
  EXPECT_FALSE(AddAssignUnassignPair(manager, new TestAssign(5), new TestUnassign(4)));
  EXPECT_EQ(manager.GetOperationAssignState(4), 2);
  manager.EndTransaction();
}

class EditModeProbe : public CZTCommand {
 public:
  explicit EditModeProbe(std::vector<int32_t>& seen) : seen_(seen) {}
  bool Execute(CZTSynchroChangeSet*) override {
    seen_.push_back(GetRootObject()->GetEditMode());
    GetCommandManager()->AddCommand(new EditModeProbe(seen_));
    return true;
  }
  void WriteTrace(CZTCommandTrace& trace) override { trace.WriteLine(L"Probe"); }

 private:
  std::vector<int32_t>& seen_;
};

TEST_F(CommandManagerTest, UndoAndRedoRunInTheirEditModesAndRestoreThePreviousOne) {
  CZTRootObject* root = CreateRootObject();
  ASSERT_NE(root, nullptr);
  root->SetEditMode(kEditMode_Idle);
  std::vector<int32_t> seen;
  manager.AddCommand(new EditModeProbe(seen));
  manager.Undo();
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);
  manager.Redo();
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);
  EXPECT_EQ((std::vector<int32_t>{15, 16}), seen);
  DestroyRootObject();
}

TEST_F(CommandManagerTest, DestroyedManagerUninstallsItself) {
  auto other = std::make_unique<CZTCommandManager>();
  SetCommandManager(other.get());
  other->BeginTransaction();
  other.reset();
  EXPECT_EQ(GetCommandManager(), nullptr);
}

}  // namespace
