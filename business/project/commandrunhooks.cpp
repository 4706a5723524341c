#include "business/project/commandrunhooks.h"

namespace {
// Set once at start-up, before any project exists.
CommandRunHooks g_hooks;
}  // namespace

void SetCommandRunHooks(const CommandRunHooks& hooks) { g_hooks = hooks; }

const CommandRunHooks& GetCommandRunHooks() { return g_hooks; }

void ClearRunningCommands() {
  if (g_hooks.clearCommandStack) g_hooks.clearCommandStack();
}

bool ReadRunningAssignmentPeriod(CZTBProject* project, UTime& start, UTime& end) {
  return g_hooks.readRunningAssignmentPeriod &&
         g_hooks.readRunningAssignmentPeriod(project, start, end);
}
