// The daily calendar record, its archive form and the resource's run of records.
#include "business/calendar/ztbdailycalendar.h"

#include <algorithm>
#include <map>

#include "business/calendar/ztbcalendar.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"

namespace {

// The daily record's entry in the archive's version table.
constexpr int32_t kDailyCalendarVersionPoint = 11;

}  // namespace

bool IsArchiveOlderThanVersionPoint(int32_t n) {
  CZTRootObject* root = GetRootObject();
  ArchiveLoadContext* context = root ? root->GetArchiveVersionInfo() : nullptr;
  if (!context || context->fileVersion < 0) return false;
  if (n < 0 || n >= static_cast<int32_t>(context->newerLayouts.size())) return false;
  const int32_t point = context->newerLayouts[n].version;
  if (point <= 0) return false;
  return context->fileVersion < context->programVersion && context->fileVersion < point;
}

CZTObject* CZTBDailyCalendar::GetShift(int32_t index) const {
  if (!calendar_ || index < 0) return nullptr;
  const auto& list = calendar_->GetShiftList();
  if (static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[index].shift;
}

int32_t CZTBDailyCalendar::GetShiftCount() const {
  return calendar_ ? static_cast<int32_t>(calendar_->GetShiftList().size()) : 0;
}

void CZTBDailyCalendar::AppendShifts(std::vector<CZTObject*>& out) const {
  if (calendar_) calendar_->GetShifts(out);
}

wchar_t* CZTBDailyCalendar::FormatText(wchar_t* buffer, std::size_t size) const {
  if (!buffer || size == 0 || !calendar_) return buffer;
  std::wstring text;
  for (const auto& entry : calendar_->GetShiftList()) {
    if (!entry.shift) continue;
    if (!text.empty()) text += L',';
    InternedString code = entry.shift->GetCode();
    if (code) text += code;
  }
  // Cut to the buffer, never inside a surrogate pair's worth of text: the
  // buffer counts wchar_t, which holds whole characters here.
  const std::size_t length = std::min(text.size(), size - 1);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), buffer);
  buffer[length] = L'\0';
  return buffer + length;
}

void CZTBDailyCalendar::Serialize(zt::CArchive& ar) {
  if (ar.IsStoring()) {
    int32_t id = calendar_ ? calendar_->GetObjectID() : 0;
    ar << id << static_cast<int32_t>(dayStart_);
    return;
  }
  if (IsArchiveOlderThanVersionPoint(kDailyCalendarVersionPoint)) return;
  int32_t id = 0;
  int32_t day = 0;
  ar >> id >> day;
  calendar_ = nullptr;
  if (id != 0) {
    CZTRootObject* root = GetRootObject();
    calendar_ = ToCalendar(root ? root->LookupObjectFromObjectID(id) : nullptr);
  }
  dayStart_ = day;
}

void CZTBDailyCalendarRun::Clear() {
  // Group the records by entry so each entry's list is filtered once.
  std::map<CZTBCalendar*, std::vector<CZTBDailyCalendar*>> byEntry;
  for (CZTBDailyCalendar* record : records_)
    if (record->GetCalendar()) byEntry[record->GetCalendar()].push_back(record);
  for (auto& [entry, records] : byEntry) {
    std::sort(records.begin(), records.end());
    entry->ForgetDailyRecords(records);
  }
  for (CZTBDailyCalendar* record : records_) delete record;
  records_.clear();
}

void CZTBDailyCalendarRun::InsertAt(std::size_t index, CZTBDailyCalendar* record) {
  if (index > records_.size()) index = records_.size();
  records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(index), record);
}
