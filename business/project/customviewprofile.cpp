#include "business/project/customviewprofile.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/jsonvalue.h"
#include "platform/appdatafolder.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"

namespace {

constexpr uint32_t kHtmlViewPropsID = 4525;
constexpr uint32_t kHtmlViewPropsDisplayOrder = 4529;
constexpr uint32_t kHtmlViewPropsURL = 1985;
constexpr uint32_t kLanguageFolderTextID = 39011;

std::atomic<HtmlViewStylesLookup> InstalledHtmlViewStyles{nullptr};

CZTSynchroChangeSet* ProfileChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

bool StyleIsFromProfile(CZTObject* style) { return style != nullptr && style->IsSystemObject(); }

// The view id of a style's HTML view settings; false without one.
bool StyleViewID(IZTBHtmlViewStyles& styles, CZTObject* style, int32_t& id) {
  CZTObject* props = styles.GetViewProps(style);
  CZTValue value;
  if (props == nullptr || !props->GetPropertyValue(kHtmlViewPropsID, value, 1)) return false;
  id = value.GetInt4();
  return true;
}

void ApplyProfileEntries(IZTBHtmlViewStyles& styles,
                         const std::vector<CustomViewProfileEntry>& entries) {
  CZTSynchroChangeSet* changeSet = ProfileChangeSet();
  for (int32_t i = styles.GetStyleCount() - 1; i >= 0; --i) {
    CZTObject* style = styles.GetStyleAt(i);
    if (!StyleIsFromProfile(style)) continue;
    int32_t id = 0;
    const bool hasID = StyleViewID(styles, style, id);
    const bool listed = hasID && std::any_of(entries.begin(), entries.end(),
                                             [id](const auto& e) { return e.id == id; });
    if (!listed) styles.RemoveStyleAt(i, changeSet);
  }
  auto& pool = CZTStringPool::Instance();
  for (const CustomViewProfileEntry& entry : entries) {
    InternedString name = pool.Intern(entry.name.c_str());
    InternedString url = pool.Intern(entry.url.c_str());
    CZTObject* style = nullptr;
    for (int32_t i = styles.GetStyleCount() - 1; i >= 0 && style == nullptr; --i) {
      CZTObject* candidate = styles.GetStyleAt(i);
      int32_t id = 0;
      if (StyleIsFromProfile(candidate) && StyleViewID(styles, candidate, id) && id == entry.id)
        style = candidate;
    }
    if (style != nullptr)
      style->SetInternedCode(name);
    else
      style = styles.AddStyleFromTemplate(name, changeSet);
    if (style == nullptr) continue;  // no template: the entry cannot be shown
    if (CZTObject* props = styles.GetViewProps(style)) {
      props->PutPropertyValue(kHtmlViewPropsURL, CZTValue(url), 1);
      props->PutPropertyValue(kHtmlViewPropsID, CZTValue(entry.id), 1);
      props->PutPropertyValue(kHtmlViewPropsDisplayOrder,
                              CZTValue(static_cast<double>(entry.displayOrder)), 1);
    }
    styles.SetCaption(style, name);
    style->SetSystemObject(true);
  }
}

}  // namespace

bool ReadCustomViewProfile(const std::filesystem::path& file,
                           std::vector<CustomViewProfileEntry>& entries) {
  entries.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  JsonParseResult parsed = JsonValue::Parse(in);
  if (!parsed.ok || !parsed.value.IsObject() || !parsed.value.Has("profile") ||
      !parsed.value.Get("profile").IsArray())
    return false;
  const std::map<std::string, int32_t> shape = {{"FileDir", kJsonType_String},
                                                {"ID", kJsonType_Integer},
                                                {"DispOrder", kJsonType_Real},
                                                {"Name", kJsonType_String}};
  const std::filesystem::path folder = file.parent_path();
  for (const JsonValue& element : parsed.value.Get("profile").AsArray()) {
    if (!element.HasMembersOfTypes(shape)) continue;
    CustomViewProfileEntry entry;
    entry.url = (folder / std::filesystem::path(zt::Utf8ToWide(element.Get("FileDir").AsString())))
                    .wstring();
    entry.id = static_cast<int32_t>(element.Get("ID").AsInteger());
    entry.displayOrder = static_cast<float>(element.Get("DispOrder").AsReal());
    entry.name = zt::Utf8ToWide(element.Get("Name").AsString());
    entries.push_back(std::move(entry));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.displayOrder < b.displayOrder;
  });
  return true;
}

void SetHtmlViewStylesLookup(HtmlViewStylesLookup lookup) { InstalledHtmlViewStyles = lookup; }

IZTBHtmlViewStyles* GetHtmlViewStyles(CZTBProject* project) {
  HtmlViewStylesLookup lookup = InstalledHtmlViewStyles.load();
  return lookup != nullptr ? lookup(project) : nullptr;
}

void CZTBProject::LoadCustomViewProfile() {
  const std::filesystem::path path = zt::GetCommonAppDataFolder() / "CustomView" /
                                     zt::LoadLangString(kLanguageFolderTextID) /
                                     "customview_profile.json";
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return;
  ApplyCustomViewProfile(path);
}

void CZTBProject::ApplyCustomViewProfile(const std::filesystem::path& path) {
  std::vector<CustomViewProfileEntry> entries;
  if (!ReadCustomViewProfile(path, entries)) return;
  IZTBHtmlViewStyles* styles = GetHtmlViewStyles(this);
  if (styles == nullptr) return;
  ApplyProfileEntries(*styles, entries);
}
