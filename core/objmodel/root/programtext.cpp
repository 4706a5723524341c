#include "core/objmodel/root/programtext.h"

#include <atomic>

#include "core/objmodel/root/programversion.h"

namespace {
std::atomic<ProgramNameAndVersionSource> g_programTextSource{nullptr};
}  // namespace

std::wstring FormatProgramNameAndVersion() {
  const int32_t parts[4] = {kProgramVersionMajor, kProgramVersionMinor, kProgramVersionRevision,
                            kProgramVersionBuild};
  std::wstring text = kProgramProductName;
  text += L' ';
  for (int i = 0; i < 4; ++i) {
    if (i > 0) text += L'.';
    text += std::to_wstring(parts[i]);
  }
  text += L' ';
  return text;
}

void SetProgramNameAndVersionSource(ProgramNameAndVersionSource source) { g_programTextSource = source; }

std::wstring GetInstalledProgramNameAndVersion() {
  const ProgramNameAndVersionSource source = g_programTextSource;
  return source ? source() : FormatProgramNameAndVersion();
}
