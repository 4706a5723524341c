#include "platform/messagequeue.h"

#include <utility>

namespace zt {

void MessageQueue::Post(Message message) {
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.push_back(std::move(message));
}

bool MessageQueue::Peek(Message* message, bool remove) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (messages_.empty())
    return false;
  if (remove) {
    if (message)
      *message = std::move(messages_.front());
    messages_.pop_front();
  } else if (message) {
    *message = messages_.front();
  }
  return true;
}

namespace {
thread_local ThreadMessagePump* currentPump = nullptr;
}  // namespace

MessageQueue& CurrentThreadMessageQueue() {
  thread_local MessageQueue queue;
  return queue;
}

bool PeekMessage(Message* message, bool remove) { return CurrentThreadMessageQueue().Peek(message, remove); }

void TranslateMessage(const Message&) {}

void DispatchMessage(const Message& message) {
  if (message.handler)
    message.handler(message);
}

ThreadMessagePump* SetCurrentThreadMessagePump(ThreadMessagePump* pump) {
  return std::exchange(currentPump, pump);
}

ThreadMessagePump* GetCurrentThreadMessagePump() { return currentPump; }

}  // namespace zt
