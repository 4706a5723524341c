#include "app/application/languageresource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "core/objmodel/definitions/expressioncategorytable.h"
#include "core/objmodel/display/descriptiontable.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

namespace {

// Archive lines are read in pieces of at most 79,999 bytes.
constexpr size_t kArchiveLineCapacity = 80000;
constexpr uint32_t kMsg_ZrcApplyError = 25741;

std::vector<std::wstring> SplitArchiveFields(const std::wstring& line) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(L'\t', start);
    fields.push_back(line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
    if (tab == std::wstring::npos) break;
    start = tab + 1;
  }
  return fields;
}

// A decimal number as far as it reads; anything else is 0.
int32_t ArchiveNumber(const std::wstring& text, int base = 10) {
  const wchar_t* p = text.c_str();
  while (*p == L' ') ++p;
  bool negative = false;
  if (*p == L'-' || *p == L'+') negative = *p++ == L'-';
  if (base == 16 && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) p += 2;
  int64_t value = 0;
  for (; *p; ++p) {
    int digit = -1;
    if (*p >= L'0' && *p <= L'9') digit = *p - L'0';
    else if (base == 16 && *p >= L'a' && *p <= L'f') digit = *p - L'a' + 10;
    else if (base == 16 && *p >= L'A' && *p <= L'F') digit = *p - L'A' + 10;
    if (digit < 0) break;
    value = value * base + digit;
    if (value > INT32_MAX) value = INT32_MAX;  // saturates instead of wrapping
  }
  return static_cast<int32_t>(negative ? -value : value);
}

bool IsArchiveComment(const std::wstring& line) { return line.size() >= 2 && line[0] == L'/' && line[1] == L'/'; }

void ApplyMenuLine(const std::vector<std::wstring>& fields, bool menus, LanguageArchiveTables& tables) {
  if (fields.size() < 4) return;
  std::wstring caption = fields[3];
  UnescapeArchiveText(caption);
  const int32_t stringID = fields.size() >= 5 ? ArchiveNumber(fields[4]) : 0;
  if (stringID >= 1) tables.sharedCaptions[stringID] = caption;
  if (menus)
    tables.menus[{ArchiveNumber(fields[0]), ArchiveNumber(fields[1]), ArchiveNumber(fields[2])}] = {caption, stringID};
}

void ApplyStringLine(const std::vector<std::wstring>& fields) {
  if (fields.size() < 2) return;
  const int32_t id = ArchiveNumber(fields[0]);
  if (id < 1 || id > 65535) return;
  std::wstring text = fields[1];
  UnescapeArchiveText(text);
  zt::SetLangStringOverride(static_cast<uint32_t>(id), std::move(text));
}

void ApplyDialogLine(const std::vector<std::wstring>& fields, LanguageArchiveTables& tables) {
  if (fields.size() < 3) return;
  std::wstring caption = fields[2];
  UnescapeArchiveText(caption);
  tables.dialogs[{ArchiveNumber(fields[0]), ArchiveNumber(fields[1])}] = caption;
}

// A collected section's text goes to its reader.
void ApplyCollectedSection(int32_t section, const std::wstring& text) {
  switch (section) {
    case 4:
      ParseDescriptionTable(text.c_str());
      // Waits for TranslateStandardObjectNames.
      Logger::Instance().Print(2, L"TranslateStandardObjectNames: standard objects keep their names");
      break;
    case 5:
      // Waits for LoadInCodeFunctionDescriptions.
      Logger::Instance().Print(2, L"LoadInCodeFunctionDescriptions: built-in function texts not applied");
      break;
    case 6:
      // Waits for LoadExpressionTemplates.
      Logger::Instance().Print(2, L"LoadExpressionTemplates: expression templates not applied");
      break;
    case 7:
      LoadExpressionCategoryTable(text);
      break;
    case 8:
      // Waits for ParsePossibleSolutions.
      Logger::Instance().Print(2, L"ParsePossibleSolutions: possible solutions not applied");
      break;
    case 9:
      // Waits for ParseStyleNames.
      Logger::Instance().Print(2, L"ParseStyleNames: style names not applied");
      break;
    default:
      break;
  }
}

}  // namespace

LanguageArchiveTables& GetLanguageArchiveTables() {
  static LanguageArchiveTables tables;
  return tables;
}

void UnescapeArchiveText(std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) break;
    switch (text[i]) {
      case L'\\': out += L'\\'; break;
      case L'n': out += L'\n'; break;
      case L'r': out += L'\r'; break;
      case L't': out += L'\t'; break;
      default: break;
    }
  }
  text = std::move(out);
}

bool ReadTextLine(char* buffer, size_t capacity, const char*& cursor) {
  if (!buffer || capacity == 0 || !cursor || *cursor == 0) return false;
  size_t length = 0;
  while (*cursor != 0 && length + 1 < capacity) {
    if (cursor[0] == '\r' && cursor[1] == '\n') {
      cursor += 2;
      buffer[length] = 0;
      return true;
    }
    if (*cursor == '\n') {
      ++cursor;
      buffer[length] = 0;
      return true;
    }
    buffer[length++] = *cursor++;
  }
  buffer[length] = 0;
  return true;
}

