#include "core/objmodel/root/controlbarinfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/archive.h"

namespace {

ControlBarInfo Sample()
{
    ControlBarInfo r;
    for (int i = 0; i < 5; ++i)
        r.Ints1to5[i] = i + 1;
    r.PairA = {1, 2, 3, 4, 5, 6, 7, 8};
    r.Ints6to8 = {6, 7, -8};
    r.RectA[15] = 0xff;
    r.Int9 = 9;
    r.PairB[0] = 0x42;
    r.List = {0x0102030405060708ull, 42};
    r.W0 = 99;
    r.W1to4 = {1, 2, 3, 0xffffffffffffffffull};
    r.Ints10to11 = {10, 11};
    r.F = 0.5f;
    r.Ints12to18 = {12, 13, 14, 15, 16, 17, 18};
    r.W5to6 = {5, 6};
    r.RectB[0] = 1;
    r.T1 = L"Bar \u30d0\u30fc";
    r.T2 = L"";
    r.Ints19to20 = {19, -20};
    return r;
}

bool SameArchivedFields(const ControlBarInfo& a, const ControlBarInfo& b)
{
    return a.Ints1to5 == b.Ints1to5 && a.PairA == b.PairA && a.Ints6to8 == b.Ints6to8 && a.RectA == b.RectA &&
           a.Int9 == b.Int9 && a.PairB == b.PairB && a.List == b.List && a.W1to4 == b.W1to4 &&
           a.Ints10to11 == b.Ints10to11 && a.F == b.F && a.Ints12to18 == b.Ints12to18 && a.W5to6 == b.W5to6 &&
           a.RectB == b.RectB && a.T1 == b.T1 && a.T2 == b.T2 && a.Ints19to20 == b.Ints19to20;
}

std::vector<uint8_t> Store(ControlBarInfo& r, bool wide)
{
    zt::CArchive out(zt::CArchive::store);
    SerializeControlBarInfo(r, out, wide);
    return out.TakeBytes();
}

TEST(ControlBarInfo, ArchiveRoundTripAndLayout)
{
    ControlBarInfo r = Sample();
    const std::vector<uint8_t> bytes = Store(r, true);
    // 5+3+1 ints, 8+16+8 bytes, count, 2 entries, 4 words, 2 ints, float text
    // (3 marker bytes, length 1, 12 bytes), 7 ints, 2 words, 16 bytes, the
    // two texts, 2 ints.
    const std::size_t text1 = 4 + 6 * 2;  // FF FE FF, length, UTF-16 units
    const std::size_t text2 = 4;
    EXPECT_EQ(bytes.size(), 9 * 4 + 32 + 4 + 16 + 32 + 8 + (4 + 12) + 28 + 16 + 16 + text1 + text2 + 8);
    zt::CArchive in(zt::CArchive::load, bytes);
    ControlBarInfo loaded;
    loaded.W0 = 7;
    SerializeControlBarInfo(loaded, in, true);
    EXPECT_TRUE(SameArchivedFields(loaded, r));
    EXPECT_EQ(loaded.W0, 7u);  // W0 is not archived

    std::unique_ptr<ControlBarInfo> copy(CloneControlBarInfo(r));
    EXPECT_TRUE(SameArchivedFields(*copy, r));
    EXPECT_EQ(copy->W0, 99u);
}

TEST(ControlBarInfo, FloatText)
{
    const struct {
        float value;
        const wchar_t* text;
    } cases[] = {
        {0.5f, L"500000"},
        {0.0f, L"0"},
        {-1.25f, L"-1250000"},
        {3000.0f, L"3000000000"},  // beyond 32 bits: written whole, never wrapped
        {1e30f, nullptr},
    };
    for (const auto& c : cases) {
        const std::wstring text = FormatControlBarFloat(c.value);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text) << c.value;
        }
        const float back = ParseControlBarFloat(text);
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-6f + 1e-6f) << c.value;
    }
    EXPECT_EQ(ParseControlBarFloat(L"500000"), 0.5f);
    EXPECT_EQ(FormatControlBarFloat(std::numeric_limits<float>::infinity()), L"0");
}

TEST(ControlBarInfo, DamagedStreamsFailWithoutChangingTheRecord)
{
    ControlBarInfo r = Sample();
    std::vector<uint8_t> bytes = Store(r, false);
    bytes.resize(bytes.size() - 3);
    zt::CArchive in(zt::CArchive::load, bytes);
    ControlBarInfo target;
    EXPECT_THROW(SerializeControlBarInfo(target, in, false), zt::CArchiveException);
    EXPECT_TRUE(target.List.empty());

    ControlBarInfo empty;
    zt::CArchive again(zt::CArchive::load, Store(empty, false));
    ControlBarInfo loaded = Sample();
    SerializeControlBarInfo(loaded, again, false);
    EXPECT_TRUE(loaded.List.empty());
}

}  // namespace
