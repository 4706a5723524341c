// The event tree: the node "ZTPCommand_Event" under the project's command
// root and one node per named event ("ScheduleHasBeenUpdated",
// "BeforeSchedule", ...). The code that raises an event finds the node by
// code and executes it; the node runs the user's steps below it directly,
// without the container's log lines, stack or loop counter.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "business/project/eventcommandcode.h"
#include "scheduling/commands/ztpcommand.h"

inline constexpr const wchar_t* kEventScheduleHasBeenUpdated = L"ScheduleHasBeenUpdated";

class CZTBProject;
class CZTObject;

class CZTPCommand_Event : public IZTPCommand {
 public:
  CZTPCommand_Event();
  explicit CZTPCommand_Event(const wchar_t* code);
  CZTPCommand_Event(InternedString code, InternedCodeTag);
  ~CZTPCommand_Event() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // Runs the children in one undo transaction and broadcasts their changes;
  // 4 without children, else the result of the last step that ran.
  int32_t Execute(IZTPCommand* caller) override;
};

// Creates the standard event tree (the root and its 27 event nodes) under
// the project's command root; null without a command root.
CZTPCommand_Event* CreateDefaultEventCommands(CZTBProject* project);
// Brings a loaded event tree up to date: retired properties dropped from the
// class definition and the nodes, missing events appended, renamed events
// renamed. Nothing without an event tree.
void UpgradeEventCommands(CZTBProject* project);
// Removes the retired event properties from the node and its descendants
// and gives old event codes their current names.
void RemoveRetiredEventProperties(CZTObject* node);

// The event tree of a project (CZTBProject::GetEventCommand) as an event
// command; null without one or when the node there is of another class.
CZTPCommand_Event* GetProjectEventCommand(CZTBProject* project);
// The root's reaction to schedule changes (core/objmodel/root/
// scheduleeventhook.h): runs the project's "ScheduleHasBeenUpdated" event
// in a run bracket; false when the project has no event tree.
bool RunScheduleHasBeenUpdatedEvent(CZTObject* project);
