#include "core/objmodel/workspace/workspaceservices.h"

#include <atomic>

#include "platform/localedata.h"

namespace {

// Read by worker threads (value texts, orderings), set once at start-up.
std::atomic<IZTWorkspaceServices*> g_services{nullptr};

}  // namespace

CZTObject* CZTNoWorkspaceServices::GetWorkspace() { return nullptr; }

int32_t CZTNoWorkspaceServices::GetStringDisplayMethod(int32_t noWorkspace) { return noWorkspace; }

bool CZTNoWorkspaceServices::GetValueFormatOptions(int32_t& option1, int32_t& option2) {
  option1 = 0;
  option2 = 0;
  return false;
}

uint32_t CZTNoWorkspaceServices::GetLocaleID() { return zt::GetUserLocale(); }

void CZTNoWorkspaceServices::SetTopStatusText(const std::wstring&) {}

std::vector<int32_t> CZTNoWorkspaceServices::GetOrganizerPropertyIds() { return {}; }

int32_t CZTNoWorkspaceServices::GetOperationMode(int32_t noWorkspace) { return noWorkspace; }

int32_t CZTNoWorkspaceServices::GetCountry() { return 0; }

CZTExpressionCategoryTable* CZTNoWorkspaceServices::GetExpressionCategoryTable() { return nullptr; }

CZTSynchroBatch* CZTNoWorkspaceServices::GetSynchroBatch() { return nullptr; }

void CZTNoWorkspaceServices::PrepareBroadcast() {}

ClipContext* CZTNoWorkspaceServices::GetClipContext() { return nullptr; }

void SetWorkspaceServices(IZTWorkspaceServices* services) { g_services.store(services, std::memory_order_release); }

IZTWorkspaceServices& GetWorkspaceServices() {
  static CZTNoWorkspaceServices none;
  IZTWorkspaceServices* services = g_services.load(std::memory_order_acquire);
  return services ? *services : none;
}
