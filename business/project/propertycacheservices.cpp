#include "business/project/propertycacheservices.h"

#include <cfloat>
#include <climits>
#include <cwchar>
#include <string>

#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/project/ztbspec.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

constexpr int32_t kTeardownTableClass = 273;
// Table kinds of the change (teardown) tables 1 to 4, and the base of the
// kinds written into the tables of other numbers.
constexpr int32_t kFirstChangeTableKind = 112;
constexpr int32_t kFirstTeardownTableKind = 167;
constexpr int32_t kChangeTableKindBase = 2000000;
constexpr int32_t kTeardownTableKindBase = 2100000;
// Display texts of the tables of other numbers ("%1" is the number).
constexpr uint32_t kChangeTableText = 40010;
constexpr uint32_t kTeardownTableText = 40131;

constexpr uint32_t kOrderSpecIDs[4] = {1207, 1210, 1213, 1216};
constexpr uint32_t kOrderNumSpecIDs[4] = {1197, 1198, 1199, 1200};

CZTBWork& RequireWork(CZTObject* object) {
  CZTBWork* work = ToWork(object);
  if (work == nullptr) throw CZTPropertyCacheError("the operation cache is asked of an object that is no work");
  return *work;
}

CZTObject* FindChildByTableKind(CZTObject* parent, int32_t kind) {
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  for (CZTObject* child : children) {
    CZTValue value;
    if (child != nullptr && child->GetPropertyValue(kTableID, value, 1) && value.GetInt4() == kind) return child;
  }
  return nullptr;
}

// A child with the code that is a table of the class; children of another
// class with the same code do not count.
CZTObject* FindTableByCode(CZTObject* parent, InternedString code, int32_t classNumber) {
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  for (CZTObject* child : children) {
    if (child != nullptr && child->GetCode() == code && child->GetClassNumber() == classNumber &&
        child->GetStatusFlag() != kDeleted)
      return child;
  }
  return nullptr;
}

uint32_t ProjectPropertyID(const wchar_t* format, int32_t n) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return kNoPropertyID;
  wchar_t name[40];
  std::swprintf(name, 40, format, n);
  CZTPropertyDef* def = project->FindPropertyDefByName(CZTStringPool::Instance().Intern(name));
  return def != nullptr ? def->GetPropertyID() : kNoPropertyID;
}

CZTObject* AsSpec(CZTObject* object) {
  if (object == nullptr) return nullptr;
  if (object->GetClassNumber() == kZTBSpec || dynamic_cast<CZTBSpec*>(object) != nullptr) return object;
  return nullptr;
}

// The operation whose main output item stands in for the order's spec.
CZTBItem* OperationItem(CZTBWork& work) {
  CZTBWork* operation = CZTBWork::IsOperationLikeType(work.GetWorkType()) && !work.IsOrder()
                            ? &work
                            : work.GetOperation();
  return operation != nullptr ? operation->GetMainOutputItem() : nullptr;
}

double NumberOf(const CZTValue& value) {
  switch (value.GetType()) {
    case kValueTypeFloat8:
      return value.GetFloat8();
    case kValueTypeInt4:
      return value.GetInt4() == INT_MAX ? DBL_MAX : value.GetInt4();
    default:
      return DBL_MAX;
  }
}

// The order's number spec: its own value, else its definition's default.
double OrderNumSpec(CZTObject* order, int32_t n) {
  const uint32_t id =
      n >= 1 && n <= 4 ? kOrderNumSpecIDs[n - 1] : ProjectPropertyID(L"Order_NumSpec%d", n);
  if (id == kNoPropertyID) return DBL_MAX;
  CZTValue value;
  if (order->GetValueCount(id) > 0 && order->GetPropertyValue(id, value, 1)) return NumberOf(value);
  CZTPropertyDef* def = LookupPropertyDefinition(id);
  const CZTValue* standard = def != nullptr ? def->GetDefaultValue() : nullptr;
  return standard != nullptr ? NumberOf(*standard) : DBL_MAX;
}

// Start and end of the task's use, as the work's own first valid times.
void TaskTimes(const CZTBWork* task, UTime& start, UTime& end) {
  start = task != nullptr ? task->GetFirstUseStartTime() : INT_MAX;
  end = task != nullptr ? task->GetFirstUseEndTime() : INT_MAX;
}

CZTBWork* LastProductionTask(CZTBWork& work) {
  if (work.IsProductionTask()) return &work;
  std::vector<CZTBWork*> children;
  work.GetChildWorks(children);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (*it != nullptr && (*it)->IsProductionTask()) return *it;
  return nullptr;
}

CZTBPropertyCacheServices& BusinessServices() {
  // Never destroyed: caches may be built while other statics go away.
  static auto* services = new CZTBPropertyCacheServices();
  return *services;
}

}  // namespace

