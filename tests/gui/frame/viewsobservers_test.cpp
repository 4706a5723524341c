// The windows and views below a project's views object: how a broadcast
// reaches them, how windows close through the views object, and how views
// read a change set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "gui/frame/ztgview.h"
#include "gui/frame/ztgwindow.h"
#include "gui/props/ztgviews.h"
#include "gui/props/ztgwindowprops.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

using Trace = std::vector<std::wstring>;

// Records that an object change reached it.
class ProbeNode : public CZTGSynchro_Object {
 public:
  ProbeNode(Trace& trace, std::wstring name) : CZTGSynchro_Object(nullptr), trace_(trace), name_(std::move(name)) {}
  bool OnObjectsChanged(CZTSynchroChangeSet*) override {
    trace_.push_back(name_);
    return true;
  }

 private:
  Trace& trace_;
  std::wstring name_;
};

// Records the window events it handles.
class WindowListener : public CZTGSynchro_Window {
 public:
  bool OnWindowQuery(CZTGWindow*) override { return true; }
  bool OnWindowSynchro(CZTGWindow*) override {
    ++heard;
    return true;
  }
  int heard = 0;
};

// Refuses every query that reaches it.
class RefusingNode : public CZTUSynchro_MultiConvention {
 public:
  bool QueryLinked(IZTUSynchro*, int32_t, int32_t, void*) override { return false; }
};

// A table-like view (kind 0) that counts how it brings itself up to date.
class TestView : public CZTGView {
 public:
  class Node : public CSynchro_Object {
   public:
    Node(TestView* view) : CSynchro_Object(view) {}
    bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override {
      auto* view = static_cast<TestView*>(GetView());
      if (view->trace) view->trace->push_back(L"view");
      return CSynchro_Object::OnObjectsChanged(changeSet);
    }
  };
  explicit TestView(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~TestView() override {
    if (destroyed_) *destroyed_ = true;
  }
  int32_t GetViewKind() const override { return 0; }
  CSynchro_Object* CreateSynchroObject() override { return new Node(this); }
  bool IsTableView() const override { return table; }
  bool EnsureInitialized() override {
    ++updates;
    return CZTGView::EnsureInitialized();
  }
  bool RefreshTable(bool rebuild) override {
    (rebuild ? rebuilds : updates) += 1;
    return true;
  }
  bool ResortTable(bool) override {
    ++resorts;
    return true;
  }

  bool table = false;
  int updates = 0;
  int rebuilds = 0;
  int resorts = 0;
  Trace* trace = nullptr;

 private:
  bool* destroyed_;
};

// A window that may refuse to close and knows when it is deleted.
class TestWindow : public CZTGWindow {
 public:
  TestWindow(Trace& trace, bool& deleted) : trace_(trace), deleted_(deleted) {}
  ~TestWindow() override { deleted_ = true; }
  bool QueryLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument) override {
    if (refuse && kind == kSynchroKind_Window && argument && *static_cast<CZTGWindow**>(argument) == this)
      return false;
    return CZTGWindow::QueryLinked(source, kind, subCode, argument);
  }
  bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override {
    trace_.push_back(L"window");
    if (closeOnChange) {
      CZTGWindow* closing = closeOnChange;
      GetViews()->Synchronize(kSynchroKind_Window, 0, &closing, true);
    }
    return CZTGWindow::OnObjectsChanged(changeSet);
  }
  bool refuse = false;
  CZTGWindow* closeOnChange = nullptr;

 private:
  Trace& trace_;
  bool& deleted_;
};

class ViewsObserversTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    makeProject = false;
    WorkspaceFixture::SetUp();
    ASSERT_NE(workspace, nullptr);
    project = CZTBProject::From(root->CreateProject(L"Project"));
    ASSERT_NE(project, nullptr);
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"ZTGViews_Project", kZTGViews_Project, kValueTypeObject, false, false);
    // The views object and the view settings the tests show.
    for (int32_t number : {42, 54, 66, 71})
      root->LookupOrCreateClassDef(number, CZTStringPool::Instance().Intern((L"C" + std::to_wstring(number)).c_str()));
    views = workspace->SetupProjectViews(project);
    ASSERT_NE(views, nullptr);
  }

  // A window with its view, made and linked the way the window factories do.
  struct Made {
    TestWindow* window;
    TestView* view;
  };
  // Slot n records whether the window and the view were deleted; the flags
  // outlive the test body, since the root's tear-down closes what is left.
  Made MakeWindow(CZTGViews* into, int slot) {
    auto* window = new TestWindow(trace, windowDeleted[slot]);
    auto* view = new TestView(&viewDestroyed[slot]);
    view->SetViews(into);
    view->InitSynchro();
    window->AttachView(view);
    into->LinkWindow(window);
    return {window, view};
  }

  // A registered object under the project, so that the change set keeps it.
  // The settings classes are not built: a plain object carries the number.
  CZTObject* MakeObject(int32_t classNumber = kZTOObject) {
    auto* object = new CZTObject(L"Object", classNumber);
    object->SetObjectID(project->NewObjectID());
    root->RegisterObjectID(object);
    CZTObject::LinkChild(project, object);
    return object;
  }

  CZTSynchroBatch* Batch() { return workspace->GetOwnSynchroBatch(); }

  CZTGViews* views = nullptr;
  Trace trace;
  bool windowDeleted[4] = {};
  bool viewDestroyed[4] = {};
};

TEST_F(ViewsObserversTest, SettingUpTheProjectViewsLinksThemBelowTheWorkspace) {
  EXPECT_EQ(views->GetObjectID(), CZTGWorkspace::kProjectViewsObjectID);
  EXPECT_EQ(views->GetProject(), project);
  EXPECT_EQ(views->GetWorkspace(), workspace);
  EXPECT_EQ(workspace->GetCurrentViews(), views);
  EXPECT_TRUE(workspace->IsLinkedTo(views));
  EXPECT_TRUE(views->SupportsKind(kSynchroKind_Window));
  EXPECT_TRUE(views->SupportsKind(kSynchroKind_Objects));
  EXPECT_EQ(workspace->SetupProjectViews(nullptr), nullptr);
}

TEST_F(ViewsObserversTest, BroadcastReachesEachObserverOnceFromProjectToWindowAndView) {
  ProbeNode underProject(trace, L"project");
  project->AddLink(&underProject, kSynchroKind_Objects);
  Made made = MakeWindow(views, 0);
  made.view->trace = &trace;

  Batch()->MarkChangedAndBroadcast();
  // The project's subtree is told first (it was linked to the root last);
  // a window passes the change to its view before it reacts itself.
  EXPECT_EQ(trace, (Trace{L"project", L"view", L"window"}));
  project->RemoveLink(&underProject);
}

TEST_F(ViewsObserversTest, ClosingThroughTheViewsObjectDeletesAcceptedWindowsOnly) {
  Made first = MakeWindow(views, 0);
  Made second = MakeWindow(views, 1);
  second.window->refuse = true;
  // A pane is also linked with the workspace for window events.
  workspace->AddLink(first.window, kSynchroKind_Window);
  first.window->AddLink(workspace, kSynchroKind_Window);

  EXPECT_FALSE(views->CloseWindows());
  EXPECT_TRUE(windowDeleted[0]);
  EXPECT_TRUE(viewDestroyed[0]);
  EXPECT_FALSE(windowDeleted[1]);
  ASSERT_EQ(views->GetWindowCount(), 1);
  EXPECT_EQ(views->GetWindowAt(0), second.window);
  EXPECT_EQ(views->GetWindowAt(1), nullptr);
  EXPECT_FALSE(workspace->IsLinkedTo(first.window));
  EXPECT_EQ(views->CountLinks(kSynchroKind_Window), 1u);
  EXPECT_EQ(views->CountLinks(kSynchroKind_Objects), 1u);

  // Once it agrees, the workspace closes it with the others.
  second.window->refuse = false;
  MakeWindow(views, 2);
  EXPECT_TRUE(workspace->CloseWindows());
  EXPECT_TRUE(windowDeleted[1]);
  EXPECT_TRUE(windowDeleted[2]);
  EXPECT_EQ(views->GetWindowCount(), 0);
  EXPECT_EQ(views->CountLinks(kSynchroKind_Window), 0u);
  EXPECT_EQ(views->CountLinks(kSynchroKind_Objects), 0u);
}

