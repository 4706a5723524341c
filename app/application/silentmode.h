// Silent operations: an operation that must show no message (an automation
// call, the save prompt) runs silent, without the silent-mode marker in the
// title, and restores both flags on every exit path.
#pragma once

#include <cstdint>

// The caller's copy of the two flags.
struct SilentModeRecord {
  uint8_t silent = 0;
  uint8_t marker = 0;
};

// Saves the silent flag and the marker flag into saved, then sets silent
// and hides the marker.
void EnterSilentMode(SilentModeRecord& saved);
// Puts both flags back as EnterSilentMode found them.
void RestoreSilentMode(const SilentModeRecord& saved);

// Whether a silent program shows the silent-mode marker; shown at start.
bool IsSilentMarkerShown();
