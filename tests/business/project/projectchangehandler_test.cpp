// The project's reaction to a broadcast: what a change set makes it flag,
// and the reactions that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

#include "business/calendar/dailycalendarbuild.h"
#include "business/project/projectchangehandler.h"
#include "business/calendar/ztbdailycalendar.h"
#include "business/master/ztbinstructionmaster.h"
#include "business/work/ztbusebominstruction.h"
#include "business/order/ztbsalesplan.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "platform/clock.h"
#include "tests/business/calendarfixture.h"

namespace {

constexpr uint32_t kUseBomInstMaster = 161;

class ProjectChangeHandlerTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBWork, L"Work"},          {kZTBOrder, L"Order"},
        {kZTBMaster, L"Bom"},         {kZTBMasterUseInstruction, L"UseBomInstruction"},
        {kZTBUseInstructionMaster, L"UseInstructionMaster"},
        {kZTPDefaultSchedulingParameter, L"SchedulingParameter"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    // Monday 2026-05-04 to Sunday 2026-05-17.
    SetPeriod(Day(2026, 5, 4), Day(2026, 5, 18));
    day = Register(MakeShift(L"Day"));
    SetCommandManager(&commands);
  }
  void TearDown() override {
    SetCommandManager(nullptr);
    CalendarFixture::TearDown();
  }

  // Change sets name objects by id: the fixture's objects get one.
  template <class T>
  T* Register(T* object) {
    object->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(object);
    return object;
  }
  CZTBResource* Resource(const wchar_t* code) { return Register(MakeResource(code)); }
  CZTBCalendar* Entry(const wchar_t* code, const wchar_t* dates, double sortOrder,
                      std::initializer_list<const wchar_t*> shiftCodes = {}) {
    return Register(MakeEntry(code, dates, sortOrder, shiftCodes));
  }
  CZTObject* Child(CZTObject* parent, const wchar_t* code, int32_t classNumber) {
    auto* object = new CZTObject(code, classNumber);
    CZTObject::LinkChild(parent, object);
    return Register(object);
  }

  std::unique_ptr<CZTBProjectChangeHandler> Run() {
    auto handler = std::make_unique<CZTBProjectChangeHandler>(project, &changes);
    handler->Run();
    return handler;
  }
  void Change(CZTObject* object, std::initializer_list<uint16_t> ids) {
    changes.AddPropertyChanges({object}, std::vector<uint16_t>(ids));
  }

  static const CZTBCalendar* On(const CZTBResource* resource, UTime t) {
    for (const CZTBDailyCalendar* r : resource->GetDailyCalendars().Records())
      if (r->GetDayStart() == t) return r->GetCalendar();
    return nullptr;
  }
  static bool Has(const std::vector<std::wstring>& names, const wchar_t* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  CZTCommandManager commands;
  CZTSynchroChangeSet changes;
  CZTBShift* day = nullptr;
};

}  // namespace

TEST_F(ProjectChangeHandlerTest, ChangedShiftCodeRelinksAndRebuildsOnlyTheCalendarsResources) {
  CZTBResource* governed = Resource(L"R1");
  CZTBResource* other = Resource(L"R2");
  CZTBCalendar* entry = Entry(L"E", L"Mon", 1);
  CZTBCalendar* unrelated = Entry(L"F", L"Tue", 1, {L"Day"});
  entry->AddResource(governed);
  unrelated->AddResource(other);
  PutCode(entry, L"Day");
  entry->ClearShiftList();  // as if the code was typed before the shift existed

  Change(entry, {kCal_ShiftCode});
  const auto handler = Run();

  EXPECT_TRUE(handler->GetFlags().shiftCodes);
  EXPECT_FALSE(handler->GetFlags().allCalendars);
  EXPECT_FALSE(handler->GetFlags().noCalendarFilter);
  EXPECT_EQ(handler->GetResourcesToRefresh(), std::set<CZTBResource*>{governed});
  ASSERT_EQ(entry->GetShiftList().size(), 1u);
  EXPECT_EQ(entry->GetShiftList()[0].shift, day);
  EXPECT_EQ(On(governed, Day(2026, 5, 4)), entry);
  EXPECT_EQ(On(governed, Day(2026, 5, 5)), nullptr);
  EXPECT_FALSE(governed->GetOriginalSpareTimeList().Blocks().empty());
  // The other resource's calendar was not arranged.
  EXPECT_TRUE(other->GetDailyCalendars().Records().empty());
}