// A table class this build cannot make gives no table, as a failed creation
// does: the readers then see no change table, which is what an empty one
// would tell them.
CZTObject* CZTBPropertyCacheServices::GetNumberedTable(CZTBProject* project, int32_t index, bool create,
                                                       bool teardown) {
  if (project == nullptr) return nullptr;
  const int32_t tableClass = teardown ? kTeardownTableClass : kZTBChangeSpec;
  wchar_t codeText[32];
  std::swprintf(codeText, 32, teardown ? L"Teardown%d" : L"Change%d", index);
  const InternedString code = CZTStringPool::Instance().Intern(codeText);
  if (index >= 1 && index <= 4) {
    const int32_t kind = (teardown ? kFirstTeardownTableKind : kFirstChangeTableKind) + index - 1;
    if (CZTObject* table = FindChildByTableKind(project, kind)) return table;
    // A table made here earlier carries no kind: find it by its code, so
    // that each rebuild of the caches does not add another one.
    if (CZTObject* table = FindTableByCode(project, code, tableClass)) return table;
    if (!create || !CZTObjectFactory::IsClassAvailable(tableClass)) return nullptr;
    return project->CreateChildOfClassInterned(code, 0, tableClass, true, true);
  }
  if (CZTObject* table = FindTableByCode(project, code, tableClass)) return table;
  if (!create || !CZTObjectFactory::IsClassAvailable(tableClass)) return nullptr;
  CZTObject* table = project->CreateChildOfClassInterned(code, 0, tableClass, true, true);
  if (table == nullptr) return nullptr;
  const std::wstring number = std::to_wstring(index);
  table->SetDisplayCode(CZTStringPool::Instance().Intern(
      zt::FormatLangString(teardown ? kTeardownTableText : kChangeTableText, {number}).c_str()));
  table->CreateChildIndex();
  const CZTValue kind(static_cast<int32_t>((teardown ? kTeardownTableKindBase : kChangeTableKindBase) + index));
  if (table->GetValueCount(kTableID) > 0)
    table->ModifyPropertyValue(kTableID, kind, 1);
  else
    table->PutPropertyValue(kTableID, kind, 0);
  return table;
}

CZTObject* CZTBPropertyCacheServices::GetRootChangeSpec(CZTBProject* project, int32_t index, bool create) {
  return GetNumberedTable(project, index, create, false);
}

CZTObject* CZTBPropertyCacheServices::GetRootTeardownSpec(CZTBProject* project, int32_t index, bool create) {
  return GetNumberedTable(project, index, create, true);
}

CZTObject* CZTBPropertyCacheServices::GetMainOutputItem(CZTObject* work) {
  return RequireWork(work).GetMainOutputItem();
}

CZTObject* CZTBPropertyCacheServices::GetWorkSpec(CZTObject* object, int32_t index) {
  CZTBWork& work = RequireWork(object);
  CZTObject* order = work.GetOrder();
  if (order == nullptr) return nullptr;
  const uint32_t id =
      index >= 1 && index <= 4 ? kOrderSpecIDs[index - 1] : ProjectPropertyID(L"Order_Spec%u", index);
  CZTValue value;
  if (id != kNoPropertyID && order->GetValueCount(id) > 0 && order->GetPropertyValue(id, value, 1))
    return value.GetType() == kValueTypeObject ? AsSpec(value.GetObject()) : nullptr;
  CZTBItem* item = OperationItem(work);
  return item != nullptr && index >= 0 ? AsSpec(item->GetSpec(static_cast<uint32_t>(index))) : nullptr;
}

double CZTBPropertyCacheServices::GetWorkNumSpec(CZTObject* object, int32_t index) {
  CZTBWork& work = RequireWork(object);
  CZTObject* order = work.GetOrder();
  if (order == nullptr) return DBL_MAX;
  const double own = OrderNumSpec(order, index);
  if (own != DBL_MAX) return own;
  CZTBItem* item = OperationItem(work);
  return item != nullptr ? item->GetNumSpec(index) : DBL_MAX;
}

CZTObject* CZTBPropertyCacheServices::GetMainResource(CZTObject* work) {
  return RequireWork(work).GetMainResource();
}

void CZTBPropertyCacheServices::GetWorkTimes(CZTObject* object, UTime times[6]) {
  CZTBWork& work = RequireWork(object);
  TaskTimes(work.GetProductionTask(0), times[0], times[1]);
  times[2] = work.GetEarliestUseStartTime();
  times[3] = work.GetLatestUseEndTime();
  TaskTimes(LastProductionTask(work), times[4], times[5]);
}

void CZTBPropertyCacheServices::CollectUseInstructions(CZTObject* master, std::vector<CZTObject*>& out) {
  if (master == nullptr || master->GetClassNumber() != kZTBMaster)
    throw CZTPropertyCacheError("the master cache is asked of an object that is no master");
  const int32_t count = master->GetValueCount(kZTBBom_UseInstruction);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (!master->GetPropertyValue(kZTBBom_UseInstruction, value, i) || value.GetType() != kValueTypeObject)
      continue;
    if (CZTBUseBomInstruction* instruction = ToUseBomInstruction(value.GetObject())) out.push_back(instruction);
  }
}

void InstallBusinessPropertyCacheServices() {
  NZTPropertyCache::SetDefaultPropertyCacheServices(&BusinessServices());
}
