// The application's event flag: while it is clear, event commands and add-in
// hooks do not run. Undo, redo and rollback clear it for their duration.
#pragma once

bool GetAppEventFlag();
void SetAppEventFlag(bool on);

// Clears the flag for a scope and restores the saved value on every way out.
class AppEventFlagSuspender {
 public:
  AppEventFlagSuspender() : saved_(GetAppEventFlag()) { SetAppEventFlag(false); }
  ~AppEventFlagSuspender() { SetAppEventFlag(saved_); }
  AppEventFlagSuspender(const AppEventFlagSuspender&) = delete;
  AppEventFlagSuspender& operator=(const AppEventFlagSuspender&) = delete;

 private:
  bool saved_;
};

// The application's two add-in call flags: set while an add-in hook runs
// (the automation layer refuses to close the project then), and the
// nested-event flag, which a hook call clears for its duration.
bool IsInPlugInCall();
void SetInPlugInCall(bool on);
bool IsNestedPlugInEvent();
void SetNestedPlugInEvent(bool on);
