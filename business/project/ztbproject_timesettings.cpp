// The project's time settings as plain times, the calendar edit method and
// serial number, and the demarcation times of the day. The settings are
// expressions ("start of today + 30 days"); schedulers and charts read them
// thousands of times per run, so they are evaluated once into members.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <ctime>
#include <string>

#include "business/calendar/dailycalendarbuild.h"
#include "business/calendar/sparetimebuild.h"
#include "business/calendar/ztbcalendar.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {

constexpr uint32_t kBasisTime = 97;
constexpr uint32_t kFrozenPeriodEndTime = 99;
constexpr uint32_t kInstructionPeriodEndTime = 100;
constexpr uint32_t kDetailedPeriodEndTime = 101;
constexpr uint32_t kTheoreticalInventoryCalcTime = 872;
constexpr uint32_t kNextCalendarSerialNum = 134;
constexpr uint32_t kOtherDemarcationTimes = 1996;
constexpr uint32_t kCalendarEditMethod = 3785;
constexpr int32_t kCalendarTableID = 111;
constexpr int32_t kResourceTableID = 108;
// The spare-time build runs on the calling thread until the application's
// thread-count setting exists (its answer without a stored value is 1).
constexpr int32_t kSpareTimeThreadCount = 1;
constexpr int32_t kCalendarEditMethodNewer = 0;

constexpr int64_t kDay = 86400;
constexpr int64_t kMinSettingTime = 86400;
constexpr int64_t kMaxSettingTime = 2147397247;
// Longest expression text a report shows.
constexpr size_t kMaxReportedTextLength = 8000;

// Midnight of a calendar date as a wall-clock time.
int64_t DateTime(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  return static_cast<int64_t>(timegm(&date));
}

// The range of times the program accepts anywhere, fixed once.
int64_t ValidTimeLowerBound() {
  static const int64_t bound = DateTime(1970, 3, 1);
  return bound;
}
int64_t ValidTimeUpperBound() {
  static const int64_t bound = DateTime(2037, 12, 1);
  return bound;
}

UTime AddDays(UTime t, int32_t days) {
  const int64_t sum = static_cast<int64_t>(t) + static_cast<int64_t>(days) * kDay;
  return static_cast<UTime>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------
// Time settings

UTime CZTBProject::GetStartOfToday() {
  const int64_t now = zt::LocalNowSeconds();
  int64_t midnight = now - now % kDay;
  if (now < 0 && now % kDay != 0) midnight -= kDay;
  if (midnight < 0) return INT_MIN;
  return static_cast<UTime>(std::min<int64_t>(midnight, INT32_MAX));
}

CZTExpression* CZTBProject::GetExpressionSetting(uint32_t propertyID) const {
  return GetCodeExpressionSetting(propertyID);
}

bool CZTBProject::EvaluateTimeExpression(CZTExpression* expression, UTime& out) {
  if (!expression || expression->GetStorageText().empty()) return false;
  CZTValue result;
  if (expression->Evaluate(this, nullptr, this, result, 0) != kExprOk) return false;
  if (result.GetType() != kValueTypeTime) return false;
  const int64_t t = result.GetInt4();
  if (t < kMinSettingTime || t > kMaxSettingTime) return false;
  if (t < ValidTimeLowerBound() || t > ValidTimeUpperBound()) return false;
  out = static_cast<UTime>(t);
  return true;
}

void CZTBProject::ReportTimeSettingError(int32_t messageID, CZTExpression* expression) {
  std::wstring text = expression ? expression->GetText() : std::wstring();
  // The limit counts UTF-16 units, as the user's buffers do.
  size_t units = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    units += static_cast<uint32_t>(text[i]) > 0xFFFF ? 2 : 1;
    if (units > kMaxReportedTextLength) {
      text.resize(i);
      break;
    }
  }
  const std::wstring message = zt::FormatLangString(static_cast<uint32_t>(messageID), {text});
  // Batch and automation runs have nobody to press OK: the message object
  // below is then the only report.
  if (!zt::IsSilentMode()) {
    if (auto ui = zt::GetUserInterface()) ui->MessageBox(message, L"", MB_OK);
  }
  CZTRootObject* root = GetRootObject();
  if (CZTBProject* active = root ? CZTBProject::From(root->GetActiveProject()) : nullptr)
    active->AddMessage(messageID, CZTStringPool::Instance().Intern(message.c_str()), nullptr, nullptr, nullptr,
                       true);
}

void CZTBProject::EvaluateTimeSettings() {
  // Each setting in dependency order: a default may use members set
  // earlier in the same pass.
  struct Row {
    uint32_t propertyID;
    int32_t messageID;
    UTime CZTBProject::*member;
  };
  static constexpr Row kRows[] = {
      {kBasisTime, 12587, &CZTBProject::m_basisTime},
      {kProject_SchedulingStartTime, 12588, &CZTBProject::m_schedulingStartTime},
      {kProject_SchedulingEndTime, 12589, &CZTBProject::m_schedulingEndTime},
      {kFrozenPeriodEndTime, 12590, &CZTBProject::m_frozenPeriodEndTime},
      {kInstructionPeriodEndTime, 12591, &CZTBProject::m_instructionPeriodEndTime},
      {kDetailedPeriodEndTime, 12592, &CZTBProject::m_detailedPeriodEndTime},
      {kProject_DisplayStartTime, 12593, &CZTBProject::m_displayStartTime},
      {kProject_DisplayEndTime, 12594, &CZTBProject::m_displayEndTime},
      {kTheoreticalInventoryCalcTime, 12595, &CZTBProject::m_theoreticalInventoryCalcTime},
  };
  auto defaultOf = [this](uint32_t propertyID) -> UTime {
    switch (propertyID) {
      case kBasisTime: return GetStartOfToday();
      case kProject_SchedulingStartTime: return m_basisTime;
      case kProject_SchedulingEndTime: return AddDays(m_basisTime, 30);
      case kFrozenPeriodEndTime: return m_basisTime;
      case kInstructionPeriodEndTime: return AddDays(m_schedulingStartTime, 7);
      case kDetailedPeriodEndTime: return AddDays(m_basisTime, 30);
      case kProject_DisplayStartTime: return AddDays(m_basisTime, -5);
      case kProject_DisplayEndTime: return AddDays(m_schedulingEndTime, 3);
      default: return AddDays(m_basisTime, -2);
    }
  };
  for (const Row& row : kRows) {
    CZTExpression* expression = GetExpressionSetting(row.propertyID);
    if (!expression) {
      this->*row.member = defaultOf(row.propertyID);
      continue;
    }
    UTime value = INT_MAX;
    if (EvaluateTimeExpression(expression, value)) {
      this->*row.member = value;
      continue;
    }
    ReportTimeSettingError(row.messageID, expression);
    this->*row.member = defaultOf(row.propertyID);
  }
}

