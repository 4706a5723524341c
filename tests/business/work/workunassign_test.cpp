// Unassigning works, rejoining split operations and merging works and
// their item instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <set>
#include <stdexcept>
#include <vector>

#include "business/work/ztbinstruction.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "business/project/ztuser.h"
#include "core/objmodel/rights/editrights.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "tests/business/itemfixture.h"

namespace {

constexpr UTime kOneDay = 86400;
constexpr UTime kT0 = 1'700'000'000;
constexpr uint32_t kConstraintIgnoredResLock = 2147;
constexpr uint32_t kConstraintIgnoredOverlapMax = 2148;
constexpr uint32_t kConstraintIgnoredGroupAssign = 3589;
constexpr uint32_t kSplitConversationFlag = 224;

class WorkUnassignTest : public ItemFixture {
 protected:
  // A use instruction of the task placed on the resource and registered.
  CZTBUseInstruction* Place(CZTBWork* task, CZTBResource* resource, UTime start, UTime end) {
    auto* use = new CZTBUseInstruction();
    use->SetObjectID(nextID++);
    task->AddUseInstruction(use);
    use->SetSpans({start, end}, {});
    resource->AddUseInstruction(use);
    return use;
  }
  // An assigned operation with one production task placed on the resource.
  CZTBWork* PlacedOperation(const wchar_t* code, CZTObject* parent, CZTBResource* resource, UTime start,
                            UTime end) {
    CZTBWork* op = MakeWork(code, kWorkTypeOperation, parent);
    CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
    Place(task, resource, start, end);
    task->SetAssignedState(kIsAssignedAssigned);
    op->SetAssignedState(kIsAssignedAssigned);
    return op;
  }
  CZTBResource* MakeResource(const wchar_t* code) {
    auto* resource = new CZTBResource(code);
    CZTObject::LinkChild(project, resource);
    return resource;
  }
  static bool IsRegistered(CZTBResource* resource, CZTBUseInstruction* use) {
    const auto& list = resource->GetStartList();
    return std::find(list.begin(), list.end(), use) != list.end();
  }
  static CZTBWork* Task(CZTBWork* op) { return ToWork(op->GetChildAt(1)); }
  static void Unassign(CZTBWork* work, bool updateNeighbours = false,
                       std::vector<CZTBUseInstruction*>* collector = nullptr, bool absorb = false) {
    work->Unassign(absorb, updateNeighbours, false, collector, true, true, nullptr, nullptr);
  }
  void SetProjectFlag(uint32_t id, int32_t value) {
    project->PutPropertyValue(id, CZTValue(CZTEnum(value)), 0);
  }
  CZTObject* PegFrom(CZTBOutputWorkInstruction* supplier, CZTBInputWorkInstruction* consumer, double qty) {
    auto* peg = new CZTLinkObject();
    peg->SetLeftInstruction(supplier);
    peg->SetRightInstruction(consumer);
    peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 0);
    supplier->AddPeg(peg, 0);
    consumer->AddPeg(peg, 0);
    return peg;
  }
  static std::vector<CZTBInputWorkInstruction*> Inputs(const CZTBWork* work) {
    std::vector<CZTBInputWorkInstruction*> out;
    work->GetInputInstructions(out);
    return out;
  }
  static std::vector<CZTBOutputWorkInstruction*> Outputs(const CZTBWork* work) {
    std::vector<CZTBOutputWorkInstruction*> out;
    work->GetOutputInstructions(out);
    return out;
  }
  static double PegQty(CZTObject* peg) {
    CZTValue value;
    return peg->GetPropertyValue(kZTBPeg_Qty, value, 1) ? value.GetFloat8() : DBL_MAX;
  }
};

}  // namespace

