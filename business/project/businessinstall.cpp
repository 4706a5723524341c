#include "business/project/businessinstall.h"

#include <mutex>

#include "business/project/businessclassregistration.h"

void InstallBusinessLayer() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterBusinessObjectClasses(); });
}
