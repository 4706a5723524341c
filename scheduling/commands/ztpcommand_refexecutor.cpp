#include "scheduling/commands/ztpcommand_refexecutor.h"

#include <algorithm>

#include "business/project/ztbproject.h"
#include "business/propertycache/cachedpropertymanager.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "platform/userinterface.h"
#include "scheduling/commands/commandlog.h"
#include "scheduling/commands/partialrun.h"

namespace {

CZTBProject* RefExecutorProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

void RefExecutorMessage(int32_t id, const CZTObject* named, CZTObject* related) {
  CZTBProject* project = RefExecutorProject();
  if (!project) return;
  InternedString display = named ? GetObjectDisplayText(named, 2) : nullptr;
  std::wstring text = FormatLangMessage(static_cast<uint32_t>(id),
                                        {display ? std::wstring(display) : std::wstring()});
  project->AddMessage(id, CZTStringPool::Instance().InternWString(std::move(text)), nullptr,
                      related, RefreshSynchroChangeSet(), false);
}

void GatherExpressions(IZTPCommand* command, uint32_t propertyID, std::vector<CZTValue>& out) {
  out.clear();
  std::vector<CZTValue> values;
  IZTPCommand::GetInheritedObjectList(command, static_cast<uint16_t>(propertyID), values,
                                      CZTPCommand_RefExecutor::kClassNumber, false, false);
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeExpression || !value.GetRecord()) continue;
    out.emplace_back();
    if (!CZTValue::CloneFrom(out.back(), value, false)) out.pop_back();
  }
}

void EvaluateEdits(const std::vector<CZTValue>& edits, IZTPCommand* target, IZTPCommand* holder,
                   size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    auto* expression = static_cast<CZTExpression*>(edits[i].GetRecord());
    CZTValue result;
    if (expression) expression->Evaluate(target, nullptr, holder, result, 1);
  }
}

void ShowRefExecutorStatus(const wchar_t* text) {
  if (auto ui = zt::GetUserInterface()) ui->SetStatusText(text);
}

}  // namespace

IZTPCommand* GetReferencedParameter(const CZTObject* command) {
  if (!command) return nullptr;
  CZTValue value;
  if (!command->GetPropertyValue(kCommand_RefExecutor_Param, value, 1) ||
      value.GetType() != kValueTypeObject)
    return nullptr;
  CZTObject* target = value.GetObject();
  return target && target->GetClassNumber() == kZTPDefaultSchedulingParameter ? AsCommand(target)
                                                                             : nullptr;
}

CZTPCommand_RefExecutor::~CZTPCommand_RefExecutor() = default;

bool CZTPCommand_RefExecutor::ResolveTarget() {
  target_ = nullptr;
  CZTValue value;
  if (!GetPropertyValue(kCommand_RefExecutor_Param, value, 1)) return false;
  CZTObject* object = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
  if (object && object->GetClassNumber() == kZTPDefaultSchedulingParameter && AsCommand(object)) {
    target_ = AsCommand(object);
    const auto& stack = GetCommandStack();
    if (std::find(stack.begin(), stack.end(), target_) != stack.end()) {
      RefExecutorMessage(kMsgRefExecutorLoops, target_, this);
      target_ = nullptr;
      return false;
    }
    return true;
  }
  RefExecutorMessage(kMsgRefExecutorNotAParameter, object, object);
  return false;
}

bool CZTPCommand_RefExecutor::Prepare() {
  if (!ResolveTarget()) return false;
  GatherExpressions(this, kCommand_RefExecutor_PrePropEditExpr, preEdit_);
  GatherExpressions(this, kCommand_RefExecutor_PostPropEditExpr, postEdit_);
  return true;
}

void CZTPCommand_RefExecutor::RunTarget() {
  if (!target_) return;
  for (size_t i = 0; i < preEdit_.size(); ++i) {
    EvaluateEdits(preEdit_, target_, this, i, i + 1);
    // An expression may point the step at another parameter.
    if (!ResolveTarget()) return;
  }
  IZTPCommand* target = target_;
  {
    // The referenced parameter always runs completely.
    PartialRunRange& range = GetPartialRunRange();
    struct RangeOff {
      PartialRunRange& range;
      bool saved;
      ~RangeOff() { range.active = saved; }
    } off{range, range.active};
    range.active = false;
    target->SetExecutionParent(this);
    target->Execute(this);
  }
  EvaluateEdits(postEdit_, target, this, 0, postEdit_.size());
}

int32_t CZTPCommand_RefExecutor::Execute(IZTPCommand* /*caller*/) {
  NZTPCommand::CZTTimer timer;
  CachedPropertySuspension noCaching;
  ShowRefExecutorStatus(L"Executing RefExecutor Command");
  CZTBProject* project = RefExecutorProject();
  LogCommandStart(project, this, kMsgRefExecutorLog,
                  FormatLangMessage(kMsgCommandStart, {GetDisplayName()}));
  struct StatusPop {
    ~StatusPop() { ShowRefExecutorStatus(L""); }
  } pop;
  if (Prepare()) RunTarget();
  timer.Stop();
  LogCommandElapsed(project, this, timer.GetElapsedSeconds());
  return 0;
}
