#include "scheduling/commands/ztpcommand.h"

#include "scheduling/commands/evaluationcopy.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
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
#include "business/calendar/ztbdailycalendar.h"
#include "business/propertycache/cachedpropertymanager.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/messages/ztmessage.h"
#include "platform/archive.h"
#include "platform/resources.h"
#include "scheduling/commands/commandlog.h"
#include "scheduling/commands/partialrun.h"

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

// A string-table text used as a printf format; its %s take wide texts.
std::wstring FormatLangPrintf(int32_t id, ...) {
  std::wstring format = zt::LoadLangString(static_cast<uint32_t>(id));
  for (size_t at = format.find(L"%s"); at != std::wstring::npos; at = format.find(L"%s", at + 3))
    format.replace(at, 2, L"%ls");
  // vswprintf tells no needed length: grow until the text fits.
  for (size_t size = format.size() + 256; size <= (1u << 20); size *= 4) {
    std::vector<wchar_t> buffer(size);
    va_list args;
    va_start(args, id);
    const int written = std::vswprintf(buffer.data(), buffer.size(), format.c_str(), args);
    va_end(args);
    if (written >= 0) return std::wstring(buffer.data(), static_cast<size_t>(written));
  }
  return std::wstring();
}

void CountWrittenMessage(CZTMessageWriter& writer, const CZTMessage* message) {
  if (!message) return;
  if (message->IsError())
    ++writer.errorCount;
  else if (message->IsWarning())
    ++writer.warningCount;
}

// The resource evaluations of a command live in its extra record; more
// than this many is no command that was ever written.
constexpr int32_t kMaxStoredResourceEvaluations = 1 << 20;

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

IZTPCommand::IZTPCommand(const wchar_t* code, int32_t classID)
    : CZTObject(code, classID), summaryWriter_(std::make_unique<CZTMessageWriter>()) {
  summaryWriter_->Init();
}

IZTPCommand::IZTPCommand(InternedString code, int32_t classID, InternedCodeTag)
    : CZTObject(code, classID, kInternedCode),
      summaryWriter_(std::make_unique<CZTMessageWriter>()) {
  summaryWriter_->Init();
}

bool IZTPCommand::CopyPropertiesFrom(CZTObject* source, bool record, bool further) {
  CZTObject::CopyPropertiesFrom(source, record, further);
  // The evaluation objects belong to the source: a shared reference would be
  // deleted twice, so the copy gets its own ones, announced to the views
  // through the workspace's change set.
  auto* sourceCommand = dynamic_cast<IZTPCommand*>(source);
  if (sourceCommand != nullptr) {
    CZTSynchroChangeSet* changeSet = RefreshSynchroChangeSet();
    CopyResourceEvaluations(sourceCommand, this, changeSet, record);
    CopyDispatchingRules(sourceCommand, this, changeSet, record);
  }
  // An entry that could not be copied (its class cannot be created) would
  // still be the source's object: drop the reference rather than share it.
  bool dropped = false;
  for (uint32_t id : {kCommand_ResEval, kCommand_DispatchOrderDirector_DispRule}) {
    for (int32_t i = GetValueCount(id); i >= 1; --i) {
      CZTValue mine;
      if (!GetPropertyValue(id, mine, i) || mine.GetType() != kValueTypeObject) continue;
      bool shared = false;
      for (int32_t j = 1; source != nullptr && j <= source->GetValueCount(id) && !shared; ++j) {
        CZTValue theirs;
        shared = source->GetPropertyValue(id, theirs, j) && theirs.GetType() == kValueTypeObject &&
                 theirs.GetObject() == mine.GetObject();
      }
      if (shared) {
        RemovePropertyValueAtBase(id, i, false);
        dropped = true;
      }
    }
  }
  if (dropped)
    Logger::Instance().Print(3, L"Command %ls copied without the evaluation objects it could not copy",
                             GetDisplayName().c_str());
  return true;
}

void IZTPCommand::BeginSummaryMessage() {
  CZTMessageWriter& writer = *summaryWriter_;
  writer.Init();
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  const std::wstring name = GetDisplayName();
  auto* message = dynamic_cast<CZTMessage*>(root->CreateObject(name.c_str(), kZTOMessage, true, true));
  if (!message) return;
  message->SetMsgTimeOrder(static_cast<int32_t>(root->TakeNextMessageID() + 1));
  message->SetMsgID(kMsgSummaryInformation);
  message->SetMsgTime(CurrentMessageTime());
  message->SetMsgString(CZTStringPool::Instance().Intern(name.c_str()));
  writer.owner = message;
}

