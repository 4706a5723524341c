// Day values of schedule-summary records and the calendar setting getters.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class ScheduleSummaryDaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    for (uint32_t id = 2090; id <= 2120; ++id) Define(id, kValueTypeFloat8);
    Define(kTotal, kValueTypeFloat8);
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
  }
  void TearDown() override { DestroyRootObject(); }
  void Define(uint32_t id, int32_t type) {
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, (L"Summary" + std::to_wstring(id)).c_str(), id, type, false, false);
  }
  static constexpr uint32_t kTotal = 2121;
  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
};

TEST_F(ScheduleSummaryDaysTest, DaysOutsideTheMonthAreNeitherWrittenNorRead) {
  CZTObject record(L"R", 0);
  SetScheduleSummaryDay(&record, 3, 2.5);
  EXPECT_EQ(GetScheduleSummaryDay(&record, 3), 2.5);
  EXPECT_EQ(GetScheduleSummaryDay(&record, 4), DBL_MAX);
  const int32_t outside[] = {0, 32, -1, 1000};
  for (int32_t day : outside) {
    SetScheduleSummaryDay(&record, day, 7.0);
    EXPECT_EQ(GetScheduleSummaryDay(&record, day), DBL_MAX) << day;
  }
  // Day 0 would be property 2089, day 32 the total's neighbour.
  EXPECT_EQ(record.GetValueCount(2089), 0);
  EXPECT_EQ(record.GetValueCount(kTotal), 0);
  SetScheduleSummaryDay(&record, 3, 0.0000005);
  EXPECT_EQ(GetScheduleSummaryDay(&record, 3), DBL_MAX);
  EXPECT_EQ(GetScheduleSummaryDay(nullptr, 3), DBL_MAX);
}

TEST_F(ScheduleSummaryDaysTest, TotalSumsTheSetDaysAndRemovesAZeroSum) {
  CZTObject record(L"R", 0);
  SetScheduleSummaryDay(&record, 1, 2.0);
  SetScheduleSummaryDay(&record, 31, 1.5);
  UpdateScheduleSummaryTotal(&record, kTotal);
  CZTValue total;
  ASSERT_TRUE(record.GetPropertyValue(kTotal, total, 1));
  EXPECT_DOUBLE_EQ(total.GetFloat8(), 3.5);
  SetScheduleSummaryDay(&record, 2, -3.5);
  UpdateScheduleSummaryTotal(&record, kTotal);
  EXPECT_EQ(record.GetValueCount(kTotal), 0);
  UpdateScheduleSummaryTotal(nullptr, kTotal);
}

TEST_F(ScheduleSummaryDaysTest, CalendarSortOrderDefaultsAndMessageLevel) {
  EXPECT_EQ(project_->GetCalendarDefaultSortOrderDayOfWeek(), 2.0);
  EXPECT_EQ(project_->GetCalendarDefaultSortOrderResource(), 100.0);
  EXPECT_EQ(project_->GetAssignmentMessageLevel(), 1);
}

}  // namespace
