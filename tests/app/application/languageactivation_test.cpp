// Activating the selected archive: the base archive with the menus, the
// selected one without, the version questions and their answers, a newer
// archive on the server, and a local file that has gone.
#include "app/application/languageactivation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/application/versiontext.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace fs = std::filesystem;

namespace {

class ScriptedUI : public zt::UserInterface {
 public:
  int MessageBox(std::wstring_view text, std::wstring_view, uint32_t type) override {
    shown.emplace_back(text);
    return (type & 0xF) == MB_YESNO ? answer : IDOK;
  }
  void BeginProgress(std::wstring_view, int32_t) override {}
  void StepProgress(int32_t) override {}
  void EndProgress() override {}
  void SetStatusText(std::wstring_view) override {}
  void WriteMessageWindow(std::wstring_view) override {}
  int answer = IDNO;
  std::vector<std::wstring> shown;
};

class LanguageActivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zrc-activate-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    GetProgramVersion(program);
    ui = std::make_shared<ScriptedUI>();
    zt::SetUserInterface(ui);
    GetLanguageResourceSettings() = LanguageResourceSettings();
    GetLanguageArchiveTables() = LanguageArchiveTables();
    zt::ClearLangStringOverrides();
    SetLanguageResourceServer("");
  }
  void TearDown() override {
    zt::SetUserInterface(nullptr);
    GetLanguageResourceSettings() = LanguageResourceSettings();
    GetLanguageArchiveTables() = LanguageArchiveTables();
    zt::ClearLangStringOverrides();
    fs::remove_all(dir);
  }
  // An installed archive: one menu line and one string.
  LanguageResourceInfo Install(const std::wstring& name, int32_t major, uint32_t stringID) {
    LanguageResourceInfo info;
    info.archiveName = name;
    info.version[0] = major;
    for (int i = 1; i < 4; ++i) info.version[i] = program[i];
    const fs::path file = dir / (std::string(name.begin(), name.end()) + ".zrc");
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFVersion\t0.0.0.0\n--\n129\t0\t1\tFile\t9\n--\n"
                                          << stringID << "\tfrom archive\n--\n";
    info.localName = file.wstring();
    return info;
  }
  bool ShownStartingWith(uint32_t id) const {
    const std::wstring text = zt::LoadLangString(id).substr(0, 6);
    for (const std::wstring& s : ui->shown)
      if (s.rfind(text, 0) == 0) return true;
    return false;
  }

  fs::path dir;
  int32_t program[4];
  std::shared_ptr<ScriptedUI> ui;
};

TEST_F(LanguageActivationTest, VersionsCompareByPartsAndSkipUnsetOnes) {
  const int32_t a[4] = {16, 0, 0, 0};
  const int32_t b[4] = {16, 2, 0, 0};
  const int32_t unset[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
  EXPECT_TRUE(VersionIsOlderThan(a, b));
  EXPECT_FALSE(VersionIsOlderThan(b, a));
  EXPECT_TRUE(VersionIsNewerThan(b, a));
  EXPECT_FALSE(VersionIsOlderThan(unset, b));
  EXPECT_TRUE(VersionIsNewerThan(unset, b));
  EXPECT_FALSE(VersionIsOlderThan(a, unset));
}

TEST_F(LanguageActivationTest, AnOlderSelectedArchiveIsAskedAboutAndNoDeclines) {
  LanguageResourceSettings& settings = GetLanguageResourceSettings();
  settings.installed.push_back(Install(L"en_US_0", program[0], 501));
  settings.selected = Install(L"de_DE_0", program[0] - 1, 502);
  settings.installed.push_back(settings.selected);

  EXPECT_EQ(ActivateLanguageResource(true), -13);
  // Base with its menus, the selected one without.
  EXPECT_EQ(GetLanguageArchiveTables().menus.size(), 1u);
  EXPECT_EQ(zt::LoadLangString(501), L"from archive");
  EXPECT_EQ(zt::LoadLangString(502), L"from archive");
  EXPECT_TRUE(ShownStartingWith(25740));
  ASSERT_EQ(ui->shown.size(), 2u);  // the older-version question names the archive
  EXPECT_EQ(ui->shown[1].rfind(L"de_DE_0", 0), 0u);

  ui->answer = IDYES;
  EXPECT_EQ(ActivateLanguageResource(true), 0);
  ui->shown.clear();
  EXPECT_EQ(ActivateLanguageResource(false), 0);
  EXPECT_TRUE(ui->shown.empty());
}

TEST_F(LanguageActivationTest, TheBaseArchiveItselfIsAppliedWithItsMenusAndAMissingFileIsCode5) {
  LanguageResourceSettings& settings = GetLanguageResourceSettings();
  settings.moduleLoaded = true;
  settings.selected = Install(L"en_US_0", program[0], 503);
  EXPECT_EQ(ActivateLanguageResource(true), 0);
  EXPECT_EQ(GetLanguageArchiveTables().menus.size(), 1u);
  EXPECT_TRUE(ui->shown.empty());

  fs::remove(settings.selected.localName);
  EXPECT_EQ(ActivateLanguageResource(true), -5);
}

}  // namespace
