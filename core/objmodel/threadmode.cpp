#include "core/objmodel/threadmode.h"

#include <atomic>

namespace {
std::atomic<bool> g_multiThreadMode{false};
}

bool IsMultiThreadMode() { return g_multiThreadMode.load(std::memory_order_acquire); }

void SetMultiThreadMode(bool on) { g_multiThreadMode.store(on, std::memory_order_release); }