TEST_F(WorkUnassignTest, TakesTheTreeOffTheResourcesAndKeepsStatusTimesAndResource) {
  CZTBResource* machine = MakeResource(L"M");
  CZTBWork* op = PlacedOperation(L"Op", project, machine, kT0, kT0 + 3600);
  CZTBUseInstruction* use = Task(op)->GetUseInstruction(0);
  op->SetStatus(kWorkStatus_Completed, false);
  op->PutPropertyValue(kConstraintIgnoredResLock, CZTValue(CZTEnum(1)), 0);
  op->PutPropertyValue(kConstraintIgnoredOverlapMax, CZTValue(CZTEnum(1)), 0);
  op->PutPropertyValue(kConstraintIgnoredGroupAssign, CZTValue(CZTEnum(1)), 0);
  ASSERT_TRUE(IsRegistered(machine, use));

  Unassign(op);

  EXPECT_TRUE(op->IsUnassigned());
  EXPECT_TRUE(Task(op)->IsUnassigned());
  EXPECT_FALSE(IsRegistered(machine, use));
  EXPECT_EQ(use->GetResource(), machine);
  EXPECT_EQ(use->GetStartTime(), kT0);
  EXPECT_EQ(use->GetEndTime(), kT0 + 3600);
  EXPECT_EQ(op->GetStatus(), kWorkStatus_Completed);
  EXPECT_EQ(op->GetValueCount(kConstraintIgnoredResLock), 0);
  EXPECT_EQ(op->GetValueCount(kConstraintIgnoredOverlapMax), 0);
  EXPECT_EQ(op->GetValueCount(kConstraintIgnoredGroupAssign), 0);
}

TEST_F(WorkUnassignTest, AnUnassignedWorkIsLeftAloneButASplitRootIsAlwaysProcessed) {
  CZTBResource* machine = MakeResource(L"M");
  CZTBWork* op = PlacedOperation(L"Op", project, machine, kT0, kT0 + 3600);
  op->SetAssignedState(kIsAssignedUnassigned);
  Unassign(op);
  EXPECT_TRUE(Task(op)->IsAssigned());
  EXPECT_TRUE(IsRegistered(machine, Task(op)->GetUseInstruction(0)));

  // The root reads unassigned while only one of its pieces is placed.
  CZTBWork* root = MakeWork(L"Root", kWorkTypeSplitOperationRoot, project);
  MakeWork(L"B", kWorkTypeOperation, root)->SetStatus(kWorkStatus_Instructed, false);
  CZTBWork* placed = PlacedOperation(L"A", root, machine, kT0 + 7200, kT0 + 9000);
  ASSERT_TRUE(root->IsUnassigned());
  root->Unassign(false, false, true, nullptr, true, true, nullptr, nullptr);
  EXPECT_TRUE(placed->IsUnassigned());
  EXPECT_FALSE(IsRegistered(machine, Task(placed)->GetUseInstruction(0)));
}

namespace {

// The same project shared through a data-server session with exclusive
// control, the login user "alice".
class WorkUnassignRightsTest : public WorkUnassignTest {
 protected:
  void BeforeProject() override {
    CZTUser::RegisterPropertyDefs(root);
    root->LookupOrCreateClassDef(kClassNumberUser, CZTStringPool::Instance().Intern(L"User"));
  }
  void SetUp() override {
    WorkUnassignTest::SetUp();
    SetDataServerSession(&session);
    session.SetLoggedIn(L"alice", L"S");
    session.SetDataServerDocument(true);
    project->PutPropertyValue(kProject_ObjectExclusiveControl, CZTValue(CZTEnum(1)), 0);
    alice = project->FindOrCreateUser(CZTStringPool::Instance().Intern(L"alice"), true);
    alice->PutPropertyValue(kUser_UserSite, CZTValue(CZTStringPool::Instance().Intern(L"S")), 0);
  }
  void TearDown() override {
    SetDataServerSession(nullptr);
    WorkUnassignTest::TearDown();
  }
  CZTNTransactionManager session;
  CZTUser* alice = nullptr;
};

}  // namespace

TEST_F(WorkUnassignRightsTest, TheOrderIsNotCheckedButEachOperationIs) {
  CZTBResource* machine = MakeResource(L"M");
  CZTBOrder* order = MakeOrder(L"O", 1);
  CZTBWork* mine = PlacedOperation(L"Mine", order, machine, kT0, kT0 + 3600);
  CZTBWork* theirs = PlacedOperation(L"Theirs", order, machine, kT0 + 3600, kT0 + 7200);
  GrantChangeRight(mine, alice);
  order->SetAssignedState(kIsAssignedAssigned);
  ASSERT_TRUE(CanEditWork(mine));
  ASSERT_FALSE(CanEditWork(theirs));

  Unassign(order);
  EXPECT_TRUE(mine->IsUnassigned());
  EXPECT_FALSE(IsRegistered(machine, Task(mine)->GetUseInstruction(0)));
  EXPECT_TRUE(theirs->IsAssigned());
  EXPECT_TRUE(IsRegistered(machine, Task(theirs)->GetUseInstruction(0)));

  // Without the edit-right test the operation goes.
  theirs->Unassign(false, false, false, nullptr, false, true, nullptr, nullptr);
  EXPECT_TRUE(theirs->IsUnassigned());
}