TEST_F(ViewsObserversTest, WindowClosedDuringABroadcastIsDeletedWhenTheNextOneStarts) {
  Made first = MakeWindow(views, 0);
  Made second = MakeWindow(views, 1);
  // The last window linked hears first and closes the other one, which the
  // broadcast has yet to reach.
  second.window->closeOnChange = first.window;

  Batch()->MarkChangedAndBroadcast();
  EXPECT_EQ(trace, (Trace{L"window"}));
  EXPECT_FALSE(windowDeleted[0]);
  EXPECT_TRUE(first.window->IsDeletionDeferred());
  EXPECT_EQ(views->GetWindowCount(), 1);
  EXPECT_EQ(workspace->GetDeferredWindowDeletionCount(), 1u);

  second.window->closeOnChange = nullptr;
  Batch()->Broadcast();
  EXPECT_TRUE(windowDeleted[0]);
  EXPECT_TRUE(viewDestroyed[0]);
  EXPECT_EQ(workspace->GetDeferredWindowDeletionCount(), 0u);
}

TEST_F(ViewsObserversTest, WorkspaceGoingAwayClosesWindowsAndDetachesThoseThatRefuse) {
  MakeWindow(views, 0);
  Made kept = MakeWindow(views, 1);
  kept.window->refuse = true;

  DropWorkspace();
  EXPECT_TRUE(windowDeleted[0]);
  EXPECT_FALSE(windowDeleted[1]);
  // The refusing window keeps nothing of the views object that went.
  EXPECT_EQ(kept.window->GetViews(), nullptr);
  EXPECT_EQ(kept.window->CountLinks(kSynchroKind_Window), 0u);
  delete kept.window;
  EXPECT_TRUE(windowDeleted[1]);
  EXPECT_TRUE(viewDestroyed[1]);
}

TEST_F(ViewsObserversTest, WindowEventsAboutAnotherWindowStopAtTheWindow) {
  Made made = MakeWindow(views, 0);
  Made other = MakeWindow(views, 1);
  RefusingNode refusing;
  WindowListener listener;
  made.window->AddLink(&refusing, kSynchroKind_Window);

  CZTGWindow* self = made.window;
  CZTGWindow* another = other.window;
  // About another window: yes, without asking the partner that refuses.
  EXPECT_TRUE(made.window->QueryLinked(nullptr, kSynchroKind_Window, 0, &another));
  EXPECT_FALSE(made.window->QueryLinked(nullptr, kSynchroKind_Window, 0, &self));
  made.window->RemoveLink(&refusing);

  // Nor does the window react to, or pass on, another window's close.
  made.window->AddLink(&listener, kSynchroKind_Window);
  EXPECT_TRUE(made.window->OnNotify(views, kSynchroKind_Window, 0, &another, true));
  EXPECT_FALSE(windowDeleted[0]);
  EXPECT_FALSE(windowDeleted[1]);
  EXPECT_EQ(listener.heard, 0);
  // About itself: the partners hear, then the window goes (and says so).
  EXPECT_TRUE(made.window->OnNotify(views, kSynchroKind_Window, 0, &self, true));
  EXPECT_EQ(listener.heard, 2);
  EXPECT_TRUE(windowDeleted[0]);
  EXPECT_EQ(views->GetWindowCount(), 1);
}

