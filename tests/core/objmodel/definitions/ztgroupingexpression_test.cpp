#include "core/objmodel/definitions/ztgroupingexpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "business/project/ztbproject.h"
#include "core/expr/handle/expressionslimer.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "platform/archive.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

class GroupingExpressionTest : public RootFixture {
 protected:
    void SetUp() override
    {
        RootFixture::SetUp();
        root->CreateBuiltInDefinitions();
    }
};

int Parse(CZTGroupingExpression& g, const std::wstring& text, const wchar_t* separators = L";")
{
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    return g.ParseText(&cursor, separators, &stop);
}

std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// An old-form record: "0", the count, then per element its group type byte
// and its archived expression.
std::vector<uint8_t> OldForm(const std::vector<std::wstring>& expressions)
{
    zt::CArchive out(zt::CArchive::store);
    out.WriteString(std::wstring_view(L"0"));
    out << static_cast<int32_t>(expressions.size());
    for (const std::wstring& text : expressions) {
        out << uint8_t{0};
        CZTExpression expression;
        expression.CompileText(text);
        expression.Serialize(out);
    }
    return out.TakeBytes();
}

TEST_F(GroupingExpressionTest, ReadsAndWritesBack)
{
    struct Case {
        const wchar_t* text;
        int status;
        std::size_t elements;
        const wchar_t* written;
    } const cases[] = {
        {L"ME.Code,e,s,b;1+2,e,a,n", 0, 2, L"ME.Code,e,s,b;1+2,e,a,n"},
        {L"Max(1,2),e,c,a", 0, 1, L"Max(1,2),e,c,a"},
        {L"1,e,l,b;2,e,h,a;3,e,r,n", 0, 3, L"1,e,l,b;2,e,h,a;3,e,r,n"},
        {L"1,e,s,b;", 0, 1, L"1,e,s,b"},
        {L"", 1, 0, L""},
        {L"1,i,s,b", -3, 0, L""},
        {L"1,e,x,b", -4, 0, L""},
        {L"1,e,s,", -5, 0, L""},
        {L"1,e,s,B", -5, 0, L""},
        {L"a,b", -2, 0, L""},
        {L",e,s,b", -2, 0, L""},
        {L"1,e,s,b;2,e,x,b", -4, 1, L"1,e,s,b"},  // elements before stay
        {L"1,e,s,b;;2,e,s,b", -2, 0, L""},       // an empty element is an error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CZTGroupingExpression g;
        EXPECT_EQ(Parse(g, c.text), c.status);
        EXPECT_EQ(g.Elements().size(), c.elements);
        EXPECT_EQ(g.GetText(), c.written);
    }
}

TEST_F(GroupingExpressionTest, ElementsHoldCompiledExpressions)
{
    CZTGroupingExpression g;
    ASSERT_EQ(Parse(g, L"ME.Code,e,s,b;Max(1, 2),e,a,n"), 0);
    EXPECT_EQ(g.Elements()[0].SummaryType, kTGroupingExprSummaryType_Sum);
    EXPECT_EQ(g.Elements()[0].SummaryPosition, kTGroupingExprSummaryPosition_Below);
    EXPECT_EQ(g.Elements()[1].SummaryType, kTGroupingExprSummaryType_Average);
    EXPECT_EQ(g.Elements()[1].SummaryPosition, kTGroupingExprSummaryPosition_None);
    CZTExpression* first = g.GetElementExpression(0);
    ASSERT_NE(first, nullptr);
    CZTValue result;
    CZTObject me(L"Me", kZTOObject);
    ASSERT_EQ(first->EvaluateWithValues(&me, nullptr, nullptr, result, false, 0, false), 0);
    EXPECT_EQ(result.GetSymbol(), CZTStringPool::Instance().Intern(L"Me"));
    EXPECT_EQ(g.GetElementExpression(1)->GetErrorCode(), 0);
    EXPECT_EQ(g.GetElementExpression(2), nullptr);
    EXPECT_EQ(g.GetElementExpression(-1), nullptr);

    g.Elements()[0].GroupType = kTGroupingExprGroupType_I;
    const std::wstring plain = g.GetText();
    EXPECT_EQ(plain.substr(0, 14), L"ME.Code,i,s,b;");
    wchar_t buffer[64];
    const wchar_t* end = g.FormatPlainText(buffer, 64);
    EXPECT_EQ(std::wstring(buffer), plain);
    EXPECT_EQ(end, buffer + plain.size());
    // Whole elements only when the buffer is short.
    end = g.FormatText(buffer, 0, true, 20);
    EXPECT_EQ(std::wstring(buffer), L"ME.Code,i,s,b");
    EXPECT_EQ(end, buffer + 13);
    // The complete form's printer gives the same text as the handle's.
    end = g.FormatText(buffer, 0, false, 64);
    EXPECT_EQ(std::wstring(buffer), plain);

    CZTGroupingExpression none;
    const wchar_t* cursor = nullptr;
    EXPECT_EQ(none.ParseText(&cursor, L";", nullptr), -1);
    const std::wstring text = L"1,e,s,b";
    cursor = text.c_str();
    EXPECT_EQ(none.ParseText(&cursor, nullptr, nullptr), -1);
}

