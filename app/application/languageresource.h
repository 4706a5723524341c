// Language-resource archives: the list of downloadable archives, the archive
// text and its loader into the application's translation tables, fetching
// from the maker's server, and the result codes the user sees.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// One archive of the list (or the selected one).
struct LanguageResourceInfo {
  std::wstring localName;    // full path on this computer, once fetched
  std::wstring archiveName;  // e.g. "en_US_0"; names the saved file
  std::wstring language;
  std::wstring subInfo;
  int32_t version[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  int32_t codePage = 932;
  int32_t lcid = 0x411;
  uint8_t charSet = 128;
  bool pendingDownload = false;
  std::wstring url;
  int32_t countryCode = 0;
  std::wstring holidayLang;
};

// Result codes of the language-resource operations (0 success).
enum : int32_t {
  kZrcOk = 0,
  kZrcBadText = -1,
  kZrcCannotOpen = -5,
  kZrcNoMemory = -8,
  kZrcNoConnection = -9,
  kZrcBadStatus = -12,
  kZrcDeclinedOlder = -13,
  kZrcDownloadNewer = -14,
  kZrcCannotSave = -15,
};

// What an applied archive gives the menus and dialogs: menu (id, high path
// word, low path word) -> (caption, shared-caption id); shared-caption id ->
// caption; dialog (id, control id) -> caption. The string table goes to the
// platform's string overrides.
struct LanguageArchiveTables {
  std::map<std::tuple<int32_t, int32_t, int32_t>, std::pair<std::wstring, int32_t>> menus;
  std::map<int32_t, std::wstring> sharedCaptions;
  std::map<std::pair<int32_t, int32_t>, std::wstring> dialogs;
};
LanguageArchiveTables& GetLanguageArchiveTables();

// The archive text's escapes: "\\", "\n", "\r", "\t"; any other escaped
// character and a trailing backslash are dropped.
void UnescapeArchiveText(std::wstring& text);

// Copies the next line of a zero-terminated byte text into the buffer (at
// most capacity - 1 bytes, zero-terminated) and moves the cursor behind it
// (CR LF or LF). False with no buffer, no cursor or at the end of the text.
bool ReadTextLine(char* buffer, size_t capacity, const char*& cursor);

// Reads the list text into the list (cleared first); -1 for a null text.
int32_t ParseLanguageResourceList(const char* utf8, std::vector<LanguageResourceInfo>& list);

// Applies an archive text that starts behind its byte-order mark; menus:
// the base archive's menu layout goes to the menu table. Returns 0.
int32_t LoadLanguageResourceText(const char* utf8, bool menus);
// Reads an archive file (the first three bytes skipped) and applies it:
// -5 when it cannot be opened, else the loader's result.
int32_t LoadLanguageResourceFile(const std::wstring& path, bool menus);

// The first entry whose archive name contains the text (both lower case);
// the index is left alone without one.
bool FindLanguageResourceByName(const std::vector<LanguageResourceInfo>& list, const std::wstring& text, size_t& index);
// The first entry whose LCID, taken as 16 bits, equals the id.
bool FindLanguageResourceByLanguageId(const std::vector<LanguageResourceInfo>& list, uint16_t languageID, size_t& index);

// The maker's server: "http://host[:port]" without a trailing slash. Empty
// (the default) means no server: every request gives -9.
void SetLanguageResourceServer(const std::string& base);
const std::string& GetLanguageResourceServer();
// The folder of fetched archives: "Language" in the user's data folder.
std::wstring GetLanguageResourceFolder();

// Fetches the list (with the program's version) and parses it into the list,
// which keeps its entries on any failure.
int32_t DownloadLanguageResourceList(std::vector<LanguageResourceInfo>& list);
// Fetches the entry's archive, applies it and saves it as archive name +
// ".zrc" in the archive folder; on success the entry's local name is the
// file's path. An archive name that could leave the folder is refused (-15).
int32_t DownloadLanguageResource(LanguageResourceInfo& info, bool menus);

// Shows the message of a code (error icon), or nothing.
void ShowLanguageResourceError(int32_t code);
