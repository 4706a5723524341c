#include "core/objmodel/values/textutil.h"

#include "platform/collate.h"

#include <climits>
#include <cwchar>
#include <unistd.h>

namespace {

bool IsWhite(wchar_t c) { return zt::IsSpaceChar(c); }

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsIn(const wchar_t* set, wchar_t c) { return c != 0 && set != nullptr && std::wcschr(set, c) != nullptr; }

bool IsPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::size_t FindLastSeparator(const std::wstring& path)
{
    return path.find_last_of(L"\\/");
}

void Terminate(wchar_t* out, std::size_t size, std::size_t n)
{
    if (out != nullptr && size > 0)
        out[n < size ? n : size - 1] = 0;
}

}  // namespace

wchar_t ReadToken(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* out, std::size_t size)
{
    if (cursor == nullptr || *cursor == nullptr || delimiters == nullptr) {
        Terminate(out, size, 0);
        return 0;
    }
    const wchar_t* p = *cursor;
    const wchar_t* end = p + std::wcscspn(p, delimiters);
    while (p < end && IsWhite(*p))
        ++p;
    std::size_t n = 0;
    if (out != nullptr && size > 0) {
        while (p + n < end && n < size - 1) {
            out[n] = p[n];
            ++n;
        }
        while (n > 0 && IsWhite(out[n - 1]))
            --n;
        out[n] = 0;
    }
    if (*end != 0) {
        *cursor = end + 1;
        return *end;
    }
    *cursor = nullptr;
    return 0;
}

wchar_t ReadTokenAlias(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* out, std::size_t size)
{
    return ReadToken(cursor, delimiters, out, size);
}

int ReadCsvField(TextFieldReader& reader, wchar_t* out, std::size_t size, const wchar_t* delimiters,
                 int /*unused*/, bool trim)
{
    const wchar_t* p = reader.cursor;
    if (p == nullptr || *p == 0 || *p == L'\n') {
        Terminate(out, size, 0);
        return kCsvFieldEndOfRecord;
    }
    // Room for size - 2 characters: a field of that length still reads whole.
    const std::size_t capacity = out != nullptr && size >= 2 ? size - 2 : 0;
    auto isDelimiter = [delimiters](wchar_t c) { return c == L'\n' || IsIn(delimiters, c); };
    auto closesQuote = [&](wchar_t next) { return next == 0 || next == L'\r' || isDelimiter(next); };

    bool quoted = false;
    bool closed = false;
    bool hasPrevious = false;
    wchar_t previous = 0;
    std::size_t n = 0;
    for (;;) {
        const wchar_t c = *p;
        if (c == 0)
            break;
        if (isDelimiter(c) && (!quoted || closed))
            break;
        if (quoted && closed) {
            // Characters after the closing quote are dropped; a second
            // closing quote makes the field unreadable.
            if (c == L'"' && closesQuote(p[1])) {
                reader.cursor = p + 1;
                Terminate(out, size, n);
                return kCsvFieldBadQuote;
            }
        } else if (c == L'"' && !quoted && (!hasPrevious || isDelimiter(previous))) {
            quoted = true;
            n = 0;
        } else if (c == L'"' && quoted && p[1] == L'"') {
            if (n >= capacity) {
                reader.cursor = p;
                Terminate(out, size, n);
                return kCsvFieldTooLong;
            }
            out[n++] = L'"';
            ++p;
        } else if (c == L'"' && quoted && closesQuote(p[1])) {
            closed = true;
        } else if (!(trim && n == 0 && c == L' ')) {
            if (n >= capacity) {
                reader.cursor = p;
                Terminate(out, size, n);
                return kCsvFieldTooLong;
            }
            out[n++] = c;
        }
        hasPrevious = true;
        previous = c;
        ++p;
    }
    if (*p != 0 && *p != L'\n')
        ++p;
    reader.cursor = p;
    if (trim)
        while (n > 0 && out[n - 1] == L' ')
            --n;
    Terminate(out, size, n);
    return kCsvFieldRead;
}

bool ReadCsvFieldOk(TextFieldReader& reader, wchar_t* out, std::size_t size, const wchar_t* delimiters,
                    int unused, bool trim)
{
    return ReadCsvField(reader, out, size, delimiters, unused, trim) == kCsvFieldRead;
}

