#include "business/order/ztbpeg.h"

#include <cfloat>
#include <stdexcept>

#include "business/calendar/calendarvalues.h"
#include "business/master/ztbbom.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbiteminstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/archive/serialize2options.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"

namespace {

// Properties of the master input instruction that the constraint reads.
constexpr uint32_t kIdInputBomTimeConstraintMax = 1098;
constexpr uint32_t kIdInputBomTimeConstraintMethod = 1099;
constexpr uint32_t kIdInputBomTimeConstraintMin = 1100;
constexpr uint32_t kIdInputBomTimeConstraintMinExpr = 3829;
constexpr uint32_t kIdInputBomTimeConstraintMaxExpr = 3830;
// The method a main-resource use instruction takes from its integrated master.
constexpr uint32_t kIdUseBomTimeConstraintMethodFromIntegratedMaster = 760;

constexpr int32_t kMasterFormatNormal = 0;
constexpr int32_t kMasterFormatConvertedFromV9 = 2;

PegTimeConstraintRoutine g_constraintRoutine = nullptr;

// Order 0, index 1, and the first fixed ids of every object follow.
constexpr int32_t kOwnFieldCount = 1;

bool UsesV9Masters() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return false;
  const int32_t format = NumberOrDefault(project, kZTBProject_MasterFormat, kMasterFormatNormal);
  return format != kMasterFormatNormal && format != kMasterFormatConvertedFromV9;
}

CZTBWork* OwningWork(const CZTObject* instruction) {
  return instruction != nullptr ? ToWork(instruction->GetOwner()) : nullptr;
}

// The time expression of a value read through the default chain; null when
// the value is of another kind or missing.
const CZTTimeExpressionV9* TimeExpressionOf(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (object == nullptr || !FirstValueOrDefault(object, propertyID, value)) return nullptr;
  if (value.GetType() != kValueTypeTimeExpr) return nullptr;
  return static_cast<const CZTTimeExpressionV9*>(value.GetRecord());
}

bool HasEntries(const CZTTimeExpressionV9* value) {
  return value != nullptr && !value->Elements().empty();
}

// The first use instruction whose master use instruction is a main-resource
// instruction, else the first one.
CZTBUseInstruction* PrimaryUseInstruction(const CZTBWork* work) {
  const int32_t count = work->GetUseInstructionCount();
  for (int32_t i = 0; i < count; ++i) {
    CZTBUseInstruction* use = work->GetUseInstruction(i);
    if (use != nullptr && use->GetMasterUseInstruction() != nullptr && use->IsMainResource()) return use;
  }
  return count > 0 ? work->GetUseInstruction(0) : nullptr;
}

}  // namespace

void SetPegTimeConstraintRoutine(PegTimeConstraintRoutine routine) { g_constraintRoutine = routine; }

CZTBPeg::CZTBPeg() = default;

CZTBPeg::CZTBPeg(const wchar_t* code) : CZTLinkObject(code) {}

CZTBPeg::CZTBPeg(InternedString code, InternedCodeTag tag) : CZTLinkObject(code, tag) {}

// Files and the clipboard know pegs by the link class's run-time class.
const std::type_info& CZTBPeg::GetRuntimeClass() const { return typeid(CZTLinkObject); }

int32_t CZTBPeg::GetClassID() const { return kZTBPeg; }

bool CZTBPeg::DetachFromOwner() {
  CZTObject* left = GetLeftInstruction();
  if (left == nullptr) return false;
  const bool removed = left->RemovePropertyValue(kZTOObject_RightPeg, CZTValue(static_cast<CZTObject*>(this)), true);
  SetLeftInstruction(nullptr);
  return removed;
}

uint32_t CZTBPeg::GetOwnerPropertyID() const { return kZTBPeg_LeftInstruction; }

uint32_t CZTBPeg::GetOwnerListPropertyID() const { return kZTOObject_RightPeg; }

