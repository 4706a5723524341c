#include "scheduling/commands/ztpcommand_expressionexecutor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "business/propertycache/cachedpropertymanager.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/sortkeylist.h"
#include "platform/userinterface.h"

namespace {

constexpr int32_t kTableResources = 108;
constexpr size_t kExecutorProgressThreshold = 10000;
constexpr int32_t kTableItems = 107;

struct ExecutorKind {
  uint32_t expressions;
  uint32_t sort;  // 0: none
  int32_t errorMessage;
  int32_t tooLongMessage;
};

constexpr ExecutorKind kOrderKind{1803, 3684, 12658, 12656};
constexpr ExecutorKind kOperationKind{1804, 3685, 12659, 12657};
constexpr ExecutorKind kResourceKind{2677, 3686, 12664, 12663};
constexpr ExecutorKind kItemKind{2676, 3687, 12666, 12665};
constexpr ExecutorKind kPegKind{kCommand_ExpressionExecutor_PegExpr, 3688, 12670, 12671};
constexpr int32_t kMsgGeneralPurposeFailed = 12668;
constexpr int32_t kMsgGeneralPurposeTooLong = 12667;

// Kinds whose objects come from routines that are not available: with
// expressions the step fails rather than report edits it did not make.
struct PendingKind {
  uint32_t expressions;
  const wchar_t* routine;
};
constexpr PendingKind kPendingKinds[] = {
    // Waits for GetMasterInputInstructions.
    {kCommand_ExpressionExecutor_InputBomInstExpr, L"GetMasterInputInstructions"},
    // Waits for GetMasterUseInstructions.
    {kCommand_ExpressionExecutor_UseBomInstExpr, L"GetMasterUseInstructions"},
    // Waits for GetMasterOutputInstructions.
    {kCommand_ExpressionExecutor_OutputBomInstExpr, L"GetMasterOutputInstructions"},
};

// The pegs of every order: the right pegs of each operation's outputs (its
// child operations included), each once in first-seen order, and only those
// whose state byte is 1.
void CollectExecutorPegs(CZTBProject* project, std::vector<CZTObject*>& out) {
  if (project == nullptr) return;
  std::vector<CZTObject*> orders;
  project->CollectOrders(orders);
  std::unordered_set<CZTObject*> seen;
  std::vector<CZTBWork*> operations;
  std::vector<CZTObject*> pegs;
  for (CZTObject* order : orders) {
    operations.clear();
    CZTBOrder::CollectOperations(order, operations, true);
    for (CZTBWork* operation : operations) {
      pegs.clear();
      operation->CollectOutputRightPegsRecursive(pegs);
      for (CZTObject* peg : pegs)
        if (peg != nullptr && peg->GetSubclassByte() == 1 && seen.insert(peg).second)
          out.push_back(peg);
    }
  }
}

CZTBProject* ExecutorProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

const CZTValue* ExecutorDefault(uint32_t propertyID) {
  CZTBProject* project = ExecutorProject();
  CZTPropertyDef* def = project ? project->FindPropertyDef(propertyID) : nullptr;
  const CZTValue* value = def ? def->GetDefaultValue() : nullptr;
  return value && value->GetType() != kValueTypeNotSpecified ? value : nullptr;
}

void AppendObjects(const std::vector<CZTValue>& values, std::vector<CZTObject*>& out) {
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeObject && value.GetObject()) out.push_back(value.GetObject());
}

CZTExpression* ExecutorExpression(const CZTValue& value) {
  return value.GetType() == kValueTypeExpression ? static_cast<CZTExpression*>(value.GetRecord())
                                                 : nullptr;
}

void ExecutorStatus(const wchar_t* text) {
  if (auto ui = zt::GetUserInterface()) ui->SetStatusText(text);
}

}  // namespace

bool EvaluateForObject(IZTPCommand* command, CZTObject* object, CZTExpression* expression,
                       int32_t errorMessage, int32_t tooLongMessage, CZTBProject* project) {
  CZTValue result;
  const int32_t code = expression->Evaluate(object, nullptr, command, result, 1);
  if (code >= 0) return true;
  if (project) {
    project->GetMessageManager()->AddMessage(
        code == kEvaluationTextTooLong ? tooLongMessage : errorMessage, nullptr, object);
  }
  return false;
}

