#include "scheduling/commands/partialrun.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/ztpcommand.h"

namespace {

constexpr uint32_t kProject_CommandReschedule = 125;
constexpr uint32_t kTableIDProperty = 32;
constexpr int32_t kPartialRunMark = 1;

bool IsTableRoot(const CZTObject* object) { return object->GetValueCount(kTableIDProperty) > 0; }

CZTBProject* PartialRunProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

// The project's command "Scheduling", which holds the scheduling parameters.
CZTObject* FindSchedulingCommand() {
  CZTBProject* project = PartialRunProject();
  CZTObject* commandRoot = project ? project->GetCommandRoot() : nullptr;
  return commandRoot ? commandRoot->FindChildByCode(CZTStringPool::Instance().Intern(L"Scheduling"),
                                                    false)
                     : nullptr;
}

IZTPCommand* CommandOfID(uint32_t id) {
  if (id == 0) return nullptr;
  CZTBProject* project = PartialRunProject();
  return project ? AsCommand(project->LookupObjectFromObjectID(static_cast<int32_t>(id))) : nullptr;
}

bool IsPathStep(const CZTObject* command) {
  switch (command->GetClassNumber()) {
    case kZTPUploadSelectedOperation:
    case kZTPUploadSelectedOrder:
      return true;
    default:
      return IsContextStep(command);
  }
}

void SetMarkOnTree(CZTObject* top, bool on) {
  if (!top) return;
  top->SetMark(kPartialRunMark, on);
  std::vector<CZTObject*> below;
  top->CollectDescendants(below);
  for (CZTObject* object : below) object->SetMark(kPartialRunMark, on);
}

int32_t PassIndexOf(const CZTObject* object) {
  const IZTPCommand* command = dynamic_cast<const IZTPCommand*>(object);
  const NZTPCommand::LoopCounter* loop = command ? command->GetActiveLoopCounter() : nullptr;
  return loop ? loop->passIndex : -1;
}

bool PrepareRangeRun(CZTBProject* project, IZTPCommand* command, bool upTo) {
  if (!project || !command) return false;
  CZTObject* parameter = GetEnclosingSchedulingParameter(command);
  if (!parameter || (upTo && parameter == command)) return false;
  PartialRunRange& range = GetPartialRunRange();
  range.mode = upTo ? 1 : 2;
  if (upTo)
    range.stopCommand = static_cast<uint32_t>(command->GetObjectID());
  else
    range.startCommand = static_cast<uint32_t>(command->GetObjectID());
  SetMarkOnTree(parameter, false);
  MarkCommandPath(command, parameter);
  SetRescheduleCommand(project, AsCommand(parameter));
  return true;
}

IZTRescheduleRunner* g_rescheduleRunner = nullptr;

// Notes the partial run and runs the schedule; the reschedule command
// stays only when it lies within the Scheduling command.
void RunPreparedSchedule(CZTBProject* project, IZTPCommand* remembered, int32_t messageID,
                         const std::vector<CZTObject*>& related) {
  if (!g_rescheduleRunner) {
    // Waits for CZtDoc::OnSchedule_Internal.
    Logger::Instance().Print(3, L"%ls", L"Partial run prepared but not run: no document runs "
                                         L"the schedule");
  } else {
    InternedString empty = CZTStringPool::Instance().Intern(L"");
    project->AddMessage(0, empty, nullptr, nullptr, nullptr, false);
    project->AddMessage(0, empty, nullptr, nullptr, nullptr, false);
    project->AddMessage(messageID,
                        CZTStringPool::Instance().InternWString(
                            FormatLangMessage(static_cast<uint32_t>(messageID), {})),
                        &related, nullptr, RefreshSynchroChangeSet(), false);
    g_rescheduleRunner->RunSchedule();
  }
  if (!IsWithinSchedulingCommand(GetRescheduleCommand(project)))
    SetRescheduleCommand(project, remembered);
}

}  // namespace

IZTRescheduleRunner* SetRescheduleRunner(IZTRescheduleRunner* runner) {
  IZTRescheduleRunner* previous = g_rescheduleRunner;
  g_rescheduleRunner = runner;
  return previous;
}

void RunUpToCommand(CZTBProject* project, IZTPCommand* command) {
  IZTPCommand* remembered = GetRescheduleCommand(project);
  if (PrepareRunUpToCommand(project, command))
    RunPreparedSchedule(project, remembered, kMsgRunUpTo, {command});
}

