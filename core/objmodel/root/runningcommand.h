// The command now running, as the object core sees it: the top of the
// command framework's stack. The framework lives above the core and
// installs the look-up at start-up; while none is installed no command
// runs.
#pragma once

class CZTObject;

// The innermost running command, or null when none runs.
using RunningCommandLookup = CZTObject* (*)();

// Null removes the look-up.
void SetRunningCommandLookup(RunningCommandLookup lookup);
RunningCommandLookup GetRunningCommandLookup();

// The look-up's answer; null while none is installed.
CZTObject* GetRunningCommand();
