#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "business/work/ztbusebominstruction.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "platform/archive.h"
#include "tests/business/workfixture.h"

namespace {

constexpr UTime T0 = 1000000;

using UseInstructionTest = WorkFixture;

std::vector<UTime> Times(const CZTBUseInstruction& use) { return use.GetTimeArray(); }

TEST_F(UseInstructionTest, NewInstructionHasNoTimes) {
  CZTBUseInstruction use;
  CZTValue v;
  ASSERT_TRUE(use.GetPropertyValue(kZTBUseInstruction_TotalUseTime, v, 1));
  EXPECT_EQ(v.GetInt4(), 0);
  ASSERT_TRUE(use.GetPropertyValue(kZTBUseInstruction_StartTime, v, 1));
  EXPECT_EQ(v.GetInt4(), INT_MAX);
  EXPECT_EQ(use.GetValueCount(kZTBUseInstruction_StartTime), 1);
  EXPECT_FALSE(use.GetPropertyValue(kZTBUseInstruction_EndTime, v, 1));
  EXPECT_EQ(use.GetEndTime(), INT_MAX);
  EXPECT_EQ(use.GetSpanCount(), 0);
  EXPECT_EQ(use.GetCode(), CZTStringPool::Instance().Intern(L"UseInstruction"));
  const uint32_t expected[] = {190, 191, 192, 193, 194, 196, 197, 492, 455, 454, 456, 3542, 3, 2, 8, 9, 78, 1333};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(use.GetPropertyIDAt(i), expected[i]) << i;
}

TEST_F(UseInstructionTest, SpanFactorsComeFromResQtyOrDefaultToOne) {
  CZTBUseInstruction use;
  use.SetSpans({T0, T0 + 10, T0 + 20, T0 + 30, T0 + 40, T0 + 50}, {2.0});
  EXPECT_EQ(use.GetSpanCount(), 3);
  EXPECT_EQ(use.GetTotalUseTime(), 30);
  EXPECT_EQ(use.GetStartTime(), T0);
  EXPECT_EQ(use.GetEndTime(), T0 + 50);
  UTime s = 0, e = 0;
  double f = 0;
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(use.GetTimeSpan(n, s, e, f));
    EXPECT_EQ(f, 2.0);
  }
  s = 7;
  EXPECT_FALSE(use.GetTimeSpan(3, s, e, f));
  EXPECT_EQ(s, 7);

  CZTBUseInstruction plain;
  plain.SetSingleSpan(T0, T0 + 10);
  ASSERT_TRUE(plain.GetTimeSpan(0, s, e, f));
  EXPECT_EQ(f, 1.0);
  EXPECT_EQ(plain.GetTotalUseTime(), 0);  // a single span leaves the total alone
}

// Without quantities of its own, an instruction outside any task takes the
// resource quantity of its master use instruction.
TEST_F(UseInstructionTest, SpanFactorFromTheMasterUseInstruction) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"UseBomInst_ResourceQty", kZTBUseBomInstruction_ResourceQty, kValueTypeFloat8,
                            false, false);
  CZTBUseBomInstruction master;
  master.PutPropertyValue(kZTBUseBomInstruction_ResourceQty, CZTValue(2.5), 0);
  CZTBUseInstruction use;
  use.SetSingleSpan(T0, T0 + 10);
  ASSERT_TRUE(use.GetResQty().empty());
  use.SetMasterUseInstruction(&master, false);
  UTime s = 0, e = 0;
  double f = 0;
  ASSERT_TRUE(use.GetTimeSpan(0, s, e, f));
  EXPECT_EQ(f, 2.5);
  use.SetMasterUseInstruction(nullptr, false);
}

TEST_F(UseInstructionTest, SumRemainingUseCountsWhatIsLeftAfterT) {
  CZTBUseInstruction use;
  use.SetSpans({T0, T0 + 100, T0 + 200, T0 + 300}, {2.0});
  EXPECT_DOUBLE_EQ(use.SumRemainingUse(T0 + 250), 100.0);
  EXPECT_DOUBLE_EQ(use.SumRemainingUse(T0 - 1), 400.0);
  EXPECT_DOUBLE_EQ(use.SumRemainingUse(0), 400.0);
  EXPECT_DOUBLE_EQ(use.SumRemainingUse(T0 + 400), 0.0);
}

