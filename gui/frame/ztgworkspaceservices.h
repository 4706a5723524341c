// The desktop model's answers to what the object model reads of the open
// workspace, installed by InstallGuiLayer().
#pragma once

#include "core/objmodel/workspace/workspaceservices.h"

class CZTGWorkspaceServices : public IZTWorkspaceServices {
 public:
  CZTObject* GetWorkspace() override;
  int32_t GetStringDisplayMethod(int32_t noWorkspace) override;
  bool GetValueFormatOptions(int32_t& option1, int32_t& option2) override;
  uint32_t GetLocaleID() override;
  void SetTopStatusText(const std::wstring& text) override;
  std::vector<int32_t> GetOrganizerPropertyIds() override;
  int32_t GetOperationMode(int32_t noWorkspace) override;
  int32_t GetCountry() override;
  CZTExpressionCategoryTable* GetExpressionCategoryTable() override;
  CZTSynchroBatch* GetSynchroBatch() override;
  void PrepareBroadcast() override;
  ClipContext* GetClipContext() override;
};

// The process's instance, installed once.
void InstallGuiWorkspaceServices();
