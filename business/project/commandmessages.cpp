// The command log of a run: one message group per command and loop pass,
// left out for the commands a partial run skips.
#include "business/project/commandrunhooks.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/ztmessageids.h"

void CZTBProject::BeginCommandMessages(CZTObject* command, int32_t id, const std::wstring& text) {
  if (!command || !AdmitsCommandMessages(command)) return;
  // A loop pass keeps its own head id: its summary counts differently.
  if (GetGroupCommandMessages() == 1 && command->GetClassNumber() != kZTPRefExecutor &&
      id != kMsg_LoopPassGroup)
    id = kMsg_CommandGroup;
  OpenMessageGroup(id, text);
}

void CZTBProject::EndCommandMessages(CZTObject* command, double seconds) {
  if (!command || !AdmitsCommandMessages(command)) return;
  InternedString name = GetObjectDisplayText(command, 2);
  CloseMessageGroup(seconds, name ? std::wstring(name) : std::wstring());
}
