// The project's evaluated time settings, the calendar serial number and the
// demarcation times of the day.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/business/calendarfixture.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "platform/clock.h"
#include "tests/support/recordingui.h"

namespace {

constexpr uint32_t kBasisTime = 97;
constexpr uint32_t kFrozenPeriodEndTime = 99;
constexpr uint32_t kInstructionPeriodEndTime = 100;
constexpr uint32_t kDisplayStartTime = 103;
constexpr uint32_t kNextCalendarSerialNum = 134;
constexpr uint32_t kOtherDemarcationTimes = 1996;
constexpr uint32_t kCalendarEditMethod = 3785;
constexpr int32_t kDay = 86400;

class TimeSettingsTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    ui = std::make_shared<RecordingUI>();
    previousUI = zt::SetUserInterface(ui);
  }
  void TearDown() override {
    zt::SetUserInterface(previousUI);
    CalendarFixture::TearDown();
  }

  void SetExpression(uint32_t id, const wchar_t* text) {
    auto* expression = new CZTExpression;
    expression->CompileText(text);
    CZTValue value(kValueTypeExpression, expression);
    ASSERT_TRUE(project->PutPropertyValueMove(id, value, 0)) << id;
  }

  std::vector<UTime> AllNine() const {
    return {project->GetBasisTime(),          project->GetSchedulingStartTime(),
            project->GetSchedulingEndTime(),  project->GetFrozenPeriodEndTime(),
            project->GetInstructionPeriodEndTime(), project->GetDetailedPeriodEndTime(),
            project->GetDisplayStartTime(),   project->GetDisplayEndTime(),
            project->GetTheoreticalInventoryCalcTime()};
  }

  // 2027-01-04 15:00 UTC seen nine hours east: local midnight is the 5th.
  zt::FixedClock clock{Day(2027, 1, 4) + 15 * 3600, 9 * 3600};
  zt::ScopedClock scopedClock{clock};
  std::shared_ptr<RecordingUI> ui;
  std::shared_ptr<zt::UserInterface> previousUI;
};

