// Calendar entries and holidays: lists, property rules, archive data, shift
// codes and the standard contents of a new project.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "business/calendar/ztbdailycalendar.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "platform/archive.h"
#include "tests/business/calendarfixture.h"

namespace {

constexpr uint32_t kCalendarGroupContent = 812;
constexpr uint32_t kCalendarGroupRev = 1253;

class CalendarTest : public CalendarFixture {
 protected:
  CZTBResource* MakeGroup(const wchar_t* code, std::initializer_list<CZTBResource*> members, bool operationGroup) {
    CZTBResource* group = MakeResource(code);
    for (CZTBResource* member : members) {
      group->PutPropertyValue(kCalendarGroupContent, CZTValue(static_cast<CZTObject*>(member)), 0);
      group->PutPropertyValue(kCalendarGroupRev, CZTValue(static_cast<CZTObject*>(member)), 0);
    }
    if (operationGroup) group->SetResourceType(kResourceTypeOperationGroup);
    return group;
  }
  static std::vector<std::pair<CZTObject*, double>> Pairs(const CZTBCalendar* entry) {
    std::vector<std::pair<CZTObject*, double>> out;
    for (const auto& e : entry->GetShiftList()) out.emplace_back(e.shift, e.factor);
    return out;
  }
  static std::vector<CZTObject*> Linked(const CZTObject* shift) {
    std::vector<CZTValue> values;
    shift->GetPropertyValues(kShift_Calendar, values);
    std::vector<CZTObject*> out;
    for (const CZTValue& v : values) out.push_back(v.GetObject());
    return out;
  }
};

TEST_F(CalendarTest, ResourceTableStandsForAllResources) {
  CZTBResource* a = MakeResource(L"A");
  CZTBResource* b = MakeResource(L"B");
  CZTBResource* plainGroup = MakeGroup(L"G", {a}, false);
  CZTBResource* opGroup = MakeGroup(L"OG", {b}, true);
  CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX);
  entry->AddResource(resourceTable);
  EXPECT_TRUE(entry->AppliesToAllResources());
  entry->AddResource(a);
  EXPECT_EQ(entry->GetValueCount(kCal_Resource), 1);
  EXPECT_FALSE(entry->RemoveResource(resourceTable));
  std::vector<CZTBResource*> out;
  EXPECT_EQ(entry->CollectResources(out), 3);
  EXPECT_EQ(out, (std::vector<CZTBResource*>{a, b, opGroup}));
  (void)plainGroup;
}

TEST_F(CalendarTest, GroupsContributeMembersOnceEach) {
  CZTBResource* a = MakeResource(L"A");
  CZTBResource* b = MakeResource(L"B");
  CZTBResource* c = MakeResource(L"C");
  CZTBResource* normal = MakeGroup(L"N", {a, b}, false);
  CZTBResource* op = MakeGroup(L"G", {c}, true);
  CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX);
  for (CZTObject* element : {static_cast<CZTObject*>(a), static_cast<CZTObject*>(normal), static_cast<CZTObject*>(op)})
    EXPECT_TRUE(entry->PutPropertyValue(kCal_Resource, CZTValue(element), 0));
  std::vector<CZTBResource*> out;
  entry->CollectResources(out);
  EXPECT_EQ(std::set<CZTBResource*>(out.begin(), out.end()), (std::set<CZTBResource*>{a, b, c, op}));
  EXPECT_EQ(out.size(), 4u);
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
  // Removing every occurrence of a resource.
  entry->AddResource(a);
  EXPECT_TRUE(entry->RemoveResource(a));
  EXPECT_EQ(entry->GetValueCount(kCal_Resource), 2);
  EXPECT_FALSE(entry->RemoveResource(a));
}

