#include "core/objmodel/v9/ztresbuffertimev9.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/archive.h"
#include "tests/support/narrowtext.h"

namespace {

int Parse(CZTResBufferTimeV9& r, const std::wstring& text)
{
    const wchar_t* cursor = text.c_str();
    wchar_t stop = L'x';
    return r.ParseText(&cursor, L";", &stop, 0);
}

using test_text::Narrow;

TEST(ResBufferTimeV9Text, ReadsAndWritesBack)
{
    struct Case {
        const wchar_t* text;
        int status;
        std::size_t entries;
        const wchar_t* written;
    } const cases[] = {
        {L"30", 0, 1, L"30"},
        {L"1H/m", 0, 1, L"1H/m"},
        {L"1H/S1", 0, 1, L"1H/S1"},
        {L"1H/i9", 0, 1, L"1H/i9"},
        {L"#2$LINE1", 0, 1, L"#2$LINE1"},
        {L"%10;1D@OVEN2$GROUP", 0, 2, L"%10;1D@OVEN2$GROUP"},
        {L"#0", 0, 1, L"#0"},
        {L"#2.125", 0, 1, L"#2.125"},
        {L"#2/m", 0, 1, L"#2"},
        {L"30;;1H", 0, 2, L"30;1H"},
        {L"/m", 0, 1, L"/m"},
        {L"$G1", 0, 1, L"$G1"},
        {L"1H@OVEN$G1$G2", 0, 1, L"1H@OVEN$G2"},
        {L"[1D-2H]", 0, 1, L"1D-2H"},
        {L"", 1, 0, L""},
        {L"#-1", -1, 0, L""},
        {L"%x", -1, 0, L""},
        {L"#1e999", -1, 0, L""},  // overflow is no count
        {L"1H/s10", -1, 0, L""},
        {L"1H/s", -1, 0, L""},
        {L"1H/m@OVEN", -1, 0, L""},
        {L"1H/m/m", -1, 0, L""},
        {L"abc", -1, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTResBufferTimeV9 r;
        EXPECT_EQ(Parse(r, c.text), c.status);
        if (c.status != 0)
            continue;
        EXPECT_EQ(r.Entries().size(), c.entries);
        EXPECT_EQ(r.GetText(0), c.written);
        CZTResBufferTimeV9 again;
        EXPECT_EQ(Parse(again, r.GetText(0)), 0);
        EXPECT_EQ(again.GetText(0), r.GetText(0));
    }
}

TEST(ResBufferTimeV9Text, RoleCoding)
{
    CZTResBufferTimeV9 r;
    ASSERT_EQ(Parse(r, L"1H/S1;1H/m;1H/I0"), 0);
    EXPECT_EQ(static_cast<uint32_t>(r.Entries()[0].UseRole), 0x80000000u | 0x40000000u | 4u);
    EXPECT_EQ(static_cast<uint32_t>(r.Entries()[1].UseRole), 0x80000000u | 1u);
    EXPECT_EQ(static_cast<uint32_t>(r.Entries()[2].UseRole), 0x80000000u | 0x40000000u | 14u);
    EXPECT_EQ(r.Entries()[0].Duration.Term.OffsetSeconds(), 3600);
}

TEST(ResBufferTimeV9, ConditionHoldsForTheNamedResourceAndItsMembers)
{
    CZTResBufferTimeV9 r;
    ASSERT_EQ(Parse(r, L"30$G1;40"), 0);
    // Only identities matter here; the resource table answers for them.
    int storage[3] = {};
    const CZTObject* const group_ = reinterpret_cast<const CZTObject*>(&storage[0]);
    const CZTObject* const member_ = reinterpret_cast<const CZTObject*>(&storage[1]);
    const CZTObject* const stranger_ = reinterpret_cast<const CZTObject*>(&storage[2]);
    auto find = [&](InternedString code) -> const CZTObject* {
        return std::wstring(code) == L"G1" ? group_ : nullptr;
    };
    auto isMember = [&](const CZTObject* g, const CZTObject* m) { return g == group_ && m == member_; };
    const ResBufferTimeEntry& conditioned = r.Entries()[0];
    EXPECT_TRUE(conditioned.AppliesToResource(group_, find, isMember));
    EXPECT_TRUE(conditioned.AppliesToResource(member_, find, isMember));
    EXPECT_FALSE(conditioned.AppliesToResource(stranger_, find, isMember));
    EXPECT_FALSE(conditioned.AppliesToResource(member_, nullptr, isMember));  // no resource table
    EXPECT_TRUE(r.Entries()[1].AppliesToResource(stranger_, find, isMember));
}

TEST(ResBufferTimeV9, CloneAndArchiveKeepTheList)
{
    CZTResBufferTimeV9 r;
    Parse(r, L"%10;1D@OVEN2$GROUP;1H/S1");
    std::unique_ptr<CZTResBufferTimeV9> copy(r.Clone());
    EXPECT_EQ(copy->GetText(0), r.GetText(0));
    zt::CArchive out(zt::CArchive::store);
    r.Serialize(out, true);
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    CZTResBufferTimeV9 loaded;
    loaded.Serialize(in, true);
    EXPECT_EQ(loaded.GetText(0), r.GetText(0));
}

}  // namespace