// ---------------------------------------------------------------------------
// Property interface

bool CZTBPeg::IsComputedProperty(uint32_t propertyID) {
  return propertyID == kZTBPeg_RightOrder || propertyID == kZTBPeg_LeftOrder ||
         propertyID == kZTBPeg_RightOperation || propertyID == kZTBPeg_LeftOperation;
}

CZTObject* CZTBPeg::ComputedObject(uint32_t propertyID) const {
  const bool left = propertyID == kZTBPeg_LeftOrder || propertyID == kZTBPeg_LeftOperation;
  CZTBWork* work = left ? GetLeftWork() : GetRightWork();
  if (work == nullptr) return nullptr;
  if (propertyID == kZTBPeg_LeftOrder || propertyID == kZTBPeg_RightOrder) return work->GetOrder();
  if (work->IsSplitOperationRoot()) return work;
  return work->GetOperation();
}

int32_t CZTBPeg::GetPropertyCount() const { return CZTLinkObject::GetPropertyCount() + kOwnFieldCount; }

uint32_t CZTBPeg::GetPropertyIDAt(int32_t index) const {
  if (index == 0) return kZTBPeg_Qty;
  return CZTLinkObject::GetPropertyIDAt(index - kOwnFieldCount);
}

int32_t CZTBPeg::GetValueCount(uint32_t propertyID) const {
  switch (propertyID) {
    case kZTBPeg_Qty:
      return 1;
    case kZTBPeg_RightObjectID:
      return GetRightInstruction() != nullptr ? 1 : 0;
    case kZTBPeg_LeftObjectID:
      return GetLeftInstruction() != nullptr ? 1 : 0;
    case kZTBPeg_RightOrder:
    case kZTBPeg_LeftOrder:
    case kZTBPeg_RightOperation:
    case kZTBPeg_LeftOperation:
      return ComputedObject(propertyID) != nullptr ? 1 : 0;
    default:
      return CZTLinkObject::GetValueCount(propertyID);
  }
}

bool CZTBPeg::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (propertyID != kZTBPeg_Qty && propertyID != kZTBPeg_RightObjectID &&
      propertyID != kZTBPeg_LeftObjectID && !IsComputedProperty(propertyID))
    return CZTLinkObject::GetPropertyValues(propertyID, values);
  CZTValue value;
  GetPropertyValue(propertyID, value, 1);
  values.push_back(value);
  return true;
}

bool CZTBPeg::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  switch (propertyID) {
    case kZTBPeg_Qty:
      if (position >= 2) return false;
      value.SetFloat8(qty_);
      return true;
    case kZTBPeg_RightObjectID:
    case kZTBPeg_LeftObjectID: {
      if (position >= 2) return false;
      const CZTObject* object =
          propertyID == kZTBPeg_LeftObjectID ? GetLeftInstruction() : GetRightInstruction();
      value.SetUint4(object != nullptr ? static_cast<uint32_t>(object->GetObjectID()) : 0xFFFFFFFFu);
      return true;
    }
    case kZTBPeg_RightOrder:
    case kZTBPeg_LeftOrder:
    case kZTBPeg_RightOperation:
    case kZTBPeg_LeftOperation:
      if (position >= 2) return false;
      value.SetObject(ComputedObject(propertyID));
      return true;
    default:
      return CZTLinkObject::GetPropertyValue(propertyID, value, position);
  }
}

// A value of another kind would be read as a quantity it is not: it is
// refused and the quantity kept.
bool CZTBPeg::StoreQty(const CZTValue& value, int32_t position) {
  if (position >= 2) return false;
  if (value.GetType() == kValueTypeFloat8)
    qty_ = value.GetFloat8();
  else if (value.GetType() == kValueTypeInt4)
    qty_ = value.GetInt4();
  else
    return false;
  return true;
}

