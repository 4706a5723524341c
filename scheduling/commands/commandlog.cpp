#include "scheduling/commands/commandlog.h"

#include "business/project/ztbproject.h"
#include "scheduling/commands/ztpcommand.h"

void LogCommandStart(CZTBProject* project, IZTPCommand* command, int32_t messageID,
                     const std::wstring& text) {
  if (!project || !command) return;
  project->BeginCommandMessages(command, messageID, text);
}

void LogCommandElapsed(CZTBProject* project, IZTPCommand* command, double seconds) {
  if (!project || !command) return;
  project->EndCommandMessages(command, seconds);
}
