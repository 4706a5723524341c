#include "core/objmodel/root/ztusynchro.h"

#include <chrono>
#include <exception>

#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "core/objmodel/time/elapsedtime.h"

namespace {

CZTSynchroBatch* g_synchroBatch = nullptr;
CZTSynchroChangeSet* g_currentChangeSet = nullptr;

// The timing report of a broadcast: "[ %1 ] 終了" with the label
// "ブロードキャスト" and the time the observers took.
constexpr int32_t kMsgBroadcastTime = 14627;
constexpr uint32_t kTextBroadcast = 288;

uint32_t NowMilliseconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  const int64_t seconds = zt::UtcNowSeconds();
  return static_cast<uint32_t>(static_cast<uint64_t>(seconds * 1000 + ms % 1000));
}

}  // namespace

// ---------------------------------------------------------------------------
// CZTUSynchro

uint32_t CZTUSynchro::CountLinks(int32_t kind) const {
  uint32_t count = 0;
  for (const Link& link : links_)
    if (link.kind == kind) ++count;
  return count;
}

bool CZTUSynchro::IsLinkedTo(const IZTUSynchro* node) const {
  for (const Link& link : links_)
    if (link.partner == node) return true;
  return false;
}

bool CZTUSynchro::AddLink(IZTUSynchro* node, int32_t kind) {
  links_.push_back(Link{node, kind});
  return true;
}

bool CZTUSynchro::RemoveLink(const IZTUSynchro* node) {
  for (auto it = links_.begin(); it != links_.end(); ++it) {
    if (it->partner == node) {
      links_.erase(it);
      return true;
    }
  }
  return false;
}

bool CZTUSynchro::QueryLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument) {
  for (const Link& link : links_) {
    if (link.kind != kind || link.partner == source || !link.partner) continue;
    if (!link.partner->QueryLinked(this, kind, subCode, argument)) return false;
  }
  return true;
}

bool CZTUSynchro::Dispatch(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) {
  if (!after && !HandleSynchro(kind, subCode, argument)) return false;
  const bool passed = NotifyLinked(source, kind, subCode, argument, after);
  if (passed && after) return HandleSynchro(kind, subCode, argument);
  return passed;
}

bool CZTUSynchro::Synchronize(int32_t kind, int32_t subCode, void* argument, bool after) {
  if (!QueryLinked(this, kind, subCode, argument)) return false;
  return Dispatch(nullptr, kind, subCode, argument, after);
}

bool CZTUSynchro::OnNotify(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) {
  return Dispatch(source, kind, subCode, argument, after);
}

bool CZTUSynchro::NotifyLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) {
  if (!enabled) return true;
  // A handler may add or remove links while the event travels.
  const std::vector<Link> links = links_;
  bool result = true;
  for (auto it = links.rbegin(); it != links.rend() && result; ++it) {
    if (it->kind != kind || it->partner == source || !it->partner) continue;
    result = it->partner->OnNotify(this, kind, subCode, argument, after);
  }
  return result;
}

// ---------------------------------------------------------------------------
// CZTUSynchro_MultiConvention

void CZTUSynchro_MultiConvention::RegisterConvention(int32_t kind, CZTUSynchro* handler) {
  conventions_.push_back(Convention{kind, handler});
}

CZTUSynchro* CZTUSynchro_MultiConvention::FindHandler(int32_t kind) const {
  for (const Convention& convention : conventions_)
    if (convention.kind == kind) return convention.handler;
  return nullptr;
}

bool CZTUSynchro_MultiConvention::SupportsKind(int32_t kind) const {
  for (const Convention& convention : conventions_)
    if (convention.kind == kind) return true;
  return false;
}

bool CZTUSynchro_MultiConvention::HandleQuery(int32_t kind, int32_t subCode, void* argument) {
  CZTUSynchro* handler = FindHandler(kind);
  return handler ? handler->HandleQuery(kind, subCode, argument) : false;
}

bool CZTUSynchro_MultiConvention::HandleSynchro(int32_t kind, int32_t subCode, void* argument) {
  CZTUSynchro* handler = FindHandler(kind);
  return handler ? handler->HandleSynchro(kind, subCode, argument) : false;
}

// ---------------------------------------------------------------------------
// CZTGSynchro_Object

bool CZTGSynchro_Object::HandleSynchro(int32_t kind, int32_t subCode, void* argument) {
  if (kind != kSynchroKind_Objects || subCode != 0) return false;
  return OnObjectsChanged(static_cast<CZTSynchroChangeSet*>(argument));
}

// ---------------------------------------------------------------------------
// CZTGSynchro_Window

