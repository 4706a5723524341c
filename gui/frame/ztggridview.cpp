#include "gui/frame/ztggridview.h"

#include "scheduling/assign/cmd_assignoper.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "gui/props/ztggridviewprops.h"
#include "platform/gridcommand.h"

CZTGGridView::~CZTGGridView() = default;

int32_t CZTGGridView::GetSettingsObjectID() const { return settings_ != nullptr ? settings_->GetObjectID() : 65535; }

int32_t CZTGGridView::ExecuteGridCommand(zt::CGridCommand& command, int32_t type) { return command.Execute(grid_, type); }

bool CZTGGridView::RecordGridCommand(zt::CGridCommand* command) {
  CZTCommandManager* manager = GetCommandManager();
  if (manager == nullptr) {
    delete command;
    return false;
  }
  const bool open = !manager->IsInTransaction();
  if (open) manager->BeginTransaction();
  const bool kept = manager->AddCommand(new CZTCmd_CGXCommand(this, command));
  if (open) manager->EndTransaction();
  return kept;
}

// ---------------------------------------------------------------------------
// The grid command as an undo record

CZTCmd_CGXCommand::CZTCmd_CGXCommand(CZTGGridView* view, zt::CGridCommand* command)
    : view_(view), settingsID_(view != nullptr ? view->GetSettingsObjectID() : 65535), command_(command) {}

CZTCmd_CGXCommand::~CZTCmd_CGXCommand() = default;

bool CZTCmd_CGXCommand::Execute(CZTSynchroChangeSet*) {
  CZTRootObject* root = GetRootObject();
  CZTObject* settings = root != nullptr ? root->LookupObjectFromObjectID(settingsID_) : nullptr;
  // The view lives as long as its settings object; without it the view is gone.
  if (dynamic_cast<CZTGGridViewProps*>(settings) == nullptr || view_ == nullptr || command_ == nullptr) return false;
  CZTCommandManager* manager = GetCommandManager();
  int32_t type = 0;
  switch (manager != nullptr ? manager->mode : kCommandMode_Normal) {
    case kCommandMode_Undoing:
      type = 2;
      break;
    case kCommandMode_Redoing:
      type = 3;
      break;
    case kCommandMode_RollingBack:
      type = 1;
      break;
    default:
      type = 0;
      break;
  }
  view_->Activate();
  return view_->ExecuteGridCommand(*command_, type) == 1;
}
