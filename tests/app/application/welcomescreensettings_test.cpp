#include "app/application/welcomescreensettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "platform/registry.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kKey = L"Software\\Zentrak corporation\\Zentrak QB";
constexpr const wchar_t* kValue = L"ShowWelcomeScreenOnStartup";

class WelcomeScreenSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("ZENTRAK_CONFIG_DIR");
    file = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
           ("welcome-" + std::to_string(::getpid()) + ".ini");
    fs::remove(file);
  }
  void TearDown() override { fs::remove(file); }
  fs::path file;
};

TEST_F(WelcomeScreenSettingsTest, MissingOrNonNumericValuesShowTheStartPage) {
  zt::Registry store(file);
  EXPECT_TRUE(ReadShowWelcomeScreenOnStartup(&store));  // no key
  store.CreateKey(kKey);
  EXPECT_TRUE(ReadShowWelcomeScreenOnStartup(&store));  // no value
  store.SetString(kKey, kValue, L"0");
  EXPECT_TRUE(ReadShowWelcomeScreenOnStartup(&store));  // not a number
  store.SetDword(kKey, kValue, 0);
  EXPECT_FALSE(ReadShowWelcomeScreenOnStartup(&store));
  store.SetDword(kKey, kValue, 7);
  EXPECT_TRUE(ReadShowWelcomeScreenOnStartup(&store));
}

TEST_F(WelcomeScreenSettingsTest, TheSettingIsLoadedAndWrittenBackAsOneOrZero) {
  {
    zt::Registry store(file);
    store.SetDword(kKey, kValue, 5);
    WelcomeScreenSettings settings(&store);
    EXPECT_TRUE(settings.ShowOnStartup);
    settings.ShowOnStartup = false;
  }
  zt::Registry reread(file);
  EXPECT_EQ(reread.QueryDword(kKey, kValue), std::optional<uint32_t>(0));
  {
    WelcomeScreenSettings settings(&reread);
    EXPECT_FALSE(settings.ShowOnStartup);
    settings.ShowOnStartup = true;
  }
  EXPECT_EQ(zt::Registry(file).QueryDword(kKey, kValue), std::optional<uint32_t>(1));
}

}  // namespace
