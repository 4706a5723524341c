#include "business/project/commandrunhooks.h"

#include "core/objmodel/messages/logger.h"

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

bool AdmitsCommandMessages(const CZTObject* command) {
  if (g_hooks.admitsCommandMessages) return g_hooks.admitsCommandMessages(command);
  // Without the partial-run filter every command is logged; said once.
  // Waits for PartialRunAdmitsCommandMessages.
  static bool noted = false;
  if (!noted) {
    noted = true;
    Logger::Instance().Print(3, L"%ls", L"Command messages are not filtered by partial runs");
  }
  return true;
}
