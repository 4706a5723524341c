// The days on which something applies: single dates, date ranges, days and
// ranges of days of the week or of the month, every day, or the holidays.
// Calendar entries and holidays keep such an expression; calendars select
// the working days of resources from its elements.
#pragma once

#include "core/objmodel/values/valuerecord.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}

enum TDateExprDateType : int32_t {
  kDENone = 0,
  kDEDate = 1,
  kDEDates = 2,
  kDEDayOfWeek = 3,
  kDEDaysOfWeek = 4,
  kDEEveryDay = 5,
  kDEDayOfMonth = 6,
  kDEDaysOfMonth = 7,
};
// The holidays of the resource ("HOLS"); beyond the enumeration above.
inline constexpr int32_t kDEHolidays = 8;

enum TDateExprDayOfWeek : int32_t {
  kDESun = 0,
  kDEMon = 1,
  kDETue = 2,
  kDEWed = 3,
  kDEThu = 4,
  kDEFri = 5,
  kDESat = 6,
};

// Days of the month are 1 to 31, or this for the last day of the month.
enum TDateExprDayOfMonth : int32_t {
  kDEEndOfMonth = 0,
};

struct DateExprElement {
  int32_t DateType = kDENone;
  int32_t DateStart = INT_MAX;
  int32_t DateEnd = INT_MAX;
  int32_t DayOfWeekStart = -1;
  int32_t DayOfWeekEnd = -1;
  int32_t DayOfMonthStart = -1;
  int32_t DayOfMonthEnd = -1;
};

// Seven day names, Sunday first, as a locale definition carries them.
using DateExprDayNames = std::array<std::wstring, 7>;

// The day names the texts use: those of the active locale definition (which
// day-of-week elements are written with; the default names "Sun".."Sat"
// when null) and those of the "System Locale" definition (also accepted when
// reading; none when null).
struct DateExprLocale {
  const DateExprDayNames* active = nullptr;
  const DateExprDayNames* system = nullptr;
};

// "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat".
const DateExprDayNames& DefaultDayNames();

class CZTDateExpression : public CZTValueRecord {
 public:
  CZTDateExpression() = default;
  ~CZTDateExpression() override = default;

  void Clear() { elements_.clear(); }
  // Clears this one and appends a copy of each of the other's elements.
  void CopyFrom(const CZTDateExpression& other);
  // A deep copy, or null when memory runs out.
  CZTDateExpression* Clone() const override;

  // Appends the elements of the text at *cursor, separated by a character of
  // `separators` (";" when empty). An empty element ends the reading: the
  // stop delimiter is the one after it and the cursor points past it.
  // Returns 1 for an empty text, 0 when read, -1 when an element cannot be
  // read (the elements before it stay).
  // A null cursor text or separator set reads nothing and returns 0.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder, const DateExprLocale& locale = {});
  // Appends the text form to the buffer's current text (`size` characters in
  // all); dates are written without their time of day. Returns the terminating zero; null for a null buffer or when the
  // text does not fit (the buffer's text is then left as it was).
  wchar_t* FormatText(wchar_t* buffer, std::size_t size, int32_t dateOrder,
                      const DateExprLocale& locale = {}) const;
  std::wstring GetText(int32_t dateOrder, const DateExprLocale& locale = {}) const;

  // Element fields; kDENone / INT_MAX for an index outside the list.
  int32_t GetDateType(int index) const;
  int32_t GetDateStart(int index) const;
  int32_t GetDateEnd(int index) const;

  // Order-independent equality, and the ordering of the value comparisons:
  // fewer elements is less; with as many, the first differing element of
  // the two sorted lists decides.
  bool Equals(const CZTDateExpression& other) const;
  bool IsLess(const CZTDateExpression& other) const;
  bool IsGreater(const CZTDateExpression& other) const;
  bool IsLessOrEqual(const CZTDateExpression& other) const;
  bool IsGreaterOrEqual(const CZTDateExpression& other) const;
  bool IsEqualRecord(const CZTValueRecord& other) const override;
  bool IsRelated(const CZTValueRecord& other, ZTRecordRelation relation) const override;

  // Stores the text form (date order 0) as one archive string, or loads one
  // and reads it. Returns 0 when storing, else ParseText's status.
  int Serialize(zt::CArchive& ar, const DateExprLocale& locale = {});
  int Serialize(zt::CArchive& ar, bool wideStrings, const DateExprLocale& locale);

  std::vector<DateExprElement>& Elements() { return elements_; }
  const std::vector<DateExprElement>& Elements() const { return elements_; }

 private:
  // -1, 0 or 1 as this one orders before, with or after the other.
  int Compare(const CZTDateExpression& other) const;

  std::vector<DateExprElement> elements_;
};

// Sets DayOfWeekStart (start) or DayOfWeekEnd from a day name of the active
// locale (default names when null), then of the system locale; the whole
// text, case and width significant. False when no name matches.
bool ParseDayOfWeekName(const DateExprDayNames* active, const DateExprDayNames* system,
                        DateExprElement& element, const wchar_t* text, bool start);
