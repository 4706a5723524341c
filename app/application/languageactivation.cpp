#include "app/application/languageactivation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/application/versiontext.h"
#include "core/objmodel/display/displaytext.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

namespace {

constexpr wchar_t kBaseArchiveName[] = L"en_US_0";
constexpr uint32_t kMsg_ArchiveNewer = 25745;
constexpr uint32_t kMsg_NoModule = 25740;
constexpr uint32_t kMsg_NewerOnServer = 14367;
constexpr uint32_t kMsg_ArchiveOlder = 25742;

std::wstring ActivationVersionText(const int32_t (&v)[4]) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
  return text;
}

const LanguageResourceInfo* FindActivationEntry(const std::vector<LanguageResourceInfo>& list, const std::wstring& name) {
  for (const LanguageResourceInfo& info : list)
    if (info.archiveName == name) return &info;
  return nullptr;
}

int ActivationAsk(const std::wstring& text, uint32_t type) {
  return zt::GetUserInterface()->MessageBox(text, L"", type);
}

// The header section of an installed archive file.
bool ReadInstalledHeader(const std::filesystem::path& file, LanguageResourceInfo& info) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::getline(in, line);
  if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  std::string header;
  do {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("--", 0) == 0) break;
    header += line + "\n";
  } while (std::getline(in, line));
  std::vector<LanguageResourceInfo> parsed;
  ParseLanguageResourceList((header + "--\t" + file.stem().string() + "\n").c_str(), parsed);
  if (parsed.size() != 1) return false;
  info = parsed[0];
  info.pendingDownload = false;
  info.localName = file.wstring();
  return true;
}

}  // namespace

LanguageResourceSettings& GetLanguageResourceSettings() {
  static LanguageResourceSettings settings;
  return settings;
}

void RebuildInstalledLanguageResources() {
  std::vector<LanguageResourceInfo>& installed = GetLanguageResourceSettings().installed;
  installed.clear();
  const std::wstring folder = GetLanguageResourceFolder();
  if (folder.empty()) return;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".zrc") continue;
    LanguageResourceInfo info;
    if (ReadInstalledHeader(entry.path(), info)) installed.push_back(std::move(info));
  }
}

bool VersionIsOlderThan(const int32_t (&left)[4], const int32_t (&right)[4]) {
  for (int i = 0; i < 4; ++i) {
    if (right[i] == INT_MAX) continue;
    if (left[i] != right[i]) return left[i] < right[i];
  }
  return false;
}

bool VersionIsNewerThan(const int32_t (&left)[4], const int32_t (&right)[4]) {
  for (int i = 0; i < 4; ++i) {
    if (right[i] == INT_MAX) continue;
    if (left[i] != right[i]) return left[i] > right[i];
  }
  return false;
}

int32_t ActivateLanguageResource(bool ask) {
  LanguageResourceSettings& settings = GetLanguageResourceSettings();
  LanguageResourceInfo& selected = settings.selected;
  int32_t program[4];
  GetProgramVersion(program);
  const bool selectedIsBase = selected.archiveName == kBaseArchiveName;

  // The base archive supplies the menu layout and every text the selected
  // one lacks; its failures are not reported.
  if (!selectedIsBase) {
    const LanguageResourceInfo* installedBase = FindActivationEntry(settings.installed, kBaseArchiveName);
    LanguageResourceInfo toFetch;
    bool fetch = false;
    if (!installedBase || VersionIsOlderThan(installedBase->version, program)) {
      std::vector<LanguageResourceInfo> server;
      if (DownloadLanguageResourceList(server) == kZrcOk) {
        if (const LanguageResourceInfo* offered = FindActivationEntry(server, kBaseArchiveName)) {
          if (!installedBase || VersionIsNewerThan(offered->version, installedBase->version)) {
            toFetch = *offered;
            fetch = true;
          }
        }
      }
    }
    if (fetch && DownloadLanguageResource(toFetch, true) == kZrcOk) {
      RebuildInstalledLanguageResources();
    } else if (const LanguageResourceInfo* base = FindActivationEntry(settings.installed, kBaseArchiveName)) {
      LoadLanguageResourceFile(base->localName, true);
    }
  }

  int32_t result = kZrcOk;
  bool fetchedNow = false;
  if (selected.pendingDownload) {
    result = DownloadLanguageResource(selected, selectedIsBase);
    if (result == kZrcOk) {
      if (VersionIsNewerThan(selected.version, program)) {
        const std::wstring text = zt::FormatPlaceholders(
            zt::LoadLangString(kMsg_ArchiveNewer),
            {ActivationVersionText(selected.version), ActivationVersionText(program), selected.archiveName});
        ActivationAsk(text, MB_OK);
      }
      selected.pendingDownload = false;
      fetchedNow = true;
    }
  } else {
    result = LoadLanguageResourceFile(selected.localName, selectedIsBase);
  }

  if (ask && result == kZrcOk) {
    if (!settings.moduleLoaded) ActivationAsk(zt::LoadLangString(kMsg_NoModule), MB_ICONEXCLAMATION);
    if (VersionIsOlderThan(selected.version, program) && !fetchedNow) {
      std::vector<LanguageResourceInfo> server;
      if (DownloadLanguageResourceList(server) == kZrcOk) {
        const LanguageResourceInfo* offered = FindActivationEntry(server, selected.archiveName);
        if (offered && VersionIsOlderThan(selected.version, offered->version)) {
          const std::wstring text = zt::FormatPlaceholders(zt::LoadLangString(kMsg_NewerOnServer),
                                                           {ActivationVersionText(offered->version), selected.archiveName});
          if (ActivationAsk(text, MB_YESNO) == IDYES) {
            selected = *offered;
            selected.pendingDownload = true;
            return kZrcDownloadNewer;
          }
        }
      }
    }
    if (VersionIsOlderThan(selected.version, program)) {
      const std::wstring text = zt::FormatPlaceholders(
          zt::LoadLangString(kMsg_ArchiveOlder),
          {ActivationVersionText(selected.version), ActivationVersionText(program), selected.archiveName});
      if (ActivationAsk(text, MB_YESNO) != IDYES) result = kZrcDeclinedOlder;
    }
  }
  return result;
}

bool LanguageArchiveCodePages(std::vector<int32_t>& codePages) {
  const LanguageResourceSettings& settings = GetLanguageResourceSettings();
  if (!settings.archiveActive) return false;
  codePages.clear();
  for (const LanguageResourceInfo& info : settings.installed) codePages.push_back(info.codePage);
  return true;
}
