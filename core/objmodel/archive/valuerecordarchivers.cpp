#include "core/objmodel/archive/valuerecordarchivers.h"

#include <array>
#include <atomic>

namespace {

constexpr int32_t kKinds = 64;
std::array<ValueRecordArchiver, kKinds> g_archivers{};
std::array<std::atomic<const ValueRecordArchiver*>, kKinds> g_registered{};

}  // namespace

void RegisterValueRecordArchiver(int32_t valueKind, const ValueRecordArchiver& archiver) {
  if (valueKind < 0 || valueKind >= kKinds) return;
  const auto slot = static_cast<size_t>(valueKind);
  g_archivers[slot] = archiver;
  g_registered[slot].store(&g_archivers[slot], std::memory_order_release);
}

const ValueRecordArchiver* FindValueRecordArchiver(int32_t valueKind) {
  if (valueKind < 0 || valueKind >= kKinds) return nullptr;
  return g_registered[static_cast<size_t>(valueKind)].load(std::memory_order_acquire);
}
