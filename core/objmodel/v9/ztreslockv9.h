// The resource lock of the version-9 model (value kind 13): a short program
// of steps that computes when a resource's locked stretch begins or ends,
// from the times of the operations involved.
#pragma once

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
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

// Step kinds. Bit 0x200 marks the kinds that need the P group of the
// context, bit 0x400 the others.
enum TResLockStepKind : int32_t {
  kResLockPS = 513,
  kResLockPE = 514,
  kResLockCS = 515,
  kResLockCE = 516,
  kResLockPercentP = 528,
  kResLockCountP = 544,
  kResLockPercentC = 560,
  kResLockCountC = 576,
  kResLockOffset = 1025,
  kResLockPercentM = 1040,
  kResLockCountM = 1056,
};

struct ResLockStep {
  int32_t Kind = 0;
  int32_t Count = 0;
  TimeExprV9Term Offset;

  // The step's text; "" for an unknown kind.
  std::wstring GetText(int32_t dateOrder) const;
};

// The times the caller gathers for an evaluation.
struct ResLockTimeContext {
  UTime CStart = kTimeNotSet;
  UTime CEnd = kTimeNotSet;
  int32_t MDuration = INT_MAX;
  double MQty = DBL_MAX;
  UTime PStart = kTimeNotSet;
  UTime PEnd = kTimeNotSet;
  int32_t PDuration = INT_MAX;
  double PQty = DBL_MAX;
};

class CZTResLockV9 : public CZTValueRecord {
 public:
  // The property that refuses the "P" steps.
  static constexpr uint32_t kResLockBeforePropertyID = 2827;
  static constexpr uint32_t kNoPropertyID = 0xffff;

  CZTResLockV9() = default;
  ~CZTResLockV9() override = default;

  // Replaces the steps by the rest of the text at *cursor. 0 read, 1 empty,
  // -1 invalid. `propertyID` is the property the value is meant for.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder, uint32_t propertyID);
  // The step reader; false when the text is invalid.
  bool ParseSteps(const wchar_t* text, int32_t dateOrder, uint32_t propertyID);
  std::wstring GetText(int32_t dateOrder) const;
  // Writes from the start of the buffer (whole steps only, never beyond
  // `size`). Returns the end; null for a null buffer.
  wchar_t* FormatText(wchar_t* buffer, int32_t dateOrder, std::size_t size = 8000) const;

  // Runs the steps on t. False when a step lacks its context value, would
  // divide by zero or would leave the 32-bit range; t then keeps what it
  // held after the last completed step.
  bool EvaluateTime(UTime& t, const ResLockTimeContext& context) const;

  CZTResLockV9* Clone() const override;

  void Serialize(zt::CArchive& ar);
  void Serialize(zt::CArchive& ar, bool wideStrings);

  std::vector<ResLockStep>& Steps() { return steps_; }
  const std::vector<ResLockStep>& Steps() const { return steps_; }

 private:
  std::vector<ResLockStep> steps_;
};

// One element of a version-9 time expression read from `text` (a duration
// in brackets: signed numbers each with a unit letter W, D, H, M or S, no
// letter meaning minutes). False, the element unchanged, when it is not one.
bool ParseTimeExprV9Element(TimeExprV9Term& element, const std::wstring& text, int32_t dateOrder);
// The element's text as the time expression writes it, without the brackets
// of a duration.
std::wstring FormatTimeExprV9Element(const TimeExprV9Term& element, int32_t dateOrder);