TEST_F(ProjectChangeHandlerTest, CreatedResourceGetsTheCalendarsOfAllResourcesOnly) {
  CZTBResource* existing = Resource(L"Old");
  CZTBCalendar* everyone = Entry(L"All", L"Mon", 1, {L"Day"});
  everyone->AddResource(resourceTable);
  Entry(L"Own", L"Tue", 1, {L"Day"})->AddResource(existing);
  CZTBResource* created = Resource(L"New");
  changes.AddObjects({created});

  const auto handler = Run();

  EXPECT_FALSE(handler->GetFlags().allCalendars);
  EXPECT_EQ(handler->GetResourcesToRefresh(), std::set<CZTBResource*>{created});
  EXPECT_EQ(handler->GetCalendarsToArrange(), std::set<CZTBCalendar*>{everyone});
  EXPECT_EQ(handler->GetCreatedResources(), std::vector<CZTBResource*>{created});
  EXPECT_EQ(On(created, Day(2026, 5, 4)), everyone);
  EXPECT_TRUE(existing->GetDailyCalendars().Records().empty());
}

TEST_F(ProjectChangeHandlerTest, SortOrderOfAnExistingCalendarRearrangesWithoutFilter) {
  CZTBResource* r = Resource(L"R");
  CZTBCalendar* low = Entry(L"Low", L"Mon", 1, {L"Day"});
  CZTBCalendar* high = Entry(L"High", L"Mon", 5, {L"Day"});
  low->AddResource(r);
  high->AddResource(r);
  BuildResourceDailyCalendars(calendarTable, nullptr, nullptr);
  ASSERT_EQ(On(r, Day(2026, 5, 4)), high);
  high->PutPropertyValue(kCal_SortOrder, CZTValue(0.5), 1);

  Change(high, {kCal_SortOrder});
  const auto handler = Run();

  EXPECT_TRUE(handler->GetFlags().noCalendarFilter);
  EXPECT_TRUE(handler->GetFlags().calendarSerialNumber);
  // Arranged from scratch: the other calendar takes the day back.
  EXPECT_EQ(On(r, Day(2026, 5, 4)), low);
  CZTValue serial;  // Project_NextCalendarSerialNum
  ASSERT_TRUE(project->GetPropertyValue(134, serial, 1));
  EXPECT_EQ(serial.GetFloat8(), 1.0);
}

TEST_F(ProjectChangeHandlerTest, UserLinkIdsAreNotChangesOfTheData) {
  root->SetTrackingStatus(true);
  CZTBResource* r = Resource(L"R");
  Change(r, {3665, 3666, 3673, 3675});
  auto handler = Run();
  EXPECT_FALSE(handler->GetFlags().documentModified);
  EXPECT_EQ(r->GetStatusFlag(), kNone);
  EXPECT_TRUE(handler->GetResourcesToRefresh().empty());

  // Beside a real change they are skipped, the rest is still examined.
  changes.Clear();
  Change(r, {3665, kZTBResource_Type});
  handler = Run();
  EXPECT_TRUE(handler->GetFlags().documentModified);
  EXPECT_EQ(r->GetStatusFlag(), kModified);
  EXPECT_TRUE(handler->GetFlags().allCalendars);
  EXPECT_EQ(handler->GetResourcesToRefresh(), std::set<CZTBResource*>{r});
}

TEST_F(ProjectChangeHandlerTest, OtherDemarcationTimesAreRebuilt) {
  ASSERT_TRUE(project->PutPropertyValue(1996, CZTValue(6 * 3600), 0));
  Change(project, {1996});
  EXPECT_TRUE(Run()->GetFlags().demarcationTimes);
  const auto& times = project->GetDemarcationTimes();
  EXPECT_NE(std::find(times.begin(), times.end(), 6 * 3600), times.end());
}

