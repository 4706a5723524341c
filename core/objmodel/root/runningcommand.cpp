#include "core/objmodel/root/runningcommand.h"

#include <atomic>

namespace {
std::atomic<RunningCommandLookup> g_runningCommandLookup{nullptr};
}  // namespace

void SetRunningCommandLookup(RunningCommandLookup lookup) { g_runningCommandLookup = lookup; }

RunningCommandLookup GetRunningCommandLookup() { return g_runningCommandLookup; }

CZTObject* GetRunningCommand() {
  const RunningCommandLookup lookup = g_runningCommandLookup;
  return lookup != nullptr ? lookup() : nullptr;
}
