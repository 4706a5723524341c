// The shipped Japanese string table: texts of several subsystems read back
// exactly, escapes included, and every id given once.

#include "platform/resources.h"

#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace zt;
namespace fs = std::filesystem;

namespace {

class CollectingUi : public UserInterface {
public:
    int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return IDOK; }
    void BeginProgress(std::wstring_view, int32_t) override {}
    void StepProgress(int32_t) override {}
    void EndProgress() override {}
    void SetStatusText(std::wstring_view) override {}
    void WriteMessageWindow(std::wstring_view text) override { lines.emplace_back(text); }
    std::vector<std::wstring> lines;
};

class ShippedStringTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = SetUserInterface(ui_);
        SetResourcesDirOverride(ZT_RESOURCES_DIR);
    }
    void TearDown() override
    {
        SetResourcesDirOverride({});
        SetUserInterface(previous_);
    }
    std::shared_ptr<CollectingUi> ui_ = std::make_shared<CollectingUi>();
    std::shared_ptr<UserInterface> previous_;
};

struct Case {
    uint32_t id;
    const wchar_t* text;
};

}  // namespace

TEST_F(ShippedStringTable, TextsOfSeveralSubsystemsReadBackExactly)
{
    const Case cases[] = {
        // object archive: two lines
        {12803, L"バイナリファイルのロードに失敗しました。\nお手数ですが、販売店またはゼントラック株式会社までお問い合わせください。"},
        // message list
        {13337, L"メッセージ数が多すぎるため、先頭のメッセージの一部を削除しました。"},
        // property values: a tab inside the text
        {13079, L"原因と思われるオブジェクト：\t%1"},
        // project settings
        {12587, L"計画基準日時の記述<%1>に誤りがあります。"},
        // assignment: a trailing blank is part of the text
        {12711, L"資源<%1>で製造時間がマイナスの時間になりました。<%2> "},
        {14600, L"作業<%1>を割付けます<%2>。"},
        // schedule report: leading blanks are part of the text
        {13595, L"      未割付け作業数 : %1"},
        // pegging
        {13617, L"紐付け固定された紐付けを%1個削除しました。"},
        // document: a line feed followed by a carriage return
        {13326, L"複数のプロジェクトをロードすることはできません。\n\r別のプロセスを起動してください。"},
        // data-server client: double quotes and blanks around the arguments
        {13333, L"このプロジェクトデータは他のユーザ\n  \"%1\"   [%2(%3)]\n によってすでにロックされています。読み取り専用で開きます。"},
        {12367, L"ログインに失敗しました。\n指定したドメインのIPアドレスへの変換に失敗しました。\n"
                L"ドメイン名が間違っていないか、または、Windows OSのネットワーク設定でDNSの設定が正しいことを確認してください。"},
        // project upgrade: a backslash
        {14097, L"プロパティ名に新しい禁止文字 [\\] が含まれていたため、変更しました: %1"},
        // data input and output
        {13832, L"テーブル<%1>は全てのレコードを書き出す設定になっています。\nエクスポートする前に外部テーブルのクリアしないと保存に失敗する恐れがあります。\n"
                L"もし外部テーブルに重要なデータがなければクリアする事をお勧めします。\nテーブルをクリアしますか？\n"
                L"(「はい」を選んだ場合、今後自動的にクリアするように「エクスポート前にクリアする」の設定を変更します。)"},
        // language resources: Japanese and English in one text
        {25733, L"ZRCファイルに間違っているところがあるため、ロードできませんでした。\n\nBecause there are errors in the ZRC file, failed to load it."},
        // time chart: a blank line inside the text
        {13076, L"作業を移動している間にエラーが発生しました。開発元もしくは販売特約店にご連絡して下さい。\n\n"
                L"注意：マウスが一時的に効かなくなっていますので、このメッセージボックスを閉じるには、<ENTER>キーを押して下さい。"},
        // easy master: a tab after two line breaks
        {25031, L"指定した指図の一部は現在、作業に使用されています。それでも削除しますか？\n\n\tはい：削除する　いいえ:未使用の指図のみ削除する　キャンセル:何もしない"},
        // plug-ins
        {15118, L"64bit版のZentrak.exeは32bit版のZtPluginManager.dllを利用できません。64bit版のZtPluginManager.dllに置き換えてください。"},
        // text stated in English
        {14689, L"FilterOrders"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadLangString(c.id, kLangJapanese), c.text) << c.id;

    EXPECT_EQ(FormatLangString(13333, {L"suzuki", L"pc01", L"10.0.0.5"}),
              L"このプロジェクトデータは他のユーザ\n  \"suzuki\"   [pc01(10.0.0.5)]\n によってすでにロックされています。読み取り専用で開きます。");
    EXPECT_TRUE(ui_->lines.empty()) << (ui_->lines.empty() ? "" : WideToUtf8(ui_->lines[0]));
}

TEST_F(ShippedStringTable, EveryIdIsGivenOnce)
{
    std::ifstream in(fs::path(ZT_RESOURCES_DIR) / "strings" / "0411.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::map<std::string, int> lineOfId;
    std::string line;
    int lineNo = 0;
    int texts = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << "line " << lineNo;
        const auto [it, added] = lineOfId.emplace(line.substr(0, tab), lineNo);
        EXPECT_TRUE(added) << "id " << it->first << " on lines " << it->second << " and " << lineNo;
        ++texts;
    }
    EXPECT_GT(texts, 0);
    // The loader reads every line without complaint (a second copy or a bad
    // escape would be reported).
    LoadLangString(13337, kLangJapanese);
    EXPECT_TRUE(ui_->lines.empty()) << (ui_->lines.empty() ? "" : WideToUtf8(ui_->lines[0]));
}