TEST_F(WorkUnassignTest, NeighboursAreCollectedAfterTheLastTaskOfTheOperationOnly) {
  SetProjectFlag(kProject_ZeroSetupTimeBetweenSameItems, 1);
  SetProjectFlag(kProject_CombiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod, 0);
  CZTBResource* machine = MakeResource(L"M");
  CZTBWork* before = PlacedOperation(L"Before", project, machine, kT0 - 3600, kT0);
  CZTBWork* op = PlacedOperation(L"Op", project, machine, kT0, kT0 + 3600);
  CZTBWork* after = PlacedOperation(L"After", project, machine, kT0 + 3600, kT0 + 7200);
  PlacedOperation(L"Later", project, machine, kT0 + 7200, kT0 + 9000);

  // A task on its own triggers nothing.
  std::vector<CZTBUseInstruction*> found;
  Unassign(Task(op), true, &found);
  EXPECT_TRUE(found.empty());

  Task(op)->SetAssignedState(kIsAssignedAssigned);
  machine->AddUseInstruction(Task(op)->GetUseInstruction(0));
  Unassign(op, true, &found);
  // Forward first: the operation starting where it ended, only that one.
  EXPECT_EQ(found, std::vector<CZTBUseInstruction*>{Task(after)->GetUseInstruction(0)});

  // Nothing after it: the work that ended where it ended is taken.
  found.clear();
  CZTBWork* last = PlacedOperation(L"Last", project, machine, kT0 + 20000, kT0 + 21000);
  PlacedOperation(L"Parallel", project, machine, kT0 + 19000, kT0 + 21000);
  Unassign(last, true, &found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(ToWork(found[0]->GetOwner())->GetParent()->GetCode(), CZTStringPool::Instance().Intern(L"Parallel"));
  (void)before;
}

TEST_F(WorkUnassignTest, NeighbourSetupsWithoutZeroSetupSettingsOrChangeTablesDoNothing) {
  CZTBResource* machine = MakeResource(L"M");
  CZTBWork* op = PlacedOperation(L"Op", project, machine, kT0, kT0 + 3600);
  PlacedOperation(L"After", project, machine, kT0 + 3600, kT0 + 7200);
  std::vector<CZTBUseInstruction*> found;
  Unassign(op, true, &found);
  EXPECT_TRUE(found.empty());
}

TEST_F(WorkUnassignTest, ReEvaluatingANeighbourSetupFailsLoudlyUntilItIsBuilt) {
  SetProjectFlag(kProject_ZeroSetupTimeBetweenSameItems, 1);
  SetProjectFlag(kProject_CombiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod, 0);
  CZTBResource* machine = MakeResource(L"M");
  CZTBWork* op = PlacedOperation(L"Op", project, machine, kT0, kT0 + 3600);
  PlacedOperation(L"After", project, machine, kT0 + 3600, kT0 + 7200);
  EXPECT_THROW(Unassign(op, true), std::logic_error);
  EXPECT_TRUE(op->IsUnassigned());
}

TEST_F(WorkUnassignTest, AForciblyAssignedWorkBeforeThePeriodLeavesItsNeighbours) {
  SetProjectFlag(kProject_ZeroSetupTimeBetweenSameItems, 1);
  SetProjectFlag(kProject_CombiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod, 0);
  auto* expression = new CZTExpression;
  expression->CompileText(L"#2027/03/10 00:00:00#");
  CZTValue value(kValueTypeExpression, expression);
  ASSERT_TRUE(project->PutPropertyValueMove(kProject_SchedulingStartTime, value, 0));
  project->EvaluateTimeSettings();
  ASSERT_GT(project->GetSchedulingStartTime(), kT0 + kOneDay);
  CZTBResource* machine = MakeResource(L"M");
  CZTBWork* op = PlacedOperation(L"Op", project, machine, kT0, kT0 + 3600);
  op->SetAssignedState(kIsAssignedForciblyAssigned);
  PlacedOperation(L"After", project, machine, kT0 + 3600, kT0 + 7200);
  std::vector<CZTBUseInstruction*> found;
  Unassign(op, true, &found);
  EXPECT_TRUE(found.empty());
}

TEST_F(WorkUnassignTest, SplitPiecesThatAreFreeFoldIntoOneWhichTheRootAbsorbs) {
  struct Case {
    bool absorb;
    bool conversionFlag;
    bool rootBecomesOperation;
  };
  const Case cases[] = {{true, true, true}, {false, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "absorb " << c.absorb << " flag " << c.conversionFlag);
    CZTBWork* root = MakeWork(L"Root", kWorkTypeSplitOperationRoot, project);
    CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, root);
    CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, root);
    CZTBWork* d = MakeWork(L"C", kWorkTypeOperation, root);
    a->SetNextSplitWork(b);
    b->SetNextSplitWork(d);
    a->SetOperationOutMainItemQty(10);
    b->SetOperationOutMainItemQty(0);
    d->SetOperationOutMainItemQty(0);
    if (c.conversionFlag) a->PutPropertyValue(kSplitConversationFlag, CZTValue(CZTEnum(1)), 0);
    CZTBItem* item = MakeItem(L"I");
    CZTBOutputWorkInstruction* out = AddOutput(a, item);
    out->SetQty(10);

    std::vector<CZTBWork*> taken;
    root->Unassign(c.absorb, false, false, nullptr, true, true, nullptr, &taken);

    EXPECT_EQ(taken.size(), 2u);
    for (CZTBWork* piece : taken) {
      EXPECT_EQ(piece->GetStatusFlag(), kDeleted);
      EXPECT_EQ(piece->GetParent(), nullptr);
    }
    EXPECT_EQ(root->IsSplitOperationRoot(), !c.rootBecomesOperation);
    if (c.rootBecomesOperation) {
      EXPECT_EQ(root->GetChildCount(), 0);
      EXPECT_EQ(Outputs(root), std::vector<CZTBOutputWorkInstruction*>{out});
    } else {
      EXPECT_EQ(root->GetChildCount(), 1);
      EXPECT_EQ(a->GetNextSplitWork(), nullptr);
      EXPECT_EQ(a->GetOperationOutMainItemQty(), 10);
    }
    for (CZTBWork* piece : taken) CZTBWork::DeleteWorkTree(piece);
  }
}

