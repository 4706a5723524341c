#include "core/objmodel/v9/ztresultv9.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/objmodel/time/zttime.h"
#include "platform/archive.h"
#include "tests/support/narrowtext.h"

namespace {

int Parse(CZTResultV9& r, const std::wstring& text)
{
    const wchar_t* cursor = text.c_str();
    wchar_t stop = L'x';
    return r.ParseText(&cursor, L";", &stop, 0);
}

using test_text::Narrow;

InternedString Code(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

TEST(ResultV9Text, ReadsAndWritesBack)
{
    struct Case {
        const wchar_t* text;
        int status;
        int32_t firstStatus;
        const wchar_t* written;
    } const cases[] = {
        {L"P10,S2024/05/01 08:00:00,25,M1;P20,N", 0, kORStartedRecursively,
         L"P10,S2024/05/01 08:00:00,25,M1;P20,N"},
        {L"P10", 0, kORCompletedRecursively, L"P10,C"},
        {L"P10,", 0, kORCompletedRecursively, L"P10,C"},
        {L"P10,D", 0, kORNotStarted, L"P10,N"},
        {L"P10,f;P2,a", 0, kORFirstProc, L"P10,F;P2,A"},
        {L"P10,R,3,RES 1", 0, kORPriorityRes, L"P10,R,3,RES 1"},
        {L"P10,r,1,M", 0, kORPriorityRes, L"P10,R,1,M"},
        {L"P10,S2024/05/01", 0, kORStartedRecursively, L"P10,S2024/05/01 00:00:00"},
        {L"P10,Sjunk", 0, kORStartedRecursively, L"P10,S"},
        {L"P10,N,x,M1", 0, kORNotStarted, L"P10,N,,M1"},
        {L"", 1, -1, L""},
        {L"P10,x", -1, -1, L""},
        {L"P10, S", -1, -1, L""},
        {L"P10,R", -1, -1, L""},
        {L"P10,s", -1, -1, L""},
        {L",S", -1, -1, L""},
        {L"P10;;P20", -1, -1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTResultV9 r;
        EXPECT_EQ(Parse(r, c.text), c.status);
        if (c.status != 0)
            continue;
        EXPECT_EQ(r.Entries()[0].Status, c.firstStatus);
        EXPECT_EQ(r.GetText(0), c.written);
    }
}

// Entries set through automation with fields left empty still read back.
TEST(ResultV9Text, EntriesWithEmptyFieldsReadBack)
{
    CZTResultV9 r;
    auto add = [&](const wchar_t* proc, int32_t status, double qty, const wchar_t* res, UTime start) {
        OrderResultEntry e;
        e.ProcCode = Code(proc);
        e.Status = status;
        e.Qty = qty;
        e.MainResCode = Code(res);
        e.StartTime = start;
        r.Entries().push_back(e);
    };
    add(L"P1", kORNone, DBL_MAX, L"", kTimeNotSet);
    add(L"P2", kORNone, DBL_MAX, L"", MakeTime(2024, 5, 1, 8, 0, 0));
    add(L"P3", kORNotStarted, DBL_MAX, L"M1", kTimeNotSet);
    add(L"P4", kORNone, 0.1 + 0.2, L"M2", kTimeNotSet);
    add(L"P5", kORFirstProc, 7, L"", MakeTime(2024, 5, 2, 0, 0, 0));

    CZTResultV9 back;
    ASSERT_EQ(Parse(back, r.GetText(0)), 0) << Narrow(r.GetText(0));
    ASSERT_EQ(back.Entries().size(), r.Entries().size());
    for (std::size_t i = 0; i < r.Entries().size(); ++i) {
        SCOPED_TRACE(i);
        const OrderResultEntry& a = r.Entries()[i];
        const OrderResultEntry& b = back.Entries()[i];
        EXPECT_EQ(a.ProcCode, b.ProcCode);
        EXPECT_EQ(a.Status, b.Status);
        EXPECT_EQ(a.Qty, b.Qty);
        EXPECT_EQ(a.MainResCode, b.MainResCode);
        EXPECT_EQ(a.StartTime, b.StartTime);
    }
}

// An entry no text can carry is left out, so it cannot void the rest.
TEST(ResultV9Text, UnwritableEntryDoesNotDropTheRest)
{
    CZTResultV9 r;
    Parse(r, L"P1,N;P2,C");
    OrderResultEntry noCode;
    r.Entries().insert(r.Entries().begin(), noCode);
    OrderResultEntry priorityWithoutRes;
    priorityWithoutRes.ProcCode = Code(L"P9");
    priorityWithoutRes.Status = kORPriorityRes;
    r.Entries().insert(r.Entries().begin() + 1, priorityWithoutRes);
    EXPECT_EQ(r.GetText(0), L"P1,N;P2,C");

    wchar_t buffer[20] = L"X:";
    const wchar_t* end = r.FormatText(buffer, 0, 20);
    EXPECT_EQ(std::wstring(buffer), L"X:P1,N;P2,C");  // appended
    EXPECT_EQ(end, buffer + 11);
}

TEST(ResultV9, CloneAndArchiveKeepTheList)
{
    CZTResultV9 r;
    Parse(r, L"P10,T2024/05/01 08:00:00,2.5,M1;P20,B");
    std::unique_ptr<CZTResultV9> copy(r.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetText(0), r.GetText(0));
    zt::CArchive out(zt::CArchive::store);
    r.Serialize(out, false);
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    CZTResultV9 loaded;
    loaded.Serialize(in, false);
    EXPECT_EQ(loaded.GetText(0), r.GetText(0));
}

}  // namespace
