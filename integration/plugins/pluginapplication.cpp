#include "integration/plugins/pluginapplication.h"

#include <atomic>
#include <string>
#include <utility>

#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/userinterface.h"

namespace {

constexpr int32_t kMsgPlugInEntryMissing = 12351;
constexpr int32_t kMsgPlugInEntryMissingNoProject = 12353;
constexpr int32_t kMsgPlugInError = 12343;

zt::PlugInManagerPtr g_manager;
std::atomic<bool> g_addInNotificationsOn{true};
std::atomic<bool> g_pumpMessagesInComCalls{true};

}  // namespace

zt::PlugInManager* GetPlugInManager() { return g_manager.get(); }

void SetPlugInManager(zt::PlugInManagerPtr manager) { g_manager = std::move(manager); }

bool AreAddInNotificationsOn() { return g_addInNotificationsOn.load(); }
void SetAddInNotificationsOn(bool on) { g_addInNotificationsOn.store(on); }

bool IsPumpingMessagesInComCalls() { return g_pumpMessagesInComCalls.load(); }
void SetPumpMessagesInComCalls(bool on) { g_pumpMessagesInComCalls.store(on); }

PumpMessagesSuspended::PumpMessagesSuspended() : saved_(g_pumpMessagesInComCalls.exchange(false)) {}

PumpMessagesSuspended::~PumpMessagesSuspended() { g_pumpMessagesInComCalls.store(saved_); }

void ReportMissingPlugInEntries() {
  zt::PlugInManager* manager = GetPlugInManager();
  if (!manager) return;
  try {
    const int32_t count = manager->GetMissingEntryCount();
    if (count == 0) return;
    CZTRootObject* root = GetRootObject();
    const bool toProject = root && root->GetActiveProject();
    for (int32_t i = 1; i <= count; ++i) {
      const zt::PlugInManager::MissingEntryRecord entry = manager->GetMissingEntry(i);
      const std::vector<std::wstring> texts = {entry.key, entry.plugIn, entry.entryFunction,
                                               entry.progID, entry.path};
      if (toProject) {
        root->ReportMessage(kMsgPlugInEntryMissing, texts, nullptr, nullptr, false);
      } else {
        zt::GetUserInterface()->MessageBox(
            FormatLangMessage(kMsgPlugInEntryMissingNoProject, texts), L"Zentrak",
            MB_OK | MB_ICONEXCLAMATION);
      }
    }
    manager->ClearMissingEntries();
  } catch (const zt::PlugInError&) {
    // A manager that fails while reporting ends the report; the call it
    // belongs to goes on.
  }
}

void ReportPlugInErrors() {
  zt::PlugInManager* manager = GetPlugInManager();
  CZTRootObject* root = GetRootObject();
  if (!manager || !root || !root->GetActiveProject()) return;
  try {
    const int32_t count = manager->GetErrorCount();
    if (count == 0) return;
    for (int32_t i = 1; i <= count; ++i) {
      const zt::PlugInManager::ErrorRecord error = manager->GetError(i);
      root->ReportMessage(kMsgPlugInError,
                          {error.texts[0], error.texts[1], error.texts[2], error.texts[3]},
                          nullptr, nullptr, false);
    }
    manager->ClearErrors();
  } catch (const zt::PlugInError&) {
  }
}
