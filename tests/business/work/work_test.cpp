#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/objmodel/objects/ztobjectfactory.h"
#include "tests/business/workfixture.h"

namespace {

constexpr UTime kWorkT0 = 1000000;

using WorkTest = WorkFixture;

TEST_F(WorkTest, FactoryBuildsTheBusinessClasses) {
  CZTObjectFactory factory;
  CZTObject* work = factory.CreateObject(L"W", kZTBWork, true, kObjectID_None, true);
  CZTObject* use = factory.CreateObject(L"U", kZTBUseInstruction, true, kObjectID_None, true);
  CZTObject* resource = factory.CreateObject(L"R", kZTBResource, true, kObjectID_None, true);
  ASSERT_NE(ToWork(work), nullptr);
  ASSERT_NE(ToUseInstruction(use), nullptr);
  ASSERT_NE(ToResource(resource), nullptr);
  EXPECT_EQ(work->GetClassID(), kZTBWork);
  EXPECT_EQ(use->GetClassID(), kZTBUseInstruction);
  EXPECT_EQ(resource->GetClassID(), kZTBResource);
  EXPECT_EQ(ToUseInstruction(work), nullptr);
  EXPECT_EQ(ToUseInstruction(nullptr), nullptr);
  // An object of class 24 made before the class existed is no use instruction.
  CZTObject plain(L"X", kZTBUseInstruction);
  EXPECT_EQ(ToUseInstruction(&plain), nullptr);
  delete work;
  delete use;
  delete resource;
}

TEST_F(WorkTest, NewWorkIsAnUnscheduledUnassignedOperationUnlessReadFromAnArchive) {
  CZTBWork fresh(L"W");
  EXPECT_EQ(fresh.GetStatus(), kWorkStatus_Unscheduled);
  EXPECT_TRUE(fresh.IsUnassigned());
  EXPECT_EQ(fresh.GetWorkType(), kWorkTypeOperation);
  EXPECT_EQ(fresh.GetAssignmentDirection(), kWorkAssignmentDirectionNone);
  root->SetEditMode(kEditMode_Reading);
  CZTBWork read(L"R");
  EXPECT_EQ(read.GetStateWord(), 0u);
  EXPECT_EQ(read.GetStatus(), kWorkStatus_Unspecified);
}

TEST_F(WorkTest, StateFieldsAreIndependentAndReadThroughTheirProperties) {
  CZTBWork work(L"W");
  struct Case {
    int32_t state;
    bool assigned, normally, dummy, forced;
  } cases[] = {{0, false, false, false, false}, {1, true, true, false, false},
               {2, true, false, true, false},   {3, true, false, false, true}};
  for (const Case& c : cases) {
    work.SetAssignedState(c.state);
    EXPECT_EQ(work.IsAssigned(), c.assigned) << c.state;
    EXPECT_EQ(work.IsAssignedNormally(), c.normally) << c.state;
    EXPECT_EQ(work.IsAssignedToDummyResource(), c.dummy) << c.state;
    EXPECT_EQ(work.IsForciblyAssigned(), c.forced) << c.state;
  }
  // Assigning raised the status to Scheduled.
  EXPECT_EQ(work.GetStatus(), kWorkStatus_Scheduled);
  EXPECT_FALSE(work.IsInstructedOrLater());
  work.SetAssignmentDirection(kWorkAssignmentDirectionBackward);
  ASSERT_TRUE(work.PutPropertyValue(kZTBWork_Type, CZTValue(CZTEnum(kWorkTypeSetupTask)), 0));
  EXPECT_TRUE(work.IsTask());
  EXPECT_TRUE(work.IsSetupTask());
  EXPECT_EQ(work.GetStatus(), kWorkStatus_Scheduled);
  EXPECT_EQ(work.GetAssignmentDirection(), kWorkAssignmentDirectionBackward);
  EXPECT_EQ(work.GetAssignedState(), 3);
  work.SetStatusField(kWorkStatus_Instructed);
  EXPECT_TRUE(work.IsInstructedOrLater());
  CZTValue v;
  ASSERT_TRUE(work.GetPropertyValue(kZTBWork_Status, v, 1));
  EXPECT_EQ(v.GetInt4(), kWorkStatus_Instructed);
  ASSERT_TRUE(work.GetPropertyValue(kZTBWork_IsAssigned, v, 0));
  EXPECT_EQ(v.GetInt4(), 3);
  EXPECT_FALSE(work.GetPropertyValue(kZTBWork_Type, v, 2));
  EXPECT_FALSE(work.RemovePropertyValueAt(kZTBWork_Status, 1, false));
  EXPECT_EQ(work.GetPropertyIDAt(0), static_cast<uint32_t>(kZTBWork_Status));
  EXPECT_EQ(work.GetPropertyCount(), 16 + static_cast<int32_t>(work.GetValueEntries().size()));

  const int32_t taskKinds[] = {2, 3, 4, 5, 6, 8};
  for (int32_t kind : taskKinds) EXPECT_TRUE(CZTBWork::IsTaskType(kind)) << kind;
  const int32_t otherKinds[] = {0, 1, 9};
  for (int32_t kind : otherKinds) EXPECT_FALSE(CZTBWork::IsTaskType(kind)) << kind;
}

TEST_F(WorkTest, SplitOperationsSummariseTheirStateOnTheRoot) {
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* splitRoot = MakeWork(L"S", kWorkTypeSplitOperationRoot, order);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, splitRoot);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, splitRoot);
  CZTBWork* task = MakeWork(L"T", kWorkTypeProductionTask, a);

  task->SetAssignedState(kIsAssignedAssigned);
  EXPECT_TRUE(a->IsUnassigned());  // a task's state stays with the task
  a->SetAssignedState(kIsAssignedAssigned);
  EXPECT_TRUE(splitRoot->IsUnassigned());
  b->SetAssignedState(kIsAssignedForciblyAssigned);
  EXPECT_TRUE(splitRoot->IsAssignedNormally());  // all assigned, not alike
  b->SetAssignedState(kIsAssignedUnassigned);
  EXPECT_TRUE(splitRoot->IsUnassigned());
}

