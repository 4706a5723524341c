#include "core/objmodel/v9/ztlotrelv9.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/v9/v9recordtext.h"
#include "platform/archive.h"

#include <atomic>
#include <new>

namespace {

// Records are made and dropped on worker threads too; an atomic count is
// race-free in every thread mode.
std::atomic<int32_t> LotRelV9Count{0};

bool IsLotRelCode(InternedString code) { return code != nullptr && *code != 0; }
std::wstring TextOf(InternedString code) { return code != nullptr ? code : L""; }
InternedString InternLotRel(std::wstring text) { return CZTStringPool::Instance().InternWString(std::move(text)); }

// Digits only, within 32 bits; anything else leaves the number unset.
bool ReadProcNumber(const std::wstring& text, int32_t* out)
{
    if (text.empty())
        return false;
    int64_t n = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        n = n * 10 + (c - L'0');
        if (n > INT_MAX)
            return false;
    }
    *out = static_cast<int32_t>(n);
    return true;
}

}  // namespace

std::wstring LotRelEntry::GetText() const
{
    if (ProcNumber != INT_MAX)
        return TextOf(OrderCode) + L"," + TextOf(ProcCode) + L"," + std::to_wstring(ProcNumber);
    if (!IsLotRelCode(ProcCode)) {
        if (!IsLotRelCode(OperationCode) && !IsLotRelCode(NextOperationCode))
            return TextOf(OrderCode);
        return TextOf(OperationCode) + L",," + TextOf(OrderCode) + L"," + TextOf(NextOperationCode) + L",";
    }
    return TextOf(OrderCode) + L"," + TextOf(ProcCode);
}

CZTLotRelV9::CZTLotRelV9() { ++LotRelV9Count; }

CZTLotRelV9::CZTLotRelV9(const CZTLotRelV9& other) : CZTValueRecord(other), entries_(other.entries_)
{
    ++LotRelV9Count;
}

CZTLotRelV9::~CZTLotRelV9() { --LotRelV9Count; }

int32_t CZTLotRelV9::GetInstanceCount() { return LotRelV9Count.load(); }

int CZTLotRelV9::ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter)
{
    entries_.clear();
    if (stopDelimiter != nullptr)
        *stopDelimiter = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return 0;
    const std::wstring text = TakeRestOfV9Text(cursor, stopDelimiter);
    if (text.empty())
        return 0;
    try {
        for (const std::wstring& piece : SplitV9Pieces(text, L';')) {
            std::vector<std::wstring> fields = SplitV9Pieces(piece, L',');
            if (fields.size() > 5)
                fields.resize(5);
            LotRelEntry entry;
            if (fields.size() >= 4) {
                entry.OperationCode = InternLotRel(fields[0]);
                entry.OrderCode = InternLotRel(fields[2]);
                entry.NextOperationCode = InternLotRel(fields[3]);
            } else {
                entry.OrderCode = InternLotRel(fields[0]);
                if (fields.size() >= 2)
                    entry.ProcCode = InternLotRel(fields[1]);
                if (fields.size() >= 3)
                    ReadProcNumber(fields[2], &entry.ProcNumber);
            }
            if (IsLotRelCode(entry.OrderCode))
                entries_.push_back(entry);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

std::wstring CZTLotRelV9::GetText() const
{
    std::vector<std::wstring> items;
    for (const LotRelEntry& e : entries_)
        items.push_back(e.GetText());
    return JoinV9Items(items);
}

wchar_t* CZTLotRelV9::FormatText(wchar_t* buffer, std::size_t size) const
{
    try {
        std::vector<std::wstring> items;
        for (const LotRelEntry& e : entries_)
            items.push_back(e.GetText());
        return WriteV9Items(items, buffer, size, true);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CZTLotRelV9* CZTLotRelV9::Clone() const
{
    try {
        return new CZTLotRelV9(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CZTLotRelV9::Serialize(zt::CArchive& ar) { Serialize(ar, IsWideArchiveStrings()); }

void CZTLotRelV9::Serialize(zt::CArchive& ar, bool wideStrings)
{
    SerializeV9Text(
        ar, wideStrings, [this] { return GetText(); },
        [this](const wchar_t** cursor, wchar_t* stop) { ParseText(cursor, L"", stop); });
}
