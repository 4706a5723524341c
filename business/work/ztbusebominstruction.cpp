#include "business/work/ztbusebominstruction.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "business/master/temporalmastersources.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/expressionduration.h"
#include "business/master/ztbinstructionmaster.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/util/truncatedouble.h"

namespace {

constexpr uint32_t kListedFixedIDs[] = {kZTBUseBomInstruction_Master, kZTOObject_Code,
                                        kZTOObject_ObjectID,          kZTOObject_ClassDef,
                                        kZTOObject_InvalidFlag,       kZTOObject_StatusFlag,
                                        kZTOObject_StatusFlagExt};
constexpr int32_t kListedFixedCount = 7;

// Id-form values are looked up in the root's id table (-1 names nothing).
CZTObject* ObjectOfValue(const CZTValue& value, bool /*resolve*/) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

CZTBProject* ProjectOf(const CZTObject* instruction) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  for (CZTObject* owner = instruction->GetOwner(); owner; owner = owner->GetOwner())
    if (owner->GetClassNumber() == kZTBProject)
      if (auto* found = dynamic_cast<CZTBProject*>(owner)) project = found;
  return project;
}

// While masters are completed for an assignment, the temporary expressions
// read their settings from the object that supplied them (item or project);
// otherwise the instruction itself is HOLDER.
CZTObject* ResQtyHolderOf(CZTBUseBomInstruction* instruction) {
  CZTBProject* project = ProjectOf(instruction);
  const IZTBTemporalMasterSources* manager =
      project ? project->GetTemporalIntegratedMasterManager() : nullptr;
  CZTObject* source = manager ? manager->FindResQtyExprSource(instruction) : nullptr;
  return source ? source : instruction;
}

CZTObject* CapacityHolderOf(CZTBUseBomInstruction* instruction) {
  CZTBProject* project = ProjectOf(instruction);
  const IZTBTemporalMasterSources* manager =
      project ? project->GetTemporalIntegratedMasterManager() : nullptr;
  CZTObject* source = manager ? manager->FindCapacityExprSource(instruction) : nullptr;
  return source ? source : instruction;
}

CZTObject* DummyResourceOf(const CZTObject* instruction) {
  CZTObject* project = ProjectOf(instruction);
  if (project == nullptr) return nullptr;
  CZTValue value;
  if (!project->GetPropertyValue(kProject_DummyRes, value, 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

}  // namespace

CZTBUseBomInstruction::CZTBUseBomInstruction(const wchar_t* code, int32_t classNumber)
    : CZTBInstruction(code, classNumber) {}

CZTBUseBomInstruction::CZTBUseBomInstruction(InternedString code, InternedCodeTag)
    : CZTBInstruction(code, kZTBMasterUseInstruction, kInternedCode) {}

CZTBUseBomInstruction::CZTBUseBomInstruction(InternedString code, int32_t classNumber,
                                             InternedCodeTag)
    : CZTBInstruction(code, classNumber, kInternedCode) {}

CZTBUseBomInstruction::~CZTBUseBomInstruction() = default;

CZTBUseBomInstruction* CZTBUseBomInstruction::CreateObject() {
  return new CZTBUseBomInstruction(kDefaultCode);
}

int32_t CZTBUseBomInstruction::GetClassID() const { return kZTBMasterUseInstruction; }

uint32_t CZTBUseBomInstruction::GetOwnerPropertyID() const { return kZTBUseBomInstruction_Master; }

uint32_t CZTBUseBomInstruction::GetOwnerListPropertyID() const { return kZTBBom_UseInstruction; }

int32_t CZTBUseBomInstruction::GetPropertyCount() const {
  return static_cast<int32_t>(GetValueEntries().size()) + kListedFixedCount;
}

uint32_t CZTBUseBomInstruction::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kListedFixedCount) return kListedFixedIDs[index];
  const ZTValueStore& store = GetValueEntries();
  const size_t at = static_cast<size_t>(index - kListedFixedCount);
  return at < store.size() ? store[at].GetPropertyID() : kNoPropertyID;
}

int32_t CZTBUseBomInstruction::GetValueCount(uint32_t propertyID) const {
  if (propertyID == kZTBUseBomInstruction_Master) return GetOwner() ? 1 : 0;
  return CZTObject::GetValueCount(propertyID);
}