void SortWrappedObjectsByExpressionKeys(std::vector<CZTObject*>& objects, const SortKeyList& keys,
                                        IZTPCommand* holder) {
  for (size_t k = keys.GetCount(); k-- > 0;) {
    const SortKey& key = keys.At(k);
    CZTExpression expression = key.Expression;
    struct Keyed {
      CZTObject* object;
      CZTValue value;
    };
    std::vector<Keyed> evaluated;
    std::vector<CZTObject*> failed;
    for (CZTObject* object : objects) {
      CZTValue value;
      if (expression.Evaluate(object, nullptr, holder, value, 1) >= 0 &&
          value.GetType() != kValueTypeNotSpecified)
        evaluated.push_back({object, std::move(value)});
      else
        failed.push_back(object);
    }
    const bool ascending = key.Ascending != 0;
    std::stable_sort(evaluated.begin(), evaluated.end(), [&](const Keyed& a, const Keyed& b) {
      return ascending ? CZTValue::Less(a.value, b.value, 0) : CZTValue::Greater(a.value, b.value, 0);
    });
    objects.clear();
    for (Keyed& entry : evaluated) objects.push_back(entry.object);
    objects.insert(objects.end(), failed.begin(), failed.end());
  }
}

CZTPCommand_ExpressionExecutor::~CZTPCommand_ExpressionExecutor() = default;

void CZTPCommand_ExpressionExecutor::GetExpressionList(uint32_t propertyID,
                                                      std::vector<CZTValue>& out) const {
  out.clear();
  const int32_t count = GetValueCount(propertyID);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (GetPropertyValue(propertyID, value, i)) out.push_back(value);
  }
  if (!out.empty()) return;
  if (const CZTValue* fallback = ExecutorDefault(propertyID)) {
    out.emplace_back();
    CZTValue::CopyShallow(out.back(), *fallback);
  }
}

const SortKeyList* CZTPCommand_ExpressionExecutor::GetSortExpression(uint32_t propertyID,
                                                                     CZTValue& holder) const {
  if (!GetPropertyValue(propertyID, holder, 1)) {
    const CZTValue* fallback = ExecutorDefault(propertyID);
    if (!fallback) return nullptr;
    CZTValue::CopyShallow(holder, *fallback);
  }
  if (holder.GetType() != kValueTypeSortExpression) return nullptr;
  return static_cast<const SortKeyList*>(holder.GetRecord());
}

void CZTPCommand_ExpressionExecutor::Prepare() {
  orders_.clear();
  operations_.clear();
  std::vector<CZTValue> values;
  GetInheritedObjectList(this, static_cast<uint16_t>(kCommand_OrderList), values,
                         kZTPDefaultSchedulingParameter, false, true);
  AppendObjects(values, orders_);
  GetInheritedObjectList(this, static_cast<uint16_t>(kCommand_OperationList), values,
                         kZTPDefaultSchedulingParameter, false, true);
  AppendObjects(values, operations_);
  CZTValue value;
  byObject_ = 1;
  if (GetInheritedProperty(this, static_cast<uint16_t>(kCommand_ExpressionExecutor_ExecOrder), value,
                           true))
    byObject_ = value.GetInt4() == 0 ? 1 : 0;
  broadcast_ = 0;
  value.Reset();
  if (GetInheritedProperty(this, static_cast<uint16_t>(kCommand_Broadcast), value, true))
    broadcast_ = value.GetInt4() == 1 ? 1 : 0;
}

void CZTPCommand_ExpressionExecutor::RunKind(uint32_t expressionID, uint32_t sortID,
                                             std::vector<CZTObject*> objects, int32_t errorMessage,
                                             int32_t tooLongMessage) {
  std::vector<CZTValue> values;
  GetExpressionList(expressionID, values);
  std::vector<CZTExpression*> expressions;
  for (const CZTValue& value : values)
    if (CZTExpression* expression = ExecutorExpression(value)) expressions.push_back(expression);
  if (expressions.empty() || objects.empty()) return;
  if (sorting_ && objects.size() > 1 && sortID != 0) {
    CZTValue holder;
    if (const SortKeyList* keys = GetSortExpression(sortID, holder))
      SortWrappedObjectsByExpressionKeys(objects, *keys, this);
  }
  CZTBProject* project = ExecutorProject();
  // Long runs show their progress: "<expression property>(<count>)".
  const size_t total = objects.size() * expressions.size();
  std::shared_ptr<zt::UserInterface> progress =
      total > kExecutorProgressThreshold ? zt::GetUserInterface() : nullptr;
  int32_t done = 0;
  if (progress) {
    InternedString name = GetPropertyDisplayName(expressionID, 2);
    progress->BeginProgress((name ? std::wstring(name) : std::wstring()) + L"(" +
                                std::to_wstring(expressions.size()) + L")",
                            static_cast<int32_t>(total));
  }
  auto evaluate = [&](CZTObject* object, CZTExpression* expression) {
    EvaluateForObject(this, object, expression, errorMessage, tooLongMessage, project);
    if (progress) progress->StepProgress(++done);
  };
  if (byObject_) {
    for (CZTObject* object : objects)
      for (CZTExpression* expression : expressions) evaluate(object, expression);
  } else {
    for (CZTExpression* expression : expressions)
      for (CZTObject* object : objects) evaluate(object, expression);
  }
  if (progress) progress->EndProgress();
}

