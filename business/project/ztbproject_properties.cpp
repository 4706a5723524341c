// The project keeps 36 settings in members instead of the value store; these
// overrides make every caller (expressions, the property window, undoable
// edits, the archive) read and write them by property id like stored ones.
#include <climits>
#include <cstdint>

#include "business/item/lowlevelcodestale.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// The settings listed by GetPropertyIDAt, in listing order.
constexpr uint32_t kListedMemberIDs[] = {
    kProject_DayStartTime, kProject_DefSetupTaskName, kProject_DefProductionTaskName,
    kProject_DefTeardownTaskName, kProject_DefResLockTaskName, kProject_StartupTime,
    kZTBProject_LimitOfNumSameMessages, kNextObjectID, kProject_ObjectIDOverFlowedCount,
    kProject_DayDemarcationTimeIsAppliedInInternalFunctions,
    kProject_IncludeNextLotV9InLeftAndRightOrders, kProject_ObjectExclusiveControl,
    kProject_SkipCalcLLC, kZTBProject_MasterFormat, kProject_BomLoop,
    kProject_EvaluateOperIncludingOutOfSchedulingPeriod,
    kProject_CallEIILotSizingIfPeggingConditionExprExist,
    kProject_CombiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod,
    kProject_RemoveNewlinesWhenSaving, kProject_OverlapMaxRange,
    kProject_ResultRecursiveFlagHandling, kProject_MultiSite,
    kProject_SearchInsertPositionStrictly, kProject_DisplaySolverLeveling1Settings,
    kProject_DisplaySolverFurnace2Settings, kProject_DisplaySolverSetupAndLET2Settings,
    kProject_SolverInitialized, kProject_DisplaySolverFurnace3Settings,
    kProject_DisplaySolverCalendarOptimize1Settings, kProject_DisplaySolverFurnace4Settings,
    kProject_DisplaySolverMaintenance1Settings};
constexpr int32_t kListedMemberCount =
    static_cast<int32_t>(sizeof(kListedMemberIDs) / sizeof(kListedMemberIDs[0]));

bool IsSymbolMember(uint32_t id) {
  return id == kProject_DefSetupTaskName || id == kProject_DefProductionTaskName ||
         id == kProject_DefTeardownTaskName || id == kProject_DefResLockTaskName ||
         id == kProject_DefBeforeResLockTaskName;
}

bool IsResourceMember(uint32_t id) {
  return id == kProject_DummyRes || id == kProject_DefaultSalesRes ||
         id == kProject_DefaultPurchaseRes || id == kProject_DefaultInventoryRes;
}

// Kinds whose payload is a 32-bit integer; only these may go into the
// integer, enumeration and time members (a Float8's bits read as an int32
// would be a meaningless setting).
bool HasIntegerPayload(const CZTValue& value) {
  switch (value.GetType()) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeUint4: case kValueTypeBool: case kValueTypeTimeOfDay:
      return true;
    default:
      return false;
  }
}

// The object of an Object value (an id resolved through the root, -1 none);
// null for a value of another kind.
CZTObject* ObjectOf(const CZTValue& value) {
  if (value.GetType() != kValueTypeObject) return nullptr;
  if (value.IsIdForm()) {
    if (value.GetInt4() == kNoObjectID) return nullptr;
    CZTRootObject* root = GetRootObject();
    return root ? root->LookupObjectFromObjectID(value.GetInt4()) : nullptr;
  }
  return value.GetObjectPointer();
}

}  // namespace

bool CZTBProject::IsMemberHeldProperty(uint32_t propertyID) {
  for (uint32_t id : kListedMemberIDs)
    if (id == propertyID) return true;
  return IsResourceMember(propertyID) || propertyID == kProject_DefBeforeResLockTaskName;
}