TEST_F(WorkUnassignTest, TeardownOfANeighbourGoesOnlyWhenItReportedNothing) {
  SetProjectFlag(kProject_ZeroSetupTimeBetweenSameSplitOperations, 1);
  struct Case {
    bool withResultQty;
    bool removed;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.withResultQty);
    CZTBResource* machine = MakeResource(L"M");
    CZTBWork* root = MakeWork(L"Root", kWorkTypeSplitOperationRoot, project);
    CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, root);
    CZTBWork* o = MakeWork(L"O", kWorkTypeOperation, root);
    CZTBWork* teardown = MakeWork(L"T", kWorkTypeTeardownTask, o);
    CZTBUseInstruction* use = Place(teardown, machine, kT0, kT0 + 600);
    teardown->SetAssignedState(kIsAssignedAssigned);
    if (c.withResultQty) teardown->PutPropertyValue(kZTBOperation_ResultQty, CZTValue(5.0), 0);

    w->RemoveTeardownTaskIfNotNeeded(o);

    EXPECT_EQ(o->GetTeardownTask(0) == nullptr, c.removed);
    if (c.removed) {
      EXPECT_TRUE(machine->GetStartList().empty());
    } else {
      EXPECT_TRUE(IsRegistered(machine, use));
    }
  }
}

