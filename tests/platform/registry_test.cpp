#include "platform/registry.h"

#include "platform/userinterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace zt;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test under the build's test-config folder (or the
// system temp folder when run by hand).
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ZENTRAK_CONFIG_DIR");
        dir_ = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
               ("registry-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "registry.ini";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteFile(const std::string& text)
    {
        std::ofstream out(file_, std::ios::binary);
        out << text;
    }
    std::string ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    fs::path file_;
};

// Collects what reaches the user while installed.
class RecordingUi : public UserInterface {
public:
    int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return IDOK; }
    void BeginProgress(std::wstring_view, int32_t) override {}
    void StepProgress(int32_t) override {}
    void EndProgress() override {}
    void SetStatusText(std::wstring_view) override {}
    void WriteMessageWindow(std::wstring_view text) override { lines.emplace_back(text); }
    std::vector<std::wstring> lines;
};

}  // namespace

TEST_F(RegistryTest, ValuesSurviveAReopenWithTheirTypes)
{
    {
        Registry reg(file_);
        EXPECT_TRUE(reg.SetDword(L"Software\\Zentrak\\Settings", L"NumThreads", 4));
        EXPECT_TRUE(reg.SetString(L"Software\\Zentrak\\Settings", L"LastFile",
                                  L"C:\\data\\\"plan\"\nline 2\t日本語"));
        EXPECT_TRUE(reg.SetString(L"Software\\Zentrak", L"", L"unnamed"));
        EXPECT_TRUE(reg.SetDword(L"Software\\Zentrak", L"Max", 0xFFFFFFFFu));
    }
    Registry reg(file_);
    EXPECT_EQ(reg.GetDword(L"Software\\Zentrak\\Settings", L"NumThreads", 0), 4u);
    EXPECT_EQ(reg.GetString(L"Software\\Zentrak\\Settings", L"LastFile", L""),
              L"C:\\data\\\"plan\"\nline 2\t日本語");
    EXPECT_EQ(reg.GetString(L"Software\\Zentrak", L"", L"x"), L"unnamed");
    EXPECT_EQ(reg.GetDword(L"Software\\Zentrak", L"Max", 0), 0xFFFFFFFFu);
    // Keys and names ignore case and stray separators.
    EXPECT_EQ(reg.GetDword(L"software/zentrak\\\\SETTINGS\\", L"numthreads", 0), 4u);
    // The other type, a missing name or key gives the default.
    EXPECT_EQ(reg.GetDword(L"Software\\Zentrak\\Settings", L"LastFile", 7), 7u);
    EXPECT_EQ(reg.GetString(L"Software\\Zentrak\\Settings", L"NumThreads", L"d"), L"d");
    EXPECT_FALSE(reg.QueryDword(L"Software\\Other", L"NumThreads").has_value());
    EXPECT_TRUE(reg.LastError().empty());
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, KeysAreCreatedFoundAndDeletedWithSubKeys)
{
    Registry reg(file_);
    EXPECT_FALSE(reg.KeyExists(L"Software\\Zentrak\\DevMode"));
    EXPECT_TRUE(reg.CreateKey(L"Software\\Zentrak\\DevMode"));
    EXPECT_TRUE(reg.SetDword(L"Software\\Zentrak\\DevMode\\Sub", L"A", 1));
    EXPECT_TRUE(reg.SetDword(L"Software\\Zentrak\\DevModeX", L"B", 2));
    EXPECT_TRUE(reg.SetDword(L"Software\\Zentrak\\DevMode X", L"C", 3));
    reg.Reload();
    EXPECT_TRUE(reg.KeyExists(L"software\\zentrak\\devmode"));
    EXPECT_TRUE(reg.KeyExists(L"Software"));  // a parent of stored keys
    EXPECT_FALSE(reg.KeyExists(L"Software\\Zen"));
    EXPECT_FALSE(reg.KeyExists(L""));

    EXPECT_TRUE(reg.DeleteKey(L"Software\\Zentrak\\DevMode"));
    EXPECT_FALSE(reg.KeyExists(L"Software\\Zentrak\\DevMode"));
    EXPECT_FALSE(reg.KeyExists(L"Software\\Zentrak\\DevMode\\Sub"));
    EXPECT_EQ(reg.GetDword(L"Software\\Zentrak\\DevModeX", L"B", 0), 2u);  // siblings stay
    EXPECT_EQ(reg.GetDword(L"Software\\Zentrak\\DevMode X", L"C", 0), 3u);
    EXPECT_FALSE(reg.DeleteKey(L"Software\\Zentrak\\DevMode"));

    EXPECT_TRUE(reg.DeleteValue(L"Software\\Zentrak\\DevModeX", L"b"));
    EXPECT_FALSE(reg.DeleteValue(L"Software\\Zentrak\\DevModeX", L"b"));
    Registry again(file_);
    EXPECT_FALSE(again.QueryDword(L"Software\\Zentrak\\DevModeX", L"B").has_value());
    EXPECT_TRUE(again.KeyExists(L"Software\\Zentrak\\DevModeX"));
}

