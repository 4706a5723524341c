#include "core/objmodel/root/displayutil.h"

#include "core/objmodel/values/fontvalue.h"
#include "core/objmodel/values/textutil.h"
#include "platform/messagequeue.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

zt::Size MeasureTextBlock(zt::DeviceContext* dc, const std::wstring& text, const CZTFont* font)
{
    if (!dc)
        return {};

    std::vector<std::wstring> lines;
    SplitText(text, L"\n", lines, false);

    std::optional<zt::ScopedFontSelection> selection;
    if (font)
        selection.emplace(*dc, font->GetLogFont());
    const zt::TextMetrics metrics = dc->GetTextMetrics();
    const int64_t lineHeight = int64_t{metrics.tmHeight} + metrics.tmExternalLeading;

    // 64-bit sums: a long text must not wrap the height round.
    int64_t width = 0;
    int64_t height = 0;
    for (const std::wstring& line : lines) {
        if (line.empty()) {
            width = std::max<int64_t>(width, 1);
            height += lineHeight;
            continue;
        }
        const zt::Size extent = dc->GetTabbedTextExtent(line);
        width = std::max<int64_t>(width, extent.cx);
        height += extent.cy;
    }
    if (lines.empty() || (width == 0 && height == 0))
        return {metrics.tmAveCharWidth, ClampToInt32(lineHeight)};
    return {ClampToInt32(width), ClampToInt32(height)};
}

void DrawInvertedFrame(zt::DeviceContext* dc, const zt::Rect& rect, int32_t width)
{
    if (!dc || width <= 0)
        return;
    const int64_t left = std::min(rect.left, rect.right);
    const int64_t right = std::max(rect.left, rect.right);
    const int64_t top = std::min(rect.top, rect.bottom);
    const int64_t bottom = std::max(rect.top, rect.bottom);
    if (left == right || top == bottom)
        return;

    // Strips stay inside the rectangle and never overlap: where a frame is
    // wider than half the rectangle, inverting a part twice would erase it,
    // so the frame then covers the rectangle once and no side strip is left.
    const int64_t innerTop = std::min(top + width, bottom);
    const int64_t innerBottom = std::max(bottom - width, innerTop);
    const int64_t innerLeft = std::min(left + width, right);
    const int64_t innerRight = std::max(right - width, innerLeft);
    const auto invert = [dc](int64_t l, int64_t t, int64_t r, int64_t b) {
        if (l < r && t < b)
            dc->InvertRect({static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
                            static_cast<int32_t>(b)});
    };
    invert(left, top, right, innerTop);
    invert(left, innerBottom, right, bottom);
    invert(left, innerTop, innerLeft, innerBottom);
    invert(innerRight, innerTop, right, innerBottom);
}

void PumpMessages()
{
    if (zt::ThreadMessagePump* pump = zt::GetCurrentThreadMessagePump()) {
        while (zt::PeekMessage(nullptr, false)) {
            if (!pump->PumpMessage())
                break;
        }
        return;
    }
    zt::Message message;
    while (zt::PeekMessage(&message, true)) {
        zt::TranslateMessage(message);
        zt::DispatchMessage(message);
    }
}
