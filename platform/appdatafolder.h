// The program's folder in the machine-wide application data, where an
// installation puts files every user shares (custom view profiles, ...).
#pragma once

#include <filesystem>

namespace zt {

// $ZENTRAK_COMMON_APPDATA_DIR when set (tests name their own folder), else
// /var/lib/zentrak. Only read here: the installation makes it.
std::filesystem::path GetCommonAppDataFolder();

}  // namespace zt