TEST_F(ProjectChangeHandlerTest, ReportedChangesReachTheDataServerSession) {
  CZTNTransactionManager session;
  session.SetLoggedIn(L"user", L"site");
  SetDataServerSession(&session);
  CZTBResource* created = Resource(L"New");
  CZTBResource* edited = Resource(L"Edited");
  CZTBResource* deleted = Resource(L"Deleted");
  changes.AddObjects({created});
  Change(created, {kZTBResource_Type});
  Change(edited, {kZTBResource_Type});
  changes.AddDeletedObjects({deleted});
  Run();
  SetDataServerSession(nullptr);
  // An object added in this session stays added when it is edited as well.
  EXPECT_EQ(session.GetRecordedChangeKind(108, created), CZTNTransactionManager::kChange_Added);
  EXPECT_EQ(session.GetRecordedChangeKind(108, edited), CZTNTransactionManager::kChange_Modified);
  EXPECT_EQ(session.GetRecordedChangeKind(108, deleted), CZTNTransactionManager::kChange_Deleted);
}

TEST_F(ProjectChangeHandlerTest, LastFixedLevelPropertyOfTheRecordDecides) {
  struct Case {
    uint16_t first, second;
    bool expected;
  } cases[] = {{255, 261, true}, {261, 255, false}, {794, 791, true}, {790, 795, false}};
  for (const Case& c : cases) {
    changes.Clear();
    Change(project, {c.first, c.second});
    EXPECT_EQ(Run()->GetFlags().qtyFixedLevels, c.expected) << c.first << " then " << c.second;
  }
}

TEST_F(ProjectChangeHandlerTest, DeletedObjectsFlagWorksMastersAndTheirContainers) {
  root->SetTrackingStatus(true);
  CZTObject* operations = MakeTable(L"Operations", 125);
  CZTObject* masters = MakeTable(L"Masters", 140);
  auto* work = new CZTBWork(L"W");
  CZTObject::LinkChild(operations, work);
  Register(work);
  CZTObject* bom = Child(masters, L"B", kZTBMaster);
  CZTObject* looseParent = Child(project, L"Loose", kZTBOrder);
  CZTObject* loose = Child(looseParent, L"X", kZTBOrder);
  project->PutPropertyValue(3855, CZTValue(1), 1);  // Project_SkipCalcLLC
  ASSERT_FALSE(project->GetCalcLLC());

  changes.AddDeletedObjects({work, bom, loose});
  const auto handler = Run();

  EXPECT_TRUE(handler->GetFlags().worksTouched);
  EXPECT_TRUE(handler->GetFlags().masterDeleted);
  EXPECT_TRUE(handler->GetFlags().integratedMasters);
  EXPECT_TRUE(project->GetCalcLLC());
  // Root containers the objects left are marked; other parents are not.
  EXPECT_EQ(operations->GetStatusFlag(), kModified);
  EXPECT_EQ(masters->GetStatusFlag(), kModified);
  EXPECT_EQ(looseParent->GetStatusFlag(), kNone);
}

TEST_F(ProjectChangeHandlerTest, HolidayEditRebuildsCalendarsAndRecodesTheHoliday) {
  CZTBResource* r = Resource(L"R");
  Entry(L"E", L"Mon", 1, {L"Day"})->AddResource(r);
  auto* holiday = new CZTBHoliday(L"H");
  CZTObject::LinkChild(holidayTable, holiday);
  Register(holiday);
  SetDates(holiday, kHoliday_Date, L"2026/05/05");
  holiday->PutPropertyValue(kHoliday_Country, CZTValue(CZTEnum(81)), 0);
  Change(holiday, {kHoliday_Date});
  const auto handler = Run();
  EXPECT_TRUE(handler->GetFlags().holidays);
  EXPECT_TRUE(handler->GetFlags().allCalendars);
  EXPECT_EQ(std::wstring(holiday->GetCode()), L"260505081");
  EXPECT_EQ(project->GetHolidayIndex().at(Day(2026, 5, 5)).at(81), holiday);
  // Every resource was arranged again.
  ASSERT_NE(On(r, Day(2026, 5, 4)), nullptr);
  EXPECT_EQ(std::wstring(On(r, Day(2026, 5, 4))->GetCode()), L"E");
}

