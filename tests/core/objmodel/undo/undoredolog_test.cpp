#include "core/objmodel/undo/undoredolog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/clock.h"

namespace {

class DetailCmd : public CZTCommand {
 public:
  bool Execute(CZTSynchroChangeSet*) override { return true; }
  void WriteTrace(CZTCommandTrace& trace) override {
    trace.WriteLine(L"PutProperty");
    trace.IncreaseDepth();
    trace.WriteIndex(3);
    trace.DecreaseDepth();
  }
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(UndoRedoLogTest, UndoOfOneRecordTracesNestedLines) {
  CZTCommandManager manager;
  SetCommandManager(&manager);
  manager.AddCommand(new DetailCmd);
  manager.trace.enabled = true;
  manager.Undo();
  EXPECT_EQ(manager.trace.GetText(), L"UNDO\n\tTransaction (1)\n\t\t[0] PutProperty\n\t\t\tN = 3\n");
  EXPECT_EQ(manager.trace.depth, 0);
  SetCommandManager(nullptr);
}

TEST(UndoRedoLogTest, NothingIsTracedWhileTheSwitchIsOff) {
  CZTCommandManager manager;
  SetCommandManager(&manager);
  manager.AddCommand(new DetailCmd);
  manager.Undo();
  manager.Clear();
  EXPECT_TRUE(manager.trace.GetText().empty());
  SetCommandManager(nullptr);
}

TEST(UndoRedoLogTest, ObjectHeldAsMinusOnePrintsTheNullForm) {
  CZTCommandTrace trace;
  CZTValue value;
  value.SetObjectID(-1);
  trace.WriteStoredValue(value);
  trace.WriteObject(nullptr, 42, true);
  trace.WriteProperty(65535);
  EXPECT_EQ(trace.GetText(),
            L"Value =  (<NULL CLASS> 0)\n"
            L"Object =  (<NULL CLASS> 42)\n"
            L"Key = NULL PROPERTY (65535)\n");
}

TEST(UndoRedoLogTest, DumpsAppendUnderTheirOwnHeadersAndKeepPercentSigns) {
  const auto folder = std::filesystem::temp_directory_path() / "zt_undoredolog_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  zt::FixedClock clock(1700000000, 3600);  // 2023-11-14 22:13:20 UTC, +1 h
  zt::ScopedClock scoped(clock);

  CZTCommandTrace trace;
  trace.Dump(folder.wstring());  // empty buffer: header and an empty line
  trace.WriteLine(L"100% done %s %n");
  trace.Dump(folder.wstring());
  EXPECT_TRUE(trace.GetText().empty());

  EXPECT_EQ(ReadFile(folder / "ZTGUndoRedoLog.txt"),
            "UNDO/REDO TRACE (Time = 2023/11/14 23:13:20)\n\n"
            "UNDO/REDO TRACE (Time = 2023/11/14 23:13:20)\n100% done %s %n\n\n");
  std::filesystem::remove_all(folder);
}

TEST(UndoRedoLogTest, WithoutAWorkspaceFolderTheFileStaysOutOfTheRoot) {
  EXPECT_EQ(GetUndoRedoLogPath(L""), L"ZTGUndoRedoLog.txt");
  EXPECT_EQ(GetUndoRedoLogPath(L"/data/ws"), L"/data/ws/ZTGUndoRedoLog.txt");
  EXPECT_EQ(GetUndoRedoLogPath(L"/data/ws/"), L"/data/ws/ZTGUndoRedoLog.txt");
}

TEST(UndoRedoLogTest, AFailedOpenStillEmptiesTheBuffer) {
  CZTCommandTrace trace;
  trace.WriteLine(L"x");
  trace.Dump(L"/nonexistent-zt-folder/deeper");
  EXPECT_TRUE(trace.GetText().empty());
}

}  // namespace