TEST_F(CalendarTest, ShiftListReadsAndRemovesByIndex) {
  CZTBShift* s1 = MakeShift(L"S1");
  CZTBShift* s2 = MakeShift(L"S2");
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
  CZTValue v;
  EXPECT_TRUE(entry->GetPropertyValue(kCal_Shifts, v, 0));
  EXPECT_EQ(v.GetObject(), nullptr);
  EXPECT_TRUE(entry->PutPropertyValue(kCal_Shifts, CZTValue(static_cast<CZTObject*>(s1)), 1));
  EXPECT_TRUE(entry->PutPropertyValue(kCal_Shifts, CZTValue(static_cast<CZTObject*>(s2)), 1));  // appends
  EXPECT_TRUE(entry->GetPropertyValue(kCal_Shifts, v, 0));
  EXPECT_EQ(v.GetObject(), s2);
  EXPECT_TRUE(entry->GetPropertyValue(kCal_Shifts, v, 1));
  EXPECT_EQ(v.GetObject(), s1);
  EXPECT_TRUE(entry->GetPropertyValue(kCal_Shifts, v, 3));
  EXPECT_EQ(v.GetType(), kValueTypeObject);
  EXPECT_EQ(v.GetObject(), nullptr);
  EXPECT_FALSE(entry->ModifyPropertyValue(kCal_Shifts, CZTValue(static_cast<CZTObject*>(s1)), 1));
  EXPECT_FALSE(entry->RemovePropertyValueAt(kCal_Shifts, 3, false));
  EXPECT_TRUE(entry->RemovePropertyValueAt(kCal_Shifts, 0, false));
  EXPECT_EQ(Pairs(entry), (std::vector<std::pair<CZTObject*, double>>{{s1, 1.0}}));
  EXPECT_TRUE(entry->RemovePropertyValueAt(kCal_Shifts, -1, false));
  EXPECT_FALSE(entry->RemovePropertyValueAt(kCal_Shifts, 1, false));
  // The daily list is read-only.
  CZTBDailyCalendar record(entry, Day(2026, 5, 4));
  EXPECT_FALSE(entry->PutPropertyValue(kCal_DailyCalendar, CZTValue(kValueTypeDailyCalendar, record.Clone()), 0));
  EXPECT_FALSE(entry->GetPropertyValue(kCal_DailyCalendar, v, 0));
  // The list forms (used by the archive reader) follow the same rules.
  std::vector<CZTValue> records;
  records.emplace_back(kValueTypeDailyCalendar, record.Clone());
  EXPECT_FALSE(entry->PutPropertyValueListMove(kCal_DailyCalendar, records, 0));
  EXPECT_EQ(entry->GetValueCount(kCal_DailyCalendar), 0);
  EXPECT_EQ(entry->FindValueEntryConst(kCal_DailyCalendar), nullptr);
  std::vector<CZTValue> shifts{CZTValue(static_cast<CZTObject*>(s2)), CZTValue(static_cast<CZTObject*>(s1))};
  EXPECT_TRUE(entry->PutPropertyValueList(kCal_Shifts, shifts, 0));
  EXPECT_EQ(Pairs(entry), (std::vector<std::pair<CZTObject*, double>>{{s2, 1.0}, {s1, 1.0}}));
  entry->RemovePropertyValueAt(kCal_Shifts, -1, false);
  // Slots: the three lists, the six fixed ids, then the store.
  entry->PutPropertyValue(kCal_SortOrder, CZTValue(3.0), 0);
  EXPECT_EQ(entry->GetPropertyCount(), static_cast<int32_t>(entry->GetValueEntries().size()) + 9);
  EXPECT_EQ(entry->GetPropertyIDAt(0), kCal_Resource);
  EXPECT_EQ(entry->GetPropertyIDAt(2), kCal_DailyCalendar);
  EXPECT_EQ(entry->GetPropertyIDAt(3), kZTOObject_Code);
  EXPECT_EQ(entry->GetPropertyIDAt(9), entry->GetValueEntries()[0].GetPropertyID());
}

