#include "app/application/recentfilelist.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>

#include "app/application/ztapp.h"
#include "platform/registry.h"
#include "platform/unicodeconv.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecentFileAttempts = 10;
constexpr auto kRecentFileRetryDelay = std::chrono::milliseconds(10);
constexpr int64_t kTicksPerSecond = 10000000;
// Seconds from 1601/01/01 to 1970/01/01.
constexpr int64_t kFileTimeEpochOffset = 11644473600LL;
// The times the text form can hold, as seconds after 1970/01/01 00:00:00.
constexpr int64_t kEarliestTextTime = 86401;                 // 1970/01/02 00:00:01
constexpr int64_t kLatestTextTime = 2147483647LL - 86401;  // 2038/01/18 03:14:06

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

FileTime FileTimeFromUnixSeconds(int64_t seconds) {
  return static_cast<FileTime>((seconds + kFileTimeEpochOffset) * kTicksPerSecond);
}

int64_t UnixSecondsFromFileTime(FileTime time) {
  return static_cast<int64_t>(time / kTicksPerSecond) - kFileTimeEpochOffset;
}

fs::path RecentPathOf(const std::wstring& path) { return fs::path(zt::WideToUtf8(path)); }

// Whether the file's status can be read and something is there.
bool RecentPathExists(const std::wstring& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::file_status status = fs::status(RecentPathOf(path), ec);
  return !ec && fs::exists(status);
}

std::wstring TrimRecentField(const std::wstring& text) {
  const wchar_t* blanks = L" \t\r\n\v\f";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::wstring> SplitRecentLine(const std::wstring& line) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find(L'\t', start);
    fields.push_back(TrimRecentField(line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start)));
    if (tab == std::wstring::npos) break;
    start = tab + 1;
  }
  return fields;
}

// The signed decimal number at the start of the text; -1 when there is none
// or it does not fit 32 bits.
int32_t ParsePinOrder(const std::wstring& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return -1;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) return -1;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return -1;
  return static_cast<int32_t>(value);
}

bool LaterThan(const RecentFile& a, const RecentFile& b) { return a.LastUsed > b.LastUsed; }

}  // namespace

// ---------------------------------------------------------------------------
// Times

std::wstring FileTimeToText(FileTime time) {
  const int64_t seconds = UnixSecondsFromFileTime(time);
  if (seconds < kEarliestTextTime || seconds > kLatestTextTime) return std::wstring();
  int64_t year = 0;
  unsigned month = 0, day = 0;
  const int64_t days = seconds / 86400;
  const int64_t rest = seconds % 86400;
  CivilFromDays(days, year, month, day);
  wchar_t text[32];
  std::swprintf(text, 32, L"%04lld/%02u/%02u %02lld:%02lld:%02lld", static_cast<long long>(year), month, day,
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  return text;
}

std::optional<FileTime> TextToFileTime(const std::wstring& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  if (std::swscanf(text.c_str(), L"%d/%d/%d %d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
      6)
    return std::nullopt;
  if (!TrimRecentField(text.substr(static_cast<size_t>(used))).empty()) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59)
    return std::nullopt;
  // The day must exist in its month.
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t checkYear = 0;
  unsigned checkMonth = 0, checkDay = 0;
  CivilFromDays(days, checkYear, checkMonth, checkDay);
  if (checkYear != year || checkMonth != static_cast<unsigned>(month) || checkDay != static_cast<unsigned>(day))
    return std::nullopt;
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  if (seconds < kEarliestTextTime || seconds > kLatestTextTime) return std::nullopt;
  return FileTimeFromUnixSeconds(seconds);
}

FileTime LocalNowAsFileTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                     static_cast<unsigned>(local.tm_mday));
  return FileTimeFromUnixSeconds(days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

fs::path GetLocalAppDataFolder() {
  const fs::path dir = zt::GetConfigDir();
  if (dir.empty()) return {};
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return {};
  return dir;
}

// ---------------------------------------------------------------------------
// The list

fs::path RecentFileList::GetFilePath() {
  const fs::path dir = GetLocalAppDataFolder();
  return dir.empty() ? fs::path() : dir / "RecentFiles.txt";
}

RecentFileList::RecentFileList() { Load(); }

RecentFileList::~RecentFileList() { Save(); }

std::optional<RecentFile> RecentFileList::ParseLine(const std::wstring& line) {
  if (TrimRecentField(line).empty()) return std::nullopt;
  const std::vector<std::wstring> fields = SplitRecentLine(line);
  if (fields.size() != 4) return std::nullopt;
  if (!RecentPathExists(fields[0])) return std::nullopt;
  const std::optional<FileTime> time = TextToFileTime(fields[2]);
  if (!time) return std::nullopt;
  return RecentFile(fields[0], fields[1], *time, ParsePinOrder(fields[3]));
}

void RecentFileList::Load() {
  entries_.clear();
  const fs::path file = GetFilePath();
  std::error_code ec;
  const fs::file_status status = file.empty() ? fs::file_status() : fs::status(file, ec);
  if (file.empty() || ec || !fs::exists(status))
    ImportFromFramework();
  else
    ReadFile(file);

  for (RecentFile& entry : entries_)
    if (entry.PinOrder < 0) entry.PinOrder = -1;
  std::sort(entries_.begin(), entries_.end(), [](const RecentFile& a, const RecentFile& b) {
    return static_cast<uint32_t>(a.PinOrder) < static_cast<uint32_t>(b.PinOrder);
  });
  size_t pinned = 0;
  for (; pinned < entries_.size() && entries_[pinned].PinOrder >= 0; ++pinned)
    entries_[pinned].PinOrder = static_cast<int32_t>(pinned + 1);
  std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(pinned), entries_.end(), LaterThan);
  Mirror();
}

