// The per-user key/value store that stands for the Windows registry: keys
// are backslash-separated paths ("Software\Zentrak\DevMode"), compared
// without regard to case; a key holds named string and DWORD values.
//
// The store is one UTF-8 text file in the form of a .reg export:
//   ; comment
//   [Software\Zentrak\Settings]
//   "NumThreads"=dword:00000004
//   "LastFile"="C:\\data\\plan.ztp"
//   @="the key's unnamed value"
// In quoted texts \\ \" \n \r \t are escapes. Every change is written at
// once to a temporary file that then replaces the store, so a crash never
// leaves half a file. A file that cannot be read is treated as empty and the
// error is reported; before the first save over it, it is kept beside the
// store as "<name>.corrupt".
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The folder of per-user settings: $ZENTRAK_CONFIG_DIR when set, else
// $XDG_CONFIG_HOME/zentrak, else $HOME/.config/zentrak; empty when none of
// these can be found.
std::filesystem::path GetConfigDir();

class Registry {
public:
    // The store of the current user: "registry.ini" in GetConfigDir().
    static Registry& User();

    explicit Registry(std::filesystem::path file);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // A key exists when it was created or holds values, or a sub-key does.
    bool KeyExists(std::wstring_view key);
    // Creates an empty key (saved); true when it exists afterwards.
    bool CreateKey(std::wstring_view key);
    // Removes the key with its values and sub-keys; false when there was none.
    bool DeleteKey(std::wstring_view key);

    // Values. An empty name is the key's unnamed value. A value of the other
    // type counts as missing.
    std::optional<std::wstring> QueryString(std::wstring_view key, std::wstring_view name);
    std::optional<uint32_t> QueryDword(std::wstring_view key, std::wstring_view name);
    std::wstring GetString(std::wstring_view key, std::wstring_view name, std::wstring_view defaultValue);
    uint32_t GetDword(std::wstring_view key, std::wstring_view name, uint32_t defaultValue);

    // Setting and deleting save at once; false when the key is not a valid
    // path or the file could not be written (LastError says why; the value
    // stays changed in memory).
    bool SetString(std::wstring_view key, std::wstring_view name, std::wstring_view value);
    bool SetDword(std::wstring_view key, std::wstring_view name, uint32_t value);
    bool DeleteValue(std::wstring_view key, std::wstring_view name);

    // Reads the file again, dropping what is in memory.
    void Reload();
    // The last load or save error; empty after a success.
    std::wstring LastError();

private:
    struct Value;
    struct Key;
    using KeyMap = std::map<std::wstring, Key>;

    void EnsureLoadedLocked();
    void LoadLocked();
    bool SaveLocked();
    void ReportLocked(std::wstring text);
    void FlushReport();
    bool SetValueLocked(std::wstring_view key, std::wstring_view name, const Value& value);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::unique_ptr<KeyMap> keys_;
    bool loaded_ = false;
    bool corrupt_ = false;
    std::wstring lastError_;
    std::wstring pendingReport_;
};

}  // namespace zt