TEST_F(CalendarTest, PutRulesOfShiftCodesAndValidityDates) {
  MakeShift(L"Day");
  struct Case {
    int32_t mode;
    const wchar_t* code;
    bool stored;
  } cases[] = {
      {kEditMode_Idle, L"Day", true},         {kEditMode_Idle, L"Day=2", true},
      {kEditMode_Idle, L"Nope", false},       {kEditMode_Idle, L"Nope=2", false},
      {kEditMode_Idle, L"[8:00-9:00]", true}, {kEditMode_CommandRun, L"Nope", true},
      {kEditMode_Reading, L"Nope=2", true},
  };
  for (const Case& c : cases) {
    root->SetEditMode(c.mode);
    CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
    EXPECT_EQ(PutCode(entry, c.code), c.stored) << c.code;
    EXPECT_EQ(entry->GetValueCount(kCal_ShiftCode), c.stored ? 1 : 0);
  }
  root->SetEditMode(kEditMode_Idle);

  CZTBCalendar* entry = MakeEntry(L"V", nullptr, DBL_MAX);
  EXPECT_FALSE(SetDates(entry, kCal_ValidEndDate, L"2026/05/10;2026/05/12"));
  EXPECT_FALSE(SetDates(entry, kCal_ValidEndDate, L"2026/05/10-2026/05/12"));
  EXPECT_FALSE(SetDates(entry, kCal_ValidStartDate, L"Mon"));
  EXPECT_EQ(entry->GetValidEndDay(), INT_MAX);
  EXPECT_TRUE(SetDates(entry, kCal_ValidEndDate, L"2026/05/12"));
  EXPECT_EQ(entry->GetValidEndDay(), Day(2026, 5, 12));
  EXPECT_FALSE(entry->ModifyPropertyValue(kCal_ValidEndDate, CZTValue(kValueTypeDateExpr, Dates(L"Tue")), 1));
  EXPECT_EQ(entry->GetValidEndDay(), Day(2026, 5, 12));
}

TEST_F(CalendarTest, TypedAccessorsFollowTheDefaultChain) {
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
  EXPECT_EQ(entry->GetSortOrder(), DBL_MAX);
  EXPECT_EQ(entry->GetDates(), nullptr);
  entry->SetDefaultQty(2.0);
  entry->SetDefaultQty(3.0);
  EXPECT_EQ(entry->GetValueCount(kCal_DefaultQty), 1);
  EXPECT_EQ(entry->GetDefaultQty(), 3.0);
  std::vector<std::wstring> codes;
  entry->GetShiftCodeEntries(codes);
  EXPECT_TRUE(codes.empty());
}

TEST_F(CalendarTest, ExtraArchiveDataRoundTripsAndOldFilesSkipIt) {
  CZTBResource* r = MakeResource(L"R");
  r->SetObjectID(project->NewObjectID());
  project->RegisterObjectID(r);
  CZTBShift* s = MakeShift(L"S");
  s->SetObjectID(project->NewObjectID());
  project->RegisterObjectID(s);
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
  entry->AddResource(r);
  entry->AddResource(nullptr);
  entry->AppendShift(s, 0.25);
  entry->AppendShift(nullptr, 1.0);
  zt::CArchive out(zt::CArchive::store);
  entry->SerializeExtra(out);
  const auto bytes = out.TakeBytes();
  EXPECT_EQ(bytes.size(), 4u + 8u + 4u + 2u * 12u);

  CZTBCalendar copy(L"Copy");
  zt::CArchive in(zt::CArchive::load, bytes);
  copy.SerializeExtra(in);
  ASSERT_NE(copy.GetResourceList(), nullptr);
  EXPECT_EQ(*copy.GetResourceList(), (std::vector<CZTObject*>{r, nullptr}));
  EXPECT_EQ(Pairs(&copy), (std::vector<std::pair<CZTObject*, double>>{{s, 0.25}, {nullptr, 1.0}}));

  ArchiveLoadContext* context = root->CreateArchiveVersionInfo(0);
  context->fileVersion = context->programVersion - 1;
  context->newerLayouts[kZTBCalendar].version = context->programVersion;
  CZTBCalendar old(L"Old");
  zt::CArchive again(zt::CArchive::load, bytes);
  old.SerializeExtra(again);
  EXPECT_EQ(old.GetResourceList(), nullptr);
  EXPECT_TRUE(old.GetShiftList().empty());
  root->DeleteArchiveVersionInfo();
}