CZTMessage* IZTPCommand::AddSummaryMessage(int32_t messageID) {
  CZTMessageWriter& writer = *summaryWriter_;
  CZTMessage* message = writer.AddMessage(
      messageID, FormatLangMessage(static_cast<uint32_t>(messageID)), nullptr);
  CountWrittenMessage(writer, message);
  return message;
}

CZTMessage* IZTPCommand::AddSummaryMessage(int32_t messageID, InternedString text,
                                           const std::vector<CZTObject*>& related) {
  CZTMessageWriter& writer = *summaryWriter_;
  CZTMessage* message = writer.CreateMessage(messageID, 0);
  if (!message) return nullptr;
  if (!related.empty()) message->AddRelatedObjects(related);
  message->SetMsgString(text);
  CountWrittenMessage(writer, message);
  return message;
}

void IZTPCommand::EndSummaryMessage(double seconds) {
  CZTMessageWriter& writer = *summaryWriter_;
  auto* summary = dynamic_cast<CZTMessage*>(writer.owner);
  if (!summary) return;
  const std::wstring name = GetDisplayName();
  std::wstring text = FormatLangPrintf(kMsgSummaryInformation, name.c_str(), L"");
  int32_t id = kMsgSummaryInformation;
  if (writer.errorCount > 0) {
    text += FormatLangPrintf(kMsgErrorCount, writer.errorCount);
    if (writer.warningCount > 0) text += L" " + FormatLangPrintf(kMsgWarningCount, writer.warningCount);
    id = kMsgSummaryErrors;
  } else if (writer.warningCount > 0) {
    text += L" " + FormatLangPrintf(kMsgWarningCount, writer.warningCount);
    id = kMsgSummaryWarnings;
  }
  text += L"   (" + FormatLangPrintf(kMsgSeconds, seconds) + L")";
  summary->SetMsgID(id);
  summary->SetMsgString(CZTStringPool::Instance().InternWString(std::move(text)));
  CZTBProject* project = ActiveProject();
  if (!project) return;
  // An open group takes over the summary's counts.
  project->AttachMessageWriter(writer);
  writer.owner = nullptr;
}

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

void CZTPCommand::Serialize(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    const int32_t count = GetValueCount(kCommand_ResEval);
    std::vector<CZTObject*> evaluations;
    for (int32_t i = 1; i <= count; ++i) {
      CZTValue value;
      if (GetPropertyValue(kCommand_ResEval, value, i) && value.GetType() == kValueTypeObject)
        evaluations.push_back(value.GetObject());
    }
    archive << static_cast<int32_t>(evaluations.size());
    for (CZTObject* evaluation : evaluations)
      if (evaluation) evaluation->Serialize(archive);
    return;
  }
  // Files older than the record have none.
  if (IsArchiveOlderThanVersionPoint(kZTPCommandObject)) return;
  int32_t count = 0;
  archive >> count;
  if (count < 0 || count > kMaxStoredResourceEvaluations)
    throw zt::CArchiveException(zt::CArchiveException::badIndex);
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  std::vector<CZTObject*> created;
  try {
    for (int32_t i = 0; i < count; ++i) {
      CZTObject* evaluation = root->CreateObject(L"", kZTLResourceEval, false, false);
      if (!evaluation) throw zt::CArchiveException(zt::CArchiveException::badClass);
      created.push_back(evaluation);
      evaluation->Serialize(archive);
    }
  } catch (...) {
    // A record cut short leaves no half-read evaluations behind.
    for (CZTObject* evaluation : created) delete evaluation;
    throw;
  }
  // Registered only when the whole record was read; each one finds its
  // command again through its owner link when the project relinks.
  for (CZTObject* evaluation : created) {
    if (evaluation->GetObjectID() != 0)
      root->RegisterObjectID(evaluation);
    else
      delete evaluation;  // nothing can link it back to the command
  }
}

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