// Members whose -1 means "no value" (the single read answers false).
#define ZT_UNSET_SWITCHES(X)                                                           \
  X(kProject_BomLoop, m_bomLoop)                                                       \
  X(kProject_EvaluateOperIncludingOutOfSchedulingPeriod,                               \
    m_evaluateOperIncludingOutOfSchedulingPeriod)                                      \
  X(kProject_CallEIILotSizingIfPeggingConditionExprExist,                              \
    m_callEIILotSizingIfPeggingConditionExprExist)                                     \
  X(kProject_CombiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod,                   \
    m_combiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod)                          \
  X(kProject_RemoveNewlinesWhenSaving, m_removeNewlinesWhenSaving)                     \
  X(kProject_OverlapMaxRange, m_overlapMaxRange)                                       \
  X(kProject_ResultRecursiveFlagHandling, m_resultRecursiveFlagHandling)               \
  X(kProject_SearchInsertPositionStrictly, m_searchInsertPositionStrictly)             \
  X(kProject_DisplaySolverLeveling1Settings, m_displaySolverLeveling1Settings)         \
  X(kProject_DisplaySolverFurnace2Settings, m_displaySolverFurnace2Settings)           \
  X(kProject_DisplaySolverSetupAndLET2Settings, m_displaySolverSetupAndLET2Settings)   \
  X(kProject_DisplaySolverFurnace3Settings, m_displaySolverFurnace3Settings)           \
  X(kProject_DisplaySolverCalendarOptimize1Settings,                                   \
    m_displaySolverCalendarOptimize1Settings)                                          \
  X(kProject_DisplaySolverFurnace4Settings, m_displaySolverFurnace4Settings)           \
  X(kProject_DisplaySolverMaintenance1Settings, m_displaySolverMaintenance1Settings)

// Enum members that always have a value.
#define ZT_PLAIN_ENUMS(X)                                                              \
  X(kProject_DayDemarcationTimeIsAppliedInInternalFunctions,                           \
    m_dayDemarcationTimeIsAppliedInInternalFunctions)                                  \
  X(kProject_ObjectExclusiveControl, m_objectExclusiveControl)                         \
  X(kProject_MultiSite, m_multiSite)                                                   \
  X(kProject_SolverInitialized, m_solverInitialized)

int32_t CZTBProject::GetPropertyCount() const {
  return CZTObject::GetPropertyCount() + kListedMemberCount;
}

uint32_t CZTBProject::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kListedMemberCount) return kListedMemberIDs[index];
  // The base lists its six fixed ids, then the value store.
  return CZTObject::GetPropertyIDAt(index - kListedMemberCount);
}

int32_t CZTBProject::GetValueCount(uint32_t propertyID) const {
  switch (propertyID) {
#define X(id, member) \
  case id:            \
    return member == -1 ? 0 : 1;
    ZT_UNSET_SWITCHES(X)
#undef X
    case kProject_DefSetupTaskName:
      return m_defSetupTaskName != CZTStringPool::Empty() ? 1 : 0;
    case kProject_DefProductionTaskName:
      return m_defProductionTaskName != CZTStringPool::Empty() ? 1 : 0;
    case kProject_DefTeardownTaskName:
      return m_defTeardownTaskName != CZTStringPool::Empty() ? 1 : 0;
    case kProject_DefResLockTaskName:
      return m_defResLockTaskName != CZTStringPool::Empty() ? 1 : 0;
    case kProject_DefBeforeResLockTaskName:
      return m_defBeforeResLockTaskName != CZTStringPool::Empty() ? 1 : 0;
    case kZTBProject_LimitOfNumSameMessages:
      return limitOfNumSameMessages_ != 0 ? 1 : 0;
    case kNextObjectID:
      return nextObjectID_ != 0xFFFFFFFFu ? 1 : 0;
    case kZTBProject_MasterFormat:
      return m_masterType != -1 ? 1 : 0;
    case kProject_DummyRes:
      return m_dummyRes.load(std::memory_order_acquire) ? 1 : 0;
    case kProject_DefaultSalesRes:
      return m_defaultSalesRes ? 1 : 0;
    case kProject_DefaultPurchaseRes:
      return m_defaultPurchaseRes ? 1 : 0;
    case kProject_DefaultInventoryRes:
      return m_defaultInventoryRes ? 1 : 0;
    default:
      break;
  }
  if (IsMemberHeldProperty(propertyID)) return 1;
  return CZTObject::GetValueCount(propertyID);
}

