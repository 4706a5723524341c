// The resource's archive record beyond its property values: daily records,
// the registered use instructions in their orders and the spare-time lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "business/calendar/dailycalendarbuild.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbwork.h"
#include "tests/business/calendarfixture.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "platform/archive.h"
#include "platform/clock.h"

namespace {

std::string Describe(const SpareTimeList& list) {
  std::ostringstream out;
  for (const auto& block : list.Blocks()) {
    out << block->value << ':';
    for (const SpareTimeInterval& iv : block->intervals) out << '[' << iv.start << '-' << iv.end << ']';
    out << ' ';
  }
  return out.str();
}

class ResourceArchiveTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTBWork, pool.Intern(L"Work"));
    root->LookupOrCreateClassDef(kZTBOrder, pool.Intern(L"Order"));
    root->LookupOrCreateClassDef(kZTBUseInstruction, pool.Intern(L"UseInstruction"));
    day0 = Day(2027, 1, 4);
    MakeShift(L"Day", L"8:00-12:00;13:00-17:00");
    entry = Registered(MakeEntry(L"E", L"*", DBL_MAX, {L"Day"}));
    resource = Registered(MakeResource(L"R"));
    entry->AddResource(resource);
    RelinkAllCalendars(calendarTable);
    resource->ResetDailyCalendar(day0, day0 + 2 * 86400);
    ApplyCalendarToResources(entry, day0, 2, {resource});
    order = new CZTObject(L"O", kZTBOrder);
    CZTObject::LinkChild(project, order);
    first = Place(day0 + 9 * 3600, day0 + 10 * 3600);
    second = Place(day0 + 8 * 3600, day0 + 11 * 3600);
    resource->BuildSpareTimes(day0, day0 + 2 * 86400);
  }

  template <typename T>
  T* Registered(T* object) {
    object->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(object);
    return object;
  }

  CZTBUseInstruction* Place(UTime start, UTime end) {
    auto* work = new CZTBWork(L"W");
    work->SetWorkType(kWorkTypeProductionTask);
    CZTObject::LinkChild(order, work);
    auto* use = Registered(new CZTBUseInstruction());
    work->AddUseInstruction(use);
    use->SetSpans({start, end}, {});
    resource->AddUseInstruction(use);
    return use;
  }

  std::vector<uint8_t> Stored() {
    zt::CArchive store(zt::CArchive::store);
    resource->SerializeExtra(store);
    return store.TakeBytes();
  }

  UTime day0 = 0;
  CZTBCalendar* entry = nullptr;
  CZTBResource* resource = nullptr;
  CZTObject* order = nullptr;
  CZTBUseInstruction* first = nullptr;
  CZTBUseInstruction* second = nullptr;
};

TEST_F(ResourceArchiveTest, RecordsListsAndSpareTimesComeBack) {
  const size_t dayCount = resource->GetDailyCalendars().GetCount();
  ASSERT_GE(dayCount, 2u);
  ASSERT_EQ(resource->GetStartList().size(), 2u);
  ASSERT_FALSE(resource->GetSpareTimeList().IsEmpty());
  ASSERT_NE(Describe(resource->GetSpareTimeList()), Describe(resource->GetOriginalSpareTimeList()));

  zt::CArchive in(zt::CArchive::load, Stored());
  CZTBResource copy(L"Copy");
  copy.SerializeExtra(in);

  const auto& records = copy.GetDailyCalendars();
  ASSERT_EQ(records.GetCount(), dayCount);
  for (size_t i = 0; i < dayCount; ++i) {
    EXPECT_EQ(records.GetAt(i)->GetCalendar(), resource->GetDailyCalendars().GetAt(i)->GetCalendar());
    EXPECT_EQ(records.GetAt(i)->GetDayStart(), resource->GetDailyCalendars().GetAt(i)->GetDayStart());
  }
  // The entry lists the records read, so deleting it cannot leave them dangling.
  EXPECT_EQ(records.GetAt(0)->GetCalendar(), entry);
  const auto& daily = entry->GetDailyList();
  EXPECT_NE(std::find(daily.begin(), daily.end(), records.GetAt(0)), daily.end());

  EXPECT_EQ(copy.GetStartList(), (CZTBResource::UseList{second, first}));
  EXPECT_EQ(copy.GetEndList(), (CZTBResource::UseList{first, second}));
  EXPECT_EQ(copy.GetUseInstructionSet(), resource->GetUseInstructionSet());
  EXPECT_EQ(Describe(copy.GetOriginalSpareTimeList()), Describe(resource->GetOriginalSpareTimeList()));
  EXPECT_EQ(Describe(copy.GetSpareTimeList()), Describe(resource->GetSpareTimeList()));
  EXPECT_EQ(copy.GetSpareTimeList().GetOwner(), &copy);
  EXPECT_TRUE(copy.GetProductionStartList().empty()) << "rebuilt after loading, never stored";
}

