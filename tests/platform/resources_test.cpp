#include "platform/resources.h"

#include "platform/codepage.h"
#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zt;
namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(ZT_TEST_DATA_DIR) / "platform" / "resources";
const fs::path kBadFixture = fs::path(ZT_TEST_DATA_DIR) / "platform" / "resources-bad";

class ResourceRecordingUi : public UserInterface {
public:
    int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return IDOK; }
    void BeginProgress(std::wstring_view, int32_t) override {}
    void StepProgress(int32_t) override {}
    void EndProgress() override {}
    void SetStatusText(std::wstring_view) override {}
    void WriteMessageWindow(std::wstring_view text) override { lines.emplace_back(text); }
    std::vector<std::wstring> lines;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetResourcesDirOverride(kFixture);
        SetCurrentLanguage(kLangJapanese);
    }
    void TearDown() override
    {
        SetResourcesDirOverride({});
        SetCurrentLanguage(kLangJapanese);
    }
};

}  // namespace

TEST_F(ResourcesTest, TextsComeByLanguageWithFallbackToJapanese)
{
    EXPECT_EQ(GetResourcesDir(), kFixture);
    EXPECT_EQ(LoadLangString(13337), L"メッセージ数が多すぎるため、先頭のメッセージの一部を削除しました。");
    EXPECT_EQ(LoadLangString(13337, kLangEnglish), L"Too many messages; some of the first were deleted.");
    // Missing in English: the Japanese text.
    EXPECT_EQ(LoadLangString(100, kLangEnglish), L"only in Japanese");
    // A language without any table falls back too.
    EXPECT_EQ(LoadLangString(100, 0x0407), L"only in Japanese");
    // Hex ids and escapes.
    EXPECT_EQ(LoadLangString(13331), L"上のバージョン(%1.%2.%3.%4)のファイルです。\n二行目\tタブ\\終わり");
    SetCurrentLanguage(kLangEnglish);
    EXPECT_EQ(LoadLangString(13337), L"Too many messages; some of the first were deleted.");
}

TEST_F(ResourcesTest, MissingTextShowsItsIdAndArguments)
{
    EXPECT_FALSE(FindLangString(99999, kLangJapanese).has_value());
    EXPECT_EQ(LoadLangString(99999), L"[99999]");
    EXPECT_EQ(FormatLangString(99999, {L"Work1", L"12"}), L"[99999] Work1, 12");
    EXPECT_EQ(FormatLangString(15111, {L"作業", L"W-01"}), L"作業<W-01>を生成しました。");
    SetCurrentLanguage(kLangEnglish);
    EXPECT_EQ(FormatLangString(15111, {L"Work", L"W-01"}), L"W-01 (Work) was generated.");
}

TEST(FormatPlaceholders, ReplacesOnceAndKeepsTheRest)
{
    struct Case {
        const wchar_t* text;
        std::initializer_list<std::wstring_view> args;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"(%1.%2.%3.%4)", {L"9", L"1", L"0", L"0"}, L"(9.1.0.0)"},
        {L"%2-%1-%2", {L"a", L"b"}, L"b-a-b"},
        {L"%1 and %3", {L"x"}, L"x and %3"},         // no argument: stays
        {L"100% sure %", {L"x"}, L"100% sure %"},     // a lone percent sign stays
        {L"%1", {L"%2 inside"}, L"%2 inside"},       // arguments are not re-read
        {L"%10", {L"a"}, L"a0"},                     // one digit only
        {L"", {}, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPlaceholders(c.text, c.args), c.expected) << c.text;
}

