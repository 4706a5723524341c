// The use-instruction registry under a long random mix of adds, moves and
// removals (fixed seed): after every step both time lists hold exactly the
// placed instructions in their orders, and the overlap query agrees with a
// plain scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "tests/business/workfixture.h"

namespace {

constexpr UTime kRegistryT0 = 2000000;

class RegistryPropertyTest : public WorkFixture {
 protected:
  void CheckInvariants(CZTBResource* resource, const std::set<CZTBUseInstruction*>& placed, int step) {
    const auto& starts = resource->GetStartList();
    const auto& ends = resource->GetEndList();
    ASSERT_EQ(starts.size(), placed.size()) << step;
    ASSERT_EQ(ends.size(), placed.size()) << step;
    EXPECT_EQ(std::set<CZTBUseInstruction*>(starts.begin(), starts.end()), placed) << step;
    EXPECT_EQ(std::set<CZTBUseInstruction*>(ends.begin(), ends.end()), placed) << step;
    // Strictly ordered: ties are broken by id, so no two neighbours compare equal.
    for (size_t i = 1; i < starts.size(); ++i) {
      ASSERT_TRUE(CZTBResource::StartLess(starts[i - 1], starts[i])) << step << " at " << i;
      ASSERT_TRUE(CZTBResource::EndLess(ends[i - 1], ends[i])) << step << " at " << i;
    }
  }
};

TEST_F(RegistryPropertyTest, ListsStayOrderedUnderRandomAddMoveRemove) {
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  task->SetAssignedState(kIsAssignedAssigned);
  CZTBResource* machine = MakeResource(L"M");

  std::mt19937 random(20261218u);
  // Few distinct times so that ties of start and end are common.
  std::uniform_int_distribution<int32_t> slot(0, 40);
  std::uniform_int_distribution<int32_t> length(0, 6);
  std::uniform_int_distribution<int32_t> action(0, 9);

  std::vector<CZTBUseInstruction*> all;
  std::set<CZTBUseInstruction*> placed;
  for (int step = 0; step < 3000; ++step) {
    const int32_t what = action(random);
    if (what < 4 || placed.empty()) {
      const UTime start = kRegistryT0 + 10 * slot(random);
      CZTBUseInstruction* use = AddUse(task, start, start + 10 * length(random));
      all.push_back(use);
      machine->AddUseInstruction(use);
      placed.insert(use);
    } else {
      auto it = placed.begin();
      std::advance(it, std::uniform_int_distribution<size_t>(0, placed.size() - 1)(random));
      CZTBUseInstruction* use = *it;
      ASSERT_TRUE(machine->RemoveUseInstruction(use)) << step;
      placed.erase(it);
      if (what < 8) {  // a move: new times, placed again
        const UTime start = kRegistryT0 + 10 * slot(random);
        use->SetSingleSpan(start, start + 10 * length(random));
        machine->AddUseInstruction(use);
        placed.insert(use);
      } else {
        EXPECT_FALSE(machine->RemoveUseInstruction(use)) << step;  // only once
      }
    }
    CheckInvariants(machine, placed, step);
    if (HasFailure()) return;

    if (step % 50 == 0) {
      const UTime from = kRegistryT0 + 10 * slot(random);
      const UTime to = from + 10 * length(random) + 5;
      CZTBResource::UseVector found;
      machine->GetUseInstructionsOverlapping(from, to, found);
      std::set<CZTBUseInstruction*> expected;
      for (CZTBUseInstruction* use : placed)
        if (use->GetEndTime() > from && use->GetStartTime() < to) expected.insert(use);
      EXPECT_EQ(std::set<CZTBUseInstruction*>(found.begin(), found.end()), expected) << step;
    }
  }
}

}  // namespace
