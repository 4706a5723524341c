// The daily calendar record (payload of DailyCalendar values, kind 33): the
// calendar entry that governs one day of a resource, and the run of such
// records that a resource owns, one per consecutive day.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/zttypes.h"

namespace zt {
class CArchive;
}
class CZTBCalendar;
class CZTObject;

class CZTBDailyCalendar : public CZTValueRecord {
 public:
  CZTBDailyCalendar() = default;
  CZTBDailyCalendar(CZTBCalendar* calendar, UTime dayStart) : calendar_(calendar), dayStart_(dayStart) {}
  ~CZTBDailyCalendar() override = default;

  // A new record with the same entry and day.
  CZTBDailyCalendar* Clone() const override { return new CZTBDailyCalendar(*this); }

  CZTBCalendar* GetCalendar() const { return calendar_; }
  void SetCalendar(CZTBCalendar* calendar) { calendar_ = calendar; }
  UTime GetDayStart() const { return dayStart_; }
  void SetDayStart(UTime dayStart) { dayStart_ = dayStart; }

  // The shift at a 0-based index of the entry's shift list; null without
  // entry or past the end.
  CZTObject* GetShift(int32_t index) const;
  // Length of the entry's shift list (0 without entry).
  int32_t GetShiftCount() const;
  // Appends the non-null shifts of the entry's shift list.
  void AppendShifts(std::vector<CZTObject*>& out) const;
  // Writes the codes of the entry's shifts joined by "," from the buffer on,
  // at most size - 1 characters, terminated; returns the end of the text
  // (the buffer unchanged without entry or for a null buffer).
  wchar_t* FormatText(wchar_t* buffer, std::size_t size) const;

  // int32 object id of the entry (0 for none), int32 day start. Loading
  // resolves the id through the root; files older than the record's
  // version point read nothing.
  void Serialize(zt::CArchive& ar);

 private:
  CZTBCalendar* calendar_ = nullptr;
  UTime dayStart_ = INT_MAX;
};

// A resource's daily records: owned, ascending, one per consecutive day.
class CZTBDailyCalendarRun {
 public:
  CZTBDailyCalendarRun() = default;
  CZTBDailyCalendarRun(const CZTBDailyCalendarRun&) = delete;
  CZTBDailyCalendarRun& operator=(const CZTBDailyCalendarRun&) = delete;
  ~CZTBDailyCalendarRun() { Clear(); }

  // Deletes every record; each is first taken off the daily list of the
  // entry it names, so no entry keeps a pointer to a deleted record.
  void Clear();
  bool IsEmpty() const { return records_.empty(); }
  std::size_t GetCount() const { return records_.size(); }
  CZTBDailyCalendar* GetAt(std::size_t index) const { return records_[index]; }
  const std::vector<CZTBDailyCalendar*>& Records() const { return records_; }
  // Takes the record over and inserts it at the index.
  void InsertAt(std::size_t index, CZTBDailyCalendar* record);
  void Append(CZTBDailyCalendar* record) { InsertAt(records_.size(), record); }

 private:
  std::vector<CZTBDailyCalendar*> records_;
};

// True while an archive is read whose stored version is older than both the
// program's version and the version recorded at entry n of the archive's
// version table (an entry without a recorded version never counts).
bool IsArchiveOlderThanVersionPoint(int32_t n);
