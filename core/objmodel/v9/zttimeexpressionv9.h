// Time offsets in the notation of the version-9 data model.
//
// TimeExprTime is one point in time: an absolute time, or a reference time
// of the project moved to a minute, hour, day, week or month boundary and
// shifted by an offset. CZTTimeExpressionV9 is a list of such terms (or
// numbers, or percentages), each optionally tied to a resource, applied one
// after another to a time as constraints between operations.
#pragma once

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}
class CZTBResource;
class CZTBWork;
class CZTProjectBase;

// Orders interned texts by their characters.
struct InternedTextLess {
  bool operator()(InternedString a, InternedString b) const;
};
// Resources by version-9 use-type name ("M", "S0", ...), for operations not
// assigned yet.
using UseTypeResourceMap = std::map<InternedString, CZTBResource*, InternedTextLess>;

// The name of enumerator n of the version-9 use-instruction type (1350),
// from the project's definition, else the root's; null when none.
InternedString GetUseTypeV9Name(int32_t number);
// The resource of the active project with the code (any type), or null.
CZTBResource* FindProjectResourceByCode(InternedString code);

// The project times a relative term is evaluated against. The project keeps
// them as evaluated properties (basis time 97, scheduling start 98, end 102,
// frozen-period end 99, start-up time 504, display start 103, day start 105).
// INT_MAX where a time is not set.
struct TimeExprProjectTimes {
  UTime BasisTime = kTimeNotSet;
  UTime SchedulingStartTime = kTimeNotSet;
  UTime SchedulingEndTime = kTimeNotSet;
  UTime FrozenPeriodEndTime = kTimeNotSet;
  UTime StartupTime = kTimeNotSet;
  UTime DisplayStartTime = kTimeNotSet;
  int32_t DayStartTime = 0;  // seconds after midnight

  // The times the project holds now; a day start not set counts as midnight.
  static TimeExprProjectTimes Of(const CZTProjectBase& project);
};

struct TimeExprTime : public CZTValueRecord {
  // termFlags bits 0-1.
  static constexpr uint8_t kAbsolute = 0;
  static constexpr uint8_t kRelative = 1;
  // Unit.
  static constexpr int32_t kUnitNone = 1;    // no boundary alignment
  static constexpr int32_t kUnitMinute = 2;  // "N" or no letter
  static constexpr int32_t kUnitHour = 3;    // "H"
  static constexpr int32_t kUnitDay = 4;     // "D"
  static constexpr int32_t kUnitWeek = 5;    // "W"
  static constexpr int32_t kUnitMonth = 6;   // "M"
  // Mode.
  static constexpr int32_t kModeH = 1;
  static constexpr int32_t kModeT = 2;
  // Reference: the base time of a relative term.
  static constexpr uint32_t kRefBasisTime = 1;        // "B"
  static constexpr uint32_t kRefSchedulingStart = 2;  // "S"
  static constexpr uint32_t kRefSchedulingEnd = 3;    // "E"
  static constexpr uint32_t kRefFrozenPeriodEnd = 4;  // "D"
  static constexpr uint32_t kRefL = 5;                // "L": no base time
  static constexpr uint32_t kRefA = 6;                // "A": no base time
  static constexpr uint32_t kRefCurrentTime = 7;      // "C"
  static constexpr uint32_t kRefStartupTime = 8;      // "U"
  static constexpr uint32_t kRefGivenTime = 9;        // no letter
  static constexpr uint32_t kRefDisplayStart = 10;    // "P"

  TimeExprTime() { Init(); }
  TimeExprTime(const TimeExprTime&) = default;
  TimeExprTime& operator=(const TimeExprTime&) = default;
  ~TimeExprTime() override = default;

  // Makes the term a new term: absolute, every field 0, the second flag
  // field 1, Time not set.
  void Init();
  void Assign(const TimeExprTime& other) { *this = other; }
  // A deep copy, or null when memory runs out.
  TimeExprTime* Clone() const override;

  bool IsRelative() const { return (termFlags & 3) == kRelative; }
  // Seconds + 60 Minutes + 3600 Hours + 86400 Days + 604800 Weeks.
  int64_t OffsetSeconds() const;

  // Reads one term; false (the term unchanged) when the text is not one.
  bool ParseTerm(const wchar_t* text, int32_t dateOrder);
  // Writes the term from the start of the buffer. Returns the buffer.
  wchar_t* FormatTerm(wchar_t* buffer, std::size_t size, int32_t dateOrder) const;
  std::wstring GetTermText(int32_t dateOrder) const;

