#include "app/application/versiontext.h"

#include "app/application/silentmode.h"
#include "core/objmodel/root/programversion.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {
constexpr uint32_t kText_SilentModeMarker = 104;
}  // namespace

const wchar_t* GetProductName() { return L"Zentrak"; }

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
  int32_t parts[4];
  GetProgramVersion(parts);
  std::wstring text = GetProductName();
  text += L' ';
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += L'.';
    text += std::to_wstring(parts[i]);
  }
  text += L' ';
  text += GetSilentModeMarker();
  return text;
}