bool CZTBUseBomInstruction::GetPropertyValues(uint32_t propertyID,
                                              std::vector<CZTValue>& values) const {
  if (propertyID != kZTBUseBomInstruction_Master)
    return CZTObject::GetPropertyValues(propertyID, values);
  values.clear();
  values.emplace_back(GetOwner());
  return true;
}

bool CZTBUseBomInstruction::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                             int32_t position) const {
  if (propertyID != kZTBUseBomInstruction_Master)
    return CZTObject::GetPropertyValue(propertyID, value, position);
  if (position != 0 && position != 1) return false;
  value.Reset();
  value.SetObject(GetOwner());
  return true;
}

bool CZTBUseBomInstruction::WriteMaster(const CZTValue& value, int32_t position, bool resolve) {
  if (position >= 2) return false;
  SetOwner(ObjectOfValue(value, resolve));
  return true;
}

bool CZTBUseBomInstruction::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                                      int32_t position) {
  if (propertyID == kZTBUseBomInstruction_Master) return WriteMaster(value, position, true);
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBUseBomInstruction::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                             int32_t position) {
  if (propertyID == kZTBUseBomInstruction_Master) return WriteMaster(value, position, false);
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBUseBomInstruction::PutPropertyValueMove(uint32_t propertyID, CZTValue& value,
                                                 int32_t position) {
  if (propertyID != kZTBUseBomInstruction_Master)
    return CZTObject::PutPropertyValueMove(propertyID, value, position);
  if (!WriteMaster(value, position, false)) return false;
  value.Reset();
  return true;
}

bool CZTBUseBomInstruction::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                          int32_t position) {
  if (propertyID != kZTBUseBomInstruction_Master)
    return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  if (!WriteMaster(value, position, true)) return false;
  value.Reset();
  return true;
}

bool CZTBUseBomInstruction::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                                int32_t position) {
  if (propertyID != kZTBUseBomInstruction_Master)
    return CZTObject::ModifyPropertyValue(propertyID, value, position);
  if (position >= 2) return false;
  // The old master keeps the instruction when it cannot let it go.
  if (GetOwner() != nullptr && !DetachFromOwner()) return false;
  return WriteMaster(value, position, false);
}

bool CZTBUseBomInstruction::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                                bool firstOnly) {
  if (propertyID != kZTBUseBomInstruction_Master)
    return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
  if (GetOwner() == nullptr || ObjectOfValue(value, true) != GetOwner()) return false;
  SetOwner(nullptr);
  return true;
}

bool CZTBUseBomInstruction::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                                  bool deleteObjects) {
  if (propertyID != kZTBUseBomInstruction_Master)
    return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  if (position >= 2) return false;
  SetOwner(nullptr);
  return true;
}

double CZTBUseBomInstruction::GetCapacity() const {
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBUseBomInstruction_Capacity, value, 1, true) &&
      value.GetType() == kValueTypeFloat8)
    return value.GetFloat8();
  return DBL_MAX;
}

int32_t CZTBUseBomInstruction::GetUnit() const {
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBUseBomInstruction_Unit, value, 1, true) &&
      (value.GetType() == kValueTypeEnum || value.GetType() == kValueTypeInt4))
    return value.GetInt4();
  return 0;
}

int32_t CZTBUseBomInstruction::ComputeProductionTimeV9(double quantity) const {
  const double c = GetCapacity();
  // Dividing by a zero or unset capacity has no finite answer.
  const bool canDivide = c != 0.0 && c != DBL_MAX;
  double seconds = 0.0;
  switch (GetUnit()) {
    case 1: seconds = c * 3600.0; break;
    case 2: seconds = c * 60.0; break;
    case 3: seconds = c; break;
    case 4: if (!canDivide) return INT_MAX; seconds = quantity * 3600.0 / c; break;
    case 5: if (!canDivide) return INT_MAX; seconds = quantity * 60.0 / c; break;
    case 6: if (!canDivide) return INT_MAX; seconds = quantity / c; break;
    case 7: seconds = quantity * c * 3600.0; break;
    case 8: seconds = quantity * c * 60.0; break;
    case 9: seconds = quantity * c; break;
    default: return INT_MAX;
  }
  if (c == DBL_MAX || !std::isfinite(seconds) || seconds >= 2147483648.0 || seconds <= -2147483649.0)
    return INT_MAX;
  return TruncateDoubleToInt(seconds);
}

