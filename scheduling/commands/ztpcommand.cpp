#include "scheduling/commands/ztpcommand.h"

#include <chrono>
#include <exception>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/commandrun.h"
#include "core/objmodel/time/elapsedtime.h"

namespace {

int64_t SteadyTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

CZTBProject* ActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

// A numbered message with its text to the active project; nothing without one.
void AddProjectMessage(int32_t id, std::wstring text, CZTObject* related) {
  CZTBProject* project = ActiveProject();
  if (!project) return;
  InternedString interned = CZTStringPool::Instance().InternWString(std::move(text));
  project->AddMessage(id, interned, nullptr, related, RefreshSynchroChangeSet(), false);
}

// The expression a value holds, or null.
CZTExpression* ExpressionOf(const CZTValue& value) {
  if (value.GetType() != kValueTypeExpression) return nullptr;
  return static_cast<CZTExpression*>(value.GetRecord());
}

// Pops the container and restores nothing else; runs on every way out.
struct CommandStackEntry {
  explicit CommandStackEntry(IZTPCommand* command) { GetCommandStack().push_back(command); }
  ~CommandStackEntry() {
    auto& stack = GetCommandStack();
    if (!stack.empty()) stack.pop_back();
  }
  CommandStackEntry(const CommandStackEntry&) = delete;
  CommandStackEntry& operator=(const CommandStackEntry&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------
// CZTPCommandException

CZTPCommandException::CZTPCommandException(const IZTPCommand* command) {
  if (!command) return;
  text_ = L"Command: " + command->GetDisplayName();
  objectID_ = command->GetObjectID();
}

// ---------------------------------------------------------------------------
// IZTPCommand

IZTPCommand::IZTPCommand(const wchar_t* code, int32_t classID) : CZTObject(code, classID) {}

IZTPCommand::IZTPCommand(InternedString code, int32_t classID, InternedCodeTag)
    : CZTObject(code, classID, kInternedCode) {}

IZTPCommand::~IZTPCommand() {
  // The command owns its resource evaluations and dispatching rules.
  for (uint32_t id : {kCommand_ResEval, kCommand_DispatchOrderDirector_DispRule,
                      kCommand_DispatchOrderDirector_FurnaceFillingRule}) {
    const ValueEntry* entry = FindValueEntryConst(id);
    if (entry && entry->HasValues()) CZTObject::RemovePropertyValueAtBase(id, -1, true);
  }
}

std::wstring IZTPCommand::GetDisplayName() const {
  InternedString name = GetDisplayCode(true);
  return name ? std::wstring(name) : std::wstring();
}

void IZTPCommand::StampRunStart() {
  runStart_ = SteadyTicks();
  runStarted_ = 1;
}

// ---------------------------------------------------------------------------
// CZTPCommand

CZTPCommand::CZTPCommand() : CZTPCommand(L"", kZTPCommandObject) {}

CZTPCommand::CZTPCommand(const wchar_t* code, int32_t classNumber)
    : IZTPCommand(code, classNumber) {}

CZTPCommand::CZTPCommand(InternedString code, int32_t classNumber, InternedCodeTag)
    : IZTPCommand(code, classNumber, kInternedCode) {}

CZTPCommand::~CZTPCommand() = default;

const std::type_info& CZTPCommand::GetRuntimeClass() const { return typeid(CZTPCommand); }

int32_t CZTPCommand::GetClassID() const { return kZTPCommandObject; }

int32_t CZTPCommand::Execute(IZTPCommand* caller) { return ExecuteCommandContainer(this, caller); }

// ---------------------------------------------------------------------------
// Container algorithm

std::deque<IZTPCommand*>& GetCommandStack() {
  // Lives until the process ends: containers may still pop during exit.
  static auto* stack = new std::deque<IZTPCommand*>();
  return *stack;
}

IZTPCommand* AsCommand(CZTObject* object) { return dynamic_cast<IZTPCommand*>(object); }

bool EvaluateCommandExecutionCondition(IZTPCommand* command) {
  if (!command) return true;
  CZTExpression* expression = nullptr;
  CZTValue own;
  if (command->GetPropertyValue(kCommand_ConditionExpr, own, 1)) expression = ExpressionOf(own);
  if (!expression) {
    if (CZTBProject* project = ActiveProject()) {
      if (CZTPropertyDef* def = project->FindPropertyDef(kCommand_ConditionExpr)) {
        if (const CZTValue* value = def->GetDefaultValue()) expression = ExpressionOf(*value);
      }
    }
  }
  if (!expression) return true;
  CZTValue result;
  if (expression->Evaluate(nullptr, nullptr, command, result, 1) != 0) return true;
  return result.ToBool();
}

int32_t ExecuteChildCommands(IZTPCommand* command) {
  if (!command) return 0;
  const int32_t count = command->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    IZTPCommand* child = AsCommand(command->GetChildAt(i));
    if (!child) continue;
    if (IsDocumentCommandPending()) break;
    if (!EvaluateCommandExecutionCondition(child)) {
      AddProjectMessage(kMsgCommandSkipped,
                        FormatLangMessage(kMsgCommandSkipped, {child->GetDisplayName()}), child);
      continue;
    }
    child->SetExecutionParent(command);
    int32_t result = 0;
    try {
      result = child->Execute(command);
    } catch (const CZTPCommandException& failure) {
      throw CZTPCommandException(L"Command: " + child->GetDisplayName() + L"-" + failure.GetText(),
                                 child->GetObjectID());
    } catch (...) {
      throw CZTPCommandException(child);
    }
    // A read-only menu command that breaks or fails ends its container.
    if (child->GetClassNumber() == kClassNumberCommandMenuRO &&
        (result == kCommandResult_Error || result == kCommandResult_Break))
      break;
  }
  // The working lists of a scheduling parameter live for one run only.
  if (!IsDocumentCommandPending() && command->GetClassNumber() == kZTPDefaultSchedulingParameter) {
    command->RemoveAllPropertyValues(kCommand_OrderList, false);
    command->RemoveAllPropertyValues(kCommand_OperationList, false);
  }
  return 0;
}

int32_t ExecuteCommandContainer(IZTPCommand* command, IZTPCommand* caller) {
  if (!command) return 0;
  const std::wstring name = command->GetDisplayName();
  const bool silent = name.empty();

  if (!EvaluateCommandExecutionCondition(command)) {
    if (!silent)
      AddProjectMessage(kMsgCommandSkipped, FormatLangMessage(kMsgCommandSkipped, {name}), command);
    return 0;
  }

  command->SetExecutionParent(caller);
  CommandStackEntry stackEntry(command);

  // Loop counters read their settings through the inherited parameter
  // lookup: refuse rather than run the children a wrong number of times.
  // Waits for FindInheritedParameter.
  if (command->GetValueCount(kCommand_LoopInitializeExpression) > 0) {
    CZTPCommandException failure(command);
    throw CZTPCommandException(failure.GetText() + L"-loop counters are not supported",
                               failure.GetObjectID());
  }

  if (!silent) AddProjectMessage(kMsgCommandStart, FormatLangMessage(kMsgCommandStart, {name}), nullptr);
  const auto started = std::chrono::steady_clock::now();
  ExecuteChildCommands(command);
  if (!silent) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    AddProjectMessage(kMsgCommandEnd,
                      AppendElapsedDuration(FormatLangMessage(kMsgCommandEnd, {name}), seconds),
                      nullptr);
  }
  return 0;
}

void SetCommandTreeTransient(IZTPCommand* command, bool on) {
  if (!command) return;
  command->SetTransient(on);
  const int32_t count = command->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) SetCommandTreeTransient(AsCommand(command->GetChildAt(i)), on);
}
