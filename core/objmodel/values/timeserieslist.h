// TimeSeriesList: the owned payload of a TimeSeries value (kind 32), an
// ordered list of times in which an entry may be INT_MAX (no time).
//
// Text form: the entries in order separated by ";", each a date and clock
// time in the caller's date order. An entry without time is an empty item;
// when it is the last entry the text ends with ";", so every written text
// reads back to the same entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/zttypes.h"

namespace zt {
class CArchive;
}

class TimeSeriesList : public CZTValueRecord {
 public:
  TimeSeriesList() = default;
  explicit TimeSeriesList(std::vector<UTime> entries) : entries_(std::move(entries)) {}
  ~TimeSeriesList() override = default;

  TimeSeriesList* Clone() const override { return new TimeSeriesList(*this); }
  // Equal when the texts are equal (the same entries in the same order).
  bool IsEqualRecord(const CZTValueRecord& other) const override;

  // Replaces the entries by those of the text. Items are always separated by
  // ";"; the delimiter set must only be present. Returns 0 read, 1 empty
  // text, -1 when the last non-empty item is not a time (an earlier invalid
  // item leaves an entry without time). `stop` gets 0.
  int ParseText(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop, int32_t dateOrder);
  // Writes the text from the start of the buffer, whole entries only (an
  // entry that does not fit ends the text), at most size - 1 characters
  // counted in UTF-16 units. Returns the terminating zero; null for a null
  // buffer or size 0.
  wchar_t* FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder) const;
  // The whole text.
  std::wstring GetText(int32_t dateOrder) const;
  // 0 when the texts are equal, else -1 or 1 by the first differing UTF-16
  // code unit.
  int Compare(const TimeSeriesList& other) const;

  // int32 count, then count int32 times. Loading appends to the entries.
  void Serialize(zt::CArchive& ar);

  std::vector<UTime>& Entries() { return entries_; }
  const std::vector<UTime>& Entries() const { return entries_; }

 private:
  std::vector<UTime> entries_;
};
