#include "platform/registry.h"

#include "platform/collate.h"
#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace fs = std::filesystem;

struct Registry::Value {
    enum Type { kString, kDword } type = kString;
    std::wstring name;  // as first written
    std::wstring text;
    uint32_t dword = 0;
};

struct Registry::Key {
    std::wstring path;  // as first written
    std::map<std::wstring, Value> values;  // by folded name
};

namespace {

std::wstring Fold(std::wstring_view text) { return ToLowerText(text); }

// "a\\b/c\" -> "a\b\c"; empty when the path has no segment or holds a
// control character (which the file form cannot carry).
std::wstring NormalisePath(std::wstring_view key)
{
    std::wstring out;
    std::wstring segment;
    auto flush = [&] {
        if (segment.empty())
            return;
        if (!out.empty())
            out += L'\\';
        out += segment;
        segment.clear();
    };
    for (wchar_t c : key) {
        if (c < 0x20 || c == 0x7F)
            return {};
        if (c == L'\\' || c == L'/')
            flush();
        else
            segment += c;
    }
    flush();
    return out;
}

std::string Quote(std::wstring_view text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'"': out += L"\\\""; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'\t': out += L"\\t"; break;
        default: out += c;
        }
    }
    out += L'"';
    return WideToUtf8(out);
}

// Reads a quoted text at pos (which holds the opening quote); pos ends after
// the closing quote. False for a missing close or an unknown escape.
bool Unquote(std::wstring_view line, std::size_t& pos, std::wstring& out)
{
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const wchar_t c = line[pos];
        if (c == L'"') {
            ++pos;
            return true;
        }
        if (c != L'\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return false;
        switch (line[pos]) {
        case L'\\': out += L'\\'; break;
        case L'"': out += L'"'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        default: return false;
        }
    }
    return false;
}

std::wstring_view Trim(std::wstring_view text)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool ParseDword(std::wstring_view text, uint32_t& out)
{
    if (text.empty() || text.size() > 8)
        return false;
    uint32_t value = 0;
    for (wchar_t c : text) {
        uint32_t digit;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<uint32_t>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<uint32_t>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<uint32_t>(c - L'A' + 10);
        else
            return false;
        value = value * 16 + digit;
    }
    out = value;
    return true;
}

bool WriteAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::wstring ErrnoText(int error)
{
    return Utf8ToWide(std::strerror(error));
}

}  // namespace

fs::path GetConfigDir()
{
    if (const char* dir = std::getenv("ZENTRAK_CONFIG_DIR"); dir && *dir)
        return fs::path(dir);
    // The base directory specification ignores relative paths.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "zentrak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "zentrak";
    return {};
}

Registry& Registry::User()
{
    static Registry user([] {
        const fs::path dir = GetConfigDir();
        return dir.empty() ? fs::path() : dir / "registry.ini";
    }());
    return user;
}

Registry::Registry(fs::path file) : file_(std::move(file)), keys_(std::make_unique<KeyMap>()) {}

Registry::~Registry() = default;

void Registry::EnsureLoadedLocked()
{
    if (!loaded_)
        LoadLocked();
}

void Registry::LoadLocked()
{
    loaded_ = true;
    corrupt_ = false;
    lastError_.clear();
    keys_->clear();
    if (file_.empty()) {
        lastError_ = L"no folder for user settings (set ZENTRAK_CONFIG_DIR or HOME)";
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        if (std::error_code ec; fs::exists(file_, ec))
            ReportLocked(L"user settings could not be read: " + file_.wstring());
        return;  // no file yet: an empty store
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::wstring text = Utf8ToWide(bytes.str());
    if (!text.empty() && text.front() == 0xFEFF)
        text.erase(0, 1);

    KeyMap keys;
    Key* current = nullptr;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring_view line = Trim(std::wstring_view(text).substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (line.empty() || line.front() == L';' || line.front() == L'#')
            continue;

        bool ok = false;
        if (line.front() == L'[' && line.back() == L']') {
            const std::wstring path = NormalisePath(line.substr(1, line.size() - 2));
            if (!path.empty()) {
                Key& key = keys[Fold(path)];
                if (key.path.empty())
                    key.path = path;
                current = &key;
                ok = true;
            }
        } else if (current && (line.front() == L'"' || line.front() == L'@')) {
            Value value;
            std::size_t pos = 0;
            bool named = true;
            if (line.front() == L'@')
                pos = 1;
            else
                named = Unquote(line, pos, value.name);
            while (pos < line.size() && (line[pos] == L' ' || line[pos] == L'\t'))
                ++pos;
            const std::wstring_view rest = named && pos < line.size() && line[pos] == L'='
                                               ? Trim(line.substr(pos + 1))
                                               : std::wstring_view();
            if (!rest.empty() && rest.front() == L'"') {
                std::size_t vpos = 0;
                ok = Unquote(rest, vpos, value.text) && vpos == rest.size();
                value.type = Value::kString;
            } else if (rest.starts_with(L"dword:")) {
                ok = ParseDword(rest.substr(6), value.dword);
                value.type = Value::kDword;
            }
            if (ok)
                current->values[Fold(value.name)] = std::move(value);
        }
        if (!ok) {
            corrupt_ = true;
            ReportLocked(L"user settings are damaged at line " + std::to_wstring(lineNo) + L" of " +
                         file_.wstring() + L"; they are ignored");
            return;
        }
    }
    *keys_ = std::move(keys);
}

bool Registry::SaveLocked()
{
    if (file_.empty()) {
        ReportLocked(L"no folder for user settings (set ZENTRAK_CONFIG_DIR or HOME)");
        return false;
    }
    std::string data = "; Zentrak per-user settings\n";
    for (const auto& [folded, key] : *keys_) {
        (void)folded;
        data += "\n[" + WideToUtf8(key.path) + "]\n";
        for (const auto& [foldedName, value] : key.values) {
            (void)foldedName;
            data += value.name.empty() ? std::string("@") : Quote(value.name);
            data += '=';
            if (value.type == Value::kDword) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "dword:%08x", value.dword);
                data += hex;
            } else {
                data += Quote(value.text);
            }
            data += '\n';
        }
    }

    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (corrupt_) {
        // Keep the damaged file for the user rather than overwrite it.
        fs::path kept = file_;
        kept += ".corrupt";
        fs::rename(file_, kept, ec);
        corrupt_ = false;
    }
    fs::path temp = file_;
    temp += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        ReportLocked(L"user settings could not be saved to " + file_.wstring() + L": " + ErrnoText(errno));
        return false;
    }
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written || std::rename(temp.c_str(), file_.c_str()) != 0) {
        const int renameError = written ? errno : error;
        ::unlink(temp.c_str());
        ReportLocked(L"user settings could not be saved to " + file_.wstring() + L": " + ErrnoText(renameError));
        return false;
    }
    lastError_.clear();
    return true;
}