TEST_F(TimeSettingsTest, UnsetSettingsTakeDefaultsFromTheLocalStartOfToday) {
  EXPECT_EQ(project->GetBasisTime(), INT_MAX);  // until the first evaluation
  project->EvaluateTimeSettings();
  const UTime b = Day(2027, 1, 5);
  EXPECT_EQ(AllNine(), (std::vector<UTime>{b, b, b + 30 * kDay, b, b + 7 * kDay, b + 30 * kDay,
                                           b - 5 * kDay, b + 33 * kDay, b - 2 * kDay}));
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(TimeSettingsTest, SchedulingStartExpressionsAreCheckedAndDefaultsFollowTheResult) {
  const UTime b = Day(2027, 1, 5);
  const UTime given = Day(2027, 2, 1);
  struct Case {
    const wchar_t* text;
    UTime start;
    bool reported;
  } cases[] = {
      {L"#2027/02/01 00:00:00#", given, false},
      {L"5", b, true},                          // a number, not a time
      {L"#1970/01/01 12:00:00#", b, true},      // before the valid range
      {L"#2038/01/01 00:00:00#", b, true},      // past the upper bound
      {L"NoSuchProperty", b, true},             // does not evaluate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    SetExpression(kProject_SchedulingStartTime, c.text);
    ui->boxes.clear();
    project->EvaluateTimeSettings();
    EXPECT_EQ(project->GetSchedulingStartTime(), c.start);
    // The instruction period end follows the start evaluated in this pass.
    EXPECT_EQ(project->GetInstructionPeriodEndTime(), c.start + 7 * kDay);
    ASSERT_EQ(ui->boxes.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(ui->boxes[0].find(c.text), std::wstring::npos) << "the text names the expression";
      EXPECT_FALSE(MessageTexts(12588).empty());
    }
    project->RemovePropertyValueAt(kProject_SchedulingStartTime, -1, true);
  }
}

TEST_F(TimeSettingsTest, SilentRunsReportBadSettingsWithoutABox) {
  SetExpression(kProject_SchedulingStartTime, L"5");
  ui->boxes.clear();
  zt::SetSilentMode(true);
  project->EvaluateTimeSettings();
  zt::SetSilentMode(false);
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_FALSE(MessageTexts(12588).empty());
}

TEST_F(TimeSettingsTest, EvaluatedEndsFeedTheDefaultsThatDependOnThem) {
  SetExpression(kBasisTime, L"#2027/03/10 00:00:00#");
  SetExpression(kProject_SchedulingEndTime, L"#2027/04/01 00:00:00#");
  SetExpression(kInstructionPeriodEndTime, L"#2027/03/12 06:00:00#");
  project->EvaluateTimeSettings();
  const UTime b = Day(2027, 3, 10);
  EXPECT_EQ(project->GetBasisTime(), b);
  EXPECT_EQ(project->GetSchedulingStartTime(), b);
  EXPECT_EQ(project->GetInstructionPeriodEndTime(), b + 2 * kDay + 6 * 3600);
  EXPECT_EQ(project->GetDisplayEndTime(), Day(2027, 4, 4));
  EXPECT_EQ(project->GetDisplayStartTime(), b - 5 * kDay);
}

TEST_F(TimeSettingsTest, TimeTermsEvaluateAgainstTheProjectsEvaluatedTimes) {
  SetExpression(kBasisTime, L"#2027/03/10 00:00:00#");
  SetExpression(kProject_SchedulingStartTime, L"#2027/03/11 06:00:00#");
  SetExpression(kProject_SchedulingEndTime, L"#2027/04/01 00:00:00#");
  SetExpression(kFrozenPeriodEndTime, L"#2027/03/12 12:00:00#");
  SetExpression(kDisplayStartTime, L"#2027/03/01 00:00:00#");
  CZTValue dayStart;
  dayStart.SetTimeOfDay(8 * 3600);
  ASSERT_TRUE(project->PutPropertyValue(kProject_DayStartTime, dayStart, 0));
  project->EvaluateTimeSettings();
  project->SetStartupTime(Day(2027, 3, 9) + 3600);
  ASSERT_EQ(project->GetSchedulingStartTime(), Day(2027, 3, 11) + 6 * 3600);

  struct Case {
    const wchar_t* text;
    UTime given;
    UTime expected;
  } cases[] = {
      {L"B[+1D]", 0, Day(2027, 3, 11)},
      {L"S", 0, Day(2027, 3, 11) + 6 * 3600},
      // 06:00 lies before the 08:00 day start: the day is the 10th.
      {L"S[H1D]", 0, Day(2027, 3, 11) + 8 * 3600},
      {L"E[-2H]", 0, Day(2027, 3, 31) + 22 * 3600},
      {L"D[H0W]", 0, Day(2027, 3, 8) + 8 * 3600},  // the Monday of that week
      {L"P[T0M]", 0, Day(2027, 3, 1) + 8 * 3600},  // midnight counts as the 28th
      {L"U", 0, Day(2027, 3, 9) + 3600},
      {L"[+30]", Day(2027, 5, 1), Day(2027, 5, 1) + 1800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    TimeExprTime term;
    ASSERT_TRUE(term.ParseTerm(c.text, kDateFormatYMD));
    ASSERT_TRUE(term.Evaluate(project, c.given));
    EXPECT_EQ(term.Time, c.expected);
  }

  TimeExprTime term;
  ASSERT_TRUE(term.ParseTerm(L"B", kDateFormatYMD));
  term.Time = 12345;
  EXPECT_FALSE(term.Evaluate(static_cast<const CZTProjectBase*>(nullptr), 0));
  EXPECT_EQ(term.Time, 12345);
}

TEST_F(TimeSettingsTest, SerialNumberFollowsTheLargestSortOrderBeyondTheTolerance) {
  auto serial = [&] {
    CZTValue value;
    return project->GetPropertyValue(kNextCalendarSerialNum, value, 1) ? value.GetFloat8() : -1.0;
  };
  project->UpdateNextCalendarSerialNum();
  EXPECT_EQ(serial(), 0.0) << "no calendars";

  project->ModifyPropertyValue(kNextCalendarSerialNum, CZTValue(42.0), 1);
  MakeEntry(L"U", nullptr, DBL_MAX);
  project->UpdateNextCalendarSerialNum();
  EXPECT_EQ(serial(), 42.0) << "no calendar has a sort order";

  MakeEntry(L"A", nullptr, 3.0);
  MakeEntry(L"B", nullptr, 7.0);
  MakeEntry(L"C", nullptr, 7.0000001);
  project->PutPropertyValue(kCalendarEditMethod, CZTValue(CZTEnum{1}), 0);
  EXPECT_FALSE(project->UsesNewerCalendarEditMethod());
  project->UpdateNextCalendarSerialNum();
  EXPECT_EQ(serial(), 42.0) << "the range edit method keeps the number";

  project->ModifyPropertyValue(kCalendarEditMethod, CZTValue(CZTEnum{0}), 1);
  EXPECT_TRUE(CZTBProject::UsesNewerCalendarEditMethod(project));
  project->UpdateNextCalendarSerialNum();
  EXPECT_EQ(serial(), 7.0);
}

TEST_F(TimeSettingsTest, DemarcationIntervalsRunOverMidnight) {
  EXPECT_EQ(project->FindDemarcationInterval(0), -1);
  project->PutPropertyValue(kProject_DayStartTime, CZTValue(6 * 3600), 0);
  for (int hour : {22, 14, 6})
    project->PutPropertyValue(kOtherDemarcationTimes, CZTValue(hour * 3600), 0);
  project->BuildDemarcationTimes();
  EXPECT_EQ(project->GetDemarcationTimes(),
            (std::vector<TimeOfDay>{6 * 3600, 14 * 3600, 22 * 3600}));
  const std::pair<int, int32_t> cases[] = {{10, 0}, {14, 1}, {23, 2}, {3, 2}, {6, 0}};
  for (const auto& [hour, interval] : cases)
    EXPECT_EQ(project->FindDemarcationInterval(hour * 3600), interval) << hour;
}

}  // namespace