// With the link definitions that undoable deletion follows.
class WorkUnassignUndoTest : public WorkUnassignTest {
 protected:
  void BeforeProject() override {
    Link(L"Parent", kZTOObject_Parent, false, kZTOObject_Child);
    Link(L"Child", kZTOObject_Child, true, kZTOObject_Parent);
    Plain(L"RestorablePointers", kRestorablePointers, kValueTypeRestorablePointers);
    Plain(L"AboutToPermanentlyDeletedFlag", kAboutToPermanentlyDeletedFlag, kValueTypeBool);
    CZTClassDef* objectClass = root->GetClassDef(kZTOObject);
    Plain(L"ClassDef_ObjectOwningPropIDs", kZTOClassDef_ObjectOwningPropIDs, kValueTypeInt4);
    objectClass->PutPropertyValue(kZTOClassDef_ObjectOwningPropIDs, CZTValue(int{kZTOObject_Child}), 0);
  }
  void Link(const wchar_t* code, uint32_t id, bool owns, uint16_t inverse) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeObject, true, false);
    if (def != nullptr) def->SetLinkInfo(owns, inverse, kNoPropertyID);
  }
  void Plain(const wchar_t* code, uint32_t id, int32_t type) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, true, false);
  }
  CZTBWork* Registered(const wchar_t* code, int32_t type, CZTObject* parent) {
    CZTBWork* work = MakeWork(code, type, parent);
    work->SetObjectID(900000 + nextID++);
    root->RegisterObjectID(work);
    return work;
  }
};

TEST_F(WorkUnassignUndoTest, RemovedTeardownComesBackOnUndo) {
  SetProjectFlag(kProject_ZeroSetupTimeBetweenSameSplitOperations, 1);
  CZTCommandManager manager;
  SetCommandManager(&manager);
  CZTBWork* splitRoot = Registered(L"Root", kWorkTypeSplitOperationRoot, project);
  CZTBWork* w = Registered(L"W", kWorkTypeOperation, splitRoot);
  CZTBWork* o = Registered(L"O", kWorkTypeOperation, splitRoot);
  CZTBWork* teardown = Registered(L"T", kWorkTypeTeardownTask, o);

  manager.BeginTransaction();
  w->RemoveTeardownTaskIfNotNeeded(o);
  manager.EndTransaction();
  EXPECT_EQ(o->GetTeardownTask(0), nullptr);

  // The task was kept by the undo record, not freed.
  manager.Undo();
  EXPECT_EQ(o->GetTeardownTask(0), teardown);
  EXPECT_EQ(teardown->GetParent(), o);
  manager.Clear();
  SetCommandManager(nullptr);
}

TEST_F(WorkUnassignTest, MergingAWorkSumsQuantitiesAndFoldsPegsToOneSupplier) {
  CZTBItem* item = MakeItem(L"I");
  CZTBWork* supplierWork = MakeWork(L"S", kWorkTypeOperation, project);
  CZTBOutputWorkInstruction* supplier = AddOutput(supplierWork, item);
  supplier->SetQty(100);
  CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, project);
  CZTBWork* t = MakeWork(L"T", kWorkTypeOperation, project);
  CZTBInputWorkInstruction* wIn = AddInput(w, item);
  wIn->SetQty(30);
  PegFrom(supplier, wIn, 30);
  CZTBInputWorkInstruction* wOther = AddInput(w, item);
  wOther->SetCode(L"OTHER");
  wOther->SetQty(5);
  CZTBOutputWorkInstruction* wOut = AddOutput(w, item);
  wOut->SetCode(L"ALONE");
  CZTBInputWorkInstruction* tIn = AddInput(t, item);
  tIn->SetQty(70);
  PegFrom(supplier, tIn, 70);
  w->SetOperationOutMainItemQty(3);
  t->SetOperationOutMainItemQty(7);

  w->MergeIntoWork(t, nullptr);

  EXPECT_DOUBLE_EQ(tIn->GetQty(), 100);
  ASSERT_EQ(tIn->GetPegCount(), 1);
  EXPECT_DOUBLE_EQ(PegQty(tIn->GetPeg(0)), 100);
  EXPECT_EQ(supplier->GetPegCount(), 1);
  // The input without a counterpart moves; the output without one goes.
  EXPECT_EQ(Inputs(t).size(), 2u);
  EXPECT_EQ(wOther->GetOwner(), t);
  EXPECT_TRUE(Inputs(w).empty());
  EXPECT_TRUE(Outputs(w).empty());
  EXPECT_DOUBLE_EQ(t->GetOperationOutMainItemQty(), 10);
}

