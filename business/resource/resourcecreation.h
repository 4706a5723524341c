// Making resources and their calendar entries from code (MRP and site
// resources, default resources).
#pragma once

#include <cstdint>

#include "core/objmodel/values/ztstringpool.h"

class CZTBCalendar;
class CZTBProject;
class CZTBResource;
class CZTDateExpression;
class CZTObject;
class CZTSynchroChangeSet;

// A new resource with the code and Res_Type appended under the resource
// root, its calendar recomputed and its spare times built over the
// project's display period (over the whole horizon when that leaves only
// the guards). Null without a resource root.
CZTBResource* CreateResourceOfType(CZTBProject* project, const wchar_t* code, int32_t type);

// Like CreateResourceOfType, with the spare times over the project's
// horizon, colour 27 and display order 0.0 (ztbproject_defaultresources.cpp).
CZTBResource* CreateInventoryResource(CZTBProject* project, InternedString code, int32_t type);
// The first of all the project's resources (groups and every type) whose
// type is the one given; null when none.
CZTBResource* FindFirstResourceOfType(CZTBProject* project, int32_t type);

// A new calendar entry (class 13) in the calendar table with the dates
// (taken over), the resource and the sort order, written through the
// undoable edits. Null when the entry cannot be made; the dates are then
// freed.
CZTBCalendar* AddCalendarEntry(CZTObject* calendarTable, CZTObject* resource,
                               CZTDateExpression* dates, double sortOrder,
                               CZTSynchroChangeSet* changeSet, bool record);
