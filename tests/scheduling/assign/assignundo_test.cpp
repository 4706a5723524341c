// Undo records of operation assignment: what they keep, when they refuse,
// what they record and report, and how the history handles them.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "business/project/custominfo.h"
#include "business/project/propertycache.h"
#include "business/work/ztbinstruction.h"
#include "business/order/ztborder.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "scheduling/assign/cmd_assignoper.h"
#include "core/objmodel/undo/propertysnapshot.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/root/ztusynchro.h"
#include "gui/frame/ztggridview.h"
#include "gui/props/ztggridviewprops.h"
#include "platform/gridcommand.h"
#include "scheduling/assign/assignroutines.h"
#include "tests/core/objmodel/editrightsfixture.h"
#include "tests/support/recordingui.h"

namespace {

constexpr UTime kDay = 1798761600;  // 2027-01-01 00:00
constexpr UTime H(int hours) { return kDay + hours * 3600; }

// Values of one property, read as integers.
std::vector<int32_t> Ints(CZTObject* object, uint32_t id) {
  std::vector<CZTValue> values;
  object->GetPropertyValues(id, values);
  std::vector<int32_t> out;
  for (const CZTValue& v : values) out.push_back(v.GetInt4());
  return out;
}

class AssignUndo : public EditRightsFixture {
 protected:
  void SetUp() override {
    EditRightsFixture::SetUp();
    const struct {
      const wchar_t* code;
      uint32_t id;
      TValueType type;
    } defs[] = {{L"OrderType", kZTBOrder_OrderType, kValueTypeEnum},
                {L"ResFixedFlag", kZTBWork_ResFixedFlag, kValueTypeEnum},
                {L"TimeFixedFlag", kZTBOperation_TimeFixedFlag, kValueTypeInt4},
                {L"UseInst_ResFixed", kZTBUseInstruction_ResFixed, kValueTypeInt4},
                {L"UseInst_TimeFixedFlag", kZTBUseInstruction_TimeFixedFlag, kValueTypeInt4},
                {L"USetupTime", kZTBOperation_USetupTime, kValueTypeTimeSpan},
                {L"UProductionTime", kZTBOperation_UProductionTime, kValueTypeTimeSpan},
                {L"UTeardownTime", kZTBOperation_UTeardownTime, kValueTypeTimeSpan},
                {L"Operation_Group", kZTBOperation_Group, kValueTypeObject}};
    for (const auto& d : defs) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, d.code, d.id, d.type, false, false);
      ASSERT_NE(def, nullptr);
    }
    SetEditRightChecksEnabled(false);
    SetCommandManager(&manager);
    SetSynchroBatch(&batch);
  }
  void TearDown() override {
    SetSynchroBatch(nullptr);
    manager.Clear();
    SetCommandManager(nullptr);
    EditRightsFixture::TearDown();
  }

  template <typename T>
  T* Register(T* object) {
    object->SetObjectID(project->NewObjectID());
    root->RegisterObjectID(object);
    return object;
  }
  CZTBOrder* MakeOrder(int32_t type) {
    auto* order = Register(new CZTBOrder(L"O"));
    CZTObject::LinkChild(project, order);
    order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(type)), 0);
    return order;
  }
  CZTBWork* MakeWork(const wchar_t* code, int32_t type, CZTObject* parent) {
    auto* work = Register(new CZTBWork(code));
    work->SetWorkType(type);
    CZTObject::LinkChild(parent, work);
    return work;
  }
  CZTBResource* MakeResource(const wchar_t* code) {
    auto* resource = Register(new CZTBResource(code));
    CZTObject::LinkChild(project, resource);
    return resource;
  }
  CZTBUseInstruction* AddUse(CZTBWork* task, const wchar_t* code, CZTBResource* resource, UTime start, UTime end) {
    auto* use = Register(new CZTBUseInstruction(code));
    task->AddUseInstruction(use);
    use->SetSpans({start, end}, {});
    if (resource != nullptr) use->SetResource(resource);
    return use;
  }

  // Order O (type) > operation W > setup task S (U1 on R1, 9-10) and
  // production task P (U2 on R1 10-12 from master use instruction mu, U3 on
  // R2 10-11); all assigned; P and U2 carry fix flags.
  void BuildOperation(int32_t orderType = 1) {
    order = MakeOrder(orderType);
    r1 = MakeResource(L"R1");
    r2 = MakeResource(L"R2");
    // Use instructions take their code from their master use instruction.
    mu = Register(new CZTObject(L"U2", kZTBMasterUseInstruction));
    CZTObject::LinkChild(project, mu);
    w = MakeWork(L"W", kWorkTypeOperation, order);
    s = MakeWork(L"S", kWorkTypeSetupTask, w);
    p = MakeWork(L"P", kWorkTypeProductionTask, w);
    u1 = AddUse(s, L"U1", r1, H(9), H(10));
    u2 = AddUse(p, L"U2", r1, H(10), H(12));
    u2->SetMasterUseInstruction(mu, false);
    u3 = AddUse(p, L"U3", r2, H(10), H(11));
    p->PutPropertyValue(kZTBWork_ResFixedFlag, CZTValue(CZTEnum(1)), 0);
    p->PutPropertyValue(kZTBOperation_TimeFixedFlag, CZTValue(1), 0);
    u2->PutPropertyValue(kZTBUseInstruction_ResFixed, CZTValue(1), 0);
    for (CZTBWork* work : {w, s, p}) work->SetAssignedState(kIsAssignedAssigned);
  }

  CZTSynchroChangeSet* ChangeSet() { return batch.GetActiveChangeSet(); }

 public:
  CZTCommandManager manager;
  CZTSynchroBatch batch;
  CZTBOrder* order = nullptr;
  CZTBResource* r1 = nullptr;
  CZTBResource* r2 = nullptr;
  CZTObject* mu = nullptr;
  CZTBWork* w = nullptr;
  CZTBWork* s = nullptr;
  CZTBWork* p = nullptr;
  CZTBUseInstruction* u1 = nullptr;
  CZTBUseInstruction* u2 = nullptr;
  CZTBUseInstruction* u3 = nullptr;
};