bool ReadSimpleField(TextFieldReader& reader, wchar_t* out, std::size_t size, wchar_t delimiter)
{
    const wchar_t* p = reader.cursor;
    if (p == nullptr) {
        Terminate(out, size, 0);
        return false;
    }
    if (p[0] == L'\r' && p[1] == L'\n') {
        reader.cursor = p + 2;
        Terminate(out, size, 0);
        return false;
    }
    if (p[0] == L'\n') {
        reader.cursor = p + 1;
        Terminate(out, size, 0);
        return false;
    }
    const std::size_t capacity = out != nullptr && size >= 2 ? size - 2 : 0;
    bool quoted = false;
    std::size_t n = 0;
    for (; *p != 0 && *p != L'\r' && *p != L'\n'; ++p) {
        if (*p == L'"') {
            quoted = !quoted;
            continue;
        }
        if (*p == delimiter && !quoted)
            break;
        if (n >= capacity) {
            reader.cursor = p;
            Terminate(out, size, n);
            return false;
        }
        out[n++] = *p;
    }
    Terminate(out, size, n);
    // A record's line break stays for the next call to report.
    const bool lineBreak = *p == L'\n' || (*p == L'\r' && p[1] == L'\n');
    if (*p != 0 && !lineBreak)
        ++p;
    reader.cursor = p;
    return true;
}

bool SkipLineBreak(const wchar_t** cursor)
{
    if (cursor == nullptr || *cursor == nullptr)
        return false;
    const wchar_t* p = *cursor;
    if (p[0] == 0 || p[1] == 0)
        return false;
    if (*p == L'\r') {
        *cursor = p + 2;
        return true;
    }
    while (*p != 0 && *p != L'\n' && *p != L'\r')
        ++p;
    if (*p == 0) {
        *cursor = p;
        return false;
    }
    if (*p == L'\n')
        ++p;
    else if (*++p != 0)
        ++p;
    *cursor = p;
    return true;
}

std::wstring TrimText(const std::wstring& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin]))
        ++begin;
    while (end > begin && IsWhite(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::wstring ToLowerText(std::wstring text)
{
    zt::MakeLowerInPlace(text);
    return text;
}

bool SplitOnce(const std::wstring& text, const std::wstring& separator, std::wstring& left,
               std::wstring& right)
{
    if (text.empty())
        return false;
    if (separator.empty()) {
        left = text;
        return false;
    }
    const std::size_t at = text.find(separator);
    if (at == std::wstring::npos) {
        left = TrimText(text);
        return false;
    }
    left = TrimText(text.substr(0, at));
    right = TrimText(text.substr(at + separator.size()));
    return true;
}

bool SplitText(const std::wstring& text, const std::wstring& separator, std::vector<std::wstring>& parts,
               bool trim)
{
    if (text.empty())
        return false;
    if (separator.empty()) {
        parts.push_back(text);
        return true;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        std::wstring part = text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start);
        parts.push_back(trim ? TrimText(part) : std::move(part));
        if (at == std::wstring::npos)
            return true;
        start = at + separator.size();
    }
}

std::vector<std::wstring> SplitAnyOf(const std::wstring& text, const std::wstring& delimiters)
{
    if (text.empty() || delimiters.empty())
        return {text};
    std::vector<std::wstring> tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find_first_of(delimiters, start);
        if (at == std::wstring::npos) {
            tokens.push_back(text.substr(start));
            return tokens;
        }
        tokens.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::wstring ReplaceAll(const std::wstring& text, const std::wstring& search, const std::wstring& replacement,
                        bool caseSensitive)
{
    if (text.empty())
        return std::wstring();
    if (search.empty() || search == replacement)
        return text;
    // Lower-casing maps one character to one, so positions in the copies are
    // positions in the text.
    const std::wstring haystack = caseSensitive ? text : zt::ToLowerText(text);
    const std::wstring needle = caseSensitive ? search : zt::ToLowerText(search);
    std::wstring result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = haystack.find(needle, start);
        if (at == std::wstring::npos)
            break;
        result.append(text, start, at - start);
        result += replacement;
        start = at + needle.size();
    }
    result.append(text, start, std::wstring::npos);
    return result;
}

std::wstring JoinStrings(const std::vector<std::wstring>& texts, const std::wstring& separator)
{
    std::wstring result;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            result += separator;
        result += texts[i];
    }
    return result;
}

std::wstring JoinTable(const std::vector<std::vector<std::wstring>>& rows, const std::wstring& cellSeparator,
                       const std::pair<std::wstring, std::wstring>& prefixSuffix,
                       const std::wstring& rowSeparator)
{
    std::wstring result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            result += rowSeparator;
        result += prefixSuffix.first;
        result += JoinStrings(rows[i], cellSeparator);
        result += prefixSuffix.second;
    }
    return result;
}