TEST_F(ResourceArchiveTest, ShortOrDamagedRecordsRaiseArchiveErrors) {
  const std::vector<uint8_t> bytes = Stored();
  // Cut inside the daily records, the start list, the spare-time lists and
  // the use-instruction set.
  for (size_t keep : {size_t{2}, size_t{10}, size_t{4 + 2 * 8 + 6}, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    zt::CArchive in(zt::CArchive::load, std::vector<uint8_t>(bytes.begin(), bytes.begin() + keep));
    CZTBResource copy(L"Copy");
    EXPECT_THROW(copy.SerializeExtra(in), zt::CArchiveException);
  }
  zt::CArchive negative(zt::CArchive::store);
  negative << int32_t{-1};
  zt::CArchive in(zt::CArchive::load, negative.TakeBytes());
  CZTBResource copy(L"Copy");
  try {
    copy.SerializeExtra(in);
    ADD_FAILURE() << "a negative count was taken";
  } catch (const zt::CArchiveException& e) {
    EXPECT_EQ(e.m_cause, zt::CArchiveException::badIndex);
  }
}

TEST_F(ResourceArchiveTest, NewerLayoutsReadNothingOrRepeatTheRecord) {
  ArchiveLoadContext* context = root->CreateArchiveVersionInfo(1);
  context->SetFileVersion(99, 0, 0, 0);
  context->newerLayouts[kZTBResource].version = context->fileVersion;
  {
    zt::CArchive in(zt::CArchive::load, Stored());
    CZTBResource copy(L"Copy");
    copy.SerializeExtra(in);
    EXPECT_TRUE(copy.GetDailyCalendars().IsEmpty());
    EXPECT_TRUE(copy.GetStartList().empty());
  }
  // Only the daily record's layout is newer: its numbers are not in the
  // stream and each record repeats the one before (none for the first).
  context->newerLayouts[kZTBResource].version = 0;
  context->newerLayouts[11].version = context->fileVersion;
  zt::CArchive store(zt::CArchive::store);
  store << int32_t{2} << int32_t{0};
  SpareTimeList empty;
  SerializeResourceSpareTimeList(empty, store);
  SerializeResourceSpareTimeList(empty, store);
  store << int32_t{0} << int32_t{0};
  zt::CArchive in(zt::CArchive::load, store.TakeBytes());
  CZTBResource copy(L"Copy");
  copy.SerializeExtra(in);
  ASSERT_EQ(copy.GetDailyCalendars().GetCount(), 2u);
  EXPECT_EQ(copy.GetDailyCalendars().GetAt(1)->GetCalendar(), nullptr);
  EXPECT_EQ(copy.GetDailyCalendars().GetAt(1)->GetDayStart(), INT_MAX);
  root->DeleteArchiveVersionInfo();
}

}  // namespace

namespace {

// Reading a project file ends with the time settings evaluated and the
// resources' daily calendars and spare times built over that period.
class ProjectReadTest : public CalendarFixture {
 protected:
  void RegisterClasses() {
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {{kZTBResource, L"Resource"},
                                                          {kZTBShift, L"Shift"},
                                                          {kZTBCalendar, L"Calendar"},
                                                          {kZTBHoliday, L"Holiday"},
                                                          {231, L"OCalendar"},
                                                          {kZTOMessage, L"Message"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    RegisterCalendarPropertyDefs(root);
    RegisterTableID();
  }

  // The tables are found by their kind, which the built-in definitions do
  // not describe.
  void RegisterTableID() {
    root->SetUnicodeStrings(true);
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"TableID", kTableID, kValueTypeInt4, false, false);
  }

  zt::FixedClock clock{Day(2027, 1, 4) + 12 * 3600, 0};
  zt::ScopedClock scopedClock{clock};
};

TEST_F(ProjectReadTest, SpareTimesAreBuiltOverTheEvaluatedPeriod) {
  RegisterTableID();
  MakeShift(L"Day", L"8:00-12:00");
  CZTBCalendar* entry = MakeEntry(L"E", L"*", DBL_MAX, {L"Day"});
  CZTBResource* resource = MakeResource(L"R");
  entry->AddResource(resource);
  for (CZTObject* object : {static_cast<CZTObject*>(entry), static_cast<CZTObject*>(resource)}) {
    object->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(object);
  }
  zt::CArchive store(zt::CArchive::store);
  ASSERT_TRUE(root->SerializeDocument(store, kArchiveMode_ProjectFile));

  DestroyRootObject();
  root = CreateRootObject();
  root->CreateBuiltInDefinitions();
  RegisterClasses();
  zt::CArchive in(zt::CArchive::load, store.TakeBytes());
  ASSERT_TRUE(root->SerializeDocument(in, kArchiveMode_ProjectFile));
  project = CZTBProject::From(root->GetActiveProject());
  ASSERT_NE(project, nullptr);

  const UTime basis = Day(2027, 1, 4);
  EXPECT_EQ(project->GetSchedulingStartTime(), basis);
  EXPECT_EQ(project->GetDisplayEndTime(), basis + 33 * 86400);
  CZTObject* resources = project->FindTableContainer(108);
  ASSERT_NE(resources, nullptr);
  CZTBResource* read = ToResource(resources->FindChild(L"R", false));
  ASSERT_NE(read, nullptr);
  const auto& records = read->GetDailyCalendars();
  ASSERT_FALSE(records.IsEmpty());
  EXPECT_EQ(records.GetAt(0)->GetDayStart(), basis - 5 * 86400);
  EXPECT_NE(records.GetAt(0)->GetCalendar(), nullptr);
  // The first working interval after the basis: 8:00 to 12:00 of that day.
  bool found = false;
  for (const auto& block : read->GetOriginalSpareTimeList().Blocks())
    for (const SpareTimeInterval& iv : block->intervals)
      if (iv.start == basis + 8 * 3600 && iv.end == basis + 12 * 3600 && !block->IsGuard()) found = true;
  EXPECT_TRUE(found) << Describe(read->GetOriginalSpareTimeList());
}

}  // namespace
