#include "business/rights/propertyeditrules.h"

#include <cfloat>
#include <cmath>
#include <cwchar>
#include <vector>

#include "business/order/ztborder.h"
#include "business/project/ztbgrouptype.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/order/ztbpeg.h"
#include "business/rights/currentusertype.h"
#include "business/rights/editrightrules.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kOverrideCalendarClass = 231;
constexpr int32_t kResourceTypeShipping = 11;
constexpr int32_t kWorkTypeOperationGroup = 9;

// Order types.
constexpr int32_t kSalesOrder = 0;
constexpr int32_t kManufacturingOrder = 1;
constexpr int32_t kPurchaseOrder = 2;
constexpr int32_t kInventoryFluctuationOrder = 6;
constexpr int32_t kForecastOrder = 7;
constexpr int32_t kInventoryPlanOrder = 8;
constexpr int32_t kGroupOrder = 9;

// Order properties whose rules depend on the order's type.
enum : uint32_t {
  kRuleOrderSite = 11,
  kRuleOrderQty = 1203,
  kRuleOrderResult = 1204,
  kRuleOrderStatus = 1402,
  kRuleOrderResultStart = 1403,
  kRuleOrderResultEnd = 1404,
  kRuleOrderResultQty = 1405,
  kRuleOrderCalendarRes = 2907,
  kRuleOrderDemandRatio = 2930,
  kRuleOrderPlannedGrouping = 2979,
  kRuleOrderGroupType = 3562,
  kRuleOrderTemplateItem = 3813,
  kRuleOrderSupplier = 4027,
  kRuleOrderPeriodEnum = 4064,
  kRuleOrderPeriodExpr = 4065,
  kRuleOrderResultProgress = 4074,
  kRuleOrderResultObtain = 4075,
  kRuleOrderInventoryDay = 4151,
  kRuleResourceGroup = 1252,
  kRuleResourceInTransit = 4148,
  kRuleOperationGroupType = 3579,
  kRuleOperationUserGroup = 3606,
  kRuleGroupSequenceSort = 3696,
  kRuleGroupTimeConstraintMax = 3697,
  kRuleCalendarSortFirst = 826,
  kRuleCalendarSortLast = 832,
};

// Order properties a group order (type 9) refuses.
bool IsRefusedOnGroupOrders(uint32_t id) {
  switch (id) {
    case 175: case 817: case 996: case 1180: case 1185: case 1188: case 1190: case 1192:
    case 1194: case 1196: case 1201: case 1202: case 1218: case 1423: case 1450: case 1556:
    case 1690: case 1691: case 3603:
      return true;
    default:
      return false;
  }
}

int32_t ObjectClass(const CZTObject* object) { return GetObjectClassID(object); }

constexpr int32_t kAggregateSalesPlanClass = 153;
constexpr int32_t kDailySalesPlanClass = 154;
constexpr int32_t kLabelClass = 218;
constexpr int32_t kTemporaryWorkTableID = 156;
constexpr uint32_t kRuleCalendarEditMethod = 3785;
constexpr uint32_t kRuleUserGroup = 3655;
constexpr uint32_t kRuleUserType = 3895;
constexpr uint32_t kRuleUserMessage = 3658;
constexpr uint32_t kRuleUserSite = 3660;
constexpr uint32_t kRuleUserRightOnLogIn = 3759;
constexpr uint32_t kRuleUserGroupMark = 3765;

bool IsSalesPlanProperty(uint32_t id) {
  return (id >= 2072 && id <= 2089 &&
          (id == 2072 || id == 2075 || id == 2078 || id == 2081 || id == 2083 || id == 2084 ||
           id == 2085 || id == 2087 || id == 2088 || id == 2089)) ||
         id == 2131 || (id >= 2393 && id <= 2423);
}

bool IsLabelProperty(uint32_t id) {
  switch (id) {
    case 2933: case 2935: case 2938: case 2941: case 2942: case 2944: case 2949: case 2950:
    case 2951: case 2953: case 2954: case 2957: case 2968: case 2969: case 2970: case 2971: case 3873:
      return true;
    default:
      return false;
  }
}

CZTBProject* RulesProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

bool IsDataServerDocumentOpen() {
  CZTNTransactionManager* session = GetDataServerSession();
  return session != nullptr && session->IsDataServerDocument();
}