namespace {

// Whether the partial-run range lets the child run; false for a skipped
// child, and stopLoop set when the child is the stop command.
bool RangeAdmits(PartialRunRange& range, IZTPCommand* child, bool& stopLoop) {
  const auto id = static_cast<uint32_t>(child->GetObjectID());
  if (range.stopCommand != 0 && id == range.stopCommand) {
    range.stopped = true;
    stopLoop = true;
    return false;
  }
  if (range.stopped) return false;
  if (range.startCommand != 0 && !range.startReached) {
    if (id == range.startCommand)
      range.startReached = true;
    else if (!(IsContextStep(child) && child->IsMarked(1)))
      return false;
  }
  if (!range.selectedSet.empty()) {
    if (IsContextStep(child)) return child->IsMarked(1);
    return range.selectedSet.count(id) != 0;
  }
  return true;
}

// While a resume target is pending, only the steps that rebuild its
// context run, until the target is met at its recorded position.
bool ResumeAdmits(ResumePoint& point, IZTPCommand* child) {
  if (point.target == 0) return true;
  if (IsResumePoint(point, child)) {
    point.reached = true;
    point.target = 0;
    return true;
  }
  switch (child->GetClassNumber()) {
    case kZTPUploadSelectedOperation:
    case kZTPUploadSelectedOrder:
    case kZTPRefExecutor:
      return true;
    default:
      return IsContextStep(child);
  }
}

}  // namespace

int32_t ExecuteChildCommands(IZTPCommand* command) {
  if (!command) return 0;
  PartialRunRange& range = GetPartialRunRange();
  ResumePoint& resume = GetResumePoint();
  const int32_t count = command->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    IZTPCommand* child = AsCommand(command->GetChildAt(i));
    if (!child) continue;
    if (IsDocumentCommandPending()) break;
    if (!EvaluateCommandExecutionCondition(child)) {
      InternedString display = GetObjectDisplayText(child, 2);
      AddProjectMessage(kMsgCommandSkipped,
                        FormatLangMessage(kMsgCommandSkipped,
                                          {display ? std::wstring(display) : std::wstring()}),
                        child);
      continue;
    }
    if (range.active) {
      bool stopLoop = false;
      if (!RangeAdmits(range, child, stopLoop)) {
        if (stopLoop) break;
        continue;
      }
    }
    const bool targetBefore = resume.target != 0;
    if (!ResumeAdmits(resume, child)) continue;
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
    // The child asked to be resumed at: remember where it ran.
    if (!targetBefore && resume.target != 0 &&
        resume.target == static_cast<uint32_t>(child->GetObjectID()))
      RecordResumePosition(command);
  }
  // The working lists of a scheduling parameter live for one run only.
  if (!IsDocumentCommandPending() && command->GetClassNumber() == kZTPDefaultSchedulingParameter) {
    command->RemoveAllPropertyValues(kCommand_OrderList, false);
    command->RemoveAllPropertyValues(kCommand_OperationList, false);
  }
  return 0;
}

namespace NZTPCommand {

LoopCounter::LoopCounter(IZTPCommand* owner) : command(owner) {
  if (command) command->SetActiveLoopCounter(this);
}

LoopCounter::~LoopCounter() {
  if (command && command->GetActiveLoopCounter() == this) command->SetActiveLoopCounter(nullptr);
}

void LoopCounter::CollectExpressions(uint32_t propertyID, std::vector<CZTExpression*>& out) {
  if (!command) return;
  std::vector<CZTValue> values;
  IZTPCommand::GetInheritedObjectList(command, static_cast<uint16_t>(propertyID), values,
                                      kZTPDefaultSchedulingParameter, true, false);
  for (CZTValue& value : values) {
    CZTExpression* expression = ExpressionOf(value);
    if (!expression || expression->GetCodeLength() <= 0) continue;
    // Our own copy: the loop keeps evaluating it while the children run.
    held_.emplace_back();
    if (CZTValue::CloneFrom(held_.back(), value, false) && ExpressionOf(held_.back())) {
      out.push_back(ExpressionOf(held_.back()));
    } else {
      held_.pop_back();
      out.push_back(expression);
    }
  }
}

bool LoopCounter::EvaluateAll(const std::vector<CZTExpression*>& expressions) {
  for (CZTExpression* expression : expressions) {
    CZTValue result;
    if (expression->Evaluate(command, nullptr, command, result, 1) != 0) return false;
  }
  return true;
}

CZTTimer::CZTTimer() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  startSeconds = stopSeconds = ms / 1000;
  startMilliseconds = stopMilliseconds = static_cast<uint16_t>(ms % 1000);
}

