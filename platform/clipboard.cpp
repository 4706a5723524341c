#include "platform/clipboard.h"

#include <map>
#include <mutex>

namespace zt {
namespace {

struct ClipboardState {
  std::mutex mutex;
  std::map<std::wstring, uint32_t, std::less<>> idsByName;
  std::map<uint32_t, std::wstring> namesById;
  std::map<uint32_t, std::vector<std::uint8_t>> blocks;
  uint32_t nextId = kFirstRegisteredClipboardFormat;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

}  // namespace

uint32_t RegisterClipboardFormat(std::wstring_view name) {
  if (name.empty()) return 0;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (auto it = s.idsByName.find(name); it != s.idsByName.end()) return it->second;
  if (s.nextId == 0) return 0;  // the registered range is used up
  const uint32_t id = s.nextId++;
  s.idsByName.emplace(std::wstring(name), id);
  s.namesById.emplace(id, std::wstring(name));
  return id;
}

std::wstring GetClipboardFormatName(uint32_t format) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.namesById.find(format);
  return it == s.namesById.end() ? std::wstring() : it->second;
}

void EmptyClipboard() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.blocks.clear();
}

bool SetClipboardData(uint32_t format, std::vector<std::uint8_t> data) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (format == 0) return false;
  if (format >= kFirstRegisteredClipboardFormat && s.namesById.count(format) == 0) return false;
  s.blocks[format] = std::move(data);
  return true;
}

bool GetClipboardData(uint32_t format, std::vector<std::uint8_t>& data) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.blocks.find(format);
  if (it == s.blocks.end()) return false;
  data = it->second;
  return true;
}

bool IsClipboardFormatAvailable(uint32_t format) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.blocks.count(format) != 0;
}

}  // namespace zt
