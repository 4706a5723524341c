// The program's resources: string tables (texts by id and language) and raw
// resources by type, id or name and language, read from files under the
// resources folder.
//
// Layout of the resources folder:
//   strings/<lang>.txt   one string table per language, <lang> the language id
//                        in four hex digits ("0411.txt" Japanese, "0409.txt"
//                        English). UTF-8; each line "id<TAB>text", the id in
//                        decimal or 0x-hex; in the text \n, \r, \t and \\ stand
//                        for a line break, a carriage return, a tab and a
//                        backslash. Blank lines and lines starting with "#"
//                        are skipped.
//   resources.txt        index of raw resources: "type<TAB>key<TAB>lang<TAB>path",
//                        key a number (the resource id) or a name, lang a
//                        language id (decimal or 0x-hex, 0 neutral), path
//                        relative to the resources folder.
//   <type>/<name>        a raw resource found by name without an index line.
// Types and names compare without regard to case. A text or resource missing
// in the requested language is taken from the default language, then (raw
// resources only) from the neutral and any other language.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

using LANGID = uint16_t;
inline constexpr LANGID kLangNeutral = 0x0000;
inline constexpr LANGID kLangEnglish = 0x0409;
inline constexpr LANGID kLangJapanese = 0x0411;

namespace zt {

// The resources folder: the override when set, else "resources" beside the
// executable when that folder exists, else the source tree's folder.
std::filesystem::path GetResourcesDir();
// Sets (or, with an empty path, clears) the override; drops loaded tables.
void SetResourcesDirOverride(const std::filesystem::path& dir);
// Drops every loaded table so the files are read again.
void ReloadResources();

// The user-interface language (Japanese until set) and the default language,
// whose texts stand in for missing ones (Japanese, the system's own texts).
LANGID GetCurrentLanguage();
void SetCurrentLanguage(LANGID lang);
inline constexpr LANGID kDefaultLanguage = kLangJapanese;

// Texts that an applied language-resource archive supplies: they stand
// before every string table, whatever the language asked for, until cleared.
void SetLangStringOverride(uint32_t id, std::wstring text);
void ClearLangStringOverrides();

// The text of a string id in the language (an archive's text first), else
// in the default language.
std::optional<std::wstring> FindLangString(uint32_t id, LANGID lang);
// As FindLangString, in the current language or the one given; a missing
// text shows its id ("[13331]"), so nothing is hidden from the user.
std::wstring LoadLangString(uint32_t id);
std::wstring LoadLangString(uint32_t id, LANGID lang);

// Replaces %1..%9 in text by the arguments, in one pass (an argument's own
// "%2" stays as it is); a placeholder without argument stays unchanged.
std::wstring FormatPlaceholders(std::wstring_view text, std::initializer_list<std::wstring_view> args);
// The text of id in the current language with its placeholders replaced; a
// missing text gives its id and every argument: "[13331] 9, 1, 0, 0".
std::wstring FormatLangString(uint32_t id, std::initializer_list<std::wstring_view> args);
std::wstring MissingStringText(uint32_t id, std::initializer_list<std::wstring_view> args);

// The bytes of a raw resource, or nothing when it is not found or cannot be
// read. A type or name that could leave the resources folder is refused.
std::optional<std::string> LoadResource(std::wstring_view type, uint32_t id, LANGID lang);
std::optional<std::string> LoadResource(std::wstring_view type, std::wstring_view name, LANGID lang);

}  // namespace zt
