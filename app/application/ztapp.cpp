#include "app/application/ztapp.h"

#include <algorithm>
#include <string>

#include "app/application/recentfilelist.h"
#include "platform/registry.h"

CZtApp& CZtApp::Get() {
  static CZtApp app;
  return app;
}

const wchar_t* CZtApp::GetRegistryKey() { return L"Software\\Zentrak\\Zentrak"; }

bool CZtApp::HasDevModeKey() {
  return zt::Registry::User().KeyExists(std::wstring(GetRegistryKey()) + L"\\DevMode");
}

void CZtApp::AddToFrameworkRecentFiles(const std::wstring& path) {
  if (path.empty()) return;
  std::erase(frameworkRecent_, path);
  frameworkRecent_.insert(frameworkRecent_.begin(), path);
  if (frameworkRecent_.size() > kFrameworkRecentCapacity) frameworkRecent_.resize(kFrameworkRecentCapacity);
}

void CZtApp::AddToRecentFileList(const std::wstring& path) {
  std::wstring recorded = path;
  if (!pendingRecentPath_.empty()) {
    recorded = pendingRecentPath_;
    pendingRecentPath_.clear();
  }
  RecentFileList list;  // saved when it goes out of scope
  list.AddFile(recorded);
}
