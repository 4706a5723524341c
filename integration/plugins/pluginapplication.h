// The application's add-in state: the plug-in manager it holds (none while
// no manager is loaded; every add-in feature then does nothing), the add-in
// notification flag, the message-pump switch read during outgoing add-in
// calls, and the reports of what the manager queued during a call. Process-
// wide until the application object holds them.
#pragma once

#include "platform/pluginhost.h"

zt::PlugInManager* GetPlugInManager();
// The application installs the manager it loaded; null releases it.
void SetPlugInManager(zt::PlugInManagerPtr manager);

// On while add-in notifications are on; cleared while undo and redo run.
bool AreAddInNotificationsOn();
void SetAddInNotificationsOn(bool on);

// While clear, pending window messages are not dispatched during an
// outgoing add-in call.
bool IsPumpingMessagesInComCalls();
void SetPumpMessagesInComCalls(bool on);

// Clears the message-pump switch for its lifetime and restores the setting
// it found, also when an exception leaves the scope.
class PumpMessagesSuspended {
 public:
  PumpMessagesSuspended();
  ~PumpMessagesSuspended();
  PumpMessagesSuspended(const PumpMessagesSuspended&) = delete;
  PumpMessagesSuspended& operator=(const PumpMessagesSuspended&) = delete;

 private:
  bool saved_;
};

// Drains the manager's queue of entries that could not be found into the
// project's messages (12351), or message boxes (12353) while no project is
// open; a failing manager operation ends the report quietly.
void ReportMissingPlugInEntries();
// Drains the manager's queue of errors raised in plug-ins into the project's
// messages (12343) while a project is open.
void ReportPlugInErrors();
