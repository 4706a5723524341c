// What business objects ask of the command runs, which live in the command
// framework above them: forgetting the running commands when the project
// changed wholesale, and the assignment period of the innermost running
// command. The scheduling layer installs the hooks at start-up; while none
// are installed no command is running.
#pragma once

#include "core/objmodel/values/zttypes.h"

class CZTBProject;
class CZTObject;

struct CommandRunHooks {
  // Empties the stack of running command containers.
  void (*clearCommandStack)() = nullptr;
  // The assignment period of the innermost running command (a bound it
  // cannot evaluate is reported to the project and left unset); false when
  // no command is running, the bounds then untouched.
  bool (*readRunningAssignmentPeriod)(CZTBProject* project, UTime& start, UTime& end) = nullptr;
  // False when a partial run leaves the command out of the log.
  bool (*admitsCommandMessages)(const CZTObject* command) = nullptr;
};

void SetCommandRunHooks(const CommandRunHooks& hooks);
const CommandRunHooks& GetCommandRunHooks();

// The hooks' answers, as no running command gives them while none are
// installed.
void ClearRunningCommands();
bool ReadRunningAssignmentPeriod(CZTBProject* project, UTime& start, UTime& end);
// True while no partial run is there to leave the command out.
bool AdmitsCommandMessages(const CZTObject* command);
