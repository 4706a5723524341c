#include "scheduling/commands/commandrun.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "scheduling/commands/ztpcommand.h"

namespace {

int32_t g_runDepth = 0;
int32_t g_pendingDocumentCommand = -1;
int32_t g_runSource = 0;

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

// The data commands' events open external data sources, which this build
// cannot do: such a run is refused loudly rather than run half prepared.
void RefuseDataCommands(IZTPCommand* command, const TreeKinds& kinds) {
  if (!kinds.dataCommand) return;
  CZTPCommandException failure(command);
  throw CZTPCommandException(failure.GetText() + L"-data commands are not supported",
                             failure.GetObjectID());
}

}  // namespace

void CollectCommandTree(IZTPCommand* command, std::vector<CZTObject*>& out) {
  if (command) command->CollectDescendants(out);
}

bool IsSchedulingParameterCommand(const IZTPCommand* command) {
  return command && command->GetClassNumber() == kZTPDefaultSchedulingParameter;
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
  // Removing auto-generated inventories and recalculating low-level codes
  // belong to routines this build does not have.
  const bool needsInventoryRemoval = kinds.assignmentContext || kinds.uploadOperations;
  const bool needsLowLevelCodes =
      project && project->GetCalcLLC() && (kinds.external || kinds.assignmentContext);
  if (needsInventoryRemoval || needsLowLevelCodes) {
    CZTPCommandException failure(command);
    throw CZTPCommandException(failure.GetText() + L"-run preparation is not supported",
                               failure.GetObjectID());
  }
  return true;
}

bool BeginCommandRun(IZTPCommand* command, bool /*resetPerRunState*/) {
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
    // The caller closes the run with EndCommandRun; the mode must not stay 8
    // for whatever the caller does in between.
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
  return true;
}

bool EndCommandRun(IZTPCommand* command, bool /*refresh*/) {
  --g_runDepth;
  if (CZTRootObject* root = GetRootObject()) {
    auto& stack = root->EditModeStack();
    if (!stack.empty()) {
      root->SetEditMode(stack.back());
      stack.pop_back();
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
