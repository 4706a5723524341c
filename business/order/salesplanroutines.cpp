#include "business/order/salesplanroutines.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

// The stored code text of the aggregate, or null when there is none.
InternedString AggregateCodeOf(const CZTObject* plan) {
  CZTValue value;
  if (!plan->GetPropertyValue(kDailySalesPlan_AggregateSalesPlanCode, value, 1)) return nullptr;
  if (value.GetType() != kValueTypeSymbol) return nullptr;
  InternedString code = value.GetSymbol();
  return (code != nullptr && *code != L'\0') ? code : nullptr;
}

}  // namespace

bool IsSalesPlanTypeOld(const CZTObject* project) {
  if (project == nullptr) return false;
  CZTValue value;
  if (!GetObjectPropertyValue(project, kProject_SalesPlanType, value, 1, true)) return false;
  return value.GetType() == kValueTypeEnum && value.GetInt4() == 0;
}

bool IsAggregateSalesPlan(const CZTObject* plan) {
  if (plan == nullptr) return false;
  if (plan->GetParent() != nullptr) return plan->GetClassNumber() == kZTOAggregateSalesPlan;
  return AggregateCodeOf(plan) == nullptr;
}

CZTObject* GetAggregateSalesPlan(const CZTObject* plan, bool oldStructure) {
  if (plan == nullptr) return nullptr;
  if (!oldStructure) {
    CZTValue value;
    if (!plan->GetPropertyValue(kZTBDailySalesPlan_AggregateSalesPlan, value, 1)) return nullptr;
    return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
  }
  if (CZTObject* parent = plan->GetParent()) return parent;
  InternedString code = AggregateCodeOf(plan);
  if (code == nullptr) return nullptr;
  auto* project = dynamic_cast<CZTBProject*>(GetSalesPlanProject(plan));
  if (project == nullptr) return nullptr;
  CZTObject* table = project->FindTableContainer(kTableID_SalesPlan);
  if (table == nullptr) table = project->FindTableContainer(kTableID_AggregateSalesPlan);
  return table != nullptr ? table->FindChildByCode(code, false) : nullptr;
}

CZTObject* GetSalesPlanProject(const CZTObject* plan) {
  if (plan == nullptr) return nullptr;
  for (CZTObject* owner = plan->GetOwner(); owner != nullptr; owner = owner->GetOwner())
    if (dynamic_cast<CZTBProject*>(owner) != nullptr) return owner;
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->GetActiveProject() : nullptr;
}
