// Shifts, the daily calendar record and its archive form.
#include <gtest/gtest.h>

#include "business/calendar/ztbdailycalendar.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/root/programversion.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "platform/archive.h"
#include "tests/business/calendarfixture.h"

namespace {

using ShiftTest = CalendarFixture;

std::vector<std::pair<int32_t, int32_t>> Periods(const CZTObject* shift) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < GetShiftPatternElementCount(shift); ++i)
    out.emplace_back(GetShiftPatternElement(shift, i).ShiftStartTime, GetShiftPatternElement(shift, i).ShiftEndTime);
  return out;
}

TEST_F(ShiftTest, SecondPatternIsAppendedInPutOrder) {
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    std::vector<std::pair<int32_t, int32_t>> expected;
  } cases[] = {
      {L"8:00-12:00", L"13:00-17:00", {{28800, 43200}, {46800, 61200}}},
      {L"13:00-17:00", L"8:00-12:00", {{46800, 61200}, {28800, 43200}}},
  };
  for (const Case& c : cases) {
    CZTBShift* shift = MakeShift(L"S", nullptr);
    CZTValue first(kValueTypeShiftExpr, Pattern(c.first));
    EXPECT_TRUE(shift->PutPropertyValueMove(kShift_Patterns, first, 0));
    CZTValue second(kValueTypeShiftExpr, Pattern(c.second));
    EXPECT_TRUE(shift->PutPropertyValue(kShift_Patterns, second, 5));
    EXPECT_EQ(shift->GetValueCount(kShift_Patterns), 1);
    EXPECT_EQ(Periods(shift), c.expected) << c.first;
  }
}

TEST_F(ShiftTest, PatternFallsBackToDefinitionDefaultOfShiftKind) {
  CZTBShift* shift = MakeShift(L"S", nullptr);
  EXPECT_EQ(GetShiftPattern(shift), nullptr);
  EXPECT_EQ(GetShiftPatternElementCount(shift), 0);
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Shift_Patterns", kShift_Patterns, kValueTypeShiftExpr, false, false);
  ASSERT_NE(def, nullptr);
  CZTValue fallback(kValueTypeShiftExpr, Pattern(L"9:00-10:00"));
  ASSERT_TRUE(def->SetDefaultValue(fallback));
  EXPECT_EQ(Periods(shift), (std::vector<std::pair<int32_t, int32_t>>{{32400, 36000}}));
}

TEST_F(ShiftTest, InvalidShiftHidesItsSubtree) {
  CZTBShift* top = MakeShift(L"A");
  auto* middle = new CZTBShift(L"B");
  CZTObject::LinkChild(top, middle);
  auto* below = new CZTBShift(L"C");
  CZTObject::LinkChild(middle, below);
  CZTBShift* sibling = MakeShift(L"D");
  auto* plain = new CZTObject(L"NotAShift", 0);
  CZTObject::LinkChild(shiftTable, plain);

  std::vector<CZTObject*> shifts;
  CollectValidShifts(shiftTable, shifts);
  EXPECT_EQ(shifts, (std::vector<CZTObject*>{top, middle, below, sibling}));
  middle->SetInvalidFlag(true);
  shifts.clear();
  CollectValidShifts(shiftTable, shifts);
  EXPECT_EQ(shifts, (std::vector<CZTObject*>{top, sibling}));
}

TEST_F(ShiftTest, DedicatedShiftIsOwnedByItsEntry) {
  CZTBShift* tableShift = MakeShift(L"T");
  EXPECT_EQ(tableShift->GetOwner(), shiftTable);
  EXPECT_EQ(tableShift->GetOwnerListPropertyID(), kZTOObject_Child);
  auto* dedicated = new CZTBShift(L"[8:00-9:00]");
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
  dedicated->PutPropertyValue(kCal_DedicatedShift_Rev, CZTValue(static_cast<CZTObject*>(entry)), 0);
  EXPECT_EQ(dedicated->GetOwner(), entry);
  EXPECT_EQ(dedicated->GetOwnerPropertyID(), kCal_DedicatedShift_Rev);
  EXPECT_EQ(dedicated->GetOwnerListPropertyID(), kCal_DedicatedShift);
  delete dedicated;
}

