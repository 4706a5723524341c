#include "app/application/ztgmultidoctemplate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/objmodel/root/ztrootobject.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"
#include "tests/support/recordingui.h"

namespace fs = std::filesystem;

namespace {

class FakeOpener : public IZtDocumentOpener {
 public:
  CZtDoc* OpenProjectFile(const std::wstring& path) override {
    opened.push_back(path);
    return reinterpret_cast<CZtDoc*>(this);
  }
  bool ImportXmlFile(const std::wstring& path) override {
    imported.push_back(path);
    return true;
  }
  std::vector<std::wstring> opened;
  std::vector<std::wstring> imported;
};

class DocTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui = std::make_shared<RecordingUI>();
    previousUI = zt::SetUserInterface(ui);
    opener = std::make_shared<FakeOpener>();
    const char* base = std::getenv("ZENTRAK_CONFIG_DIR");
    dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
          ("doctemplate-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (GetRootObject()) DestroyRootObject();
    zt::SetUserInterface(previousUI);
    fs::remove_all(dir);
  }
  std::wstring File(const std::string& name, const std::string& content) {
    std::ofstream(dir / name) << content;
    return zt::Utf8ToWide((dir / name).string());
  }

  std::shared_ptr<RecordingUI> ui;
  std::shared_ptr<zt::UserInterface> previousUI;
  std::shared_ptr<FakeOpener> opener;
  fs::path dir;
};

TEST(DocTemplateExtensionTest, ExtensionIsTakenFromTheLastDotOfTheFileName) {
  for (const auto& [path, extension] : std::vector<std::pair<std::wstring, std::wstring>>{
           {L"C:\\a\\plan.XML", L".xml"}, {L"/a.b/plan", L""}, {L"/a/plan.v2.ZRU", L".zru"}, {L"plan.", L"."}})
    EXPECT_EQ(CZTGMultiDocTemplate::GetLowerExtension(path), extension) << path;
}

TEST_F(DocTemplateTest, WithAProjectOpenXmlIsImportedAndOtherFilesAreRefused) {
  ASSERT_NE(CreateRootObject(), nullptr);
  CZTGMultiDocTemplate docTemplate(opener);
  EXPECT_EQ(docTemplate.OpenDocumentFile(File("data.XML", "<a/>")), nullptr);
  EXPECT_EQ(opener->imported.size(), 1u);
  EXPECT_TRUE(ui->boxes.empty());

  EXPECT_EQ(docTemplate.OpenDocumentFile(File("other.zr4", "x")), nullptr);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0], zt::LoadLangString(CZTGMultiDocTemplate::kMsgOneProjectPerProcess));
  EXPECT_TRUE(opener->opened.empty());
}

TEST_F(DocTemplateTest, WithoutAProjectFilesOpenByExtension) {
  CZTGMultiDocTemplate docTemplate(opener);
  const std::wstring xml = File("data.xml", "<a/>");
  const std::wstring copy = File("data.zru", "x");
  EXPECT_NE(docTemplate.OpenDocumentFile(xml), nullptr);  // handed on like any file
  EXPECT_NE(docTemplate.OpenDocumentFile(copy), nullptr);  // a working copy opens as a plain file
  EXPECT_EQ(opener->opened, (std::vector<std::wstring>{xml, copy}));

  EXPECT_EQ(docTemplate.OpenDocumentFile(File("empty.zr3", "")), nullptr);  // nothing, silently
  EXPECT_TRUE(ui->boxes.empty());

  EXPECT_EQ(docTemplate.OpenDocumentFile(File("server.zdw", "x")), nullptr);
  ASSERT_EQ(ui->boxes.size(), 1u);  // refused with a reason, never silently
  EXPECT_NE(ui->boxes[0].find(L"data-server"), std::wstring::npos);
  EXPECT_EQ(opener->opened.size(), 2u);
}

}  // namespace
