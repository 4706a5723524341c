#include "core/objmodel/v9/zttimeexpressionv9.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/objmodel/time/zttime.h"
#include "platform/archive.h"
#include "platform/codepage.h"
#include "tests/support/narrowtext.h"

namespace {

using test_text::Narrow;
UTime T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return MakeTime(y, mo, d, h, mi, s); }

constexpr int32_t kDayStart8 = 8 * 3600;

class TimeExprV9Test : public ::testing::Test {
 protected:
    void SetUp() override {
        SetDateCompletionDefaults(kDefaultCompletionYear, kDefaultCompletionMonth, kDefaultCompletionDay);
    }
    static int ParseList(CZTTimeExpressionV9& e, const std::wstring& text)
    {
        const wchar_t* cursor = text.c_str();
        wchar_t stop = L'x';
        return e.ParseText(&cursor, L";", &stop, kDateFormatYMD);
    }
    static int ParseValue(TimeExprTime& t, const std::wstring& text)
    {
        const wchar_t* cursor = text.c_str();
        wchar_t stop = L'x';
        return t.ParseText(&cursor, L";", &stop, kDateFormatYMD);
    }
};

using TimeExprTermText = TimeExprV9Test;
using TimeExprTermEvaluate = TimeExprV9Test;
using TimeExprListText = TimeExprV9Test;
using TimeExprApply = TimeExprV9Test;
using TimeExprArchive = TimeExprV9Test;

struct TermCase {
    const wchar_t* text;
    uint32_t reference;
    int32_t unit;
    int32_t mode;
    int count;
    int64_t offset;
    const wchar_t* term;   // FormatTerm
    const wchar_t* value;  // the value text
};

TEST_F(TimeExprTermText, ReadsTermsAndWritesThemBack) {
    const TermCase cases[] = {
        {L"B", 1, 1, 0, 0, 0, L"B", L"B"},
        {L"B[+1D]", 1, 1, 0, 0, 86400, L"B[1D]", L"B[1D]"},
        {L"B[1D-2H]", 1, 1, 0, 0, 79200, L"B[1D-2H]", L"B[1D-2H]"},
        {L"S[H1D]", 2, 4, 1, 1, 0, L"S[H1D]", L"S[H1D]"},
        {L"E[T0M-2H]", 3, 6, 2, 0, -7200, L"E[T0M-2H]", L"E[T0M-2H]"},
        {L"D[H2DB+8H]", 4, 4, 1, -2, 28800, L"D[H2DB+8H]", L"D[H2DB+8H]"},
        {L"P[H3nA+1W-5S]", 10, 2, 1, 3, 604795, L"P[H3+1W-5S]", L"P[H3+1W-5S]"},
        {L"[+30]", 9, 1, 0, 0, 1800, L"[30]", L"[30]"},
        {L"[-30+2m]", 9, 1, 0, 0, 120, L"[2]", L"[2]"},
        {L"[H2D]", 9, 4, 1, 2, 0, L"[H2D]", L"H2D"},
        {L"[0]", 9, 1, 0, 0, 0, L"[0]", L"[0]"},
        {L"U[B]", 8, 1, 0, 0, 0, L"U", L"U"},
        {L"C[1W2D3H4]", 7, 1, 0, 0, 604800 + 2 * 86400 + 3 * 3600 + 240, L"C[1W+2D+3H+4]", L"C[1W+2D+3H+4]"},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        TimeExprTime t;
        ASSERT_TRUE(t.ParseTerm(c.text, kDateFormatYMD));
        EXPECT_TRUE(t.IsRelative());
        EXPECT_EQ(t.Reference, c.reference);
        EXPECT_EQ(t.Unit, c.unit);
        EXPECT_EQ(t.Mode, c.mode);
        EXPECT_EQ(t.Count, c.count);
        EXPECT_EQ(t.OffsetSeconds(), c.offset);
        EXPECT_EQ(t.GetTermText(kDateFormatYMD), c.term);
        EXPECT_EQ(t.GetText(kDateFormatYMD), c.value);
        TimeExprTime back;
        ASSERT_EQ(ParseValue(back, c.value), 0);
        EXPECT_EQ(back.GetTermText(kDateFormatYMD), c.term);
        EXPECT_TRUE(back.IsEqualRecord(t));
    }
}

TEST_F(TimeExprTermText, ReadsAbsoluteTimes) {
    TimeExprTime t;
    ASSERT_TRUE(t.ParseTerm(L"2024/01/05 08:00", kDateFormatYMD));
    EXPECT_FALSE(t.IsRelative());
    EXPECT_EQ(t.Time, T(2024, 1, 5, 8));
    EXPECT_EQ(t.GetText(kDateFormatYMD), L"2024/01/05 08:00:00");
    TimeExprTime back;
    ASSERT_EQ(ParseValue(back, t.GetText(kDateFormatYMD)), 0);
    EXPECT_EQ(back.Time, t.Time);
}

