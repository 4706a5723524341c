#include "app/application/ztapp.h"

#include <string>

#include "platform/registry.h"

CZtApp& CZtApp::Get() {
  static CZtApp app;
  return app;
}

const wchar_t* CZtApp::GetRegistryKey() { return L"Software\\Zentrak\\Zentrak"; }

bool CZtApp::HasDevModeKey() {
  return zt::Registry::User().KeyExists(std::wstring(GetRegistryKey()) + L"\\DevMode");
}
