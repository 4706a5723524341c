// Calendar sort-order defaults, the assignment message level, and the day
// values of schedule-summary records.
#include <cfloat>
#include <cmath>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kCalendarSortOrderAllDays = 826;
constexpr uint32_t kCalendarSortOrderDayOfWeek = 827;
constexpr uint32_t kCalendarSortOrderDates = 828;
constexpr uint32_t kCalendarSortOrderDate = 829;
constexpr uint32_t kCalendarSortOrderAllResources = 830;
constexpr uint32_t kCalendarSortOrderResourceGroup = 831;
constexpr uint32_t kCalendarSortOrderResource = 832;
constexpr uint32_t kAutoCalcTheoreticalInventory = 871;
constexpr uint32_t kAssignmentMessageLevel = 1769;
constexpr uint32_t kScheduleSummaryDayBase = 2089;  // day d is 2089 + d
constexpr uint32_t kScheduleSummaryResource = 2163;
constexpr uint32_t kScheduleSummaryItem = 2166;

CZTSynchroChangeSet* SummaryChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

bool IsSummaryDay(int32_t day) { return day >= 1 && day <= 31; }

CZTObject* SummaryLink(const CZTObject* record, uint32_t propertyID) {
  CZTValue value;
  if (record == nullptr || !record->GetPropertyValue(propertyID, value, 1) ||
      value.GetType() != kValueTypeObject)
    return nullptr;
  return value.GetObject();
}

void RemoveAllValues(CZTObject* record, uint32_t propertyID) {
  while (record->GetValueCount(propertyID) > 0)
    if (!record->RemovePropertyValueAt(propertyID, 1, false)) break;
}

}  // namespace

double CZTBProject::GetFloat8Setting(uint32_t propertyID, double constant) const {
  CZTValue value;
  return GetSettingValue(propertyID, value) && value.GetType() == kValueTypeFloat8
             ? value.GetFloat8()
             : constant;
}

double CZTBProject::GetCalendarDefaultSortOrderAllDays() const {
  return GetFloat8Setting(kCalendarSortOrderAllDays, 0.0);
}
double CZTBProject::GetCalendarDefaultSortOrderDayOfWeek() const {
  return GetFloat8Setting(kCalendarSortOrderDayOfWeek, 2.0);
}
double CZTBProject::GetCalendarDefaultSortOrderDates() const {
  return GetFloat8Setting(kCalendarSortOrderDates, 3.0);
}
double CZTBProject::GetCalendarDefaultSortOrderDate() const {
  return GetFloat8Setting(kCalendarSortOrderDate, 4.0);
}
double CZTBProject::GetCalendarDefaultSortOrderAllResources() const {
  return GetFloat8Setting(kCalendarSortOrderAllResources, 10.0);
}
double CZTBProject::GetCalendarDefaultSortOrderResourceGroup() const {
  return GetFloat8Setting(kCalendarSortOrderResourceGroup, 20.0);
}
double CZTBProject::GetCalendarDefaultSortOrderResource() const {
  return GetFloat8Setting(kCalendarSortOrderResource, 100.0);
}

int32_t CZTBProject::GetAssignmentMessageLevel() const {
  // The project's value, then only the project's own definition.
  CZTValue value;
  if (GetPropertyValue(kAssignmentMessageLevel, value, 1)) return value.GetInt4();
  if (const CZTPropertyDef* def = FindPropertyDef(kAssignmentMessageLevel)) {
    const CZTValue* fallback = def->GetDefaultValue();
    if (fallback != nullptr && fallback->GetType() != kValueTypeNotSpecified)
      return fallback->GetInt4();
  }
  return 1;
}

void CZTBProject::ResetAutoCalcTheoreticalInventory() {
  CZTValue off;
  off.SetEnum(0);
  if (GetValueCount(kAutoCalcTheoreticalInventory) > 0)
    ModifyPropertyValue(kAutoCalcTheoreticalInventory, off, 1);
  else
    PutPropertyValue(kAutoCalcTheoreticalInventory, off, 0);
}

CZTObject* GetScheduleSummaryItem(const CZTObject* record) {
  return SummaryLink(record, kScheduleSummaryItem);
}

CZTObject* GetScheduleSummaryResource(const CZTObject* record) {
  return SummaryLink(record, kScheduleSummaryResource);
}

void SetScheduleSummaryDay(CZTObject* record, int32_t day, double value) {
  // Another day would name some other property: nothing is written.
  if (record == nullptr || !IsSummaryDay(day)) return;
  const uint32_t propertyID = kScheduleSummaryDayBase + static_cast<uint32_t>(day);
  if (value > -1e-6 && value < 1e-6) {
    RemoveAllValues(record, propertyID);
    return;
  }
  UndoableSetPropertyValue(record, propertyID, CZTValue(value), 1, SummaryChangeSet(), true);
}

double GetScheduleSummaryDay(const CZTObject* record, int32_t day) {
  CZTValue value;
  if (record == nullptr || !IsSummaryDay(day) ||
      !record->GetPropertyValue(kScheduleSummaryDayBase + static_cast<uint32_t>(day), value, 1) ||
      value.GetType() != kValueTypeFloat8)
    return DBL_MAX;
  return value.GetFloat8();
}

void UpdateScheduleSummaryTotal(CZTObject* record, uint32_t totalPropertyID) {
  if (record == nullptr) return;
  double sum = 0.0;
  for (int32_t day = 1; day <= 31; ++day) {
    const double value = GetScheduleSummaryDay(record, day);
    if (value != DBL_MAX) sum += value;
  }
  if (std::fabs(sum) < 1e-6)
    RemoveAllValues(record, totalPropertyID);
  else
    SetAsDouble(record, totalPropertyID, sum, 1, SummaryChangeSet(), true);
}
