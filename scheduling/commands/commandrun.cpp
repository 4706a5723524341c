#include "scheduling/commands/commandrun.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/ztusynchro.h"
#include "platform/userinterface.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "scheduling/commands/ztpcommand.h"
#include "scheduling/commands/partialrun.h"
#include "scheduling/commands/ztpcommand_refexecutor.h"
#include <set>

namespace {

int32_t g_runDepth = 0;
IZTDeferredDocumentCommands* g_documentCommands = nullptr;
int32_t g_pendingDocumentCommand = -1;
int32_t g_runSource = 0;

constexpr int32_t kClassNumberMenuCommand = 104;

void ShowRunStatus(const wchar_t* text) {
  if (auto ui = zt::GetUserInterface()) ui->SetStatusText(text);
}

// What the tree holds of the commands a run has to prepare for.
struct TreeKinds {
  bool dataCommand = false;       // import, export, synchronize
  bool assignmentContext = false;  // 78, 188
  bool uploadOperations = false;   // 97, 176
  bool external = false;           // 108, 109
};

TreeKinds ClassifyTree(IZTPCommand* command) {
  std::vector<CZTObject*> tree;
  CollectCommandTree(command, tree);
  tree.push_back(command);
  TreeKinds kinds;
  for (CZTObject* object : tree) {
    switch (object->GetClassNumber()) {
      case kZTPImport:
      case kZTPExport:
      case kZTPSynchronize:
        kinds.dataCommand = true;
        break;
      case kZTPGatherOrders:
      case kZTPUploadSelectedOrder:
        kinds.assignmentContext = true;
        break;
      case kZTPGatherOperations:
      case kZTPUploadSelectedOperation:
        kinds.uploadOperations = true;
        break;
      case 108:
      case 109:
        kinds.external = true;
        break;
      default:
        break;
    }
  }
  return kinds;
}

// The data commands' events open external data sources: such a run is
// refused loudly rather than run half prepared.
// Waits for CZTDataSource.
void RefuseDataCommands(IZTPCommand* command, const TreeKinds& kinds) {
  if (!kinds.dataCommand) return;
  CZTPCommandException failure(command);
  throw CZTPCommandException(failure.GetText() + L"-data commands are not supported",
                             failure.GetObjectID());
}

}  // namespace

namespace {

void CollectTreeFollowing(CZTObject* command, std::vector<CZTObject*>& out,
                          std::set<CZTObject*>& visited, bool follow) {
  if (!command) return;
  if (follow && command->GetClassNumber() == kZTPRefExecutor && visited.insert(command).second) {
    if (IZTPCommand* target = GetReferencedParameter(command))
      CollectTreeFollowing(target, out, visited, false);
  }
  std::vector<CZTObject*> below;
  command->CollectDescendants(below);
  for (CZTObject* object : below) {
    if (visited.count(object)) continue;
    out.push_back(object);
    if (object->GetClassNumber() != kZTPRefExecutor) continue;
    visited.insert(object);
    if (IZTPCommand* target = GetReferencedParameter(object))
      CollectTreeFollowing(target, out, visited, true);
  }
}

// The execution parent of a command must not outlive the run: the
// container it names may be deleted afterwards.
void ClearExecutionParents(IZTPCommand* command) {
  if (!command) return;
  std::vector<CZTObject*> tree;
  CollectCommandTree(command, tree);
  tree.push_back(command);
  for (CZTObject* object : tree)
    if (IZTPCommand* member = AsCommand(object)) member->SetExecutionParent(nullptr);
}

}  // namespace

void CollectCommandTree(IZTPCommand* command, std::vector<CZTObject*>& out) {
  std::set<CZTObject*> visited;
  CollectCommandTree(command, out, visited);
}

void CollectCommandTree(IZTPCommand* command, std::vector<CZTObject*>& out,
                        std::set<CZTObject*>& visited) {
  CollectTreeFollowing(command, out, visited, true);
}

bool IsSchedulingParameterCommand(const IZTPCommand* command) {
  if (!command) return false;
  if (command->GetClassNumber() == kZTPDefaultSchedulingParameter) return true;
  return command->GetClassNumber() == kZTPRefExecutor && GetReferencedParameter(command);
}

void FinishOutermostCommandRun(CZTBProject* project) {
  ResumePoint& resume = GetResumePoint();
  ResetPartialRunRange(GetPartialRunRange(), resume.target == 0);
  // Without a step dialog (none in this program yet) an interruption is
  // reported in the messages.
  if (resume.target != 0 && project) {
    CZTObject* target = project->LookupObjectFromObjectID(static_cast<int32_t>(resume.target));
    InternedString display = target ? GetObjectDisplayText(target, 2) : nullptr;
    const std::wstring name =
        target ? (display ? std::wstring(display) : std::wstring()) : L"Command Not Found";
    project->AddMessage(kMsgRescheduleInterrupted,
                        CZTStringPool::Instance().InternWString(
                            FormatLangMessage(kMsgRescheduleInterrupted, {name})),
                        nullptr, target, RefreshSynchroChangeSet(), false);
  }
  if (!resume.resumable) {
    ClearResumePoint(resume, true);
    resume.resumable = true;
  }
}