double CZTBUseBomInstruction::GetResourceQty(bool defaultToOne) const {
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBUseBomInstruction_ResourceQty, value, 1, true) &&
      value.GetType() == kValueTypeFloat8 && value.GetFloat8() != DBL_MAX)
    return value.GetFloat8();
  return defaultToOne ? 1.0 : DBL_MAX;
}

CZTExpression* CZTBUseBomInstruction::GetTaskResQtyExpr(int32_t n) const {
  if (n < 0 || n > 3) return nullptr;
  CZTValue value;
  const uint32_t id = kZTBUseBomInstruction_Task01ResQtyExpr + static_cast<uint32_t>(n);
  if (!GetObjectPropertyValue(this, id, value, 1, true) || value.GetType() != kValueTypeExpression)
    return nullptr;
  return dynamic_cast<CZTExpression*>(value.GetRecord());
}

double CZTBUseBomInstruction::GetTaskResourceQty(int32_t taskIndex, CZTObject* me,
                                                 CZTObject* other) {
  const double q = GetResourceQty(true);
  CZTExpression* expression = GetTaskResQtyExpr(taskIndex);
  if (expression == nullptr) return q;
  CZTValue result;
  if (expression->Evaluate(me, other, ResQtyHolderOf(this), result, 0) != kExprOk) return q;
  double x = DBL_MAX;
  if (result.GetType() == kValueTypeInt4)
    x = static_cast<double>(result.GetInt4());
  else if (result.GetType() == kValueTypeFloat8)
    x = result.GetFloat8();
  return x != DBL_MAX ? x : q;
}

CZTExpression* CZTBUseBomInstruction::GetTaskExpression(int32_t n, bool useDefault) const {
  if (n < 0 || n > 19) return nullptr;
  const uint32_t id = kZTBUseBomInstruction_Task01CapacityExpr + static_cast<uint32_t>(n);
  CZTValue value;
  // Without a definition the stored value still counts.
  if (!GetObjectPropertyValue(this, id, value, 1, useDefault) && !GetPropertyValue(id, value, 1))
    return nullptr;
  if (value.GetType() != kValueTypeExpression) return nullptr;
  return dynamic_cast<CZTExpression*>(value.GetRecord());
}

bool CZTBUseBomInstruction::SetTaskExpression(int32_t n, const CZTExpression* expression) {
  if (n < 0 || n > 19 || expression == nullptr) return false;
  const uint32_t id = kZTBUseBomInstruction_Task01CapacityExpr + static_cast<uint32_t>(n);
  CZTValue value(kValueTypeExpression, expression->Clone());
  if (GetValueCount(id) > 0) return ModifyPropertyValue(id, value, 1);
  return PutPropertyValueMove(id, value, 0);
}

UTimeSpan CZTBUseBomInstruction::EvaluateTaskDuration(CZTBWork* work, CZTObject* resource,
                                                      int32_t taskIndex, bool zeroWhenUnset) {
  if (work != nullptr && work->IsTask())
    if (CZTBWork* operation = ToWork(work->GetParent())) work = operation;
  UTimeSpan d = INT_MAX;
  if (CZTExpression* expression = GetTaskExpression(taskIndex, true))
    d = EvaluateExpressionAsDuration(expression, work, resource, CapacityHolderOf(this));
  if (d == INT_MAX) return zeroWhenUnset ? 0 : INT_MAX;
  return d;
}

CZTBUseInstructionMaster* CZTBUseBomInstruction::GetUseInstructionMaster() const {
  CZTValue value;
  if (!GetPropertyValue(kZTBUseBomInstruction_UseInstructionMaster, value, 1) ||
      value.GetType() != kValueTypeObject)
    return nullptr;
  return ToUseInstructionMaster(value.GetObject());
}

bool CZTBUseBomInstruction::SetUseInstructionMaster(CZTBUseInstructionMaster* master,
                                                    bool addToList) {
  return LinkInstructionToMaster(this, kZTBUseBomInstruction_UseInstructionMaster,
                                 kZTBUseInstructionMaster_MasterUseInstruction, master, addToList);
}

bool CZTBUseBomInstruction::IsMainResource() const {
  const CZTBUseInstructionMaster* master = GetUseInstructionMaster();
  return master != nullptr && master->IsMainResource();
}

