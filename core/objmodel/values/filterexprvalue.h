// The record of a filter-expression value (value kind 20): a property, a
// value and a number, with working fields that copies start empty. It is
// never read from text and has no archive form of its own (the value's
// archive form is its header alone).
#pragma once

#include <cstdint>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztvalue.h"

class FilterExprValue : public CZTValueRecord {
 public:
  FilterExprValue() = default;
  ~FilterExprValue() override = default;

  // CloneFilterExprValue: number, property id and both 64-bit fields
  // copied, the value deep-copied, the working values empty.
  FilterExprValue* Clone() const override;

  int32_t number = 0;
  uint16_t propertyID = 0;
  uint64_t field1 = 0;
  CZTValue value;
  // Working values of the filter's users; never copied.
  CZTValue working1;
  CZTValue working2;
  uint64_t field2 = 0;
};

FilterExprValue* CloneFilterExprValue(const FilterExprValue& source);

// A filter-expression value cannot be set from text: the token is consumed
// and -1 answered, the record left as it was.
int ReadFilterExprText(FilterExprValue* record, const wchar_t** cursor, const wchar_t* separators,
                       wchar_t* stop, int32_t dateOrder);
// Appends the code of the record's property, ",", the value's edit text
// (date order and number format, no property), ",", the number. Returns the
// new end; null for a null buffer.
wchar_t* AppendFilterExprText(const FilterExprValue* record, wchar_t* buffer, int32_t dateOrder,
                              int numberFormat);
