#include "scheduling/commands/ztpcommand_event.h"

#include "scheduling/commands/commandutilities.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "platform/resources.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "scheduling/commands/commandrun.h"

namespace {

constexpr uint32_t kTextEventCommands = 11599;  // "実行処理フック"
// Properties no longer used by event nodes.
constexpr uint32_t kCommand_Event_EntryName = 741;
constexpr uint32_t kCommand_Event_Method = 742;

constexpr const wchar_t* kStandardEvents[] = {
    L"EventTimer", L"BeforeAssign", L"AfterAssign", L"ScheduleHasBeenUpdated", L"FilesDropped",
    L"BeforeSchedule", L"AfterSchedule", L"BeforePeg", L"AfterPeg", L"AfterDeSerializeProject",
    L"BeforeSerializeProject", L"AfterSerializeProject", L"BeforeImport", L"AfterImport",
    L"BeforeExport", L"AfterExport", L"BeforeDownload", L"AfterDownload", L"BeforeUpload",
    L"AfterUpload", L"BeforeCloseProject", L"BeforeMovingBar", L"AfterMovingBar",
    L"BeforeResizingBar", L"AfterResizingBar", L"BeforeMovingUseInstruction",
    L"AfterMovingUseInstruction"};
// Events that older trees lack.
constexpr const wchar_t* kLaterEvents[] = {L"AfterImport", L"AfterExport", L"BeforeResizingBar",
                                           L"AfterResizingBar"};

// Closes the transaction on every way out, a failing step's included, so an
// exception never leaves the command manager inside a transaction.
class Transaction {
 public:
  Transaction() : manager_(GetCommandManager()) {
    if (manager_) manager_->BeginTransaction();
  }
  ~Transaction() {
    if (manager_) manager_->EndTransaction();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  CZTCommandManager* manager_;
};

}  // namespace

CZTPCommand_Event::CZTPCommand_Event() : CZTPCommand_Event(L"") {}

CZTPCommand_Event::CZTPCommand_Event(const wchar_t* code)
    : IZTPCommand(code, kClassNumberCommandEvent) {}

CZTPCommand_Event::CZTPCommand_Event(InternedString code, InternedCodeTag)
    : IZTPCommand(code, kClassNumberCommandEvent, kInternedCode) {}

CZTPCommand_Event::~CZTPCommand_Event() = default;

const std::type_info& CZTPCommand_Event::GetRuntimeClass() const {
  return typeid(CZTPCommand_Event);
}

int32_t CZTPCommand_Event::GetClassID() const { return kClassNumberCommandEvent; }

int32_t CZTPCommand_Event::Execute(IZTPCommand* caller) {
  const int32_t count = GetChildCount();
  if (count == 0) return kCommandResult_NoSteps;
  int32_t result = 0;
  {
    Transaction transaction;
    for (int32_t i = 1; i <= count; ++i) {
      CZTObject* object = GetChildAt(i);
      if (!object) continue;
      if (IsDocumentCommandPending()) break;
      IZTPCommand* child = AsCommand(object);
      if (!child) continue;
      if (!EvaluateCommandExecutionCondition(child)) {
        CZTRootObject* root = GetRootObject();
        if (CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr) {
          std::wstring text = FormatLangMessage(kMsgCommandSkipped, {child->GetDisplayName()});
          project->AddMessage(kMsgCommandSkipped, CZTStringPool::Instance().InternWString(std::move(text)),
                              nullptr, child, RefreshSynchroChangeSet(), false);
        }
        continue;
      }
      result = child->Execute(caller);
      if (result == kCommandResult_Break || result == kCommandResult_Error) break;
    }
    // The steps' changes reach the views now; inside a broadcast (an event
    // raised by the reaction to one) the running broadcast carries them on,
    // and a nested one would hand the same changes to the root again.
    if (CZTSynchroBatch* batch = GetSynchroBatch(); batch && !batch->busy) batch->Broadcast();
  }
  return result;
}

CZTPCommand_Event* CreateDefaultEventCommands(CZTBProject* project) {
  CZTObject* commandRoot = project ? project->GetCommandRoot() : nullptr;
  if (!commandRoot) return nullptr;
  auto* eventRoot = dynamic_cast<CZTPCommand_Event*>(commandRoot->CreateChildOfClass(
      kEventCommandRootCode, 0, kClassNumberCommandEvent, true, true));
  if (!eventRoot) return nullptr;
  eventRoot->SetDisplayCode(
      CZTStringPool::Instance().InternWString(zt::LoadLangString(kTextEventCommands)));
  for (const wchar_t* code : kStandardEvents)
    eventRoot->CreateChildOfClass(code, 0, kClassNumberCommandEvent, true, true);
  return eventRoot;
}

void RemoveRetiredEventProperties(CZTObject* node) {
  if (!node) return;
  node->RemoveAllPropertyValues(kCommand_Event_EntryName, false);
  node->RemoveAllPropertyValues(kCommand_Event_Method, false);
  // Exact codes only: a user's "AfterSavingProject2" keeps its name.
  const std::wstring code = node->GetCode() ? node->GetCode() : L"";
  if (code == L"AfterLoadingProject") node->SetCode(L"AfterDeSerializeProject");
  else if (code == L"AfterSavingProject") node->SetCode(L"AfterSerializeProject");
  const int32_t count = node->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) RemoveRetiredEventProperties(node->GetChildAt(i));
}

void UpgradeEventCommands(CZTBProject* project) {
  DropRetiredClassProperties(kClassNumberCommandEvent, kCommand_Event_EntryName, kCommand_Event_Method);

  CZTPCommand_Event* eventRoot = GetProjectEventCommand(project);
  if (!eventRoot) return;
  for (const wchar_t* code : kLaterEvents) {
    if (!eventRoot->FindChildByCode(CZTStringPool::Instance().Intern(code), false))
      eventRoot->CreateChildOfClass(code, 0, kClassNumberCommandEvent, true, true);
  }
  RemoveRetiredEventProperties(eventRoot);
}

CZTPCommand_Event* GetProjectEventCommand(CZTBProject* project) {
  return project ? dynamic_cast<CZTPCommand_Event*>(project->GetEventCommand()) : nullptr;
}

namespace {

// Runs the event command in a run bracket; the run is closed also when a
// step fails, so the root does not stay in the run mode.
void RunEventCommand(IZTPCommand* command) {
  BeginCommandRun(command, false);
  try {
    command->Execute(nullptr);
  } catch (...) {
    try {
      EndCommandRun(command, false);
    } catch (...) {
      // The step's failure is the one reported.
    }
    throw;
  }
  EndCommandRun(command, false);
}

}  // namespace

bool RunScheduleHasBeenUpdatedEvent(CZTObject* project) {
  CZTPCommand_Event* eventCommand = GetProjectEventCommand(dynamic_cast<CZTBProject*>(project));
  if (!eventCommand) return false;
  InternedString code = CZTStringPool::Instance().Intern(kEventScheduleHasBeenUpdated);
  if (IZTPCommand* command = AsCommand(eventCommand->FindChildByCode(code, false)))
    RunEventCommand(command);
  return true;
}
