// The drawing surface that display routines measure text on and draw to (the
// Windows device context, as far as the model uses it). There is no window
// system on this platform: the desktop layer, or a test, implements it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/logfont.h"

namespace zt {

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;
};

// The metrics of the selected font that measuring needs, in device units.
struct TextMetrics {
  int32_t tmHeight = 0;
  int32_t tmAveCharWidth = 0;
  int32_t tmExternalLeading = 0;
};

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;

  // Makes `font` the font that text is measured and drawn with; returns the
  // font that was selected before, so that it can be put back.
  virtual LOGFONTW SelectFont(const LOGFONTW& font) = 0;
  virtual TextMetrics GetTextMetrics() const = 0;
  // Width and height of one line of text, tabs expanded at the default stops.
  virtual Size GetTabbedTextExtent(std::wstring_view line) const = 0;
  // Inverts the colours of the rectangle (right and bottom edges excluded).
  virtual void InvertRect(const Rect& rect) = 0;
};

// Selects a font for the life of the object and puts the previous one back.
class ScopedFontSelection {
 public:
  ScopedFontSelection(DeviceContext& dc, const LOGFONTW& font) : dc_(dc), previous_(dc.SelectFont(font)) {}
  ~ScopedFontSelection() { dc_.SelectFont(previous_); }
  ScopedFontSelection(const ScopedFontSelection&) = delete;
  ScopedFontSelection& operator=(const ScopedFontSelection&) = delete;

 private:
  DeviceContext& dc_;
  LOGFONTW previous_;
};

}  // namespace zt
