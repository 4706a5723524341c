#include "core/objmodel/messages/logger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace {

namespace fs = std::filesystem;

// 2023-11-14 22:13:20 UTC, seen from UTC+9.
constexpr int64_t kUtc = 1700000000;
constexpr int64_t kOffset = 9 * 3600;
constexpr const char* kStamp = "Wed Nov 15 07:13:20 2023";

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zt_logger_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log().levelMask = 0;
  }
  void TearDown() override {
    log().Close();
    log().levelMask = 0;
    fs::remove_all(dir_);
  }
  static Logger& log() { return Logger::Instance(); }
  std::wstring Base(const char* name) const { return (dir_ / name).wstring(); }
  static std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Lines(const char* file) const { return Lines(dir_ / file); }
  static std::string Line(const char* label, const std::string& text) {
    return std::string(kStamp) + " " + label + ": " + text;
  }

  fs::path dir_;
  zt::FixedClock clock_{kUtc, kOffset};
  zt::ScopedClock scoped_{clock_};
};

TEST_F(LoggerTest, WritesNothingWithoutMaskOrFile) {
  log().levelMask = 0xFFFFFFFF;  // no file yet
  log().Print(1, L"lost");
  { LogScope scope(5, L"Nowhere"); }
  EXPECT_EQ(Logger::NestingDepth(), 0);

  log().Open(Base("log"));
  log().levelMask = 0;
  log().Print(1, L"masked");
  {
    LogScope scope(5, L"Masked");
    EXPECT_EQ(Logger::NestingDepth(), 0);
  }
  EXPECT_TRUE(fs::exists(dir_ / "log.txt"));
  EXPECT_TRUE(Lines("log.txt").empty());
}

TEST_F(LoggerTest, ScopeLinesStandAtTheDepthBeforeAndInnerLinesDeeper) {
  log().Open(Base("log"));
  log().levelMask = 16;  // TRACE only
  {
    std::wstring name = L"CZtDoc::OnNewDocument";
    LogScope outer(5, std::move(name));
    EXPECT_TRUE(name.empty());
    log().Print(5, L"inside %d", 1);
    log().Print(2, L"not written");
    {
      LogScope inner(5, L"CZtDoc::OnFileOpen");
      EXPECT_EQ(Logger::NestingDepth(), 2);
      log().Print(5, L"deep");
    }
  }
  EXPECT_EQ(Logger::NestingDepth(), 0);
  const std::vector<std::string> expected = {
      Line("TRACE     ", "Entering CZtDoc::OnNewDocument"),
      Line("TRACE     ", "  inside 1"),
      Line("TRACE     ", "  Entering CZtDoc::OnFileOpen"),
      Line("TRACE     ", "    deep"),
      Line("TRACE     ", "  Exiting CZtDoc::OnFileOpen"),
      Line("TRACE     ", "Exiting CZtDoc::OnNewDocument"),
  };
  EXPECT_EQ(Lines("log.txt"), expected);
}

TEST_F(LoggerTest, ExitingLineIsWrittenWhenAnExceptionLeavesTheScope) {
  log().Open(Base("log"));
  log().levelMask = 16 | 2;
  try {
    LogScope scope(5, L"CZTGViews::CreatePropertyGroupStyles");
    throw 1;
  } catch (int) {
    log().Print(2, L"*** Exception in %s", L"CZTGViews::CreatePropertyGroupStyles()");
  }
  const std::vector<std::string> expected = {
      Line("TRACE     ", "Entering CZTGViews::CreatePropertyGroupStyles"),
      Line("TRACE     ", "Exiting CZTGViews::CreatePropertyGroupStyles"),
      Line("ERROR     ", "*** Exception in CZTGViews::CreatePropertyGroupStyles()"),
  };
  EXPECT_EQ(Lines("log.txt"), expected);
}

TEST_F(LoggerTest, LabelsAndMaskBits) {
  const struct {
    int32_t level;
    const wchar_t* label;
  } labels[] = {{1, L"FATAL     "},  {2, L"ERROR     "},  {3, L"WARNING   "},  {4, L"INFO      "},
                {5, L"TRACE     "},  {6, L"DEBUG     "},  {7, L"DEVA      "},  {8, L"DEVC      "},
                {9, L"DEVD      "},  {10, L"DEVB      "}, {11, L"SERIALIZE "}, {12, L"RESOURCE  "},
                {13, L"NETWORK   "}, {14, L"TIMING    "}, {0, L"          "},  {15, L"          "},
                {-3, L"          "}};
  for (const auto& c : labels) {
    EXPECT_STREQ(LogLevelLabel(c.level), c.label) << c.level;
    EXPECT_EQ(std::wcslen(LogLevelLabel(c.level)), 10u);
  }
  // Bit (level - 1), the shift taken modulo 32.
  const struct {
    uint32_t mask;
    int32_t level;
    bool enabled;
  } bits[] = {{0x10, 5, true},         {0x10, 4, false},        {0x2000, 14, true}, {0x4000, 15, true},
              {0x80000000u, 32, true}, {0x80000000u, 0, true}, {0x1, 33, true},    {0x1, 1, true},
              {0xFFFFFFFEu, 1, false}};
  for (const auto& c : bits) {
    log().levelMask = c.mask;
    EXPECT_EQ(log().IsEnabled(c.level), c.enabled) << c.mask << " level " << c.level;
  }
}

