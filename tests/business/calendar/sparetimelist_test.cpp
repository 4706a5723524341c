// Spare-time lists: locating times, occupying and releasing capacity (also
// for use instructions), the searches, and the archive form of the value.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "business/resource/sparetimeload.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"
#include "platform/userinterface.h"
#include "tests/business/workfixture.h"

namespace {

constexpr UTime kDay = 1798761600;  // 2027-01-01 00:00
constexpr UTime H(int hours) { return kDay + hours * 3600; }

struct BlockSpec {
  double value;
  std::vector<std::pair<int, int>> hours;  // intervals in hours of kDay
};

// A list of the blocks; a guard pair frames it when asked.
void Fill(SpareTimeList& list, const std::vector<BlockSpec>& specs, bool guards = false) {
  ClearSpareTimeList(list);
  auto add = [&](double value, UTime s, UTime e) {
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = value;
    block->InsertInterval(s, e);
    block->Recompute();
    return block;
  };
  if (guards) list.Blocks().push_back(add(kSpareTimeGuardValue, kSpareTimeHeadGuardStart, H(0)));
  for (const BlockSpec& spec : specs) {
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = spec.value;
    for (auto [s, e] : spec.hours) block->InsertInterval(H(s), H(e));
    block->Recompute();
    list.Blocks().push_back(std::move(block));
  }
  if (guards) list.Blocks().push_back(add(kSpareTimeGuardValue, H(48), kSpareTimeTailGuardEnd));
}

// "2:[8-10] 1:[10-11]" in hours; a placeholder interval is marked "*";
// guard blocks are left out.
std::string Describe(const SpareTimeList& list) {
  std::ostringstream out;
  for (const auto& block : list.Blocks()) {
    if (block->IsGuard()) continue;
    if (out.tellp() > 0) out << ' ';
    out << block->value << ':';
    for (const SpareTimeInterval& iv : block->intervals)
      out << '[' << (iv.start - kDay) / 3600 << '-' << (iv.end - kDay) / 3600 << (iv.placeholder ? "*" : "") << ']';
  }
  return out.str();
}

// Every block's start, total and running totals agree with its intervals.
void ExpectConsistent(const SpareTimeList& list) {
  UTime previous = INT_MIN;
  for (const auto& block : list.Blocks()) {
    ASSERT_FALSE(block->intervals.empty());
    EXPECT_EQ(block->start, block->intervals.front().start);
    EXPECT_GE(block->start, previous);
    previous = block->start;
    UTimeSpan sum = 0;
    for (const SpareTimeInterval& iv : block->intervals) {
      sum += iv.end - iv.start;
      EXPECT_EQ(iv.runningTotal, sum);
    }
    EXPECT_EQ(block->total, sum);
  }
}

TEST(SpareTimeListTest, LocatesTimesForwardAndBackward) {
  SpareTimeList list;
  Fill(list, {{1, {{1, 2}, {3, 4}}}, {2, {{4, 6}}}, {3, {{8, 9}}}});
  struct Case {
    int hour;
    bool strict;
    bool found;
    int32_t block, interval;        // LocateTimeSeriesStart
    bool endFound;
    int32_t endBlock, endInterval;  // LocateTimeSeriesEnd
  };
  const Case cases[] = {
      {0, true, true, 0, 0, false, INT_MAX, -7},  // before the first block
      {2, true, true, 0, 0, true, 0, 0},          // end of an inner interval
      {2, false, true, 0, 0, true, 0, 0},
      // The end of a block's last interval where the next block starts at
      // that very time: the strict form reports the next block.
      {4, true, true, 1, 0, true, 0, 1},
      {4, false, true, 1, 0, true, 0, 1},
      {6, true, false, 2, 0, true, 1, 0},  // end of a block, gap after it
      {6, false, true, 1, 0, true, 1, 0},
      {7, true, false, 2, 0, false, 1, 0},  // in the gap between blocks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    int32_t b = -7, i = -7;
    EXPECT_EQ(LocateTimeSeriesStart(list, H(c.hour), c.strict, b, i), c.found);
    EXPECT_EQ(b, c.block);
    EXPECT_EQ(i, c.interval);
    b = -7;
    i = -7;
    EXPECT_EQ(LocateTimeSeriesEnd(list, H(c.hour), b, i), c.endFound);
    EXPECT_EQ(b, c.endBlock);
    if (c.endBlock != INT_MAX) {
      EXPECT_EQ(i, c.endInterval);
    }
  }
  // In the gap inside a block: the interval after it forward, before it
  // backward, both not found.
  int32_t b = 0, i = 0;
  EXPECT_FALSE(LocateTimeSeriesStart(list, H(2) + 1800, true, b, i));
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(LocateTimeSeriesEnd(list, H(2) + 1800, b, i));
  EXPECT_EQ(i, 0);
  // After every block: the indices stay as the caller set them.
  b = 42;
  EXPECT_FALSE(LocateTimeSeriesStart(list, H(10), true, b, i));
  EXPECT_EQ(b, 42);
  SpareTimeList empty;
  EXPECT_FALSE(LocateTimeSeriesStart(empty, H(1), true, b, i));
  EXPECT_EQ(b, INT_MAX);
}

TEST(SpareTimeListTest, OccupyingSplitsBlocksAndReleasingRestoresThem) {
  struct Case {
    const char* name;
    std::vector<BlockSpec> blocks;
    int from, to;
    bool lock;
    const char* occupied;
  };
  const Case cases[] = {
      {"inside one interval", {{2, {{8, 12}}}}, 10, 11, false, "2:[8-10] 1:[10-11] 2:[11-12]"},
      {"across a break", {{2, {{8, 12}, {13, 17}}}}, 11, 14, false,
       "2:[8-11] 1:[11-12] -1:[12-13*] 1:[13-14] 2:[14-17]"},
      {"across a break, resource lock", {{2, {{8, 12}, {13, 17}}}}, 11, 14, true,
       "2:[8-11] 1:[11-12][13-14] 2:[14-17]"},
      {"whole block between guards", {{1, {{8, 12}}}}, 8, 12, false, "0:[8-12]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpareTimeList list;
    Fill(list, c.blocks, true);
    const std::string before = Describe(list);
    OccupySpareTime(list, H(c.from), H(c.to), 1.0, c.lock);
    EXPECT_EQ(Describe(list), c.occupied);
    ExpectConsistent(list);
    ReleaseSpareTime(list, H(c.from), H(c.to), 1.0);
    EXPECT_EQ(Describe(list), before);
    ExpectConsistent(list);
    EXPECT_EQ(list.BlockCount(), static_cast<int32_t>(c.blocks.size()) + 2);
  }
  // Without guards (the period starts at the list's first interval).
  SpareTimeList bare;
  Fill(bare, {{2, {{8, 12}}}});
  OccupySpareTime(bare, H(8), H(9), 2.0, false);
  EXPECT_EQ(Describe(bare), "0:[8-9] 2:[9-12]");
  ReleaseSpareTime(bare, H(8), H(9), 2.0);
  EXPECT_EQ(Describe(bare), "2:[8-12]");
  // A zero quantity changes nothing.
  OccupySpareTime(bare, H(8), H(9), 0.0, false);
  EXPECT_EQ(Describe(bare), "2:[8-12]");
  // A period from before the only block takes its share of the block.
  OccupySpareTime(bare, H(6), H(9), 1.0, true);
  EXPECT_EQ(Describe(bare), "1:[8-9] 2:[9-12]");
}

// Many overlapping occupations given back in reverse order leave the list
// as it was, and every step keeps the blocks well formed.
TEST(SpareTimeListTest, ReleasingInReverseRestoresAfterManyOccupations) {
  SpareTimeList list;
  Fill(list, {{2, {{6, 10}, {11, 15}}}, {3, {{16, 20}}}, {1, {{22, 30}}}}, true);
  const std::string before = Describe(list);
  struct Step {
    UTime from, to;
    double q;
  };
  std::vector<Step> steps;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  for (int i = 0; i < 60; ++i) {
    const UTime from = H(5) + static_cast<UTime>(next(26 * 4)) * 900;
    const UTime to = from + static_cast<UTime>(1 + next(24)) * 900;
    steps.push_back({from, to, 0.5 * (1 + next(4))});
    OccupySpareTime(list, steps.back().from, steps.back().to, steps.back().q, i % 3 == 0);
    ExpectConsistent(list);
  }
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) ReleaseSpareTime(list, it->from, it->to, it->q);
  ExpectConsistent(list);
  EXPECT_EQ(Describe(list), before);
}

TEST(SpareTimeListTest, SearchesForRoomAndShortfalls) {
  SpareTimeList list;
  // 2 for 2 hours, 1 for an hour, 2 for 3 hours.
  Fill(list, {{2, {{8, 10}}}, {1, {{10, 11}}}, {2, {{11, 14}}}}, true);
  UTime start = 0;
  ASSERT_TRUE(FindSpareTimeForward(list, H(8), 2.0, 4 * 3600, start));
  EXPECT_EQ(start, H(8));  // the value-1 block is passed over
  UTime end = 0;
  ASSERT_TRUE(FindSpareTimeBackward(list, H(14), 2.0, 4 * 3600, end));
  EXPECT_EQ(end, H(14));
  // A zero block breaks the run: the task starts in the third block.
  Fill(list, {{2, {{8, 10}}}, {0, {{10, 11}}}, {2, {{11, 14}}}}, true);
  ASSERT_TRUE(FindSpareTimeForward(list, H(8), 2.0, 4 * 3600, start));
  EXPECT_EQ(start, H(11));  // and reaches the tail guard (unlimited)

  SpareTimeShortfall s = FindFirstShortfallTime(list, H(8), H(12), 2.0);
  EXPECT_FALSE(s.noShortfall);
  EXPECT_EQ(s.time, H(10));
  s = FindLastShortfallTime(list, H(8), H(12), 2.0);
  EXPECT_FALSE(s.noShortfall);
  EXPECT_EQ(s.time, H(11));
  EXPECT_TRUE(FindFirstShortfallTime(list, H(11), H(13), 2.0).noShortfall);
  // A period reaching the guard falls short at the guard's start.
  s = FindFirstShortfallTime(list, H(12), H(50), 1.0);
  EXPECT_EQ(s.time, H(48));
  // A period wholly in a gap between two blocks.
  Fill(list, {{2, {{8, 10}}}, {2, {{12, 14}}}}, true);
  EXPECT_TRUE(FindFirstShortfallTime(list, H(10) + 600, H(11), 0.0).noShortfall);
  s = FindFirstShortfallTime(list, H(10) + 600, H(11), 1.0);
  EXPECT_FALSE(s.noShortfall);
  EXPECT_EQ(s.time, INT_MAX);

  EXPECT_TRUE(HasNoSpareTimeBetween(list, H(10), H(12)));
  EXPECT_FALSE(HasNoSpareTimeBetween(list, H(10), H(13)));
  EXPECT_FALSE(HasNoSpareTimeBetween(list, H(9), H(12)));
  EXPECT_EQ(GetMaxSpareTimeValue(list, H(8), H(13)), 2.0);
  EXPECT_EQ(GetMaxSpareTimeValue(SpareTimeList(), H(8), H(13)), -1.0);

  Fill(list, {{2, {{8, 10}}}, {0, {{10, 11}}}, {1, {{11, 14}}}}, true);
  // Two hours of quantity 1 back from 14:00 fit in the last block.
  ASSERT_TRUE(FindRunEndForWorkload(list, H(14), 1.0, 2 * 3600, end));
  EXPECT_EQ(end, H(14));
  ASSERT_TRUE(FindRunStartForWorkload(list, H(8), 2.0, 3600, start));
  EXPECT_EQ(start, H(8));
}

TEST(SpareTimeListTest, ValueArchiveRoundTripKeepsBlocks) {
  auto* list = new SpareTimeList();
  Fill(*list, {{1.5, {{8, 10}, {11, 12}}}, {2, {{12, 14}}}}, true);
  list->Block(1).intervals[1].placeholder = true;
  CZTValue value(kValueTypeSpareTimeList, list);
  zt::CArchive out(zt::CArchive::store);
  value.WriteToArchive(out, 1, nullptr);
  zt::CArchive in(zt::CArchive::load, out.TakeBytes());
  CZTValue read;
  read.ReadFromArchive(in, 1, nullptr);
  ASSERT_EQ(read.GetType(), kValueTypeSpareTimeList);
  const auto* copy = dynamic_cast<const SpareTimeList*>(read.GetRecord());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Describe(*copy), Describe(*list));
  ASSERT_EQ(copy->BlockCount(), 4);
  EXPECT_EQ(copy->Block(1).start, H(8));
  EXPECT_EQ(copy->Block(1).total, 3 * 3600);
  EXPECT_EQ(copy->Block(1).intervals[1].runningTotal, 3 * 3600);
  EXPECT_TRUE(copy->Block(1).intervals[1].placeholder);
  EXPECT_EQ(copy->Block(0).value, kSpareTimeGuardValue);