TEST_F(ResourcesTest, RawResourcesByIdNameAndLanguage)
{
    // The property settings table: code page 932 bytes as they stand.
    const std::optional<std::string> byId = LoadResource(L"CSV", 388, kLangJapanese);
    ASSERT_TRUE(byId.has_value());
    std::wstring text;
    ASSERT_EQ(MultiByteToWide(CP_SHIFT_JIS, *byId, text), CodePageStatus::kOk);
    EXPECT_EQ(text.substr(0, 3), L"番号,");

    EXPECT_EQ(LoadResource(L"csv", L"propdefsettings.CSV", kLangJapanese), byId);  // case ignored
    EXPECT_EQ(LoadResource(L"CSV", 388, kLangEnglish), std::string("No,Property Name,Tab\r\n-1\r\n"));
    // A language without its own copy takes the default language's.
    EXPECT_EQ(LoadResource(L"CSV", 388, 0x0407), byId);
    // Neutral entries serve every language.
    EXPECT_EQ(LoadResource(L"TEXT", 7, kLangEnglish), std::string("neutral\n"));
    // By name without an index line: <type>/<name>.
    EXPECT_EQ(LoadResource(L"CSV", L"ByNameOnly.csv", kLangJapanese), std::string("a,b\n"));

    EXPECT_FALSE(LoadResource(L"CSV", 389, kLangJapanese).has_value());
    EXPECT_FALSE(LoadResource(L"BMP", 388, kLangJapanese).has_value());
    EXPECT_FALSE(LoadResource(L"CSV", L"Missing.csv", kLangJapanese).has_value());
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused)
{
    for (const wchar_t* name : {L"../resources.txt", L"..", L".", L"", L"a/b", L"..\\x", L"/etc/passwd"})
        EXPECT_FALSE(LoadResource(L"CSV", name, kLangJapanese).has_value()) << name;
    EXPECT_FALSE(LoadResource(L"..", L"resources.txt", kLangJapanese).has_value());
    EXPECT_FALSE(LoadResource(L"", L"resources.txt", kLangJapanese).has_value());
}

TEST_F(ResourcesTest, DamagedLinesAreReportedAndTheRestIsRead)
{
    auto recorder = std::make_shared<ResourceRecordingUi>();
    auto previous = SetUserInterface(recorder);
    SetResourcesDirOverride(kBadFixture);

    EXPECT_EQ(LoadLangString(1), L"good");     // the first of two copies
    EXPECT_EQ(LoadLangString(3), L"still read");
    EXPECT_EQ(LoadLangString(2), L"[2]");
    ASSERT_EQ(recorder->lines.size(), 1u);     // one report for the whole table
    const std::wstring& report = recorder->lines[0];
    for (const wchar_t* line : {L"0411.txt:2:", L"0411.txt:3:", L"0411.txt:4:", L"0411.txt:5:", L"0411.txt:6:"})
        EXPECT_NE(report.find(line), std::wstring::npos) << line;
    EXPECT_EQ(LoadLangString(1), L"good");
    EXPECT_EQ(recorder->lines.size(), 1u);     // loaded once

    // Index lines whose path leaves the folder are dropped.
    EXPECT_FALSE(LoadResource(L"CSV", 1, kLangJapanese).has_value());
    EXPECT_FALSE(LoadResource(L"CSV", 2, kLangJapanese).has_value());
    EXPECT_FALSE(LoadResource(L"CSV", 3, kLangJapanese).has_value());
    EXPECT_EQ(LoadResource(L"CSV", 4, kLangJapanese), std::string("ok"));
    ASSERT_EQ(recorder->lines.size(), 2u);
    EXPECT_NE(recorder->lines[1].find(L"resources.txt:1:"), std::wstring::npos);
    EXPECT_NE(recorder->lines[1].find(L"resources.txt:3:"), std::wstring::npos);

    SetUserInterface(previous);
}

TEST(ResourcesDir, WithoutOverrideUsesTheSourceTree)
{
    SetResourcesDirOverride({});
    // Test programs have no resources folder beside them.
    EXPECT_EQ(GetResourcesDir(), fs::path(ZT_RESOURCES_DIR));
}

TEST(ShippedResources, TablesReadWithoutComplaint)
{
    auto recorder = std::make_shared<ResourceRecordingUi>();
    auto previous = SetUserInterface(recorder);
    SetResourcesDirOverride(ZT_RESOURCES_DIR);
    EXPECT_EQ(LoadLangString(13337, kLangJapanese), L"メッセージ数が多すぎるため、先頭のメッセージの一部を削除しました。");
    EXPECT_EQ(FormatLangString(15111, {L"作業", L"W1"}), L"作業<W1>を生成しました。");
    EXPECT_EQ(LoadLangString(14692, kLangJapanese), L"評価値 : ");  // trailing blank kept
    LoadResource(L"CSV", 388, kLangJapanese);  // reads the index
    EXPECT_TRUE(recorder->lines.empty()) << (recorder->lines.empty() ? "" : WideToUtf8(recorder->lines[0]));
    SetResourcesDirOverride({});
    SetUserInterface(previous);
}