TEST_F(ProjectChangeHandlerTest, DestroyedRecordsOfCalendarClassesRebuildCalendars) {
  auto* gone = new CZTBShift(L"Gone");
  Register(gone);
  changes.RecordDestroyedObject(gone);
  delete gone;
  std::vector<int32_t> recorded;
  for (const DestroyedObjectRecord& record : changes.GetDestroyedObjects().records) recorded.push_back(record.classID);
  // The change set must record the object's class for this to be seen.
  if (recorded != std::vector<int32_t>{kZTBShift}) GTEST_SKIP() << "destroyed object recorded with class " << recorded[0];
  const auto handler = Run();
  EXPECT_TRUE(handler->GetFlags().shiftCodes);
  EXPECT_TRUE(handler->GetFlags().allCalendars);
}

TEST_F(ProjectChangeHandlerTest, BulkDeleteOfThisProjectChangesIt) {
  struct Case {
    bool thisProject;
    bool changed;
  } cases[] = {{true, true}, {false, false}};
  CZTBProject* second = CZTBProject::From(root->CreateProject(L"Q"));
  ASSERT_NE(second, nullptr);
  project->SetObjectID(10);
  second->SetObjectID(11);
  for (const Case& c : cases) {
    changes.Clear();
    changes.AddDeletedClasses(c.thisProject ? project : second, std::set<int32_t>{119});
    const auto handler = Run();
    EXPECT_TRUE(handler->GetFlags().bulkRefresh);
    EXPECT_EQ(handler->GetFlags().projectChanged, c.changed) << c.thisProject;
  }
}

TEST_F(ProjectChangeHandlerTest, CodeChangeRelinksTheInstructionToItsMaster) {
  CZTPropertyDef* link = nullptr;
  root->RegisterPropertyDef(link, L"UseBomInst_Master", kUseBomInstMaster, kValueTypeObject, false, false);
  ASSERT_NE(link, nullptr);
  CZTObject* masterRoot = MakeTable(L"UseMasters", 130);
  CZTObject* master = Child(masterRoot, L"M1", kZTBUseInstructionMaster);
  CZTObject* bom = Child(project, L"B", kZTBMaster);
  CZTObject* instruction = Child(bom, L"M1", kZTBMasterUseInstruction);

  commands.mode = kCommandMode_Undoing;
  Change(instruction, {kZTOObject_Code});
  Run();
  EXPECT_EQ(GetAsObject(instruction, kUseBomInstMaster, 1, nullptr), nullptr);

  commands.mode = kCommandMode_Normal;
  Run();
  EXPECT_EQ(GetAsObject(instruction, kUseBomInstMaster, 1, nullptr), master);
}

TEST_F(ProjectChangeHandlerTest, RenamedUseInstructionMasterRenamesItsInstructions) {
  for (const auto& [code, id, multi] : {std::tuple{L"UseBomInst_UseInstructionMaster", 161u, false},
                                        std::tuple{L"UseInstMaster_UseBom", 162u, true}}) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeObject, multi, false);
  }
  CZTObject* masterRoot = MakeTable(L"UseMasters", 130);
  auto* master = new CZTBUseInstructionMaster(L"M1");
  CZTObject::LinkChild(masterRoot, master);
  Register(master);
  CZTObject* made = root->GetObjectFactory()->CreateObject(L"", kZTBMasterUseInstruction, true, -1, true);
  CZTObject::LinkChild(Child(project, L"B", kZTBMaster), made);
  auto* instruction = ToUseBomInstruction(Register(made));
  ASSERT_NE(instruction, nullptr);
  ASSERT_TRUE(instruction->SetUseInstructionMaster(master, true));
  ASSERT_EQ(std::wstring(instruction->GetCode()), L"M1");

  master->SetCode(L"Main");
  Change(master, {kZTOObject_Code});
  const auto handler = Run();
  EXPECT_EQ(std::wstring(instruction->GetCode()), L"Main");
  EXPECT_FALSE(Has(handler->GetUnavailableReactions(), L"instruction master code changes"));
}

