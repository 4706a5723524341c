#include "app/application/recentfilelist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/application/ztapp.h"
#include "platform/unicodeconv.h"

namespace fs = std::filesystem;

namespace {

// The list file lives in the test's settings folder; each test gets its
// own existing project files to name.
class RecentFileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A settings folder of the test's own: test processes run side by side.
    const char* base = std::getenv("ZENTRAK_CONFIG_DIR");
    if (base) savedConfig = base;
    dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
          ("recent-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ::setenv("ZENTRAK_CONFIG_DIR", dir.c_str(), 1);
    file = RecentFileList::GetFilePath();
    ASSERT_EQ(file, dir / "RecentFiles.txt");
    CZtApp::Get().ClearFrameworkRecentFiles();
  }
  void TearDown() override {
    if (savedConfig)
      ::setenv("ZENTRAK_CONFIG_DIR", savedConfig->c_str(), 1);
    else
      ::unsetenv("ZENTRAK_CONFIG_DIR");
    fs::remove_all(dir);
    CZtApp::Get().ClearFrameworkRecentFiles();
  }
  std::wstring Project(const std::string& name) {
    const fs::path path = dir / name;
    std::ofstream(path) << "x";
    return zt::Utf8ToWide(path.string());
  }
  void WriteList(const std::vector<std::wstring>& lines) {
    std::string data = "V=1\r\n";
    for (const auto& line : lines) data += zt::WideToUtf8(line) + "\r\n";
    std::ofstream(file, std::ios::binary) << data;
  }
  std::string ReadList() {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path file;
  fs::path dir;
  std::optional<std::string> savedConfig;
};

TEST(RecentFileTimeTest, TextFormRoundTripsInsideItsRangeAndIsEmptyOutside) {
  const auto time = TextToFileTime(L"2024/05/17 13:45:09");
  ASSERT_TRUE(time.has_value());
  EXPECT_EQ(FileTimeToText(*time), L"2024/05/17 13:45:09");
  EXPECT_EQ(FileTimeToText(*time + 9999999), L"2024/05/17 13:45:09");  // fractions dropped
  for (const wchar_t* bad : {L"", L"1970/01/02 00:00:00", L"2038/01/18 03:14:07", L"2024/02/30 10:00:00",
                             L"2024/05/17", L"2024/05/17 13:45:09x", L"yesterday"})
    EXPECT_FALSE(TextToFileTime(bad).has_value()) << bad;
  EXPECT_TRUE(TextToFileTime(L"1970/01/02 00:00:01").has_value());
  EXPECT_TRUE(TextToFileTime(L"2038/01/18 03:14:06").has_value());
  EXPECT_EQ(FileTimeToText(0), L"");
}

TEST_F(RecentFileListTest, LoadingRenumbersPinsAndSortsTheRestNewestFirstDroppingBadLines) {
  const std::wstring a = Project("a.zru"), b = Project("b.zru"), c = Project("c.zru"), d = Project("d.zru"),
                     e = Project("e.zru"), f = Project("f.zru");
  WriteList({a + L"\t\t2024/01/01 10:00:00\t3", b + L"\tname b\t2024/01/02 10:00:00\t0",
             c + L"\t\t2024/01/03 10:00:00\t-5", d + L"\t\t2024/01/04 10:00:00\t7",
             e + L"\t\t2024/01/05 10:00:00\tpin", L"", L"only\ttwo", (dir / "gone.zru").wstring() +
             L"\t\t2024/01/06 10:00:00\t-1", a + L"\t\tnot a time\t-1", f + L"\t\t2024/01/04 10:00:00\t99999999999"});
  RecentFileList list;
  ASSERT_EQ(list.GetSize(), 6u);
  EXPECT_EQ(list.GetPinnedCount(), 3u);
  const std::vector<std::pair<std::wstring, int32_t>> expected = {
      {b, 1}, {a, 2}, {d, 3}, {e, -1}, {f, -1}, {c, -1}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list.GetAt(i).Path, expected[i].first) << i;
    EXPECT_EQ(list.GetAt(i).PinOrder, expected[i].second) << i;
  }
  EXPECT_EQ(list.GetAt(0).Name, L"name b");
  // The File menu mirrors the list.
  ASSERT_EQ(CZtApp::Get().GetFrameworkRecentFiles().size(), 6u);
  EXPECT_EQ(CZtApp::Get().GetFrameworkRecentFiles()[0], b);
}