uint32_t Id(const CZTObject* object) { return static_cast<uint32_t>(object->GetObjectID()); }

TEST_F(AssignUndo, AssignRecordKeepsTheOperationAsItIs) {
  BuildOperation();
  CZTCmd_AssignOper command(w);
  EXPECT_EQ(command.GetOperationID(), Id(w));
  EXPECT_EQ(command.GetSelectorMasterID(), 0u);
  EXPECT_EQ(command.GetStartTime(), H(10));  // production tasks only
  EXPECT_EQ(command.GetSetupTime(), 3600);
  EXPECT_EQ(command.GetProductionTime(), 7200);
  EXPECT_EQ(command.GetTeardownTime(), INT_MAX);
  EXPECT_EQ(command.GetGroupSetupTime(), 0);
  EXPECT_EQ(command.GetGroupTeardownTime(), 0);
  EXPECT_FALSE(command.skipRights);

  const auto& map = command.GetResourceMap();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(L"U1").resourceID, Id(r1));
  EXPECT_EQ(map.at(L"U1").masterUseInstructionID, 0u);
  EXPECT_EQ(map.at(L"U2").resourceID, Id(r1));
  EXPECT_EQ(map.at(L"U2").masterUseInstructionID, Id(mu));
  EXPECT_EQ(map.at(L"U3").resourceID, Id(r2));

  const auto& tasks = command.GetTaskSnapshots();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].taskID, Id(s));
  EXPECT_STREQ(tasks[0].taskCode, L"S");
  EXPECT_EQ(tasks[1].taskID, Id(p));
  EXPECT_EQ(tasks[1].taskFixes.GetObjectID(), p->GetObjectID());
  EXPECT_EQ(tasks[1].taskFixes.GetValues().at(kZTBWork_ResFixedFlag).size(), 1u);
  EXPECT_EQ(tasks[1].taskFixes.GetValues().at(kZTBOperation_TimeFixedFlag).size(), 1u);
  ASSERT_EQ(tasks[1].useInstructions.size(), 2u);
  EXPECT_EQ(tasks[1].useInstructions.at(L"U2").first, Id(u2));
  EXPECT_EQ(tasks[1].useInstructions.at(L"U2").second.GetValues().at(kZTBUseInstruction_ResFixed).size(), 1u);
}

