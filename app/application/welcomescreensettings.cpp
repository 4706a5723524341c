#include "app/application/welcomescreensettings.h"

#include "platform/registry.h"

namespace {

constexpr const wchar_t* kWelcomeScreenKey = L"Software\\Zentrak corporation\\Zentrak QB";
constexpr const wchar_t* kWelcomeScreenValue = L"ShowWelcomeScreenOnStartup";

zt::Registry& WelcomeScreenStore(zt::Registry* store) { return store ? *store : zt::Registry::User(); }

}  // namespace

bool ReadShowWelcomeScreenOnStartup(zt::Registry* store) {
  const std::optional<uint32_t> value = WelcomeScreenStore(store).QueryDword(kWelcomeScreenKey, kWelcomeScreenValue);
  return !value || *value != 0;
}

WelcomeScreenSettings::WelcomeScreenSettings(zt::Registry* store)
    : ShowOnStartup(ReadShowWelcomeScreenOnStartup(store)), store_(store) {}

WelcomeScreenSettings::~WelcomeScreenSettings() {
  WelcomeScreenStore(store_).SetDword(kWelcomeScreenKey, kWelcomeScreenValue, ShowOnStartup ? 1 : 0);
}

WelcomeScreenSettings& GetWelcomeScreenSettings() {
  static WelcomeScreenSettings settings;
  return settings;
}
