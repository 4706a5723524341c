#include "gui/frame/ztgworkspaceservices.h"

#include "gui/frame/activeworkspace.h"
#include "gui/frame/ztgworkspace.h"
#include "core/objmodel/clipboard/clipcontext.h"

// Each answer looks the workspace up again: the document may have been
// closed or replaced since the last question.

CZTObject* CZTGWorkspaceServices::GetWorkspace() { return GetActiveWorkspace(); }

int32_t CZTGWorkspaceServices::GetStringDisplayMethod(int32_t noWorkspace) {
  return GetActiveStringDisplayMethod(noWorkspace);
}

bool CZTGWorkspaceServices::GetValueFormatOptions(int32_t& option1, int32_t& option2) {
  return GetActiveValueFormatOptions(option1, option2);
}

uint32_t CZTGWorkspaceServices::GetLocaleID() { return GetActiveLocaleID(); }

void CZTGWorkspaceServices::SetTopStatusText(const std::wstring& text) { SetActiveTopStatusText(text); }

std::vector<int32_t> CZTGWorkspaceServices::GetOrganizerPropertyIds() { return GetActiveOrganizerPropertyIds(); }

int32_t CZTGWorkspaceServices::GetOperationMode(int32_t noWorkspace) { return GetActiveOperationMode(noWorkspace); }

int32_t CZTGWorkspaceServices::GetCountry() {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetCountry() : 0;
}

CZTExpressionCategoryTable* CZTGWorkspaceServices::GetExpressionCategoryTable() {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetExpressionCategoryTable() : nullptr;
}

CZTSynchroBatch* CZTGWorkspaceServices::GetSynchroBatch() {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetOwnSynchroBatch() : nullptr;
}

void CZTGWorkspaceServices::PrepareBroadcast() {
  if (CZTGWorkspace* workspace = GetActiveWorkspace()) {
    workspace->FlushDeferredDeletions();
    workspace->ClearRefreshMarks();
  }
}

ClipContext* CZTGWorkspaceServices::GetClipContext() {
  CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetClipContext() : nullptr;
}

void InstallGuiWorkspaceServices() {
  static CZTGWorkspaceServices services;
  SetWorkspaceServices(&services);
}