bool SameSymbol(const CZTObject* a, const CZTObject* b, uint32_t id) {
  CZTValue x;
  CZTValue y;
  if (!a->GetPropertyValue(id, x, 1) || !b->GetPropertyValue(id, y, 1)) return false;
  const wchar_t* left = x.GetSymbol();
  const wchar_t* right = y.GetSymbol();
  return left != nullptr && right != nullptr && std::wcscmp(left, right) == 0;
}

// Rules of users, group types, the project and the classes whose rules
// wait; false when none applies.
bool JudgeOtherProperty(const CZTObject* object, uint32_t id, bool base, bool& answer) {
  const int32_t cls = ObjectClass(object);
  if ((cls == kAggregateSalesPlanClass || cls == kDailySalesPlanClass) && IsSalesPlanProperty(id)) {
    // The rules follow the plan's type and its daily plans.
    // Waits for IsIndependentSalesPlan.
    Logger::Instance().Print(2, L"Editing sales-plan property %u waits for IsIndependentSalesPlan", id);
    answer = false;
    return true;
  }
  if (cls == kLabelClass && IsLabelProperty(id)) {
    // The rules follow the label's owner kind and shape.
    // Waits for CZTBLabel.
    Logger::Instance().Print(2, L"Editing label property %u waits for CZTBLabel", id);
    answer = false;
    return true;
  }
  if (cls == CZTBGroupType::kClassNumber) {
    const auto* groupType = dynamic_cast<const CZTBGroupType*>(object);
    const int32_t method = groupType != nullptr ? groupType->GetAssignMethod() : -1;
    const bool thousands = method >= 1000 && method <= 1050;
    if (id == kZTBGroupType_AssignToResGroup) {
      answer = base && ((method >= 1 && method <= 6) || thousands);
      return true;
    }
    if (id == kRuleGroupSequenceSort || id == kRuleGroupTimeConstraintMax) {
      answer = base && (method == 1 || method == 2 || thousands);
      return true;
    }
    return false;
  }
  if (cls == kZTBProject && id >= kRuleCalendarSortFirst && id <= kRuleCalendarSortLast) {
    CZTValue method;
    answer = base && object->GetPropertyValue(kRuleCalendarEditMethod, method, 1) &&
             method.GetType() == kValueTypeEnum && method.GetInt4() != 0;
    return true;
  }
  switch (id) {
    case kRuleUserGroup:
    case kRuleUserType:
      // With a login user only an administrator changes users' types.
      answer = base && CurrentUserHasUserType();
      return true;
    case kRuleUserMessage: {
      CZTBProject* project = RulesProject();
      CZTObject* login = project != nullptr ? project->GetLoginUser() : nullptr;
      answer = false;
      if (cls == kClassNumberUser && object->GetValueCount(kRuleUserGroupMark) == 0 &&
          IsDataServerDocumentOpen() && login != nullptr && login->GetCode() == object->GetCode())
        answer = base && SameSymbol(login, object, kRuleUserSite);
      return true;
    }
    case kRuleUserRightOnLogIn:
      answer = base && IsDataServerDocumentOpen();
      return true;
    default:
      return false;
  }
}

bool AnyOf(int32_t type, std::initializer_list<int32_t> types) {
  for (int32_t t : types)
    if (t == type) return true;
  return false;
}

// The ratio decides while it is unset (the largest double): a number set
// there makes the planned quantity computed.
bool DemandRatioIsUnset(const CZTObject* order) {
  CZTValue ratio;
  if (!GetObjectPropertyValue(order, kRuleOrderDemandRatio, ratio, 1, true)) return true;
  const double value = ratio.GetFloat8();
  return !std::isnan(value) && value == DBL_MAX;
}