TEST_F(GroupingExpressionTest, CompileErrorsStopTheParseExceptWhileReadingAFile)
{
    CZTGroupingExpression g;
    const int status = Parse(g, L"1,e,s,b;(((+,e,s,b;2,e,s,b");
    EXPECT_LT(status, 0);
    EXPECT_NE(status, -2);
    ASSERT_EQ(g.Elements().size(), 1u);  // the element before stays

    // A file keeps what it holds: the element stays with its error.
    root->SetEditMode(kEditMode_Reading);
    EXPECT_EQ(Parse(g, L"1,e,s,b;(((+,e,s,b;2,e,s,b"), 0);
    root->SetEditMode(kEditMode_Idle);
    ASSERT_EQ(g.Elements().size(), 3u);
    EXPECT_NE(g.Elements()[1].Expression.GetErrorCode(), 0);
}

TEST_F(GroupingExpressionTest, OtherSeparatorsEndTheToken)
{
    CZTGroupingExpression g;
    const std::wstring text = L"1,e,s,b|rest";
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    ASSERT_EQ(g.ParseText(&cursor, L"|", &stop), 0);
    EXPECT_EQ(stop, L'|');
    EXPECT_EQ(g.GetText(), L"1,e,s,b");
}

TEST_F(GroupingExpressionTest, EqualityCloneAndArchive)
{
    CZTGroupingExpression a, b;
    Parse(a, L"ME.Code,e,s,b;1+2,e,c,a");
    Parse(b, L"ME.Code,e,s,b;1+2,e,c,a");
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.IsEqualRecord(b));
    std::unique_ptr<CZTGroupingExpression> copy(a.Clone());
    EXPECT_TRUE(copy->Equals(a));
    EXPECT_EQ(copy->GetFlag(), 0);
    // The copy's expressions are its own.
    copy->Elements()[0].Expression.CompileText(L"ME.Name");
    EXPECT_FALSE(copy->Equals(a));
    Parse(b, L"ME.Code,e,s,a;1+2,e,c,a");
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