void Registry::ReportLocked(std::wstring text)
{
    lastError_ = std::move(text);
    pendingReport_ = lastError_;
}

void Registry::FlushReport()
{
    std::wstring report;
    {
        std::lock_guard lock(mutex_);
        report.swap(pendingReport_);
    }
    // Outside the lock: an installed interface may itself read settings.
    if (!report.empty())
        GetUserInterface()->WriteMessageWindow(report);
}

bool Registry::KeyExists(std::wstring_view key)
{
    const std::wstring path = Fold(NormalisePath(key));
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        for (auto it = keys_->lower_bound(path); !path.empty() && !found && it != keys_->end() &&
                                                 it->first.starts_with(path);
             ++it)
            found = it->first.size() == path.size() || it->first[path.size()] == L'\\';
    }
    FlushReport();
    return found;
}

bool Registry::CreateKey(std::wstring_view key)
{
    const std::wstring path = NormalisePath(key);
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        if (!path.empty()) {
            auto [it, inserted] = keys_->try_emplace(Fold(path));
            if (inserted) {
                it->second.path = path;
                ok = SaveLocked();
            } else {
                ok = true;
            }
        }
    }
    FlushReport();
    return ok;
}

bool Registry::DeleteKey(std::wstring_view key)
{
    const std::wstring path = Fold(NormalisePath(key));
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        if (!path.empty()) {
            bool removed = false;
            for (auto it = keys_->lower_bound(path); it != keys_->end() && it->first.starts_with(path);) {
                if (it->first.size() == path.size() || it->first[path.size()] == L'\\') {
                    it = keys_->erase(it);
                    removed = true;
                } else {
                    ++it;
                }
            }
            ok = removed && SaveLocked();
        }
    }
    FlushReport();
    return ok;
}

std::optional<std::wstring> Registry::QueryString(std::wstring_view key, std::wstring_view name)
{
    std::optional<std::wstring> result;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        auto k = keys_->find(Fold(NormalisePath(key)));
        if (k != keys_->end()) {
            auto v = k->second.values.find(Fold(name));
            if (v != k->second.values.end() && v->second.type == Value::kString)
                result = v->second.text;
        }
    }
    FlushReport();
    return result;
}

std::optional<uint32_t> Registry::QueryDword(std::wstring_view key, std::wstring_view name)
{
    std::optional<uint32_t> result;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        auto k = keys_->find(Fold(NormalisePath(key)));
        if (k != keys_->end()) {
            auto v = k->second.values.find(Fold(name));
            if (v != k->second.values.end() && v->second.type == Value::kDword)
                result = v->second.dword;
        }
    }
    FlushReport();
    return result;
}

std::wstring Registry::GetString(std::wstring_view key, std::wstring_view name, std::wstring_view defaultValue)
{
    std::optional<std::wstring> value = QueryString(key, name);
    return value ? *value : std::wstring(defaultValue);
}

uint32_t Registry::GetDword(std::wstring_view key, std::wstring_view name, uint32_t defaultValue)
{
    return QueryDword(key, name).value_or(defaultValue);
}

bool Registry::SetValueLocked(std::wstring_view key, std::wstring_view name, const Value& value)
{
    const std::wstring path = NormalisePath(key);
    if (path.empty())
        return false;
    Key& k = (*keys_)[Fold(path)];
    if (k.path.empty())
        k.path = path;
    Value& stored = k.values[Fold(name)];
    const std::wstring keptName = stored.name.empty() ? std::wstring(name) : stored.name;
    stored = value;
    stored.name = keptName;
    return SaveLocked();
}

bool Registry::SetString(std::wstring_view key, std::wstring_view name, std::wstring_view text)
{
    Value value;
    value.type = Value::kString;
    value.text = text;
    bool ok;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        ok = SetValueLocked(key, name, value);
    }
    FlushReport();
    return ok;
}

bool Registry::SetDword(std::wstring_view key, std::wstring_view name, uint32_t dword)
{
    Value value;
    value.type = Value::kDword;
    value.dword = dword;
    bool ok;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        ok = SetValueLocked(key, name, value);
    }
    FlushReport();
    return ok;
}

bool Registry::DeleteValue(std::wstring_view key, std::wstring_view name)
{
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        EnsureLoadedLocked();
        auto k = keys_->find(Fold(NormalisePath(key)));
        if (k != keys_->end() && k->second.values.erase(Fold(name)) > 0)
            ok = SaveLocked();
    }
    FlushReport();
    return ok;
}

void Registry::Reload()
{
    {
        std::lock_guard lock(mutex_);
        LoadLocked();
    }
    FlushReport();
}

std::wstring Registry::LastError()
{
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace zt
