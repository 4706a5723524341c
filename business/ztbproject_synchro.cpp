// The project as an observer of the change broadcast. Until the document
// layer wires the project's views, the project links itself below the root
// when it is made, so the reaction runs on every broadcast.
#include "business/propertycache.h"
#include "business/ztbproject.h"
#include "core/objmodel/ztrootobject.h"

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

// What the changes make stale: the per-object scheduling caches are dropped
// as a whole, so the next read takes a fresh snapshot.
bool CZTBProject::CSynchro_Object::OnObjectsChanged(CZTSynchroChangeSet* /*changeSet*/) {
  NZTPropertyCache::ResetSchedulingCaches(static_cast<CZTBProject*>(GetOwner()));
  return true;
}