TEST_F(AssignUndo, AssignRecordTakesTheGroupTimesFromTheGroupTasks) {
  BuildOperation();
  CZTBWork* group = MakeWork(L"G", kWorkTypeOperationGroup, order);
  CZTBWork* groupSetup = MakeWork(L"GS", kWorkTypeSetupTask, group);
  AddUse(groupSetup, L"GU", r1, H(8), H(8) + 1800);
  w->PutPropertyValue(kZTBOperation_Group, CZTValue(group), 0);
  CZTCmd_AssignOper command(w);
  EXPECT_EQ(command.GetGroupSetupTime(), 1800);
  EXPECT_EQ(command.GetGroupTeardownTime(), 0);  // the group has no teardown task
}

// On a resource that constrains by quantity, the planned duration is the
// factor-weighted use, not the instruction's total use time.
TEST_F(AssignUndo, PlannedTimeOnAQuantityResourceIsTheWeightedUse) {
  BuildOperation();
  u2->SetSpans({H(10), H(10) + 100, H(11), H(11) + 101}, {1.5, 0.5});
  EXPECT_EQ(CZTCmd_AssignOper(w).GetProductionTime(), u2->GetTotalUseTime());
  r1->SetResQtyConstraintMethod(2);
  EXPECT_EQ(CZTCmd_AssignOper(w).GetProductionTime(), 201);  // 150 + 50.5, halves away from zero
}

