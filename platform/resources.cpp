#include "platform/resources.h"

#include "platform/collate.h"
#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace zt {

namespace fs = std::filesystem;

namespace {

struct IndexEntry {
    std::wstring type;  // upper case
    bool byId = false;
    uint32_t id = 0;
    std::wstring name;  // upper case
    LANGID lang = kLangNeutral;
    fs::path path;
};

using StringTable = std::unordered_map<uint32_t, std::wstring>;

struct Store {
    std::mutex mutex;
    fs::path overrideDir;
    std::map<LANGID, StringTable> tables;
    bool indexLoaded = false;
    std::vector<IndexEntry> index;
    std::wstring pendingReport;
};

Store& TheStore()
{
    static Store store;
    return store;
}

std::atomic<LANGID> g_currentLanguage{kLangJapanese};

// Decimal or 0x-hex, the whole text, within 32 bits.
bool ParseNumber(std::wstring_view text, uint32_t& out)
{
    int base = 10;
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t value = 0;
    for (wchar_t c : text) {
        int digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            return false;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (value > 0xFFFFFFFFull)
            return false;
    }
    out = static_cast<uint32_t>(value);
    return true;
}

std::optional<std::string> ReadFileBytes(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

// Splits UTF-8 text into lines (LF or CR LF), dropping a leading BOM.
std::vector<std::wstring> Lines(const std::string& bytes)
{
    std::wstring text = Utf8ToWide(bytes);
    if (!text.empty() && text.front() == 0xFEFF)
        text.erase(0, 1);
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool Unescape(std::wstring_view text, std::wstring& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            return false;
        switch (text[i]) {
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'\\': out += L'\\'; break;
        default: return false;
        }
    }
    return true;
}

std::vector<std::wstring_view> SplitTabs(std::wstring_view line)
{
    std::vector<std::wstring_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find(L'\t', start);
        cells.push_back(line.substr(start, tab == std::wstring_view::npos ? std::wstring_view::npos : tab - start));
        if (tab == std::wstring_view::npos)
            return cells;
        start = tab + 1;
    }
}

bool SkippedLine(std::wstring_view line) { return line.empty() || line.front() == L'#'; }

void Report(Store& store, const fs::path& file, std::size_t lineNo, std::wstring_view what)
{
    if (!store.pendingReport.empty())
        store.pendingReport += L'\n';
    store.pendingReport += file.wstring() + L":" + std::to_wstring(lineNo) + L": " + std::wstring(what);
}

// Outside the store's lock: an installed interface may itself load texts.
void FlushReport(Store& store)
{
    std::wstring report;
    {
        std::lock_guard lock(store.mutex);
        report.swap(store.pendingReport);
    }
    if (!report.empty())
        GetUserInterface()->WriteMessageWindow(report);
}

fs::path ResourcesDirLocked(const Store& store)
{
    if (!store.overrideDir.empty())
        return store.overrideDir;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "resources";
        if (fs::is_directory(beside, ec))
            return beside;
    }
#ifdef ZT_RESOURCES_DIR
    return fs::path(ZT_RESOURCES_DIR);
#else
    return fs::path("resources");
#endif
}

std::wstring LanguageFileName(LANGID lang)
{
    wchar_t name[16];
    std::swprintf(name, std::size(name), L"%04x.txt", static_cast<unsigned>(lang));
    return name;
}

const StringTable& TableLocked(Store& store, LANGID lang)
{
    auto found = store.tables.find(lang);
    if (found != store.tables.end())
        return found->second;
    StringTable& table = store.tables[lang];
    const fs::path file = ResourcesDirLocked(store) / "strings" / LanguageFileName(lang);
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return table;  // a language without a table simply has no texts
    const std::vector<std::wstring> lines = Lines(*bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        if (SkippedLine(line))
            continue;
        const std::size_t tab = line.find(L'\t');
        uint32_t id = 0;
        std::wstring text;
        if (tab == std::wstring::npos || !ParseNumber(std::wstring_view(line).substr(0, tab), id)) {
            Report(store, file, i + 1, L"expected \"id<TAB>text\"");
            continue;
        }
        if (!Unescape(std::wstring_view(line).substr(tab + 1), text)) {
            Report(store, file, i + 1, L"unknown escape (only \\n, \\r, \\t and \\\\ are known)");
            continue;
        }
        if (!table.emplace(id, std::move(text)).second)
            Report(store, file, i + 1, L"string id " + std::to_wstring(id) + L" given twice; the first is kept");
    }
    return table;
}

// A relative path that stays inside the resources folder.
bool IsContainedPath(const fs::path& path)
{
    if (path.empty() || path.is_absolute() || path.has_root_name())
        return false;
    for (const fs::path& part : path) {
        if (part == "..")
            return false;
    }
    return true;
}

// One path segment: no separator, not "." or "..", no control character.
bool IsPlainSegment(std::wstring_view text)
{
    if (text.empty() || text == L"." || text == L"..")
        return false;
    for (wchar_t c : text) {
        if (c == L'/' || c == L'\\' || c < 0x20)
            return false;
    }
    return true;
}

void LoadIndexLocked(Store& store)
{
    if (store.indexLoaded)
        return;
    store.indexLoaded = true;
    store.index.clear();
    const fs::path file = ResourcesDirLocked(store) / "resources.txt";
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return;
    const std::vector<std::wstring> lines = Lines(*bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (SkippedLine(lines[i]))
            continue;
        const std::vector<std::wstring_view> cells = SplitTabs(lines[i]);
        IndexEntry entry;
        uint32_t lang = 0;
        if (cells.size() != 4 || cells[0].empty() || cells[1].empty() || !ParseNumber(cells[2], lang) ||
            lang > 0xFFFF) {
            Report(store, file, i + 1, L"expected \"type<TAB>key<TAB>lang<TAB>path\"");
            continue;
        }
        entry.path = fs::path(WideToUtf8(cells[3]));
        if (!IsContainedPath(entry.path)) {
            Report(store, file, i + 1, L"the path must stay inside the resources folder");
            continue;
        }
        entry.type = ToUpperText(cells[0]);
        entry.byId = ParseNumber(cells[1], entry.id);
        if (!entry.byId)
            entry.name = ToUpperText(cells[1]);
        entry.lang = static_cast<LANGID>(lang);
        store.index.push_back(std::move(entry));
    }
}