bool CZTBPeg::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kZTBPeg_Qty) return StoreQty(value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTLinkObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBPeg::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kZTBPeg_Qty) return StoreQty(value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTLinkObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBPeg::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID == kZTBPeg_Qty) {
    if (!StoreQty(value, position)) return false;
    value.Clear();
    return true;
  }
  if (IsComputedProperty(propertyID)) return false;
  return CZTLinkObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTBPeg::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID == kZTBPeg_Qty) {
    if (!StoreQty(value, position)) return false;
    value.Clear();
    return true;
  }
  if (IsComputedProperty(propertyID)) return false;
  return CZTLinkObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

bool CZTBPeg::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kZTBPeg_Qty) return StoreQty(value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTLinkObject::ModifyPropertyValue(propertyID, value, position);
}

bool CZTBPeg::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  if (propertyID == kZTBPeg_Qty) {
    if (value.GetType() != kValueTypeFloat8 || value.GetFloat8() != qty_) return false;
    qty_ = DBL_MAX;
    return true;
  }
  if (IsComputedProperty(propertyID)) return false;
  return CZTLinkObject::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTBPeg::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  if (propertyID == kZTBPeg_Qty) {
    if (position >= 2) return false;
    qty_ = DBL_MAX;
    return true;
  }
  if (IsComputedProperty(propertyID)) return false;
  return CZTLinkObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

// ---------------------------------------------------------------------------
// Queries

CZTBItem* CZTBPeg::GetItem() const {
  if (const auto* left = dynamic_cast<const CZTBItemInstruction*>(GetLeftInstruction())) return left->GetItem();
  if (GetLeftInstruction() != nullptr) return nullptr;
  if (const auto* right = dynamic_cast<const CZTBItemInstruction*>(GetRightInstruction())) return right->GetItem();
  return nullptr;
}

CZTBWork* CZTBPeg::GetLeftWork() const { return OwningWork(GetLeftInstruction()); }

CZTBWork* CZTBPeg::GetRightWork() const { return OwningWork(GetRightInstruction()); }

void CZTBPeg::SetQtyFixed() {
  CZTValue value;
  value.SetBool(true);
  if (GetValueCount(kZTBPeg_QtyFixed) > 0)
    ModifyPropertyValue(kZTBPeg_QtyFixed, value, 1);
  else
    PutPropertyValue(kZTBPeg_QtyFixed, value, 0);
}

// ---------------------------------------------------------------------------
// Time constraints

// The right object's own master input instruction; else the input
// instruction for its item in the master of the work that owns it (an order
// has no master).
CZTObject* CZTBPeg::FindMasterInputInstruction() const {
  const auto* right = dynamic_cast<const CZTBInputWorkInstruction*>(GetRightInstruction());
  if (right == nullptr) return nullptr;
  if (CZTObject* own = right->GetMasterInputInstruction()) return own;
  CZTBWork* work = OwningWork(right);
  if (work == nullptr || work->IsOrder() || work->GetMaster() == nullptr || right->GetItem() == nullptr)
    return nullptr;
  const CZTBBom* master = ToBom(work->GetMaster());
  return master != nullptr ? master->FindInputInstructionByItem(right->GetItem()) : nullptr;
}

