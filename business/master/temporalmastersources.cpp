#include "business/master/temporalmastersources.h"

#include <atomic>

namespace {
std::atomic<TemporalMasterManagerFactory> g_factory{nullptr};
}  // namespace

void SetTemporalMasterManagerFactory(TemporalMasterManagerFactory factory) { g_factory = factory; }

std::unique_ptr<IZTBTemporalMasterSources> CreateTemporalMasterManager(CZTBProject* project) {
  const TemporalMasterManagerFactory factory = g_factory;
  return factory ? factory(project) : nullptr;
}
