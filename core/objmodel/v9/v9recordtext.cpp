#include "core/objmodel/v9/v9recordtext.h"

#include "core/objmodel/values/structuredtext.h"
#include "platform/archive.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/time/zttime.h"

#include <cwchar>

std::wstring TakeRestOfV9Text(const wchar_t** cursor, wchar_t* stop)
{
    if (stop != nullptr)
        *stop = 0;
    if (cursor == nullptr || *cursor == nullptr)
        return {};
    std::wstring text = TrimText(*cursor);
    *cursor = nullptr;
    return text;
}

std::wstring FormatV9Time(UTime t, int32_t dateOrder)
{
    return FormatTimeToString(t, dateOrder, false);
}

bool ParseV9Time(const std::wstring& text, int32_t dateOrder, UTime* out)
{
    const wchar_t* cursor = text.c_str();
    if (!ParseDateTimeAt(out, &cursor, dateOrder))
        return false;
    return *cursor == 0;
}

std::wstring JoinV9Items(const std::vector<std::wstring>& items)
{
    std::wstring text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0)
            text += L';';
        text += items[i];
    }
    return text;
}

wchar_t* WriteV9Items(const std::vector<std::wstring>& items, wchar_t* buffer, std::size_t size,
                      bool append)
{
    if (buffer == nullptr || size == 0)
        return nullptr;
    std::size_t used = append ? std::wcslen(buffer) : 0;
    if (used >= size)
        used = size - 1;
    buffer[used] = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t extra = items[i].size() + (i != 0 ? 1 : 0);
        if (used + extra >= size)
            break;
        if (i != 0)
            buffer[used++] = L';';
        std::wmemcpy(buffer + used, items[i].data(), items[i].size());
        used += items[i].size();
        buffer[used] = 0;
    }
    return buffer + used;
}

std::vector<std::wstring> SplitV9Pieces(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(TrimText(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start)));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return pieces;
}

void SerializeV9Text(zt::CArchive& ar, bool wideStrings, const std::function<std::wstring()>& text,
                     const std::function<void(const wchar_t**, wchar_t*)>& parse)
{
    if (ar.IsStoring()) {
        WriteStructuredText(ar, text(), wideStrings);
        return;
    }
    const std::wstring read = ReadStructuredText(ar);
    const wchar_t* cursor = read.c_str();
    wchar_t stop = 0;
    parse(&cursor, &stop);
}
