#include "core/objmodel/addins/addinservices.h"

#include <atomic>

namespace {
std::atomic<IZTAddInServices*> g_services{nullptr};
}  // namespace

void SetAddInServices(IZTAddInServices* services) { g_services = services; }

IZTAddInServices* GetAddInServices() { return g_services; }

AddInMessagePumpPause::AddInMessagePumpPause(IZTAddInServices& services)
    : services_(services), saved_(services.IsPumpingMessagesInComCalls()) {
  services_.SetPumpMessagesInComCalls(false);
}

AddInMessagePumpPause::~AddInMessagePumpPause() { services_.SetPumpMessagesInComCalls(saved_); }
