// What follows a change of a work's status, results, fixing flags and user
// bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "business/work/ztbitemworkinstruction.h"
#include "core/objmodel/objects/objectcopy.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztusynchro.h"
#include "tests/business/followupfixture.h"

namespace {

class WorkFollowUpTest : public FollowUpFixture {};

TEST_F(WorkFollowUpTest, ResultQtyStartsUnscheduledOperationAndPropagates) {
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeOperation(order, kWorkStatus_Unscheduled);
  Put(op, 1358, CZTValue(5.0));
  FollowUpWorkPropertyChange({op}, 1358);
  EXPECT_EQ(op->GetStatus(), kWorkStatus_Started);
  // Results present: the setup before production is done, production runs,
  // what follows production is only scheduled.
  EXPECT_EQ(setup->GetStatus(), kWorkStatus_Completed);
  EXPECT_EQ(production->GetStatus(), kWorkStatus_Started);
  EXPECT_EQ(teardown->GetStatus(), kWorkStatus_Scheduled);
  // Fixed levels follow the new status (project defaults for Started).
  EXPECT_EQ(Int(op, 230), 40);
  EXPECT_EQ(Int(op, 183), 40);
  // Undo takes the result and the status back in one go.
  EXPECT_TRUE(commands.CanUndo());
}

TEST_F(WorkFollowUpTest, RemovedResultQtyClearsTasksAndKeepsStatus) {
  CZTBWork* op = MakeOperation(project, kWorkStatus_Started);
  for (CZTBWork* w : {setup, production}) w->SetResultQty(2.0, false);
  Put(op, 1358, CZTValue(4.0));
  ASSERT_TRUE(UndoableRemoveAllPropertyValues(op, 1358, nullptr, true));
  FollowUpWorkPropertyChange({op}, 1358);
  EXPECT_EQ(op->GetStatus(), kWorkStatus_Started);
  EXPECT_EQ(setup->GetTotalResultQty(), DBL_MAX);
  EXPECT_EQ(production->GetTotalResultQty(), DBL_MAX);
}

TEST_F(WorkFollowUpTest, EndTimeCompletesOnlyAClosedTimeSeries) {
  const struct {
    std::vector<UTime> series;
    int32_t status;
    UTime taskEnd;  // the production task's result end afterwards
  } cases[] = {
      {{kT1, kT2}, kWorkStatus_Completed, kT2},        // closed: completed, end kept
      {{kT1, kT2, kT3}, kWorkStatus_Started, INT_MAX},  // open last span: tasks' ends cleared
      {{kT1, INT_MAX}, kWorkStatus_Started, INT_MAX},   // even but no valid end
  };
  for (const auto& c : cases) {
    CZTBWork* op = MakeOperation(project, kWorkStatus_Started);
    PutSeries(production, {kT1, kT2});
    PutSeries(op, c.series);
    FollowUpWorkPropertyChange({op}, 1357);
    EXPECT_EQ(op->GetStatus(), c.status) << c.series.size();
    EXPECT_EQ(production->GetResultEndTime(), c.taskEnd) << c.series.size();
  }
}

TEST_F(WorkFollowUpTest, UndoAndRedoOnlyRecomputeFixedLevels) {
  for (TCommandMode mode : {kCommandMode_Undoing, kCommandMode_Redoing}) {
    CZTBWork* op = MakeOperation(project, kWorkStatus_Scheduled);
    Put(op, 1358, CZTValue(5.0));
    production->SetResultQty(1.0, false);
    commands.mode = mode;
    FollowUpWorkPropertyChange({op}, 1358);
    FollowUpWorkPropertyChange({op}, 203);
    commands.mode = kCommandMode_Normal;
    EXPECT_EQ(op->GetStatus(), kWorkStatus_Scheduled) << mode;
    EXPECT_EQ(production->GetTotalResultQty(), 1.0) << mode;
    EXPECT_EQ(Int(op, 230), 0) << mode;  // the project's level for Scheduled
  }
}

TEST_F(WorkFollowUpTest, StatusBelowStartedClearsResultsInNormalMode) {
  CZTBWork* op = MakeOperation(project, kWorkStatus_Started);
  Put(op, 1358, CZTValue(5.0));
  Put(op, 478, CZTValue(50.0));
  production->SetResultQty(5.0, false);
  op->SetStatusField(kWorkStatus_Scheduled);
  FollowUpWorkPropertyChange({op}, 203);
  EXPECT_EQ(op->GetTotalResultQty(), DBL_MAX);
  EXPECT_EQ(op->GetResultProgress(), DBL_MAX);
  // Pushed down: the tasks fall back and lose their results too.
  EXPECT_EQ(production->GetStatus(), kWorkStatus_Scheduled);
  EXPECT_EQ(production->GetTotalResultQty(), DBL_MAX);
}

TEST_F(WorkFollowUpTest, UserBoundsRecomputeTotalsWithoutFixedLevels) {
  CZTBWork* op = MakeOperation(project, kWorkStatus_Started);
  Put(op, 1177, CZTValue::FromTime(kT2));
  Put(op, 1176, CZTValue::FromTime(kT1));
  FollowUpWorkPropertyChange({op}, 1177);
  FollowUpWorkPropertyChange({op}, 1176);
  EXPECT_EQ(Int(op, 220), kT2);
  EXPECT_EQ(Int(op, 219), kT1);
  EXPECT_EQ(op->GetValueCount(230), 0);
  EXPECT_EQ(op->GetValueCount(183), 0);
  // An unset bound removes the total.
  ASSERT_TRUE(UndoableRemoveAllPropertyValues(op, 1177, nullptr, true));
  FollowUpWorkPropertyChange({op}, 1177);
  EXPECT_EQ(op->GetValueCount(220), 0);
}

TEST_F(WorkFollowUpTest, NonWorksAreIgnoredExceptInstructionsForUserQtyLevel) {
  CZTBResource* resource = MakeResource(L"R");
  FollowUpWorkPropertyChange({resource, nullptr}, 1358);
  EXPECT_EQ(resource->GetValueCount(203), 0);

  CZTBWork* op = MakeOperation(project, kWorkStatus_Scheduled);
  auto* input = new CZTBInputWorkInstruction(L"IN");
  op->AddInputInstruction(input);
  input->SetQtyFixedLevelUserSpecified(7);
  op->SetQtyFixedLevelUserSpecified(12);
  FollowUpWorkPropertyChange({resource, input}, 469);
  EXPECT_EQ(input->GetQtyFixedLevel(), 7);
  EXPECT_EQ(op->GetValueCount(183), 0);
  FollowUpWorkPropertyChange({op}, 469);
  EXPECT_EQ(op->GetQtyFixedLevel(), 12);
  EXPECT_EQ(production->GetValueCount(183), 0);  // tasks have no quantity level
}

TEST_F(WorkFollowUpTest, TimeFixedFlagFixesOperationsOfTheTree) {
  CZTBWork* op = MakeOperation(project, kWorkStatus_Scheduled);
  CZTValue on;
  on.SetBool(true);
  Put(op, 229, on);
  FollowUpWorkPropertyChange({op}, 229);
  EXPECT_EQ(op->GetTimeFixedFlag(), 1);
  EXPECT_EQ(production->GetTimeFixedFlag(), 0);  // tasks keep their own flag
  EXPECT_EQ(Int(op, 230), 10);                   // the project's normal level beats Scheduled 0
}

TEST_F(WorkFollowUpTest, InstalledHandlersRunForCopiedWorksAndChangeEntries) {
  CZTBWork source(L"Source");
  source.PutPropertyValue(1358, CZTValue(3.0), 1);
  CZTBWork* target = MakeOperation(project, kWorkStatus_Unscheduled);
  CopyWorkProperties(target, &source);
  EXPECT_EQ(target->GetStatus(), kWorkStatus_Started);
  EXPECT_EQ(production->GetStatus(), kWorkStatus_Started);

  // A recorded change entry runs the same follow-up.
  CZTBWork* other = MakeOperation(project, kWorkStatus_Unscheduled);
  other->PutPropertyValue(478, CZTValue(10.0), 1);
  CZTSynchroChangeSet changeSet;
  changeSet.AddPropertyChanges({other}, {478});
  EXPECT_EQ(other->GetStatus(), kWorkStatus_Started);
}

}  // namespace

