// The halfway-process list of a version-9 order (value kind 16): quantity,
// production time and time window for chosen operations of the order.
#pragma once

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}
class CZTBWork;

enum THalfwayProcType : int32_t {
  kHPHalfwayProcNone = 0,
  kHPHalfWayProcMaterial = 1,
};

struct HalfwayProcessEntry {
  InternedString ItemCode = CZTStringPool::Empty();
  InternedString ProcCode = CZTStringPool::Empty();
  double Qty = DBL_MAX;
  int32_t ProductionTime = INT_MAX;  // seconds
  UTime OperationEST = kTimeNotSet;
  UTime OperationLET = kTimeNotSet;
  int32_t Type = kHPHalfwayProcNone;

  // Whether the entry addresses the work: by the process of the work's
  // master (never for an order), else by the item of its main output
  // instruction. False for a null work.
  bool MatchesWork(CZTBWork* work) const;

  // The entry's text; "" when no field is set.
  std::wstring GetText(int32_t dateOrder) const;
};

class CZTHalfwayProcessV9 : public CZTValueRecord {
 public:
  CZTHalfwayProcessV9() = default;
  ~CZTHalfwayProcessV9() override = default;

  // Replaces the list by the rest of the text at *cursor. 0 read, 1 empty,
  // -1 when memory runs out. Unreadable entries and unknown keys are dropped.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder);
  std::wstring GetText(int32_t dateOrder) const;

  CZTHalfwayProcessV9* Clone() const override;

  // Stores the text (date order 0) as one archive string, or loads one and
  // reads it.
  void Serialize(zt::CArchive& ar);
  void Serialize(zt::CArchive& ar, bool wideStrings);

  std::vector<HalfwayProcessEntry>& Entries() { return entries_; }
  const std::vector<HalfwayProcessEntry>& Entries() const { return entries_; }

 private:
  std::vector<HalfwayProcessEntry> entries_;
};

// Writes the list from the start of the buffer (whole entries only, never
// beyond `size` characters). Returns the end of the text; null for a null
// record or buffer.
wchar_t* FormatHalfwayProcessList(const CZTHalfwayProcessV9* record, wchar_t* buffer, int32_t dateOrder,
                                  std::size_t size);
