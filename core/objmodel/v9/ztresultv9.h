// The order-result list of a version-9 order (value kind 17): per process,
// how far the order has progressed.
#pragma once

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}

enum TOrderResultStatus : int32_t {
  kORNone = 0,
  kORNotStarted = 1,
  kORStartedRecursively = 2,
  kORStartedNotRecursively = 3,
  kORCompletedRecursively = 4,
  kORCompletedNotRecursively = 5,
  kORFirstProc = 6,
  kORPriorityRes = 7,
  kORDesignatedRes = 8,
};

struct OrderResultEntry {
  InternedString ProcCode = CZTStringPool::Empty();
  int32_t Status = kORNone;
  double Qty = DBL_MAX;
  InternedString MainResCode = CZTStringPool::Empty();
  UTime StartTime = kTimeNotSet;

  // Whether the entry has a text that reads back: a process code, and a
  // main resource where the status requires one.
  bool IsWritable() const;
  std::wstring GetText(int32_t dateOrder) const;
};

class CZTResultV9 : public CZTValueRecord {
 public:
  CZTResultV9() = default;
  ~CZTResultV9() override = default;

  // Replaces the list by the rest of the text at *cursor. 0 read, 1 empty,
  // -1 invalid (the entries before the invalid one stay).
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder);
  // The list's text. Entries that are not writable are left out.
  std::wstring GetText(int32_t dateOrder) const;
  // Appends the text to what the buffer holds (`size` characters in all,
  // whole entries only). Returns the end of the text; null for a null buffer.
  wchar_t* FormatText(wchar_t* buffer, int32_t dateOrder,
                      std::size_t size = 8000) const;

  CZTResultV9* Clone() const override;

  void Serialize(zt::CArchive& ar);
  void Serialize(zt::CArchive& ar, bool wideStrings);

  std::vector<OrderResultEntry>& Entries() { return entries_; }
  const std::vector<OrderResultEntry>& Entries() const { return entries_; }

 private:
  std::vector<OrderResultEntry> entries_;
};
