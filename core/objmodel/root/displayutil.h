// Small display tasks shared by the views: the size of a block of text, an
// inverted (self-erasing) frame, and letting waiting messages through during
// a long task.
#pragma once

#include <cstdint>
#include <string>

#include "platform/devicecontext.h"

class CZTFont;

// Width of the widest line and the sum of the line heights of `text` split at
// line feeds, measured with `font` when given (the previous font is put back).
// No device context gives 0 x 0; a text with nothing to measure gives one
// average character by one line.
zt::Size MeasureTextBlock(zt::DeviceContext* dc, const std::wstring& text, const CZTFont* font);

// Inverts a frame `width` wide just inside the rectangle (corners in any
// order). Drawing the same frame again restores what was there.
void DrawInvertedFrame(zt::DeviceContext* dc, const zt::Rect& rect, int32_t width);

// Handles every message waiting in the calling thread's queue, through the
// thread's pump object when it has one, and returns when none waits.
void PumpMessages();
