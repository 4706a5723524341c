#include "core/objmodel/values/timeserieslist.h"

#include <climits>
#include <cwchar>

#include "core/objmodel/values/textutil.h"
#include "core/objmodel/time/timevaluetext.h"
#include "core/objmodel/time/zttime.h"
#include "platform/archive.h"

namespace {

// Item buffer of the series reader (510 characters and the zero).
constexpr std::size_t kItemBufferSize = 511;

// The text of one entry: empty for an entry without time.
std::wstring EntryText(UTime time, int32_t dateOrder) {
  if (time == INT_MAX) return {};
  return FormatTimeToString(time, dateOrder, false);
}

}  // namespace

bool TimeSeriesList::IsEqualRecord(const CZTValueRecord& other) const {
  const auto* list = dynamic_cast<const TimeSeriesList*>(&other);
  return list != nullptr && Compare(*list) == 0;
}

int TimeSeriesList::ParseText(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                              int32_t dateOrder) {
  entries_.clear();
  if (stop) *stop = 0;
  if (!cursor || !*cursor || !delimiters) return 0;
  int status = 1;
  while (*cursor) {
    wchar_t item[kItemBufferSize];
    const wchar_t found = ReadToken(cursor, L";", item, kItemBufferSize);
    if (item[0] == 0) {
      // An empty item closed by ";" is an entry without time (the writer's
      // form of one); an empty remainder after the last ";" is nothing.
      if (found == L';') {
        entries_.push_back(INT_MAX);
        if (status == 1) status = 0;
      }
      continue;
    }
    const wchar_t* itemCursor = item;
    TokenReadResult time;
    ReadTimeToken(time, &itemCursor, L"", nullptr, dateOrder);
    entries_.push_back(time.status == kValueTextRead ? time.value : INT_MAX);
    status = time.status == kValueTextRead ? 0 : -1;
  }
  return status;
}

wchar_t* TimeSeriesList::FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder) const {
  if (!buffer || size == 0) return nullptr;
  std::size_t length = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::wstring piece = i > 0 ? L";" : L"";
    piece += EntryText(entries_[i], dateOrder);
    // A last entry without time is closed by ";" so that it reads back.
    if (i + 1 == entries_.size() && entries_[i] == INT_MAX) piece += L';';
    // Entry texts are ASCII: characters and UTF-16 units agree.
    if (length + piece.size() > size - 1) break;
    std::wmemcpy(buffer + length, piece.data(), piece.size());
    length += piece.size();
  }
  buffer[length] = 0;
  return buffer + length;
}

std::wstring TimeSeriesList::GetText(int32_t dateOrder) const {
  std::wstring text;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (i > 0) text += L';';
    text += EntryText(entries_[i], dateOrder);
  }
  if (!entries_.empty() && entries_.back() == INT_MAX) text += L';';
  return text;
}

int TimeSeriesList::Compare(const TimeSeriesList& other) const {
  // Whole texts in year-first order: no length cap can make two different
  // series compare equal.
  const std::wstring a = GetText(kDateFormatYMD);
  const std::wstring b = other.GetText(kDateFormatYMD);
  const int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void TimeSeriesList::Serialize(zt::CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(entries_.size());
    for (UTime time : entries_) ar << static_cast<int32_t>(time);
    return;
  }
  int32_t count = 0;
  ar >> count;
  if (count < 0) throw zt::CArchiveException(zt::CArchiveException::badSchema, ar.GetFilePath());
  for (int32_t i = 0; i < count; ++i) {
    int32_t time = 0;
    ar >> time;
    entries_.push_back(time);
  }
}