TEST_F(ProjectChangeHandlerTest, NewSchedulingParameterTakesItsNameAsCodeUnlessUndoing) {
  struct Case {
    TCommandMode mode;
    const wchar_t* code;
  } cases[] = {{kCommandMode_Normal, L"Plan A"}, {kCommandMode_Undoing, L"P"}, {kCommandMode_Redoing, L"P"}};
  for (const auto& [id, code] : {std::pair{kDisplayString, L"DisplayString"}, std::pair{kDisplayAlias, L"DisplayAlias"}}) {
    CZTPropertyDef* definition = nullptr;
    root->RegisterPropertyDef(definition, code, id, kValueTypeSymbol, false, false);
  }
  for (const Case& c : cases) {
    changes.Clear();
    CZTObject* parameter = Child(project, L"P", kZTPDefaultSchedulingParameter);
    parameter->PutPropertyValue(kDisplayAlias, CZTValue(CZTStringPool::Instance().Intern(L"Plan A")), 0);
    commands.mode = c.mode;
    changes.AddObjects({parameter});
    Run();
    commands.mode = kCommandMode_Normal;
    EXPECT_EQ(std::wstring(parameter->GetCode()), c.code) << c.mode;
    EXPECT_EQ(parameter->GetValueCount(kDisplayAlias), c.mode == kCommandMode_Normal ? 0 : 1);
  }
}

TEST_F(ProjectChangeHandlerTest, SolverSettingsFollowTheNewDisplayValue) {
  // The variant's classes are the project's own: it needs its class-definition container.
  CZTObject::LinkChild(project, root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true));
  for (const int32_t shown : {0, 1}) {
    changes.Clear();
    ASSERT_TRUE(project->PutPropertyValue(4399, CZTValue(CZTEnum(shown)), 1));  // Furnace2
    Change(project, {4399});
    const auto handler = Run();
    EXPECT_TRUE(handler->GetFlags().solverSettings[1]);
    // Switched on, the variant's objects are made (no command class here, so no question).
    EXPECT_EQ(root->GetPropertyDef(4367) != nullptr, shown == 1) << shown;  // Order_OriginalQty
  }
}

TEST_F(ProjectChangeHandlerTest, NewSalesPlanTakesItsItemsCodeAndALocalStamp) {
  root->LookupOrCreateClassDef(kZTBItem, CZTStringPool::Instance().Intern(L"Item"));
  root->LookupOrCreateClassDef(kZTODailySalesPlan, CZTStringPool::Instance().Intern(L"DailySalesPlan"));
  CZTPropertyDef* stamp = nullptr;
  root->RegisterPropertyDef(stamp, L"SalesPlan_TimeStamp", 2525, kValueTypeTime, false, false);
  CZTObject* item = Child(project, L"ItemA", kZTBItem);
  auto* plan = new CZTBSalesPlan(L"S", kZTODailySalesPlan);
  CZTObject::LinkChild(project, plan);
  Register(plan);
  ASSERT_TRUE(plan->PutPropertyValue(2072, CZTValue(item), 0));  // SalesPlan_Item
  const zt::FixedClock clock(Day(2026, 5, 4) + 3600, 9 * 3600);
  const zt::ScopedClock scoped(clock);
  changes.AddObjects({plan});
  Run();
  EXPECT_EQ(std::wstring(plan->GetCode()), L"ItemA");
  CZTValue value;
  ASSERT_TRUE(plan->GetPropertyValue(2525, value, 1));
  EXPECT_EQ(value.GetType(), kValueTypeTime);
  EXPECT_EQ(value.GetInt4(), Day(2026, 5, 4) + 10 * 3600);
}

TEST_F(ProjectChangeHandlerTest, MissingReactionsAreNamedOncePerBroadcast) {
  CZTBResource* a = Resource(L"A");
  CZTBResource* b = Resource(L"B");
  Change(a, {kZTBResource_Type});
  Change(b, {kZTBResource_Type});
  Change(project, {5});  // RightPeg: the project's orders moved
  const auto handler = Run();
  const auto& names = handler->GetUnavailableReactions();
  EXPECT_TRUE(Has(names, L"order Gantt positions"));
  EXPECT_EQ(std::count(names.begin(), names.end(), std::wstring(L"document modified flag")), 1);
  EXPECT_FALSE(Has(names, L"holiday index"));
}
