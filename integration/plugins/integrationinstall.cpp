#include "integration/plugins/integrationinstall.h"

#include <mutex>

#include "integration/plugins/pluginaddinservices.h"

void InstallIntegrationLayer() {
  static std::once_flag once;
  std::call_once(once, [] { InstallPlugInAddInServices(); });
}
