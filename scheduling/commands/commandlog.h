// The log lines of a running command: its start and its elapsed time, and
// the start of each loop pass.
#pragma once

#include <cstdint>
#include <string>

class CZTBProject;
class IZTPCommand;

// The start of the command (id 14626) or of a loop pass (id 14676).
void LogCommandStart(CZTBProject* project, IZTPCommand* command, int32_t messageID,
                     const std::wstring& text);
// The end of the command or pass with its elapsed seconds.
void LogCommandElapsed(CZTBProject* project, IZTPCommand* command, double seconds);
