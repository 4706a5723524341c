// The working-time pattern of one day: intervals measured from the start of
// the day, each with an optional number of working resource units and an
// optional overtime level. Shift objects keep it in their pattern property;
// calendars read the intervals directly.
#pragma once

#include "core/objmodel/values/valuerecord.h"

#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}

struct ShiftElement {
  static constexpr int32_t kNoInterval = INT_MAX;      // ShiftStartTime of an element without interval
  static constexpr double kNoQuantity = DBL_MAX;       // ResQty not given
  static constexpr uint8_t kNoOvertimeLevel = 255;     // OvertimeLevel not given

  int32_t ShiftStartTime = 0;  // seconds from the start of the day
  int32_t ShiftEndTime = 0;    // greater than the start; may pass 86400
  double ResQty = kNoQuantity;
  uint8_t OvertimeLevel = kNoOvertimeLevel;
};

class CZTShiftExpression : public CZTValueRecord {
 public:
  static constexpr int32_t kSecondsPerDay = 86400;

  CZTShiftExpression() = default;
  ~CZTShiftExpression() override = default;

  // Empties the list, keeps the storage.
  void Clear() { elements_.clear(); }
  // A deep copy, or null when memory runs out.
  CZTShiftExpression* Clone() const override;

  // Replaces the list by the elements of the rest of the text (elements
  // separated by ";"). Returns 1 for an empty text, 0 when every element
  // read, -1 when one did not (the others stay) or on a null argument.
  // `separators` must not be null; the stop delimiter is not written and the
  // date order is not used (the value readers pass them to every kind).
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder);
  // Writes the text form from the start of the buffer (whole elements only,
  // as many as fit). Returns the terminating zero; null for a null buffer.
  wchar_t* FormatText(wchar_t* buffer, std::size_t size) const;
  // The complete text form.
  std::wstring GetText() const;

  // Same elements, in any order.
  bool Equals(const CZTShiftExpression& other) const;
  bool IsEqualRecord(const CZTValueRecord& other) const override;

  // Stores the text form as one archive string, or loads one and reads it.
  // Returns 0 when storing, else ParseText's status; the archive's own
  // exceptions pass through.
  int Serialize(zt::CArchive& ar);
  int Serialize(zt::CArchive& ar, bool wideStrings);

  std::vector<ShiftElement>& Elements() { return elements_; }
  const std::vector<ShiftElement>& Elements() const { return elements_; }

 private:
  std::vector<ShiftElement> elements_;
};

// Reads one element ("start-end[,quantity[,overtime level]]") from the text at
// *cursor into `element`, whose fields not given keep their values.
bool ParseShiftElement(const wchar_t** cursor, ShiftElement& element);
