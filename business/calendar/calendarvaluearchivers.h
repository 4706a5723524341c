// The archive forms of the calendar values whose records live here:
// spare-time lists (kind 35) and daily calendars (kind 33), registered with
// the value archive of the object core.
#pragma once

// Registers both archivers; done by the business layer's start-up.
void InstallCalendarValueArchivers();