TEST_F(AssignUndo, AssignRefusesWithoutChangingAnything) {
  BuildOperation();
  struct Case {
    const char* name;
    // Breaks the situation after the record was taken; undone by restore.
    void (*breakIt)(AssignUndo&);
    void (*restore)(AssignUndo&);
  } cases[] = {
      {"operation gone", [](AssignUndo& f) { f.root->UnregisterObjectID(f.w); },
       [](AssignUndo& f) { f.root->RegisterObjectID(f.w); }},
      {"already assigned", [](AssignUndo&) {}, [](AssignUndo&) {}},
      {"edit right refused",
       [](AssignUndo& f) {
         f.w->SetAssignedState(kIsAssignedUnassigned);
         SetEditRightChecksEnabled(true);
       },
       [](AssignUndo& f) {
         SetEditRightChecksEnabled(false);
         f.w->SetAssignedState(kIsAssignedAssigned);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CZTCmd_AssignOper command(w);
    c.breakIt(*this);
    manager.BeginTransaction();
    EXPECT_FALSE(command.Execute(nullptr));
    EXPECT_TRUE(manager.GetCurrentTransaction()->IsEmpty());
    manager.EndTransaction();
    EXPECT_EQ(Ints(p, kZTBWork_ResFixedFlag), std::vector<int32_t>{1});
    c.restore(*this);
  }

  // Not a work: the id now names another kind of object.
  CZTCmd_AssignOper onWork(w);
  root->UnregisterObjectID(w);
  auto* other = new CZTObject(L"X", kZTBResource);
  other->SetObjectID(w->GetObjectID());
  root->RegisterObjectID(other);
  EXPECT_FALSE(onWork.Execute(nullptr));
  root->UnregisterObjectID(other);
  delete other;
  root->RegisterObjectID(w);

  // No order above the operation.
  CZTBWork* orphan = MakeWork(L"N", kWorkTypeOperation, project);
  AddUse(MakeWork(L"NP", kWorkTypeProductionTask, orphan), L"NU", r1, H(10), H(11));
  CZTCmd_AssignOper noOrder(orphan);
  EXPECT_EQ(noOrder.GetStartTime(), H(10));
  EXPECT_FALSE(noOrder.Execute(nullptr));

  // No production use: no start time to assign at.
  CZTBWork* bare = MakeWork(L"B", kWorkTypeOperation, order);
  CZTCmd_AssignOper noStart(bare);
  EXPECT_EQ(noStart.GetStartTime(), INT_MAX);
  EXPECT_FALSE(noStart.Execute(nullptr));
}

TEST_F(AssignUndo, AFailingAssignRecordRollsTheUndoBack) {
  BuildOperation();
  manager.AddCommand(new CZTCmd_AssignOper(w));  // w is still assigned: refused on undo
  ASSERT_EQ(manager.GetUndoList().size(), 1u);
  manager.Undo();
  EXPECT_TRUE(manager.GetUndoList().empty());
  EXPECT_TRUE(manager.GetRedoList().empty());
  EXPECT_EQ(manager.mode, kCommandMode_Normal);
  EXPECT_TRUE(w->IsAssigned());
}

TEST_F(AssignUndo, OperationGroupsSucceedWithoutEffect) {
  BuildOperation();
  CZTBWork* group = MakeWork(L"G", kWorkTypeOperationGroup, order);
  CZTCmd_AssignOper assign(group);
  CZTCmd_UnassignOper unassign(group);
  group->SetAssignedState(kIsAssignedAssigned);
  manager.BeginTransaction();
  EXPECT_TRUE(assign.Execute(nullptr));
  EXPECT_TRUE(unassign.Execute(nullptr));
  EXPECT_TRUE(manager.GetCurrentTransaction()->IsEmpty());
  manager.EndTransaction();
  EXPECT_TRUE(group->IsAssigned());
}

TEST_F(AssignUndo, UnassigningAnUnassignedOperationRecordsNothing) {
  BuildOperation();
  for (CZTBWork* work : {w, s, p}) work->SetAssignedState(kIsAssignedUnassigned);
  CZTCmd_UnassignOper command(w);
  manager.BeginTransaction();
  EXPECT_TRUE(command.Execute(nullptr));
  EXPECT_TRUE(manager.GetCurrentTransaction()->IsEmpty());
  manager.EndTransaction();
  EXPECT_TRUE(command.GetOperationIDs().empty());
}

TEST_F(AssignUndo, UnassignRecordsTheFormerAssignmentAndReportsTheTree) {
  BuildOperation();
  CZTCmd_UnassignOper command(w);
  command.skipRights = true;
  ChangeSet()->Clear();
  manager.BeginTransaction();
  ASSERT_TRUE(command.Execute(nullptr));
  CZTCmd_Transaction* transaction = manager.GetCurrentTransaction();
  ASSERT_EQ(transaction->GetSize(), 1u);
  auto* inverse = dynamic_cast<CZTCmd_AssignOper*>(transaction->GetAt(0));
  ASSERT_NE(inverse, nullptr);
  EXPECT_EQ(inverse->GetOperationID(), Id(w));
  EXPECT_EQ(inverse->GetStartTime(), H(10));
  EXPECT_EQ(inverse->GetResourceMap().size(), 3u);
  EXPECT_TRUE(inverse->skipRights);
  manager.EndTransaction();

  EXPECT_FALSE(w->IsAssigned());
  EXPECT_FALSE(p->IsAssigned());
  EXPECT_EQ(command.GetOperationIDs(), (std::vector<uint32_t>{Id(w), Id(s), Id(p)}));
  EXPECT_EQ(command.GetUseInstructionIDs(), (std::vector<uint32_t>{Id(u1), Id(u2), Id(u3)}));
  EXPECT_EQ(command.GetResources(), (std::vector<CZTObject*>{r1, r1, r2}));

  const std::vector<int32_t> operationProps{202, 1169, 1167, 1166, 1168, 1172, 1171, 1173, 502, 1153};
  const std::vector<int32_t> useProps{190, 191, 192, 193, 9};
  bool operationsReported = false;
  bool usesReported = false;
  bool resourcesReported = false;
  for (const PropertyChangeRecord* record : ChangeSet()->GetPropertyChanges()) {
    if (record->propertyIDs == operationProps) operationsReported = record->objectIDs.size() == 3;
    if (record->propertyIDs == useProps) usesReported = record->objectIDs.size() == 3;
    if (record->propertyIDs == std::vector<int32_t>{144}) resourcesReported = record->objectIDs.size() == 3;
  }
  EXPECT_TRUE(operationsReported);
  EXPECT_TRUE(usesReported);
  EXPECT_TRUE(resourcesReported);
}

TEST_F(AssignUndo, ASecondUnassignOfOneOperationKeepsOnlyTheFirstAssignRecord) {
  BuildOperation();
  manager.BeginTransaction();
  ASSERT_TRUE(CZTCmd_UnassignOper(w).Execute(nullptr));
  for (CZTBWork* work : {w, s, p}) work->SetAssignedState(kIsAssignedAssigned);
  ASSERT_TRUE(CZTCmd_UnassignOper(w).Execute(nullptr));
  EXPECT_EQ(manager.GetCurrentTransaction()->GetSize(), 1u);
  manager.EndTransaction();
}

// The engine behind the re-assignment is not in this build: undoing an
// unassignment throws inside the record, and the history rolls the step
// back, fix flags and user times included.
TEST_F(AssignUndo, AThrowingReassignmentRollsTheUndoBack) {
  auto ui = std::make_shared<RecordingUI>();
  auto previousUI = zt::SetUserInterface(ui);
  for (int32_t orderType : {0, 1, 3}) {
    SCOPED_TRACE(orderType);
    BuildOperation(orderType);
    manager.BeginTransaction();
    ASSERT_TRUE(CZTCmd_UnassignOper(w).Execute(nullptr));
    manager.EndTransaction();
    ASSERT_EQ(manager.GetUndoList().size(), 1u);
    ASSERT_FALSE(w->IsAssigned());

    const size_t shown = ui->boxes.size();
    manager.Undo();
    EXPECT_EQ(ui->boxes.size(), shown + 1);  // the engine's absence is told, not hidden
    EXPECT_TRUE(manager.GetUndoList().empty());
    EXPECT_TRUE(manager.GetRedoList().empty());
    EXPECT_FALSE(w->IsAssigned());
    EXPECT_EQ(Ints(p, kZTBWork_ResFixedFlag), std::vector<int32_t>{1});
    EXPECT_EQ(Ints(u2, kZTBUseInstruction_ResFixed), std::vector<int32_t>{1});
    EXPECT_EQ(w->GetValueCount(kZTBOperation_USetupTime), 0);
    EXPECT_EQ(w->GetValueCount(kZTBOperation_UProductionTime), 0);
    EXPECT_EQ(w->GetValueCount(kZTBOperation_UTeardownTime), 0);
  }
  zt::SetUserInterface(previousUI);
}

// Tasks and use instructions recreated with the old codes get their old ids
// back before the re-assignment runs, even when ids changed places.
TEST_F(AssignUndo, RecreatedTasksGetTheirIdsBack) {
  BuildOperation();
  CZTCmd_AssignOper command(w);
  for (CZTBWork* work : {w, s, p}) work->SetAssignedState(kIsAssignedUnassigned);
  const int32_t pID = p->GetObjectID(), u2ID = u2->GetObjectID(), u3ID = u3->GetObjectID();
  auto renumber = [&](CZTObject* object, int32_t id) {
    root->UnregisterObjectID(object);
    object->SetObjectID(id);
    root->RegisterObjectID(object);
  };
  renumber(p, project->NewObjectID());
  root->UnregisterObjectID(u2);
  root->UnregisterObjectID(u3);
  u2->SetObjectID(u3ID);
  u3->SetObjectID(u2ID);
  root->RegisterObjectID(u2);
  root->RegisterObjectID(u3);

  EXPECT_THROW(command.Execute(nullptr), std::logic_error);  // the engine is missing
  EXPECT_EQ(p->GetObjectID(), pID);
  EXPECT_EQ(u2->GetObjectID(), u2ID);
  EXPECT_EQ(u3->GetObjectID(), u3ID);
  EXPECT_EQ(root->LookupObjectFromObjectID(u2ID), u2);

  // A task whose code no longer matches leaves every id as it is.
  const int32_t moved = project->NewObjectID();
  renumber(p, moved);
  s->SetCode(L"S2");
  EXPECT_THROW(command.Execute(nullptr), std::logic_error);
  EXPECT_EQ(p->GetObjectID(), moved);
}

TEST_F(AssignUndo, TimeOverrideRestoresValuesAndAbsence) {
  BuildOperation();
  w->PutPropertyValue(kZTBOperation_USetupTime, CZTValue::FromTimeSpan(100), 0);
  w->PutPropertyValue(kZTBOperation_UTeardownTime, CZTValue::FromTimeSpan(300), 0);
  manager.BeginTransaction();
  {
    CZTOperationTimeOverride override(w, INT_MAX, 50, 70);
    EXPECT_EQ(Ints(w, kZTBOperation_USetupTime), std::vector<int32_t>{0});
    EXPECT_EQ(Ints(w, kZTBOperation_UProductionTime), std::vector<int32_t>{50});
    EXPECT_EQ(Ints(w, kZTBOperation_UTeardownTime), std::vector<int32_t>{70});
  }
  EXPECT_EQ(Ints(w, kZTBOperation_USetupTime), std::vector<int32_t>{100});
  EXPECT_EQ(w->GetValueCount(kZTBOperation_UProductionTime), 0);
  EXPECT_EQ(Ints(w, kZTBOperation_UTeardownTime), std::vector<int32_t>{300});
  // Setup and teardown go through the history, production does not.
  EXPECT_FALSE(manager.GetCurrentTransaction()->IsEmpty());
  manager.EndTransaction();

  { CZTOperationTimeOverride nothing(nullptr, 1, 2, 3); }
}

TEST_F(AssignUndo, SetupAndTeardownRecordReadsTheCachedTimes) {
  BuildOperation();
  auto* info = new NZTPropertyCache::NZTBOperationCache::CZTCustomInfo_Oper();
  const UTime times[6] = {H(10), H(12), H(9), H(12), H(12), H(13)};
  for (int i = 0; i < 6; ++i) info->m_times[i] = times[i];
  w->SetCustomInfo(info);
  CZTCmd_UpdateSetupAndTeardownOnly cached(w);
  EXPECT_EQ(cached.GetProductionStart(), H(10));
  EXPECT_EQ(cached.GetProductionEnd(), H(12));
  EXPECT_EQ(cached.GetSetupStart(), H(9));
  EXPECT_EQ(cached.GetSetupEnd(), H(12));
  EXPECT_EQ(cached.GetTeardownStart(), H(12));
  EXPECT_EQ(cached.GetTeardownEnd(), H(13));

  // Worker threads build no cache: without one every time is unset.
  SetMultiThreadMode(true);
  CZTCmd_UpdateSetupAndTeardownOnly none(p);
  SetMultiThreadMode(false);
  EXPECT_EQ(none.GetProductionStart(), INT_MAX);
  EXPECT_EQ(none.GetTeardownEnd(), INT_MAX);
  EXPECT_EQ(p->GetCustomInfo(), nullptr);

  // Refusals and the cases without effect.
  EXPECT_FALSE(none.Execute(nullptr));  // no valid production times
  w->SetAssignedState(kIsAssignedUnassigned);
  manager.BeginTransaction();
  EXPECT_TRUE(cached.Execute(nullptr));
  EXPECT_TRUE(manager.GetCurrentTransaction()->IsEmpty());
  manager.EndTransaction();

  // Without the engine an assigned operation is left untouched.
  w->SetAssignedState(kIsAssignedAssigned);
  EXPECT_THROW(cached.Execute(nullptr), std::logic_error);
  EXPECT_TRUE(w->IsAssigned());
  EXPECT_EQ(w->GetChildCount(), 2);
}

// ---- Grid commands ---------------------------------------------------------------

class TestGridProps : public CZTGGridViewProps {
 public:
  TestGridProps() : CZTGGridViewProps(L"Grid") {}
};

// Logs the types it runs with; given a view, it hands the view its inverse
// when run, as the grid does.
class LoggingGridCommand : public zt::CGridCommand {
 public:
  explicit LoggingGridCommand(std::vector<int32_t>* log, int32_t answer = 1, CZTGGridView* view = nullptr)
      : log_(log), answer_(answer), view_(view) {}
  int32_t Execute(zt::CGridControl*, int32_t type) override {
    log_->push_back(type);
    if (view_ != nullptr) view_->RecordGridCommand(new LoggingGridCommand(log_, answer_, view_));
    return answer_;
  }

 private:
  std::vector<int32_t>* log_;
  int32_t answer_;
  CZTGGridView* view_;
};

class CountingGridView : public CZTGGridView {
 public:
  void Activate() override { ++activations; }
  int activations = 0;
};

TEST_F(AssignUndo, GridCommandRunsWithTheTypeOfTheManagersMode) {
  auto* settings = Register(new TestGridProps());
  CountingGridView view;
  view.SetSettings(settings);
  std::vector<int32_t> log;
  CZTCmd_CGXCommand command(&view, new LoggingGridCommand(&log));
  EXPECT_EQ(command.GetSettingsID(), settings->GetObjectID());

  const std::pair<TCommandMode, int32_t> cases[] = {{kCommandMode_Undoing, 2},
                                                    {kCommandMode_Redoing, 3},
                                                    {kCommandMode_RollingBack, 1},
                                                    {kCommandMode_Normal, 0}};
  for (const auto& [mode, type] : cases) {
    log.clear();
    manager.mode = mode;
    EXPECT_TRUE(command.Execute(nullptr));
    EXPECT_EQ(log, std::vector<int32_t>{type});
  }
  manager.mode = kCommandMode_Normal;
  EXPECT_EQ(view.activations, 4);

  CZTCmd_CGXCommand failing(&view, new LoggingGridCommand(&log, 0));
  EXPECT_FALSE(failing.Execute(nullptr));

  // The settings object is gone: the view is not touched.
  root->UnregisterObjectID(settings);
  log.clear();
  EXPECT_FALSE(command.Execute(nullptr));
  EXPECT_TRUE(log.empty());
  root->RegisterObjectID(settings);
  delete settings;
}

TEST_F(AssignUndo, GridEditsTakePartInUndoAndRedo) {
  auto* settings = Register(new TestGridProps());
  CountingGridView view;
  view.SetSettings(settings);
  std::vector<int32_t> log;
  ASSERT_TRUE(view.RecordGridCommand(new LoggingGridCommand(&log, 1, &view)));
  ASSERT_EQ(manager.GetUndoList().size(), 1u);
  EXPECT_FALSE(manager.IsInTransaction());
  manager.Undo();
  EXPECT_EQ(log, std::vector<int32_t>{2});
  ASSERT_EQ(manager.GetRedoList().size(), 1u);
  manager.Redo();
  EXPECT_EQ(log, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(manager.GetUndoList().size(), 1u);
  root->UnregisterObjectID(settings);
  delete settings;
}

TEST_F(AssignUndo, RecordsTraceTheirNames) {
  BuildOperation();
  CountingGridView view;
  std::vector<int32_t> log;
  std::unique_ptr<CZTCommand> commands[] = {
      std::make_unique<CZTCmd_AssignOper>(w), std::make_unique<CZTCmd_UnassignOper>(w),
      std::make_unique<CZTCmd_UpdateSetupAndTeardownOnly>(static_cast<CZTBWork*>(nullptr)),
      std::make_unique<CZTCmd_CGXCommand>(&view, new LoggingGridCommand(&log))};
  manager.trace.enabled = true;
  for (auto& command : commands) {
    EXPECT_EQ(command->GetCommandCount(), 1);
    EXPECT_EQ(command->GetObjectCount(), 0);
    command->WriteTrace(manager.trace);
  }
  EXPECT_EQ(manager.trace.GetText(), L"AssignOper\nUnassignOper\nUpdateSetupAndTeardownOnly\nCGXCommand\n");
}

// ---- Property snapshots ------------------------------------------------------------

TEST_F(AssignUndo, SnapshotListsLiftMarksAndPutThemBack) {
  BuildOperation();
  PropertySnapshotList list;
  manager.BeginTransaction();
  list.CaptureAndClear(kZTBWork_ResFixedFlag, {w, p});
  EXPECT_EQ(p->GetValueCount(kZTBWork_ResFixedFlag), 0);
  list.RestoreAll();
  EXPECT_EQ(Ints(p, kZTBWork_ResFixedFlag), std::vector<int32_t>{1});
  EXPECT_EQ(w->GetValueCount(kZTBWork_ResFixedFlag), 0);  // absence stays absence
  EXPECT_EQ(list.GetSize(), 0u);
  manager.EndTransaction();

  // An object gone between capture and restore is passed over; a cleared
  // list writes nothing back.
  CZTPropertySnapshot snapshot({kZTBWork_ResFixedFlag});
  snapshot.Capture(p);
  root->UnregisterObjectID(p);
  snapshot.Restore();
  EXPECT_TRUE(snapshot.IsEmpty());
  root->RegisterObjectID(p);
  list.CaptureAndClear(kZTBWork_ResFixedFlag, {p});
  list.Clear();
  EXPECT_EQ(p->GetValueCount(kZTBWork_ResFixedFlag), 0);
}

}  // namespace