TEST_F(RecentFileListTest, SavingWritesTheVersionLineAndTabFieldsWithCrLfAndReadsBack) {
  const std::wstring a = Project("ä.zru");
  WriteList({a + L"\tnote\t2024/05/17 13:45:09\t1"});
  { RecentFileList list; }
  EXPECT_EQ(ReadList(), "V=1\r\n" + zt::WideToUtf8(a) + "\tnote\t2024/05/17 13:45:09\t1\r\n");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(RecentFileListTest, AddingKeepsTwentyFiveUnpinnedAndAPinnedFileItsPlace) {
  std::vector<std::wstring> lines;
  std::vector<std::wstring> paths;
  for (int i = 0; i < 27; ++i) {
    paths.push_back(Project("p" + std::to_string(i) + ".zru"));
    wchar_t time[32];
    std::swprintf(time, 32, L"2024/01/%02d 10:00:00", i + 1);
    lines.push_back(paths[i] + L"\t\t" + time + L"\t" + (i < 2 ? std::to_wstring(i + 1) : L"-1"));
  }
  WriteList(lines);
  RecentFileList list;
  ASSERT_EQ(list.GetSize(), 27u);
  const std::wstring fresh = Project("fresh.zru");
  list.AddFile(fresh);
  ASSERT_EQ(list.GetSize(), 27u);
  EXPECT_EQ(list.GetAt(2).Path, fresh);
  EXPECT_EQ(list.GetAt(26).Path, paths[3]);  // the oldest unpinned (p2) went

  const FileTime before = list.GetAt(1).LastUsed;
  list.AddFile(paths[1]);  // pinned as number 2
  EXPECT_EQ(list.GetAt(1).Path, paths[1]);
  EXPECT_EQ(list.GetAt(1).PinOrder, 2);
  EXPECT_TRUE(RecentFileList::IsNewerThan(list.GetAt(1), before));

  list.AddFile(dir.wstring() + L"/missing.zru");  // no such file: nothing
  EXPECT_EQ(list.GetSize(), 27u);
  EXPECT_EQ(CZtApp::Get().GetFrameworkRecentFiles().size(), 16u);
}

TEST_F(RecentFileListTest, PinningUnpinningMovingAndRemovingKeepTheNumbering) {
  const std::wstring a = Project("a.zru"), b = Project("b.zru"), c = Project("c.zru");
  WriteList({a + L"\t\t2024/01/03 10:00:00\t-1", b + L"\t\t2024/01/02 10:00:00\t-1",
             c + L"\t\t2024/01/01 10:00:00\t-1"});
  RecentFileList list;
  EXPECT_EQ(list.TogglePin(2), 0);  // c pinned first
  EXPECT_EQ(list.TogglePin(2), 1);  // b pinned second
  EXPECT_EQ(list.TogglePin(9), -1);
  list.MoveUp(1);
  EXPECT_EQ(list.GetAt(0).Path, b);
  EXPECT_EQ(list.GetAt(0).PinOrder, 1);
  EXPECT_EQ(list.GetAt(1).PinOrder, 2);
  list.MoveDown(1);  // the last pinned entry does not move into the others
  EXPECT_EQ(list.GetAt(1).Path, c);
  EXPECT_EQ(list.TogglePin(0), 2);  // b unpinned goes after the newer a
  EXPECT_EQ(list.GetAt(0).Path, c);
  EXPECT_EQ(list.GetAt(0).PinOrder, 1);
  EXPECT_EQ(list.TogglePin(2), 1);  // b pinned again as number 2
  list.RemoveAt(0);
  EXPECT_EQ(list.GetAt(0).Path, b);
  EXPECT_EQ(list.GetAt(0).PinOrder, 1);
  EXPECT_EQ(list.GetPinnedCount(), 1u);
}

TEST_F(RecentFileListTest, WithoutAFileTheMenuListIsImportedAndTheRecordedPathMayBePending) {
  const std::wstring a = Project("a.zru"), b = Project("b.zru");
  CZtApp::Get().AddToFrameworkRecentFiles(dir.wstring() + L"/gone.zru");
  CZtApp::Get().AddToFrameworkRecentFiles(b);
  CZtApp::Get().AddToFrameworkRecentFiles(a);
  {
    RecentFileList list;
    ASSERT_EQ(list.GetSize(), 2u);
  }
  CZtApp::Get().SetPendingRecentFilePath(b);
  CZtApp::Get().AddToRecentFileList(a);
  EXPECT_TRUE(CZtApp::Get().GetPendingRecentFilePath().empty());
  RecentFileList list;
  EXPECT_EQ(list.GetAt(0).Path, b);
}

}  // namespace
