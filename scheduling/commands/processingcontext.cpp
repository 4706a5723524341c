#include "scheduling/commands/processingcontext.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "core/objmodel/objects/ztobject.h"

namespace {

// Threads get small numbers in the order they first record something; the
// thread that loads the program (static initialisation) is the main thread.
std::atomic<uint32_t> g_nextThreadNumber{1};
const std::thread::id g_mainThread = std::this_thread::get_id();

uint32_t CurrentThreadNumber() {
  thread_local const uint32_t number = g_nextThreadNumber.fetch_add(1);
  return number;
}

bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

struct ProcessingContext {
  std::mutex lock;  // the workers write the map concurrently
  CZTObject* mainObject = nullptr;
  std::map<uint32_t, CZTObject*> workers;  // ordered: the report lists them by thread
  uint32_t exceptionThread = 0;
  uint32_t mainThreadNumber = 0;
  int32_t progressID = 0;
};

ProcessingContext& Context() {
  static auto* context = new ProcessingContext();
  return *context;
}

std::wstring Format(const wchar_t* format, const std::wstring& code, int32_t a, int32_t b) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, format, a, b);
  return std::wstring(L"\n") + code + buffer;
}

std::wstring CodeOf(const CZTObject* object) {
  return object && object->GetCode() ? std::wstring(object->GetCode()) : std::wstring();
}

}  // namespace

int32_t ThreadReportIdentity(uint32_t numericThreadID) {
  uint64_t hash = 14695981039346656037ull;
  for (int i = 0; i < 4; ++i) {
    hash ^= (numericThreadID >> (8 * i)) & 0xFFu;
    hash *= 1099511628211ull;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(hash));
}

void SetCurrentObjectForThread(CZTObject* object) {
  ProcessingContext& context = Context();
  std::lock_guard<std::mutex> guard(context.lock);
  if (OnMainThread()) {
    context.mainObject = object;
    context.mainThreadNumber = CurrentThreadNumber();
  } else {
    context.workers[CurrentThreadNumber()] = object;
  }
}

void RecordExceptionThread() {
  ProcessingContext& context = Context();
  std::lock_guard<std::mutex> guard(context.lock);
  context.exceptionThread = CurrentThreadNumber();
}

void SetProcessingProgressID(int32_t progressID) {
  ProcessingContext& context = Context();
  std::lock_guard<std::mutex> guard(context.lock);
  context.progressID = progressID;
}

std::wstring BuildExceptionReportText() {
  ProcessingContext& context = Context();
  std::lock_guard<std::mutex> guard(context.lock);
  std::wstring text;
  if (context.exceptionThread != 0) {
    wchar_t buffer[96];
    std::swprintf(buffer, 96, L"exceptionOccuredThreadID=%d\nprogressID=%d",
                  ThreadReportIdentity(context.exceptionThread), context.progressID);
    text += buffer;
  }
  for (const auto& [thread, object] : context.workers) {
    const bool failed = context.exceptionThread != 0 && thread == context.exceptionThread;
    text += Format(failed ? L"(Object ID=%d Exception Occured Thread ID=%d)"
                          : L"(Object ID=%d Thread ID=%d)",
                   CodeOf(object), object ? object->GetObjectID() : 0, ThreadReportIdentity(thread));
  }
  if (context.mainObject) {
    const bool failed =
        context.exceptionThread != 0 && context.exceptionThread == context.mainThreadNumber;
    wchar_t buffer[64];
    std::swprintf(buffer, 64, failed ? L"(Object ID=%d Exception Occured)" : L"(Object ID=%d)",
                  context.mainObject->GetObjectID());
    text += L"\n" + CodeOf(context.mainObject) + buffer;
  }
  return text;
}

void ClearProcessingContext() {
  ProcessingContext& context = Context();
  std::lock_guard<std::mutex> guard(context.lock);
  context.mainObject = nullptr;
  context.workers.clear();
  context.exceptionThread = 0;
  context.progressID = 0;
}
