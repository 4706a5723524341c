// Fetching from a local server: the list with the program's version, an
// archive applied and saved, and the failures' codes (404, no server, a
// short body, a dropped link, an archive name that would leave its folder).
#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <optional>
#include <thread>

#include "app/application/languageactivation.h"
#include "app/application/languageresource.h"
#include "app/application/versiontext.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace fs = std::filesystem;

namespace {

class LanguageResourceDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("ZENTRAK_CONFIG_DIR");
    if (base) savedConfig = base;
    dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
          ("zrc-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ::setenv("ZENTRAK_CONFIG_DIR", dir.c_str(), 1);

    server.Get("/zrc/list.php", [this](const httplib::Request& request, httplib::Response& response) {
      versionAsked = request.get_param_value("version");
      int32_t v[4];
      GetProgramVersion(v);
      const std::string version = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) +
                                  "." + std::to_string(v[3]);
      response.set_content("Language\tEnglish\nURL\t" + Base() + "/en_US_0.zrc\n--\ten_US_0\n" +
                               "Language\tGerman\nVersion\t" + version + "\nURL\t" + Base() +
                               "/en_US_0.zrc\n--\tde_DE_0\n",
                           "text/plain");
    });
    server.Get("/en_US_0.zrc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("\xEF\xBB\xBFVersion\t1.0.0.0\n--\n--\n301\tFetched\n--\n", "text/plain");
    });
    server.Get("/tiny.zrc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("\xEF\xBB\xBF", "text/plain");
    });
    // Announces more than it sends, then closes.
    server.Get("/short.zrc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        const std::string part = "\xEF\xBB\xBF--\n--\n302\tShort\n--\n";
        sink.write(part.data(), part.size());
        return true;
      });
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SetLanguageResourceServer(Base());
    zt::ClearLangStringOverrides();
  }
  void TearDown() override {
    server.stop();
    if (thread.joinable()) thread.join();
    SetLanguageResourceServer("");
    zt::ClearLangStringOverrides();
    if (savedConfig)
      ::setenv("ZENTRAK_CONFIG_DIR", savedConfig->c_str(), 1);
    else
      ::unsetenv("ZENTRAK_CONFIG_DIR");
    fs::remove_all(dir);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
  LanguageResourceInfo Entry(const std::string& path, const wchar_t* name) const {
    LanguageResourceInfo info;
    info.archiveName = name;
    info.url = std::wstring(path.begin(), path.end());
    return info;
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string versionAsked;
  fs::path dir;
  std::optional<std::string> savedConfig;
};

TEST_F(LanguageResourceDownload, TheListCarriesTheProgramVersion) {
  std::vector<LanguageResourceInfo> list;
  ASSERT_EQ(DownloadLanguageResourceList(list), 0);
  int32_t v[4];
  GetProgramVersion(v);
  EXPECT_EQ(versionAsked, std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
                              std::to_string(v[3]));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].archiveName, L"en_US_0");
  EXPECT_TRUE(list[0].pendingDownload);
}

TEST_F(LanguageResourceDownload, AnArchiveIsAppliedAndSavedInTheLanguageFolder) {
  LanguageResourceInfo info = Entry(Base() + "/en_US_0.zrc", L"en_US_0");
  ASSERT_EQ(DownloadLanguageResource(info, true), 0);
  EXPECT_EQ(zt::LoadLangString(301), L"Fetched");
  const fs::path saved = dir / "Language" / "en_US_0.zrc";
  EXPECT_EQ(fs::path(info.localName), saved);
  std::ifstream in(saved, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "\xEF\xBB\xBFVersion\t1.0.0.0\r\n--\r\n--\r\n301\tFetched\r\n--\r\n");
}

TEST_F(LanguageResourceDownload, FailuresGiveTheirCodesAndSaveNothing) {
  struct Case {
    std::string url;
    const wchar_t* name;
    int32_t code;
  } cases[] = {
      {Base() + "/missing.zrc", L"a", -12},
      {Base() + "/tiny.zrc", L"b", -1},
      {"http://127.0.0.1:1/x.zrc", L"d", -9},
      {Base() + "/en_US_0.zrc", L"../escape", -15},
      {Base() + "/en_US_0.zrc", L"sub/name", -15},
      {"file:///etc/passwd", L"e", -9},
  };
  for (const Case& c : cases) {
    LanguageResourceInfo info = Entry(c.url, c.name);
    EXPECT_EQ(DownloadLanguageResource(info, false), c.code) << c.url;
    EXPECT_TRUE(info.localName.empty()) << c.url;
  }
  EXPECT_FALSE(fs::exists(dir / "escape.zrc"));
  EXPECT_FALSE(fs::exists(dir / "Language" / "b.zrc"));

  // A body shorter than announced is taken as it came.
  LanguageResourceInfo shortBody = Entry(Base() + "/short.zrc", L"s");
  EXPECT_EQ(DownloadLanguageResource(shortBody, false), 0);
  EXPECT_EQ(zt::LoadLangString(302), L"Short");

  std::vector<LanguageResourceInfo> list(2);
  SetLanguageResourceServer("");
  EXPECT_EQ(DownloadLanguageResourceList(list), -9);
  EXPECT_EQ(list.size(), 2u);
}

class AnsweringYesUI : public zt::UserInterface {
 public:
  int MessageBox(std::wstring_view text, std::wstring_view, uint32_t) override {
    shown.emplace_back(text);
    return IDYES;
  }
  void BeginProgress(std::wstring_view, int32_t) override {}
  void StepProgress(int32_t) override {}
  void EndProgress() override {}
  void SetStatusText(std::wstring_view) override {}
  void WriteMessageWindow(std::wstring_view) override {}
  std::vector<std::wstring> shown;
};

TEST_F(LanguageResourceDownload, ANewerArchiveOnTheServerIsOfferedAndTheSecondActivationFetchesIt) {
  auto ui = std::make_shared<AnsweringYesUI>();
  zt::SetUserInterface(ui);
  int32_t program[4];
  GetProgramVersion(program);
  LanguageResourceSettings& settings = GetLanguageResourceSettings();
  settings = LanguageResourceSettings();
  settings.moduleLoaded = true;
  const fs::path old = dir / "de_DE_0.zrc";
  std::ofstream(old, std::ios::binary) << "\xEF\xBB\xBF--\n";
  settings.selected.archiveName = L"de_DE_0";
  settings.selected.localName = old.wstring();
  for (int i = 0; i < 4; ++i) settings.selected.version[i] = program[i];
  settings.selected.version[0] = program[0] - 1;

  EXPECT_EQ(ActivateLanguageResource(true), -14);
  EXPECT_TRUE(settings.selected.pendingDownload);
  EXPECT_EQ(settings.selected.version[0], program[0]);
  ui->shown.clear();
  EXPECT_EQ(ActivateLanguageResource(true), 0);
  EXPECT_FALSE(settings.selected.pendingDownload);
  EXPECT_EQ(fs::path(settings.selected.localName), dir / "Language" / "de_DE_0.zrc");
  EXPECT_TRUE(ui->shown.empty());
  zt::SetUserInterface(nullptr);
  settings = LanguageResourceSettings();
}

}  // namespace
