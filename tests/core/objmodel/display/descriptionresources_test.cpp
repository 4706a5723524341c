// The description resource of a language: read in its code page and applied;
// missing, it is reported and changes nothing; under an archive it is not read.
#include "core/objmodel/display/descriptionresources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "platform/codepage.h"
#include "platform/resources.h"
#include "tests/support/recordingui.h"
#include "../rootfixture.h"

namespace fs = std::filesystem;

namespace {

class DescriptionResources : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"DisplayString", kDisplayString, kValueTypeSymbol, true, false);
    dir = fs::temp_directory_path() / ("zt-txt-" + std::to_string(::getpid()));
    fs::create_directories(dir / "TXT");
    ui = std::make_shared<RecordingUI>();
    zt::SetUserInterface(ui);
  }
  void TearDown() override {
    zt::SetUserInterface(nullptr);
    zt::SetResourcesDirOverride({});
    SetLanguageArchiveActiveQuery(nullptr);
    fs::remove_all(dir);
    RootFixture::TearDown();
  }
  // A resource folder holding only the Japanese description table.
  void WriteDescription(const std::wstring& text) {
    std::string bytes;
    zt::WideToMultiByte(932, text, bytes);
    std::ofstream(dir / "TXT" / "391.txt", std::ios::binary) << bytes;
    std::ofstream(dir / "resources.txt") << "TXT\t391\t0x0411\tTXT/391.txt\n";
    zt::SetResourcesDirOverride(dir);
  }

  fs::path dir;
  std::shared_ptr<RecordingUI> ui;
};

TEST_F(DescriptionResources, TheTableIsReadInItsCodePageAndRestoresTheThreadsOwn) {
  WriteDescription(L"1\tProject\t\t計画\tdesc\r\n-1\r\n");
  const uint32_t before = zt::GetThreadAnsiCodePage();
  LoadDescriptionResource(0x0411);
  EXPECT_STREQ(GetClassDisplayName(kZTBProject, 1), L"計画");
  EXPECT_EQ(zt::GetThreadAnsiCodePage(), before);
  // The style-name and possible-solution resources are missing here.
  ASSERT_EQ(ui->boxes.size(), 2u);
  EXPECT_EQ(ui->boxes[0], L"Could not load resource: StyleNames.txt");
}

TEST_F(DescriptionResources, AMissingTableIsReportedAndAnArchiveSkipsTheResources) {
  std::ofstream(dir / "resources.txt") << "\n";
  zt::SetResourcesDirOverride(dir);
  LoadDescriptionResource(0x0411);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0], L"Could not load resource: description.txt");

  SetLanguageArchiveActiveQuery([] { return true; });
  LoadDescriptionResource(0x0411);
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(LanguageAnsiCodePage(0x0411), 932u);
  EXPECT_EQ(LanguageAnsiCodePage(0x0409), 1252u);
}

}  // namespace
