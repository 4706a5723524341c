// The application object: the program-wide state that outlives documents.
// Only what the model reads of it lives here so far; the start-up sequence
// and the application commands fill it in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CZtApp {
 public:
  // The one application object of the process.
  static CZtApp& Get();

  // 1 while a document is being reopened from its file (or replaced by the
  // data-server client), else 0.
  int32_t GetReopening() const { return reopening_; }
  void SetReopening(int32_t value) { reopening_ = value; }

  // The application's per-user settings key.
  static const wchar_t* GetRegistryKey();

  // Whether the developer-mode key under the application's key exists in
  // the per-user store (and so can be opened for reading and writing).
  static bool HasDevModeKey();

  // The File menu's recent-file list: newest first, at most
  // kFrameworkRecentCapacity entries. The desktop shows it; the list itself
  // lives here so that the headless program keeps it too.
  static constexpr size_t kFrameworkRecentCapacity = 16;
  const std::vector<std::wstring>& GetFrameworkRecentFiles() const { return frameworkRecent_; }
  // The plain add: the path goes to the top (an equal entry leaves its old
  // place) and the list is cut to its capacity. Empty paths are ignored.
  void AddToFrameworkRecentFiles(const std::wstring& path);
  void ClearFrameworkRecentFiles() { frameworkRecent_.clear(); }

  // Records an opened or saved project in the recent-file list file and the
  // File menu's list. A pending path, when set, is recorded instead of the
  // given one and then cleared.
  void AddToRecentFileList(const std::wstring& path);
  // The path that the next AddToRecentFileList records instead of its own
  // (a data-server workspace file rather than its local copy).
  void SetPendingRecentFilePath(const std::wstring& path) { pendingRecentPath_ = path; }
  const std::wstring& GetPendingRecentFilePath() const { return pendingRecentPath_; }

 private:
  CZtApp() = default;
  int32_t reopening_ = 0;
  std::vector<std::wstring> frameworkRecent_;
  std::wstring pendingRecentPath_;
};

// Sets the reopening value for a scope and puts the previous one back on
// every way out.
class CZtAppReopeningScope {
 public:
  explicit CZtAppReopeningScope(int32_t value = 1) : saved_(CZtApp::Get().GetReopening()) {
    CZtApp::Get().SetReopening(value);
  }
  ~CZtAppReopeningScope() { CZtApp::Get().SetReopening(saved_); }
  CZtAppReopeningScope(const CZtAppReopeningScope&) = delete;
  CZtAppReopeningScope& operator=(const CZtAppReopeningScope&) = delete;

 private:
  int32_t saved_;
};
