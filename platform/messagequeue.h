// Posted messages of a thread and their dispatch (the Windows thread message
// queue, as far as the model uses it). A message carries its own handler in
// place of a target window. Each thread has one queue; other threads may post
// to it through a reference taken on the owning thread while it lives.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace zt {

struct Message {
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  // Called by DispatchMessage; a message without a handler is dropped there.
  std::function<void(const Message&)> handler;
};

class MessageQueue {
 public:
  void Post(Message message);
  // Copies the oldest waiting message to *message (when not null) and, with
  // `remove`, takes it off the queue. False when no message waits.
  bool Peek(Message* message, bool remove);

 private:
  mutable std::mutex mutex_;
  std::deque<Message> messages_;
};

// The calling thread's queue.
MessageQueue& CurrentThreadMessageQueue();

// Peeks at the calling thread's queue (see MessageQueue::Peek).
bool PeekMessage(Message* message, bool remove);
// No key messages exist on this platform, so there is nothing to translate.
void TranslateMessage(const Message& message);
// Calls the message's handler.
void DispatchMessage(const Message& message);

// The application framework's object for a thread, whose message pump takes
// and handles one message of the thread's queue.
class ThreadMessagePump {
 public:
  virtual ~ThreadMessagePump() = default;
  // Handles one waiting message; false when the thread is to stop pumping.
  virtual bool PumpMessage() = 0;
};

// The calling thread's pump object, null when the thread has none. The object
// must outlive its installation; returns the previous one.
ThreadMessagePump* SetCurrentThreadMessagePump(ThreadMessagePump* pump);
ThreadMessagePump* GetCurrentThreadMessagePump();

}  // namespace zt