TEST_F(WorkUnassignTest, MergeIfFreeLeavesFixedWorksAndMergesAWorkOnlyOnce) {
  CZTBItem* item = MakeItem(L"I");
  CZTBWork* p = MakeWork(L"P", kWorkTypeOperation, project);
  CZTBWork* w = MakeWork(L"W", kWorkTypeOperation, project);
  CZTBWork* t = MakeWork(L"T", kWorkTypeOperation, project);
  AddInput(w, item)->SetQty(4);
  CZTBInputWorkInstruction* tIn = AddInput(t, item);
  tIn->SetQty(6);

  w->PutPropertyValue(kZTBOperation_TimeFixedFlag, CZTValue(CZTEnum(1)), 0);
  std::vector<CZTObject*> deleted;
  w->MergeIntoWorkIfFree(p, t, &deleted);
  EXPECT_FALSE(w->IsMarked(1));
  EXPECT_EQ(Inputs(w).size(), 1u);

  w->RemoveAllPropertyValues(kZTBOperation_TimeFixedFlag, false);
  w->MergeIntoWorkIfFree(p, t, &deleted);
  EXPECT_TRUE(w->IsMarked(1));
  EXPECT_DOUBLE_EQ(tIn->GetQty(), 10);
  EXPECT_TRUE(Inputs(w).empty());
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0]->GetStatusFlag(), kDeleted);

  AddInput(w, item)->SetQty(50);
  w->MergeIntoWorkIfFree(p, t, &deleted);
  EXPECT_DOUBLE_EQ(tIn->GetQty(), 10);
  for (CZTObject* object : deleted) delete object;
}

TEST_F(WorkUnassignTest, SplitInstructionsGatherOnTheRootOnePerMaster) {
  CZTBItem* item = MakeItem(L"I");
  CZTObject* master = MasterInput(0);
  CZTBWork* supplierWork = MakeWork(L"S", kWorkTypeOperation, project);
  CZTBOutputWorkInstruction* supplier = AddOutput(supplierWork, item);
  CZTBWork* root = MakeWork(L"Root", kWorkTypeSplitOperationRoot, project);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, root);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, root);
  CZTBInputWorkInstruction* aIn = AddInput(a, item, master);
  aIn->SetQty(30);
  PegFrom(supplier, aIn, 30);
  CZTBInputWorkInstruction* bIn = AddInput(b, item, master);
  bIn->SetQty(70);
  PegFrom(supplier, bIn, 70);
  CZTBInputWorkInstruction* pieceOnly = AddInput(b, item);
  pieceOnly->SetPeggedWorkType(kPeggedWorkType_SplitPiece);

  ASSERT_TRUE(root->MergeSplitInstructionsIntoRoot(nullptr));

  ASSERT_EQ(Inputs(root).size(), 1u);
  CZTBInputWorkInstruction* merged = Inputs(root)[0];
  EXPECT_EQ(merged, aIn);
  EXPECT_DOUBLE_EQ(merged->GetQty(), 100);
  ASSERT_EQ(merged->GetPegCount(), 1);
  EXPECT_DOUBLE_EQ(PegQty(merged->GetPeg(0)), 100);
  EXPECT_EQ(supplier->GetPegCount(), 1);
  EXPECT_TRUE(Inputs(a).empty());
  EXPECT_EQ(Inputs(b), std::vector<CZTBInputWorkInstruction*>{pieceOnly});

  // Not a root: nothing to merge.
  EXPECT_FALSE(a->MergeSplitInstructionsIntoRoot(nullptr));
}