void RunFromCommand(CZTBProject* project, IZTPCommand* command) {
  IZTPCommand* remembered = GetRescheduleCommand(project);
  if (PrepareRunFromCommand(project, command))
    RunPreparedSchedule(project, remembered, kMsgRunFrom, {command});
}

void RunSelectedCommands(CZTBProject* project, const std::vector<CZTObject*>& objects) {
  IZTPCommand* remembered = GetRescheduleCommand(project);
  if (PrepareRunSelectedCommands(project, objects))
    RunPreparedSchedule(project, remembered, kMsgRunSelected, objects);
}

PartialRunRange& GetPartialRunRange() {
  static auto* range = new PartialRunRange();
  return *range;
}

ResumePoint& GetResumePoint() {
  static auto* point = new ResumePoint();
  return *point;
}

bool IsContextStep(const CZTObject* command) {
  if (!command) return false;
  switch (command->GetClassNumber()) {
    case kZTPDefaultSchedulingParameter:
    case kZTPGatherOrders:
    case kZTPExplodeOrders:
    case kZTPFilterOrders:
    case kZTPFilterOperations:
    case kZTPGatherOperations:
      return true;
    default:
      return false;
  }
}

CZTObject* GetEnclosingSchedulingParameter(CZTObject* command) {
  CZTObject* scheduling = FindSchedulingCommand();
  CZTObject* result = nullptr;
  for (CZTObject* at = command; at; at = at->GetParent()) {
    if (at == scheduling || IsTableRoot(at) || !AsCommand(at)) break;
    if (at != command && at->GetClassNumber() != kZTPDefaultSchedulingParameter) break;
    result = at;
  }
  return result;
}

bool IsWithinSchedulingCommand(CZTObject* command) {
  CZTObject* scheduling = FindSchedulingCommand();
  if (!scheduling) return false;
  for (CZTObject* at = command; at && AsCommand(at); at = at->GetParent()) {
    if (at == scheduling) return true;
    if (IsTableRoot(at)) return false;
  }
  return false;
}

void MarkCommandPath(CZTObject* command, CZTObject* stop) {
  if (!command || command->IsMarked(kPartialRunMark)) return;
  command->SetMark(kPartialRunMark, true);
  if (command == stop) return;
  CZTObject* owner = command->GetParent();
  if (!AsCommand(owner)) return;
  MarkCommandPath(owner, stop);
  if (command->GetClassNumber() == kZTPDefaultSchedulingParameter ||
      owner->GetClassNumber() != kZTPDefaultSchedulingParameter)
    return;
  const int32_t count = owner->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* sibling = owner->GetChildAt(i);
    if (sibling == command) break;
    if (sibling && IsPathStep(sibling)) sibling->SetMark(kPartialRunMark, true);
  }
}

void AddSelectedCommand(PartialRunRange& range, CZTObject* command) {
  if (!command) return;
  const auto id = static_cast<uint32_t>(command->GetObjectID());
  if (range.selectedSet.insert(id).second) range.selectedList.push_back(static_cast<int32_t>(id));
}

void SelectCommandsForPartialRun(PartialRunRange& range, const std::vector<CZTObject*>& objects,
                                 bool setMode) {
  if (objects.empty()) return;
  if (setMode) {
    range.mode = 3;
    range.selectedSet.clear();
    range.selectedList.clear();
  }
  CZTObject* parameter = GetEnclosingSchedulingParameter(objects.front());
  SetMarkOnTree(parameter, false);
  for (CZTObject* object : objects) {
    if (!AsCommand(object)) continue;
    if (object->GetClassNumber() == kZTPDefaultSchedulingParameter) {
      std::vector<CZTObject*> below;
      object->CollectDescendants(below);
      for (CZTObject* descendant : below) {
        if (!AsCommand(descendant)) continue;
        AddSelectedCommand(range, descendant);
        descendant->SetMark(kPartialRunMark, true);
      }
    }
    AddSelectedCommand(range, object);
    MarkCommandPath(object, parameter);
  }
}

