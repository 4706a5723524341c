#include "core/objmodel/time/ztshiftexpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/objmodel/values/structuredtext.h"
#include "platform/archive.h"
#include "platform/codepage.h"

namespace {

int Parse(CZTShiftExpression& e, const wchar_t* text)
{
    const wchar_t* cursor = text;
    wchar_t stop = L'x';
    return e.ParseText(&cursor, L";", &stop, 0);
}

std::wstring Format(const CZTShiftExpression& e)
{
    wchar_t buffer[kStructuredTextBufferSize];
    e.FormatText(buffer, kStructuredTextBufferSize);
    return buffer;
}

struct ShiftRoundTrip {
    const wchar_t* text;
    const wchar_t* written;
};

// text -> value -> text, and the written text reads back to the same value.
TEST(ShiftExpressionText, ReadsAndWritesBackToTheSameValue) {
    const ShiftRoundTrip cases[] = {
        {L"8:00-12:00;13:00-17:00", L"8:00-12:00;13:00-17:00"},
        {L"22:00-6:00", L"22:00-30:00"},
        {L"8:00-8:00", L"8:00-32:00"},
        {L" 8:00-17:00 ; 18:00-20:00 ", L"8:00-17:00;18:00-20:00"},
        {L"22:00-30:00,2", L"22:00-30:00,2"},
        {L"8:00-17:00,1.5,1", L"8:00-17:00,1.5,1"},
        {L"6:00:30-7:00", L"6:00:30-7:00"},
        {L"8:00-17:00,abc", L"8:00-17:00,0"},
        {L"8:00-17:00,2,300", L"8:00-17:00,2,44"},
        {L"8:00-17:00,2,", L"8:00-17:00,2,0"},
        {L"8:00-17:00,1.123456789", L"8:00-17:00,1.123456789"},
    };
    for (const ShiftRoundTrip& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        CZTShiftExpression e;
        ASSERT_EQ(Parse(e, c.text), 0);
        EXPECT_EQ(Format(e), c.written);
        CZTShiftExpression back;
        ASSERT_EQ(Parse(back, Format(e).c_str()), 0);
        EXPECT_TRUE(back.Equals(e));
        EXPECT_EQ(back.Elements().size(), e.Elements().size());
    }
}

TEST(ShiftExpressionText, StoresIntervalsInSecondsFromTheStartOfTheDay) {
    CZTShiftExpression e;
    ASSERT_EQ(Parse(e, L"22:00-6:00;8:00-8:00,2,300"), 0);
    ASSERT_EQ(e.Elements().size(), 2u);
    EXPECT_EQ(e.Elements()[0].ShiftStartTime, 79200);
    EXPECT_EQ(e.Elements()[0].ShiftEndTime, 108000);
    EXPECT_EQ(e.Elements()[0].ResQty, ShiftElement::kNoQuantity);
    EXPECT_EQ(e.Elements()[0].OvertimeLevel, ShiftElement::kNoOvertimeLevel);
    EXPECT_EQ(e.Elements()[1].ShiftEndTime - e.Elements()[1].ShiftStartTime, 86400);
    EXPECT_EQ(e.Elements()[1].ResQty, 2.0);
    EXPECT_EQ(e.Elements()[1].OvertimeLevel, 44);
}

TEST(ShiftExpressionText, RejectsUnreadableElements) {
    const wchar_t* bad[] = {
        L"8:00",                  // no "-"
        L"8:00-17:00 x",          // text after the end
        L"8:00-17:00,,1",         // empty quantity
        L"8:00-17:60",            // minutes out of range
        L"30:00-2:00",            // ends more than a day before it starts
        L"8:00-17:00,1e999",      // quantity overflows
        L"8:00-17:00,nan",        // no finite quantity
        L"596523:14:00-596523:13:00",  // end leaves the 32-bit range once the day is added
        L"8:00-9:00;;10:00-11:00",  // empty element
    };
    for (const wchar_t* text : bad) {
        SCOPED_TRACE(testing::Message() << std::string(text, text + wcslen(text)));
        CZTShiftExpression e;
        EXPECT_EQ(Parse(e, text), -1);
    }
}

TEST(ShiftExpressionText, KeepsTheOtherElementsWhenOneFails) {
    CZTShiftExpression e;
    EXPECT_EQ(Parse(e, L"8:00-17:00;bad;9:00-10:00"), -1);
    ASSERT_EQ(e.Elements().size(), 2u);
    EXPECT_EQ(e.Elements()[1].ShiftStartTime, 9 * 3600);
}

TEST(ShiftExpressionText, EmptyAndNullInputs) {
    CZTShiftExpression e;
    EXPECT_EQ(Parse(e, L""), 1);
    EXPECT_EQ(Parse(e, L"   "), 1);
    EXPECT_TRUE(e.Elements().empty());
    EXPECT_EQ(Format(e), L"");
    const wchar_t* cursor = L"8:00-9:00";
    EXPECT_EQ(e.ParseText(&cursor, nullptr, nullptr, 0), -1);
    const wchar_t* none = nullptr;
    EXPECT_EQ(e.ParseText(&none, L";", nullptr, 0), -1);
}

// Elements that no reader could take back are left out of the text rather
// than making the whole text unreadable.
TEST(ShiftExpressionText, LeavesOutElementsWithoutInterval) {
    CZTShiftExpression e;
    e.Elements().push_back({ShiftElement::kNoInterval, 0, 2.0, 1});
    e.Elements().push_back({8 * 3600, 9 * 3600, ShiftElement::kNoQuantity, 255});
    e.Elements().push_back({ShiftElement::kNoInterval, 0, ShiftElement::kNoQuantity, 255});
    EXPECT_EQ(Format(e), L"8:00-9:00");
}

TEST(ShiftExpressionText, FormatWritesWholeElementsThatFit) {
    CZTShiftExpression e;
    ASSERT_EQ(Parse(e, L"8:00-12:00;13:00-17:00"), 0);
    wchar_t small[16];
    const wchar_t* end = e.FormatText(small, 16);
    EXPECT_EQ(std::wstring(small), L"8:00-12:00");
    EXPECT_EQ(end, small + 10);
}

TEST(ShiftExpressionCompare, IgnoresElementOrder) {
    CZTShiftExpression a, b, c;
    ASSERT_EQ(Parse(a, L"8:00-12:00,2;13:00-17:00"), 0);
    ASSERT_EQ(Parse(b, L"13:00-17:00;8:00-12:00,2"), 0);
    ASSERT_EQ(Parse(c, L"13:00-17:00;8:00-12:00,2;18:00-19:00"), 0);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.IsEqualRecord(b));
    EXPECT_FALSE(a.Equals(c));
    CZTShiftExpression d;
    ASSERT_EQ(Parse(d, L"8:00-12:00,2.5;13:00-17:00"), 0);
    EXPECT_FALSE(a.Equals(d));

    std::unique_ptr<CZTShiftExpression> copy(a.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Equals(a));
    EXPECT_EQ(Format(*copy), Format(a));
}

TEST(ShiftExpressionArchive, StoresTheTextInEitherStringForm) {
    for (const bool wide : {true, false}) {
        CZTShiftExpression e;
        ASSERT_EQ(Parse(e, L"8:00-12:00;22:00-6:00,1.5,2"), 0);
        zt::CArchive out(zt::CArchive::store);
        EXPECT_EQ(e.Serialize(out, wide), 0);
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        std::string raw;
        bool wasWide = false;
        in.ReadStringRaw(raw, wasWide);
        EXPECT_EQ(wasWide, wide);

        zt::CArchive out2(zt::CArchive::store);
        e.Serialize(out2, wide);
        zt::CArchive in2(zt::CArchive::load, out2.TakeBytes());
        CZTShiftExpression back;
        EXPECT_EQ(back.Serialize(in2, wide), 0);
        EXPECT_TRUE(back.Equals(e));
    }
}

}  // namespace
