#include "core/objmodel/messages/logger.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <exception>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/unicodeconv.h"

namespace {

// The system's formats follow the wide printf in which "%s" and "%c" take
// wide arguments and "%S"/"%hs", "%C"/"%hc" narrow ones, with "%I64d" for
// 64-bit integers and a 32-bit long. glibc reads "%s" as narrow, so conversions are rewritten
// to the glibc spelling before formatting.
std::wstring TranslateFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p != L'\0'; ++p) {
    out += *p;
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') {
      out += L'%';
      continue;
    }
    while (*p != L'\0' && std::wcschr(L"-+ #0'", *p) != nullptr) out += *p++;
    while (*p != L'\0' && (std::wcschr(L"0123456789*", *p) != nullptr)) out += *p++;
    if (*p == L'.') {
      out += *p++;
      while (*p != L'\0' && (std::wcschr(L"0123456789*", *p) != nullptr)) out += *p++;
    }
    enum { kNone, kShort, kLong } width = kNone;
    std::wstring length;
    for (;;) {
      if (*p == L'h') {
        width = kShort;
        length += *p++;
      } else if (*p == L'l' || *p == L'w') {
        width = kLong;
        length += L'l';
        ++p;
      } else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
        length += L"ll";
        p += 3;
      } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
        p += 3;
      } else if (*p == L'I') {
        length += L'z';
        ++p;
      } else if (*p == L'L' || *p == L'z' || *p == L'j' || *p == L't' || *p == L'q') {
        length += *p++;
      } else {
        break;
      }
    }
    if (*p == L'\0') break;
    const wchar_t conv = *p;
    if (conv == L's' || conv == L'c') {
      out += width == kShort ? L"" : L"l";
      out += conv;
    } else if (conv == L'S' || conv == L'C') {
      out += width == kLong ? L"l" : L"";
      out += static_cast<wchar_t>(conv == L'S' ? L's' : L'c');
    } else {
      // Windows long is 32 bits: "%ld" takes an int32_t.
      if (length == L"l" && std::wcschr(L"diouxX", conv) != nullptr) length.clear();
      out += length;
      out += conv;
    }
  }
  return out;
}

// Formats into a growing stream (no fixed buffer), then cuts to the limit.
std::wstring FormatText(const wchar_t* format, va_list args) {
  const std::wstring translated = TranslateFormat(format);
  wchar_t* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_wmemstream(&buffer, &size);
  if (stream == nullptr) return format;
  const int written = std::vfwprintf(stream, translated.c_str(), args);
  std::fclose(stream);
  std::wstring text;
  // A format glibc cannot apply (for example a narrow argument that is not
  // valid text) still leaves a trace: the format itself.
  if (written < 0 || buffer == nullptr) text = format;
  else text.assign(buffer, size);
  std::free(buffer);
  if (text.size() > Logger::kMaxText) text.resize(Logger::kMaxText);
  return text;
}

const wchar_t* const kLabels[14] = {
    L"FATAL     ", L"ERROR     ", L"WARNING   ", L"INFO      ", L"TRACE     ", L"DEBUG     ", L"DEVA      ",
    L"DEVC      ", L"DEVD      ", L"DEVB      ", L"SERIALIZE ", L"RESOURCE  ", L"NETWORK   ", L"TIMING    ",
};

}  // namespace

std::atomic<int32_t> Logger::depth_{0};

Logger& Logger::Instance() {
  // Never destroyed, so scopes in static destructors stay safe; the C
  // library closes the (always flushed) file at exit.
  static Logger* logger = new Logger;
  return *logger;
}

Logger::~Logger() { Close(); }

void Logger::Open(const std::wstring& name) {
  std::lock_guard lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  depth_.store(0, std::memory_order_relaxed);
  const std::string path = zt::WideToUtf8(name + L".txt");
  file_ = std::fopen(path.c_str(), "ae");
}

void Logger::Close() {
  std::lock_guard lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  depth_.store(0, std::memory_order_relaxed);
}

bool Logger::HasFile() {
  std::lock_guard lock(mutex_);
  return file_ != nullptr;
}

void Logger::Print(int32_t level, const wchar_t* format, ...) {
  if (!IsEnabled(level) || format == nullptr) return;
  {
    std::lock_guard lock(mutex_);
    if (file_ == nullptr) return;
  }
  va_list args;
  va_start(args, format);
  try {
    const std::wstring text = FormatText(format, args);
    WriteLine(level, text);
  } catch (const std::exception&) {
    // Out of memory while tracing: the line is lost, the caller carries on.
  }
  va_end(args);
}

void Logger::WriteLine(int32_t level, const std::wstring& text) {
  const int32_t depth = depth_.load(std::memory_order_relaxed);
  std::wstring line = GetLogTimeStamp();
  line += L' ';
  line += LogLevelLabel(level);
  line += L": ";
  if (depth > 0) line.append(static_cast<std::size_t>(depth) * 2, L' ');
  line += text;
  line += L'\n';
  const std::string bytes = zt::WideToAnsi(line);
  // The log is meant for one thread, but a stray writer on another thread
  // must not interleave or race with Open.
  std::lock_guard lock(mutex_);
  if (file_ == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  std::fflush(file_);
}

const wchar_t* LogLevelLabel(int32_t level) {
  if (level >= 1 && level <= 14) return kLabels[level - 1];
  return L"          ";
}

std::wstring GetLogTimeStamp() {
  static const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Local wall-clock time, broken down as if it were UTC.
  const std::time_t local = static_cast<std::time_t>(zt::LocalNowSeconds());
  std::tm tm{};
  if (gmtime_r(&local, &tm) == nullptr) return std::wstring();
  char narrow[64];
  std::snprintf(narrow, sizeof narrow, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[tm.tm_wday % 7],
                kMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
  std::wstring stamp = zt::AnsiToWide(narrow);
  if (stamp.size() > 127) stamp.resize(127);
  if (!stamp.empty()) stamp.pop_back();  // the line end
  return stamp;
}

LogScope::LogScope(int32_t level, std::wstring&& name) : level_(level), name_(std::move(name)) {
  name.clear();
  Logger& log = Logger::Instance();
  if (log.IsEnabled(level_)) {
    log.Print(level_, L"Entering %s", name_.c_str());
    Logger::depth_.fetch_add(1, std::memory_order_relaxed);
  }
}

LogScope::~LogScope() {
  Logger& log = Logger::Instance();
  if (log.IsEnabled(level_)) {
    Logger::depth_.fetch_sub(1, std::memory_order_relaxed);
    log.Print(level_, L"Exiting %s", name_.c_str());
  }
}
