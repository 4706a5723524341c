// The workspace as an observer: its place in the broadcast, window events
// through window handler nodes, the deletions it holds until the next
// broadcast, and its link from the root going with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztusynchro.h"
#include "gui/frame/ztgwindow.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

using Trace = std::vector<std::wstring>;

// Records that an object change reached it.
class SynchroProbeNode : public CZTGSynchro_Object {
 public:
  SynchroProbeNode(Trace& trace, std::wstring name) : CZTGSynchro_Object(nullptr), trace_(trace), name_(std::move(name)) {}
  bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override {
    trace_.push_back(name_);
    seen = changeSet;
    return true;
  }
  CZTSynchroChangeSet* seen = nullptr;

 private:
  Trace& trace_;
  std::wstring name_;
};

// A window's handler: says yes or no when asked, records what it was given.
class TestWindowHandler : public CZTGSynchro_Window {
 public:
  TestWindowHandler(Trace& trace, std::wstring name) : trace_(trace), name_(std::move(name)) {}
  bool OnWindowQuery(CZTGWindow* window) override {
    queried = window;
    return allow;
  }
  bool OnWindowSynchro(CZTGWindow* window) override {
    reacted = window;
    trace_.push_back(name_);
    return true;
  }
  bool allow = true;
  CZTGWindow* queried = nullptr;
  CZTGWindow* reacted = nullptr;

 private:
  Trace& trace_;
  std::wstring name_;
};

// A window's own node asks its handler before the event may travel, as
// windows do.
class TestWindowNode : public CZTUSynchro_MultiConvention {
 public:
  explicit TestWindowNode(TestWindowHandler& handler) { RegisterConvention(kSynchroKind_Window, &handler); }
  bool QueryLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument) override {
    if (!HandleQuery(kind, subCode, argument)) return false;
    return CZTUSynchro_MultiConvention::QueryLinked(source, kind, subCode, argument);
  }
};

// Knows when it is deleted; may queue another deletion while it goes.
class TrackedObject : public CZTObject {
 public:
  TrackedObject(std::vector<std::wstring>& deleted, std::wstring name)
      : CZTObject(L"Tracked", kZTOObject), deleted_(deleted), name_(std::move(name)) {}
  ~TrackedObject() override {
    deleted_.push_back(name_);
    if (queueOnDelete) workspace->AddDeferredDeletions({queueOnDelete}, {queueOnDelete});
  }
  CZTGWorkspace* workspace = nullptr;
  CZTObject* queueOnDelete = nullptr;

 private:
  std::vector<std::wstring>& deleted_;
  std::wstring name_;
};

// A fake window: only its address travels with the event.
CZTGWindow* FakeWindow(int& storage) { return reinterpret_cast<CZTGWindow*>(&storage); }

class WorkspaceSynchroTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    // The document makes its workspace first and links the project when it
    // sets up the project's views.
    makeProject = false;
    WorkspaceFixture::SetUp();
    ASSERT_NE(workspace, nullptr);
    project = CZTBProject::From(root->CreateProject(L"Project"));
    ASSERT_NE(project, nullptr);
  }
};

TEST_F(WorkspaceSynchroTest, BroadcastReachesTheWorkspaceAfterRootAndProject) {
  EXPECT_TRUE(root->IsLinkedTo(workspace));
  EXPECT_TRUE(workspace->SupportsKind(kSynchroKind_Objects));
  EXPECT_TRUE(workspace->SupportsKind(kSynchroKind_Window));

  Trace trace;
  SynchroProbeNode underProject(trace, L"project");
  SynchroProbeNode underWorkspace(trace, L"workspace");
  project->AddLink(&underProject, kSynchroKind_Objects);
  workspace->AddLink(&underWorkspace, kSynchroKind_Objects);

  CZTSynchroBatch* batch = GetSynchroBatch();
  ASSERT_EQ(batch, workspace->GetOwnSynchroBatch());
  batch->MarkChangedAndBroadcast();
  // Each probe hears only after its owner handled and passed the set on.
  EXPECT_EQ(trace, (Trace{L"project", L"workspace"}));
  EXPECT_EQ(underWorkspace.seen, batch->GetChangeSet());

  project->RemoveLink(&underProject);
  workspace->RemoveLink(&underWorkspace);
}

