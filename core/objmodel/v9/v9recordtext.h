// What the version-9 records (resource lock, buffer time, lot relation,
// halfway process, order result) share: reading the whole rest of a value
// text, their time texts, and writing a list text into a caller's buffer.
#pragma once

#include "core/objmodel/values/zttypes.h"

namespace zt {
class CArchive;
}

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <vector>

// The whole rest of the text at *cursor, white space trimmed at both ends.
// The cursor ends null and *stop (when given) 0. Unlike a value token the
// text is not cut at 7,999 characters: an archive may hold a longer list
// and must read back whole.
std::wstring TakeRestOfV9Text(const wchar_t** cursor, wchar_t* stop);

// The date and clock time of a set time in the date order; "" when the time
// cannot be shown.
std::wstring FormatV9Time(UTime t, int32_t dateOrder);

// A date in the date order and, when text remains, a clock time added to
// it. *out receives the date once it was read, even when the clock time
// then fails; true only when all of the text was a time.
bool ParseV9Time(const std::wstring& text, int32_t dateOrder, UTime* out);

// Joins the items with ";" into buffer[0..size), after what the buffer
// already holds when `append`. Only whole items are written: an item that
// does not fit ends the text there, so nothing is written beyond the
// buffer and no item is cut. Returns the end of the text; null for a null
// buffer or a size of 0.
wchar_t* WriteV9Items(const std::vector<std::wstring>& items, wchar_t* buffer, std::size_t size,
                      bool append);

// The items joined with ";".
std::wstring JoinV9Items(const std::vector<std::wstring>& items);

// Splits at each ";" and trims each piece.
std::vector<std::wstring> SplitV9Pieces(const std::wstring& text, wchar_t separator);

// The archive form every version-9 record shares: its text in one archive
// string. Storing writes `text()`; loading reads the string and hands it to
// `parse` (cursor, stop character).
void SerializeV9Text(zt::CArchive& ar, bool wideStrings, const std::function<std::wstring()>& text,
                     const std::function<void(const wchar_t**, wchar_t*)>& parse);

// The texts of a record's entries, each written in the date order.
template <class Entries>
std::vector<std::wstring> V9EntryTexts(const Entries& entries, int32_t dateOrder)
{
    std::vector<std::wstring> items;
    items.reserve(entries.size());
    for (const auto& entry : entries)
        items.push_back(entry.GetText(dateOrder));
    return items;
}

// A copy of the record, or null when memory runs out (a value's clone may
// fail without throwing).
template <class Record>
Record* CloneV9Record(const Record& record)
{
    try {
        return new Record(record);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
