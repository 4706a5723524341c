// Holidays by country, sorted by date, for repeated look-ups. The index is a
// snapshot: whoever holds it clears it when holidays change.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/objmodel/time/zttime.h"

class CZTBHoliday;
class CZTObject;

class CZTLHolidayIndex {
 public:
  void Clear();
  // Indexes the enabled, dated holidays of the active project; country 0's
  // holidays also join every other country's list. Not built without a
  // project or holiday table.
  void Build();
  bool IsBuilt() const { return m_built; }
  // The first holiday dated after the time, of the country (else of country
  // 0 when the country has none); null for an invalid time or none.
  CZTBHoliday* FindNextHoliday(int32_t country, UTime time);
  // Whether the time lies on a holiday of one of the resource's countries
  // (its Res_Country values, else the definition default, else country 0).
  bool IsHoliday(CZTObject* resource, UTime time);

 private:
  std::map<int32_t, std::unique_ptr<std::vector<CZTBHoliday*>>> m_byCountry;
  bool m_built = false;
};

// Inserts before the first entry not dated earlier: equal dates keep their
// insertion order.
void InsertHolidayByDate(std::vector<CZTBHoliday*>& list, CZTBHoliday* holiday);
