// The custom view profile: which entries a file gives and how the HTML-view
// styles follow them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "business/project/customviewprofile.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

namespace fs = std::filesystem;

// Styles held in memory: each a window settings object with one HTML view
// settings child.
class FakeHtmlViewStyles : public IZTBHtmlViewStyles {
 public:
  int32_t GetStyleCount() override { return static_cast<int32_t>(styles.size()); }
  CZTObject* GetStyleAt(int32_t i) override { return styles[static_cast<size_t>(i)].get(); }
  bool RemoveStyleAt(int32_t i, CZTSynchroChangeSet*) override {
    styles.erase(styles.begin() + i);
    return true;
  }
  CZTObject* AddStyleFromTemplate(InternedString code, CZTSynchroChangeSet*) override {
    return Add(code, false);
  }
  CZTObject* GetViewProps(CZTObject* style) override { return style->GetChildAt(1); }
  void SetCaption(CZTObject* style, InternedString caption) override {
    style->PutPropertyValue(kCaption, CZTValue(caption), 1);
  }
  CZTObject* Add(const wchar_t* code, bool fromProfile, int32_t id = -1) {
    auto style = std::make_unique<CZTObject>(code, 0);
    auto* props = new CZTObject(L"Html", 0);
    CZTObject::LinkChild(style.get(), props);
    if (id >= 0) props->PutPropertyValue(4525, CZTValue(id), 1);
    if (fromProfile) style->SetSystemObject(true);
    styles.push_back(std::move(style));
    return styles.back().get();
  }
  int32_t IdOf(size_t i) {
    CZTValue v;
    return styles[i]->GetChildAt(1)->GetPropertyValue(4525, v, 1) ? v.GetInt4() : -1;
  }
  static constexpr uint32_t kCaption = 60000;
  std::vector<std::unique_ptr<CZTObject>> styles;
};

FakeHtmlViewStyles* g_styles = nullptr;

class CustomViewProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    folder_ = fs::temp_directory_path() / ("zt_profile_" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "CustomView" / "jp");
    setenv("ZENTRAK_COMMON_APPDATA_DIR", folder_.c_str(), 1);
    g_styles = &styles_;
    SetHtmlViewStylesLookup([](CZTBProject*) -> IZTBHtmlViewStyles* { return g_styles; });
  }
  void TearDown() override {
    SetHtmlViewStylesLookup(nullptr);
    g_styles = nullptr;
    unsetenv("ZENTRAK_COMMON_APPDATA_DIR");
    fs::remove_all(folder_);
    DestroyRootObject();
  }
  fs::path Write(const std::string& json) {
    const fs::path file = folder_ / "CustomView" / "jp" / "customview_profile.json";
    std::ofstream(file, std::ios::binary) << json;
    return file;
  }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
  fs::path folder_;
  FakeHtmlViewStyles styles_;
};

TEST_F(CustomViewProfileTest, OnlyEntriesWithAllFourMembersOfTheirTypesCount) {
  const fs::path file = Write(R"({"profile": [
      {"FileDir": "b/index.html", "ID": 2, "DispOrder": 2.0, "Name": "\u0042"},
      {"FileDir": "x", "ID": 3, "DispOrder": 2, "Name": "int order"},
      {"FileDir": "x", "ID": 4.0, "DispOrder": 1.0, "Name": "real id"},
      {"FileDir": "x", "ID": 5, "Name": "no order"},
      7,
      {"FileDir": "docs/index.html", "ID": 1, "DispOrder": 0.5, "Name": "Views", "Extra": true}]})");
  std::vector<CustomViewProfileEntry> entries;
  ASSERT_TRUE(ReadCustomViewProfile(file, entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 1);  // sorted by display order
  EXPECT_EQ(entries[0].url, (file.parent_path() / "docs/index.html").wstring());
  EXPECT_EQ(entries[0].name, L"Views");
  EXPECT_FLOAT_EQ(entries[1].displayOrder, 2.0f);
}

TEST_F(CustomViewProfileTest, BrokenFilesChangeNothing) {
  styles_.Add(L"Mine", true, 9);
  for (const char* text : {"", "{", "[]", "{\"profile\": 3}", "{\"other\": []}", "\xff\xfe garbage"}) {
    Write(text);
    project_->LoadCustomViewProfile();
    ASSERT_EQ(styles_.styles.size(), 1u) << text;
  }
  fs::remove(folder_ / "CustomView" / "jp" / "customview_profile.json");
  project_->LoadCustomViewProfile();
  EXPECT_EQ(styles_.styles.size(), 1u);
}

TEST_F(CustomViewProfileTest, StylesFollowTheProfileAndUserStylesStay) {
  styles_.Add(L"User style", false, 1);
  styles_.Add(L"Old", true, 8);  // no longer listed
  styles_.Add(L"Kept", true, 1);
  Write(R"({"profile": [
      {"FileDir": "a.html", "ID": 1, "DispOrder": 3.0, "Name": "Later"},
      {"FileDir": "n.html", "ID": 2, "DispOrder": 1.0, "Name": "New"},
      {"FileDir": "a.html", "ID": 1, "DispOrder": 2.0, "Name": "Earlier"}]})");
  project_->LoadCustomViewProfile();
  ASSERT_EQ(styles_.styles.size(), 3u);
  EXPECT_STREQ(styles_.styles[0]->GetCode(), L"User style");
  EXPECT_FALSE(styles_.styles[0]->IsSystemObject());
  // Both entries of id 1 updated the same style; the larger order came last.
  EXPECT_STREQ(styles_.styles[1]->GetCode(), L"Later");
  EXPECT_EQ(styles_.IdOf(1), 1);
  EXPECT_STREQ(styles_.styles[2]->GetCode(), L"New");
  EXPECT_TRUE(styles_.styles[2]->IsSystemObject());
  CZTValue url;
  ASSERT_TRUE(styles_.styles[2]->GetChildAt(1)->GetPropertyValue(1985, url, 1));
  EXPECT_EQ(fs::path(url.GetSymbol()), folder_ / "CustomView" / "jp" / "n.html");

  // A second run leaves the same styles; an empty profile removes the
  // profile's styles only.
  project_->LoadCustomViewProfile();
  EXPECT_EQ(styles_.styles.size(), 3u);
  Write(R"({"profile": []})");
  project_->LoadCustomViewProfile();
  ASSERT_EQ(styles_.styles.size(), 1u);
  EXPECT_STREQ(styles_.styles[0]->GetCode(), L"User style");
}

}  // namespace