bool FireBeforeCommandEvents(IZTPCommand* command) {
  if (!command) return true;
  RefuseDataCommands(command, ClassifyTree(command));
  return true;
}

bool FireAfterCommandEvents(IZTPCommand* command) {
  if (!command) return true;
  RefuseDataCommands(command, ClassifyTree(command));
  return true;
}

bool PrepareProjectForCommandRun(IZTPCommand* command) {
  if (!command) return false;
  const TreeKinds kinds = ClassifyTree(command);
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  const bool needsInventoryRemoval = kinds.assignmentContext || kinds.uploadOperations;
  const bool needsLowLevelCodes =
      project && project->GetCalcLLC() && (kinds.external || kinds.assignmentContext);
  // A run that would start on stale inventories or low-level codes is
  // refused, naming what it needs.
  const wchar_t* missing = nullptr;
  if (needsInventoryRemoval)
    missing = L"RemoveAutoGeneratedInventories";  // Waits for RemoveAutoGeneratedInventories.
  else if (needsLowLevelCodes)
    missing = L"CalculateLowLevelCodes";  // Waits for CalculateLowLevelCodes.
  if (missing) {
    CZTPCommandException failure(command);
    throw CZTPCommandException(failure.GetText() + L"-" + missing + L" is not available",
                               failure.GetObjectID());
  }
  return true;
}

bool BeginCommandRun(IZTPCommand* command, bool resetPerRunState) {
  CZTRootObject* root = GetRootObject();
  int32_t pushedMode = kEditMode_CommandRun;
  if (root) {
    pushedMode = root->GetEditMode();
    root->EditModeStack().push_back(pushedMode);
    root->SetEditMode(kEditMode_CommandRun);
  }
  ++g_runDepth;
  if (command) command->StampRunStart();
  auto restoreMode = [&] {
    if (root) root->SetEditMode(pushedMode);
  };
  bool goOn = false;
  try {
    goOn = FireBeforeCommandEvents(command);
    if (goOn) PrepareProjectForCommandRun(command);
  } catch (...) {
    // A run that cannot open is no run: the caller gets the exception and
    // no EndCommandRun follows, so the depth and the mode go back here.
    --g_runDepth;
    if (root) {
      auto& stack = root->EditModeStack();
      if (!stack.empty()) stack.pop_back();
    }
    restoreMode();
    throw;
  }
  if (!goOn) {
    restoreMode();
    return false;
  }
  if (g_runDepth >= 2) {
    restoreMode();
    return true;
  }
  CZTBProject* runProject = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  const bool menuCommand = command && command->GetClassNumber() == kClassNumberMenuCommand;
  if (menuCommand) {
    ShowRunStatus(L"Command Start ...");
    if (runProject)  // a separator ahead of the menu command's messages
      runProject->AddMessage(0, CZTStringPool::Instance().Intern(L""), nullptr, nullptr, nullptr,
                             false);
  }
  if (resetPerRunState) {
    if (CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr) {
      project->ClearMessageGroups();
      project->SetGroupCommandMessages(project->ReadMessageForm());
    }
    GetResumePoint().reached = false;
    ResetPartialRunRange(GetPartialRunRange(), false);
  }
  if (menuCommand) ShowRunStatus(L"");
  return true;
}

bool EndCommandRun(IZTPCommand* command, bool refresh) {
  --g_runDepth;
  CZTRootObject* root = GetRootObject();
  if (root) {
    auto& stack = root->EditModeStack();
    if (!stack.empty()) {
      root->SetEditMode(stack.back());
      stack.pop_back();
    }
  }
  if (g_runDepth <= 0) {
    // A resume target needs the execution parents of the interrupted run.
    if (GetResumePoint().target == 0) ClearExecutionParents(command);
    if (refresh) {
      CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
      if (project && command && !command->IsTimedByCaller())
        project->ClearMessageGroups();
      FinishOutermostCommandRun(project);
    }
  }
  return FireAfterCommandEvents(command);
}

int32_t GetCommandRunDepth() { return g_runDepth; }

int32_t GetPendingDocumentCommand() { return g_pendingDocumentCommand; }
void SetPendingDocumentCommand(int32_t commandID) { g_pendingDocumentCommand = commandID; }
int32_t GetCommandRunSource() { return g_runSource; }
void SetCommandRunSource(int32_t source) { g_runSource = source; }

void ResetDeferredDocumentCommand() {
  g_pendingDocumentCommand = -1;
  g_runSource = 0;
}

bool IsDocumentCommandPending() { return g_pendingDocumentCommand != -1; }

IZTDeferredDocumentCommands* SetDeferredDocumentCommands(IZTDeferredDocumentCommands* handler) {
  IZTDeferredDocumentCommands* previous = g_documentCommands;
  g_documentCommands = handler;
  return previous;
}

bool RunDeferredDocumentCommand() {
  if (g_runDepth > 0 || g_pendingDocumentCommand == -1 || g_runSource == 0) return true;
  const int32_t command = g_pendingDocumentCommand;
  const int32_t source = g_runSource;
  ResetDeferredDocumentCommand();
  return g_documentCommands ? g_documentCommands->RunDocumentCommand(source, command) : false;
}
