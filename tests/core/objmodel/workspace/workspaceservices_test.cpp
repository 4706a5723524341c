#include "core/objmodel/workspace/workspaceservices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztusynchro.h"

namespace {

std::vector<std::string> g_log;

// A workspace that logs its broadcast step; everything else as without one.
class LoggingWorkspaceServices : public CZTNoWorkspaceServices {
 public:
  void PrepareBroadcast() override { g_log.push_back("workspace"); }
};

class LoggingHandler : public CZTGSynchro_Object {
 public:
  LoggingHandler() : CZTGSynchro_Object(nullptr) {}
  bool OnObjectsChanged(CZTSynchroChangeSet*) override {
    g_log.push_back("observer");
    return true;
  }
};

class WorkspaceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    installed = &GetWorkspaceServices();
    SetWorkspaceServices(&services);
    SetSynchroBatch(&batch);
    batch.SetRootNode(&observer);
  }
  void TearDown() override {
    SetSynchroBatch(nullptr);
    SetWorkspaceServices(installed);
  }

  IZTWorkspaceServices* installed = nullptr;
  LoggingWorkspaceServices services;
  CZTSynchroBatch batch;
  LoggingHandler observer;
};

// Windows whose deletion was deferred must be gone before any observer
// walks the changes.
TEST_F(WorkspaceServicesTest, TheWorkspaceStepComesBeforeTheObserversOfEachBroadcast) {
  batch.MarkChangedAndBroadcast();
  batch.MarkChangedAndBroadcast();
  EXPECT_EQ(g_log, (std::vector<std::string>{"workspace", "observer", "workspace", "observer"}));

  // A batch that is not active broadcasts nothing, the workspace step included.
  g_log.clear();
  batch.active = 0;
  batch.MarkChangedAndBroadcast();
  EXPECT_TRUE(g_log.empty());
}

TEST_F(WorkspaceServicesTest, RemovingTheServicesGivesTheNoWorkspaceAnswers) {
  EXPECT_EQ(&GetWorkspaceServices(), &services);
  SetWorkspaceServices(nullptr);
  IZTWorkspaceServices& none = GetWorkspaceServices();
  EXPECT_NE(&none, &services);
  EXPECT_EQ(none.GetWorkspace(), nullptr);
  EXPECT_EQ(none.GetOperationMode(3), 3);
  batch.MarkChangedAndBroadcast();
  EXPECT_EQ(g_log, std::vector<std::string>{"observer"});
}

}  // namespace
