// A window-styles container (class 121): the saved window layouts of one
// style category, or of one class or chart kind inside it. Only what the
// property organisers and window settings read is here; creating, applying
// and arranging styles arrive with the style views.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTGWindowProps;

class CZTGWindowStyles : public CZTObject {
 public:
  static constexpr int32_t kClassNumber = 121;

  explicit CZTGWindowStyles(const wchar_t* code);
  CZTGWindowStyles(InternedString code, InternedCodeTag);
  // The styles are owned.
  ~CZTGWindowStyles() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // The id of the container inside its style category (a class id or a
  // chart kind); 0 when unset, as on category and root containers.
  int32_t GetCategoryID() const;
  int32_t GetStyleCount() const;
  // The window settings at the 0-based index, null when there are none.
  CZTGWindowProps* GetStyleAt(int32_t index) const;
  // The stored default unless it is marked deleted, else the first style
  // (the second for category id 8); null for an empty container.
  CZTGWindowProps* GetDefaultStyle() const;
};

// The styles container a window settings object offers (its organiser's
// category); null for any other object.
CZTObject* GetStylesOfWindowProps(CZTObject* context);
// Registers it as the reference container of the window-style properties
// (966, 4191); the desktop model's install step calls it once.
void InstallWindowStyleContainerFinders();