namespace {

TEST_F(WorkFollowUpTest, ResultRecordsApplyOnlyWhenNewerOrStronger) {
  const struct {
    int32_t status;      // the work's
    UTime ownObtain;
    int32_t recordStatus;
    UTime recordObtain;
    bool applied;
  } cases[] = {
      {kWorkStatus_Started, kT2, kWorkStatus_Completed, kT1, false},  // older obtain time
      {kWorkStatus_Started, kT1, kWorkStatus_Scheduled, kT2, true},   // newer obtain time wins
      {kWorkStatus_Scheduled, INT_MAX, kWorkStatus_Scheduled, INT_MAX, false},
      {kWorkStatus_Completed, INT_MAX, kWorkStatus_Started, INT_MAX, false},
      {kWorkStatus_Scheduled, INT_MAX, kWorkStatus_Frozen, INT_MAX, true},
      {kWorkStatus_Started, INT_MAX, kWorkStatus_Completed, INT_MAX, true},
  };
  for (const auto& c : cases) {
    CZTBWork* op = MakeOperation(project, c.status);
    op->SetResultObtainTime(c.ownObtain, false);
    CZTBResultInfo record;
    record.Status = c.recordStatus;
    record.ObtainTime = c.recordObtain;
    EXPECT_EQ(op->ApplyResultInfoIfNewer(record), c.applied) << c.status << "<-" << c.recordStatus;
    EXPECT_EQ(op->GetStatus(), c.applied ? c.recordStatus : c.status);
  }
}

TEST_F(WorkFollowUpTest, ResultRecordWithQuantityStartsTheWork) {
  CZTBWork* op = MakeOperation(project, kWorkStatus_Scheduled);
  CZTBResultInfo record;
  record.ResultQty = 2.0;
  record.TimeSeries = {kT1};
  op->ApplyResultInfo(record);
  EXPECT_EQ(op->GetStatus(), kWorkStatus_Started);
  EXPECT_EQ(op->GetResultStartTime(), kT1);
  EXPECT_EQ(production->GetStatus(), kWorkStatus_Started);
  EXPECT_FALSE(commands.CanUndo());  // written without undo
}

}  // namespace

