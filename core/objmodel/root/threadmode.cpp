#include "core/objmodel/root/threadmode.h"

#include "platform/locks.h"

#include <atomic>

namespace {
std::atomic<bool> g_multiThreadMode{false};
}

bool IsMultiThreadMode() { return g_multiThreadMode.load(std::memory_order_acquire); }

void SetMultiThreadMode(bool on) { g_multiThreadMode.store(on, std::memory_order_release); }

OptionalGuard::OptionalGuard(zt::CCriticalSection* section)
    : section_(section != nullptr && IsMultiThreadMode() ? section : nullptr) {
  if (section_) section_->Lock();
}

OptionalGuard::~OptionalGuard() {
  if (section_) section_->Unlock();
}