wchar_t* ExpandTabs(const wchar_t* source, wchar_t* out, std::size_t size, int width)
{
    if (out == nullptr || size == 0)
        return out;
    if (width < 0)
        width = 0;
    // Stop while a whole tab (at least one character) and the zero still fit.
    const std::size_t room = static_cast<std::size_t>(width > 0 ? width : 1);
    const std::size_t limit = size > room ? size - room : 0;
    std::size_t n = 0;
    for (const wchar_t* p = source; p != nullptr && *p != 0 && n < limit; ++p) {
        if (*p == L'\t')
            for (int i = 0; i < width; ++i)
                out[n++] = L' ';
        else
            out[n++] = *p;
    }
    out[n] = 0;
    return out;
}

void NormalizeLineBreaks(const std::wstring& text, int kind, std::wstring& out)
{
    const wchar_t* lineBreak = kind == kLineBreakCrLf ? L"\r\n"
                               : kind == kLineBreakCr ? L"\r"
                               : kind == kLineBreakLf ? L"\n"
                                                      : L"\\n";
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            result += lineBreak;
        } else if (c == L'\n') {
            result += lineBreak;
        } else {
            result += c;
        }
    }
    out = std::move(result);
}

std::wstring TruncateWithEllipsis(const std::wstring& text, int maximum)
{
    if (maximum > 3 && text.size() > static_cast<std::size_t>(maximum))
        return text.substr(0, static_cast<std::size_t>(maximum - 3)) + L"...";
    return text;
}

bool IsNumericText(const std::wstring& text, bool allowSignAndPoint)
{
    const wchar_t* s = text.c_str();
    if (!allowSignAndPoint) {
        if (*s == 0)
            return false;
        for (; *s != 0; ++s)
            if (!IsDecimalDigit(*s))
                return false;
        return true;
    }
    if (text.empty() || text == L".")
        return false;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsDecimalDigit(c) || (c == L'-' && i == 0))
            continue;
        if (c == L'.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

bool IsIPv4Address(const std::wstring& text)
{
    std::size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        std::size_t end = text.size();
        if (part < 3) {
            end = text.find(L'.', start);
            if (end == std::wstring::npos || end + 1 == text.size())
                return false;
        }
        const std::wstring field = TrimText(text.substr(start, end - start));
        if (field.empty())
            return false;
        int value = 0;
        for (wchar_t c : field) {
            if (!IsDecimalDigit(c))
                return false;
            value = value * 10 + (c - L'0');
            if (value > 255)
                return false;
        }
        start = end + 1;
    }
    return true;
}

void SplitAccountName(const std::wstring& text, std::wstring& domain, std::wstring& user, bool parse)
{
    if (parse) {
        std::size_t at = text.find(L'\\');
        if (at != std::wstring::npos) {
            domain = text.substr(0, at);
            user = text.substr(at + 1);
            return;
        }
        at = text.find(L'@');
        if (at != std::wstring::npos) {
            user = text.substr(0, at);
            domain = text.substr(at + 1);
            return;
        }
    }
    domain.clear();
    user = text;
}

std::wstring GetModuleFolder()
{
    // The program file's path, at most 260 characters as the system keeps it.
    char path[261];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::wstring();
    std::wstring wide;
    for (ssize_t i = 0; i < length; ++i)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(path[i]));
    const std::size_t at = FindLastSeparator(wide);
    return at == std::wstring::npos ? wide : wide.substr(0, at);
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    if (IsPathSeparator(folder.back()))
        return folder + name;
    return folder + L"/" + name;
}

std::wstring GetFolderOfPath(const std::wstring& path, bool keepSeparator)
{
    const std::size_t at = FindLastSeparator(path);
    if (at == std::wstring::npos)
        return std::wstring();
    return path.substr(0, keepSeparator ? at + 1 : at);
}

void SplitPathAndExtension(const std::wstring& path, std::wstring& folder, std::wstring& name,
                           std::wstring& extension)
{
    const std::size_t slash = FindLastSeparator(path);
    std::size_t dot = path.rfind(L'.');
    // A dot in a folder name is not the file's extension.
    if (dot != std::wstring::npos && slash != std::wstring::npos && dot < slash)
        dot = std::wstring::npos;
    extension = dot == std::wstring::npos ? std::wstring() : path.substr(dot + 1);
    if (slash == std::wstring::npos) {
        folder.clear();
        name = path;
        return;
    }
    const std::size_t nameEnd = dot == std::wstring::npos ? path.size() : dot;
    folder = path.substr(0, slash);
    name = path.substr(slash + 1, nameEnd - slash - 1);
}
