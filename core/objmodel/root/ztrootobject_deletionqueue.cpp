// The root's queue of objects whose deletion waits until a command run ends,
// so that no object disappears under a running command.
#include <utility>
#include <vector>

#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/root/ztrootobject.h"

void CZTRootObject::QueueObjectsForDeletion(const std::vector<CZTObject*>& objects) {
  const bool locked = IsMultiThreadMode();
  if (locked) deletionQueueLock_.Lock();
  deletionQueue_.insert(deletionQueue_.end(), objects.begin(), objects.end());
  if (locked) deletionQueueLock_.Unlock();
}

bool CZTRootObject::DeleteQueuedObjects() {
  if (deletionQueue_.empty() || editMode_ == kEditMode_CommandRun) return true;
  std::vector<CZTObject*> queued;
  queued.swap(deletionQueue_);
  return DeleteObjectList(queued, true, nullptr);
}

void CZTRootObject::DeleteQueuedObjectsOnDestruction() {
  // Queued objects may be out of the tree (removed pegs, deleted subtrees);
  // dropping the queue would leak them, so they go now whatever the mode.
  std::vector<CZTObject*> queued;
  queued.swap(deletionQueue_);
  if (!queued.empty()) DeleteObjectListNow(queued, false, nullptr);
}
