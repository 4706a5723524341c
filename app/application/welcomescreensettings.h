// Whether the start page is shown while no project is open: one per-user
// setting, read when the settings object is first asked for and written
// back when the process ends.
#pragma once

#include <cstdint>

namespace zt {
class Registry;
}

// Tells an open start page that the setting changed (no parameters).
constexpr uint32_t WM_WELCOMESCREEN_SETTINGCHANGED = 0xA005;

class WelcomeScreenSettings {
 public:
  // Reads the setting from the store (the user's when null).
  explicit WelcomeScreenSettings(zt::Registry* store = nullptr);
  // Writes the setting back; a failure is ignored (the next run reads the
  // previous value).
  ~WelcomeScreenSettings();
  WelcomeScreenSettings(const WelcomeScreenSettings&) = delete;
  WelcomeScreenSettings& operator=(const WelcomeScreenSettings&) = delete;

  bool ShowOnStartup = true;

 private:
  zt::Registry* store_;
};

// The process's settings object, made (and loaded) on the first call and
// saved at exit.
WelcomeScreenSettings& GetWelcomeScreenSettings();
// The stored setting; true when the key or the value is missing or the value
// is not a 32-bit number.
bool ReadShowWelcomeScreenOnStartup(zt::Registry* store = nullptr);
