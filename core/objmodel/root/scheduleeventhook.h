// The root's reaction to schedule changes first runs the project's event
// "ScheduleHasBeenUpdated", then the add-in hook of that name. The command
// framework that runs the event lives above the object core and installs the
// run at start-up; while none is installed no project has an event to run,
// and the reaction ends there.
#pragma once

class CZTObject;

// Runs the event under the project's event tree (when the tree holds it);
// false when the project has no event tree, which ends the reaction.
using ScheduleUpdatedEventRunner = bool (*)(CZTObject* project);

// Null removes the runner.
void SetScheduleUpdatedEventRunner(ScheduleUpdatedEventRunner runner);
ScheduleUpdatedEventRunner GetScheduleUpdatedEventRunner();
