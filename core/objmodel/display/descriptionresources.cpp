#include "core/objmodel/display/descriptionresources.h"

#include <exception>
#include <optional>
#include <string>

#include "core/objmodel/display/descriptiontable.h"
#include "core/objmodel/messages/logger.h"
#include "platform/codepage.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {

LanguageArchiveActiveQuery gArchiveActiveQuery = nullptr;

constexpr uint32_t kTxtDescriptionID = 391;
constexpr uint32_t kTxtStyleNamesID = 516;
constexpr uint32_t kTxtPossibleSolutionID = 571;
constexpr uint32_t kMsg_DescriptionReadError = 13345;

bool ArchiveSuppliesTables() { return gArchiveActiveQuery && gArchiveActiveQuery(); }

// The thread's code page becomes the language's for the scope.
class ThreadCodePageScope {
 public:
  explicit ThreadCodePageScope(uint32_t codePage) : saved_(zt::GetThreadAnsiCodePage()) {
    zt::SetThreadAnsiCodePage(codePage);
  }
  ~ThreadCodePageScope() { zt::SetThreadAnsiCodePage(saved_); }
  ThreadCodePageScope(const ThreadCodePageScope&) = delete;
  ThreadCodePageScope& operator=(const ThreadCodePageScope&) = delete;

 private:
  uint32_t saved_;
};

// The resource's text in UTF-16, or nothing (reported) when it is missing.
std::optional<std::wstring> ReadTxtResource(uint32_t id, uint16_t languageID, const wchar_t* missingText) {
  std::optional<std::string> bytes = zt::LoadResource(L"TXT", id, languageID);
  if (!bytes) {
    zt::GetUserInterface()->MessageBox(missingText, L"", MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  // Up to the first zero byte, as a zero-terminated copy would be read.
  if (const size_t zero = bytes->find('\0'); zero != std::string::npos) bytes->resize(zero);
  return zt::AnsiToWide(*bytes);
}

}  // namespace

void SetLanguageArchiveActiveQuery(LanguageArchiveActiveQuery query) { gArchiveActiveQuery = query; }

uint32_t LanguageAnsiCodePage(uint16_t languageID) {
  switch (languageID) {
    case 0x0411: return 932;
    case 0x0804: return 936;
    case 0x0412: return 949;
    case 0x0404: return 950;
    case 0x041E: return 874;
    case 0x0405: case 0x0415: case 0x040E: return 1250;
    case 0x0419: return 1251;
    case 0x041F: return 1254;
    default: return 1252;
  }
}

void LoadDescriptionResource(uint16_t languageID) {
  if (ArchiveSuppliesTables()) return;
  {
    ThreadCodePageScope scope(LanguageAnsiCodePage(languageID));
    std::optional<std::wstring> text =
        ReadTxtResource(kTxtDescriptionID, languageID, L"Could not load resource: description.txt");
    if (!text) return;
    try {
      ParseDescriptionTable(text->c_str());
    } catch (const std::exception&) {
      zt::GetUserInterface()->MessageBox(zt::LoadLangString(kMsg_DescriptionReadError), L"", MB_ICONEXCLAMATION);
    }
  }
  // Waits for TranslateStandardObjectNames.
  Logger::Instance().Print(2, L"TranslateStandardObjectNames: standard objects keep their names");
  // Waits for RefreshExtendedSpecEnumerators.
  Logger::Instance().Print(2, L"RefreshExtendedSpecEnumerators: extended specification enumerators not refreshed");
  LoadStyleNameResource(languageID);
  LoadPossibleSolutionResource(languageID);
}

void LoadStyleNameResource(uint16_t languageID) {
  if (ArchiveSuppliesTables()) return;
  ThreadCodePageScope scope(LanguageAnsiCodePage(languageID));
  std::optional<std::wstring> text =
      ReadTxtResource(kTxtStyleNamesID, languageID, L"Could not load resource: StyleNames.txt");
  if (!text) return;
  // Waits for ParseStyleNames.
  Logger::Instance().Print(2, L"ParseStyleNames: style names not applied");
}

void LoadPossibleSolutionResource(uint16_t languageID) {
  if (ArchiveSuppliesTables()) return;
  ThreadCodePageScope scope(LanguageAnsiCodePage(languageID));
  std::optional<std::wstring> text =
      ReadTxtResource(kTxtPossibleSolutionID, languageID, L"Could not load resource: PossibleSolution.txt.");
  if (!text) return;
  // Waits for ParsePossibleSolutions.
  Logger::Instance().Print(2, L"ParsePossibleSolutions: possible solutions not applied");
}
