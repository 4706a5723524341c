#include "scheduling/commands/sequencingparameters.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <exception>
#include <string>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/time/elapsedtime.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"
#include "scheduling/commands/commandrun.h"
#include "scheduling/commands/errorreport.h"
#include "scheduling/commands/ztpcommand.h"

namespace {

IZTPCommand* g_activeSequencingCommand = nullptr;

double DisplayOrderOf(const IZTPCommand* command) {
  CZTValue value;
  if (command && GetObjectPropertyValue(command, kCommand_DisplayOrder, value, 1, true) &&
      value.GetType() == kValueTypeFloat8)
    return value.GetFloat8();
  return DBL_MAX;
}

bool IsSystemObject(const IZTPCommand* command) {
  CZTValue value;
  return command && GetObjectPropertyValue(command, kObject_SystemObjectFlag, value, 1, true) &&
         value.GetType() != kValueTypeNotSpecified && value.GetInt4() != 0;
}

bool IsSequencingParameter(const IZTPCommand* command) {
  CZTValue value;
  return command && GetObjectPropertyValue(command, kCommand_ParameterType, value, 1, true) &&
         value.GetType() == kValueTypeEnum && value.GetInt4() == 1;
}

CZTBProject* SequencingProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

void AddSequencingMessage(int32_t id, InternedString text) {
  if (CZTBProject* project = SequencingProject())
    project->AddMessage(id, text, nullptr, nullptr, nullptr, false);
}

// A failure of the run, reported so that no exception goes unseen.
void ReportRunFailure(const std::wstring& text, int32_t objectID = 0) {
  ReportErrorMessage(text, objectID);
}

// The run's clean-ups restore what they saved on every way out.
struct ActiveSequencingScope {
  explicit ActiveSequencingScope(IZTPCommand* command) { g_activeSequencingCommand = command; }
  ~ActiveSequencingScope() { g_activeSequencingCommand = nullptr; }
  ActiveSequencingScope(const ActiveSequencingScope&) = delete;
  ActiveSequencingScope& operator=(const ActiveSequencingScope&) = delete;
};

}  // namespace

IZTPCommand* GetActiveSequencingCommand() { return g_activeSequencingCommand; }

bool CompareCommandsByDisplayOrder(const IZTPCommand* a, const IZTPCommand* b) {
  return DisplayOrderOf(a) < DisplayOrderOf(b);
}

int32_t GetReassignParameters(CZTObject* parent, std::vector<IZTPCommand*>& list, bool sort) {
  list.clear();
  if (parent == nullptr) return 0;
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  for (CZTObject* child : children) {
    IZTPCommand* command = AsCommand(child);
    if (IsSequencingParameter(command)) list.push_back(command);
  }
  if (sort) std::stable_sort(list.begin(), list.end(), CompareCommandsByDisplayOrder);
  return static_cast<int32_t>(list.size());
}

int32_t GetChildCommands(CZTObject* parent, std::vector<IZTPCommand*>& list, bool sort) {
  list.clear();
  if (parent == nullptr) return 0;
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  for (CZTObject* child : children) list.push_back(AsCommand(child));
  if (sort)
    std::stable_sort(list.begin(), list.end(), [](const IZTPCommand* a, const IZTPCommand* b) {
      const double da = DisplayOrderOf(a), db = DisplayOrderOf(b);
      if (da != db) return da < db;
      return !IsSystemObject(a) && IsSystemObject(b);
    });
  return static_cast<int32_t>(list.size());
}

int32_t ExecuteReassignParameter(IZTPCommand* parameter, IZTPCommand* caller) {
  if (!IsSequencingParameter(parameter)) return 0;
  CZTCommandManager* manager = GetCommandManager();
  if (manager) manager->BeginTransaction();
  BeginCommandRun(parameter, true);
  const std::wstring name = parameter->GetDisplayName();
  AddSequencingMessage(kMsgCommandStart, CZTStringPool::Instance().InternWString(
                                             zt::FormatLangString(kMsgCommandStart, {name})));
  int32_t result = 0;
  try {
    const auto started = std::chrono::steady_clock::now();
    {
      ActiveSequencingScope active(parameter);
      result = parameter->Execute(caller);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    AddSequencingMessage(kMsgCommandEnd,
                         AppendElapsedDuration(zt::FormatLangString(kMsgCommandEnd, {name}), seconds));
  } catch (const CZTPCommandException& failure) {
    result = 0;
    ReportRunFailure(failure.GetText(), failure.GetObjectID());
  } catch (const std::exception& failure) {
    // Not only the framework's own failures are reported: any other one
    // would otherwise vanish while its changes stay in the transaction.
    result = 0;
    const std::string what = failure.what();
    ReportRunFailure(std::wstring(what.begin(), what.end()));
  } catch (...) {
    result = 0;
    ReportRunFailure(L"an unknown failure");
  }
  try {
    EndCommandRun(parameter, true);
  } catch (const CZTPCommandException& failure) {
    ReportRunFailure(failure.GetText(), failure.GetObjectID());
  }
  // Waits for RestoreOrderGanttUpdate.
  // Waits for UpdateOrderGanttPositions.
  // Neither the order Gantt's update switch nor its positions exist yet;
  // the log says the positions were left as they were.
  Logger::Instance().Print(
      2, L"Sequencing parameter run: order Gantt positions not recomputed (UpdateOrderGanttPositions)");
  if (CZTSynchroBatch* batch = GetSynchroBatch()) batch->Broadcast();
  if (manager) manager->EndTransaction();
  return result;
}
