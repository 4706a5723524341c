// The project's table of constant literals: for the text of a single
// constant (8H, 'abc', 5PS) the value it evaluates to, or, for a number with
// a per-piece unit, the bare number and the unit's mode, scaled at
// evaluation by ME's quantity. An entry is added once per text and never
// replaced. Forms compiled on worker threads add entries while other threads
// look entries up, so every access takes the table's lock.
#pragma once

#include <cstdint>
#include <map>
#include <shared_mutex>

#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

class ExpressionLiteralTable {
 public:
  // Modes: 0 the evaluated value; 1..6 a Float8 bare number with the unit
  // SP, MP, HP, PS, PM, PH.
  static constexpr int32_t kModeValue = 0;

  ExpressionLiteralTable() = default;
  ExpressionLiteralTable(const ExpressionLiteralTable&) = delete;
  ExpressionLiteralTable& operator=(const ExpressionLiteralTable&) = delete;

  // True when the text has an entry: mode and a deep copy of the value are
  // written (the caller's former value released). False leaves both alone.
  bool FindLiteral(InternedString text, int32_t& mode, CZTValue& value) const;
  // Enters a copy of the value unless the text has an entry; true when it
  // was entered.
  bool AddLiteral(InternedString text, int32_t mode, const CZTValue& value);
  void Clear();
  size_t Size() const;

 private:
  // UTF-16 code-unit order; equal pooled texts compare by pointer first.
  struct KeyLess {
    bool operator()(InternedString a, InternedString b) const;
  };
  struct Entry {
    int32_t mode = 0;
    CZTValue value;
  };
  mutable std::shared_mutex lock_;
  std::map<InternedString, Entry, KeyLess> entries_;
};

// The literal table of the root's active project; null without one.
ExpressionLiteralTable* GetCurrentLiteralTable();
