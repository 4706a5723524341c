#include "core/expr/form/functionregistry.h"

#include <atomic>

namespace {
std::atomic<IZTFunctionRegistry*> g_registry{nullptr};
}  // namespace

IZTFunctionRegistry* GetFunctionRegistry() { return g_registry.load(std::memory_order_acquire); }

void SetFunctionRegistry(IZTFunctionRegistry* registry) {
  g_registry.store(registry, std::memory_order_release);
}
