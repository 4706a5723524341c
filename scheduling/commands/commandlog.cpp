#include "scheduling/commands/commandlog.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/time/elapsedtime.h"
#include "core/objmodel/values/ztstringpool.h"
#include "scheduling/commands/ztpcommand.h"

namespace {

constexpr int32_t kMsgCommandLogStart = 14640;  // "%1 開始"
constexpr int32_t kCommandLogWarning = 3;

// The project's grouped command log (head messages that nest like the
// parameter) is not available: the lines are listed flat, and the log says
// so once.
// Waits for CZTBProject::BeginCommandMessages.
void NoteFlatCommandLog() {
  static bool noted = false;
  if (noted) return;
  noted = true;
  Logger::Instance().Print(kCommandLogWarning,
                           L"%ls", L"Command log lines are listed flat: grouped command "
                                   L"messages are not available");
}

}  // namespace

void LogCommandStart(CZTBProject* project, IZTPCommand* command, int32_t messageID,
                     const std::wstring& text) {
  if (!project || !command) return;
  NoteFlatCommandLog();
  project->AddMessage(messageID,
                      CZTStringPool::Instance().InternWString(
                          FormatLangMessage(kMsgCommandLogStart, {text})),
                      nullptr, nullptr, nullptr, false);
}

// Waits for CZTBProject::EndCommandMessages.
void LogCommandElapsed(CZTBProject* project, IZTPCommand* command, double seconds) {
  if (!project || !command) return;
  InternedString name = GetObjectDisplayText(command, 2);
  const std::wstring head =
      FormatLangMessage(kMsgCommandEnd, {name ? std::wstring(name) : std::wstring()});
  project->AddMessage(kMsgCommandEnd, AppendElapsedDuration(head, seconds), nullptr, nullptr,
                      nullptr, false);
}
