#include "core/objmodel/time/ztdateexpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/time/zttime.h"
#include "platform/archive.h"

namespace {

std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class DateExpressionTest : public ::testing::Test {
 protected:
    void SetUp() override {
        SetDateCompletionDefaults(kDefaultCompletionYear, kDefaultCompletionMonth, kDefaultCompletionDay);
    }

    static int Parse(CZTDateExpression& e, const wchar_t* text, int32_t order = kDateFormatYMD,
                     const DateExprLocale& locale = {}, wchar_t* stop = nullptr)
    {
        const wchar_t* cursor = text;
        wchar_t ignored = 0;
        return e.ParseText(&cursor, L"", stop != nullptr ? stop : &ignored, order, locale);
    }
};

using DateExpressionText = DateExpressionTest;
using DateExpressionCompare = DateExpressionTest;
using DateExpressionArchive = DateExpressionTest;

struct RoundTrip {
    const wchar_t* text;
    int32_t order;
    const wchar_t* written;
};

TEST_F(DateExpressionText, ReadsAndWritesBackToTheSameValue) {
    const RoundTrip cases[] = {
        {L"2024/04/29", kDateFormatYMD, L"2024/04/29"},
        {L"2024/05/01-2024/05/05", kDateFormatYMD, L"2024/05/01-2024/05/05"},
        {L"Mon-Fri;Sat", kDateFormatYMD, L"Mon-Fri;Sat"},
        {L"Fri - Mon", kDateFormatYMD, L"Fri-Mon"},
        {L"25-EOM;EOM;1;31", kDateFormatYMD, L"25-EOM;EOM;1;31"},
        {L"EOM-5", kDateFormatYMD, L"EOM-5"},
        {L"*", kDateFormatYMD, L"*"},
        {L"* - anything", kDateFormatYMD, L"*"},
        {L"HOLS-x", kDateFormatYMD, L"HOLS"},
        {L"M on;Mo n", kDateFormatYMD, L"Mon;Mon"},
        {L"05/01/2024-06/01/2024", kDateFormatDMY, L"05/01/2024-06/01/2024"},
        {L"01/05/2024", kDateFormatMDY, L"01/05/2024"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTDateExpression e;
        ASSERT_EQ(Parse(e, c.text, c.order), 0);
        const std::wstring written = e.GetText(c.order);
        EXPECT_EQ(written, c.written);
        CZTDateExpression back;
        ASSERT_EQ(Parse(back, written.c_str(), c.order), 0);
        EXPECT_TRUE(back.Equals(e));
        EXPECT_EQ(back.GetText(c.order), written);
    }
}

// An empty element ends the reading where it stands; what follows is left
// to the caller.
TEST_F(DateExpressionText, EmptyElementEndsTheReading) {
    struct Case {
        const wchar_t* text;
        const wchar_t* separators;
        std::size_t elements;
        wchar_t stop;
        const wchar_t* rest;  // null when the text is used up
    };
    const Case cases[] = {
        {L"Mon;;Tue", L"", 1, L';', L"Tue"},
        {L"Mon; ;Tue;Wed", L"", 1, L';', L"Tue;Wed"},
        {L";Mon", L"", 0, L';', L"Mon"},
        {L"Mon,,Tue;Wed", L",;", 1, L',', L"Tue;Wed"},
        {L"Mon;Tue;", L"", 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTDateExpression e;
        const wchar_t* cursor = c.text;
        wchar_t stop = L'x';
        EXPECT_EQ(e.ParseText(&cursor, c.separators, &stop, kDateFormatYMD), 0);
        EXPECT_EQ(e.Elements().size(), c.elements);
        EXPECT_EQ(stop, c.stop);
        if (c.rest == nullptr)
            EXPECT_EQ(cursor, nullptr);
        else
            EXPECT_STREQ(cursor, c.rest);
    }
}

// A stored date keeps its time of day, but the text shows the day alone.
TEST_F(DateExpressionText, WritesDatesWithoutTheirTimeOfDay) {
    struct Case {
        int32_t type;
        UTime start;
        UTime end;
        int32_t order;
        const wchar_t* written;
    };
    const UTime morning = MakeTime(2024, 1, 5, 8, 0, 0);
    const UTime evening = MakeTime(2024, 1, 9, 23, 59, 59);
    const Case cases[] = {
        {kDEDate, morning, INT_MAX, kDateFormatYMD, L"2024/01/05"},
        {kDEDate, morning, INT_MAX, kDateFormatMDY, L"01/05/2024"},
        {kDEDates, morning, evening, kDateFormatDMY, L"05/01/2024-09/01/2024"},
        {kDEHolidays, evening, INT_MAX, kDateFormatYMD, L"HOLS2024/01/09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.written));
        DateExprElement element;
        element.DateType = c.type;
        element.DateStart = c.start;
        element.DateEnd = c.end;
        CZTDateExpression e;
        e.Elements() = {element};
        EXPECT_EQ(e.GetText(c.order), c.written);
    }
    // Read with its time, written without it.
    CZTDateExpression read;
    ASSERT_EQ(Parse(read, L"2024/01/05 08:00"), 0);
    EXPECT_EQ(read.GetDateStart(0), morning);
    EXPECT_EQ(read.GetText(kDateFormatYMD), L"2024/01/05");
}

TEST_F(DateExpressionText, FillsTheFieldsOfEachKind) {
    CZTDateExpression e;
    ASSERT_EQ(Parse(e, L"Fri-Mon;25-EOM;EOM;2024/01/05 08:00;2024/05/01-2024/05/05;Sun;*;HOLS"), 0);
    const auto& el = e.Elements();
    ASSERT_EQ(el.size(), 8u);
    EXPECT_EQ(el[0].DateType, kDEDaysOfWeek);
    EXPECT_EQ(el[0].DayOfWeekStart, kDEFri);
    EXPECT_EQ(el[0].DayOfWeekEnd, kDEMon);
    EXPECT_EQ(el[0].DateStart, INT_MAX);
    EXPECT_EQ(el[1].DateType, kDEDaysOfMonth);
    EXPECT_EQ(el[1].DayOfMonthStart, 25);
    EXPECT_EQ(el[1].DayOfMonthEnd, kDEEndOfMonth);
    EXPECT_EQ(el[2].DateType, kDEDayOfMonth);
    EXPECT_EQ(el[2].DayOfMonthStart, 0);
    EXPECT_EQ(el[3].DateType, kDEDate);
    EXPECT_EQ(el[3].DateStart, MakeTime(2024, 1, 5, 8, 0, 0));
    EXPECT_EQ(el[3].DateEnd, INT_MAX);
    EXPECT_EQ(el[4].DateType, kDEDates);
    EXPECT_EQ(e.GetDateStart(4), MakeTime(2024, 5, 1, 0, 0, 0));
    EXPECT_EQ(e.GetDateEnd(4), MakeTime(2024, 5, 5, 0, 0, 0));
    EXPECT_EQ(el[5].DayOfWeekStart, kDESun);
    EXPECT_EQ(e.GetDateType(6), kDEEveryDay);
    EXPECT_EQ(e.GetDateType(7), kDEHolidays);
    EXPECT_EQ(e.GetDateType(8), kDENone);
    EXPECT_EQ(e.GetDateStart(-1), INT_MAX);
}

TEST_F(DateExpressionText, RejectsUnreadableElements) {
    const wchar_t* bad[] = {
        L"0", L"32", L"15-40", L"99999999999",  // days of the month out of range
        L"Mon-15", L"2024/01/05-Fri", L"5-Mon",  // kinds that do not match
        L"mon", L"Monday",                        // no day name
        L"2024/01/05-", L"-2024/01/05", L"5-", L"2024/13/01", L"1969/12/31",
    };
    for (const wchar_t* text : bad) {
        SCOPED_TRACE(Narrow(text));
        CZTDateExpression e;
        EXPECT_EQ(Parse(e, text), -1);
    }
    CZTDateExpression kept;
    EXPECT_EQ(Parse(kept, L"Mon;32;Tue"), -1);
    EXPECT_EQ(kept.Elements().size(), 1u);
}

TEST_F(DateExpressionText, EmptyTextsAndCursor) {
    CZTDateExpression e;
    const wchar_t* cursor = L"";
    wchar_t stop = L'x';
    EXPECT_EQ(e.ParseText(&cursor, L";", &stop, 0), 1);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(stop, 0);
    const wchar_t* text = L"Mon";
    EXPECT_EQ(e.ParseText(&text, nullptr, &stop, 0), 0);
    EXPECT_TRUE(e.Elements().empty());

    // Appends; a custom separator set.
    const wchar_t* more = L"Mon,Tue";
    EXPECT_EQ(e.ParseText(&more, L",", &stop, 0), 0);
    EXPECT_EQ(e.Elements().size(), 2u);
    EXPECT_EQ(more, nullptr);
}

TEST_F(DateExpressionText, LeavesOutElementsWithoutText) {
    CZTDateExpression e;
    DateExprElement none;
    DateExprElement badDay;
    badDay.DateType = kDEDayOfWeek;
    badDay.DayOfWeekStart = 9;
    DateExprElement unsetDate;
    unsetDate.DateType = kDEDates;
    unsetDate.DateStart = MakeTime(2024, 1, 1, 0, 0, 0);
    DateExprElement holidays;
    holidays.DateType = kDEHolidays;
    holidays.DateStart = MakeTime(2024, 1, 5, 0, 0, 0);
    DateExprElement sat;
    sat.DateType = kDEDayOfWeek;
    sat.DayOfWeekStart = kDESat;
    e.Elements() = {none, sat, badDay, unsetDate, holidays};
    const std::wstring text = e.GetText(kDateFormatYMD);
    EXPECT_EQ(text, L"Sat;HOLS2024/01/05");
    CZTDateExpression back;
    ASSERT_EQ(Parse(back, text.c_str()), 0);
    EXPECT_EQ(back.GetDateStart(1), holidays.DateStart);
}

TEST_F(DateExpressionText, FormatAppendsAndFailsWhenTheTextDoesNotFit) {
    CZTDateExpression e;
    ASSERT_EQ(Parse(e, L"Mon-Fri;*"), 0);
    wchar_t buffer[16] = L"x=";
    wchar_t* end = e.FormatText(buffer, 16, 0);
    EXPECT_EQ(std::wstring(buffer), L"x=Mon-Fri;*");
    EXPECT_EQ(end, buffer + 11);
    EXPECT_EQ(e.FormatText(buffer, 16, 0), nullptr);
    EXPECT_EQ(std::wstring(buffer), L"x=Mon-Fri;*");
    EXPECT_EQ(e.FormatText(nullptr, 16, 0), nullptr);
}

TEST_F(DateExpressionText, UsesTheActiveAndSystemDayNames) {
    const DateExprDayNames active = {L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa"};
    const DateExprDayNames system = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                     L"Thursday", L"Friday", L"Saturday"};
    const DateExprLocale locale{&active, &system};
    CZTDateExpression e;
    ASSERT_EQ(Parse(e, L"Mo-Friday;Sunday", kDateFormatYMD, locale), 0);
    EXPECT_EQ(e.GetText(kDateFormatYMD, locale), L"Mo-Fr;So");
    EXPECT_EQ(e.GetText(kDateFormatYMD), L"Mon-Fri;Sun");
    CZTDateExpression english;
    EXPECT_EQ(Parse(english, L"Mon", kDateFormatYMD, locale), -1);
}

TEST_F(DateExpressionCompare, OrdersByCountThenBySortedElements) {
    CZTDateExpression a, b, fewer, later;
    ASSERT_EQ(Parse(a, L"Mon;2024/01/05"), 0);
    ASSERT_EQ(Parse(b, L"2024/01/05;Mon"), 0);
    ASSERT_EQ(Parse(fewer, L"*"), 0);
    ASSERT_EQ(Parse(later, L"Mon;2024/01/06"), 0);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.IsLessOrEqual(b));
    EXPECT_TRUE(a.IsGreaterOrEqual(b));
    EXPECT_FALSE(a.IsLess(b));
    EXPECT_TRUE(fewer.IsLess(a));
    EXPECT_TRUE(a.IsGreater(fewer));
    EXPECT_TRUE(a.IsLess(later));
    EXPECT_TRUE(later.IsRelated(a, ZTRecordRelation::kGreater));
    EXPECT_FALSE(later.IsRelated(a, ZTRecordRelation::kLessOrEqual));
    EXPECT_TRUE(a.IsEqualRecord(b));

    std::unique_ptr<CZTDateExpression> copy(a.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Equals(a));
    CZTDateExpression target;
    target.CopyFrom(later);
    EXPECT_TRUE(target.Equals(later));
}

TEST_F(DateExpressionArchive, StoresTheTextInDateOrderYmd) {
    for (const bool wide : {true, false}) {
        CZTDateExpression e;
        ASSERT_EQ(Parse(e, L"05/01/2024-06/01/2024;Sat;25-EOM", kDateFormatDMY), 0);
        zt::CArchive out(zt::CArchive::store);
        e.Serialize(out, wide, {});
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        std::wstring text;
        bool wasWide = false;
        in.ReadStringEx(text, &wasWide);
        EXPECT_EQ(text, L"2024/01/05-2024/01/06;Sat;25-EOM");
        EXPECT_EQ(wasWide, wide);

        zt::CArchive out2(zt::CArchive::store);
        e.Serialize(out2, wide, {});
        zt::CArchive in2(zt::CArchive::load, out2.TakeBytes());
        CZTDateExpression back;
        EXPECT_EQ(back.Serialize(in2, wide, {}), 0);
        EXPECT_TRUE(back.Equals(e));
    }
}

}  // namespace