TEST_F(UseInstructionTest, SetSpansKeepsFactorsWhenGivenNone) {
  CZTBUseInstruction use;
  use.SetSpans({}, {3.0});
  EXPECT_TRUE(use.GetResQty().empty());
  EXPECT_EQ(use.GetStartTime(), INT_MAX);
  use.SetSpans({T0, T0 + 5}, {3.0});
  use.SetSpans({T0, T0 + 5}, {});
  EXPECT_EQ(use.GetResQty(), (std::vector<double>{3.0, 1.0}));
}

TEST_F(UseInstructionTest, TimeArrayPutsInsertByPositionAndMoveTheStart) {
  struct Case {
    int32_t position;
    std::vector<UTime> expected;
  } cases[] = {{2, {10, 99, 20, 30}}, {3, {10, 20, 99, 30}}, {0, {10, 20, 30, 99}}, {4, {10, 20, 30, 99}}, {1, {99, 10, 20, 30}}};
  for (const Case& c : cases) {
    CZTBUseInstruction use;
    for (UTime t : {10, 20, 30}) use.PutPropertyValue(kZTBUseInstruction_TimeArray, CZTValue::FromTime(t), 0);
    ASSERT_TRUE(use.PutPropertyValue(kZTBUseInstruction_TimeArray, CZTValue::FromTime(99), c.position));
    EXPECT_EQ(Times(use), c.expected) << c.position;
    EXPECT_EQ(use.GetStartTime(), c.expected.front()) << c.position;
  }
  CZTBUseInstruction use;
  for (UTime t : {10, 20, 30}) use.PutPropertyValue(kZTBUseInstruction_TimeArray, CZTValue::FromTime(t), 0);
  ASSERT_TRUE(use.ModifyPropertyValue(kZTBUseInstruction_TimeArray, CZTValue::FromTime(99), 2));
  EXPECT_EQ(Times(use), (std::vector<UTime>{10, 99, 30}));
  ASSERT_TRUE(use.RemovePropertyValueAt(kZTBUseInstruction_TimeArray, 1, false));
  EXPECT_EQ(use.GetStartTime(), 10);  // removal leaves the start alone
  EXPECT_FALSE(use.RemovePropertyValueAt(kZTBUseInstruction_TimeArray, 5, false));
  CZTValue v;
  ASSERT_TRUE(use.GetPropertyValue(kZTBUseInstruction_TimeArray, v, 0));
  EXPECT_EQ(v.GetInt4(), 30);
  EXPECT_FALSE(use.GetPropertyValue(kZTBUseInstruction_TimeArray, v, 3));
  EXPECT_FALSE(use.PutPropertyValue(kZTBUseInstruction_EndTime, CZTValue::FromTime(5), 0));
  EXPECT_FALSE(use.PutPropertyValue(kZTBUseInstruction_StartTime, CZTValue::FromTime(5), 2));
  EXPECT_TRUE(use.RemovePropertyValueAt(kZTBUseInstruction_TimeArray, -1, false));
  EXPECT_EQ(use.GetValueCount(kZTBUseInstruction_TimeArray), 0);
}

TEST_F(UseInstructionTest, MainResourceRuleWithoutMaster) {
  CZTObject* manufacturing = MakeOrder(L"M", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, manufacturing);
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
  CZTBUseInstruction* first = AddUse(task, T0, T0 + 1);
  CZTBUseInstruction* second = AddUse(task, T0, T0 + 1);
  EXPECT_TRUE(first->IsMainResource());
  EXPECT_FALSE(second->IsMainResource());
  EXPECT_EQ(second->GetOperation(), op);
  EXPECT_EQ(second->GetOrder(), manufacturing);

  CZTObject* sales = MakeOrder(L"S", 2);
  CZTBWork* salesOp = MakeWork(L"SOp", kWorkTypeOperation, sales);
  AddUse(salesOp, T0, T0 + 1);
  CZTBUseInstruction* salesSecond = AddUse(salesOp, T0, T0 + 1);
  EXPECT_TRUE(salesSecond->IsMainResource());
  EXPECT_EQ(salesSecond->GetOperation(), salesOp);

  CZTBWork* loose = MakeWork(L"L", kWorkTypeOperation, nullptr);
  CZTBUseInstruction* looseUse = AddUse(loose, T0, T0 + 1);
  EXPECT_FALSE(looseUse->IsMainResource());
  loose->SetWorkType(kWorkTypeOperationGroup);
  EXPECT_TRUE(looseUse->IsMainResource());
  delete loose;
}

