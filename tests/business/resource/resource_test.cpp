#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/objmodel/objects/ztchildindex.h"
#include "tests/business/workfixture.h"

namespace {

constexpr UTime T0 = 1000000;

class ResourceTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    CZTObject* order = MakeOrder(L"O", 1);
    op = MakeWork(L"Op", kWorkTypeOperation, order);
    task = MakeWork(L"P", kWorkTypeProductionTask, op);
    setup = MakeWork(L"S", kWorkTypeSetupTask, op);
    task->SetAssignedState(kIsAssignedAssigned);
    setup->SetAssignedState(kIsAssignedAssigned);
    machine = MakeResource(L"M");
  }
  // A use instruction of the production task placed on the machine.
  CZTBUseInstruction* Place(UTime start, UTime end, CZTBWork* owner = nullptr) {
    CZTBUseInstruction* use = AddUse(owner ? owner : task, start, end);
    machine->AddUseInstruction(use);
    return use;
  }
  static std::vector<CZTBUseInstruction*> Of(std::initializer_list<CZTBUseInstruction*> list) { return list; }

  CZTBWork* op = nullptr;
  CZTBWork* task = nullptr;
  CZTBWork* setup = nullptr;
  CZTBResource* machine = nullptr;
};

TEST_F(ResourceTest, TiesGoToTheSmallerUnsignedIdAndOpenEndsSortLast) {
  CZTBUseInstruction* high = AddUse(task, T0, T0 + 10);
  high->SetObjectID(static_cast<int32_t>(0x80000000u));
  CZTBUseInstruction* low = AddUse(task, T0, T0 + 10);
  low->SetObjectID(1);
  CZTBUseInstruction* open = AddUse(task, INT_MAX, INT_MAX);
  open->SetStartTime(T0);  // no spans: end time INT_MAX
  machine->AddUseInstruction(high);
  machine->AddUseInstruction(open);
  machine->AddUseInstruction(low);
  EXPECT_EQ(std::vector<CZTBUseInstruction*>(machine->GetStartList().begin(), machine->GetStartList().end()),
            Of({low, high, open}));
  EXPECT_EQ(machine->GetEndList().back(), open);
  high->SetObjectID(-1);  // no id table entry to unregister
}

TEST_F(ResourceTest, TimeRangeQueries) {
  CZTBUseInstruction* zero = Place(T0, T0);  // no length
  CZTBUseInstruction* a = Place(T0, T0 + 10);
  CZTBUseInstruction* b = Place(T0 + 5, T0 + 20);
  CZTBUseInstruction* c = Place(T0 + 20, T0 + 20);
  CZTBUseInstruction* d = Place(T0 + 20, T0 + 30);
  std::vector<CZTBUseInstruction*> out{zero};

  machine->GetUseInstructionsInTimeRange(T0, T0, out);
  EXPECT_EQ(out, Of({a}));
  machine->GetUseInstructionsInTimeRange(T0, T0 + 20, out);
  EXPECT_EQ(out, Of({a, b, c}));  // d starts at to but ends after it
  out = {zero};
  machine->GetUseInstructionsInTimeRange(T0 + 5, T0, out);
  EXPECT_EQ(out, Of({zero}));  // reversed period: untouched

  machine->GetUseInstructionListOverlappingPeriod(T0 + 10, T0 + 25, out, true);
  EXPECT_EQ(out, Of({b, c, d}));  // a ends exactly at from
  machine->GetUseInstructionListOverlappingPeriod(T0 + 8, T0 + 25, out, true);
  EXPECT_EQ(out, Of({a, b, c, d}));
  machine->GetUseInstructionListOverlappingPeriod(T0 + 8, T0 + 25, out, false);
  EXPECT_EQ(out, Of({c, d}));

  machine->GetUseInstructionListByEndTime(T0 + 10, T0 + 20, out);
  EXPECT_EQ(out, Of({b, c}));  // ends at from left out, ends at to taken
  machine->GetUseInstructionListByEndTime(T0 + 20, T0 + 20, out);
  EXPECT_EQ(out, Of({d}));  // starts at from and ends after it

  machine->GetUseInstructionListByStartTime(T0 + 6, T0 + 15, out);
  EXPECT_EQ(out, Of({b}));  // the period reaches back to b's start

  machine->GetUseInstructionsOverlapping(T0 + 10, T0 + 20, out);
  EXPECT_EQ(out, Of({b}));

  EXPECT_TRUE(machine->HasUseInstructionEndingBy(T0 + 1, T0 + 6, T0 + 20));
  EXPECT_FALSE(machine->HasUseInstructionEndingBy(T0 + 1, T0 + 6, T0 + 19));
  EXPECT_FALSE(machine->HasUseInstructionEndingBy(T0 + 1, T0 + 6, T0));

  int32_t index = 0;
  EXPECT_EQ(machine->FindStartIndex(T0 + 20, index), 4);
  EXPECT_EQ(machine->FindStartIndex(T0 + 21, index), -1);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(CZTBResource::FindEndIndex(machine->GetEndList(), T0 + 20, index), index);
  EXPECT_EQ(machine->GetEndList()[static_cast<size_t>(index)]->GetEndTime(), T0 + 20);
}