namespace {

CZTGWindow* WindowOfEvent(void* argument) {
  return argument ? *static_cast<CZTGWindow**>(argument) : nullptr;
}

}  // namespace

bool CZTGSynchro_Window::HandleQuery(int32_t kind, int32_t subCode, void* argument) {
  if (kind != kSynchroKind_Window || subCode != 0) return false;
  return OnWindowQuery(WindowOfEvent(argument));
}

bool CZTGSynchro_Window::HandleSynchro(int32_t kind, int32_t subCode, void* argument) {
  if (kind != kSynchroKind_Window || subCode != 0) return false;
  return OnWindowSynchro(WindowOfEvent(argument));
}

// ---------------------------------------------------------------------------
// CZTSynchroBatch

CZTSynchroBatch::CZTSynchroBatch() : changeSet_(new CZTSynchroChangeSet) {}

CZTSynchroBatch::~CZTSynchroBatch() {
  delete changeSet_;
  if (g_synchroBatch == this) g_synchroBatch = nullptr;
}

CZTSynchroChangeSet* CZTSynchroBatch::GetActiveChangeSet() const { return active ? changeSet_ : nullptr; }

void CZTSynchroBatch::Broadcast() {
  lastBroadcastTime = NowMilliseconds();
  if (!active || !changeSet_ || !enabled) return;

  const uint8_t savedBusy = busy;
  busy = 1;
  struct BusyRestore {
    CZTSynchroBatch* batch;
    uint8_t saved;
    ~BusyRestore() { batch->busy = saved; }
  } restore{this, savedBusy};

  // The window objects whose deletion waited for this moment go now, and
  // the views start the broadcast with a clear refresh mark.
  GetWorkspaceServices().PrepareBroadcast();

  // Deletions deferred during a command run happen now (the root skips
  // them while a run is still going on).
  if (CZTRootObject* root = GetRootObject()) root->DeleteQueuedObjects();

  changeSet_->Normalize();
  IZTUSynchro* start = rootNode_;
  if (!start) start = GetRootObject();
  if (!changeSet_->IsEmpty() && start) {
    const auto started = std::chrono::steady_clock::now();
    // The root reacts first; the event then travels the link graph.
    // A reaction that throws must not keep the change set or the busy
    // flag: the planner is told and the broadcast finishes.
    try {
      start->OnNotify(nullptr, kSynchroKind_Objects, 0, changeSet_, false);
    } catch (const std::exception& e) {
      ReportUpdateFailure(L"CZTSynchroBatch::Broadcast", e.what());
    } catch (...) {
      ReportUpdateFailure(L"CZTSynchroBatch::Broadcast", nullptr);
    }
    if (timing) {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (CZTRootObject* root = GetRootObject()) {
        root->ReportMessage(kMsgBroadcastTime,
                            {FormatElapsedLabel(zt::LoadLangString(kTextBroadcast), seconds)},
                            nullptr, nullptr, false);
      }
    }
  }
  changeSet_->Clear();
}

void CZTSynchroBatch::MarkChangedAndBroadcast() {
  if (!active || !changeSet_) return;
  changeSet_->MarkChanged();
  Broadcast();
}

// ---------------------------------------------------------------------------
// The open document's batch

CZTSynchroBatch* GetSynchroBatch() { return g_synchroBatch; }

void SetSynchroBatch(CZTSynchroBatch* batch) {
  g_synchroBatch = batch;
  g_currentChangeSet = nullptr;
}

CZTSynchroChangeSet* RefreshSynchroChangeSet() {
  if (!g_currentChangeSet && g_synchroBatch) g_currentChangeSet = g_synchroBatch->GetActiveChangeSet();
  return g_currentChangeSet;
}

void ResetSynchroChangeSetCache(const CZTSynchroChangeSet* changeSet) {
  if (!changeSet || g_currentChangeSet == changeSet) g_currentChangeSet = nullptr;
}

void SuspendSynchroBatch(uint8_t& saved) {
  saved = 1;
  if (g_synchroBatch) {
    saved = g_synchroBatch->enabled;
    g_synchroBatch->enabled = 0;
  }
}

void RestoreSynchroBatch(uint8_t saved) {
  if (g_synchroBatch) g_synchroBatch->enabled = saved;
}

CZTSynchroBatch* SetSynchroBatchActive(bool on) {
  if (g_synchroBatch) g_synchroBatch->active = on ? 1 : 0;
  // An inactive batch hands out no set.
  g_currentChangeSet = nullptr;
  return g_synchroBatch;
}

bool IsSynchroBatchBusy() { return g_synchroBatch && g_synchroBatch->busy; }

void FlushSynchroBatch() {
  if (g_synchroBatch) g_synchroBatch->Broadcast();
}