bool CZTBProject::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::GetPropertyValue(propertyID, value, position);
  if (position > 1) return false;
  switch (propertyID) {
#define X(id, member)       \
  case id:                  \
    if (member == -1) return false; \
    value.Reset();          \
    value.SetEnum(member);  \
    return true;
    ZT_UNSET_SWITCHES(X)
#undef X
#define X(id, member)      \
  case id:                 \
    value.Reset();         \
    value.SetEnum(member); \
    return true;
    ZT_PLAIN_ENUMS(X)
#undef X
    default:
      break;
  }
  value.Reset();
  switch (propertyID) {
    case kProject_DayStartTime:
      value.SetTimeOfDay(m_dayStartTime);
      break;
    case kProject_DefSetupTaskName:
      value.SetSymbol(m_defSetupTaskName);
      break;
    case kProject_DefProductionTaskName:
      value.SetSymbol(m_defProductionTaskName);
      break;
    case kProject_DefTeardownTaskName:
      value.SetSymbol(m_defTeardownTaskName);
      break;
    case kProject_DefResLockTaskName:
      value.SetSymbol(m_defResLockTaskName);
      break;
    case kProject_DefBeforeResLockTaskName:
      value.SetSymbol(m_defBeforeResLockTaskName);
      break;
    case kProject_StartupTime:
      value.SetTime(m_startupTime);
      break;
    case kZTBProject_LimitOfNumSameMessages:
      value.SetInt4(limitOfNumSameMessages_);
      break;
    case kNextObjectID:
      value.SetUint4(nextObjectID_);
      break;
    case kProject_ObjectIDOverFlowedCount:
      value.SetInt4(objectIDOverflowedCount_);
      break;
    case kProject_IncludeNextLotV9InLeftAndRightOrders:
      value.SetEnum(m_includeNextLotV9InLeftAndRightOrders);
      break;
    case kProject_SkipCalcLLC:
      value.SetEnum(m_calcLLC ? 0 : 1);
      break;
    case kZTBProject_MasterFormat:
      value.SetEnum(m_masterType);
      break;
    case kProject_DummyRes:
      value.SetObject(m_dummyRes.load(std::memory_order_acquire));
      break;
    case kProject_DefaultSalesRes:
      value.SetObject(m_defaultSalesRes);
      break;
    case kProject_DefaultPurchaseRes:
      value.SetObject(m_defaultPurchaseRes);
      break;
    case kProject_DefaultInventoryRes:
      value.SetObject(m_defaultInventoryRes);
      break;
    default:
      return false;
  }
  return true;
}

bool CZTBProject::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  // Every member-held id is answered here, also those whose definitions the
  // settings table may not mark as member-held, so none is lost on saving.
  if (!IsMemberHeldProperty(propertyID)) return CZTObject::GetPropertyValues(propertyID, values);
  values.clear();
  CZTValue value;
  if (!GetPropertyValue(propertyID, value, 1)) return false;
  values.push_back(value);
  return true;
}

bool CZTBProject::StoreMember(uint32_t propertyID, const CZTValue& value, int32_t position,
                              bool /*resolve*/) {
  if (position > 1) return false;
  const bool integer = HasIntegerPayload(value);
  const int32_t payload = value.GetInt4();
  switch (propertyID) {
#define X(id, member)           \
  case id:                      \
    if (!integer) return false; \
    member = payload;           \
    return true;
    ZT_UNSET_SWITCHES(X)
    ZT_PLAIN_ENUMS(X)
#undef X
    default:
      break;
  }
  InternedString* symbol = nullptr;
  CZTObject** resource = nullptr;
  if (!integer && !IsSymbolMember(propertyID) && !IsResourceMember(propertyID)) return false;
  switch (propertyID) {
    case kProject_DayStartTime:
      m_dayStartTime = payload;
      return true;
    case kProject_StartupTime:
      SetStartupTime(payload);
      return true;
    case kZTBProject_LimitOfNumSameMessages:
      limitOfNumSameMessages_ = payload;
      return true;
    case kNextObjectID:
      nextObjectID_ = value.GetUint4();
      return true;
    case kProject_ObjectIDOverFlowedCount:
      objectIDOverflowedCount_ = payload;
      return true;
    case kProject_IncludeNextLotV9InLeftAndRightOrders:
      m_includeNextLotV9InLeftAndRightOrders = value.ToBool() ? 1 : 0;
      return true;
    case kProject_SkipCalcLLC:
      m_calcLLC = !value.ToBool();
      return true;
    case kZTBProject_MasterFormat:
      m_masterType = payload;
      return true;
    case kProject_DefSetupTaskName: symbol = &m_defSetupTaskName; break;
    case kProject_DefProductionTaskName: symbol = &m_defProductionTaskName; break;
    case kProject_DefTeardownTaskName: symbol = &m_defTeardownTaskName; break;
    case kProject_DefResLockTaskName: symbol = &m_defResLockTaskName; break;
    case kProject_DefBeforeResLockTaskName: symbol = &m_defBeforeResLockTaskName; break;
    case kProject_DummyRes: break;
    case kProject_DefaultSalesRes: resource = &m_defaultSalesRes; break;
    case kProject_DefaultPurchaseRes: resource = &m_defaultPurchaseRes; break;
    case kProject_DefaultInventoryRes: resource = &m_defaultInventoryRes; break;
    default:
      return false;
  }
  if (symbol) {
    // Only a text is taken: another kind's payload read as a text pointer
    // would be dereferenced later.
    if (value.GetType() != kValueTypeSymbol) return false;
    *symbol = value.GetSymbol() ? value.GetSymbol() : CZTStringPool::Empty();
    return true;
  }
  // An object that is no resource clears the link; a value of another kind
  // is refused. The id form is resolved on every path: its payload is no
  // pointer.
  if (value.GetType() != kValueTypeObject) return false;
  CZTObject* object = ObjectOf(value);
  if (object != nullptr && object->GetClassNumber() != kZTBResource &&
      dynamic_cast<CZTBResource*>(object) == nullptr)
    object = nullptr;
  if (propertyID == kProject_DummyRes)
    m_dummyRes.store(object, std::memory_order_release);
  else
    *resource = object;
  return true;
}