TEST_F(ViewsObserversTest, RefreshMarkLetsAViewRefreshOncePerBroadcast) {
  Made made = MakeWindow(views, 0);
  CZTObject* settings = MakeObject(66);
  ASSERT_TRUE(made.view->AttachProps(settings, false, false));

  Batch()->GetChangeSet()->AddObjectAction(settings, 5);
  Batch()->Broadcast();
  EXPECT_EQ(made.view->updates, 1);
  EXPECT_TRUE(made.view->IsRefreshedInBroadcast());

  // Told again before the next broadcast, the view does not refresh twice.
  CZTSynchroChangeSet again;
  again.AddObjectAction(settings, 5);
  again.Normalize();
  made.view->ReactToChanges(&again);
  EXPECT_EQ(made.view->updates, 1);

  // The next broadcast clears the mark first.
  Batch()->GetChangeSet()->AddObjectAction(settings, 5);
  Batch()->Broadcast();
  EXPECT_EQ(made.view->updates, 2);
}

TEST_F(ViewsObserversTest, MoreThanTenThousandChangesRebuildATableWithoutReadingRecords) {
  Made made = MakeWindow(views, 0);
  made.view->table = true;
  ASSERT_TRUE(made.view->AttachProps(MakeObject(66), false, false));
  std::vector<CZTObject*> many;
  for (int32_t i = 0; i < 10000; ++i) many.push_back(MakeObject());

  // None of these objects is shown by the view: 10,000 are looked at one by one.
  CZTSynchroChangeSet set;
  set.AddPropertyChanges(many, {5});
  set.Normalize();
  EXPECT_FALSE(made.view->DecideOnChanges(set).refresh);

  set.AddObjectAction(MakeObject(), 5);
  set.Normalize();
  const CZTGView::ChangeDecision decision = made.view->DecideOnChanges(set);
  EXPECT_TRUE(decision.refresh);
  EXPECT_TRUE(decision.rebuild);
  EXPECT_FALSE(decision.resort);
  EXPECT_TRUE(made.window->DecideOnChanges(set).rebuild);

  EXPECT_TRUE(made.view->ReactToChanges(&set));
  EXPECT_EQ(made.view->rebuilds, 1);
  EXPECT_EQ(made.view->updates, 0);
}