int32_t ParseLanguageResourceList(const char* utf8, std::vector<LanguageResourceInfo>& list) {
  list.clear();
  if (!utf8) return kZrcBadText;
  auto buffer = std::make_unique<char[]>(kArchiveLineCapacity);
  LanguageResourceInfo current;
  const char* cursor = utf8;
  while (ReadTextLine(buffer.get(), kArchiveLineCapacity, cursor)) {
    const std::wstring line = zt::Utf8ToWide(buffer.get());
    if (line.empty() || IsArchiveComment(line)) continue;
    const std::vector<std::wstring> fields = SplitArchiveFields(line);
    if (fields.size() < 2) continue;
    const std::wstring& key = fields[0];
    const std::wstring& value = fields[1];
    if (key == L"--") {
      current.archiveName = value;
      current.pendingDownload = true;
      list.push_back(std::move(current));
      current = LanguageResourceInfo();
    } else if (key == L"Language") {
      current.language = value;
    } else if (key == L"SubInfo") {
      current.subInfo = value;
    } else if (key == L"Version") {
      std::vector<std::wstring> parts;
      size_t start = 0;
      for (;;) {
        const size_t dot = value.find(L'.', start);
        parts.push_back(value.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start));
        if (dot == std::wstring::npos) break;
        start = dot + 1;
      }
      if (parts.size() >= 4)
        for (int i = 0; i < 4; ++i) current.version[i] = ArchiveNumber(parts[i]);
    } else if (key == L"CodePage") {
      current.codePage = ArchiveNumber(value);
    } else if (key == L"LCID") {
      current.lcid = ArchiveNumber(value, 16);
    } else if (key == L"CharSet") {
      current.charSet = static_cast<uint8_t>(ArchiveNumber(value));
    } else if (key == L"URL") {
      current.url = value;
    } else if (key == L"CountryCode") {
      current.countryCode = ArchiveNumber(value);
    } else if (key == L"HolidayLang") {
      current.holidayLang = value;
    }
  }
  if (list.size() >= 2) {
    std::stable_sort(list.begin(), list.end(), [](const LanguageResourceInfo& a, const LanguageResourceInfo& b) {
      return std::tie(a.language, a.subInfo, a.archiveName) < std::tie(b.language, b.subInfo, b.archiveName);
    });
  }
  return kZrcOk;
}

int32_t LoadLanguageResourceText(const char* utf8, bool menus) {
  if (!utf8) return kZrcOk;
  LanguageArchiveTables& tables = GetLanguageArchiveTables();
  try {
    auto buffer = std::make_unique<char[]>(kArchiveLineCapacity);
    int32_t section = 0;
    std::wstring collected;
    const char* cursor = utf8;
    while (ReadTextLine(buffer.get(), kArchiveLineCapacity, cursor)) {
      const std::wstring line = zt::Utf8ToWide(buffer.get());
      if (line.size() >= 2 && line[0] == L'-' && line[1] == L'-') {
        if (GetRootObject() && section >= 4 && section <= 9) ApplyCollectedSection(section, collected);
        collected.clear();
        ++section;
        continue;
      }
      if (section >= 1 && section <= 3) {
        if (IsArchiveComment(line)) continue;
        const std::vector<std::wstring> fields = SplitArchiveFields(line);
        if (section == 1) ApplyMenuLine(fields, menus, tables);
        else if (section == 2) ApplyStringLine(fields);
        else ApplyDialogLine(fields, tables);
      } else if (section >= 4 && section <= 9 && GetRootObject()) {
        collected += line;
        collected += L'\n';
      }
    }
  } catch (const std::exception&) {
    // What was applied before stays applied.
    zt::GetUserInterface()->MessageBox(zt::LoadLangString(kMsg_ZrcApplyError), L"", MB_ICONEXCLAMATION);
  }
  return kZrcOk;
}

int32_t LoadLanguageResourceFile(const std::wstring& path, bool menus) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  if (!file) return kZrcCannotOpen;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) return kZrcCannotOpen;
  file.seekg(std::min<std::streamoff>(3, size), std::ios::beg);
  const size_t body = static_cast<size_t>(size > 3 ? size - 3 : 0);
  std::unique_ptr<char[]> text(new (std::nothrow) char[body + 1]);
  if (!text) return kZrcNoMemory;
  // The buffer is sized from the file's length: never read past it, even
  // when the file grows meanwhile.
  size_t filled = 0;
  while (filled < body) {
    file.read(text.get() + filled, static_cast<std::streamsize>(std::min<size_t>(80000, body - filled)));
    const std::streamsize got = file.gcount();
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  text[filled] = 0;
  // Text mode: CR LF reads as LF.
  std::string normalised;
  normalised.reserve(filled);
  for (size_t i = 0; i < filled; ++i)
    if (!(text[i] == '\r' && i + 1 < filled && text[i + 1] == '\n')) normalised += text[i];
  return LoadLanguageResourceText(normalised.c_str(), menus);
}

bool FindLanguageResourceByName(const std::vector<LanguageResourceInfo>& list, const std::wstring& text, size_t& index) {
  std::wstring wanted = text;
  for (wchar_t& c : wanted) c = static_cast<wchar_t>(std::towlower(c));
  for (size_t i = 0; i < list.size(); ++i) {
    std::wstring name = list[i].archiveName;
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
    if (name.find(wanted) != std::wstring::npos) {
      index = i;
      return true;
    }
  }
  return false;
}

bool FindLanguageResourceByLanguageId(const std::vector<LanguageResourceInfo>& list, uint16_t languageID, size_t& index) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (static_cast<uint16_t>(list[i].lcid & 0xFFFF) == languageID) {
      index = i;
      return true;
    }
  }
  return false;
}

void ShowLanguageResourceError(int32_t code) {
  uint32_t id = 0;
  switch (code) {
    case kZrcBadText: id = 25733; break;
    case kZrcCannotOpen: id = 25734; break;
    case kZrcNoMemory: id = 25735; break;
    case kZrcNoConnection: id = 25732; break;
    case kZrcBadStatus: id = 25739; break;
    case kZrcCannotSave: id = 25746; break;
    default: return;
  }
  zt::GetUserInterface()->MessageBox(zt::LoadLangString(id), L"", MB_ICONHAND);
}