bool JudgeOrderProperty(const CZTObject* order, uint32_t id, bool base, bool& answer) {
  const int32_t type = CZTBOrder::GetOrderType(order);
  if (IsRefusedOnGroupOrders(id)) {
    answer = base && type != kGroupOrder;
    return true;
  }
  switch (id) {
    case kRuleOrderSite:
      answer = type == kManufacturingOrder;
      return true;
    case kRuleOrderQty:
      answer = type == kInventoryPlanOrder ? base && DemandRatioIsUnset(order) : base && type != kGroupOrder;
      return true;
    case kRuleOrderResult: case kRuleOrderStatus: case kRuleOrderResultEnd: case kRuleOrderResultQty:
      answer = base && AnyOf(type, {kSalesOrder, kManufacturingOrder, kPurchaseOrder});
      return true;
    case kRuleOrderResultStart: case kRuleOrderResultProgress: case kRuleOrderResultObtain:
      answer = base && AnyOf(type, {kManufacturingOrder, kPurchaseOrder});
      return true;
    case kRuleOrderGroupType:
      answer = base && AnyOf(type, {kSalesOrder, kManufacturingOrder, kPurchaseOrder, kInventoryFluctuationOrder});
      return true;
    case kRuleOrderSupplier:
      answer = base && type == kPurchaseOrder;
      return true;
    case kRuleOrderPeriodEnum: case kRuleOrderPeriodExpr:
      answer = base && AnyOf(type, {kForecastOrder, kInventoryPlanOrder});
      return true;
    case kRuleOrderCalendarRes:
      answer = base && type == kForecastOrder;
      return true;
    case kRuleOrderDemandRatio: case kRuleOrderPlannedGrouping: case kRuleOrderInventoryDay:
      answer = base && type == kInventoryPlanOrder;
      return true;
    case kRuleOrderTemplateItem:
      answer = base && type == kManufacturingOrder;
      return true;
    default:
      return false;
  }
}

int32_t ResourceTypeOf(const CZTObject* resource) {
  CZTValue type;
  if (!resource->GetPropertyValue(kZTBResource_Type, type, 1)) return -1;
  return type.GetInt4();
}

int32_t WorkTypeOf(const CZTObject* work) {
  if (const auto* typed = dynamic_cast<const CZTBWork*>(work)) return typed->GetWorkType();
  CZTValue type;
  return work->GetPropertyValue(kZTBWork_Type, type, 1) ? type.GetInt4() : -1;
}

bool IsV9MasterProject() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  return project != nullptr && project->IsV9MasterFormat();
}

constexpr int32_t kRuleMenuCommandClass = 104;
constexpr uint32_t kRuleItemInputWork = 240;
constexpr uint32_t kRuleItemOutputWork = 241;
constexpr uint32_t kRuleMasterWork = 500;
constexpr uint32_t kRulePegType = 137;

// Whether a master (itself when self, else the item's child masters) or a
// master below it has made operations. A master whose sub-master is in use
// counts as in use, so deleting it never takes a used master along.
bool HasMasterInUse(const CZTObject* object, bool self) {
  if (self && object->GetValueCount(kRuleMasterWork) > 0) return true;
  const int32_t count = object->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    const CZTObject* child = object->GetChildAt(i);
    if (child != nullptr && ObjectClass(child) == kZTBMaster && HasMasterInUse(child, true)) return true;
  }
  return false;
}

// Pegs between orders (kinds 1 and 2) go; in a data-server document only
// when the current user may change both pegged operations.
bool IsDeletablePeg(const CZTObject* peg) {
  CZTValue type;
  const int32_t kind = peg->GetPropertyValue(kRulePegType, type, 1) ? type.GetInt4() : -1;
  if (kind != 1 && kind != 2) return false;
  if (!IsDataServerDocumentOpen()) return true;
  const auto* typed = dynamic_cast<const CZTBPeg*>(peg);
  if (typed == nullptr) return false;
  return CanEditObject(typed->GetLeftWork()) && CanEditObject(typed->GetRightWork());
}

// A menu command whose caption is composed: one below the fixed menus and
// not a folder of the custom menu.
bool IsComposedMenuCommand(const CZTObject* command) {
  CZTBProject* project = RulesProject();
  const CZTObject* parent = command->GetParent();
  if (project == nullptr || parent == nullptr) return false;
  CZTObject* commandRoot = project->GetCommandRoot();
  CZTObject* menu = commandRoot != nullptr
                        ? commandRoot->FindChildByCode(CZTStringPool::Instance().Intern(L"Menu"), false)
                        : nullptr;
  if (parent == commandRoot || parent == menu || parent == project) return false;
  return parent->GetParent() == nullptr || parent->GetParent() != GetProjectCustomMenu();
}