namespace {

bool HasEntryFor(const CZTSynchroChangeSet& set, const CZTObject* work, int32_t id) {
  for (const PropertyChangeRecord* record : set.GetPropertyChanges())
    if (std::count(record->objectIDs.begin(), record->objectIDs.end(), work->GetObjectID()) > 0 &&
        std::count(record->propertyIDs.begin(), record->propertyIDs.end(), id) > 0)
      return true;
  return false;
}

TEST_F(WorkFollowUpTest, TimeFixedFlagRecordsIntoTheCurrentDocumentsChangeSet) {
  CZTValue on;
  on.SetBool(true);
  for (int document = 0; document < 2; ++document) {
    // Each document has its own batch; the first one is gone before the
    // second change.
    auto batch = std::make_unique<CZTSynchroBatch>();
    SetSynchroBatch(batch.get());
    CZTBWork* op = MakeOperation(project, kWorkStatus_Scheduled);
    op->SetObjectID(700 + document);
    Put(op, 229, on);
    FollowUpWorkPropertyChange({op}, 229);
    ASSERT_NE(batch->GetActiveChangeSet(), nullptr);
    EXPECT_TRUE(HasEntryFor(*batch->GetActiveChangeSet(), op, 1170)) << document;
    SetSynchroBatch(nullptr);
  }
}

}  // namespace
