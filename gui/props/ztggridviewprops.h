// The settings object of a grid view (class 70, the abstract base of the
// table-like views' settings; never made by the factory on its own).
#pragma once

#include <cstdint>
#include <typeinfo>

#include "gui/props/ztgwindowprops.h"

class CZTGGridViewProps : public CZTGProperties {
 public:
  static constexpr int32_t kClassNumber = 70;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

 protected:
  explicit CZTGGridViewProps(const wchar_t* code, int32_t classNumber = kClassNumber)
      : CZTGProperties(code, classNumber) {}
};
