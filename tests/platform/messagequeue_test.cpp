#include "platform/messagequeue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

zt::Message Numbered(uint32_t id, std::vector<uint32_t>* handled = nullptr) {
  zt::Message message;
  message.message = id;
  message.wParam = id * 10;
  message.lParam = -static_cast<int64_t>(id);
  if (handled)
    message.handler = [handled](const zt::Message& m) { handled->push_back(m.message); };
  return message;
}

TEST(MessageQueue, PeeksInPostingOrderWithOrWithoutRemoving) {
  zt::MessageQueue queue;
  zt::Message out;
  EXPECT_FALSE(queue.Peek(&out, false));
  EXPECT_FALSE(queue.Peek(&out, true));

  queue.Post(Numbered(1));
  queue.Post(Numbered(2));
  ASSERT_TRUE(queue.Peek(&out, false));
  EXPECT_EQ(out.message, 1u);
  ASSERT_TRUE(queue.Peek(nullptr, false));  // looking again still finds the first
  ASSERT_TRUE(queue.Peek(&out, true));
  EXPECT_EQ(out.message, 1u);
  EXPECT_EQ(out.wParam, 10u);
  EXPECT_EQ(out.lParam, -1);
  ASSERT_TRUE(queue.Peek(nullptr, true));  // removes the second without a copy
  EXPECT_FALSE(queue.Peek(&out, false));
}

TEST(MessageQueue, DispatchCallsTheHandlerAndTranslateChangesNothing) {
  std::vector<uint32_t> handled;
  zt::Message message = Numbered(7, &handled);
  zt::TranslateMessage(message);
  EXPECT_TRUE(handled.empty());
  zt::DispatchMessage(message);
  EXPECT_EQ(handled, std::vector<uint32_t>{7});
  zt::DispatchMessage(Numbered(8));  // no handler: dropped
  EXPECT_EQ(handled, std::vector<uint32_t>{7});
}

TEST(MessageQueue, EachThreadHasItsOwnQueueAndPump) {
  struct NullPump : zt::ThreadMessagePump {
    bool PumpMessage() override { return false; }
  } pump;
  zt::MessageQueue& mine = zt::CurrentThreadMessageQueue();
  EXPECT_EQ(&mine, &zt::CurrentThreadMessageQueue());
  EXPECT_EQ(zt::SetCurrentThreadMessagePump(&pump), nullptr);

  // Another thread posts into this thread's queue, and sees neither it nor the pump as its own.
  bool otherHasOwnQueue = false;
  bool otherHasNoPump = false;
  std::thread other([&] {
    otherHasOwnQueue = &zt::CurrentThreadMessageQueue() != &mine;
    otherHasNoPump = zt::GetCurrentThreadMessagePump() == nullptr;
    mine.Post(Numbered(5));
  });
  other.join();
  EXPECT_TRUE(otherHasOwnQueue);
  EXPECT_TRUE(otherHasNoPump);

  zt::Message out;
  ASSERT_TRUE(zt::PeekMessage(&out, true));
  EXPECT_EQ(out.message, 5u);
  EXPECT_EQ(zt::SetCurrentThreadMessagePump(nullptr), &pump);
  EXPECT_EQ(zt::GetCurrentThreadMessagePump(), nullptr);
}

}  // namespace