  // A count that cannot be right is an archive error, not a crash.
  zt::CArchive bad(zt::CArchive::store);
  bad << static_cast<uint32_t>(value.GetHeader()) << int32_t{-3};
  zt::CArchive badIn(zt::CArchive::load, bad.TakeBytes());
  CZTValue broken;
  EXPECT_THROW(broken.ReadFromArchive(badIn, 1, nullptr), zt::CArchiveException);
}

class SpareTimeUseTest : public WorkFixture {};

TEST_F(SpareTimeUseTest, PausesAreTakenWhenTheResourceAllowsNoOverlap) {
  CZTBResource* resource = MakeResource(L"R");
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* task = MakeWork(L"T", kWorkTypeProductionTask, order);
  CZTBUseInstruction* use = AddUse(task, H(8), H(9));
  use->SetSpans({H(8), H(9), H(10), H(11)}, {1.0});
  SpareTimeList& list = resource->GetSpareTimeList();
  Fill(list, {{2, {{6, 14}}}}, true);

  OccupyUseInstruction(list, *use, true);
  EXPECT_EQ(Describe(list), "2:[6-8] 1:[8-11] 2:[11-14]");
  EXPECT_FALSE(use->IsQtyNotConsumedDuringSuspend());
  ReleaseUseInstruction(list, *use);
  EXPECT_EQ(Describe(list), "2:[6-14]");

  resource->PutPropertyValue(kRes_AllowTaskOverlap, CZTValue(CZTEnum(1)), 0);
  OccupyUseInstruction(list, *use, true);
  EXPECT_EQ(Describe(list), "2:[6-8] 1:[8-9] 2:[9-10] 1:[10-11] 2:[11-14]");
  EXPECT_TRUE(use->IsQtyNotConsumedDuringSuspend());
  ReleaseUseInstruction(list, *use);
  EXPECT_EQ(Describe(list), "2:[6-14]");

  // Edges are those of the original spare time, not of the occupation.
  Fill(resource->GetOriginalSpareTimeList(), {{2, {{6, 14}}}}, true);
  OccupySpareTime(list, H(10), H(11), 1.0, false);
  EXPECT_FALSE(IsInsideOriginalSpareTime(list, H(6), true, false));
  EXPECT_TRUE(IsInsideOriginalSpareTime(list, H(10), true, false));
  EXPECT_FALSE(IsInsideOriginalSpareTime(list, H(14), false, true));
  EXPECT_FALSE(IsInsideOriginalSpareTime(list, H(15), true, false));  // outside every interval
  ReleaseSpareTime(list, H(10), H(11), 1.0);

  // Spans outside the list's inner range change nothing.
  use->SetSpans({H(50), H(51)}, {1.0});
  OccupyUseInstruction(list, *use, true);
  EXPECT_EQ(Describe(list), "2:[6-14]");
}