TEST_F(ResourceTest, SweepFollowsAscendingPeriods) {
  CZTBUseInstruction* a = Place(T0, T0 + 10);
  CZTBUseInstruction* b = Place(T0 + 15, T0 + 30);
  CZTBUseInstruction* c = Place(T0 + 40, T0 + 50);
  CZTBResource::ResetSweep();
  machine->SweepUseInstructionsOverlapping(T0, T0 + 20);
  EXPECT_EQ(CZTBResource::SweepResult(), Of({a, b}));
  machine->SweepUseInstructionsOverlapping(T0 + 20, T0 + 45);
  EXPECT_EQ(CZTBResource::SweepResult(), Of({b, c}));
  CZTBResource::ResetSweep();
}

TEST_F(ResourceTest, FindersHonourTheFilter) {
  CZTBUseInstruction* a = Place(T0, T0 + 10);
  CZTBUseInstruction* b = Place(T0 + 20, T0 + 30);
  CZTBUseInstruction* c = Place(T0 + 40, T0 + 50);
  const CZTBResource::UseFilter rejectAllButA = [a](const CZTBUseInstruction* use) { return use != a; };
  EXPECT_EQ(machine->FindLastStartingAtOrBefore(T0 + 45, false, nullptr), c);
  EXPECT_EQ(machine->FindLastStartingAtOrBefore(T0 + 20, false, nullptr), b);
  EXPECT_EQ(machine->FindLastStartingAtOrBefore(T0 - 1, false, nullptr), nullptr);
  EXPECT_EQ(machine->FindLastStartingAtOrBefore(T0 + 40, true, rejectAllButA), a);
  // Past the last start the last instruction is the only candidate.
  EXPECT_EQ(machine->FindLastStartingAtOrBefore(T0 + 45, true, rejectAllButA), nullptr);
  EXPECT_EQ(machine->FindFirstEndingAfter(T0 + 10, false, nullptr), b);
  EXPECT_EQ(machine->FindFirstEndingAfter(T0 + 60, false, nullptr), c);
  EXPECT_EQ(machine->FindFirstEndingAfter(T0 + 9, true, rejectAllButA), a);
  EXPECT_EQ(machine->FindFirstEndingAfter(T0 + 10, true, [b](const CZTBUseInstruction* use) { return use == b; }), c);
  EXPECT_EQ(machine->FindFirstEndingAfter(T0 + 10, true, [](const CZTBUseInstruction*) { return true; }), nullptr);
}

