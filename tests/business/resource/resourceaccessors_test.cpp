// The resource's typed accessors, its group links and the member-held
// properties it lists before the value store.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <vector>

#include "tests/business/calendarfixture.h"
#include "core/objmodel/definitions/ztpropertydef.h"

namespace {

constexpr uint32_t kGroup = 1252;
constexpr uint32_t kGroupRev = 1253;
constexpr uint32_t kSkillTotal = 2053;

class ResourceAccessorsTest : public CalendarFixture {};

TEST_F(ResourceAccessorsTest, StoredNumbersAreNormalisedAsTheSchedulersExpect) {
  struct Case {
    uint32_t id;
    CZTValue stored;
    double (*read)(const CZTBResource&);
    double expected;
  } cases[] = {
      {1246, CZTValue(-5), [](const CZTBResource& r) { return double(r.GetColor()); }, 5},
      {1268, CZTValue::FromTimeSpan(0), [](const CZTBResource& r) { return double(r.GetProductionSuspendTimeMax()); }, INT_MAX},
      {1273, CZTValue::FromTimeSpan(0), [](const CZTBResource& r) { return double(r.GetSetupSuspendTimeMax()); }, INT_MAX},
      {147, CZTValue::FromTimeSpan(0), [](const CZTBResource& r) { return double(r.GetTeardownSuspendTimeMax()); }, INT_MAX},
      {147, CZTValue::FromTimeSpan(600), [](const CZTBResource& r) { return double(r.GetTeardownSuspendTimeMax()); }, 600},
      {1267, CZTValue(0.0), [](const CZTBResource& r) { return r.GetProductionFactor(); }, 1.0},
      {1267, CZTValue(-2.0), [](const CZTBResource& r) { return r.GetProductionFactor(); }, 1.0},
      {1274, CZTValue(-0.5), [](const CZTBResource& r) { return r.GetSetupTimeFactor(); }, -0.5},
      {1274, CZTValue(0.0000001), [](const CZTBResource& r) { return r.GetSetupTimeFactor(); }, 1.0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CZTBResource* resource = MakeResource((L"R" + std::to_wstring(n++)).c_str());
    ASSERT_TRUE(resource->PutPropertyValue(c.id, c.stored, 0));
    EXPECT_EQ(c.read(*resource), c.expected);
  }
  CZTBResource* bare = MakeResource(L"Bare");
  EXPECT_EQ(bare->GetColor(), INT_MAX);
  EXPECT_EQ(bare->GetNumSpecMin(1), DBL_MAX);
  EXPECT_EQ(bare->GetNumSpecMin(7), 0.0) << "the project has no Res_NumSpec7Min";
  EXPECT_EQ(bare->GetOperationQtyMax(), DBL_MAX);
  EXPECT_EQ(bare->GetDefaultResQty(), 1.0);
  EXPECT_FALSE(bare->IsDisabled(false));
}

TEST_F(ResourceAccessorsTest, SkillTotalIsComputedAndAbsentWithoutSkills) {
  CZTBResource* resource = MakeResource(L"R");
  EXPECT_EQ(resource->GetSkillTotal(), DBL_MAX);
  EXPECT_EQ(resource->GetValueCount(kSkillTotal), 0);
  resource->PutPropertyValue(2049, CZTValue(2.0), 0);
  resource->PutPropertyValue(2051, CZTValue(1.5), 0);
  EXPECT_EQ(resource->GetValueCount(kSkillTotal), 1);
  CZTValue total;
  ASSERT_TRUE(resource->GetPropertyValue(kSkillTotal, total, 1));
  EXPECT_EQ(total.GetFloat8(), 3.5);
}

TEST_F(ResourceAccessorsTest, RemovingOneGroupTakesOnlyThisResourceOffIt) {
  for (const auto& [code, id] : {std::pair{L"Group", kGroup}, std::pair{L"Res_Group_Rev", kGroupRev},
                                 std::pair{L"GroupContent", uint32_t{812}}}) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeObject, true, false);
  }
  CZTBResource* first = MakeResource(L"G1");
  CZTBResource* second = MakeResource(L"G2");
  CZTBResource* resource = MakeResource(L"R");
  CZTBResource* other = MakeResource(L"S");
  // Object values compare by id.
  for (CZTBResource* r : {first, second, resource, other}) {
    r->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(r);
  }
  auto link = [](CZTBResource* member, CZTBResource* group) {
    member->PutPropertyValue(kGroup, CZTValue(static_cast<CZTObject*>(group)), 0);
    group->PutPropertyValue(kGroupRev, CZTValue(static_cast<CZTObject*>(member)), 0);
  };
  link(resource, first);
  link(resource, second);
  link(other, first);
  ASSERT_EQ(resource->GetGroup(0), first);
  ASSERT_TRUE(resource->RemoveGroupAt(0, true));
  EXPECT_EQ(resource->GetGroupCount(), 1);
  EXPECT_EQ(resource->GetGroup(0), second);
  std::vector<CZTValue> left;
  first->GetPropertyValues(kGroupRev, left);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].GetObject(), other);
  EXPECT_EQ(second->GetValueCount(kGroupRev), 1);
  EXPECT_FALSE(resource->RemoveGroupAt(5, true));

  resource->RemoveFromAllGroups(true);
  EXPECT_EQ(resource->GetGroupCount(), 0);
  EXPECT_EQ(second->GetValueCount(kGroupRev), 0);

  std::set<CZTObject*> visited;
  EXPECT_TRUE(first->AddGroupMember(resource, &visited));
  EXPECT_TRUE(first->AddGroupMember(resource, &visited));
  EXPECT_TRUE(first->AddGroupMember(resource, nullptr));
  EXPECT_EQ(first->GetGroupMemberCount(), 1);
}