int32_t CZTBUseBomInstruction::CollectResourcesOf(uint32_t propertyID,
                                                  std::vector<CZTBResource*>& out,
                                                  bool excludeDummy, bool storeOnly) const {
  std::vector<CZTValue> values;
  if (storeOnly) {
    if (const ValueEntry* entry = FindValueEntryConst(propertyID)) {
      for (int32_t i = 1; i <= static_cast<int32_t>(entry->GetValueCount()); ++i) {
        CZTValue copy;
        CZTValue::CopyShallowResolved(copy, *entry->GetValueAt(i));
        values.push_back(copy);
      }
    }
  } else {
    const int32_t count = GetValueCount(propertyID);
    for (int32_t i = 1; i <= count; ++i) {
      CZTValue value;
      if (GetPropertyValue(propertyID, value, i)) values.push_back(value);
    }
  }
  const CZTObject* dummy = excludeDummy ? DummyResourceOf(this) : nullptr;
  int32_t appended = 0;
  auto add = [&](CZTBResource* resource) {
    if (resource == nullptr || (dummy != nullptr && resource == dummy)) return;
    out.push_back(resource);
    ++appended;
  };
  for (const CZTValue& value : values) {
    CZTBResource* resource = ToResource(value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
    if (resource == nullptr) continue;
    if (resource->IsGroup()) {
      const int32_t members = resource->GetGroupMemberCount();
      for (int32_t m = 0; m < members; ++m) {
        CZTBGroup* member = resource->GetGroupMember(m);
        add(member ? ToResource(member->GetObject()) : nullptr);
      }
    } else {
      add(resource);
    }
  }
  return appended;
}

int32_t CZTBUseBomInstruction::CollectResources(std::vector<CZTBResource*>& out,
                                                bool excludeDummy) const {
  return CollectResourcesOf(GetResourcePropertyID(), out, excludeDummy, false);
}

void CZTBUseBomInstruction::CollectResourcesFromList(std::vector<CZTBResource*>& out,
                                                     bool excludeDummy) const {
  CollectResourcesOf(GetResourcePropertyID(), out, excludeDummy, true);
}

int32_t CZTBUseBomInstruction::GetResourceCount() const {
  return GetValueCount(GetResourcePropertyID());
}

CZTBResource* CZTBUseBomInstruction::GetResource(int32_t n) const {
  CZTValue value;
  if (n < 0 || !GetPropertyValue(GetResourcePropertyID(), value, n + 1)) return nullptr;
  return ToResource(value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
}

bool CZTBUseBomInstruction::AddResource(CZTBResource* resource, bool checkDuplicate,
                                        bool addInverse) {
  if (checkDuplicate) {
    const int32_t count = GetResourceCount();
    for (int32_t n = 0; n < count; ++n)
      if (GetResource(n) == resource) return true;
  }
  const bool put = PutPropertyValue(GetResourcePropertyID(), CZTValue(static_cast<CZTObject*>(resource)), 0);
  if (addInverse && resource != nullptr)
    return resource->PutPropertyValue(kUseBomInst_Resource_Rev, CZTValue(static_cast<CZTObject*>(this)), 0);
  return put;
}

bool CZTBUseBomInstruction::RemoveResource(CZTBResource* resource, bool removeInverse) {
  if (removeInverse && resource != nullptr)
    resource->RemovePropertyValue(kUseBomInst_Resource_Rev, CZTValue(static_cast<CZTObject*>(this)), true);
  return RemovePropertyValue(GetResourcePropertyID(), CZTValue(static_cast<CZTObject*>(resource)), true);
}

bool CZTBUseBomInstruction::IsCandidateResource(const CZTBResource* resource) const {
  std::vector<CZTBResource*> candidates;
  CollectResources(candidates, true);
  return std::find(candidates.begin(), candidates.end(), resource) != candidates.end();
}

double CZTBUseBomInstruction::GetResourcePriority() const {
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBUseBomInstruction_ResourcePriority, value, 1, true) &&
      value.GetType() == kValueTypeFloat8)
    return value.GetFloat8();
  return DBL_MAX;
}

double CZTBUseBomInstruction::GetResourcePriorityOrZero() const {
  const double priority = GetResourcePriority();
  return priority == DBL_MAX ? 0.0 : priority;
}

CZTBUseBomInstruction* ToUseBomInstruction(CZTObject* object) {
  return dynamic_cast<CZTBUseBomInstruction*>(object);
}
