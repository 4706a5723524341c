// The views object (class 42): the windows of one project, or the global
// ones, and the tree of window-style containers they choose styles from.
// This build holds only the style tree look-up; the windows themselves and
// the style builders join with the desktop's views.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "core/objmodel/ztobject.h"
#include "core/objmodel/ztstringpool.h"

class CZTGWindowStyles;

class CZTGViews : public CZTObject {
 public:
  static constexpr int32_t kClassNumber = 42;

  explicit CZTGViews(const wchar_t* code);
  CZTGViews(InternedString code, InternedCodeTag);
  // The style tree is owned.
  ~CZTGViews() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // The project these views belong to; null for the global views.
  CZTObject* GetProject() const;

  // The root container, made ("WindowStyles") and stored when missing;
  // null only when no container can be made.
  CZTGWindowStyles* GetWindowStylesRoot();
  // The category container (a root child named after the category). With
  // create, a missing one is made; null for a category without a name.
  CZTGWindowStyles* GetCategoryWindowStyles(int32_t category, bool create);
};

// The name of style category 1-12 ("TableView", "TimeChart", ...); null for
// any other number.
const wchar_t* GetWindowStyleCategoryName(int32_t category);