TEST_F(GroupingExpressionTest, OldArchiveForms)
{
    auto load = [](const std::vector<uint8_t>& bytes, CZTGroupingExpression& g) {
        zt::CArchive in(zt::CArchive::load, bytes);
        g.Serialize(in, true, 43100);
    };
    auto text = [](const std::wstring& s) {
        zt::CArchive out(zt::CArchive::store);
        out.WriteString(std::wstring_view(s));
        return out.TakeBytes();
    };
    CZTGroupingExpression g;
    load(text(L"1,e,s,b"), g);
    EXPECT_EQ(g.GetText(), L"1,e,s,b");
    EXPECT_EQ(g.GetFlag(), 0);
    load(text(L""), g);
    EXPECT_FALSE(g.HasElements());
    load(OldForm({}), g);
    EXPECT_FALSE(g.HasElements());

    load(OldForm({L"ME.Code", L"1+2"}), g);
    ASSERT_EQ(g.Elements().size(), 2u);
    for (const GroupingElement& e : g.Elements()) {
        EXPECT_EQ(e.SummaryType, kTGroupingExprSummaryType_Sum);
        EXPECT_EQ(e.SummaryPosition, kTGroupingExprSummaryPosition_Below);
    }
    EXPECT_EQ(g.GetText(), L"ME.Code,e,s,b;1+2,e,s,b");

    // A newer file never holds the older form: "0" is an expression there.
    CZTGroupingExpression newer;
    zt::CArchive in(zt::CArchive::load, text(L"0"));
    newer.Serialize(in, true, 50000);
    EXPECT_EQ(newer.Elements().size(), 0u);  // "0" has no commas

    // A damaged count is an archive error, not a huge allocation.
    zt::CArchive out(zt::CArchive::store);
    out.WriteString(std::wstring_view(L"0"));
    out << int32_t{-1};
    EXPECT_THROW(load(out.TakeBytes(), g), zt::CArchiveException);
    std::vector<uint8_t> cut = OldForm({L"1"});
    cut.resize(cut.size() - 2);
    EXPECT_THROW(load(cut, g), zt::CArchiveException);
}

TEST_F(GroupingExpressionTest, DefaultTextIsSavedAsTheGroupingPrintsIt)
{
    CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_EQ(root->GetActiveProject(), project);
    project->PutPropertyValue(4218, CZTValue(1), 0);  // remove line breaks when saving
    CZTPropertyDef* grouping = nullptr;
    root->RegisterPropertyDef(grouping, L"GroupingDefault", 40111, kValueTypeGroupingExpression, false, false);
    CZTPropertyDef* symbol = nullptr;
    root->RegisterPropertyDef(symbol, L"SymbolDefault", 40112, kValueTypeSymbol, false, false);
    ASSERT_NE(grouping, nullptr);
    ASSERT_NE(symbol, nullptr);
    constexpr uint32_t kDefaultValue = 45;
    auto saved = [](const wchar_t* typed, CZTObject* owner) {
        const CZTValue value(CZTStringPool::Instance().Intern(typed));
        zt::CArchive out(zt::CArchive::store);
        value.WriteToArchive(out, kDefaultValue, owner);
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        CZTValue loaded;
        loaded.ReadFromArchive(in, kDefaultValue, nullptr);
        return std::wstring(loaded.GetSymbol());
    };
    // Parsed and printed again: what does not read is not written.
    EXPECT_EQ(saved(L"1,e,s,b;\r\n2,e,a,n;3,e,x,b", grouping), L"1,e,s,b;2,e,a,n");
    // Other definitions keep their text, line breaks removed.
    EXPECT_EQ(saved(L"1,e,s,b;\r\n3,e,x,b", symbol), L"1,e,s,b;3,e,x,b");
}

TEST_F(GroupingExpressionTest, ExpressionsReadWhileLoadingAreListedForTheUpgrade)
{
    root->CreateArchiveVersionInfo(0);
    root->SetEditMode(kEditMode_Reading);
    for (const int32_t version : {43100, 50000}) {
        SCOPED_TRACE(version);
        zt::CArchive out(zt::CArchive::store);
        if (version == 43100) {
            const std::vector<uint8_t> bytes = OldForm({L"ME.Code", L"1+2"});
            out.Write(bytes.data(), bytes.size());
        } else {
            out.WriteString(std::wstring_view(L"ME.Code,e,s,b;1+2,e,s,b"));
        }
        zt::CArchive in(zt::CArchive::load, out.TakeBytes());
        CZTGroupingExpression g;
        g.Serialize(in, true, version);
        ASSERT_EQ(g.Elements().size(), 2u);
        CZTExpressionSlimer* slimer = CZTExpressionSlimer::Current();
        ASSERT_NE(slimer, nullptr);
        for (const GroupingElement& e : g.Elements())
            EXPECT_TRUE(slimer->Contains(&e.Expression));
    }
    root->SetEditMode(kEditMode_Idle);
    root->DeleteArchiveVersionInfo();
}

}  // namespace