TEST_F(CalendarTest, HolidayDateAndLookups) {
  auto* holiday = new CZTBHoliday();
  CZTObject::LinkChild(holidayTable, holiday);
  EXPECT_EQ(holiday->GetClassID(), kZTBHoliday);
  EXPECT_FALSE(SetDates(holiday, kHoliday_Date, L"2026/05/03-2026/05/05"));
  EXPECT_EQ(holiday->GetDate(), INT_MAX);
  EXPECT_TRUE(SetDates(holiday, kHoliday_Date, L"2026/05/03 10:00"));
  EXPECT_EQ(holiday->GetDate(), MakeTime(2026, 5, 3, 10, 0, 0));
  holiday->PutPropertyValue(kHoliday_Country, CZTValue(CZTEnum(81)), 0);
  EXPECT_EQ(FindHolidayOnDay(holidayTable, MakeTime(2026, 5, 3, 23, 59, 0), 81), holiday);
  EXPECT_EQ(FindHolidayOnDay(holidayTable, MakeTime(2026, 5, 4, 0, 0, 0), 81), nullptr);
  EXPECT_EQ(FindHolidayOnDay(holidayTable, MakeTime(2026, 5, 3, 12, 0, 0), 0), nullptr);
  holiday->UpdateCode();
  EXPECT_STREQ(holiday->GetCode(), L"260503081");
  // Only holidays of the country and of country 0 count; disabled ones never.
  auto* common = new CZTBHoliday();
  CZTObject::LinkChild(holidayTable, common);
  SetDates(common, kHoliday_Date, L"2026/05/01");
  auto* other = new CZTBHoliday();
  CZTObject::LinkChild(holidayTable, other);
  SetDates(other, kHoliday_Date, L"2026/05/02");
  other->PutPropertyValue(kHoliday_Country, CZTValue(CZTEnum(1)), 0);
  EXPECT_EQ(NextHolidayAfter(project, 81, Day(2026, 4, 30)), common);
  EXPECT_EQ(NextHolidayAfter(project, 81, Day(2026, 5, 1)), holiday);
  common->PutPropertyValue(kHoliday_Disabled, CZTValue(CZTEnum(1)), 0);
  EXPECT_EQ(NextHolidayAfter(project, 81, Day(2026, 4, 30)), holiday);
  EXPECT_EQ(NextHolidayAfter(project, 81, INT_MAX), nullptr);
}

TEST_F(CalendarTest, LinkingBuildsPairsBackLinksAndMessages) {
  CZTBShift* day = MakeShift(L"Day");
  CZTBShift* night = MakeShift(L"Night");
  root->SetEditMode(kEditMode_CommandRun);
  CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX, {L"Day", L"Night = 2", L" Day", L"Nope=2", L"Nope", L"Day=x"});
  CZTBCalendar* invalid = MakeEntry(L"I", L"*", DBL_MAX, {L"Day"});
  invalid->AppendShift(night, 3.0);
  invalid->SetInvalidFlag(true);
  RelinkAllCalendars(calendarTable);
  EXPECT_EQ(Pairs(entry), (std::vector<std::pair<CZTObject*, double>>{{day, 1.0}, {night, 2.0}, {day, 0.0}}));
  EXPECT_EQ(Pairs(invalid), (std::vector<std::pair<CZTObject*, double>>{{night, 3.0}}));
  EXPECT_EQ(Linked(night), (std::vector<CZTObject*>{entry}));
  EXPECT_EQ(MessageTexts(12568), (std::vector<std::wstring>{L"カレンダー<E>に指定してあるシフト< Day>は存在しません。",
                                                            L"カレンダー<E>に指定してあるシフト<Nope>は存在しません。",
                                                            L"カレンダー<E>に指定してあるシフト<Nope>は存在しません。"}));
  // A whole relink does not pile up back links.
  RelinkAllCalendars(calendarTable);
  EXPECT_EQ(Linked(day), (std::vector<CZTObject*>{entry, entry}));
}