TEST_F(WorkspaceSynchroTest, WindowEventReachesHandlersUnlessTheWindowRefuses) {
  for (const bool allow : {true, false}) {
    SCOPED_TRACE(allow);
    Trace trace;
    TestWindowHandler windowHandler(trace, L"window");
    TestWindowHandler collectionHandler(trace, L"collection");
    windowHandler.allow = allow;
    TestWindowNode window(windowHandler);
    TestWindowNode collection(collectionHandler);
    collection.AddLink(&window, kSynchroKind_Window);
    window.AddLink(&collection, kSynchroKind_Window);

    int storage = 0;
    CZTGWindow* closing = FakeWindow(storage);
    const bool handled = collection.Synchronize(kSynchroKind_Window, 0, &closing, true);

    EXPECT_EQ(handled, allow);
    EXPECT_EQ(windowHandler.queried, closing);
    if (allow) {
      // Handled after the partners: the window first, the collection last.
      EXPECT_EQ(trace, (Trace{L"window", L"collection"}));
      EXPECT_EQ(windowHandler.reacted, closing);
    } else {
      EXPECT_TRUE(trace.empty());
    }
  }
}

TEST_F(WorkspaceSynchroTest, WindowHandlerAnswersWindowEventsOnly) {
  Trace trace;
  TestWindowHandler handler(trace, L"window");
  int storage = 0;
  CZTGWindow* window = FakeWindow(storage);
  EXPECT_FALSE(handler.SupportsKind(kSynchroKind_Objects));
  EXPECT_FALSE(handler.HandleSynchro(kSynchroKind_Objects, 0, &window));
  EXPECT_FALSE(handler.HandleSynchro(kSynchroKind_Window, 1, &window));
  EXPECT_TRUE(trace.empty());
  // No argument: the handler hears of no window rather than reading through null.
  EXPECT_TRUE(handler.HandleSynchro(kSynchroKind_Window, 0, nullptr));
  EXPECT_EQ(handler.reacted, nullptr);
}

TEST_F(WorkspaceSynchroTest, WorkspaceLetsAWindowGoAndDropsItsLink) {
  CZTGWindow window;
  workspace->AddLink(&window, kSynchroKind_Window);
  CZTGWindow* going = &window;
  CZTGWindow* none = nullptr;
  EXPECT_TRUE(workspace->HandleQuery(kSynchroKind_Window, 0, &going));
  EXPECT_TRUE(workspace->HandleSynchro(kSynchroKind_Window, 0, &none));
  EXPECT_TRUE(workspace->IsLinkedTo(&window));
  EXPECT_TRUE(workspace->HandleSynchro(kSynchroKind_Window, 0, &going));
  EXPECT_FALSE(workspace->IsLinkedTo(&window));
}

TEST_F(WorkspaceSynchroTest, DeferredObjectsAreDeletedAtTheNextBroadcast) {
  std::vector<std::wstring> deleted;
  auto* first = new TrackedObject(deleted, L"first");
  auto* second = new TrackedObject(deleted, L"second");
  auto* late = new TrackedObject(deleted, L"late");
  // Queued while the flush deletes: the lists are detached, so it goes at once.
  first->workspace = workspace;
  first->queueOnDelete = late;
  workspace->AddDeferredDeletions({first, second}, {first, second});
  EXPECT_EQ(workspace->GetDeferredDeletionCount(), 2u);
  EXPECT_TRUE(deleted.empty());

  // An empty change set still carries out the deferred deletions.
  GetSynchroBatch()->Broadcast();
  EXPECT_EQ(deleted, (std::vector<std::wstring>{L"first", L"late", L"second"}));
  EXPECT_EQ(workspace->GetDeferredDeletionCount(), 0u);
  EXPECT_FALSE(root->IsBeingDestroyed());

  // The lists are attached again for the next action.
  auto* next = new TrackedObject(deleted, L"next");
  workspace->AddDeferredDeletions({next}, {next});
  EXPECT_EQ(workspace->GetDeferredDeletionCount(), 1u);
  GetSynchroBatch()->Broadcast();
  EXPECT_EQ(deleted.back(), L"next");
}

TEST_F(WorkspaceSynchroTest, WorkspaceGoingAwayUnlinksItsNodeAndDeletesWhatWaits) {
  std::vector<std::wstring> deleted;
  workspace->AddDeferredDeletions({new TrackedObject(deleted, L"waiting")}, {});
  IZTUSynchro* node = workspace;
  const uint32_t links = root->CountLinks(kSynchroKind_Objects);

  DropWorkspace();
  EXPECT_FALSE(root->IsLinkedTo(node));
  EXPECT_EQ(root->CountLinks(kSynchroKind_Objects), links - 1);
  EXPECT_EQ(deleted, (std::vector<std::wstring>{L"waiting"}));

  // A later broadcast reaches the project but no freed node.
  Trace trace;
  SynchroProbeNode underProject(trace, L"project");
  project->AddLink(&underProject, kSynchroKind_Objects);
  CZTSynchroBatch batch;
  SetSynchroBatch(&batch);
  batch.MarkChangedAndBroadcast();
  EXPECT_EQ(trace, (Trace{L"project"}));
  project->RemoveLink(&underProject);
  SetSynchroBatch(nullptr);
}

}  // namespace
