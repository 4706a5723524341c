#include "core/objmodel/v9/zthalfwayprocessv9.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/v9/v9recordtext.h"
#include "core/objmodel/v9/v9resourcelookup.h"
#include "platform/archive.h"

#include <cmath>
#include <new>

namespace {

bool IsSetTime(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

bool IsCode(InternedString code) { return code != nullptr && *code != 0; }

wchar_t AsciiUpper(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c; }

bool EqualsNoCase(const std::wstring& a, const wchar_t* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return i == a.size() && b[i] == 0;
}

// The leading whole number of the text as C's atoi reads it (0 when there
// is none); false when it leaves 32 bits.
bool ReadLeadingInt(const std::wstring& text, int64_t* out)
{
    const wchar_t* p = text.c_str();
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    int64_t n = 0;
    while (*p >= L'0' && *p <= L'9') {
        n = n * 10 + (*p++ - L'0');
        if (n > static_cast<int64_t>(INT_MAX) + 1)
            return false;
    }
    n = negative ? -n : n;
    if (n > INT_MAX || n < INT_MIN)
        return false;
    *out = n;
    return true;
}

InternedString Intern(const std::wstring& text)
{
    std::wstring copy = text;
    return CZTStringPool::Instance().InternWString(std::move(copy));
}

// Reads one entry; true when at least one key was accepted.
bool ParseEntry(const std::wstring& piece, int32_t dateOrder, HalfwayProcessEntry& entry)
{
    bool accepted = false;
    for (const std::wstring& part : SplitV9Pieces(piece, L',')) {
        std::wstring key = part;
        std::wstring value;
        const std::size_t eq = part.find(L'=');
        if (eq != std::wstring::npos) {
            key = TrimText(part.substr(0, eq));
            value = TrimText(part.substr(eq + 1));
        }
        if (EqualsNoCase(key, L"I")) {
            entry.ItemCode = Intern(value);
            accepted = true;
        } else if (EqualsNoCase(key, L"PROC")) {
            entry.ProcCode = Intern(value);
            accepted = true;
        } else if (EqualsNoCase(key, L"Q")) {
            const double qty = ReadLeadingReal(value.c_str(), nullptr);
            // An overflowing number would read as infinity: not a quantity.
            if (std::isfinite(qty)) {
                entry.Qty = qty;
                accepted = true;
            }
        } else if (EqualsNoCase(key, L"PT")) {
            int64_t minutes = 0;
            // Minutes whose seconds leave 32 bits (or hit the unset marker)
            // are refused rather than wrapped into another time.
            if (ReadLeadingInt(value, &minutes) && minutes * 60 < INT_MAX && minutes * 60 >= INT_MIN) {
                entry.ProductionTime = static_cast<int32_t>(minutes * 60);
                accepted = true;
            }
        } else if (EqualsNoCase(key, L"EST") || EqualsNoCase(key, L"LET")) {
            UTime& target = AsciiUpper(key[0]) == L'E' ? entry.OperationEST : entry.OperationLET;
            if (ParseV9Time(value, dateOrder, &target))
                accepted = true;
        } else if (EqualsNoCase(key, L"TYPE")) {
            if (EqualsNoCase(value, L"MATERIAL")) {
                entry.Type = kHPHalfWayProcMaterial;
                accepted = true;
            }
        }
    }
    return accepted;
}

}  // namespace

bool HalfwayProcessEntry::MatchesWork(CZTBWork* work) const
{
    // Works exist only with the business layer, which installs the look-up.
    const IZTV9ResourceLookup* lookup = GetV9ResourceLookup();
    if (work == nullptr || lookup == nullptr)
        return false;
    if (IsCode(ProcCode) && !lookup->IsOrderWork(work)) {
        const InternedString process = lookup->GetMasterProcessCode(work);
        if (process != nullptr && process == ProcCode)
            return true;
    }
    if (IsCode(ItemCode)) {
        const InternedString item = lookup->GetMainOutputItemCode(work);
        if (item != nullptr && item == ItemCode)
            return true;
    }
    return false;
}

std::wstring HalfwayProcessEntry::GetText(int32_t dateOrder) const
{
    std::wstring text;
    if (IsCode(ItemCode))
        text += L"I=" + std::wstring(ItemCode) + L",";
    if (IsCode(ProcCode))
        text += L"PROC=" + std::wstring(ProcCode) + L",";
    // Written exactly, so that the text reads back to the same quantity.
    if (Qty != DBL_MAX && std::isfinite(Qty))
        text += L"Q=" + FormatExactReal(Qty) + L",";
    if (ProductionTime != INT_MAX)
        text += L"PT=" + std::to_wstring(ProductionTime / 60) + L",";
    if (IsSetTime(OperationEST)) {
        const std::wstring time = FormatV9Time(OperationEST, dateOrder);
        if (!time.empty())
            text += L"EST=" + time + L",";
    }
    if (IsSetTime(OperationLET)) {
        const std::wstring time = FormatV9Time(OperationLET, dateOrder);
        if (!time.empty())
            text += L"LET=" + time + L",";
    }
    if (Type == kHPHalfWayProcMaterial)
        text += L"TYPE=MATERIAL,";
    if (!text.empty())
        text.pop_back();
    return text;
}

int CZTHalfwayProcessV9::ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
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
            HalfwayProcessEntry entry;
            if (ParseEntry(piece, dateOrder, entry))
                entries_.push_back(entry);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

std::wstring CZTHalfwayProcessV9::GetText(int32_t dateOrder) const
{
    return JoinV9Items(V9EntryTexts(entries_, dateOrder));
}

wchar_t* FormatHalfwayProcessList(const CZTHalfwayProcessV9* record, wchar_t* buffer, int32_t dateOrder,
                                  std::size_t size)
{
    if (record == nullptr || buffer == nullptr || size == 0)
        return nullptr;
    return WriteV9Items(V9EntryTexts(record->Entries(), dateOrder), buffer, size, false);
}

CZTHalfwayProcessV9* CZTHalfwayProcessV9::Clone() const { return CloneV9Record(*this); }

void CZTHalfwayProcessV9::Serialize(zt::CArchive& ar) { Serialize(ar, IsWideArchiveStrings()); }

void CZTHalfwayProcessV9::Serialize(zt::CArchive& ar, bool wideStrings)
{
    SerializeV9Text(
        ar, wideStrings, [this] { return GetText(0); },
        [this](const wchar_t** cursor, wchar_t* stop) { ParseText(cursor, L"", stop, 0); });
}
