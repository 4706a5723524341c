#include "business/resource/resourcecreation.h"

#include <memory>

#include "business/calendar/ztbcalendar.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

CZTBResource* CreateResourceOfType(CZTBProject* project, const wchar_t* code, int32_t type) {
  CZTObject* root = GetResourceRoot(project);
  if (root == nullptr) return nullptr;
  CZTBResource* resource = ToResource(root->CreateChildOfClass(code, 0, kZTBResource, true, true));
  if (resource == nullptr) return nullptr;
  resource->SetResourceType(type);
  resource->RefreshDailyCalendars();
  resource->BuildSpareTimes(project->GetDisplayStartTime(), project->GetDisplayEndTime());
  // Only the guards: the display period gave nothing, so take the horizon.
  if (resource->GetSpareTimeList().BlockCount() == 2) resource->RebuildSpareTimes();
  return resource;
}

CZTBCalendar* AddCalendarEntry(CZTObject* calendarTable, CZTObject* resource,
                               CZTDateExpression* dates, double sortOrder,
                               CZTSynchroChangeSet* changeSet, bool record) {
  std::unique_ptr<CZTDateExpression> owned(dates);
  if (calendarTable == nullptr) return nullptr;
  CZTBCalendar* entry = ToCalendar(
      UndoableCreateChildObject(calendarTable, L"", 0, kZTBCalendar, changeSet, record));
  if (entry == nullptr) return nullptr;
  bool written = true;
  if (owned) {
    CZTValue datesValue(kValueTypeDateExpr, owned.release());
    written = UndoablePutPropertyValueMove(entry, kCal_Dates, datesValue, 0, changeSet, record);
  }
  if (written && resource != nullptr)
    written = UndoablePutPropertyValue(entry, kCal_Resource, CZTValue(resource), 0, changeSet, record);
  if (written)
    written = UndoablePutPropertyValue(entry, kCal_SortOrder, CZTValue(sortOrder), 0, changeSet, record);
  if (!written) {
    UndoableDeleteObject(entry, changeSet, record);
    return nullptr;
  }
  return entry;
}
