// The custom view profile: an installation's list of HTML views, kept in
// "customview_profile.json" under the common application-data folder, that
// every document's HTML-view styles follow.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTBProject;
class CZTObject;
class CZTSynchroChangeSet;

struct CustomViewProfileEntry {
  std::wstring url;
  int32_t id = 0;
  float displayOrder = 0.0f;
  std::wstring name;
};

// The valid entries of the profile file, sorted by display order; false
// (entries empty) when the file cannot be read or has not the profile's
// shape. Entries with a missing or mistyped member are left out.
bool ReadCustomViewProfile(const std::filesystem::path& file,
                           std::vector<CustomViewProfileEntry>& entries);

// The HTML-view styles of the open document's current views, as the GUI
// layer offers them; a style is a window settings object whose HTML view
// settings carry the view's id, display order and URL.
class IZTBHtmlViewStyles {
 public:
  virtual ~IZTBHtmlViewStyles() = default;
  virtual int32_t GetStyleCount() = 0;
  virtual CZTObject* GetStyleAt(int32_t index) = 0;
  virtual bool RemoveStyleAt(int32_t index, CZTSynchroChangeSet* changeSet) = 0;
  // A new style made from the container's template (chosen before any
  // removal); null without one.
  virtual CZTObject* AddStyleFromTemplate(InternedString code, CZTSynchroChangeSet* changeSet) = 0;
  virtual CZTObject* GetViewProps(CZTObject* style) = 0;
  virtual void SetCaption(CZTObject* style, InternedString caption) = 0;
};

// Installed by the GUI layer; answers null without an open workspace,
// views object or HTML-view style container. Nothing installed: null.
using HtmlViewStylesLookup = IZTBHtmlViewStyles* (*)(CZTBProject* project);
void SetHtmlViewStylesLookup(HtmlViewStylesLookup lookup);
IZTBHtmlViewStyles* GetHtmlViewStyles(CZTBProject* project);
