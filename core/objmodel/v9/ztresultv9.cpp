#include "core/objmodel/v9/ztresultv9.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/v9/v9recordtext.h"
#include "platform/archive.h"

#include <cmath>
#include <new>

namespace {

bool IsResultTimeSet(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }
bool IsResultCode(InternedString code) { return code != nullptr && *code != 0; }

const wchar_t* LetterOf(int32_t status)
{
    static const wchar_t* const kLetters[] = {L"", L"N", L"S", L"T", L"C", L"B", L"F", L"R", L"A"};
    return status >= 0 && status <= 8 ? kLetters[status] : L"";
}

int32_t StatusOfLetter(wchar_t c)
{
    switch (c) {
    case L'N': case L'D': return kORNotStarted;
    case L'S': return kORStartedRecursively;
    case L'T': return kORStartedNotRecursively;
    case L'C': return kORCompletedRecursively;
    case L'B': return kORCompletedNotRecursively;
    case L'F': case L'f': return kORFirstProc;
    case L'R': case L'r': return kORPriorityRes;
    case L'A': case L'a': return kORDesignatedRes;
    default: return kORNone;
    }
}

InternedString InternResult(std::wstring text) { return CZTStringPool::Instance().InternWString(std::move(text)); }

// Reads one piece; false when it makes the text invalid.
bool ParseResultEntry(const std::wstring& piece, int32_t dateOrder, OrderResultEntry& entry)
{
    const std::size_t c1 = piece.find(L',');
    if (piece.empty() || c1 == 0)
        return false;
    entry.ProcCode = InternResult(piece.substr(0, c1));
    const std::size_t c2 = c1 == std::wstring::npos ? std::wstring::npos : piece.find(L',', c1 + 1);
    const std::wstring status =
        c1 == std::wstring::npos ? std::wstring() : piece.substr(c1 + 1, c2 == std::wstring::npos ? std::wstring::npos : c2 - c1 - 1);
    std::wstring timeText;
    if (status.empty()) {
        // "P10" and "P10,": completed. An empty status followed by more
        // fields is an entry without status (kORNone).
        entry.Status = c2 == std::wstring::npos ? kORCompletedRecursively : kORNone;
    } else if (status[0] >= L'0' && status[0] <= L'9') {
        // No letter: an entry without status that has a start time.
        entry.Status = kORNone;
        timeText = status;
    } else {
        entry.Status = StatusOfLetter(status[0]);
        if (entry.Status == kORNone)
            return false;
        timeText = status.substr(1);
    }
    if (!timeText.empty()) {
        UTime start = kTimeNotSet;
        if (ParseV9Time(timeText, dateOrder, &start) && IsResultTimeSet(start))
            entry.StartTime = start;
    }
    if (c2 != std::wstring::npos) {
        const std::size_t c3 = piece.find(L',', c2 + 1);
        const std::wstring qty = piece.substr(c2 + 1, c3 == std::wstring::npos ? std::wstring::npos : c3 - c2 - 1);
        const wchar_t* end = nullptr;
        const double value = ReadLeadingReal(qty.c_str(), &end);
        if (end != qty.c_str() && std::isfinite(value))
            entry.Qty = value;
        if (c3 != std::wstring::npos)
            entry.MainResCode = InternResult(piece.substr(c3 + 1));
    }
    return !(entry.Status == kORPriorityRes && !IsResultCode(entry.MainResCode));
}

}  // namespace

bool OrderResultEntry::IsWritable() const
{
    return IsResultCode(ProcCode) && !(Status == kORPriorityRes && !IsResultCode(MainResCode));
}

std::wstring OrderResultEntry::GetText(int32_t dateOrder) const
{
    std::wstring text = ProcCode != nullptr ? ProcCode : L"";
    const std::wstring status = LetterOf(Status);
    const std::wstring time = IsResultTimeSet(StartTime) ? FormatV9Time(StartTime, dateOrder) : std::wstring();
    const bool hasQty = Qty != DBL_MAX && std::isfinite(Qty);
    const bool hasRes = IsResultCode(MainResCode);
    // Fields are read by position: an omitted field keeps its comma when a
    // later one follows, and an entry without status always shows its empty
    // status field, as "P10" alone reads as completed.
    text += L"," + status + time;
    if (status.empty() || hasQty || hasRes)
        text += L"," + (hasQty ? FormatExactReal(Qty) : std::wstring());
    if (hasRes)
        text += L"," + std::wstring(MainResCode);
    return text;
}

int CZTResultV9::ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                           int32_t dateOrder)
{
    entries_.clear();
    if (stopDelimiter != nullptr)
        *stopDelimiter = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return 0;
    const std::wstring text = TakeRestOfV9Text(cursor, stopDelimiter);
    if (text.empty())
        return 1;
    try {
        for (const std::wstring& piece : SplitV9Pieces(text, L';')) {
            OrderResultEntry entry;
            if (!ParseResultEntry(piece, dateOrder, entry))
                return -1;
            entries_.push_back(entry);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

namespace {

// An entry the reader would refuse would make the whole text invalid and
// lose every entry after it, so only writable entries are written.
std::vector<std::wstring> WritableEntryTexts(const std::vector<OrderResultEntry>& entries,
                                             int32_t dateOrder)
{
    std::vector<std::wstring> items;
    for (const OrderResultEntry& e : entries) {
        if (e.IsWritable())
            items.push_back(e.GetText(dateOrder));
    }
    return items;
}

}  // namespace

std::wstring CZTResultV9::GetText(int32_t dateOrder) const
{
    return JoinV9Items(WritableEntryTexts(entries_, dateOrder));
}

wchar_t* CZTResultV9::FormatText(wchar_t* buffer, int32_t dateOrder, std::size_t size) const
{
    return WriteV9Items(WritableEntryTexts(entries_, dateOrder), buffer, size, true);
}

CZTResultV9* CZTResultV9::Clone() const { return CloneV9Record(*this); }

void CZTResultV9::Serialize(zt::CArchive& ar) { Serialize(ar, IsWideArchiveStrings()); }

void CZTResultV9::Serialize(zt::CArchive& ar, bool wideStrings)
{
    SerializeV9Text(
        ar, wideStrings, [this] { return GetText(0); },
        [this](const wchar_t** cursor, wchar_t* stop) { ParseText(cursor, L"", stop, 0); });
}