TEST_F(TimeExprTermText, RejectsTextsThatAreNoTerm) {
    const wchar_t* bad[] = {L"", L"X", L"b", L"Bx", L"B[1D", L"[1Q]", L"5x", L"2024/01/05 8:61",
                            L"[H99999D]", L"[99999999999]", L"[H1D"};
    for (const wchar_t* text : bad) {
        SCOPED_TRACE(Narrow(text));
        TimeExprTime t;
        ASSERT_TRUE(t.ParseTerm(L"B[2H]", kDateFormatYMD));
        EXPECT_FALSE(t.ParseTerm(text, kDateFormatYMD));
        EXPECT_EQ(t.GetTermText(kDateFormatYMD), L"B[2H]");  // unchanged
    }
    TimeExprTime t;
    EXPECT_EQ(ParseValue(t, L"  "), 1);
    EXPECT_EQ(ParseValue(t, L"5x"), -1);
}

TEST_F(TimeExprTermEvaluate, MovesTheReferenceTimeToBoundaries) {
    TimeExprProjectTimes project;
    project.BasisTime = T(2024, 1, 10, 10);
    project.SchedulingStartTime = T(2024, 1, 10, 10);  // a Wednesday
    project.DayStartTime = kDayStart8;
    struct Case {
        const wchar_t* text;
        UTime given;
        UTime expected;
    } cases[] = {
        {L"B", 0, T(2024, 1, 10, 10)},
        {L"B[+1D]", 0, T(2024, 1, 11, 10)},
        {L"B[1D-2H]", 0, T(2024, 1, 10, 10) + 79200},
        {L"S[H1D]", 0, T(2024, 1, 11, 8)},
        {L"S[T0D]", 0, T(2024, 1, 11, 8)},
        {L"S[H0W]", 0, T(2024, 1, 8, 8)},
        {L"S[H1M+1H]", 0, T(2024, 2, 1, 9)},
        {L"S[H13M]", 0, T(2025, 2, 1, 8)},
        {L"[+30]", T(2024, 3, 1, 12), T(2024, 3, 1, 12, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        TimeExprTime t;
        ASSERT_TRUE(t.ParseTerm(c.text, kDateFormatYMD));
        ASSERT_TRUE(t.Evaluate(&project, c.given));
        EXPECT_EQ(t.Time, c.expected);
    }
    project.SchedulingStartTime = T(2024, 1, 10, 8);
    TimeExprTime onDayStart;
    ASSERT_TRUE(onDayStart.ParseTerm(L"S[H1D]", kDateFormatYMD));
    ASSERT_TRUE(onDayStart.Evaluate(&project, 0));
    EXPECT_EQ(onDayStart.Time, T(2024, 1, 10, 8));
}

TEST_F(TimeExprTermEvaluate, FailsOrGivesNoTimeInsteadOfAWrongOne) {
    TimeExprProjectTimes project;
    project.BasisTime = T(2037, 12, 1);
    TimeExprTime t;
    ASSERT_TRUE(t.ParseTerm(L"B[+100W]", kDateFormatYMD));
    t.Time = 12345;
    EXPECT_FALSE(t.Evaluate(static_cast<const TimeExprProjectTimes*>(nullptr), 0));
    EXPECT_FALSE(t.Evaluate(&project, 0));  // past the 32-bit range
    EXPECT_EQ(t.Time, 12345);

    TimeExprTime given;
    ASSERT_TRUE(given.ParseTerm(L"[+30]", kDateFormatYMD));
    EXPECT_FALSE(given.Evaluate(&project, 5));  // not a valid given time

    TimeExprTime unset;
    ASSERT_TRUE(unset.ParseTerm(L"L[+1D]", kDateFormatYMD));
    EXPECT_TRUE(unset.Evaluate(&project, 0));
    EXPECT_EQ(unset.Time, kTimeNotSet);
    ASSERT_TRUE(unset.ParseTerm(L"E[-1H]", kDateFormatYMD));  // scheduling end not set
    EXPECT_TRUE(unset.Evaluate(&project, 0));
    EXPECT_EQ(unset.Time, kTimeNotSet);

    TimeExprTime absolute;
    ASSERT_TRUE(absolute.ParseTerm(L"2024/01/05", kDateFormatYMD));
    EXPECT_TRUE(absolute.Evaluate(static_cast<const TimeExprProjectTimes*>(nullptr), 0));
    EXPECT_EQ(absolute.Time, T(2024, 1, 5));
}

TEST_F(TimeExprListText, ReadsAndWritesBackTheSameElements) {
    const struct {
        const wchar_t* text;
        const wchar_t* written;
    } cases[] = {
        {L"B[+1D];#5;%+%;[2H]/M;E@R1;C", L"B[1D];#5;%%;2H/M;E@R1;C"},
        {L"B/S;E/I;B/s3;E/i9;S/M;B/m;[H1D]/S0;D/I5", L"B/S;E/I;B/s3;E/i9;S/M;B/m;H1D/S0;D/I5"},
        {L"%-%;#-2.5;#1.123456789", L"%-%;#-2.5;#1.123456789"},
        {L"#5/M;%%@R2", L"#5/M;%%@R2"},
        {L"C[1D];C[0];B", L"C[1D];C[0];B"},
        {L"P[H1W];U;L[2];A[-3]", L"P[H1W];U;L[2];A[-3]"},
        {L"[-30];30", L"-30;30"},
        {L"20240105 08:00;B", L"20240105 08:00:00;B"},
        {L" B ; ; E ", L"B;E"},
        {L"C", L"C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTTimeExpressionV9 e;
        ASSERT_EQ(ParseList(e, c.text), 0);
        const std::wstring written = e.GetText(kDateFormatYMD);
        EXPECT_EQ(written, c.written);
        CZTTimeExpressionV9 back;
        ASSERT_EQ(ParseList(back, written), 0);
        EXPECT_EQ(back.GetText(kDateFormatYMD), written);
        EXPECT_EQ(back.Elements().size(), e.Elements().size());
        EXPECT_EQ(back.CFlag, e.CFlag);
        EXPECT_TRUE(back.Equals(e));
    }
}

TEST_F(TimeExprListText, FillsTheElementFields) {
    CZTTimeExpressionV9 e;
    ASSERT_EQ(ParseList(e, L"B[+1D];#5;%+%;[2H]/M;E@R1;C"), 0);
    const auto& el = e.Elements();
    ASSERT_EQ(el.size(), 5u);
    EXPECT_EQ(e.CFlag, CZTTimeExpressionV9::kCFlagSet);
    EXPECT_EQ(el[0].Term.Reference, TimeExprTime::kRefBasisTime);
    EXPECT_EQ(el[1].Value, 5.0);
    EXPECT_EQ(el[1].IsPercent, 0);
    EXPECT_EQ(el[2].IsPercent, 1);
    EXPECT_EQ(el[2].Value, 1.0);
    EXPECT_EQ(el[3].UpperQualifier, 1);
    EXPECT_EQ(el[3].LowerQualifier, TimeExprV9Term::kNoQualifier);
    EXPECT_EQ(el[3].Term.Hours, 2);
    EXPECT_EQ(el[4].ResourceCode, L"R1");
    EXPECT_EQ(e.TotalOffsetSeconds(), 86400 + 7200);

    CZTTimeExpressionV9 q;
    ASSERT_EQ(ParseList(q, L"B/S;B/s;E/I;E/i;B/S9;B/i0"), 0);
    const int32_t expected[][2] = {{24, 2}, {2, 24}, {24, 13}, {13, 24}, {24, 12}, {14, 24}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(q.Elements()[i].LowerQualifier, expected[i][0]) << i;
        EXPECT_EQ(q.Elements()[i].UpperQualifier, expected[i][1]) << i;
    }
}

TEST_F(TimeExprListText, RejectsBadLists) {
    const wchar_t* bad[] = {L"B/m@R1", L"B/x", L"B/S10", L"B@R1/M", L"#abc", L"#1e999", L"%x", L"Bx",
                            L"[1D", L"Q"};
    for (const wchar_t* text : bad) {
        SCOPED_TRACE(Narrow(text));
        CZTTimeExpressionV9 e;
        EXPECT_EQ(ParseList(e, text), -1);
    }
    CZTTimeExpressionV9 e;
    EXPECT_EQ(ParseList(e, L""), 1);
    EXPECT_TRUE(e.Elements().empty());
}

TEST_F(TimeExprListText, EditsAndCopies) {
    CZTTimeExpressionV9 e;
    ASSERT_EQ(ParseList(e, L"B;E[1H];C"), 0);
    std::unique_ptr<CZTTimeExpressionV9> copy(e.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Equals(e));
    EXPECT_EQ(copy->CFlag, e.CFlag);
    copy->DeleteElement(5);
    copy->DeleteElement(0);
    EXPECT_EQ(copy->GetText(0), L"E[1H];C");
    CZTTimeExpressionV9 target;
    target.CopyFrom(*copy);
    EXPECT_TRUE(target.IsEqualRecord(*copy));
    EXPECT_TRUE(target.Reset());
    EXPECT_EQ(target.Elements().size(), 1u);

    CZTTimeExpressionV9 huge;
    ASSERT_EQ(ParseList(huge, L"B[2147483647W];B[2147483647W]"), 0);
    EXPECT_EQ(huge.TotalOffsetSeconds(), kTimeSpanNotSet);

    wchar_t buffer[12] = L"v=";
    EXPECT_EQ(e.FormatText(buffer, 12, 0), buffer + 11);
    EXPECT_EQ(std::wstring(buffer), L"v=B;E[1H];C");
    EXPECT_EQ(e.FormatText(buffer, 12, 0), nullptr);
    EXPECT_EQ(std::wstring(buffer), L"v=B;E[1H];C");
}

TEST_F(TimeExprApply, MovesTimesForwardAndBackward) {
    const UTime x10 = T(2024, 1, 10, 10);  // a Wednesday
    const UTime x8 = T(2024, 1, 10, 8);
    const struct {
        const wchar_t* term;
        UTime from;
        bool backward;
        bool strict;
        UTime expected;
    } cases[] = {
        {L"[H2D]", x10, false, false, T(2024, 1, 12, 8)},
        {L"[H2D]", x10, true, false, T(2024, 1, 9, 8)},
        {L"[H2D]", x8, false, false, T(2024, 1, 11, 8)},
        {L"[H2D]", x8, false, true, T(2024, 1, 12, 8)},
        {L"[H1D]", x8, true, true, T(2024, 1, 9, 8)},
        {L"[H1N]", T(2024, 1, 10, 10, 0, 30), false, false, T(2024, 1, 10, 10, 1)},
        {L"[H2H]", T(2024, 1, 10, 10, 0, 30), false, false, T(2024, 1, 10, 12)},
        {L"[H1H]", T(2024, 1, 10, 10, 59), true, false, T(2024, 1, 10, 10)},
        {L"[T2D]", x10, true, false, T(2024, 1, 11)},
        {L"[H1W]", x10, false, false, T(2024, 1, 15, 8)},
        {L"[H1W]", x10, true, false, T(2024, 1, 8, 8)},
        {L"[H1M]", x10, false, false, T(2024, 2, 1, 8)},
        {L"[H2M]", x10, true, false, T(2023, 12, 1, 8)},
        {L"[+1D-1H]", x10, false, false, x10 + 82800},
        {L"[+1D-1H]", x10, true, false, x10 - 82800},
        {L"[T0D+2H]", x10, true, false, T(2024, 1, 10, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.term) + (c.backward ? " backward" : " forward") + (c.strict ? " strict" : ""));
        TimeExprV9Term element;
        ASSERT_TRUE(element.Term.ParseTerm(c.term, kDateFormatYMD));
        UTime t = c.from;
        element.ApplyToTime(t, c.backward, c.strict, kDayStart8);
        EXPECT_EQ(t, c.expected);
    }
}

TEST_F(TimeExprApply, GivesNoTimeWhenTheResultLeavesTheRange) {
    TimeExprV9Term element;
    ASSERT_TRUE(element.Term.ParseTerm(L"[+10000W]", kDateFormatYMD));
    UTime t = T(2030, 1, 1);
    element.ApplyToTime(t, false, false, 0);
    EXPECT_EQ(t, kTimeNotSet);
    UTime unset = kTimeNotSet;
    element.ApplyToTime(unset, true, false, 0);
    EXPECT_EQ(unset, kTimeNotSet);
}

TEST_F(TimeExprArchive, StoresTheTextAndReadsItBack) {
    const uint32_t saved = zt::GetThreadAnsiCodePage();
    ASSERT_TRUE(zt::SetThreadAnsiCodePage(CP_WINDOWS_1252));
    for (const bool wide : {true, false}) {
        for (const wchar_t* text : {L"B[1D];#5;%%;2H/M;E@R1;C", L"E@R\u65E5"}) {
            SCOPED_TRACE(Narrow(text));
            CZTTimeExpressionV9 e;
            ASSERT_EQ(ParseList(e, text), 0);
            zt::CArchive out(zt::CArchive::store);
            EXPECT_EQ(e.Serialize(out, wide), 0);
            zt::CArchive in(zt::CArchive::load, out.TakeBytes());
            CZTTimeExpressionV9 back;
            EXPECT_EQ(back.Serialize(in, wide), 0);
            // A code the ANSI code page lacks is kept (stored in UTF-16).
            EXPECT_EQ(back.GetText(0), text);
        }
        TimeExprTime term;
        ASSERT_TRUE(term.ParseTerm(L"[+30]", kDateFormatYMD));
        zt::CArchive out(zt::CArchive::store);
        term.Serialize(out, wide);
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        TimeExprTime back;
        EXPECT_EQ(back.Serialize(in, wide), 0);
        EXPECT_TRUE(back.IsRelative());
        EXPECT_EQ(back.OffsetSeconds(), 1800);
    }
    zt::SetThreadAnsiCodePage(saved);
}

}  // namespace
