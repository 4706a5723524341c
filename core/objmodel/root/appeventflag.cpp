#include "core/objmodel/root/appeventflag.h"

#include <atomic>

namespace {
// Set while the application runs normally.
std::atomic<bool> g_eventFlag{true};
std::atomic<bool> g_inPlugInCall{false};
std::atomic<bool> g_nestedPlugInEvent{false};
}  // namespace

bool GetAppEventFlag() { return g_eventFlag.load(); }
void SetAppEventFlag(bool on) { g_eventFlag.store(on); }
bool IsInPlugInCall() { return g_inPlugInCall.load(); }
void SetInPlugInCall(bool on) { g_inPlugInCall.store(on); }
bool IsNestedPlugInEvent() { return g_nestedPlugInEvent.load(); }
void SetNestedPlugInEvent(bool on) { g_nestedPlugInEvent.store(on); }