TEST_F(LoggerTest, LevelOutsideTheTableGetsTenBlanks) {
  log().Open(Base("log"));
  log().levelMask = 1u << 14;
  log().Print(15, L"odd level");
  EXPECT_EQ(Lines("log.txt"), std::vector<std::string>{Line("          ", "odd level")});
}

TEST_F(LoggerTest, ReopeningResetsTheDepthAndNegativeDepthIndentsNothing) {
  log().Open(Base("first"));
  log().levelMask = 16;
  {
    LogScope a(5, L"A");
    {
      LogScope b(5, L"B");
      log().Open(Base("second"));
      EXPECT_EQ(Logger::NestingDepth(), 0);
    }
    EXPECT_EQ(Logger::NestingDepth(), -1);
    log().Print(5, L"flat");
  }
  EXPECT_EQ(Logger::NestingDepth(), -2);
  const std::vector<std::string> expected = {
      Line("TRACE     ", "Exiting B"),
      Line("TRACE     ", "flat"),
      Line("TRACE     ", "Exiting A"),
  };
  EXPECT_EQ(Lines("second.txt"), expected);
  EXPECT_EQ(Lines("first.txt").size(), 2u);
  log().Open(Base("third"));
  EXPECT_EQ(Logger::NestingDepth(), 0);
}

TEST_F(LoggerTest, FileNameGetsTxtAppendedAndIsAppendedTo) {
  {
    std::ofstream old(dir_ / "run.txt");
    old << "earlier\n";
  }
  log().Open(Base("run"));
  log().levelMask = 8;
  log().Print(4, L"later");
  EXPECT_EQ(Lines("run.txt"), (std::vector<std::string>{"earlier", Line("INFO      ", "later")}))
      << "on disk as soon as Print returns";

  log().Open(Base("named.txt"));
  log().Print(4, L"x");
  EXPECT_TRUE(fs::exists(dir_ / "named.txt.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "named.txt"));
}

TEST_F(LoggerTest, UnopenableFileLeavesTheLogSilent) {
  log().Open(Base("missing-folder/log"));
  EXPECT_FALSE(log().HasFile());
  log().levelMask = 0xFFFFFFFF;
  log().Print(1, L"nowhere %s", L"at all");
  { LogScope scope(1, L"S"); }
  EXPECT_FALSE(fs::exists(dir_ / "missing-folder"));
}

TEST_F(LoggerTest, FormatsWideArgumentsAndWritesCallerTextLiterally) {
  log().Open(Base("log"));
  log().levelMask = 8;
  const int32_t count = -42;
  const int64_t big = 5000000000;
  log().Print(4, L"%s|%c|%d|%ld|%I64d|%5.2f|%hs|%%", L"\u65E5\u672C", L'\u00E9', 7, count, big, 3.14159, "narrow");
  // Outside text goes in as an argument and is never interpreted.
  log().Print(4, L"%s", L"100%s %n %d");
  LogScope scope(8 /* not enabled */, L"%n%s");
  const std::vector<std::string> expected = {
      Line("INFO      ", "\xE6\x97\xA5\xE6\x9C\xAC|\xC3\xA9|7|-42|5000000000| 3.14|narrow|%"),
      Line("INFO      ", "100%s %n %d"),
  };
  EXPECT_EQ(Lines("log.txt"), expected);
}

TEST_F(LoggerTest, LongTextIsCutAtTheBufferLimit) {
  log().Open(Base("log"));
  log().levelMask = 8;
  const std::wstring longText(Logger::kMaxText + 100, L'a');
  log().Print(4, L"%s", longText.c_str());
  const auto lines = Lines("log.txt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Line("INFO      ", std::string(Logger::kMaxText, 'a')));
}

TEST_F(LoggerTest, TimeStampHasTheCtimeForm) {
  const struct {
    int64_t utc, offset;
    const wchar_t* stamp;
  } cases[] = {
      {0, 0, L"Thu Jan  1 00:00:00 1970"},
      {kUtc, kOffset, L"Wed Nov 15 07:13:20 2023"},
      {kUtc, -5 * 3600, L"Tue Nov 14 17:13:20 2023"},
      {951782400, 0, L"Tue Feb 29 00:00:00 2000"},
      {2147483647, 0, L"Tue Jan 19 03:14:07 2038"},
  };
  for (const auto& c : cases) {
    zt::FixedClock fixed(c.utc, c.offset);
    zt::ScopedClock use(fixed);
    EXPECT_EQ(GetLogTimeStamp(), c.stamp);
  }
}

TEST_F(LoggerTest, ConcurrentWritersProduceWholeLines) {
  log().Open(Base("log"));
  log().levelMask = 8;
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Logger::Instance().Print(4, L"thread %d line %d", t, i);
    });
  for (auto& th : threads) th.join();
  const auto lines = Lines("log.txt");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  const std::string prefix = Line("INFO      ", "thread ");
  for (const auto& line : lines) EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
}

}  // namespace
