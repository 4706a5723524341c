// The project as an observer of the change broadcast. Until the document
// layer wires the project's views, the project links itself below the root
// when it is made, so the reaction runs on every broadcast.
#include "business/project/projectchangehandler.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/root/ztrootobject.h"

void CZTBProject::CreateSynchroObject() {
  synchroObject_ = std::make_unique<CSynchro_Object>(this);
  RegisterConvention(kSynchroKind_Objects, synchroObject_.get());
  synchroRoot_ = GetRootObject();
  if (synchroRoot_) synchroRoot_->AddLink(this, kSynchroKind_Objects);
}

void CZTBProject::UnlinkSynchroObject() {
  // A root that is going away takes its links with it; one that is no longer
  // current has been destroyed already.
  if (synchroRoot_ && synchroRoot_ == GetRootObject() && !synchroRoot_->IsBeingDestroyed())
    synchroRoot_->RemoveLink(this);
  synchroRoot_ = nullptr;
}

// Brings the project's derived data into step with what the batch changed;
// the views repaint after this.
bool CZTBProject::CSynchro_Object::OnObjectsChanged(CZTSynchroChangeSet* changeSet) {
  CZTBProjectChangeHandler handler(static_cast<CZTBProject*>(GetOwner()), changeSet);
  handler.Run();
  return true;
}
