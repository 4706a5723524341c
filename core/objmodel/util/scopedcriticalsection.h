// The program's general guard for critical sections: it leaves the section
// on destruction (or Leave) only when it holds it.
#pragma once

#include <cstdint>

#include "platform/locks.h"

class CZTObject;

class ScopedCriticalSection {
 public:
  ScopedCriticalSection() = default;
  ~ScopedCriticalSection() { Leave(); }
  ScopedCriticalSection(const ScopedCriticalSection&) = delete;
  ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

  // The section must not be null.
  void Enter(zt::CCriticalSection* section);
  // A null section gives a guard that holds nothing.
  void EnterIfAny(zt::CCriticalSection* section);
  // The object's own lock; a null object holds nothing.
  void EnterObject(const CZTObject* object);
  void Leave();
  bool IsHeld() const { return held_ != 0; }

 private:
  zt::CCriticalSection* section_ = nullptr;
  uint8_t held_ = 0;
};