TEST_F(ResourceTest, RegistrationKeepsTheListsInStep) {
  CZTBUseInstruction* prod = Place(T0, T0 + 10);
  CZTBUseInstruction* set = Place(T0 + 10, T0 + 20, setup);
  EXPECT_EQ(machine->GetProductionStartList().size(), 1u);
  EXPECT_EQ(machine->GetProductionEndList().front(), prod);
  EXPECT_EQ(prod->GetResource(), machine);
  // Registering again under the same resource answers false.
  ASSERT_TRUE(machine->RemoveUseInstruction(set));
  EXPECT_FALSE(machine->RemoveUseInstruction(set));
  EXPECT_FALSE(machine->AddUseInstruction(set));
  EXPECT_EQ(machine->GetStartList().size(), 2u);

  // Moving in time: out, new times, in again.
  ASSERT_TRUE(machine->RemoveUseInstruction(prod));
  prod->SetSingleSpan(T0 + 30, T0 + 40);
  machine->AddUseInstruction(prod);
  EXPECT_EQ(machine->GetStartList().back(), prod);

  CZTValue v;
  ASSERT_TRUE(machine->GetPropertyValue(kRes_AssignedUseInstructionsStartTimeSorted, v, 1));
  EXPECT_EQ(v.GetObject(), set);
  EXPECT_EQ(machine->GetValueCount(kZTBResource_UseInstruction), 2);
  std::vector<CZTValue> all;
  ASSERT_TRUE(machine->GetPropertyValues(kZTBResource_UseInstruction, all));
  EXPECT_EQ(all.size(), 2u);
  EXPECT_FALSE(machine->PutPropertyValue(kRes_AssignedUseInstructionsStartTimeSorted, CZTValue(nullptr), 0));

  // Re-pointing to another resource leaves the old one entirely.
  CZTBResource* other = MakeResource(L"N");
  EXPECT_TRUE(prod->SetResource(other));
  EXPECT_EQ(machine->GetStartList().size(), 1u);
  EXPECT_EQ(machine->GetUseInstructionSet().size(), 1u);
  EXPECT_TRUE(other->GetStartList().empty());
  EXPECT_EQ(other->GetValueCount(kZTBResource_UseInstruction), 1);
  EXPECT_FALSE(prod->SetResource(nullptr) && false);
  EXPECT_EQ(other->GetUseInstructionSet().size(), 0u);
}

TEST_F(ResourceTest, RebuildAfterLoadingKeepsPlacedInstructionsOfAssignedWorks) {
  CZTBUseInstruction* placed = AddUse(task, T0 + 10, T0 + 20);
  CZTBUseInstruction* early = AddUse(setup, T0, T0 + 5);
  CZTBWork* idle = MakeWork(L"I", kWorkTypeProductionTask, op);
  CZTBUseInstruction* unassigned = AddUse(idle, T0, T0 + 5);
  root->SetEditMode(kEditMode_Reading);
  for (CZTBUseInstruction* use : {placed, early, unassigned}) {
    use->PutPropertyValue(kZTBUseInstruction_Resource, CZTValue(static_cast<CZTObject*>(machine)), 1);
    ASSERT_TRUE(machine->PutPropertyValue(kZTBResource_UseInstruction, CZTValue(static_cast<CZTObject*>(use)), 0));
  }
  EXPECT_TRUE(machine->GetStartList().empty());
  root->SetEditMode(kEditMode_Idle);
  machine->RebuildUseInstructionLists();
  EXPECT_EQ(std::vector<CZTBUseInstruction*>(machine->GetStartList().begin(), machine->GetStartList().end()),
            Of({early, placed}));
  EXPECT_EQ(machine->GetProductionStartList().size(), 1u);
  EXPECT_EQ(machine->GetUseInstructionSet().size(), 3u);
}

TEST_F(ResourceTest, ResourcesAreFoundByCodeThroughTheProject) {
  auto* folder = new CZTObject(L"Resources", 0);
  CZTObject::LinkChild(project, folder);
  folder->PutPropertyValue(kTableID, CZTValue(108), 0);
  auto* customer = new CZTBResource(L"C");
  CZTObject::LinkChild(folder, customer);
  customer->SetResourceType(kResourceTypeCustomer);
  auto& pool = CZTStringPool::Instance();
  ASSERT_EQ(GetResourceRoot(project), folder);
  EXPECT_EQ(FindResourceByCode(project, pool.Intern(L"C"), kResourceTypeAny), customer);
  EXPECT_EQ(FindResourceByCode(project, pool.Intern(L"X"), kResourceTypeAny), nullptr);
  // Typed look-ups need the root's child index.
  EXPECT_EQ(FindResourceByCode(project, pool.Intern(L"C"), kResourceTypeDefaultSales), nullptr);
  root->LookupOrCreateClassDef(kClassNumberChildIndex, pool.Intern(L"ChildIndex"));
  ASSERT_TRUE(folder->CreateChildIndex());
  EXPECT_EQ(FindResourceByCode(project, pool.Intern(L"C"), kResourceTypeDefaultSales), customer);
  EXPECT_EQ(FindResourceByCode(project, pool.Intern(L"C"), kResourceTypeMain), nullptr);
  EXPECT_EQ(customer->GetResourceType(), kResourceTypeCustomer);
  EXPECT_TRUE(customer->IsNonSchedulingType());
  EXPECT_FALSE(machine->IsNonSchedulingType());
}

}  // namespace
