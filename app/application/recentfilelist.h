// The list of recently used project files behind the start page: pinned
// entries first in the user's order, then the others newest first. Each
// user builds a fresh list, which loads "RecentFiles.txt" from the user's
// settings folder; destroying the list writes the file back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// 100-nanosecond ticks since 1601/01/01 00:00:00; the calendar fields it
// stands for carry no time zone.
using FileTime = uint64_t;

class RecentFile {
 public:
  RecentFile() = default;
  RecentFile(std::wstring path, std::wstring name, FileTime lastUsed, int32_t pinOrder)
      : Path(std::move(path)), Name(std::move(name)), LastUsed(lastUsed), PinOrder(pinOrder) {}
  virtual ~RecentFile() = default;
  RecentFile(const RecentFile&) = default;
  RecentFile& operator=(const RecentFile&) = default;

  std::wstring Path;  // the key, compared exactly
  std::wstring Name;
  FileTime LastUsed = 0;
  int32_t PinOrder = -1;  // 1, 2, ... for pinned entries; -1 unpinned
};

class RecentFileList {
 public:
  // Unpinned entries kept after an insertion.
  static constexpr size_t kMaxUnpinned = 25;

  // Loads the file (or, when there is none, the File menu's list) and
  // mirrors the result into the File menu's list.
  RecentFileList();
  // Saves the list.
  ~RecentFileList();
  RecentFileList(const RecentFileList&) = delete;
  RecentFileList& operator=(const RecentFileList&) = delete;

  // Records that the existing file was used now; nothing for a path that is
  // not there.
  void AddFile(const std::wstring& path);
  void RemoveAt(size_t index);
  // The entry's new index; -1 for an index beyond the list.
  int32_t TogglePin(size_t index);
  void MoveUp(size_t index);
  void MoveDown(size_t index);

  static bool IsPinned(const RecentFile& entry) { return entry.PinOrder > 0; }
  size_t GetPinnedCount() const;
  const RecentFile& GetAt(size_t index) const { return entries_[index]; }
  size_t GetSize() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  static bool IsNewerThan(const RecentFile& entry, FileTime time) { return entry.LastUsed > time; }

  // Where the list is kept; empty when there is no settings folder.
  static std::filesystem::path GetFilePath();
  // One line of the file, parsed; nothing for a malformed line or a file
  // that no longer exists.
  static std::optional<RecentFile> ParseLine(const std::wstring& line);

 private:
  void Load();
  void ReadFile(const std::filesystem::path& file);
  void ImportFromFramework();
  bool Save() const;
  void Insert(RecentFile entry);
  void Mirror() const;

  std::vector<RecentFile> entries_;
};

// The calendar fields of a file time as "YYYY/MM/DD HH:MM:SS"; empty outside
// 1970/01/02 00:00:01 - 2038/01/18 03:14:06.
std::wstring FileTimeToText(FileTime time);
// The reverse; nothing for a text that is not such a time in that range.
std::optional<FileTime> TextToFileTime(const std::wstring& text);
// The local wall-clock time now, as a file time.
FileTime LocalNowAsFileTime();
// The user's folder for the product's local data (created when missing);
// empty when there is none.
std::filesystem::path GetLocalAppDataFolder();
