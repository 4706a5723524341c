// What the object model asks of the application's add-in support: the
// plug-in manager, the notification and message-pump switches, the standard
// context of a call and the reports of what a call left queued. The
// integration layer installs its services at start-up; while none are
// installed the model behaves as with no plug-in manager loaded (no add-in
// function runs, no hook fires).
#pragma once

#include "platform/pluginhost.h"

class CZTObject;

class IZTAddInServices {
 public:
  virtual ~IZTAddInServices() = default;

  // Null while no manager is loaded.
  virtual zt::PlugInManager* GetPlugInManager() = 0;
  virtual bool AreAddInNotificationsOn() = 0;
  // Whether pending window messages are dispatched during an outgoing call.
  virtual bool IsPumpingMessagesInComCalls() = 0;
  virtual void SetPumpMessagesInComCalls(bool on) = 0;
  // The object through which an add-in sees a model object; null for null.
  virtual zt::PlugInObjectPtr MakePlugInObject(const CZTObject* object) = 0;
  // The standard context every add-in call receives.
  virtual void PutStandardPlugInArguments(zt::PlugInArgumentList& arguments) = 0;
  // Drain the manager's queues of missing entries and plug-in errors into
  // messages.
  virtual void ReportMissingPlugInEntries() = 0;
  virtual void ReportPlugInErrors() = 0;
};

// Null removes the services.
void SetAddInServices(IZTAddInServices* services);
IZTAddInServices* GetAddInServices();

// Clears the message-pump switch for its lifetime and restores the setting
// it found, also when an exception leaves the scope.
class AddInMessagePumpPause {
 public:
  explicit AddInMessagePumpPause(IZTAddInServices& services);
  ~AddInMessagePumpPause();
  AddInMessagePumpPause(const AddInMessagePumpPause&) = delete;
  AddInMessagePumpPause& operator=(const AddInMessagePumpPause&) = delete;

 private:
  IZTAddInServices& services_;
  bool saved_;
};