TEST_F(CalendarTest, BracketedEntriesMakeDedicatedShifts) {
  CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX, {L"[8:00-12:00;13:00-17:00]=2", L"[bad]"});
  int32_t previousID = -1;
  for (int round = 0; round < 2; ++round) {
    entry->ParseShiftCode();
    ASSERT_EQ(entry->GetShiftList().size(), 1u) << round;
    CZTObject* shift = entry->GetShiftList()[0].shift;
    // The shift of the earlier relink is gone, not left registered.
    if (previousID != -1) {
      CZTObject* registered = root->LookupObjectFromObjectID(previousID);
      EXPECT_TRUE(registered == nullptr || registered == shift);
    }
    previousID = shift->GetObjectID();
    ASSERT_NE(previousID, -1);
    EXPECT_EQ(entry->GetShiftList()[0].factor, 2.0);
    EXPECT_STREQ(shift->GetCode(), L"[8:00-12:00;13:00-17:00]");
    EXPECT_EQ(GetShiftPatternElementCount(shift), 2);
    EXPECT_EQ(shift->GetOwner(), entry);
    EXPECT_EQ(entry->GetValueCount(kCal_DedicatedShift), 1);
  }
  EXPECT_TRUE(MessageTexts(12568).empty());
}

TEST_F(CalendarTest, ShiftCodesWithQuantity) {
  MakeShift(L"A");
  MakeShift(L"B");
  MakeShift(L"Empty", nullptr);
  struct Case {
    const wchar_t* text;
    double quantity;
    bool keepEmpty;
    const wchar_t* expected;
  } cases[] = {
      {L"A;B=0.5", 2.0, false, L"A=2;B"},
      {L"A;B=0.5", 1.0, false, L"A;B=0.5"},
      {L"A;Nope;B=3", 0.5, false, L"A=0.5;B=1.5"},
      {L"Nope", 2.0, false, L""},
      {L"Empty;A", 2.0, true, L"Empty;A=2"},
      {L"Empty;A", 2.0, false, L"Empty=2;A=2"},
      {L"[8:00-9:00];A=1", 3.0, false, L"[8:00-9:00]=3;A=3"},
      {L"A", 1.0 / 3.0, false, L"A=0.333333"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatShiftCodesWithQty(c.text, c.quantity, c.keepEmpty), c.expected) << c.text;

  CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX, {L"A", L"B=0.5"});
  entry->SetDefaultQty(2.0);
  entry->SetResourceGroupQty(4.0);
  EXPECT_EQ(entry->GetShiftCodeDisplayText(false, false), L"A=2;B");
  EXPECT_EQ(entry->GetShiftCodeDisplayText(true, false), L"A=4;B=2");
  EXPECT_EQ(SplitText(L"a;;b", L";"), (std::vector<std::wstring>{L"a", L"", L"b"}));
}

TEST_F(CalendarTest, NewProjectGetsAllDayShiftAndEntry) {
  CreateStandardCalendarContents(project);
  ASSERT_EQ(shiftTable->GetChildCount(), 2);
  CZTObject* allDay = shiftTable->GetChildAt(1);
  EXPECT_STREQ(allDay->GetCode(), L"終日");
  EXPECT_STREQ(shiftTable->GetChildAt(2)->GetCode(), L"休");
  ASSERT_EQ(GetShiftPatternElementCount(allDay), 1);
  EXPECT_EQ(GetShiftPatternElement(allDay, 0).ShiftEndTime, 86400);
  ASSERT_EQ(calendarTable->GetChildCount(), 1);
  CZTBCalendar* entry = ToCalendar(calendarTable->GetChildAt(1));
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->GetCode(), L"*");
  EXPECT_TRUE(entry->AppliesToAllResources());
  EXPECT_EQ(entry->GetSortOrder(), 10.0);
  ASSERT_NE(entry->GetDates(), nullptr);
  EXPECT_EQ(entry->GetDates()->GetDateType(0), kDEEveryDay);
  EXPECT_EQ(Pairs(entry), (std::vector<std::pair<CZTObject*, double>>{{allDay, 1.0}}));
  std::vector<std::wstring> codes;
  entry->GetShiftCodeEntries(codes);
  EXPECT_EQ(codes, (std::vector<std::wstring>{L"終日"}));
}

}  // namespace