void CZTTimer::Stop() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  stopSeconds = ms / 1000;
  stopMilliseconds = static_cast<uint16_t>(ms % 1000);
}

double CZTTimer::GetElapsedSeconds() const {
  return static_cast<double>((stopSeconds * 1000 + stopMilliseconds) -
                             (startSeconds * 1000 + startMilliseconds)) /
         1000.0;
}

}  // namespace NZTPCommand

namespace {

// Steady-clock ticks as whole milliseconds, in seconds.
double SecondsSince(int64_t startTicks) {
  return static_cast<double>((SteadyTicks() - startTicks) / 10000) / 1000.0;
}

bool LoopConditionHolds(IZTPCommand* command, const std::vector<CZTExpression*>& conditions) {
  for (CZTExpression* expression : conditions) {
    CZTValue result;
    if (expression->Evaluate(command, nullptr, command, result, 1) != 0) return false;
    if (!result.ToBool()) return false;
  }
  return true;
}

void RunLoopForm(IZTPCommand* command, NZTPCommand::LoopCounter& loop, const std::wstring& name,
                 bool silent) {
  CZTBProject* project = ActiveProject();
  if (!silent)
    LogCommandStart(project, command, kMsgCommandStart, FormatLangMessage(kMsgCommandStart, {name}));
  bool stamped = false;
  if (!command->IsTimedByCaller()) {
    command->StampRunStart();
    stamped = true;
  }
  while (!loop.condition.empty() && loop.command && loop.passIndex < loop.maximumPasses) {
    if (!LoopConditionHolds(command, loop.condition)) break;
    if (!silent && loop.maximumPasses >= 2) {
      InternedString pass = FormatLangMessage2(kMsgLoopPass, CZTValue(loop.passIndex),
                                               CZTValue(loop.maximumPasses));
      InternedString display = GetObjectDisplayText(command, 2);
      const std::wstring line = L"[ " + std::wstring(display ? display : L"") + L" ] " +
                                std::wstring(pass ? pass : L"");
      LogCommandStart(project, command, kMsgLoopPass, line);
    }
    const int64_t passStart = SteadyTicks();
    ExecuteChildCommands(command);
    if (loop.maximumPasses >= 2) LogCommandElapsed(project, command, SecondsSince(passStart));
    if (IsDocumentCommandPending()) break;
    ++loop.passIndex;
    if (loop.increment.empty() || !loop.EvaluateAll(loop.increment)) break;
  }
  if (!silent && !command->IsTimedByCaller()) {
    if (!stamped && !command->HasRunStarted()) command->StampRunStart();
    LogCommandElapsed(project, command, SecondsSince(command->GetRunStart()));
  }
}

}  // namespace

int32_t ExecuteCommandContainer(IZTPCommand* command, IZTPCommand* caller) {
  if (!command) return 0;
  const std::wstring name = command->GetDisplayName();
  const bool silent = name.empty();

  // The children must read fresh values, not what a view cached.
  {
    bool caching = true;
    CZTGCachedPropertyManager::GetInstance().SuspendCaching(caching, true);
    CZTGCachedPropertyManager::GetInstance().RestoreCaching(caching);
  }

  if (!EvaluateCommandExecutionCondition(command)) {
    if (!silent)
      AddProjectMessage(kMsgCommandSkipped, FormatLangMessage(kMsgCommandSkipped, {name}), command);
    return 0;
  }

  command->SetExecutionParent(caller);
  CommandStackEntry stackEntry(command);
  NZTPCommand::LoopCounter loop(command);
  loop.CollectExpressions(kCommand_LoopInitializeExpression, loop.initialise);
  loop.CollectExpressions(kCommand_LoopIncrementExpression, loop.increment);
  loop.CollectExpressions(kCommand_LoopConditionExpression, loop.condition);
  const bool loopForm = !loop.initialise.empty() && loop.EvaluateAll(loop.initialise);
  CZTValue frequency;
  if (IZTPCommand::GetInheritedProperty(command, static_cast<uint16_t>(kCommand_LoopMaxFrequency),
                                        frequency, true) &&
      frequency.GetType() != kValueTypeNotSpecified)
    loop.maximumPasses = frequency.GetInt4();

  if (loopForm) {
    RunLoopForm(command, loop, name, silent);
    return 0;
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
