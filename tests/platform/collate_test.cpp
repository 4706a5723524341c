#include "platform/collate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace zt;

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

struct CompareCase {
    LCID lcid;
    uint32_t flags;
    const wchar_t* a;
    const wchar_t* b;
    int expected;  // sign
};

}  // namespace

TEST(Collate, ComparesByFlagsAndLocale)
{
    const CompareCase cases[] = {
        // Case alone.
        {kLocaleEnglishUS, kCompareIgnoreCaseKanaWidth, L"abc", L"ABC", 0},
        {kLocaleEnglishUS, NORM_IGNORECASE, L"abc", L"ABC", 0},
        {kLocaleEnglishUS, 0, L"abc", L"ABC", -1},
        // Linguistic, not code-point, order: "b" < "C" although 'C' < 'b'.
        {kLocaleEnglishUS, 0, L"b", L"C", -1},
        {kLocaleEnglishUS, kCompareIgnoreCaseKanaWidth, L"apple", L"Banana", -1},
        {kLocaleEnglishUS, kCompareIgnoreCaseKanaWidth, L"item10", L"item9", -1},
        // Width: fullwidth ASCII, halfwidth katakana with a sound mark.
        {kLocaleJapanese, kCompareIgnoreCaseKanaWidth, L"ＡＢＣ", L"abc", 0},
        {kLocaleJapanese, NORM_IGNOREWIDTH, L"ＡＢＣ", L"ABC", 0},
        {kLocaleJapanese, NORM_IGNOREWIDTH, L"ｶﾞｯｺｳ", L"ガッコウ", 0},
        {kLocaleJapanese, NORM_IGNOREWIDTH, L"ＡＢＣ", L"abc", 1},  // case still counts
        {kLocaleJapanese, 0, L"ＡＢＣ", L"ABC", 1},
        // Kana type.
        {kLocaleJapanese, kCompareIgnoreCaseKanaWidth, L"かな", L"カナ", 0},
        {kLocaleJapanese, NORM_IGNOREKANATYPE, L"かな", L"カナ", 0},
        {kLocaleJapanese, NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH, L"ｶﾅ", L"かな", 0},
        {kLocaleJapanese, NORM_IGNORECASE, L"かな", L"カナ", -1},
        {kLocaleJapanese, kCompareIgnoreCaseKanaWidth, L"ｶﾞｯｺｳ", L"がっこう", 0},
        // Really different texts stay different under every flag.
        {kLocaleJapanese, kCompareIgnoreCaseKanaWidth, L"か", L"が", -1},
        {kLocaleJapanese, NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH, L"ｶ", L"が", -1},
        {kLocaleJapanese, kCompareIgnoreCaseKanaWidth, L"あ", L"い", -1},
        {kLocaleJapanese, kCompareIgnoreCaseKanaWidth, L"工程B", L"工程A", 1},
        {kLocaleEnglishUS, kCompareIgnoreCaseKanaWidth, L"", L"a", -1},
        {kLocaleEnglishUS, kCompareIgnoreCaseKanaWidth, L"", L"", 0},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(Sign(CompareStringLocale(c.lcid, c.flags, c.a, c.b)), c.expected)
            << "lcid " << std::hex << c.lcid << " flags " << c.flags;
        EXPECT_EQ(Sign(CompareStringLocale(c.lcid, c.flags, c.b, c.a)), -c.expected);
    }
}

TEST(Collate, LocaleOrderDiffersWhereLanguagesDo)
{
    // Swedish sorts "ä" after "z"; German sorts it with "a".
    EXPECT_GT(CompareStringLocale(0x041D, 0, L"ä", L"z"), 0);
    EXPECT_LT(CompareStringLocale(0x0407, 0, L"ä", L"z"), 0);
}

TEST(Collate, BadInputNeverCrashes)
{
    // Unknown locale id falls back to a usable ordering.
    EXPECT_EQ(IcuLocaleNameOfLcid(0x0411), "ja_JP");
    EXPECT_EQ(IcuLocaleNameOfLcid(0xBEEF), "en_US");
    EXPECT_LT(CompareStringLocale(0xBEEF, kCompareIgnoreCaseKanaWidth, L"a", L"b"), 0);
    // Values that are no character, embedded zeros, characters beyond U+FFFF.
    const std::wstring odd{L'a', static_cast<wchar_t>(0x110000), L'\0', static_cast<wchar_t>(0x1F600)};
    EXPECT_EQ(CompareStringLocale(kLocaleJapanese, NORM_IGNOREWIDTH, odd, odd), 0);
    EXPECT_NE(CompareStringLocale(kLocaleJapanese, 0, odd, L"a"), 0);
}

TEST(Collate, SharedCollatorsAreSafeAcrossThreads)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            const LCID lcid = t % 2 ? kLocaleJapanese : kLocaleEnglishUS;
            for (int i = 0; i < 500; ++i) {
                if (CompareStringLocale(lcid, kCompareIgnoreCaseKanaWidth, L"Abc", L"aBC") != 0 ||
                    CompareStringLocale(lcid, NORM_IGNORECASE, L"abc", L"abd") >= 0)
                    ++failures[t];
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), 8);
}

TEST(Collate, CaseMappingAndClassesCoverMoreThanAscii)
{
    EXPECT_EQ(ToUpperText(L"straße äö ｂ"), L"STRAßE ÄÖ Ｂ");  // one to one, length kept
    EXPECT_EQ(ToLowerText(L"ÀÉÎ ΣΑ"), L"àéî σα");
    EXPECT_EQ(ToUpperChar(L'1'), L'1');
    std::wstring s = L"abc";
    MakeUpperInPlace(s);
    EXPECT_EQ(s, L"ABC");

    EXPECT_TRUE(IsAlphaChar(L'é'));
    EXPECT_TRUE(IsAlphaChar(L'工'));
    EXPECT_TRUE(IsAlphaChar(L'か'));
    EXPECT_FALSE(IsAlphaChar(L'1'));
    EXPECT_TRUE(IsDigitChar(L'７'));  // fullwidth
    EXPECT_FALSE(IsDigitChar(L'x'));
    EXPECT_TRUE(IsAlnumChar(L'x'));
    EXPECT_TRUE(IsSpaceChar(L'\x3000'));  // ideographic space
    EXPECT_TRUE(IsSpaceChar(L'\n'));
    EXPECT_FALSE(IsSpaceChar(L'_'));
    EXPECT_TRUE(IsUpperChar(L'Ä'));
    EXPECT_TRUE(IsLowerChar(L'ä'));
    EXPECT_TRUE(IsPunctChar(L'。'));
    EXPECT_TRUE(IsControlChar(L'\x07'));
    EXPECT_FALSE(IsAlphaChar(static_cast<wchar_t>(-5)));
    EXPECT_EQ(ToUpperChar(static_cast<wchar_t>(0x110000)), static_cast<wchar_t>(0x110000));
}
