#include "core/objmodel/v9/ztreslockv9.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/archive.h"
#include "tests/support/narrowtext.h"

namespace {

int Parse(CZTResLockV9& r, const std::wstring& text, uint32_t property = CZTResLockV9::kNoPropertyID)
{
    const wchar_t* cursor = text.c_str();
    wchar_t stop = L'x';
    return r.ParseText(&cursor, L";", &stop, 0, property);
}

using test_text::Narrow;

TEST(ResLockV9Text, ReadsAndWritesBack)
{
    struct Case {
        const wchar_t* text;
        int status;
        const wchar_t* written;
    } const cases[] = {
        {L"PS;30%P", 0, L"PS;30%P"},
        {L"1D;PE;2#M", 0, L"PE;2#M"},
        {L"PE;-30", 0, L"PE;-30"},
        {L"50%PX", 0, L"50%P"},
        {L"30%", 0, L"30"},
        {L"50%P;PS", 0, L"PS"},
        {L"1D2H;25%M;#P", 0, L"1D+2H;25%M;0#P"},
        // The C steps the writer produces read back.
        {L"CS;3#C;10%C;CE", 0, L"CE"},
        {L"CS;3#C;10%C", 0, L"CS;3#C;10%C"},
        {L"", 1, L""},
        {L"PX", -1, L""},
        {L"50%Q", -1, L""},
        {L"+30", -1, L""},
        {L"1#2#P", -1, L""},
        {L"abc", -1, L""},
        {L"5x", -1, L""},
        {L"99999999999%P", -1, L""},  // a count beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTResLockV9 r;
        EXPECT_EQ(Parse(r, c.text), c.status);
        if (c.status != 0)
            continue;
        EXPECT_EQ(r.GetText(0), c.written);
        CZTResLockV9 again;
        EXPECT_EQ(Parse(again, r.GetText(0)), c.written[0] ? 0 : 1);
        EXPECT_EQ(again.GetText(0), r.GetText(0));
    }
}

TEST(ResLockV9Text, BeforePropertyRefusesPSteps)
{
    CZTResLockV9 r;
    EXPECT_EQ(Parse(r, L"PS", CZTResLockV9::kResLockBeforePropertyID), -1);
    EXPECT_EQ(Parse(r, L"2#P", CZTResLockV9::kResLockBeforePropertyID), -1);
    EXPECT_EQ(Parse(r, L"2#M", CZTResLockV9::kResLockBeforePropertyID), 0);
    ASSERT_EQ(r.Steps().size(), 1u);
    EXPECT_EQ(r.Steps()[0].Kind, kResLockCountM);
    EXPECT_EQ(r.Steps()[0].Count, 2);
}

TEST(ResLockV9Evaluate, StepsMoveTheTime)
{
    ResLockTimeContext ctx;
    ctx.PStart = 1000000;
    ctx.PEnd = 2000000;
    ctx.PDuration = 3600;
    ctx.PQty = 4;
    ctx.MDuration = 600;
    ctx.MQty = 3;
    struct Case {
        const wchar_t* text;
        bool ok;
        UTime result;
    } const cases[] = {
        {L"PS;25%P", true, 1000000 + 900},
        {L"PE;1#P", true, 2000000 + 900},
        {L"PS;1#M", true, 1000000 + 200},
        {L"PS;-1D", true, 1000000 - 86400},
        {L"10%M", true, 500 + 60},
        {L"CS", false, 500},                  // no C start: fails, t unchanged
        {L"PS;1#C", true, 1000000 + 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTResLockV9 r;
        ASSERT_EQ(Parse(r, c.text), 0);
        UTime t = 500;
        EXPECT_EQ(r.EvaluateTime(t, ctx), c.ok);
        EXPECT_EQ(t, c.result);
    }
}

TEST(ResLockV9Evaluate, RoundsHalvesAwayAndRefusesBadArithmetic)
{
    CZTResLockV9 r;
    ResLockStep step;
    step.Kind = kResLockCountP;
    step.Count = 1;
    r.Steps().push_back(step);
    ResLockTimeContext ctx;
    ctx.PDuration = 1;
    const struct {
        double qty;
        bool ok;
        UTime result;
    } cases[] = {
        {2.0, true, 1001},          // x = 0.5 adds 1
        {-2.0, true, 999},          // x = -0.5 adds -1
        {1 / 2.4999996, true, 1002},  // x = 2.4999996 adds 2
        {0.0, false, 1000},         // no time per piece of nothing
        {DBL_MAX, false, 1000},
        {1e-12, false, 1000},       // beyond 32 bits
    };
    for (const auto& c : cases) {
        ctx.PQty = c.qty;
        UTime t = 1000;
        EXPECT_EQ(r.EvaluateTime(t, ctx), c.ok) << c.qty;
        EXPECT_EQ(t, c.result) << c.qty;
    }

    // An offset that leaves the 32-bit range fails instead of wrapping.
    CZTResLockV9 offset;
    ASSERT_EQ(Parse(offset, L"2000W"), 0);
    UTime t = 2000000000;
    EXPECT_FALSE(offset.EvaluateTime(t, ResLockTimeContext()));
    EXPECT_EQ(t, 2000000000);

    CZTResLockV9 empty;
    t = 77;
    EXPECT_TRUE(empty.EvaluateTime(t, ctx));
    EXPECT_EQ(t, 77);
}

TEST(ResLockV9, CloneAndArchiveKeepTheSteps)
{
    CZTResLockV9 r;
    Parse(r, L"PS;30%P;2#M;1H");
    std::unique_ptr<CZTResLockV9> copy(r.Clone());
    EXPECT_EQ(copy->GetText(0), L"PS;30%P;2#M;1H");
    zt::CArchive out(zt::CArchive::store);
    r.Serialize(out, false);
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    CZTResLockV9 loaded;
    loaded.Serialize(in, false);
    EXPECT_EQ(loaded.GetText(0), r.GetText(0));
}

}  // namespace
