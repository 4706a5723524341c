#include "app/startup/appinstall.h"

#include <mutex>

#include "app/application/languageactivation.h"
#include "app/application/versiontext.h"
#include "app/application/ztapp.h"
#include "business/project/guisettingsfeaturedefs.h"
#include "core/objmodel/archive/newerfilecheck.h"
#include "core/objmodel/display/descriptionresources.h"
#include "core/objmodel/root/programtext.h"

namespace {

// A developer reopening a document need not be told each time that a newer
// version wrote it.
bool IsDeveloperReopening() {
  return CZtApp::Get().GetReopening() == 1 && CZtApp::HasDevModeKey();
}

}  // namespace

void InstallAppLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    SetProgramNameAndVersionSource(&GetProgramNameAndVersionText);
    SetQuietNewerFileReopenCheck(&IsDeveloperReopening);
    SetLanguageArchiveCodePagesSource(&LanguageArchiveCodePages);
    SetLanguageArchiveActiveQuery([] { return GetLanguageResourceSettings().archiveActive; });
  });
}