void CZTPCommand_ExpressionExecutor::RunGeneralPurpose() {
  std::vector<CZTValue> values;
  GetExpressionList(kCommand_ExpressionExecutor_GeneralPurposeExpr, values);
  CZTBProject* project = ExecutorProject();
  for (size_t i = 0; i < values.size(); ++i) {
    CZTExpression* expression = ExecutorExpression(values[i]);
    if (!expression) continue;
    CZTValue result;
    const int32_t code = expression->Evaluate(nullptr, nullptr, this, result, 1);
    if (code >= 0 || !project) continue;
    const int32_t id = code == kEvaluationTextTooLong ? kMsgGeneralPurposeTooLong
                                                      : kMsgGeneralPurposeFailed;
    std::wstring text = FormatLangMessage(static_cast<uint32_t>(id), {std::to_wstring(i + 1)});
    project->AddMessage(id, CZTStringPool::Instance().InternWString(std::move(text)), nullptr, this,
                        RefreshSynchroChangeSet(), false);
  }
}

bool CZTPCommand_ExpressionExecutor::Run() {
  sorting_ = 1;
  CZTBProject* project = ExecutorProject();
  for (const PendingKind& pending : kPendingKinds) {
    std::vector<CZTValue> values;
    GetExpressionList(pending.expressions, values);
    if (values.empty()) continue;
    CZTPCommandException failure(this);
    throw CZTPCommandException(failure.GetText() + L"-" + pending.routine + L" is not available",
                               failure.GetObjectID());
  }
  RunKind(kOrderKind.expressions, kOrderKind.sort, orders_, kOrderKind.errorMessage,
          kOrderKind.tooLongMessage);
  RunKind(kOperationKind.expressions, kOperationKind.sort, operations_,
          kOperationKind.errorMessage, kOperationKind.tooLongMessage);
  std::vector<CZTObject*> resources;
  std::vector<CZTObject*> items;
  if (project) {
    project->CollectObjectsOfClass(kTableResources, resources);
    project->CollectObjectsOfClass(kTableItems, items);
  }
  RunKind(kResourceKind.expressions, kResourceKind.sort, resources, kResourceKind.errorMessage,
          kResourceKind.tooLongMessage);
  RunKind(kItemKind.expressions, kItemKind.sort, items, kItemKind.errorMessage,
          kItemKind.tooLongMessage);
  std::vector<CZTValue> pegExpressions;
  GetExpressionList(kPegKind.expressions, pegExpressions);
  if (!pegExpressions.empty()) {
    std::vector<CZTObject*> pegs;
    CollectExecutorPegs(project, pegs);
    RunKind(kPegKind.expressions, kPegKind.sort, pegs, kPegKind.errorMessage,
            kPegKind.tooLongMessage);
  }
  RunGeneralPurpose();
  return true;
}

int32_t CZTPCommand_ExpressionExecutor::Execute(IZTPCommand* caller) {
  // Every expression must see what earlier assignments wrote.
  CachedPropertySuspension noCaching;
  if (!caller) return 0;
  ExecutorStatus(L"Executing ExpressionExecutor Command");
  struct StatusReset {
    ~StatusReset() { ExecutorStatus(L""); }
  } reset;
  Prepare();
  Run();
  CZTBProject* project = ExecutorProject();
  if (CZTSynchroChangeSet* changes = RefreshSynchroChangeSet(); changes && project)
    changes->AddObject(project);
  if (broadcast_) {
    if (CZTSynchroBatch* batch = GetSynchroBatch(); batch && !batch->busy) batch->Broadcast();
  }
  if (project) project->FlushMessages();
  return 1;
}
