// Partial runs of a scheduling parameter (up to a step, from a step, chosen
// steps) and the resume point of an interrupted run. The children loop of
// every container consults both records.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

class CZTBProject;
class CZTObject;
class IZTPCommand;

struct PartialRunRange {
  uint32_t stopCommand = 0;   // mode 1: the run stops before this step
  uint32_t startCommand = 0;  // mode 2: the run starts at this step
  std::set<uint32_t> selectedSet;
  std::vector<int32_t> selectedList;  // the same ids in selection order
  int32_t mode = 0;  // 0 none, 1 run up to, 2 run from, 3 run selected
  bool stopped = false;
  bool startReached = false;
  bool active = false;
};

struct ResumePoint {
  uint32_t target = 0;
  std::deque<int32_t> loopPasses;  // innermost first
  std::deque<uint32_t> parentIDs;  // innermost first
  bool reached = false;
  bool resumable = true;
};

// The records of the open project (one project is open at a time).
PartialRunRange& GetPartialRunRange();
ResumePoint& GetResumePoint();

// Activates the range for a scope; restores the previous flag on exit.
class PartialRunScope {
 public:
  PartialRunScope() : saved_(GetPartialRunRange().active) { GetPartialRunRange().active = true; }
  ~PartialRunScope() { GetPartialRunRange().active = saved_; }
  PartialRunScope(const PartialRunScope&) = delete;
  PartialRunScope& operator=(const PartialRunScope&) = delete;

 private:
  bool saved_;
};

// Class 77, 78, 80, 85, 96, 97: the steps that build the context of a run.
bool IsContextStep(const CZTObject* command);

CZTObject* GetEnclosingSchedulingParameter(CZTObject* command);
bool IsWithinSchedulingCommand(CZTObject* command);
void MarkCommandPath(CZTObject* command, CZTObject* stop);
void SelectCommandsForPartialRun(PartialRunRange& range, const std::vector<CZTObject*>& objects,
                                 bool setMode);
void AddSelectedCommand(PartialRunRange& range, CZTObject* command);
void ResetPartialRunRange(PartialRunRange& range, bool full);
IZTPCommand* GetStopCommand(const PartialRunRange& range);
IZTPCommand* GetStartCommand(const PartialRunRange& range);
void GetSelectedCommands(const PartialRunRange& range, std::vector<IZTPCommand*>& out);

void SetResumeTarget(ResumePoint& point, CZTObject* command, bool resumable);
void ClearResumePoint(ResumePoint& point, bool clearLists);
void RecordResumePosition(IZTPCommand* container);
bool IsResumePoint(const ResumePoint& point, IZTPCommand* command);

// The document's schedule command, installed by the document.
class IZTRescheduleRunner {
 public:
  virtual ~IZTRescheduleRunner() = default;
  virtual void RunSchedule() = 0;
};
// Installs the runner (null removes it); answers the one replaced.
IZTRescheduleRunner* SetRescheduleRunner(IZTRescheduleRunner* runner);

inline constexpr int32_t kMsgRunUpTo = 14362;
inline constexpr int32_t kMsgRunFrom = 14363;
inline constexpr int32_t kMsgRunSelected = 14364;

// The three partial runs, called inside a PartialRunScope: each sets up the
// range, makes the enclosing parameter the reschedule command, notes the
// run in the messages and runs the document's schedule command; a
// parameter outside the Scheduling command does not stay the reschedule
// command afterwards.
void RunUpToCommand(CZTBProject* project, IZTPCommand* command);
void RunFromCommand(CZTBProject* project, IZTPCommand* command);
void RunSelectedCommands(CZTBProject* project, const std::vector<CZTObject*>& objects);

// Sets up the range for the three partial runs and makes the enclosing
// parameter the project's reschedule command; false when nothing can run.
bool PrepareRunUpToCommand(CZTBProject* project, IZTPCommand* command);
bool PrepareRunFromCommand(CZTBProject* project, IZTPCommand* command);
bool PrepareRunSelectedCommands(CZTBProject* project, const std::vector<CZTObject*>& objects);
// The project's reschedule command (Project_CommandReschedule), or null.
IZTPCommand* GetRescheduleCommand(CZTBProject* project);
void SetRescheduleCommand(CZTBProject* project, IZTPCommand* command);
