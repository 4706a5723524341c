#include "core/objmodel/appeventflag.h"

#include <atomic>

namespace {
// Set while the application runs normally.
std::atomic<bool> g_eventFlag{true};
}  // namespace

bool GetAppEventFlag() { return g_eventFlag.load(); }
void SetAppEventFlag(bool on) { g_eventFlag.store(on); }