template <typename Match>
std::optional<fs::path> FindInIndexLocked(Store& store, std::wstring_view type, LANGID lang, Match match)
{
    LoadIndexLocked(store);
    const std::wstring upperType = ToUpperText(type);
    const IndexEntry* best = nullptr;
    int bestRank = 0;
    for (const IndexEntry& entry : store.index) {
        if (entry.type != upperType || !match(entry))
            continue;
        const int rank = entry.lang == lang ? 4 : entry.lang == kDefaultLanguage ? 3 : entry.lang == kLangNeutral ? 2 : 1;
        if (rank > bestRank) {
            best = &entry;
            bestRank = rank;
        }
    }
    if (!best)
        return std::nullopt;
    return ResourcesDirLocked(store) / best->path;
}

}  // namespace

fs::path GetResourcesDir()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return ResourcesDirLocked(store);
}

void SetResourcesDirOverride(const fs::path& dir)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.overrideDir = dir;
    store.tables.clear();
    store.indexLoaded = false;
    store.index.clear();
}

void ReloadResources()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.tables.clear();
    store.indexLoaded = false;
    store.index.clear();
}

LANGID GetCurrentLanguage() { return g_currentLanguage.load(std::memory_order_relaxed); }
void SetCurrentLanguage(LANGID lang) { g_currentLanguage.store(lang, std::memory_order_relaxed); }

namespace {

struct ArchiveStrings {
    std::mutex mutex;
    std::unordered_map<uint32_t, std::wstring> texts;
};

ArchiveStrings& TheArchiveStrings()
{
    static ArchiveStrings strings;
    return strings;
}

}  // namespace

void SetLangStringOverride(uint32_t id, std::wstring text)
{
    ArchiveStrings& strings = TheArchiveStrings();
    std::lock_guard lock(strings.mutex);
    strings.texts[id] = std::move(text);
}

void ClearLangStringOverrides()
{
    ArchiveStrings& strings = TheArchiveStrings();
    std::lock_guard lock(strings.mutex);
    strings.texts.clear();
}

std::optional<std::wstring> FindLangString(uint32_t id, LANGID lang)
{
    {
        ArchiveStrings& strings = TheArchiveStrings();
        std::lock_guard lock(strings.mutex);
        if (auto it = strings.texts.find(id); it != strings.texts.end()) return it->second;
    }
    Store& store = TheStore();
    std::optional<std::wstring> result;
    {
        std::lock_guard lock(store.mutex);
        for (LANGID tried : {lang, kDefaultLanguage}) {
            const StringTable& table = TableLocked(store, tried);
            if (auto it = table.find(id); it != table.end()) {
                result = it->second;
                break;
            }
        }
    }
    FlushReport(store);
    return result;
}

std::wstring LoadLangString(uint32_t id) { return LoadLangString(id, GetCurrentLanguage()); }

std::wstring LoadLangString(uint32_t id, LANGID lang)
{
    std::optional<std::wstring> text = FindLangString(id, lang);
    return text ? std::move(*text) : MissingStringText(id, {});
}

std::wstring FormatPlaceholders(std::wstring_view text, std::initializer_list<std::wstring_view> args)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 1 < text.size() && text[i + 1] >= L'1' && text[i + 1] <= L'9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - L'1');
            if (n < args.size()) {
                out.append(args.begin()[n]);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::wstring MissingStringText(uint32_t id, std::initializer_list<std::wstring_view> args)
{
    std::wstring out = L"[" + std::to_wstring(id) + L"]";
    const wchar_t* separator = L" ";
    for (std::wstring_view arg : args) {
        out += separator;
        out.append(arg);
        separator = L", ";
    }
    return out;
}

std::wstring FormatLangString(uint32_t id, std::initializer_list<std::wstring_view> args)
{
    const std::optional<std::wstring> text = FindLangString(id, GetCurrentLanguage());
    return text ? FormatPlaceholders(*text, args) : MissingStringText(id, args);
}

std::optional<std::string> LoadResource(std::wstring_view type, uint32_t id, LANGID lang)
{
    Store& store = TheStore();
    std::optional<fs::path> path;
    {
        std::lock_guard lock(store.mutex);
        path = FindInIndexLocked(store, type, lang,
                                 [id](const IndexEntry& entry) { return entry.byId && entry.id == id; });
    }
    FlushReport(store);
    return path ? ReadFileBytes(*path) : std::nullopt;
}

std::optional<std::string> LoadResource(std::wstring_view type, std::wstring_view name, LANGID lang)
{
    if (!IsPlainSegment(type) || !IsPlainSegment(name))
        return std::nullopt;
    Store& store = TheStore();
    std::optional<fs::path> path;
    {
        std::lock_guard lock(store.mutex);
        const std::wstring upperName = ToUpperText(name);
        path = FindInIndexLocked(store, type, lang, [&upperName](const IndexEntry& entry) {
            return !entry.byId && entry.name == upperName;
        });
        if (!path)
            path = ResourcesDirLocked(store) / fs::path(WideToUtf8(type)) / fs::path(WideToUtf8(name));
    }
    FlushReport(store);
    return ReadFileBytes(*path);
}

}  // namespace zt
