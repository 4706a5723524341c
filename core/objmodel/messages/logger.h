// The optional trace log: time-stamped lines appended to one text file,
// levels chosen by a bit mask, and a scope tracer that indents the lines
// written inside it.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

class Logger {
 public:
  // Buffer limit of a formatted text, in characters; longer texts are cut.
  static constexpr std::size_t kMaxText = 65535;

  // The process-wide log.
  static Logger& Instance();

  // Closes the open file, resets the nesting depth and opens name + ".txt"
  // for appending. When the open fails the log has no file.
  void Open(const std::wstring& name);
  // Closes the file (the log then writes nothing) and resets the depth.
  void Close();
  bool HasFile();

  // Bit (level - 1) of the mask, the shift count taken modulo 32.
  bool IsEnabled(int32_t level) const {
    return (levelMask.load(std::memory_order_relaxed) >> ((static_cast<uint32_t>(level) - 1u) & 31u)) & 1u;
  }

  // Writes one line. The format is a wide printf format in which "%s" and
  // "%c" take wide arguments ("%S"/"%hs" and "%C"/"%hc" narrow ones); pass
  // outside text as an argument ("%s"), never as the format.
  void Print(int32_t level, const wchar_t* format, ...);

  // Open LogScopes whose level was enabled when they began.
  static int32_t NestingDepth() { return depth_.load(std::memory_order_relaxed); }

  // Enabled levels; callers set it directly.
  std::atomic<uint32_t> levelMask{0};

 private:
  friend class LogScope;
  Logger() = default;
  ~Logger();

  void WriteLine(int32_t level, const std::wstring& text);

  std::mutex mutex_;  // guards the file against concurrent writers
  std::FILE* file_ = nullptr;
  static std::atomic<int32_t> depth_;
};

// The level's label padded to ten characters; ten blanks outside 1..14.
const wchar_t* LogLevelLabel(int32_t level);

// Current local time in the ctime form without its line end, for example
// "Wed Jun 30 21:49:08 1993".
std::wstring GetLogTimeStamp();

// Brackets a scope with "Entering <name>" and "Exiting <name>" lines and
// indents the lines written inside it.
class LogScope {
 public:
  LogScope(int32_t level, std::wstring&& name);
  ~LogScope();
  LogScope(const LogScope&) = delete;
  LogScope& operator=(const LogScope&) = delete;

 private:
  int32_t level_;
  std::wstring name_;
};