TEST_F(WorkTest, NavigationFindsOrderOperationAndTasks) {
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  CZTBWork* production = MakeWork(L"P", kWorkTypeProductionTask, op);
  CZTBWork* seqSetup = MakeWork(L"SD", kWorkTypeSeqDependentSetupTask, op);
  CZTBWork* setup = MakeWork(L"S", kWorkTypeSetupTask, op);
  CZTBWork* splitRoot = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
  CZTBWork* piece = MakeWork(L"R1", kWorkTypeOperation, splitRoot);
  CZTBWork* pieceTask = MakeWork(L"R1P", kWorkTypeProductionTask, piece);

  EXPECT_EQ(production->GetOrder(), order);
  EXPECT_EQ(pieceTask->GetOrder(), order);
  EXPECT_EQ(op->GetOperation(), op);
  EXPECT_EQ(production->GetOperation(), op);
  EXPECT_EQ(splitRoot->GetOperation(), nullptr);
  EXPECT_EQ(pieceTask->GetOperation(), piece);
  EXPECT_TRUE(piece->IsSplitOperation());
  EXPECT_TRUE(splitRoot->IsSplitOperation());
  EXPECT_FALSE(op->IsSplitOperation());
  EXPECT_EQ(op->GetSetupTask(0), seqSetup);
  EXPECT_EQ(op->GetSetupTask(1), setup);
  EXPECT_EQ(op->GetSetupTask(2), nullptr);
  EXPECT_EQ(op->GetProductionTask(0), production);
  EXPECT_EQ(production->GetProductionTask(5), production);
  EXPECT_EQ(splitRoot->GetMainUseInstruction(), nullptr);

  // A group answers its OrderGroup; without one nothing is cached.
  CZTBWork* group = MakeWork(L"G", kWorkTypeOperationGroup, project);
  CZTBWork* groupTask = MakeWork(L"GT", kWorkTypeProductionTask, group);
  EXPECT_EQ(groupTask->GetOrder(), nullptr);
  group->PutPropertyValue(kWork_OrderGroup, CZTValue(order), 0);
  EXPECT_EQ(groupTask->GetOrder(), order);
  EXPECT_EQ(groupTask->GetOperation(), group);
}

