#include "app/application/versiontext.h"

#include "app/application/silentmode.h"
#include "core/objmodel/root/programtext.h"
#include "core/objmodel/root/programversion.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {
constexpr uint32_t kText_SilentModeMarker = 104;
}  // namespace

const wchar_t* GetProductName() { return kProgramProductName; }

void GetProgramVersion(int32_t (&parts)[4]) {
  parts[0] = kProgramVersionMajor;
  parts[1] = kProgramVersionMinor;
  parts[2] = kProgramVersionRevision;
  parts[3] = kProgramVersionBuild;
}

std::wstring GetSilentModeMarker() {
  if (!zt::IsSilentMode() || !IsSilentMarkerShown()) return {};
  return zt::LoadLangString(kText_SilentModeMarker);
}

std::wstring GetProgramNameAndVersionText() {
  return FormatProgramNameAndVersion() + GetSilentModeMarker();
}