TEST_F(SpareTimeUseTest, RegisteringKeepsBothListsInStep) {
  CZTBResource* resource = MakeResource(L"R");
  CZTObject* order = MakeOrder(L"O", 1);
  CZTBWork* production = MakeWork(L"P", kWorkTypeProductionTask, order);
  CZTBWork* setup = MakeWork(L"S", kWorkTypeSetupTask, order);
  resource->PutPropertyValue(kRes_AllowTaskOverlap, CZTValue(CZTEnum(1)), 0);
  Fill(resource->GetSpareTimeList(), {{1, {{6, 14}}}}, true);
  Fill(resource->GetProductionSpareTimeList(), {{1, {{6, 14}}}}, true);
  CZTBUseInstruction* p = AddUse(production, H(8), H(9));
  p->SetSpans({H(8), H(9), H(10), H(11)}, {1.0});
  CZTBUseInstruction* s = AddUse(setup, H(7), H(8));
  resource->AddUseInstruction(p);
  resource->AddUseInstruction(s);
  EXPECT_EQ(Describe(resource->GetSpareTimeList()), "1:[6-7] 0:[7-9] 1:[9-10] 0:[10-11] 1:[11-14]");
  EXPECT_EQ(Describe(resource->GetProductionSpareTimeList()), "1:[6-8] 0:[8-9] 1:[9-10] 0:[10-11] 1:[11-14]");
  // The pauses were not taken on either list: neither gives them back.
  EXPECT_TRUE(resource->RemoveUseInstruction(p));
  EXPECT_TRUE(resource->RemoveUseInstruction(s));
  EXPECT_EQ(Describe(resource->GetSpareTimeList()), "1:[6-14]");
  EXPECT_EQ(Describe(resource->GetProductionSpareTimeList()), "1:[6-14]");
}