class BusinessPropertyEditRules : public IZTPropertyEditRules {
 public:
  bool JudgeProperty(const CZTObject* object, uint32_t id, bool base, bool& answer) const override {
    switch (ObjectClass(object)) {
      case kZTBOrder:
        return JudgeOrderProperty(object, id, base, answer) || JudgeOtherProperty(object, id, base, answer);
      case kZTBResource:
        if (id == kRuleResourceGroup) {
          answer = base && !IsProjectDummyResource(object);
          return true;
        }
        if (id == kRuleResourceInTransit) {
          answer = base && ResourceTypeOf(object) == kResourceTypeShipping;
          return true;
        }
        return JudgeOtherProperty(object, id, base, answer);
      case kZTBWork:
        if (id != kRuleOperationGroupType && id != kRuleOperationUserGroup)
          return JudgeOtherProperty(object, id, base, answer);
        answer = base && WorkTypeOf(object) != kWorkTypeOperationGroup;
        return true;
      default:
        return JudgeOtherProperty(object, id, base, answer);
    }
  }

  bool JudgeCode(const CZTObject* object, bool& answer) const override {
    switch (ObjectClass(object)) {
      case kZTBUseInstructionMaster: case kZTBTaskMaster: case kZTBInputInstructionMaster:
      case kZTBOutputInstructionMaster:
        // Version-9 masters are known by their codes.
        if (!IsV9MasterProject()) return false;
        answer = false;
        return true;
      case kZTBResource: case kZTBItem: case kZTBMaster: case kZTBMasterInputInstruction:
      case kZTBMasterOutputInstruction: case kZTBMasterUseInstruction:
        answer = true;
        return true;
      default:
        return false;
    }
  }

  bool JudgeDeletable(const CZTObject* object, bool& answer) const override {
    // The data-server rights come first.
    if (!CanDeleteObject(object)) {
      answer = false;
      return true;
    }
    switch (ObjectClass(object)) {
      case kZTBResource:
        answer = object->GetValueCount(kRes_AssignedUseInstructionsStartTimeSorted) == 0;
        return true;
      case kZTBWork: {
        // Works under the container of table 156 go; others only once invalid.
        CZTValue table;
        const CZTObject* owner = object->GetOwner();
        answer = object->IsInvalid() || (owner != nullptr && owner->GetPropertyValue(kTableID, table, 1) &&
                                         table.GetInt4() == kTemporaryWorkTableID);
        return true;
      }
      case kClassNumberUser:
        if (object->GetValueCount(kRuleUserGroupMark) > 0) {
          answer = true;
          return true;
        }
      {
        // Another site's user goes only for an administrating login user.
        CZTBProject* project = RulesProject();
        CZTObject* login = project != nullptr ? project->GetLoginUser() : nullptr;
        answer = login != nullptr && CurrentUserHasUserType() && !SameSymbol(login, object, kRuleUserSite);
        return true;
      }
      case kZTBItem:
        answer = object->GetValueCount(kRuleItemInputWork) == 0 && object->GetValueCount(kRuleItemOutputWork) == 0 &&
                 !HasMasterInUse(object, false);
        return true;
      case kZTBMaster:
        answer = !HasMasterInUse(object, true);
        return true;
      case kZTBPeg:
        answer = IsDeletablePeg(object);
        return true;
      case kZTBMasterInputInstruction:
        answer = object->GetValueCount(754) == 0;
        return true;
      case kZTBMasterOutputInstruction:
        answer = object->GetValueCount(756) == 0;
        return true;
      case kZTBMasterUseInstruction:
        answer = object->GetValueCount(757) == 0;
        return true;
      default:
        return false;
    }
  }

  bool JudgeComputedDisplayString(const CZTObject* object, bool& answer) const override {
    if (ObjectClass(object) != kRuleMenuCommandClass) return false;
    answer = IsComposedMenuCommand(object);
    return true;
  }

  bool JudgeContainerTakesChildren(const CZTObject*, int32_t contained, bool& answer) const override {
    if (contained != kZTBUseInstructionMaster && contained != kZTBInputInstructionMaster &&
        contained != kZTBOutputInstructionMaster)
      return false;
    // Instruction masters of the version-9 format are not made by hand.
    CZTBProject* project = RulesProject();
    answer = project != nullptr && !project->IsV9MasterFormat();
    return true;
  }

  bool AllowsEdit(const CZTObject* object, uint32_t) const override {
    // An override calendar changes the working times of its resources.
    if (ObjectClass(object) != kOverrideCalendarClass || !IsEditRightControlActive()) return true;
    return CanEditAllObjects(GetListedObjects(object, kOCal_Resource));
  }
};

}  // namespace

void InstallBusinessPropertyEditRules() {
  static BusinessPropertyEditRules rules;
  AddPropertyEditRules(&rules);
}
