// The bracket around a run of a command tree from outside the tree: edit
// mode 8 on the root, the nesting depth of runs, the Before and After events
// of the tree's data commands, the project's preparation; and the deferral
// of document commands (close, revert, ...) that arrive during a run.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class CZTBProject;
class CZTObject;
class IZTPCommand;

// Opens a run; false when the run should not go on. The caller still calls
// EndCommandRun.
bool BeginCommandRun(IZTPCommand* command, bool resetPerRunState);
// Closes a run; false when an After event asked to stop.
bool EndCommandRun(IZTPCommand* command, bool refresh);
bool FireBeforeCommandEvents(IZTPCommand* command);
bool FireAfterCommandEvents(IZTPCommand* command);
// True for a command, false for null.
bool PrepareProjectForCommandRun(IZTPCommand* command);
// True for a scheduling parameter (class 77) and for a reference executor
// that names one.
bool IsSchedulingParameterCommand(const IZTPCommand* command);
// The descendants of the command, depth first (the command itself not
// included), with the tree of each parameter a reference executor names
// behind it; each reference executor is followed once. The second form also
// answers the reference executors visited.
void CollectCommandTree(IZTPCommand* command, std::vector<CZTObject*>& out);
void CollectCommandTree(IZTPCommand* command, std::vector<CZTObject*>& out,
                        std::set<CZTObject*>& visited);
// The end of the outermost run: the partial-run range is reset (fully
// unless a resume target is pending) and a resume point that may not be
// resumed is discarded.
void FinishOutermostCommandRun(CZTBProject* project);

// Nesting depth of runs, 0 when none is active.
int32_t GetCommandRunDepth();

// A document command that arrived during a run (-1: none) and the source
// that armed the deferral (0: none).
int32_t GetPendingDocumentCommand();
void SetPendingDocumentCommand(int32_t commandID);
int32_t GetCommandRunSource();
void SetCommandRunSource(int32_t source);
void ResetDeferredDocumentCommand();
bool IsDocumentCommandPending();

// The main frame's handling of a deferred document command (revert, close,
// exit, ...): the desktop installs it.
class IZTDeferredDocumentCommands {
 public:
  virtual ~IZTDeferredDocumentCommands() = default;
  // False when there is no active frame to run it in.
  virtual bool RunDocumentCommand(int32_t source, int32_t commandID) = 0;
};
// Installs the handler (null removes it); answers the one replaced.
IZTDeferredDocumentCommands* SetDeferredDocumentCommands(IZTDeferredDocumentCommands* handler);
// Runs the pending document command once no run is active: true when
// nothing was pending, false when no frame could run it.
bool RunDeferredDocumentCommand();

inline constexpr int32_t kMsgRescheduleInterrupted = 14365;  // "リスケジュールを中断しました。<%1>"
