#include "core/objmodel/archive/saveerrorfilename.h"

#include <sys/stat.h>

#include <cwchar>

#include "core/objmodel/values/textutil.h"
#include "platform/unicodeconv.h"

namespace {

// Numbers beyond the probed 1..99 are still checked before use, up to here.
constexpr int kLastNumber = 9999;

bool StatPath(const std::wstring& path, struct stat& info) {
  std::string narrow = zt::WideToUtf8(path);
  return ::stat(narrow.c_str(), &info) == 0;
}

bool Exists(const std::wstring& path) {
  struct stat info;
  return StatPath(path, info);
}

std::wstring NameWithNumber(const std::wstring& folder, wchar_t separator,
                            const std::wstring& base, const std::wstring& extension, int n) {
  wchar_t number[16];
  std::swprintf(number, 16, L"%02d", n);
  std::wstring name = folder.empty() && separator == 0 ? std::wstring() : folder + separator;
  return name + base + L"-SaveError-" + number + L"." + extension;
}

}  // namespace

bool MakeSaveErrorFileName(const std::wstring& path, std::wstring& out) {
  struct stat info;
  if (!StatPath(path, info) || info.st_size == 0) return false;
  std::wstring folder, base, extension;
  SplitPathAndExtension(path, folder, base, extension);
  // Keep the separator the path uses (stored paths may carry a backslash).
  wchar_t separator = 0;
  if (folder.size() < path.size() && (path[folder.size()] == L'/' || path[folder.size()] == L'\\'))
    separator = path[folder.size()];

  int highest = 0;
  for (int n = 1; n <= 99; ++n)
    if (Exists(NameWithNumber(folder, separator, base, extension, n))) highest = n;
  // The next number is probed too: a name beyond 99 was never looked at,
  // and an existing file must not be taken for free.
  for (int n = highest + 1; n <= kLastNumber; ++n) {
    std::wstring candidate = NameWithNumber(folder, separator, base, extension, n);
    if (Exists(candidate)) continue;
    out = candidate;
    return true;
  }
  return false;
}
