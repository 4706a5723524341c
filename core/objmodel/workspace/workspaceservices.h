// What the object model and the expression language read of the open
// document's workspace. The workspace lives in the desktop model above the
// core, which installs its services at start-up; until then (or when the
// core is used alone) every question gets the answer for "no workspace
// open".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ClipContext;
class CZTExpressionCategoryTable;
class CZTObject;
class CZTSynchroBatch;

class IZTWorkspaceServices {
 public:
  virtual ~IZTWorkspaceServices() = default;

  // The root's child "Workspace", looked up on every call so that no
  // pointer outlives it; null when no document is open.
  virtual CZTObject* GetWorkspace() = 0;
  // The workspace's string display method; noWorkspace without one.
  virtual int32_t GetStringDisplayMethod(int32_t noWorkspace) = 0;
  // The two value-format options (date order, decimal mode); false, and
  // both 0, without a workspace.
  virtual bool GetValueFormatOptions(int32_t& option1, int32_t& option2) = 0;
  // The locale id of the workspace's settings; the user's locale without one.
  virtual uint32_t GetLocaleID() = 0;
  // Replaces the top status-bar text; nothing without a workspace.
  virtual void SetTopStatusText(const std::wstring& text) = 0;
  // The property-organiser property ids; empty without a workspace.
  virtual std::vector<int32_t> GetOrganizerPropertyIds() = 0;
  // The operation mode; noWorkspace without one.
  virtual int32_t GetOperationMode(int32_t noWorkspace) = 0;
  // The workspace's holiday country; 0 without one.
  virtual int32_t GetCountry() = 0;
  // The workspace's expression category table; null without one.
  virtual CZTExpressionCategoryTable* GetExpressionCategoryTable() = 0;
  // The workspace's own synchronisation batch; null without one.
  virtual CZTSynchroBatch* GetSynchroBatch() = 0;
  // The workspace's part of a broadcast's start: window objects whose
  // deletion was deferred go, and the views' refresh marks are cleared.
  virtual void PrepareBroadcast() = 0;
  // The workspace's clip context (what a copy tells the paste); null
  // without a workspace.
  virtual ClipContext* GetClipContext() = 0;
};

// The answers while no workspace is open. Implementations fall back on it
// when they find no workspace, so both cases answer alike.
class CZTNoWorkspaceServices : public IZTWorkspaceServices {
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

// The services are not owned and must outlive their use; null restores the
// no-workspace answers.
void SetWorkspaceServices(IZTWorkspaceServices* services);
// The installed services, else the no-workspace answers; never null.
IZTWorkspaceServices& GetWorkspaceServices();
