#include "integration/plugins/integrationinstall.h"

#include <mutex>

void InstallIntegrationLayer() {
  static std::once_flag once;
  std::call_once(once, [] {});
}
