#include "core/objmodel/definitions/schemasteps.h"

#include <atomic>

namespace {

std::atomic<SchemaStepRoutine> g_basicFeatures{nullptr};
std::atomic<SchemaStepRoutine> g_guiSettings{nullptr};

std::atomic<SchemaStepRoutine>& SlotOf(SchemaStep step) {
  return step == SchemaStep::kBasicFeatures ? g_basicFeatures : g_guiSettings;
}

}  // namespace

void InstallSchemaStep(SchemaStep step, SchemaStepRoutine routine) {
  SlotOf(step).store(routine, std::memory_order_release);
}

void RunSchemaStep(SchemaStep step, CZTRootObject* root) {
  if (SchemaStepRoutine routine = SlotOf(step).load(std::memory_order_acquire)) routine(root);
}