// ---------------------------------------------------------------------------
// Calendar settings

bool CZTBProject::UsesNewerCalendarEditMethod() const {
  CZTValue value;
  if (!GetSettingValue(kCalendarEditMethod, value) || value.GetType() != kValueTypeEnum) return true;
  return value.GetInt4() == kCalendarEditMethodNewer;
}

bool CZTBProject::UsesNewerCalendarEditMethod(const CZTBProject* project) {
  return !project || project->UsesNewerCalendarEditMethod();
}

void CZTBProject::UpdateNextCalendarSerialNum() {
  if (!UsesNewerCalendarEditMethod()) return;
  CZTObject* table = FindTableContainer(kCalendarTableID);
  std::vector<CZTObject*> calendars;
  if (table) table->GetChildList(calendars);
  if (calendars.empty()) {
    WriteSetting(kNextCalendarSerialNum, CZTValue(0.0));
    return;
  }
  double best = DBL_MAX;
  for (CZTObject* object : calendars) {
    CZTBCalendar* calendar = ToCalendar(object);
    const double s = calendar ? calendar->GetSortOrder() : DBL_MAX;
    if (s == DBL_MAX) continue;
    // Orders that differ by less than the tolerance count as the same.
    if (best == DBL_MAX || s - best >= 1e-6) best = s;
  }
  if (best != DBL_MAX) WriteSetting(kNextCalendarSerialNum, CZTValue(best));
}

// ---------------------------------------------------------------------------
// Demarcation times

void CZTBProject::BuildDemarcationTimes() {
  m_demarcationTimes.clear();
  m_demarcationTimes.push_back(m_dayStartTime);
  const int32_t count = GetValueCount(kOtherDemarcationTimes);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    const TimeOfDay t = GetPropertyValue(kOtherDemarcationTimes, value, i) ? value.GetInt4() : INT_MAX;
    if (t != INT_MAX) m_demarcationTimes.push_back(t);
  }
  std::stable_sort(m_demarcationTimes.begin(), m_demarcationTimes.end());
  m_demarcationTimes.erase(std::unique(m_demarcationTimes.begin(), m_demarcationTimes.end()),
                           m_demarcationTimes.end());
}

int32_t CZTBProject::FindDemarcationInterval(TimeOfDay time) const {
  const auto k = static_cast<int32_t>(m_demarcationTimes.size());
  if (k == 0) return -1;
  const auto it = std::upper_bound(m_demarcationTimes.begin(), m_demarcationTimes.end(), time);
  const auto i = static_cast<int32_t>(it - m_demarcationTimes.begin());
  // Before the first time of the day: the last interval, which runs over midnight.
  if (i == k || i == 0) return k - 1;
  return i - 1;
}

// ---------------------------------------------------------------------------
// After a project file was read

namespace {

void CollectResources(CZTObject* holder, std::vector<CZTBResource*>& out) {
  std::vector<CZTObject*> children;
  holder->GetChildList(children);
  for (CZTObject* child : children) {
    if (CZTBResource* resource = ToResource(child)) {
      out.push_back(resource);
      CollectResources(resource, out);
    }
  }
}

}  // namespace

void CZTBProject::PrepareAfterOpen(int32_t workingTimesSwitch) {
  // Waits for SetupSiteMode.
  // Waits for CreateStandardRootsAndCommands.
  // Waits for OpenRepositories.
  // Waits for LoadLabels.
  static bool gapLogged = false;
  if (!gapLogged) {
    gapLogged = true;
    Logger::Instance().Print(2, L"CZTBProject::PrepareAfterOpen: site mode, standard roots and commands, "
                                L"repositories and labels are not built");
  }
  ResetStartupTimeToNow();
  EvaluateTimeSettings();
  BuildDemarcationTimes();
  RebuildHolidayIndex();
  if (workingTimesSwitch == 0) BuildWorkingTimesAfterOpen();
  LinkDummyResource();
  LoadCustomViewProfile();
}

void CZTBProject::BuildWorkingTimesAfterOpen() {
  // The file gives each resource its use instructions as pending entries;
  // the time lists must hold them before the spare times take their load.
  std::vector<CZTBResource*> resources;
  if (CZTObject* table = FindTableContainer(kResourceTableID)) CollectResources(table, resources);
  for (CZTBResource* resource : resources) resource->RebuildUseInstructionLists();
  if (CZTObject* calendars = FindTableContainer(kCalendarTableID)) {
    RelinkAllCalendars(calendars);
    BuildResourceDailyCalendars(calendars, nullptr, nullptr);
  }
  BuildAllSpareTimes(this, kSpareTimeThreadCount);
}
