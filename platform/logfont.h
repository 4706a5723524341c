// The description of a font in the shape the system's files and texts use
// (the Windows LOGFONTW record). There is no font engine on this platform: a
// font is its description, and "creating" a font cannot fail.
#pragma once

#include <cstdint>

inline constexpr int kLogFontFaceSize = 32;  // 31 characters and the terminating zero

struct LOGFONTW {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  wchar_t lfFaceName[kLogFontFaceSize] = {0};
};

inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_BOLD = 700;
