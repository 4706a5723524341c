#include "core/objmodel/v9/v9resourcelookup.h"

#include <atomic>

namespace {
std::atomic<IZTV9ResourceLookup*> g_lookup{nullptr};
}  // namespace

IZTV9ResourceLookup* GetV9ResourceLookup() { return g_lookup.load(std::memory_order_acquire); }

void SetV9ResourceLookup(IZTV9ResourceLookup* lookup) {
  g_lookup.store(lookup, std::memory_order_release);
}
