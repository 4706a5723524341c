#include "core/objmodel/v9/zthalfwayprocessv9.h"

#include <gtest/gtest.h>

#include <string>

#include "core/objmodel/time/zttime.h"
#include "platform/archive.h"
#include "tests/support/narrowtext.h"

namespace {

int Parse(CZTHalfwayProcessV9& r, const std::wstring& text)
{
    const wchar_t* cursor = text.c_str();
    wchar_t stop = L'x';
    const int status = r.ParseText(&cursor, L";", &stop, 0);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(stop, 0);
    return status;
}

using test_text::Narrow;

TEST(HalfwayProcessV9Text, ReadsAndWritesBack)
{
    struct Case {
        const wchar_t* text;
        int status;
        std::size_t entries;
        const wchar_t* written;
    } const cases[] = {
        {L"I=A1,Q=10,PT=90,TYPE=MATERIAL;PROC=P2,EST=2024/05/01 08:00:00", 0, 2,
         L"I=A1,Q=10,PT=90,TYPE=MATERIAL;PROC=P2,EST=2024/05/01 08:00:00"},
        {L"i=A1, q=5", 0, 1, L"I=A1,Q=5"},
        {L"X=1", 0, 0, L""},
        {L"", 1, 0, L""},
        {L"TYPE=material", 0, 1, L"TYPE=MATERIAL"},
        {L"TYPE=OTHER", 0, 0, L""},
        {L"PROC=P1,LET=2024/05/01", 0, 1, L"PROC=P1,LET=2024/05/01 00:00:00"},
        {L";;I=A", 0, 1, L"I=A"},
        {L"Q=0.123456789012", 0, 1, L"Q=0.123456789012"},  // every digit kept
        {L"Q=1e999", 0, 0, L""},                           // overflow: not a quantity
        {L"PT=99999999", 0, 0, L""},                       // seconds leave 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTHalfwayProcessV9 r;
        EXPECT_EQ(Parse(r, c.text), c.status);
        EXPECT_EQ(r.Entries().size(), c.entries);
        EXPECT_EQ(r.GetText(0), c.written);
        CZTHalfwayProcessV9 again;
        Parse(again, r.GetText(0));
        EXPECT_EQ(again.GetText(0), r.GetText(0));
    }
}

TEST(HalfwayProcessV9Text, FieldsAndEdgeCases)
{
    CZTHalfwayProcessV9 r;
    ASSERT_EQ(Parse(r, L"PT=90"), 0);
    EXPECT_EQ(r.Entries()[0].ProductionTime, 5400);
    r.Entries()[0].ProductionTime = 5430;
    EXPECT_EQ(r.GetText(0), L"PT=90");

    // A bad clock time refuses the key, but the date is kept.
    ASSERT_EQ(Parse(r, L"EST=2024/05/01 8:xx"), 0);
    EXPECT_TRUE(r.Entries().empty());
    CZTHalfwayProcessV9 withItem;
    ASSERT_EQ(Parse(withItem, L"I=A,EST=2024/05/01 8:xx"), 0);
    ASSERT_EQ(withItem.Entries().size(), 1u);
    EXPECT_EQ(withItem.Entries()[0].OperationEST, MakeTime(2024, 5, 1, 0, 0, 0));

    // Date order 2 is day/month/year.
    const std::wstring text = L"EST=02/05/2024 10:00:00";
    const wchar_t* cursor = text.c_str();
    ASSERT_EQ(r.ParseText(&cursor, L";", nullptr, 2), 0);
    EXPECT_EQ(r.Entries()[0].OperationEST, MakeTime(2024, 5, 2, 10, 0, 0));
    EXPECT_EQ(r.GetText(2), text);

    // Null cursor or separators: empty list, 0.
    const wchar_t* none = nullptr;
    EXPECT_EQ(r.ParseText(&none, L";", nullptr, 0), 0);
    EXPECT_TRUE(r.Entries().empty());
}

TEST(HalfwayProcessV9Text, BufferWriterNeverOverruns)
{
    CZTHalfwayProcessV9 r;
    Parse(r, L"I=AAAA;I=BBBB");
    wchar_t buffer[12];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    const wchar_t* end = FormatHalfwayProcessList(&r, buffer, 0, 10);
    EXPECT_EQ(std::wstring(buffer), L"I=AAAA");  // whole entries only
    EXPECT_EQ(end, buffer + 6);
    EXPECT_EQ(buffer[10], L'#');
    EXPECT_EQ(FormatHalfwayProcessList(nullptr, buffer, 0, 10), nullptr);
}

TEST(HalfwayProcessV9, CloneAndArchiveKeepTheList)
{
    CZTHalfwayProcessV9 r;
    Parse(r, L"I=\u30a2,Q=2.5;PROC=P2,LET=2024/05/01 08:00:00");
    std::unique_ptr<CZTHalfwayProcessV9> copy(r.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetText(0), r.GetText(0));
    EXPECT_FALSE(r.IsEqualRecord(*copy));  // values of this kind compare by record
    for (const bool wide : {true, false}) {
        zt::CArchive out(zt::CArchive::store);
        r.Serialize(out, wide);
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        CZTHalfwayProcessV9 loaded;
        loaded.Serialize(in, wide);
        EXPECT_EQ(loaded.GetText(0), r.GetText(0));
    }
}

}  // namespace