TEST_F(WorkTest, MainUseInstructionAndMainResource) {
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  CZTBResource* dummy = MakeResource(L"Dummy resource");
  CZTBResource* machine = MakeResource(L"M");
  project->PutPropertyValue(kProject_DummyRes, CZTValue(static_cast<CZTObject*>(dummy)), 0);
  CZTBUseInstruction* first = AddUse(task, kWorkT0, kWorkT0 + 10);
  CZTBUseInstruction* second = AddUse(task, kWorkT0, kWorkT0 + 10);
  first->SetResource(dummy);
  second->SetResource(machine);
  // In a manufacturing order the first instruction carries the main resource.
  EXPECT_EQ(op->GetMainUseInstruction(), first);
  EXPECT_EQ(op->GetMainResource(), dummy);
  EXPECT_EQ(task->GetPrimaryResource(), dummy);
  EXPECT_EQ(task->GetUseInstructionCount(), 2);
  CZTValue v;
  ASSERT_TRUE(task->GetPropertyValue(kZTBWork_UseInstruction, v, 2));
  EXPECT_EQ(v.GetObject(), second);
}

TEST_F(WorkTest, ForcedDirectionsReachTasksUnforced) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, nullptr);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  op->SetAssignmentDirectionRecursive(kWorkAssignmentDirectionForceBackward);
  EXPECT_EQ(op->GetAssignmentDirection(), kWorkAssignmentDirectionForceBackward);
  EXPECT_EQ(task->GetAssignmentDirection(), kWorkAssignmentDirectionBackward);
  delete op;
}

TEST_F(WorkTest, MarksReachChildWorksButNotInstructions) {
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, nullptr);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  CZTBUseInstruction* use = AddUse(task, kWorkT0, kWorkT0 + 5);
  use->SetMark(2, true);
  op->SetAllMarks(true);
  for (int mark = 1; mark <= 5; ++mark) {
    EXPECT_TRUE(op->IsMarked(mark));
    EXPECT_TRUE(task->IsMarked(mark));
    EXPECT_FALSE(use->IsMarked(mark));
  }
  op->SetMark(3, false);
  EXPECT_FALSE(task->IsMarked(3));
  delete op;
}

TEST_F(WorkTest, DeletingAWorkTreeTakesItsInstructionsOffTheResource) {
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  CZTBResource* machine = MakeResource(L"M");
  CZTBUseInstruction* use = AddUse(task, kWorkT0, kWorkT0 + 10);
  task->SetAssignedState(kIsAssignedAssigned);
  machine->AddUseInstruction(use);
  ASSERT_EQ(machine->GetStartList().size(), 1u);
  CZTBWork::DeleteWorkTree(op);
  EXPECT_EQ(op, nullptr);
  EXPECT_TRUE(machine->GetStartList().empty());
  EXPECT_TRUE(machine->GetEndList().empty());
  EXPECT_TRUE(machine->GetProductionStartList().empty());
  EXPECT_TRUE(machine->GetUseInstructionSet().empty());
  EXPECT_EQ(order->GetChildCount(), 0);
}

TEST_F(WorkTest, UseInstructionsKeepTheirWorkAndLeaveTheListWhenDetached) {
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, nullptr);
  CZTBUseInstruction* a = AddUse(task, INT_MAX, INT_MAX);
  CZTBUseInstruction* b = AddUse(task, INT_MAX, INT_MAX);
  EXPECT_EQ(a->GetOwner(), task);
  EXPECT_EQ(a->GetOwnerTask(), task);
  EXPECT_TRUE(b->DetachFromOwner());
  EXPECT_EQ(b->GetOwner(), nullptr);
  EXPECT_FALSE(b->DetachFromOwner());
  EXPECT_EQ(task->GetUseInstructionCount(), 1);
  delete b;
  EXPECT_TRUE(a->DetachFromOwner());
  EXPECT_EQ(task->GetInstructions().GetUseVector(), nullptr);
  EXPECT_EQ(task->GetUseInstruction(0), nullptr);
  delete a;
  delete task;
}

}  // namespace
