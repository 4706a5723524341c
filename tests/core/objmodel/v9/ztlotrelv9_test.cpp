#include "core/objmodel/v9/ztlotrelv9.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/archive.h"
#include "tests/support/narrowtext.h"

namespace {

int Parse(CZTLotRelV9& r, const std::wstring& text)
{
    const wchar_t* cursor = text.c_str();
    wchar_t stop = L'x';
    return r.ParseText(&cursor, L";", &stop);
}

using test_text::Narrow;

TEST(LotRelV9Text, ReadsAndWritesBack)
{
    struct Case {
        const wchar_t* text;
        std::size_t entries;
        int32_t procNumber;
        const wchar_t* written;
    } const cases[] = {
        {L"O2", 1, INT_MAX, L"O2"},
        {L"O2,P30", 1, INT_MAX, L"O2,P30"},
        {L"O2,P30,12", 1, 12, L"O2,P30,12"},
        {L"O2,P30,-12", 1, INT_MAX, L"O2,P30"},
        {L"O2,P30,1a", 1, INT_MAX, L"O2,P30"},
        {L"O2,P30,99999999999", 1, INT_MAX, L"O2,P30"},  // beyond 32 bits: unset
        {L"O2,,12", 1, 12, L"O2,,12"},
        {L"OP1,,O2,OP7", 1, INT_MAX, L"OP1,,O2,OP7,"},
        {L"OP1,X,O2,OP7,Y,Z", 1, INT_MAX, L"OP1,,O2,OP7,"},
        {L",P30", 0, INT_MAX, L""},
        {L"", 0, INT_MAX, L""},
        {L" O1 ; O2 , P3 ", 2, INT_MAX, L"O1;O2,P3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTLotRelV9 r;
        EXPECT_EQ(Parse(r, c.text), 0);
        ASSERT_EQ(r.Entries().size(), c.entries);
        if (c.entries != 0) {
            EXPECT_EQ(r.Entries()[0].ProcNumber, c.procNumber);
        }
        EXPECT_EQ(r.GetText(), c.written);
    }
}

TEST(LotRelV9, InstanceCountFollowsTheRecordsAlive)
{
    const int32_t before = CZTLotRelV9::GetInstanceCount();
    {
        CZTLotRelV9 a;
        Parse(a, L"O2,P30");
        std::unique_ptr<CZTLotRelV9> b(a.Clone());
        EXPECT_EQ(CZTLotRelV9::GetInstanceCount(), before + 2);
        EXPECT_EQ(b->GetText(), L"O2,P30");
    }
    EXPECT_EQ(CZTLotRelV9::GetInstanceCount(), before);
}

TEST(LotRelV9, FormatAppendsAndArchiveRoundTrips)
{
    CZTLotRelV9 r;
    Parse(r, L"O2,P30,12;OP1,,O3,OP7");
    wchar_t buffer[64] = L"A=";
    EXPECT_EQ(std::wstring(buffer, r.FormatText(buffer, 64)), L"A=O2,P30,12;OP1,,O3,OP7,");

    zt::CArchive out(zt::CArchive::store);
    r.Serialize(out, true);
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    CZTLotRelV9 loaded;
    loaded.Serialize(in, true);
    EXPECT_EQ(loaded.GetText(), r.GetText());
}

}  // namespace