TEST_F(SpareTimeUseTest, ListsAreReadAndWrittenAsProperties) {
  CZTBResource* resource = MakeResource(L"R");
  std::vector<CZTValue> values;
  EXPECT_EQ(resource->GetValueCount(kRes_OriginalSpareTimeList), 1);
  EXPECT_FALSE(resource->GetPropertyValues(kRes_OriginalSpareTimeList, values));  // empty list
  auto* list = new SpareTimeList();
  Fill(*list, {{2, {{8, 12}}}}, true);
  CZTValue given(kValueTypeSpareTimeList, list);
  ASSERT_TRUE(resource->PutPropertyValue(kRes_OriginalSpareTimeList, given, 0));
  EXPECT_FALSE(resource->PutPropertyValue(kRes_OriginalSpareTimeList, given, 2));
  EXPECT_EQ(resource->GetOriginalSpareTimeList().GetOwner(), resource);
  {
    CZTValue read;
    ASSERT_TRUE(resource->GetPropertyValue(kRes_OriginalSpareTimeList, read, 1));
    EXPECT_TRUE(read.IsBorrowed());
    EXPECT_EQ(read.GetRecord(), &resource->GetOriginalSpareTimeList());
  }  // the reader's copy leaves the list alone
  EXPECT_EQ(Describe(resource->GetOriginalSpareTimeList()), "2:[8-12]");
  EXPECT_TRUE(resource->GetPropertyValues(kRes_OriginalSpareTimeList, values));
  EXPECT_FALSE(resource->RemovePropertyValueAt(kRes_SpareTimeList, 1, false));
  // Emptying the registry leaves the capacity alone in the other lists.
  EXPECT_TRUE(resource->RemovePropertyValueAt(kZTBResource_UseInstruction, -1, false));
  EXPECT_EQ(Describe(resource->GetSpareTimeList()), "2:[8-12]");
}

}  // namespace

namespace {

// Counts the message boxes shown.
class CountingInterface : public zt::UserInterface {
 public:
  int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return ++boxes; }
  void BeginProgress(std::wstring_view, int32_t) override {}
  void StepProgress(int32_t) override {}
  void EndProgress() override {}
  void SetStatusText(std::wstring_view) override {}
  void WriteMessageWindow(std::wstring_view) override {}
  int boxes = 0;
};

TEST(SpareTimeListTest, ABrokenEmptyBlockEndsTheSearchWithoutAMessageBox) {
  SpareTimeList list;
  Fill(list, {{1.0, {}}, {2.0, {{8, 10}}}});
  list.Block(0).start = H(0);  // an empty block where the search starts
  auto counting = std::make_shared<CountingInterface>();
  auto previous = zt::SetUserInterface(counting);
  UTime start = 0;
  EXPECT_FALSE(FindSpareTimeForward(list, H(5), 1.0, 3600, start));
  zt::SetUserInterface(previous);
  EXPECT_EQ(counting->boxes, 0);
}

}  // namespace
