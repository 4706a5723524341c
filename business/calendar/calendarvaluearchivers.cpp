#include "business/calendar/calendarvaluearchivers.h"

#include <memory>

#include "business/calendar/sparetimelist.h"
#include "business/calendar/ztbdailycalendar.h"
#include "core/objmodel/archive/valuerecordarchivers.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

void WriteSpareTimeList(CZTValueRecord* record, zt::CArchive& archive) {
  auto* list = dynamic_cast<SpareTimeList*>(record);
  SpareTimeList empty;
  SerializeSpareTimeList(list ? *list : empty, archive);
}

CZTValueRecord* ReadSpareTimeList(zt::CArchive& archive) {
  auto list = std::make_unique<SpareTimeList>();
  SerializeSpareTimeList(*list, archive);
  return list.release();
}

void WriteDailyCalendar(CZTValueRecord* record, zt::CArchive& archive) {
  auto* calendar = dynamic_cast<CZTBDailyCalendar*>(record);
  CZTBDailyCalendar empty;
  (calendar ? *calendar : empty).Serialize(archive);
}

CZTValueRecord* ReadDailyCalendar(zt::CArchive& archive) {
  auto calendar = std::make_unique<CZTBDailyCalendar>();
  calendar->Serialize(archive);
  return calendar.release();
}

}  // namespace

void InstallCalendarValueArchivers() {
  RegisterValueRecordArchiver(kValueTypeSpareTimeList, {&WriteSpareTimeList, &ReadSpareTimeList});
  RegisterValueRecordArchiver(kValueTypeDailyCalendar, {&WriteDailyCalendar, &ReadDailyCalendar});
}