TEST_F(RegistryTest, InvalidKeysAreRefused)
{
    Registry reg(file_);
    EXPECT_FALSE(reg.SetDword(L"", L"A", 1));
    EXPECT_FALSE(reg.SetDword(L"\\\\//", L"A", 1));
    EXPECT_FALSE(reg.SetString(L"Bad\nKey", L"A", L"x"));
    EXPECT_FALSE(reg.CreateKey(L"Bad\x01Key"));
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(RegistryTest, DamagedFileIsIgnoredReportedAndKept)
{
    const char* damaged[] = {
        "[Software\\Zentrak]\n\"A\"=dword:1\ngarbage line\n",
        "\"A\"=dword:00000001\n",                 // value before any key
        "[K]\n\"A\"=dword:123456789\n",           // more than 32 bits
        "[K]\n\"A\"=\"unterminated\n",
        "[K]\n\"A\"=\"bad \\q escape\"\n",
        "[K]\n\"A\"=\"x\" trailing\n",
        "[]\n",
        "\xff\xfe[\x00",
    };
    auto recorder = std::make_shared<RecordingUi>();
    auto previous = SetUserInterface(recorder);
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WriteFile(text);
        Registry reg(file_);
        EXPECT_FALSE(reg.QueryDword(L"Software\\Zentrak", L"A").has_value());
        EXPECT_FALSE(reg.KeyExists(L"K"));
        EXPECT_FALSE(reg.LastError().empty());
    }
    EXPECT_EQ(recorder->lines.size(), std::size(damaged));

    // The first save keeps the damaged file aside and writes a good one.
    const std::string last = "[K]\n\"A\"=dword:zz\n";
    WriteFile(last);
    {
        Registry reg(file_);
        EXPECT_TRUE(reg.SetDword(L"K", L"B", 5));
        EXPECT_TRUE(reg.LastError().empty());
    }
    fs::path kept = file_;
    kept += ".corrupt";
    EXPECT_EQ(ReadFile(kept), last);
    Registry reg(file_);
    EXPECT_EQ(reg.GetDword(L"K", L"B", 0), 5u);
    SetUserInterface(previous);
}

TEST_F(RegistryTest, HandWrittenFileWithCommentsAndBlanksReads)
{
    WriteFile("\xEF\xBB\xBF; settings\r\n\r\n[Software\\Zentrak]  \r\n  \"N\" = dword:0000000A\r\n"
              "@=\"root\"\r\n# note\r\n[Software\\Zentrak]\r\n\"S\"=\"two\"\r\n");
    Registry reg(file_);
    EXPECT_EQ(reg.GetDword(L"Software\\Zentrak", L"N", 0), 10u);
    EXPECT_EQ(reg.GetString(L"Software\\Zentrak", L"", L""), L"root");
    EXPECT_EQ(reg.GetString(L"Software\\Zentrak", L"S", L""), L"two");
    EXPECT_TRUE(reg.LastError().empty());
}

TEST_F(RegistryTest, UnwritableFolderFailsCleanly)
{
    WriteFile("");
    Registry reg(file_ / "sub" / "registry.ini");  // parent is a file
    EXPECT_FALSE(reg.SetDword(L"K", L"A", 1));
    EXPECT_FALSE(reg.LastError().empty());
    EXPECT_EQ(reg.GetDword(L"K", L"A", 0), 1u);  // kept in memory
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing)
{
    Registry reg(file_);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&reg, t] {
            for (uint32_t i = 0; i < 25; ++i) {
                reg.SetDword(L"Threads\\T" + std::to_wstring(t), L"V" + std::to_wstring(i), i);
                reg.GetDword(L"Threads\\T0", L"V0", 0);
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    Registry again(file_);
    for (int t = 0; t < 4; ++t)
        for (uint32_t i = 0; i < 25; ++i)
            EXPECT_EQ(again.GetDword(L"Threads\\T" + std::to_wstring(t), L"V" + std::to_wstring(i), 99), i);
}

TEST(RegistryConfigDir, EnvironmentChoosesTheFolder)
{
    const std::string saved = std::getenv("ZENTRAK_CONFIG_DIR") ? std::getenv("ZENTRAK_CONFIG_DIR") : "";
    const std::string savedXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const bool hadXdg = std::getenv("XDG_CONFIG_HOME") != nullptr;

    ::setenv("ZENTRAK_CONFIG_DIR", "/tmp/zt-explicit", 1);
    EXPECT_EQ(GetConfigDir(), fs::path("/tmp/zt-explicit"));
    ::unsetenv("ZENTRAK_CONFIG_DIR");
    ::setenv("XDG_CONFIG_HOME", "/tmp/zt-xdg", 1);
    EXPECT_EQ(GetConfigDir(), fs::path("/tmp/zt-xdg/zentrak"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored, as the XDG rules say
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(GetConfigDir(), fs::path(home) / ".config" / "zentrak");
    }

    if (hadXdg)
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (!saved.empty())
        ::setenv("ZENTRAK_CONFIG_DIR", saved.c_str(), 1);
}
