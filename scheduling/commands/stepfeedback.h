// What a step shows while it runs: a status text for its length and,
// above a size the step decides, a progress report. Both go through
// zt::UserInterface, so a headless run shows them on standard error or not
// at all, and works the same.
#pragma once

#include <cstdint>
#include <string>

// Shows the text for the guard's life; the text is taken off on every way
// out, exceptions included.
class StepStatusText {
 public:
  explicit StepStatusText(const std::wstring& text);
  StepStatusText(const StepStatusText&) = delete;
  StepStatusText& operator=(const StepStatusText&) = delete;
  ~StepStatusText();
  // Takes the text off early; the destructor then does nothing.
  void Pop();

 private:
  bool shown_ = false;
};

// A progress report begun on demand and ended by End or the destructor.
class StepProgress {
 public:
  StepProgress() = default;
  StepProgress(const StepProgress&) = delete;
  StepProgress& operator=(const StepProgress&) = delete;
  ~StepProgress() { End(); }
  void Begin(const std::wstring& text, int64_t total);
  // One more object done; nothing when no report is open.
  void Step();
  void End();
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
  int64_t done_ = 0;
};

// 1234567 -> "1,234,567"; a leading minus sign for negative values.
std::wstring FormatGroupedNumber(int64_t value);