void RecentFileList::ReadFile(const fs::path& file) {
  std::ifstream in;
  for (int attempt = 0; attempt < kRecentFileAttempts; ++attempt) {
    in.open(file, std::ios::binary);
    if (in) break;
    in.clear();
    std::this_thread::sleep_for(kRecentFileRetryDelay);
  }
  if (!in) return;
  std::string line;
  if (!std::getline(in, line)) return;  // the version line, whatever it holds
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::optional<RecentFile> entry = ParseLine(zt::Utf8ToWide(line))) entries_.push_back(std::move(*entry));
  }
}

void RecentFileList::ImportFromFramework() {
  const std::vector<std::wstring> paths = CZtApp::Get().GetFrameworkRecentFiles();
  for (size_t i = 0; i < paths.size() && i < CZtApp::kFrameworkRecentCapacity; ++i) {
    if (paths[i].empty()) break;
    if (!RecentPathExists(paths[i])) continue;
    FileTime used = LocalNowAsFileTime();
    const std::string native = zt::WideToUtf8(paths[i]);
    struct stat info {};
    if (std::ifstream(native, std::ios::binary) && ::stat(native.c_str(), &info) == 0)
      used = FileTimeFromUnixSeconds(static_cast<int64_t>(info.st_atime));
    entries_.emplace_back(paths[i], std::wstring(), used, -1);
  }
}

bool RecentFileList::Save() const {
  const fs::path file = GetFilePath();
  if (file.empty()) return false;
  std::string data = "V=1\r\n";
  for (const RecentFile& entry : entries_) {
    data += zt::WideToUtf8(entry.Path + L'\t' + entry.Name + L'\t' + FileTimeToText(entry.LastUsed) + L'\t' +
                           std::to_wstring(entry.PinOrder));
    data += "\r\n";
  }
  // Written beside the file and renamed over it, so that a failed write
  // never leaves the user with half a list.
  fs::path temp = file;
  temp += ".tmp";
  for (int attempt = 0; attempt < kRecentFileAttempts; ++attempt) {
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (out) {
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.close();
        std::error_code ec;
        if (out && (fs::rename(temp, file, ec), !ec)) return true;
      }
    }
    std::this_thread::sleep_for(kRecentFileRetryDelay);
  }
  std::error_code ec;
  fs::remove(temp, ec);
  return false;
}

size_t RecentFileList::GetPinnedCount() const {
  return static_cast<size_t>(
      std::partition_point(entries_.begin(), entries_.end(), [](const RecentFile& e) { return e.PinOrder != -1; }) -
      entries_.begin());
}

void RecentFileList::Insert(RecentFile entry) {
  if (entry.PinOrder >= 1) {
    const size_t at = std::min(static_cast<size_t>(entry.PinOrder - 1), entries_.size());
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  } else {
    const auto unpinned = entries_.begin() + static_cast<std::ptrdiff_t>(GetPinnedCount());
    const auto at = std::partition_point(unpinned, entries_.end(),
                                         [&entry](const RecentFile& e) { return e.LastUsed > entry.LastUsed; });
    entries_.insert(at, std::move(entry));
  }
  const size_t limit = GetPinnedCount() + kMaxUnpinned;
  if (entries_.size() > limit) entries_.resize(limit);
  Mirror();
}

void RecentFileList::AddFile(const std::wstring& path) {
  if (!RecentPathExists(path)) return;
  RecentFile entry(path, std::wstring(), 0, -1);
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&path](const RecentFile& e) { return e.Path == path; });
  if (found != entries_.end()) {
    entry = *found;
    entries_.erase(found);
  }
  entry.LastUsed = LocalNowAsFileTime();
  Insert(std::move(entry));
}

void RecentFileList::RemoveAt(size_t index) {
  if (index < entries_.size()) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = index; i < entries_.size() && entries_[i].PinOrder > 0; ++i) --entries_[i].PinOrder;
  }
  Mirror();
}

int32_t RecentFileList::TogglePin(size_t index) {
  if (index >= entries_.size()) return -1;
  RecentFile entry = entries_[index];
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  size_t at = 0;
  if (!IsPinned(entry)) {
    at = GetPinnedCount();
    entry.PinOrder = static_cast<int32_t>(at + 1);
  } else {
    entry.PinOrder = -1;
    for (size_t i = index; i < entries_.size() && entries_[i].PinOrder > 0; ++i) --entries_[i].PinOrder;
    const auto unpinned = entries_.begin() + static_cast<std::ptrdiff_t>(GetPinnedCount());
    at = static_cast<size_t>(std::partition_point(unpinned, entries_.end(),
                                                  [&entry](const RecentFile& e) { return e.LastUsed > entry.LastUsed; }) -
                             entries_.begin());
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  Mirror();
  return static_cast<int32_t>(at);
}

void RecentFileList::MoveUp(size_t index) {
  const size_t pinned = GetPinnedCount();
  if (index > 0 && index < pinned) {
    std::swap(entries_[index], entries_[index - 1]);
    std::swap(entries_[index].PinOrder, entries_[index - 1].PinOrder);
  }
  Mirror();
}

void RecentFileList::MoveDown(size_t index) {
  const size_t pinned = GetPinnedCount();
  if (index + 1 < pinned) {
    std::swap(entries_[index], entries_[index + 1]);
    std::swap(entries_[index].PinOrder, entries_[index + 1].PinOrder);
  }
  Mirror();
}

void RecentFileList::Mirror() const {
  CZtApp& app = CZtApp::Get();
  app.ClearFrameworkRecentFiles();
  const size_t count = std::min(entries_.size(), CZtApp::kFrameworkRecentCapacity);
  for (size_t i = count; i-- > 0;) app.AddToFrameworkRecentFiles(entries_[i].Path);
}
