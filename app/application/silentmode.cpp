#include "app/application/silentmode.h"

#include <atomic>

#include "platform/userinterface.h"

namespace {
std::atomic<bool> g_markerShown{true};
}  // namespace

void EnterSilentMode(SilentModeRecord& saved) {
  saved.silent = zt::IsSilentMode() ? 1 : 0;
  saved.marker = g_markerShown.load(std::memory_order_relaxed) ? 1 : 0;
  zt::SetSilentMode(true);
  g_markerShown.store(false, std::memory_order_relaxed);
}

void RestoreSilentMode(const SilentModeRecord& saved) {
  zt::SetSilentMode(saved.silent != 0);
  g_markerShown.store(saved.marker != 0, std::memory_order_relaxed);
}

bool IsSilentMarkerShown() { return g_markerShown.load(std::memory_order_relaxed); }