bool CZTBProject::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                            int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::PutPropertyValueResolving(propertyID, value, position);
  return StoreMember(propertyID, value, position, true);
}

bool CZTBProject::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::PutPropertyValue(propertyID, value, position);
  return StoreMember(propertyID, value, position, false);
}

bool CZTBProject::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::PutPropertyValueMove(propertyID, value, position);
  const bool stored = StoreMember(propertyID, value, position, false);
  if (stored) value.Reset();
  return stored;
}

bool CZTBProject::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  const bool stored = StoreMember(propertyID, value, position, true);
  if (stored) value.Reset();
  return stored;
}

bool CZTBProject::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                      int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::ModifyPropertyValue(propertyID, value, position);
  return StoreMember(propertyID, value, position, false);
}

bool CZTBProject::ResetMember(uint32_t propertyID) {
  switch (propertyID) {
#define X(id, member) \
  case id:            \
    member = -1;      \
    return true;
    ZT_UNSET_SWITCHES(X)
#undef X
#define X(id, member) \
  case id:            \
    member = 0;       \
    return true;
    ZT_PLAIN_ENUMS(X)
#undef X
    case kNextObjectID:
      nextObjectID_ = 0xFFFFFFFFu;
      return true;
    case kProject_DayStartTime:
      m_dayStartTime = kTimeOfDayNotSet;
      return true;
    case kProject_DefSetupTaskName:
      m_defSetupTaskName = CZTStringPool::Empty();
      return true;
    case kProject_DefProductionTaskName:
      m_defProductionTaskName = CZTStringPool::Empty();
      return true;
    case kProject_DefTeardownTaskName:
      m_defTeardownTaskName = CZTStringPool::Empty();
      return true;
    case kProject_DefResLockTaskName:
      m_defResLockTaskName = CZTStringPool::Empty();
      return true;
    case kProject_DefBeforeResLockTaskName:
      m_defBeforeResLockTaskName = CZTStringPool::Empty();
      return true;
    case kProject_StartupTime:
      // The reference date keeps the last start-up time's date.
      m_startupTime = GetCurrentLocalTime();
      return true;
    case kZTBProject_MasterFormat:
      m_masterType = -1;
      return true;
    case kZTBProject_LimitOfNumSameMessages:
      limitOfNumSameMessages_ = 0;
      return true;
    case kProject_ObjectIDOverFlowedCount:
      objectIDOverflowedCount_ = 0;
      return true;
    case kProject_IncludeNextLotV9InLeftAndRightOrders:
      m_includeNextLotV9InLeftAndRightOrders = 0;
      return true;
    case kProject_SkipCalcLLC:
      m_calcLLC = true;
      return true;
    case kProject_DummyRes:
      m_dummyRes.store(nullptr, std::memory_order_release);
      return true;
    case kProject_DefaultSalesRes:
      m_defaultSalesRes = nullptr;
      return true;
    case kProject_DefaultPurchaseRes:
      m_defaultPurchaseRes = nullptr;
      return true;
    case kProject_DefaultInventoryRes:
      m_defaultInventoryRes = nullptr;
      return true;
    default:
      return false;
  }
}

bool CZTBProject::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                        bool deleteObjects) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  if (position > 1) return false;
  return ResetMember(propertyID);
}

bool CZTBProject::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                      bool firstOnly) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (!IsMemberHeldProperty(propertyID))
    return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
  if (IsResourceMember(propertyID)) {
    CZTValue current;
    GetPropertyValue(propertyID, current, 1);
    if (current.GetObjectPointer() == ObjectOf(value)) ResetMember(propertyID);
    return true;
  }
  ResetMember(propertyID);
  return !(propertyID == kProject_DayStartTime || propertyID == kProject_StartupTime ||
           IsSymbolMember(propertyID));
}