TEST_F(UseInstructionTest, ArchiveRecordsRoundTrip) {
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, project);
  task->SetObjectID(500);
  root->RegisterObjectID(task);
  CZTBResource* machine = MakeResource(L"M");
  machine->SetObjectID(501);
  root->RegisterObjectID(machine);
  CZTBUseInstruction* use = AddUse(task, T0, T0 + 10);
  use->SetSpans({T0, T0 + 10, T0 + 20, T0 + 30}, {1.5});
  use->SetResource(machine);

  zt::CArchive out(zt::CArchive::store);
  use->Serialize(out);
  const size_t serializeSize = out.TakeBytes().size();
  EXPECT_EQ(serializeSize, 4u + 4 + 8 + 4 + 16 + 4 + 4);

  zt::CArchive store(zt::CArchive::store);
  use->Serialize(store);
  use->SerializeExtra(store);
  zt::CArchive in(zt::CArchive::load, store.TakeBytes());
  CZTBUseInstruction copy;
  copy.Serialize(in);
  copy.SerializeExtra(in);
  EXPECT_EQ(copy.GetTimeArray(), use->GetTimeArray());
  EXPECT_EQ(copy.GetResQty(), use->GetResQty());
  EXPECT_EQ(copy.GetStartTime(), T0);
  EXPECT_EQ(copy.GetTotalUseTime(), 20);
  EXPECT_EQ(copy.GetOwner(), task);
  EXPECT_EQ(copy.GetResource(), machine);
  // Reading sets the members only: the resource does not list the copy.
  for (CZTBUseInstruction* listed : machine->GetUseInstructionSet()) EXPECT_NE(listed, &copy);
  copy.PutPropertyValue(kZTBUseInstruction_Resource, CZTValue(nullptr), 1);
}

TEST_F(UseInstructionTest, CopiedTimeArraySetsTheTotalUseTimeFromItsPairs) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"UseInstruction_TotalUseTime", kZTBUseInstruction_TotalUseTime,
                            kValueTypeTimeSpan, false, false);
  root->RegisterPropertyDef(def, L"UseInstruction_TimeArray", kZTBUseInstruction_TimeArray, kValueTypeTime,
                            true, false);
  CZTBUseInstruction source;
  source.SetSpans({T0, T0 + 10, T0 + 20, T0 + 50, T0 + 60}, {});  // the unpaired last time counts nothing
  source.PutPropertyValue(kZTBUseInstruction_TotalUseTime, CZTValue::FromTimeSpan(999), 1);  // stale
  CZTBUseInstruction target;
  target.SetSpans({T0, T0 + 500}, {});
  ASSERT_TRUE(target.CopyPropertiesFrom(&source, false, false));
  EXPECT_EQ(target.GetTimeArray(), source.GetTimeArray());
  EXPECT_EQ(target.GetTotalUseTime(), 40);
}

TEST_F(UseInstructionTest, WorkLinkRemovalClearsOnlyTheOwner) {
  CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, project);
  CZTBUseInstruction* use = AddUse(task, T0, T0 + 1);
  EXPECT_TRUE(use->RemovePropertyValueAt(kZTBUseInstruction_Work, 1, true));
  EXPECT_EQ(use->GetOwner(), nullptr);
  use->SetOwner(task);  // the work still lists it and deletes it
}

TEST(UseInstructionNumbers, RoundingAndZeroTest) {
  EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3.0);
  EXPECT_EQ(RoundHalfAwayFromZero(-2.5), -3.0);
  EXPECT_EQ(RoundHalfAwayFromZero(0.0), 0.0);
  EXPECT_EQ(RoundHalfAwayFromZero(1.4999999999), 2.0);  // tolerant truncation
  EXPECT_TRUE(IsNearZero(5e-7));
  EXPECT_FALSE(IsNearZero(1e-6));
}

}  // namespace