  // Computes Time for a relative term against the project's times and, for
  // the reference without letter, the given time. False (Time unchanged)
  // without project, for a reference outside 1..10, an invalid given time,
  // or a result outside the 32-bit range. A base time that is not set gives
  // Time not set.
  bool Evaluate(const TimeExprProjectTimes* project, UTime givenTime);
  // The same against the times the project holds now (its evaluated time
  // settings); false without project.
  bool Evaluate(const CZTProjectBase* project, UTime givenTime);

  // The value's text: the rest of the text at *cursor is one term. Returns
  // 1 for an empty text, 0 when read, -1 when not.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder);
  // Writes the value's text at the start of the buffer; null for a null buffer.
  wchar_t* FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder) const;
  std::wstring GetText(int32_t dateOrder) const;

  bool IsEqualRecord(const CZTValueRecord& other) const override;

  // Stores the value's text (date order 0) as one archive string, or loads
  // one and reads it. Returns 0 when storing, else ParseText's status.
  int Serialize(zt::CArchive& ar);
  int Serialize(zt::CArchive& ar, bool wideStrings);

  uint8_t termFlags = 0;
  int32_t Unit : 4 = 0;
  int32_t Mode : 3 = 0;
  uint32_t Reference : 5 = 0;
  int16_t Count = 0;
  int32_t Weeks = 0;
  int32_t Days = 0;
  int32_t Hours = 0;
  int32_t Minutes = 0;
  int32_t Seconds = 0;
  UTime Time = kTimeNotSet;
};

struct TimeExprV9Term {
  static constexpr int32_t kNoQualifier = 24;
  static constexpr double kNoValue = DBL_MAX;

  int32_t IsPercent = 0;
  double Value = kNoValue;
  int32_t LowerQualifier = kNoQualifier;  // use type of the first operation's resource
  int32_t UpperQualifier = kNoQualifier;  // use type of the second operation's resource
  TimeExprTime Term;
  std::wstring ResourceCode;

  // Moves t by the term: forward aligns (mode "H") then adds the offset;
  // backward subtracts the offset then aligns. `dayStart` is the project's
  // day start in seconds after midnight. A time that is not set stays so; a
  // result outside the 32-bit range becomes not set.
  void ApplyToTime(UTime& t, bool backward, bool strict, int32_t dayStart) const;

  // The resource the element is tied to: the one its resource code names,
  // else the resource of the qualifier's use type on the first (lower) or
  // second (upper) operation: for an assigned operation the first use
  // instruction of its tasks of that type, otherwise the map's entry. Null
  // when nothing is found.
  CZTBResource* ResolveResource(CZTBWork* firstOperation, CZTBWork* secondOperation,
                                const UseTypeResourceMap* firstMap,
                                const UseTypeResourceMap* secondMap) const;
};

class CZTTimeExpressionV9 : public CZTValueRecord {
 public:
  static constexpr int32_t kCFlagSet = 2;

  CZTTimeExpressionV9() = default;
  ~CZTTimeExpressionV9() override = default;

  // A deep copy including CFlag, or null when memory runs out.
  CZTTimeExpressionV9* Clone() const override;
  void CopyFrom(const CZTTimeExpressionV9& other);
  void Clear() { elements_.clear(); }
  // Leaves exactly one new element.
  bool Reset();
  // An index outside the list does nothing.
  void DeleteElement(int index);

  // Replaces the elements by those of the rest of the text at *cursor.
  // Returns 1 for an empty text, 0 when read, -1 when not.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder);
  // Reads the elements of a text (";" between elements, "/" before a
  // qualifier, "@" before a resource code, a final "C" for CFlag).
  bool ParseList(const wchar_t* text, int32_t dateOrder);
  // Appends the text form to the buffer's current text (`size` characters
  // in all). Returns its end; null for a null buffer or when it does not fit
  // (the buffer's text is then left as it was).
  wchar_t* FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder) const;
  std::wstring GetText(int32_t dateOrder) const;
  // Writes one element's text from the start of the buffer (empty outside
  // the list).
  void FormatElement(int index, wchar_t* buffer, std::size_t size, int32_t dateOrder) const;
  std::wstring GetElementText(int index, int32_t dateOrder) const;

  // The two texts (date order 0) are the same.
  bool Equals(const CZTTimeExpressionV9& other) const;
  bool IsEqualRecord(const CZTValueRecord& other) const override;

  // The sum of the offsets of every element's term; INT_MAX (no span) when
  // it does not fit 32 bits.
  int32_t TotalOffsetSeconds() const;

  int Serialize(zt::CArchive& ar);
  int Serialize(zt::CArchive& ar, bool wideStrings);

  std::vector<TimeExprV9Term>& Elements() { return elements_; }
  const std::vector<TimeExprV9Term>& Elements() const { return elements_; }
  int32_t CFlag = 0;

 private:
  std::vector<TimeExprV9Term> elements_;
};
