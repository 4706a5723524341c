// The workspace as an observer of the change broadcast, and the deletions
// that wait until a broadcast no longer walks the objects.
#include <stdexcept>

#include "core/objmodel/objectdeletion.h"
#include "core/objmodel/ztrootobject.h"
#include "gui/frame/ztgworkspace.h"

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

// The mark lives on the views of the current views object; no view is made
// in this build, so there is none to clear.
void CZTGWorkspace::ClearRefreshMarks() {}

bool CZTGWorkspace::CSynchro_Window::OnWindowDestroyed(CZTGWindow* window) {
  if (!window) return true;
  // Forgetting the pane and unlinking the window's node need the window
  // class; an event naming a window must not pass as handled without it.
  throw std::logic_error("CZTGWorkspace: window events are not handled in this build");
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

void CZTGWorkspace::FlushDeferredDeletions() {
  std::lock_guard<std::recursive_mutex> lock(m_deferredLock);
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