void ResetPartialRunRange(PartialRunRange& range, bool full) {
  range.stopped = false;
  range.startReached = false;
  if (!full) return;
  range.stopCommand = 0;
  range.startCommand = 0;
  range.selectedSet.clear();
  range.selectedList.clear();
  range.mode = 0;
  SetMarkOnTree(GetRescheduleCommand(PartialRunProject()), true);
}

IZTPCommand* GetStopCommand(const PartialRunRange& range) { return CommandOfID(range.stopCommand); }
IZTPCommand* GetStartCommand(const PartialRunRange& range) {
  return CommandOfID(range.startCommand);
}

void GetSelectedCommands(const PartialRunRange& range, std::vector<IZTPCommand*>& out) {
  for (int32_t id : range.selectedList)
    if (IZTPCommand* command = CommandOfID(static_cast<uint32_t>(id))) out.push_back(command);
}

void SetResumeTarget(ResumePoint& point, CZTObject* command, bool resumable) {
  point.target = command ? static_cast<uint32_t>(command->GetObjectID()) : 0;
  point.resumable = resumable;
}

void ClearResumePoint(ResumePoint& point, bool clearLists) {
  point.target = 0;
  if (!clearLists) return;
  point.loopPasses.clear();
  point.parentIDs.clear();
}

void RecordResumePosition(IZTPCommand* container) {
  ResumePoint& point = GetResumePoint();
  point.loopPasses.clear();
  point.parentIDs.clear();
  for (CZTObject* at = container; at && AsCommand(at) && !IsTableRoot(at); at = at->GetParent()) {
    const int32_t pass = PassIndexOf(at);
    if (pass < 0) break;
    point.loopPasses.push_back(pass);
  }
  for (IZTPCommand* at = container; at; at = at->GetExecutionParent())
    point.parentIDs.push_back(static_cast<uint32_t>(at->GetObjectID()));
}

bool IsResumePoint(const ResumePoint& point, IZTPCommand* command) {
  if (!command || point.target == 0 || point.reached || point.loopPasses.empty() ||
      point.target != static_cast<uint32_t>(command->GetObjectID()))
    return false;
  CZTObject* owner = command->GetParent();
  for (int32_t pass : point.loopPasses) {
    if (!owner || IsTableRoot(owner)) break;
    if (pass != PassIndexOf(owner)) return false;
    owner = owner->GetParent();
  }
  if (point.parentIDs.empty()) return false;
  IZTPCommand* parent = command->GetExecutionParent();
  for (uint32_t id : point.parentIDs) {
    if (!parent || static_cast<uint32_t>(parent->GetObjectID()) != id) return false;
    parent = parent->GetExecutionParent();
  }
  return true;
}

IZTPCommand* GetRescheduleCommand(CZTBProject* project) {
  if (!project) return nullptr;
  CZTValue value;
  if (!project->GetPropertyValue(kProject_CommandReschedule, value, 1) ||
      value.GetType() != kValueTypeObject)
    return nullptr;
  return AsCommand(value.GetObject());
}

void SetRescheduleCommand(CZTBProject* project, IZTPCommand* command) {
  if (!project) return;
  if (project->GetValueCount(kProject_CommandReschedule) > 0)
    project->ModifyPropertyValue(kProject_CommandReschedule, CZTValue(command), 1);
  else if (command)
    project->PutPropertyValue(kProject_CommandReschedule, CZTValue(command), 0);
}

bool PrepareRunUpToCommand(CZTBProject* project, IZTPCommand* command) {
  return PrepareRangeRun(project, command, true);
}

bool PrepareRunFromCommand(CZTBProject* project, IZTPCommand* command) {
  return PrepareRangeRun(project, command, false);
}

bool PrepareRunSelectedCommands(CZTBProject* project, const std::vector<CZTObject*>& objects) {
  if (!project || objects.empty()) return false;
  if (objects.size() == 1 && objects.front()->GetClassNumber() == kZTPDefaultSchedulingParameter) {
    SetRescheduleCommand(project, AsCommand(objects.front()));
    return true;
  }
  CZTObject* parameter = objects.front()->GetParent();
  for (CZTObject* object : objects) {
    if (object->GetParent() != parameter) {
      parameter = GetEnclosingSchedulingParameter(objects.front());
      break;
    }
  }
  if (!AsCommand(parameter)) return false;
  SetRescheduleCommand(project, AsCommand(parameter));
  SelectCommandsForPartialRun(GetPartialRunRange(), objects, true);
  return true;
}