TEST_F(ViewsObserversTest, TableViewReadsWhichSettingsChanged) {
  Made made = MakeWindow(views, 0);
  made.view->table = true;
  CZTObject* settings = MakeObject(66);
  CZTObject* messageSettings = MakeObject(54);
  ASSERT_TRUE(made.view->AttachProps(settings, false, false));

  struct Case {
    const char* name;
    std::vector<uint16_t> properties;
    bool refresh, rebuild, resort;
  };
  const Case cases[] = {
      {"column widths only", {kZTGTableViewProps_ColWidths}, true, false, false},
      {"sort expression only", {kZTGTableViewProps_SortExpression}, true, false, true},
      {"sort and content", {kZTGTableViewProps_SortExpression, 5}, true, true, true},
      {"grid zoom of a table", {kZTGGridViewProps_Zoom}, false, true, false},
      {"html zoom", {kZTGHtmlViewProps_Zoom}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZTSynchroChangeSet set;
    set.AddPropertyChanges({settings}, c.properties);
    set.Normalize();
    const CZTGView::ChangeDecision decision = made.view->DecideOnChanges(set);
    EXPECT_EQ(decision.refresh, c.refresh);
    EXPECT_EQ(decision.rebuild, c.rebuild);
    EXPECT_EQ(decision.resort, c.resort);
  }

  // Sorted only: updated, then re-sorted; sorted with a content change:
  // rebuilt and not re-sorted.
  for (const bool withContent : {false, true}) {
    SCOPED_TRACE(withContent);
    made.view->ClearRefreshMark();
    made.view->rebuilds = made.view->updates = made.view->resorts = 0;
    CZTSynchroChangeSet set;
    std::vector<uint16_t> properties{kZTGTableViewProps_SortExpression};
    if (withContent) properties.push_back(5);
    set.AddPropertyChanges({settings}, properties);
    set.Normalize();
    made.view->ReactToChanges(&set);
    EXPECT_EQ(made.view->rebuilds, withContent ? 1 : 0);
    EXPECT_EQ(made.view->updates, withContent ? 0 : 1);
    EXPECT_EQ(made.view->resorts, withContent ? 0 : 1);
  }

  // The grid zoom counts for the settings of a message table view.
  made.view->table = false;
  CZTSynchroChangeSet set;
  set.AddPropertyChanges({messageSettings}, {kZTGGridViewProps_Zoom});
  set.Normalize();
  EXPECT_FALSE(made.view->DecideOnChanges(set).refresh);  // not its settings
  struct MessageKind : TestView {
    int32_t GetViewKind() const override { return 102; }
  } message;
  ASSERT_TRUE(message.AttachProps(messageSettings, false, false));
  EXPECT_TRUE(message.DecideOnChanges(set).refresh);
}

TEST_F(ViewsObserversTest, SettingsMustSuitTheViewOrWindow) {
  TestView view;
  CZTObject* chart = MakeObject(71);
  CZTObject* table = MakeObject(66);
  EXPECT_FALSE(view.AttachProps(nullptr, false, true));
  EXPECT_FALSE(view.AttachProps(chart, false, true));
  EXPECT_EQ(view.GetProps(), nullptr);
  EXPECT_TRUE(view.AttachProps(table, false, true));
  EXPECT_TRUE(view.IsBuilt());
  // Attached again: kept, only the ownership changes.
  EXPECT_TRUE(view.AttachProps(table, false, true));
  EXPECT_EQ(view.GetProps(), table);
  EXPECT_TRUE(IsViewPropsOfKind(table, 112));
  EXPECT_FALSE(IsViewPropsOfKind(table, 2));

  // A base window takes no settings: it has no window kind.
  TestWindow window(trace, windowDeleted[0]);
  EXPECT_FALSE(window.AttachProps(nullptr, true));
}

// A window that hosts docking-view settings (window kind 0).
class DockingTestWindow : public TestWindow {
 public:
  using TestWindow::TestWindow;
  int32_t GetWindowKind() const override { return 0; }
};

TEST_F(ViewsObserversTest, WindowOwnsItsSettingsAndDeletesThemUndoablyWhenItCloses) {
  root->LookupOrCreateClassDef(CZTGDockingViewProps::kClassNumber, CZTStringPool::Instance().Intern(L"DockingViewProps"));
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"ZTGWindowProps_Caption", kZTGWindowProps_Caption, kValueTypeSymbol, false, false);
  // Window settings belong to their window, not to the project's tree.
  auto* settings = new CZTGDockingViewProps(L"Window");
  settings->SetObjectID(project->NewObjectID());
  root->RegisterObjectID(settings);
  settings->PutPropertyValue(kZTGWindowProps_Caption, CZTValue(CZTStringPool::Instance().Intern(L"Orders")), 0);

  auto* window = new DockingTestWindow(trace, windowDeleted[0]);
  views->LinkWindow(window);
  TestWindow plain(trace, windowDeleted[1]);
  EXPECT_FALSE(plain.AttachProps(settings, true));  // another window kind
  ASSERT_TRUE(window->AttachProps(settings, true));
  EXPECT_TRUE(window->IsBuilt());
  EXPECT_EQ(window->GetCaptionText(), L"Orders");

  // A change of the settings rebuilds the window; remembering the last
  // style alone does not.
  CZTSynchroChangeSet lastStyleOnly;
  lastStyleOnly.AddObjectAction(settings, kZTGWindowProps_LastStyle);
  lastStyleOnly.Normalize();
  EXPECT_FALSE(window->DecideOnChanges(lastStyleOnly).rebuild);
  CZTSynchroChangeSet caption;
  caption.AddObjectAction(settings, kZTGWindowProps_Caption);
  caption.Normalize();
  EXPECT_TRUE(window->DecideOnChanges(caption).rebuild);

  EXPECT_TRUE(views->CloseWindows());
  EXPECT_TRUE(windowDeleted[0]);
  // Kept by the undo record, marked deleted.
  EXPECT_EQ(settings->GetStatusFlag(), kDeleted);
  // The undo history goes while the root is whole.
  DropWorkspace();
}

}  // namespace
