// Override calendars: derived start and end, the series edits and the
// priority order.
#include <gtest/gtest.h>

#include "business/calendar/ztbocalendar.h"
#include "tests/business/calendarfixture.h"

namespace {

class OverrideCalendarTest : public CalendarFixture {
 protected:
  static UTime H(int hour) { return MakeTime(2026, 5, 4, hour, 0, 0); }
  // A series of the hours with the quantities.
  CZTBOCalendar* Make(std::initializer_list<int> hours, std::initializer_list<double> quantities) {
    auto* o = new CZTBOCalendar();
    owned.emplace_back(o);
    for (int h : hours) o->PutPropertyValue(kOCal_TimeSeries, CZTValue::FromTime(H(h)), 0);
    for (double q : quantities) o->PutPropertyValue(kOCal_ResQty, CZTValue(q), 0);
    return o;
  }
  static std::vector<UTime> Points(const CZTBOCalendar* o) {
    std::vector<UTime> out;
    o->CollectTimePoints(out);
    return out;
  }
  static std::vector<double> Quantities(const CZTBOCalendar* o) {
    std::vector<double> out;
    for (int32_t i = 1; i <= o->GetValueCount(kOCal_ResQty); ++i) out.push_back(o->GetResQty(i));
    return out;
  }
  static std::vector<UTime> Hours(std::initializer_list<int> hours) {
    std::vector<UTime> out;
    for (int h : hours) out.push_back(H(h));
    return out;
  }
  std::vector<std::unique_ptr<CZTBOCalendar>> owned;
};

TEST_F(OverrideCalendarTest, StartAndEndEditsKeepSegmentQuantities) {
  struct Case {
    std::initializer_list<int> hours;
    bool start;
    int t;
    std::vector<UTime> points;
    std::vector<double> quantities;
  } cases[] = {
      {{8, 10, 12}, true, 9, Hours({9, 10, 12}), {1, 2}},
      {{8, 10, 12}, true, 11, Hours({11, 12}), {2}},
      {{8, 10, 12}, true, 13, Hours({13}), {1}},
      {{8, 10, 12}, false, 11, Hours({8, 10, 11}), {1, 2}},
      {{8, 10, 12}, false, 9, Hours({8, 9}), {1}},
      {{8, 10}, true, 11, Hours({10, 11}), {1, 2}},
      {{8, 10}, false, 7, Hours({7, 8}), {1, 2}},
      {{8}, false, 7, Hours({8, 7}), {1, 2}},
      {{8}, true, 7, Hours({7, 8}), {1, 2}},
      {{}, false, 7, Hours({7}), {1, 2}},
  };
  for (const Case& c : cases) {
    CZTBOCalendar* o = Make(c.hours, {1, 2});
    if (c.start)
      o->SetStartTime(H(c.t));
    else
      o->SetEndTime(H(c.t));
    EXPECT_EQ(Points(o), c.points) << (c.start ? "start " : "end ") << c.t << " of " << c.hours.size();
    EXPECT_EQ(Quantities(o), c.quantities) << (c.start ? "start " : "end ") << c.t;
  }
}

TEST_F(OverrideCalendarTest, DerivedStartAndEndProperties) {
  CZTBOCalendar* empty = Make({}, {});
  CZTValue v;
  EXPECT_EQ(empty->GetValueCount(kOCal_StartTime), 0);
  EXPECT_TRUE(empty->GetPropertyValue(kOCal_EndTime, v, 1));
  EXPECT_EQ(v.GetInt4(), INT_MAX);
  EXPECT_FALSE(empty->RemovePropertyValueAt(kOCal_StartTime, 1, false));

  CZTBOCalendar* one = Make({8}, {});
  EXPECT_EQ(one->GetValueCount(kOCal_StartTime), 1);
  EXPECT_EQ(one->GetValueCount(kOCal_EndTime), 0);
  EXPECT_TRUE(one->GetPropertyValue(kOCal_EndTime, v, 1));
  EXPECT_EQ(v.GetInt4(), H(8));
  EXPECT_FALSE(one->RemovePropertyValueAt(kOCal_EndTime, 1, false));

  // Writing the derived ids edits the series.
  EXPECT_TRUE(one->PutPropertyValue(kOCal_EndTime, CZTValue::FromTime(H(12)), 0));
  EXPECT_TRUE(one->ModifyPropertyValue(kOCal_StartTime, CZTValue::FromTime(H(9)), 1));
  EXPECT_EQ(Points(one), Hours({9, 12}));
  EXPECT_FALSE(one->RemovePropertyValue(kOCal_StartTime, CZTValue::FromTime(H(9)), true));
  EXPECT_TRUE(one->RemovePropertyValueAt(kOCal_EndTime, 0, false));
  EXPECT_EQ(Points(one), Hours({9}));
}

TEST_F(OverrideCalendarTest, NewerStampThenSortOrderPrevails) {
  CZTBOCalendar* a = Make({}, {});
  CZTBOCalendar* b = Make({}, {});
  a->SetTimeStamp(H(8));
  b->SetTimeStamp(H(8));
  b->SetSortOrder(1.0);
  EXPECT_TRUE(IsOCalendarBefore(a, b));  // same stamp: the one with a sort order prevails
  EXPECT_FALSE(IsOCalendarBefore(b, a));
  a->SetTimeStamp(H(9));
  EXPECT_TRUE(IsOCalendarBefore(b, a));  // the newer prevails whatever the sort orders
  CZTBOCalendar* unstamped = Make({}, {});
  unstamped->RemovePropertyValueAt(kOCal_TimeStamp, -1, false);
  EXPECT_TRUE(IsOCalendarBefore(unstamped, b));
  EXPECT_TRUE(IsOCalendarBefore(a, nullptr));
  EXPECT_FALSE(IsOCalendarBefore(nullptr, a));
  EXPECT_FALSE(IsOCalendarBefore(a, a));
}

TEST_F(OverrideCalendarTest, EffectiveOnlyWhenEnabledWithResourceAndTwoPoints) {
  CZTBResource* r = MakeResource(L"R");
  CZTBOCalendar* o = Make({8, 10}, {2});
  EXPECT_NE(o->GetTimeStamp(), INT_MAX);  // stamped when made
  EXPECT_EQ(o->GetColor(), CZTBOCalendar::kDefaultColor);
  EXPECT_FALSE(o->IsEffective());
  EXPECT_TRUE(o->AddResourceIfMissing(r));
  EXPECT_TRUE(o->AddResourceIfMissing(r));
  EXPECT_EQ(o->GetResourceCount(), 1);
  EXPECT_EQ(o->FindResourceIndex(r), 1);
  EXPECT_TRUE(o->IsEffective());
  o->PutPropertyValue(kOCal_Disabled, CZTValue(CZTEnum(1)), 0);
  EXPECT_FALSE(o->IsEffective());
  CZTBOCalendar* single = Make({8}, {2});
  single->AddResourceIfMissing(r);
  EXPECT_FALSE(single->IsEffective());
  EXPECT_TRUE(single->RemoveAllResources());
  EXPECT_EQ(single->GetResourceCount(), 0);
}

}  // namespace
