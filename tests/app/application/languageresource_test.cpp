// Archive texts: the line reader, the escapes, the list reader and the
// loader's sections; finding list entries; the archive file's loader.
#include "app/application/languageresource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace {

std::vector<std::string> Lines(const char* text, size_t capacity) {
  std::vector<std::string> out;
  std::vector<char> buffer(capacity);
  const char* cursor = text;
  while (ReadTextLine(buffer.data(), capacity, cursor)) out.emplace_back(buffer.data());
  return out;
}

TEST(LanguageResourceText, LinesEndAtCrLfOrLfAndLongLinesComeInPieces) {
  EXPECT_EQ(Lines("ab\r\ncd\nef", 80), (std::vector<std::string>{"ab", "cd", "ef"}));
  EXPECT_EQ(Lines("abcd\n", 3), (std::vector<std::string>{"ab", "cd", ""}));
  EXPECT_EQ(Lines("a\rb\n\n", 80), (std::vector<std::string>{"a\rb", ""}));
  const char* cursor = nullptr;
  char buffer[4];
  EXPECT_FALSE(ReadTextLine(buffer, sizeof buffer, cursor));
  cursor = "x";
  EXPECT_FALSE(ReadTextLine(nullptr, 4, cursor));
}

TEST(LanguageResourceText, EscapesReadBackAndUnknownOnesAreDropped) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"a\\tb\\nc\\\\d\\r", L"a\tb\nc\\d\r"}, {L"x\\qy", L"xy"}, {L"end\\", L"end"}, {L"", L""}};
  for (const Case& c : cases) {
    std::wstring text = c.in;
    UnescapeArchiveText(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(LanguageResourceList, RecordsCloseWithTheirNameAndComeSorted) {
  const char* text =
      "// list\n"
      "Language\tGerman\nSubInfo\tDE\nVersion\t16.2.0.1\nCodePage\t1252\nLCID\t0x0407\nCharSet\t0\n"
      "URL\thttp://h/de.zrc\nCountryCode\t49\nHolidayLang\tde\nUnknown\tx\n--\tde_DE_1\n"
      "Language\tGerman\nSubInfo\tDE\nVersion\t1.2.3\nLCID\t10407\n--\tde_DE_0\n"
      "Language\tEnglish\n--\ten_US_0\n"
      "Language\tLost\n";
  std::vector<LanguageResourceInfo> list(3);
  ASSERT_EQ(ParseLanguageResourceList(text, list), 0);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].archiveName, L"en_US_0");
  EXPECT_EQ(list[1].archiveName, L"de_DE_0");
  EXPECT_EQ(list[2].archiveName, L"de_DE_1");
  const LanguageResourceInfo& de = list[2];
  EXPECT_TRUE(de.pendingDownload);
  EXPECT_EQ(de.version[0], 16);
  EXPECT_EQ(de.version[3], 1);
  EXPECT_EQ(de.codePage, 1252);
  EXPECT_EQ(de.lcid, 0x407);
  EXPECT_EQ(de.charSet, 0);
  EXPECT_EQ(de.url, L"http://h/de.zrc");
  EXPECT_EQ(de.countryCode, 49);
  EXPECT_EQ(de.holidayLang, L"de");
  // Three version parts keep the default; defaults otherwise.
  EXPECT_EQ(list[1].version[0], INT_MAX);
  EXPECT_EQ(list[1].lcid, 0x10407);
  EXPECT_EQ(list[0].codePage, 932);
  EXPECT_EQ(list[0].lcid, 0x411);

  size_t index = 99;
  EXPECT_TRUE(FindLanguageResourceByName(list, L"DE", index));
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(FindLanguageResourceByName(list, L"", index));
  EXPECT_EQ(index, 0u);
  index = 42;
  EXPECT_FALSE(FindLanguageResourceByName(list, L"fr", index));
  EXPECT_EQ(index, 42u);
  EXPECT_TRUE(FindLanguageResourceByLanguageId(list, 0x0407, index));
  EXPECT_EQ(index, 1u);  // 0x10407 in 16 bits

  EXPECT_EQ(ParseLanguageResourceList(nullptr, list), -1);
  EXPECT_TRUE(list.empty());
}

class LanguageResourceLoad : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    GetLanguageArchiveTables() = LanguageArchiveTables();
    zt::ClearLangStringOverrides();
  }
};

TEST_F(LanguageResourceLoad, SectionsFillTheirTables) {
  const char* text =
      "Version\t0.0.0.0\n--\n"
      "//MenuID\tMenuIndexHigh\tMenuIndexLow\tMenuCaption\n128\t0\t258\tOpen\\tNow\t77\n129\t0\t1\tFile\n129\t0\t2\n--\n"
      "//StringID\tString\n25734\tCannot open\\nit\n70000\tignored\n5\n25734\tLater wins\n--\n"
      "100\t0\tAbout\n100\t-1\tStatic\n100\n--\n";
  EXPECT_EQ(LoadLanguageResourceText(text, true), 0);
  const LanguageArchiveTables& tables = GetLanguageArchiveTables();
  ASSERT_EQ(tables.menus.size(), 2u);
  EXPECT_EQ(tables.menus.at({128, 0, 258}), (std::pair<std::wstring, int32_t>{L"Open\tNow", 77}));
  EXPECT_EQ(tables.menus.at({129, 0, 1}).second, 0);
  EXPECT_EQ(tables.sharedCaptions.at(77), L"Open\tNow");
  EXPECT_EQ(zt::LoadLangString(25734), L"Later wins");
  EXPECT_FALSE(zt::FindLangString(70000, kLangJapanese).has_value());
  EXPECT_EQ(tables.dialogs.at({100, 0}), L"About");
  EXPECT_EQ(tables.dialogs.at({100, -1}), L"Static");

  // Without the menus flag only the shared captions come from the menu section.
  Reset();
  EXPECT_EQ(LoadLanguageResourceText(text, false), 0);
  EXPECT_TRUE(GetLanguageArchiveTables().menus.empty());
  EXPECT_EQ(GetLanguageArchiveTables().sharedCaptions.size(), 1u);

  // Without any separator every line is header.
  Reset();
  EXPECT_EQ(LoadLanguageResourceText("128\t0\t1\tX\t5\n2\tY\n", true), 0);
  EXPECT_TRUE(GetLanguageArchiveTables().sharedCaptions.empty());
}

TEST_F(LanguageResourceLoad, AFileIsReadBehindItsMarkAndAMissingOneIsCode5) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zrc-load-" + std::to_string(::getpid()) + ".zrc");
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFhead\r\n--\r\n\r\n--\r\n300\tFile text\r\n--\r\n";
  EXPECT_EQ(LoadLanguageResourceFile(path.wstring(), false), 0);
  EXPECT_EQ(zt::LoadLangString(300), L"File text");
  std::filesystem::remove(path);
  EXPECT_EQ(LoadLanguageResourceFile(path.wstring(), false), -5);
}

}  // namespace
