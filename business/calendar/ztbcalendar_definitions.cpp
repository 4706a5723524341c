// The property definitions of shifts, stock entries, calendar entries,
// holidays and override calendars.
#include <iterator>

#include "business/calendar/ztbcalendar.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

struct CalendarPropertyRow {
  const wchar_t* code;
  uint32_t propertyID;
  int32_t valueType;
  bool multiValued;
  uint32_t inverseID;  // kNoPropertyID: none
};

constexpr uint32_t kNoInverse = 0xFFFF;

constexpr CalendarPropertyRow kRows[] = {
    {L"Cal_DefaultQty", kCal_DefaultQty, kValueTypeFloat8, false, kNoInverse},
    {L"Cal_Shifts", kCal_Shifts, kValueTypeObject, true, kNoInverse},
    {L"Res_DailyCalendar", kRes_DailyCalendar, kValueTypeDailyCalendar, true, kNoInverse},
    {L"Shift_Calendar", kShift_Calendar, kValueTypeObject, true, kNoInverse},
    {L"Cal_Comments", kCal_Comments, kValueTypeSymbol, true, kNoInverse},
    {L"Cal_Dates", kCal_Dates, kValueTypeDateExpr, false, kNoInverse},
    {L"Cal_Extension", kCal_Extension, kValueTypeSymbol, false, kNoInverse},
    {L"Cal_ResourceCode", kCal_ResourceCode, kValueTypeWBSRef, false, kNoInverse},
    {L"Cal_Resource", kCal_Resource, kValueTypeObject, true, kCal_Resource_Rev},
    {L"Cal_Resource_Rev", kCal_Resource_Rev, kValueTypeObject, true, kCal_Resource},
    {L"Cal_ShiftCode", kCal_ShiftCode, kValueTypeSymbol, true, kNoInverse},
    {L"Cal_SortOrder", kCal_SortOrder, kValueTypeFloat8, false, kNoInverse},
    {L"Shift_Comments", kShift_Comments, kValueTypeSymbol, false, kNoInverse},
    {L"Shift_Extension", kShift_Extension, kValueTypeSymbol, false, kNoInverse},
    {L"Shift_Patterns", kShift_Patterns, kValueTypeShiftExpr, false, kNoInverse},
    {L"Stock_Comments", kStock_Comments, kValueTypeSymbol, false, kNoInverse},
    {L"Stock_Extension", kStock_Extension, kValueTypeSymbol, false, kNoInverse},
    {L"Stock_ItemCode", kStock_ItemCode, kValueTypeSymbol, false, kNoInverse},
    {L"Stock_Qty", kStock_Qty, kValueTypeFloat8, false, kNoInverse},
    {L"Stock_Time", kStock_Time, kValueTypeTime, false, kNoInverse},
    {L"Stock_Type", kStock_Type, kValueTypeEnum, false, kNoInverse},
    {L"Cal_DedicatedShift", kCal_DedicatedShift, kValueTypeObject, true, kCal_DedicatedShift_Rev},
    {L"Cal_DedicatedShift_Rev", kCal_DedicatedShift_Rev, kValueTypeObject, true, kCal_DedicatedShift},
    {L"Shift_Color", kShift_Color, kValueTypeColor, false, kNoInverse},
    {L"Holiday_Date", kHoliday_Date, kValueTypeDateExpr, false, kNoInverse},
    {L"Cal_ResourceGroupQty", kCal_ResourceGroupQty, kValueTypeFloat8, false, kNoInverse},
    {L"Holiday_Country", kHoliday_Country, kValueTypeEnum, false, kNoInverse},
    {L"Holiday_HolidayName", kHoliday_HolidayName, kValueTypeSymbol, false, kNoInverse},
    {L"OCal_Resource", kOCal_Resource, kValueTypeObject, true, kRes_OCalendar},
    {L"OCal_ResourceCode", kOCal_ResourceCode, kValueTypeWBSRef, false, kNoInverse},
    {L"Res_OCalendar", kRes_OCalendar, kValueTypeObject, true, kOCal_Resource},
    {L"OCal_TimeSeries", kOCal_TimeSeries, kValueTypeTime, true, kNoInverse},
    {L"OCal_ResQty", kOCal_ResQty, kValueTypeFloat8, true, kNoInverse},
    {L"OCal_SortOrder", kOCal_SortOrder, kValueTypeFloat8, false, kNoInverse},
    {L"OCal_TimeStamp", kOCal_TimeStamp, kValueTypeTime, false, kNoInverse},
    {L"OCal_Color", kOCal_Color, kValueTypeColor, false, kNoInverse},
    {L"OCal_Disabled", kOCal_Disabled, kValueTypeEnum, false, kNoInverse},
    {L"OCal_DisplayText", kOCal_DisplayText, kValueTypeSymbol, true, kNoInverse},
    {L"Cal_DailyCalendar", kCal_DailyCalendar, kValueTypeDailyCalendar, true, kNoInverse},
    {L"Res_Country", kRes_Country, kValueTypeEnum, true, kNoInverse},
    {L"Holiday_Disabled", kHoliday_Disabled, kValueTypeEnum, false, kNoInverse},
    {L"Label_OCalendar", kLabel_OCalendar, kValueTypeObject, false, kOCal_Label},
    {L"OCal_Label", kOCal_Label, kValueTypeObject, true, kLabel_OCalendar},
    {L"OCal_StartTime", kOCal_StartTime, kValueTypeTime, false, kNoInverse},
    {L"OCal_EndTime", kOCal_EndTime, kValueTypeTime, false, kNoInverse},
    {L"Cal_ValidStartDate", kCal_ValidStartDate, kValueTypeDateExpr, false, kNoInverse},
    {L"Cal_ValidEndDate", kCal_ValidEndDate, kValueTypeDateExpr, false, kNoInverse},
};

}  // namespace

void RegisterCalendarPropertyDefs(CZTRootObject* root) {
  if (!root) return;
  for (const CalendarPropertyRow& row : kRows) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, row.code, row.propertyID, row.valueType, row.multiValued, false);
    if (!def) continue;
    if (row.inverseID != kNoInverse && !def->HasInverseProperty())
      def->SetInversePropertyID(static_cast<uint16_t>(row.inverseID));
    const bool quantity = row.propertyID == kCal_DefaultQty || row.propertyID == kCal_ResourceGroupQty;
    if (quantity && (!def->GetDefaultValue() || def->GetDefaultValue()->IsEmpty())) def->SetDefaultValue(CZTValue(1.0));
  }
}