TEST_F(ResourceAccessorsTest, DailyRecordsAreListedAndWrittenOnlyWhileReading) {
  CZTBResource* resource = MakeResource(L"R");
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
  EXPECT_EQ(resource->GetPropertyIDAt(0), kRes_DailyCalendar);
  EXPECT_EQ(resource->GetPropertyIDAt(5), kRes_AssignedUseInstructionsStartTimeSorted);
  EXPECT_EQ(resource->GetPropertyIDAt(6), kZTOObject_Code);
  EXPECT_EQ(resource->GetPropertyCount(), 12 + static_cast<int32_t>(resource->GetValueEntries().size()));

  CZTValue record(kValueTypeDailyCalendar, new CZTBDailyCalendar(entry, Day(2027, 1, 4)));
  EXPECT_FALSE(resource->PutPropertyValue(kRes_DailyCalendar, record, 0));
  root->SetEditMode(kEditMode_Reading);
  EXPECT_TRUE(resource->PutPropertyValue(kRes_DailyCalendar, record, 0));
  CZTValue next(kValueTypeDailyCalendar, new CZTBDailyCalendar(entry, Day(2027, 1, 5)));
  EXPECT_TRUE(resource->PutPropertyValue(kRes_DailyCalendar, next, 0));
  root->SetEditMode(kEditMode_Idle);
  ASSERT_EQ(resource->GetValueCount(kRes_DailyCalendar), 2);
  EXPECT_EQ(entry->GetDailyList().size(), 2u);

  CZTValue last;
  ASSERT_TRUE(resource->GetPropertyValue(kRes_DailyCalendar, last, 0));
  EXPECT_EQ(static_cast<CZTBDailyCalendar*>(last.GetRecord())->GetDayStart(), Day(2027, 1, 5));
  EXPECT_FALSE(resource->ModifyPropertyValue(kRes_DailyCalendar, record, 1));
  ASSERT_TRUE(resource->RemovePropertyValueAt(kRes_DailyCalendar, 1, false));
  ASSERT_EQ(resource->GetValueCount(kRes_DailyCalendar), 1);
  EXPECT_EQ(resource->GetDailyCalendars().GetAt(0)->GetDayStart(), Day(2027, 1, 5));
  // The entry lists exactly the records that are left.
  ASSERT_EQ(entry->GetDailyList().size(), 1u);
  EXPECT_EQ(entry->GetDailyList()[0], resource->GetDailyCalendars().GetAt(0));
}

}  // namespace