void CZTBPeg::ComputeConstraint(PegTimeConstraint& result, bool minimum, bool withContext) const {
  result = PegTimeConstraint();
  const uint8_t type = GetPegType();
  if (type != kPegTypeInternal && type != kPegTypeExternal && type != kPegTypeNextOrderContraint) return;

  CZTObject* masterUse = nullptr;
  CZTObject* master = nullptr;
  bool context = withContext;
  if (context && !minimum) {
    // A maximum measured against the master's own minimum takes no task context.
    const CZTObject* input = FindMasterInputInstruction();
    if (input != nullptr && (TimeExpressionOf(input, kIdInputBomTimeConstraintMin) != nullptr ||
                             input->GetValueCount(kIdInputBomTimeConstraintMinExpr) > 0))
      context = false;
  }
  if (context) {
    CZTBWork* work = GetRightWork();
    if (work != nullptr && work->IsTask()) {
      if (CZTBUseInstruction* use = PrimaryUseInstruction(work)) {
        masterUse = use->GetMasterUseInstruction();
        master = masterUse != nullptr ? masterUse->GetOwner() : nullptr;
      }
    }
  }

  // Waits for ComputePegTimeConstraint.
  if (g_constraintRoutine == nullptr)
    throw std::logic_error(
        "CZTBPeg: the time constraint of a pegged pair (master input and use instructions) waits "
        "for ComputePegTimeConstraint");
  g_constraintRoutine(result, this, minimum, masterUse, master);

  // A next-order constraint binds only end to start.
  if (type == kPegTypeNextOrderContraint && result.method >= kTimeConstraintMethodESE &&
      result.method <= kTimeConstraintMethodGES) {
    result.method = kTimeConstraintMethodES;
    result.value = nullptr;
    result.expressions.clear();
  }
}

void CZTBPeg::GetTimeConstraint(int32_t& method, const CZTTimeExpressionV9*& value,
                                std::vector<CZTExpression*>& expressions, bool minimum) const {
  PegTimeConstraint result;
  ComputeConstraint(result, minimum, true);
  method = result.method;
  value = result.value;
  expressions = result.expressions;
}

int32_t CZTBPeg::GetTimeConstraintMethod() const {
  if (GetRightInstruction() == nullptr) return kTimeConstraintMethodES;
  if (UsesV9Masters()) {
    if (const CZTObject* input = FindMasterInputInstruction())
      return NumberOrDefault(input, kIdInputBomTimeConstraintMethod, kTimeConstraintMethodES);
    // A master searched in vain leaves the method unset.
    const auto* right = dynamic_cast<const CZTBInputWorkInstruction*>(GetRightInstruction());
    const CZTBWork* work = right != nullptr ? OwningWork(right) : nullptr;
    if (work != nullptr && !work->IsOrder() && ToBom(work->GetMaster()) != nullptr && right->GetItem() != nullptr)
      return kTimeConstraintMethodNotSet;
    return kTimeConstraintMethodES;
  }
  PegTimeConstraint result;
  ComputeConstraint(result, true, true);
  return result.method;
}

void CZTBPeg::GetTimeConstraintMin(const CZTTimeExpressionV9*& value,
                                   std::vector<CZTExpression*>& expressions) const {
  if (UsesV9Masters()) {
    if (const CZTObject* input = FindMasterInputInstruction()) value = TimeExpressionOf(input, kIdInputBomTimeConstraintMin);
    return;
  }
  int32_t method = 0;
  GetTimeConstraint(method, value, expressions, true);
}

void CZTBPeg::GetTimeConstraintMax(const CZTTimeExpressionV9*& value,
                                   std::vector<CZTExpression*>& expressions) const {
  if (UsesV9Masters()) {
    if (const CZTObject* input = FindMasterInputInstruction()) value = TimeExpressionOf(input, kIdInputBomTimeConstraintMax);
    return;
  }
  int32_t method = 0;
  GetTimeConstraint(method, value, expressions, false);
}

bool CZTBPeg::HasTimeConstraintMax() const {
  if (UsesV9Masters()) {
    const CZTObject* input = FindMasterInputInstruction();
    if (input == nullptr) return false;
    return HasEntries(TimeExpressionOf(input, kIdInputBomTimeConstraintMax)) ||
           input->GetValueCount(kIdInputBomTimeConstraintMaxExpr) > 0;
  }
  PegTimeConstraint result;
  ComputeConstraint(result, false, true);
  return HasEntries(result.value) || !result.expressions.empty();
}

