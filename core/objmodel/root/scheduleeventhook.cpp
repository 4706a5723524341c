#include "core/objmodel/root/scheduleeventhook.h"

#include <atomic>

namespace {
std::atomic<ScheduleUpdatedEventRunner> g_runner{nullptr};
}  // namespace

void SetScheduleUpdatedEventRunner(ScheduleUpdatedEventRunner runner) { g_runner = runner; }

ScheduleUpdatedEventRunner GetScheduleUpdatedEventRunner() { return g_runner; }
