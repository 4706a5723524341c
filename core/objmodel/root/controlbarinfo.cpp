#include "core/objmodel/root/controlbarinfo.h"

#include "core/objmodel/values/structuredtext.h"
#include "platform/archive.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {

constexpr float kMillionth = 0.000001f;

template <typename T, std::size_t N>
void StoreInts(zt::CArchive& ar, const std::array<T, N>& values)
{
    for (const T v : values)
        ar << v;
}

template <typename T, std::size_t N>
void LoadInts(zt::CArchive& ar, std::array<T, N>& values)
{
    for (T& v : values)
        ar >> v;
}

template <std::size_t N>
void StoreBytes(zt::CArchive& ar, const std::array<uint8_t, N>& bytes)
{
    ar.Write(bytes.data(), N);
}

template <std::size_t N>
void LoadBytes(zt::CArchive& ar, std::array<uint8_t, N>& bytes)
{
    ar.ReadExact(bytes.data(), N);
}

}  // namespace

ControlBarInfo* ControlBarInfo::Clone() const { return CloneControlBarInfo(*this); }

ControlBarInfo* CloneControlBarInfo(const ControlBarInfo& record)
{
    try {
        return new ControlBarInfo(record);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::wstring FormatControlBarFloat(float f)
{
    const float millionths = std::trunc(f / kMillionth);
    if (!std::isfinite(millionths))
        return L"0";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(millionths));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

float ParseControlBarFloat(const std::wstring& text)
{
    const double number = ReadLeadingReal(text.c_str(), nullptr);
    if (!std::isfinite(number))
        return 0.0f;
    return static_cast<float>(std::trunc(number)) * kMillionth;
}

void SerializeControlBarInfo(ControlBarInfo& record, zt::CArchive& ar)
{
    SerializeControlBarInfo(record, ar, IsWideArchiveStrings());
}

void SerializeControlBarInfo(ControlBarInfo& r, zt::CArchive& ar, bool wideStrings)
{
    if (ar.IsStoring()) {
        StoreInts(ar, r.Ints1to5);
        StoreBytes(ar, r.PairA);
        StoreInts(ar, r.Ints6to8);
        StoreBytes(ar, r.RectA);
        ar << r.Int9;
        StoreBytes(ar, r.PairB);
        ar << static_cast<int32_t>(r.List.size());
        for (const uint64_t entry : r.List)
            ar << entry;
        StoreInts(ar, r.W1to4);
        StoreInts(ar, r.Ints10to11);
        ar.WriteString(std::wstring_view(FormatControlBarFloat(r.F)));
        StoreInts(ar, r.Ints12to18);
        StoreInts(ar, r.W5to6);
        StoreBytes(ar, r.RectB);
        WriteStructuredText(ar, r.T1, wideStrings);
        WriteStructuredText(ar, r.T2, wideStrings);
        StoreInts(ar, r.Ints19to20);
        return;
    }
    ControlBarInfo in;
    LoadInts(ar, in.Ints1to5);
    LoadBytes(ar, in.PairA);
    LoadInts(ar, in.Ints6to8);
    LoadBytes(ar, in.RectA);
    ar >> in.Int9;
    LoadBytes(ar, in.PairB);
    int32_t count = 0;
    ar >> count;
    // A negative count is a damaged stream; each entry is read before it is
    // kept, so a huge count ends at the end of the data, not in memory.
    if (count < 0)
        throw zt::CArchiveException(zt::CArchiveException::badIndex);
    for (int32_t i = 0; i < count; ++i) {
        uint64_t entry = 0;
        ar >> entry;
        in.List.push_back(entry);
    }
    LoadInts(ar, in.W1to4);
    LoadInts(ar, in.Ints10to11);
    in.F = ParseControlBarFloat(ReadStructuredText(ar));
    LoadInts(ar, in.Ints12to18);
    LoadInts(ar, in.W5to6);
    LoadBytes(ar, in.RectB);
    in.T1 = ReadStructuredText(ar);
    in.T2 = ReadStructuredText(ar);
    LoadInts(ar, in.Ints19to20);
    in.W0 = r.W0;  // not part of the archive form
    r = in;
}