TEST_F(ShiftTest, DailyRecordReadsItsEntryShifts) {
  CZTBDailyCalendar empty;
  wchar_t buffer[32] = L"x";
  EXPECT_EQ(empty.FormatText(buffer, 32), buffer);
  EXPECT_EQ(empty.GetShiftCount(), 0);
  EXPECT_EQ(empty.GetShift(0), nullptr);
  EXPECT_EQ(empty.GetDayStart(), INT_MAX);

  CZTBShift* a = MakeShift(L"Day");
  CZTBShift* b = MakeShift(L"Night");
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
  entry->AppendShift(a, 1.0);
  entry->AppendShift(nullptr, 1.0);
  entry->AppendShift(b, 0.5);
  CZTBDailyCalendar record(entry, Day(2026, 5, 4));
  wchar_t* end = record.FormatText(buffer, 32);
  EXPECT_STREQ(buffer, L"Day,Night");
  EXPECT_EQ(end, buffer + 9);
  EXPECT_EQ(record.GetShiftCount(), 3);
  EXPECT_EQ(record.GetShift(1), nullptr);
  EXPECT_EQ(record.GetShift(2), b);
  EXPECT_EQ(record.GetShift(3), nullptr);
  std::vector<CZTObject*> shifts;
  record.AppendShifts(shifts);
  EXPECT_EQ(shifts, (std::vector<CZTObject*>{a, b}));
  // A short buffer is cut and still terminated.
  wchar_t small[4];
  record.FormatText(small, 4);
  EXPECT_STREQ(small, L"Day");
}

TEST_F(ShiftTest, DailyCalendarValueRoundTripsThroughTheArchive) {
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, DBL_MAX);
  entry->SetObjectID(project->NewObjectID());
  project->RegisterObjectID(entry);
  CZTValue value(kValueTypeDailyCalendar, new CZTBDailyCalendar(entry, Day(2026, 5, 4)));
  zt::CArchive out(zt::CArchive::store);
  value.WriteToArchive(out, kRes_DailyCalendar, nullptr);
  const auto bytes = out.TakeBytes();

  auto read = [&bytes]() {
    zt::CArchive in(zt::CArchive::load, bytes);
    CZTValue back;
    back.ReadFromArchive(in, kRes_DailyCalendar, nullptr);
    EXPECT_EQ(back.GetType(), kValueTypeDailyCalendar);
    const auto* record = dynamic_cast<const CZTBDailyCalendar*>(back.GetRecord());
    return record ? std::make_pair(static_cast<CZTObject*>(record->GetCalendar()), record->GetDayStart())
                  : std::make_pair(static_cast<CZTObject*>(nullptr), UTime{-1});
  };
  EXPECT_EQ(read(), std::make_pair(static_cast<CZTObject*>(entry), Day(2026, 5, 4)));

  // A file older than the record's version point reads nothing: defaults.
  ArchiveLoadContext* context = root->CreateArchiveVersionInfo(0);
  context->fileVersion = context->programVersion - 1;
  context->newerLayouts[11].version = context->programVersion;
  EXPECT_EQ(read(), std::make_pair(static_cast<CZTObject*>(nullptr), UTime{INT_MAX}));
  root->DeleteArchiveVersionInfo();
}

TEST_F(ShiftTest, ResourceRecordsFillGapsAndKeepEntries) {
  CZTBResource* resource = MakeResource(L"R");
  const UTime d0 = Day(2026, 5, 4);
  resource->ResetDailyCalendar(d0 + 3600, d0 + 2 * 86400);
  auto days = [resource]() {
    std::vector<UTime> out;
    for (const CZTBDailyCalendar* r : resource->GetDailyCalendars().Records()) out.push_back(r->GetDayStart());
    return out;
  };
  EXPECT_EQ(days(), (std::vector<UTime>{d0, d0 + 86400, d0 + 2 * 86400}));
  CZTBCalendar* entry = MakeEntry(L"E", nullptr, 1.0);
  resource->ApplyCalendarDays(entry, {d0 + 86400 + 600, d0 - 86400, d0 + 9 * 86400});
  resource->ExtendDailyCalendar(d0 - 2 * 86400, d0 + 4 * 86400);
  EXPECT_EQ(days().front(), d0 - 2 * 86400);
  EXPECT_EQ(days().back(), d0 + 4 * 86400);
  EXPECT_EQ(days().size(), 7u);
  EXPECT_EQ(resource->GetDailyCalendars().GetAt(3)->GetCalendar(), entry);
  EXPECT_EQ(entry->GetDailyList().size(), 1u);
  // An invalid period makes no records rather than running past the range.
  resource->ResetDailyCalendar(d0, INT_MAX);
  EXPECT_TRUE(resource->GetDailyCalendars().IsEmpty());
  EXPECT_TRUE(entry->GetDailyList().empty());
}

}  // namespace