TEST_F(WorkUnassignTest, RelinkingUpMergesOneMastersOutputsAndTheirPegs) {
  CZTBItem* item = MakeItem(L"I");
  CZTObject* master = MasterOutput(1);
  master->PutPropertyValue(180, CZTValue(static_cast<CZTObject*>(item)), 0);
  CZTBWork* consumerWork = MakeWork(L"C", kWorkTypeOperation, project);
  CZTBInputWorkInstruction* consumer = AddInput(consumerWork, item);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, project);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  CZTBOutputWorkInstruction* first = AddOutput(task, item, master);
  first->SetQty(20);
  PegFrom(first, consumer, 20);
  CZTBOutputWorkInstruction* second = AddOutput(task, item, master);
  second->SetQty(5);
  PegFrom(second, consumer, 5);

  EXPECT_TRUE(task->RelinkInstructionsToOperation());

  EXPECT_TRUE(Outputs(task).empty());
  ASSERT_EQ(Outputs(op), std::vector<CZTBOutputWorkInstruction*>{first});
  EXPECT_DOUBLE_EQ(first->GetQty(), 25);
  ASSERT_EQ(first->GetPegCount(), 1);
  EXPECT_DOUBLE_EQ(PegQty(first->GetPeg(0)), 25);
  EXPECT_EQ(consumer->GetPegCount(), 1);

  // Under an order nothing moves.
  CZTBOrder* order = MakeOrder(L"O", 1);
  CZTBWork* orderTask = MakeWork(L"T", kWorkTypeProductionTask, order);
  CZTBOutputWorkInstruction* kept = AddOutput(orderTask, item);
  EXPECT_TRUE(orderTask->RelinkInstructionsToOperation());
  EXPECT_EQ(Outputs(orderTask), std::vector<CZTBOutputWorkInstruction*>{kept});
}

TEST_F(WorkUnassignTest, SharedWorkListIsSortedWithoutRepeats) {
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, project);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, project);
  SetSharedWorkList({b, a, b, b});
  EXPECT_EQ(GetSharedWorkList().size(), 2u);
  EXPECT_TRUE(std::is_sorted(GetSharedWorkList().begin(), GetSharedWorkList().end()));
  EXPECT_TRUE(IsInSharedWorkList(a));
  SetSharedWorkList({});
  EXPECT_FALSE(IsInSharedWorkList(a));
}

TEST_F(WorkUnassignTest, RemovingASplitPieceFoldsItIntoAFreeSiblingAndClosesTheChain) {
  CZTBItem* item = MakeItem(L"I");
  CZTBWork* root = MakeWork(L"Root", kWorkTypeSplitOperationRoot, project);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, root);
  CZTBWork* x = MakeWork(L"X", kWorkTypeOperation, root);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, root);
  a->SetNextSplitWork(x);
  x->SetNextSplitWork(b);
  AddInput(x, item)->SetQty(4);
  CZTBInputWorkInstruction* aIn = AddInput(a, item);
  aIn->SetQty(6);

  ASSERT_TRUE(root->RemoveSplitOperation(x, nullptr));
  EXPECT_DOUBLE_EQ(aIn->GetQty(), 10);
  EXPECT_EQ(a->GetNextSplitWork(), b);
  EXPECT_EQ(root->GetChildCount(), 2);
  CZTBWork::DeleteWorkTree(x);

  // No free sibling with a next piece: nothing happens.
  a->SetNextSplitWork(nullptr);
  EXPECT_FALSE(root->RemoveSplitOperation(b, nullptr));
  EXPECT_EQ(root->GetChildCount(), 2);
}

TEST_F(WorkUnassignTest, OutputQuantityIgnoresChangesBelowTheTolerance) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, project);
  EXPECT_EQ(op->GetOperationOutMainItemQty(), DBL_MAX);
  op->SetOperationOutMainItemQty(10);
  op->SetOperationOutMainItemQty(10.0000005);
  EXPECT_EQ(op->GetOperationOutMainItemQty(), 10);
  op->SetOperationOutMainItemQty(10.00001);
  EXPECT_EQ(op->GetOperationOutMainItemQty(), 10.00001);
  op->SetOperationOutMainItemQty(DBL_MAX);
  EXPECT_EQ(op->GetOperationOutMainItemQty(), DBL_MAX);
  // A root cannot rebalance its pieces yet: it refuses and keeps its value.
  CZTBWork* root = MakeWork(L"Root", kWorkTypeSplitOperationRoot, project);
  EXPECT_THROW(root->SetOperationOutMainItemQty(5), std::logic_error);
  EXPECT_EQ(root->GetOperationOutMainItemQty(), DBL_MAX);
}