bool CZTBPeg::IsTimeConstraintMethodIn(bool second) const {
  auto matches = [second](int32_t method) {
    return second ? (method == kTimeConstraintMethodEES || method == kTimeConstraintMethodESSEE)
                  : (method == kTimeConstraintMethodESE || method == kTimeConstraintMethodSSEEE);
  };
  CZTBWork* work = GetRightWork();
  if (work != nullptr && !work->IsOrder() && work->GetMaster() != nullptr &&
      (work->IsOperation() || work->IsSplitOperationRoot() || work->IsOperationGroup())) {
    // The integrated master's method on a main-resource use instruction decides at once.
    if (const CZTBBom* master = ToBom(work->GetMaster())) {
      std::vector<CZTBUseBomInstruction*> uses;
      master->CollectUseInstructionsRecursive(uses, false);
      for (const CZTBUseBomInstruction* use : uses) {
        if (!use->IsMainResource()) continue;
        if (matches(NumberOrDefault(use, kIdUseBomTimeConstraintMethodFromIntegratedMaster,
                                    kTimeConstraintMethodNotSet)))
          return true;
      }
    }
  }
  PegTimeConstraint result;
  ComputeConstraint(result, true, work != nullptr && work->IsTask());
  return matches(result.method);
}

namespace {

CZTObject* PegRightOperation(CZTObject* rightObject) {
  CZTBWork* work = ToWork(rightObject);
  if (work == nullptr) {
    CZTBItemWorkInstruction* instruction = ToItemWorkInstruction(rightObject);
    if (instruction == nullptr) return nullptr;
    work = ToWork(instruction->GetOwner());
  }
  if (work == nullptr) return nullptr;
  return work->IsSplitOperationRoot() ? work : work->GetOperation();
}

}  // namespace

void InstallPegTransferRule() { SetPegOperationResolver(&PegRightOperation); }

// ---------------------------------------------------------------------------
// Cutting a peg

namespace {

double StoredPegQty(const CZTObject* peg) {
  CZTValue value;
  if (peg->GetValueCount(kZTBPeg_Qty) <= 0 || !peg->GetPropertyValue(kZTBPeg_Qty, value, 1)) return DBL_MAX;
  return value.GetType() == kValueTypeFloat8 ? value.GetFloat8() : static_cast<double>(value.GetInt4());
}

void WritePegQty(CZTObject* peg, double qty) {
  if (peg->GetValueCount(kZTBPeg_Qty) > 0) peg->ModifyPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
  else peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
}

CZTBPeg* SplitPeg(CZTLinkObject* peg, double a, double b, bool keepSupplier) {
  if (peg == nullptr) return nullptr;
  const double qty = StoredPegQty(peg);
  const bool aboutZero = a > -1e-6 && a < 1e-6 && b > -1e-6 && b < 1e-6;
  if (!aboutZero && !(qty != DBL_MAX && qty - b >= 1e-6)) return nullptr;
  CZTObject* end = keepSupplier ? peg->GetLeftInstruction() : peg->GetRightInstruction();
  auto* made = dynamic_cast<CZTBPeg*>(UndoableCreateObjectWithSymbol(peg->GetCode(), kZTBPeg, nullptr, false));
  if (made == nullptr) return nullptr;
  WritePegQty(peg, a);
  made->SetPegType(peg->GetPegType());
  made->SetLinkFixed(peg->GetLinkFixed());
  WritePegQty(made, b);
  if (end != nullptr) {
    end->PutPropertyValue(keepSupplier ? kZTOObject_RightPeg : kZTOObject_LeftPeg,
                          CZTValue(static_cast<CZTObject*>(made)), 0);
    if (keepSupplier) made->SetLeftInstruction(end);
    else made->SetRightInstruction(end);
  }
  return made;
}

}  // namespace

CZTBPeg* CZTBPeg::SplitKeepingSupplier(CZTLinkObject* peg, double a, double b) { return SplitPeg(peg, a, b, true); }

CZTBPeg* CZTBPeg::SplitKeepingConsumer(CZTLinkObject* peg, double a, double b) { return SplitPeg(peg, a, b, false); }
