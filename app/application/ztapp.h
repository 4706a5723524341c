// The application object: the program-wide state that outlives documents.
// Only what the model reads of it lives here so far; the start-up sequence
// and the application commands fill it in.
#pragma once

#include <cstdint>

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

 private:
  CZtApp() = default;
  int32_t reopening_ = 0;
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
