#include "core/objmodel/util/scopedcriticalsection.h"

#include <stdexcept>

#include "core/objmodel/objects/ztobject.h"

void ScopedCriticalSection::Enter(zt::CCriticalSection* section) {
  if (!section) throw std::invalid_argument("ScopedCriticalSection::Enter: no section");
  Leave();
  section_ = section;
  section_->Lock();
  held_ = 1;
}

void ScopedCriticalSection::EnterIfAny(zt::CCriticalSection* section) {
  Leave();
  held_ = 0;
  section_ = section;
  if (!section_) return;
  section_->Lock();
  held_ = 1;
}

void ScopedCriticalSection::EnterObject(const CZTObject* object) {
  EnterIfAny(object ? &object->GetLock() : nullptr);
}

void ScopedCriticalSection::Leave() {
  if (section_ && held_) {
    section_->Unlock();
    held_ = 0;
  }
}
