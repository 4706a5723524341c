#include "core/objmodel/ztgroupingexpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/archive.h"

namespace {

int Parse(CZTGroupingExpression& g, const std::wstring& text, const wchar_t* separators = L";")
{
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    return g.ParseText(&cursor, separators, &stop);
}

std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

TEST(GroupingExpressionText, ReadsAndWritesBack)
{
    struct Case {
        const wchar_t* text;
        int status;
        std::size_t elements;
        const wchar_t* written;
    } const cases[] = {
        {L"ME.Code,e,s,b;ME.Qty,e,a,n", 0, 2, L"ME.Code,e,s,b;ME.Qty,e,a,n"},
        {L"Max(ME.A,ME.B),e,c,a", 0, 1, L"Max(ME.A,ME.B),e,c,a"},
        {L"X,e,l,b;Y,e,h,a;Z,e,r,n", 0, 3, L"X,e,l,b;Y,e,h,a;Z,e,r,n"},
        {L"X,e,s,b;", 0, 1, L"X,e,s,b"},
        {L"", 1, 0, L""},
        {L"X,i,s,b", -3, 0, L""},
        {L"X,e,x,b", -4, 0, L""},
        {L"X,e,s,", -5, 0, L""},
        {L"X,e,s,B", -5, 0, L""},
        {L"a,b", -2, 0, L""},
        {L",e,s,b", -2, 0, L""},
        {L"X,e,s,b;Y,e,x,b", -4, 1, L"X,e,s,b"},   // elements before stay
        {L"X,e,s,b;;Y,e,s,b", -2, 0, L""},        // an empty element is an error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTGroupingExpression g;
        EXPECT_EQ(Parse(g, c.text), c.status);
        EXPECT_EQ(g.Elements().size(), c.elements);
        EXPECT_EQ(g.GetText(), c.written);
    }
}

TEST(GroupingExpressionText, FieldsAndPrinting)
{
    CZTGroupingExpression g;
    ASSERT_EQ(Parse(g, L"ME.Code,e,s,b;ME.Qty,e,a,n"), 0);
    EXPECT_EQ(g.Elements()[0].SummaryType, kTGroupingExprSummaryType_Sum);
    EXPECT_EQ(g.Elements()[0].SummaryPosition, kTGroupingExprSummaryPosition_Below);
    EXPECT_EQ(g.Elements()[1].SummaryType, kTGroupingExprSummaryType_Average);
    EXPECT_EQ(g.Elements()[1].SummaryPosition, kTGroupingExprSummaryPosition_None);
    ASSERT_NE(g.GetElementExpression(1), nullptr);
    EXPECT_EQ(*g.GetElementExpression(1), L"ME.Qty");
    EXPECT_EQ(g.GetElementExpression(2), nullptr);
    EXPECT_EQ(g.GetElementExpression(-1), nullptr);

    g.Elements()[0].GroupType = kTGroupingExprGroupType_I;
    wchar_t buffer[64];
    const wchar_t* end = g.FormatPlainText(buffer, 64);
    EXPECT_EQ(std::wstring(buffer), L"ME.Code,i,s,b;ME.Qty,e,a,n");
    EXPECT_EQ(end, buffer + 26);
    // Whole elements only when the buffer is short.
    end = g.FormatText(buffer, 0, true, 20);
    EXPECT_EQ(std::wstring(buffer), L"ME.Code,i,s,b");
    EXPECT_EQ(end, buffer + 13);

    CZTGroupingExpression none;
    const wchar_t* cursor = nullptr;
    EXPECT_EQ(none.ParseText(&cursor, L";", nullptr), -1);
    const std::wstring text = L"X,e,s,b";
    cursor = text.c_str();
    EXPECT_EQ(none.ParseText(&cursor, nullptr, nullptr), -1);
}

TEST(GroupingExpressionText, OtherSeparatorsEndTheToken)
{
    CZTGroupingExpression g;
    const std::wstring text = L"X,e,s,b|rest";
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    ASSERT_EQ(g.ParseText(&cursor, L"|", &stop), 0);
    EXPECT_EQ(stop, L'|');
    EXPECT_EQ(g.GetText(), L"X,e,s,b");
}

TEST(GroupingExpression, EqualityCloneAndArchive)
{
    CZTGroupingExpression a, b;
    Parse(a, L"ME.Code,e,s,b");
    Parse(b, L"ME.Code,e,s,b");
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.IsEqualRecord(b));
    std::unique_ptr<CZTGroupingExpression> copy(a.Clone());
    EXPECT_TRUE(copy->Equals(a));
    EXPECT_EQ(copy->GetFlag(), 0);
    Parse(b, L"ME.Code,e,s,a");
    EXPECT_FALSE(a.Equals(b));

    for (const bool wide : {true, false}) {
        zt::CArchive out(zt::CArchive::store);
        a.Serialize(out, wide, -1);
        EXPECT_EQ(a.GetFlag(), 1);
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        CZTGroupingExpression loaded;
        loaded.Serialize(in, wide, 50000);
        EXPECT_TRUE(loaded.Equals(a));
        EXPECT_EQ(loaded.GetFlag(), 1);
    }
}

TEST(GroupingExpression, OldArchiveForms)
{
    auto load = [](const std::wstring& text, bool withCount, int32_t count, CZTGroupingExpression& g) {
        zt::CArchive out(zt::CArchive::store);
        out.WriteString(std::wstring_view(text));
        if (withCount)
            out << count;
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        g.Serialize(in, true, 43100);
    };
    CZTGroupingExpression g;
    load(L"X,e,s,b", false, 0, g);
    EXPECT_EQ(g.GetText(), L"X,e,s,b");
    EXPECT_EQ(g.GetFlag(), 0);
    load(L"", false, 0, g);
    EXPECT_FALSE(g.HasElements());
    load(L"0", true, 0, g);
    EXPECT_FALSE(g.HasElements());
    // Archived expressions cannot be read yet: a clear archive error.
    EXPECT_THROW(load(L"0", true, 2, g), zt::CArchiveException);
}

}  // namespace
