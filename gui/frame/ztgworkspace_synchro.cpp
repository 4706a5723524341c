// The workspace as an observer of the change broadcast, and the deletions
// that wait until a broadcast no longer walks the objects.
#include "business/project/ztbproject.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "gui/frame/ztgview.h"
#include "gui/frame/ztgwindow.h"
#include "gui/frame/ztgworkspace.h"
#include "gui/props/ztgviews.h"

CZTUSynchro* CZTGWorkspace::CreateWindowSynchro() { return new CSynchro_Window(this); }

CZTUSynchro* CZTGWorkspace::CreateObjectSynchro() { return new CSynchro_Object(this); }

void CZTGWorkspace::CreateSynchroNodes() {
  // A second call must not leave the table pointing at freed handlers.
  if (m_objectSynchro || m_windowSynchro) return;
  m_objectSynchro.reset(CreateObjectSynchro());
  RegisterConvention(kSynchroKind_Objects, m_objectSynchro.get());
  m_windowSynchro.reset(CreateWindowSynchro());
  RegisterConvention(kSynchroKind_Window, m_windowSynchro.get());
}

void CZTGWorkspace::UnlinkFromRootNode() {
  // A root that is going away takes its links with it; one that is no longer
  // current has been destroyed already.
  if (m_synchroRoot && m_synchroRoot == GetRootObject() && !m_synchroRoot->IsBeingDestroyed())
    m_synchroRoot->RemoveLink(this);
  m_synchroRoot = nullptr;
}

bool CZTGWorkspace::CSynchro_Object::OnObjectsChanged(CZTSynchroChangeSet* changeSet) {
  return static_cast<CZTGWorkspace*>(GetOwner())->OnObjectsChanged(changeSet);
}

// Changed workspace settings go to the main frame, the palettes and the
// linked time charts; none of them exists in this build, so there is
// nothing to carry yet and the event passes on to the windows.
bool CZTGWorkspace::OnObjectsChanged(CZTSynchroChangeSet* /*changeSet*/) { return true; }

namespace {

void ClearViewMarks(CZTGViews* views) {
  if (!views) return;
  for (int32_t i = 0; i < views->GetWindowCount(); ++i)
    if (CZTGView* view = views->GetWindowAt(i)->GetView()) view->ClearRefreshMark();
}

}  // namespace

// The windows of the current project and the panes (held by the global
// views) are the ones a broadcast refreshes.
void CZTGWorkspace::ClearRefreshMarks() {
  ClearViewMarks(GetCurrentViews());
  ClearViewMarks(m_globalViews.get());
}

// What is dropped is the window's link. The window may be half destroyed,
// so only its address is used.
// Waits for CZTGMainFrame.
bool CZTGWorkspace::CSynchro_Window::OnWindowDestroyed(CZTGWindow* window) {
  if (window) workspace_->RemoveLink(window);
  return true;
}

bool CZTGWorkspace::CloseWindows() {
  bool allClosed = true;
  for (const auto& views : m_projectViews)
    if (!views->CloseWindows()) allClosed = false;
  if (m_globalViews && !m_globalViews->CloseWindows()) allClosed = false;
  return allClosed;
}

// ---------------------------------------------------------------------------
// Views objects

void CZTGWorkspace::LinkViews(CZTGViews* views) {
  views->SetWorkspace(this);
  AddLink(views, kSynchroKind_Objects);
}

void CZTGWorkspace::DropViews(std::unique_ptr<CZTGViews>& views) {
  if (!views) return;
  RemoveLink(views.get());
  views.reset();
}

CZTGViews* CZTGWorkspace::SetupProjectViews(CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!root || !project) return nullptr;
  auto* views = dynamic_cast<CZTGViews*>(root->CreateObjectWithID(L"Views", kProjectViewsObjectID,
                                                                   CZTGViews::kClassNumber, true));
  if (!views) return nullptr;
  views->CZTObject::PutPropertyValue(kZTGViews_Project, CZTValue(static_cast<CZTObject*>(project)), 0);
  AddProjectViews(views);
  return views;
}

// ---------------------------------------------------------------------------
// Deferred deletions

void CZTGWorkspace::AddDeferredDeletions(const std::vector<CZTObject*>& objects,
                                         const std::vector<CZTObject*>& unregister) {
  {
    std::lock_guard<std::recursive_mutex> lock(m_deferredLock);
    if (m_deferredDeletions && m_deferredUnregistrations) {
      m_deferredDeletions->insert(m_deferredDeletions->end(), objects.begin(), objects.end());
      m_deferredUnregistrations->insert(m_deferredUnregistrations->end(), unregister.begin(),
                                        unregister.end());
      return;
    }
  }
  DeleteObjectList(objects, true, nullptr);
}

void CZTGWorkspace::AddDeferredWindowDeletion(CZTGWindow* window) {
  if (!window) return;
  std::lock_guard<std::recursive_mutex> lock(m_deferredLock);
  m_deferredWindows.push_back(window);
}

size_t CZTGWorkspace::GetDeferredWindowDeletionCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_deferredLock);
  return m_deferredWindows.size();
}

void CZTGWorkspace::FlushDeferredDeletions() {
  std::lock_guard<std::recursive_mutex> lock(m_deferredLock);
  // Windows first: they may still own settings among the objects below.
  std::vector<CZTGWindow*> windows;
  windows.swap(m_deferredWindows);
  for (CZTGWindow* window : windows) delete window;
  if (!m_deferredDeletions || !m_deferredUnregistrations || m_deferredDeletions->empty()) return;
  std::unique_ptr<std::vector<CZTObject*>> deletions = std::move(m_deferredDeletions);
  std::unique_ptr<std::vector<CZTObject*>> unregistrations = std::move(m_deferredUnregistrations);
  CZTRootObject* root = GetRootObject();
  const bool wasBeingDestroyed = root && root->IsBeingDestroyed();
  if (root) {
    root->UnregisterObjects(*unregistrations);
    root->SetBeingDestroyed(true);
  }
  for (CZTObject* object : *deletions) delete object;
  if (root) root->SetBeingDestroyed(wasBeingDestroyed);
  deletions->clear();
  unregistrations->clear();
  m_deferredDeletions = std::move(deletions);
  m_deferredUnregistrations = std::move(unregistrations);
}

size_t CZTGWorkspace::GetDeferredDeletionCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_deferredLock);
  return m_deferredDeletions ? m_deferredDeletions->size() : 0;
}
