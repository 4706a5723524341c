#include "core/objmodel/root/displayutil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "core/objmodel/values/fontvalue.h"
#include "platform/messagequeue.h"

namespace {

// A device context that records what is done to it. A line is 7 units per
// character wide and 16 high; a selected font's height is its face's line
// height instead.
class RecordingDC : public zt::DeviceContext {
 public:
  LOGFONTW SelectFont(const LOGFONTW& font) override {
    LOGFONTW previous = selected;
    selected = font;
    selections.push_back(std::wstring(font.lfFaceName));
    return previous;
  }
  zt::TextMetrics GetTextMetrics() const override {
    metricsFace = selected.lfFaceName;
    return {selected.lfHeight != 0 ? selected.lfHeight : 16, 6, 2};
  }
  zt::Size GetTabbedTextExtent(std::wstring_view line) const override {
    measured.emplace_back(line);
    return {static_cast<int32_t>(7 * line.size()), selected.lfHeight != 0 ? selected.lfHeight : 16};
  }
  void InvertRect(const zt::Rect& rect) override { inverted.push_back(rect); }

  LOGFONTW selected{};
  std::vector<std::wstring> selections;
  mutable std::wstring metricsFace;
  mutable std::vector<std::wstring> measured;
  std::vector<zt::Rect> inverted;
};

LOGFONTW Face(const wchar_t* name, int32_t height) {
  LOGFONTW font{};
  std::wcsncpy(font.lfFaceName, name, kLogFontFaceSize - 1);
  font.lfHeight = height;
  return font;
}

TEST(MeasureTextBlock, WithoutDeviceContextIsEmpty) {
  const zt::Size size = MeasureTextBlock(nullptr, L"abc", nullptr);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
}

TEST(MeasureTextBlock, GivesTheWidestLineAndTheSumOfLineHeights) {
  const struct {
    const wchar_t* text;
    int32_t cx;
    int32_t cy;
  } cases[] = {
      {L"", 6, 18},              // nothing to measure: one average character, one line with leading
      {L"abc", 21, 16},          // one line: its extent
      {L"ab\nabcd\na", 28, 48},  // widest line, three line heights
      {L"ab\n\nabc", 21, 50},    // an empty line counts one line with leading
      {L"\n", 1, 36},            // two empty lines
  };
  for (const auto& c : cases) {
    RecordingDC dc;
    const zt::Size size = MeasureTextBlock(&dc, c.text, nullptr);
    EXPECT_EQ(size.cx, c.cx) << c.text;
    EXPECT_EQ(size.cy, c.cy) << c.text;
    for (const std::wstring& line : dc.measured)
      EXPECT_FALSE(line.empty()) << c.text;  // empty lines are never measured
    EXPECT_TRUE(dc.selections.empty());
  }
}

TEST(MeasureTextBlock, MeasuresWithTheGivenFontAndPutsThePreviousOneBack) {
  RecordingDC dc;
  dc.selected = Face(L"Previous", 0);
  const CZTFont font(Face(L"Gothic", 20));
  const zt::Size size = MeasureTextBlock(&dc, L"ab\n", &font);
  EXPECT_EQ(dc.metricsFace, L"Gothic");
  EXPECT_EQ(size.cx, 14);
  EXPECT_EQ(size.cy, 20 + 22);  // the line's extent, then an empty line with leading
  EXPECT_EQ(dc.selections, (std::vector<std::wstring>{L"Gothic", L"Previous"}));
  EXPECT_EQ(std::wstring(dc.selected.lfFaceName), L"Previous");
}

TEST(MeasureTextBlock, ZeroExtentsFallBackToOneCharacter) {
  class ZeroDC : public RecordingDC {
    zt::Size GetTabbedTextExtent(std::wstring_view) const override { return {}; }
  } dc;
  const zt::Size size = MeasureTextBlock(&dc, L"abc", nullptr);
  EXPECT_EQ(size.cx, 6);
  EXPECT_EQ(size.cy, 18);
}

bool SameRect(const zt::Rect& a, const zt::Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(DrawInvertedFrame, InvertsFourStripsInsideTheRectangle) {
  const std::vector<zt::Rect> expected = {
      {10, 20, 110, 23},   // top, full width
      {10, 77, 110, 80},   // bottom, full width
      {10, 23, 13, 77},    // left, between them
      {107, 23, 110, 77},  // right, between them
  };
  for (const zt::Rect& corners : {zt::Rect{10, 20, 110, 80}, zt::Rect{110, 80, 10, 20}, zt::Rect{110, 20, 10, 80}}) {
    RecordingDC dc;
    DrawInvertedFrame(&dc, corners, 3);
    ASSERT_EQ(dc.inverted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(SameRect(dc.inverted[i], expected[i])) << i;
  }
}

TEST(DrawInvertedFrame, DrawsNothingForAnEmptyRectangleOrFrame) {
  const struct {
    zt::Rect rect;
    int32_t width;
  } cases[] = {
      {{10, 20, 10, 80}, 3},   // no width
      {{10, 20, 110, 20}, 3},  // no height
      {{10, 20, 110, 80}, 0},
      {{10, 20, 110, 80}, -2},
  };
  for (const auto& c : cases) {
    RecordingDC dc;
    DrawInvertedFrame(&dc, c.rect, c.width);
    EXPECT_TRUE(dc.inverted.empty());
  }
  DrawInvertedFrame(nullptr, {0, 0, 10, 10}, 1);  // no device context: nothing, no crash
}

TEST(DrawInvertedFrame, KeepsAWideFrameInsideTheRectangle) {
  RecordingDC dc;
  DrawInvertedFrame(&dc, {0, 0, 10, 4}, 5);
  ASSERT_EQ(dc.inverted.size(), 1u);  // the whole rectangle, once: twice would erase it
  EXPECT_TRUE(SameRect(dc.inverted[0], {0, 0, 10, 4}));

  dc.inverted.clear();
  DrawInvertedFrame(&dc, {0, 0, 10, 9}, 4);  // one row left between top and bottom
  ASSERT_EQ(dc.inverted.size(), 4u);
  EXPECT_TRUE(SameRect(dc.inverted[0], {0, 0, 10, 4}));
  EXPECT_TRUE(SameRect(dc.inverted[1], {0, 5, 10, 9}));
  EXPECT_TRUE(SameRect(dc.inverted[2], {0, 4, 4, 5}));
  EXPECT_TRUE(SameRect(dc.inverted[3], {6, 4, 10, 5}));

  dc.inverted.clear();
  DrawInvertedFrame(&dc, {0, 0, 5, 20}, 3);  // too narrow for two side strips
  ASSERT_EQ(dc.inverted.size(), 4u);
  EXPECT_TRUE(SameRect(dc.inverted[2], {0, 3, 3, 17}));
  EXPECT_TRUE(SameRect(dc.inverted[3], {3, 3, 5, 17}));

  dc.inverted.clear();
  DrawInvertedFrame(&dc, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, INT32_MAX);
  for (const zt::Rect& strip : dc.inverted) {
    EXPECT_LT(strip.left, strip.right);
    EXPECT_LT(strip.top, strip.bottom);
  }
}

class PumpMessagesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    zt::SetCurrentThreadMessagePump(nullptr);
    while (zt::PeekMessage(nullptr, true)) {
    }
  }
  void Post(uint32_t id) {
    zt::Message message;
    message.message = id;
    message.handler = [this](const zt::Message& m) {
      handled.push_back(m.message);
      if (m.message == 1)
        Post(3);  // posted while handling: still handled by this pump
    };
    zt::CurrentThreadMessageQueue().Post(std::move(message));
  }
  std::vector<uint32_t> handled;
};

TEST_F(PumpMessagesTest, DispatchesEveryWaitingMessage) {
  PumpMessages();  // nothing waits: returns at once
  EXPECT_TRUE(handled.empty());
  Post(1);
  Post(2);
  PumpMessages();
  EXPECT_EQ(handled, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_FALSE(zt::PeekMessage(nullptr, false));
}

TEST_F(PumpMessagesTest, GoesThroughTheThreadsPumpWhenThereIsOne) {
  struct CountingPump : zt::ThreadMessagePump {
    bool PumpMessage() override {
      ++calls;
      zt::Message message;
      if (!zt::PeekMessage(&message, true))
        return false;
      zt::DispatchMessage(message);
      return true;
    }
    int calls = 0;
  } pump;
  zt::SetCurrentThreadMessagePump(&pump);
  Post(1);
  Post(2);
  PumpMessages();
  EXPECT_EQ(pump.calls, 3);
  EXPECT_EQ(handled, (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(PumpMessagesTest, StopsWhenThePumpSaysSo) {
  struct QuittingPump : zt::ThreadMessagePump {
    bool PumpMessage() override {
      ++calls;
      return false;
    }
    int calls = 0;
  } pump;
  zt::SetCurrentThreadMessagePump(&pump);
  Post(2);
  PumpMessages();
  EXPECT_EQ(pump.calls, 1);
  EXPECT_TRUE(handled.empty());
  EXPECT_TRUE(zt::PeekMessage(nullptr, false));  // left for the thread's own loop
}

}  // namespace
