#include "business/calendar/holidayindex.h"

#include <algorithm>

#include "business/calendar/ztbcalendar.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kIndexResCountry = 3791;
constexpr int64_t kIndexDay = 86400;
constexpr int32_t kIndexHolidayTable = 151;

bool IndexTimeValid(int64_t t) { return t >= 86400 && t <= 2147397247; }

std::vector<int32_t> CountriesOf(CZTObject* resource) {
  std::vector<int32_t> out;
  if (resource == nullptr) return {0};
  std::vector<CZTValue> values;
  resource->GetPropertyValues(kIndexResCountry, values);
  for (const CZTValue& v : values) out.push_back(v.GetInt4());
  if (out.empty()) {
    CZTRootObject* root = GetRootObject();
    CZTProjectBase* project = root != nullptr ? root->GetActiveProject() : nullptr;
    CZTPropertyDef* def = project != nullptr ? project->FindPropertyDef(kIndexResCountry) : nullptr;
    const CZTValue* fallback = def != nullptr ? def->GetDefaultValue() : nullptr;
    if (fallback != nullptr && !fallback->IsEmpty()) out.push_back(fallback->GetInt4());
  }
  if (out.empty()) out.push_back(0);
  return out;
}

}  // namespace

void InsertHolidayByDate(std::vector<CZTBHoliday*>& list, CZTBHoliday* holiday) {
  const UTime date = holiday->GetDate();
  auto at = std::lower_bound(list.begin(), list.end(), date,
                             [](CZTBHoliday* h, UTime d) { return h->GetDate() < d; });
  // Equal dates: after the earlier ones.
  while (at != list.end() && (*at)->GetDate() == date) ++at;
  list.insert(at, holiday);
}

void CZTLHolidayIndex::Clear() {
  m_byCountry.clear();
  m_built = false;
}

void CZTLHolidayIndex::Build() {
  Clear();
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  CZTObject* table = project != nullptr ? project->FindTableContainer(kIndexHolidayTable) : nullptr;
  if (table == nullptr) return;
  for (int32_t i = 1, count = table->GetChildCount(); i <= count; ++i) {
    CZTBHoliday* holiday = ToHoliday(table->GetChildAt(i));
    if (holiday == nullptr || holiday->IsDisabled() || !IndexTimeValid(holiday->GetDate())) continue;
    auto& list = m_byCountry[holiday->GetCountry()];
    if (!list) list = std::make_unique<std::vector<CZTBHoliday*>>();
    InsertHolidayByDate(*list, holiday);
  }
  if (auto common = m_byCountry.find(0); common != m_byCountry.end()) {
    for (auto& [country, list] : m_byCountry) {
      if (country == 0) continue;
      for (CZTBHoliday* holiday : *common->second) InsertHolidayByDate(*list, holiday);
    }
  }
  m_built = true;
}

CZTBHoliday* CZTLHolidayIndex::FindNextHoliday(int32_t country, UTime time) {
  if (!IndexTimeValid(time)) return nullptr;
  if (!m_built) Build();
  auto found = m_byCountry.find(country);
  if (found == m_byCountry.end()) found = m_byCountry.find(0);
  if (found == m_byCountry.end()) return nullptr;
  const std::vector<CZTBHoliday*>& list = *found->second;
  auto at = std::lower_bound(list.begin(), list.end(), time,
                             [](CZTBHoliday* h, UTime t) { return h->GetDate() < t; });
  while (at != list.end() && (*at)->GetDate() <= time) ++at;
  return at != list.end() ? *at : nullptr;
}

bool CZTLHolidayIndex::IsHoliday(CZTObject* resource, UTime time) {
  if (!IndexTimeValid(time)) return false;
  // A time at midnight belongs to the day before for the search.
  const UTime probe = time % kIndexDay == 0 ? time - 1 : time;
  for (const int32_t country : CountriesOf(resource)) {
    CZTBHoliday* holiday = FindNextHoliday(country, probe);
    if (holiday == nullptr) continue;
    const int64_t date = holiday->GetDate();
    if (date <= time && time <= date + kIndexDay) return true;
  }
  return false;
}
