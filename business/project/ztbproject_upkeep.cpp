// Small project-wide routines that keep derived data consistent: the running
// serial number of calendar entries, the fixed levels of manufacturing orders
// and the decision-term end of a resource; and the maintenance routines
// arranging and the change handler call (the holiday index, the version-9
// material-table switch).
#include <cfloat>
#include <climits>
#include <stdexcept>
#include <vector>

#include "business/calendar/ztbcalendar.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kUpkeepNextCalendarSerialNum = 134;
constexpr uint32_t kUpkeepCalendarSerialNumIncrement = 825;
constexpr uint32_t kUpkeepResDecisionTermEnd = 1248;
constexpr double kUpkeepDefaultSerialIncrement = 0.00001;
constexpr int32_t kUpkeepManufacturingOrderType = 1;
constexpr uint32_t kUpkeepHolidayDate = 2748;
constexpr uint32_t kUpkeepHolidayCountry = 3743;
constexpr uint32_t kUpkeepHolidayDisabled = 3798;
constexpr int32_t kUpkeepHolidayDisabledYes = 1;
constexpr int32_t kUpkeepHolidayTableID = 151;
constexpr int32_t kUpkeepPlainDateEntry = 1;
constexpr uint32_t kUpkeepSaveV9MaterialTable = 118;

// The default of the property's definition (the project's first, then the
// root's), when it names a value type.
const CZTValue* UpkeepDefinitionDefault(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  const CZTPropertyDef* definition = root ? root->GetPropertyDef(propertyID) : nullptr;
  const CZTValue* fallback = definition ? definition->GetDefaultValue() : nullptr;
  if (!fallback || fallback->GetType() == kValueTypeNotSpecified) return nullptr;
  return fallback;
}

}  // namespace

// ---------------------------------------------------------------------------
// Calendar serial number

double CZTBProject::GetNextCalendarSerialNum() const {
  return GetFloat8Setting(kUpkeepNextCalendarSerialNum, 0.0);
}

void CZTBProject::SetNextCalendarSerialNum(double serial) {
  WriteSetting(kUpkeepNextCalendarSerialNum, CZTValue(serial));
}

double CZTBProject::AdvanceCalendarSerialNum() {
  const double next =
      GetNextCalendarSerialNum() + GetFloat8Setting(kUpkeepCalendarSerialNumIncrement, kUpkeepDefaultSerialIncrement);
  SetNextCalendarSerialNum(next);
  return next;
}

// ---------------------------------------------------------------------------
// Fixed levels

void CZTBProject::UpdateManufacturingOrderFixedLevels() {
  std::vector<CZTObject*> orders;
  CollectOrders(orders);
  for (CZTObject* object : orders) {
    CZTBOrder* order = ToOrder(object);
    if (order && CZTBOrder::GetOrderType(order) == kUpkeepManufacturingOrderType)
      order->UpdateQtyFixedLevelRecursive();
  }
}

// ---------------------------------------------------------------------------
// Decision term

UTime CZTBProject::GetDecisionTermEnd(CZTObject* resource) {
  if (!resource) return m_frozenPeriodEndTime;
  CZTValue value;
  CZTExpression* expression = nullptr;
  if (resource->GetValueCount(kUpkeepResDecisionTermEnd) > 0 &&
      resource->GetPropertyValue(kUpkeepResDecisionTermEnd, value, 1)) {
    if (value.GetType() == kValueTypeExpression) expression = static_cast<CZTExpression*>(value.GetRecord());
  } else if (const CZTValue* fallback = UpkeepDefinitionDefault(kUpkeepResDecisionTermEnd)) {
    if (fallback->GetType() == kValueTypeExpression) expression = static_cast<CZTExpression*>(fallback->GetRecord());
  }
  UTime end = INT_MAX;
  if (!expression || !EvaluateTimeExpression(expression, end)) return INT_MAX;
  return end;
}

// ---------------------------------------------------------------------------
// Holiday index

namespace {

// The holiday's date when the first entry of its date rule is a plain date
// inside the valid range; INT_MAX otherwise.
UTime UpkeepHolidayDate(const CZTObject* holiday) {
  CZTValue value;
  if (holiday->GetValueCount(kUpkeepHolidayDate) <= 0 || !holiday->GetPropertyValue(kUpkeepHolidayDate, value, 1))
    return INT_MAX;
  const auto* rule = value.GetType() == kValueTypeDateExpr
                         ? dynamic_cast<const CZTDateExpression*>(value.GetRecord())
                         : nullptr;
  if (!rule || rule->GetDateType(0) != kUpkeepPlainDateEntry) return INT_MAX;
  const int64_t date = rule->GetDateStart(0);
  return date >= 86400 && date <= 2147397247 ? static_cast<UTime>(date) : INT_MAX;
}

int32_t UpkeepEnumOrZero(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (object->GetValueCount(propertyID) <= 0 || !object->GetPropertyValue(propertyID, value, 1)) return 0;
  return value.GetType() == kValueTypeEnum ? value.GetInt4() : 0;
}

}  // namespace

void CZTBProject::RebuildHolidayIndex() {
  m_holidayIndex.clear();
  CZTObject* table = FindTableContainer(kUpkeepHolidayTableID);
  if (!table) return;
  std::vector<CZTObject*> children;
  table->GetChildList(children);
  for (CZTObject* child : children) {
    CZTBHoliday* holiday = ToHoliday(child);
    if (!holiday || UpkeepEnumOrZero(holiday, kUpkeepHolidayDisabled) == kUpkeepHolidayDisabledYes) continue;
    const UTime date = UpkeepHolidayDate(holiday);
    if (date == INT_MAX) continue;
    // emplace keeps the earlier holiday of a taken pair.
    m_holidayIndex[date].emplace(UpkeepEnumOrZero(holiday, kUpkeepHolidayCountry), holiday);
  }
}

// ---------------------------------------------------------------------------
// Version-9 material table

bool CZTBProject::GetSaveV9MaterialTable() const {
  CZTValue value;
  return GetSettingValue(kUpkeepSaveV9MaterialTable, value) && value.GetBool();
}
