#include "platform/appdatafolder.h"

#include <cstdlib>

namespace zt {

std::filesystem::path GetCommonAppDataFolder() {
  if (const char* dir = std::getenv("ZENTRAK_COMMON_APPDATA_DIR"); dir != nullptr && *dir != '\0')
    return dir;
  return "/var/lib/zentrak";
}

}  // namespace zt
