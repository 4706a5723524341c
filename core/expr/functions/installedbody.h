// Bodies of built-in functions that read objects of a higher layer
// (resources, works, the scheduling load sums). Their catalogue rows,
// numbers and kinds stay with the expression language; the layer that owns
// the objects installs the body at start-up. Until it does, a call answers
// -1, the interpreter's "invalid value", like a PENDING body.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

template <class Tag, class Result, class... Args>
class CZTInstalledInCodeBody {
 public:
  using Body = int32_t (*)(Result&, Args...);

  // The body, or the failed call while none is installed.
  static int32_t Invoke(Result& out, Args... args) {
    const Body body = body_.load(std::memory_order_acquire);
    return body ? body(out, std::move(args)...) : -1;
  }
  // Installed before expressions are evaluated on several threads; a null
  // body takes the installed one away again.
  static void Install(Body body) { body_.store(body, std::memory_order_release); }
  // The installed body, or null.
  static Body Installed() { return body_.load(std::memory_order_acquire); }

 private:
  static inline std::atomic<Body> body_{nullptr};
};
