#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/handle/privatecopies.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

double Number(const CZTValue& value) {
  double number = -1;
  return ValueAsDouble(value, number) ? number : -1;
}

class CompiledTextPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMultiThreadMode(false);
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    Reset();
  }
  void TearDown() override {
    SetMultiThreadMode(false);
    Reset();
    DestroyRootObject();
  }
  // No lent slot, no pending compaction pair, nothing in any pool.
  static void Reset() {
    for (int32_t role = 1; role <= 4; ++role) {
      CompiledTextPool& pool = GetApplicationCompiledTextPool(role);
      for (int32_t i = 0; i < pool.GetSize(); ++i) ReleaseCompiledText(pool, i);
    }
    EndCompactExpressionPools();
    CompactAllExpressionPools();
    ClearThreadExpressionCaches();
  }

  // What a list function does with a slot: compile a new one, then use it.
  static int32_t Use(CompiledTextPool& pool, const std::wstring& text, bool& found) {
    int32_t index = -1;
    CompiledTextSlot& slot = AcquireCompiledText(pool, text, found, index);
    if (!found) {
      slot.expression->CompileText(text);
      slot.text = text;
    }
    return index;
  }

  static int32_t Eval(CompiledTextPool& pool, int32_t index) {
    CZTValue result;
    pool.GetSlot(index).expression->EvaluateEx(nullptr, nullptr, nullptr, nullptr, result,
                                               nullptr, 0, true);
    return Number(result);
  }

  CZTRootObject* root_ = nullptr;
};

TEST_F(CompiledTextPoolTest, NestedUsesOfOneTextGetSeparateSlotsThenReuseTheFirst) {
  CompiledTextPool pool;
  bool found = true;
  const int32_t outer = Use(pool, L"1 + 2", found);
  EXPECT_FALSE(found);
  const int32_t inner = Use(pool, L"1 + 2", found);
  EXPECT_FALSE(found);
  EXPECT_EQ(outer, 0);
  EXPECT_EQ(inner, 1);
  EXPECT_NE(pool.GetSlot(outer).expression.get(), pool.GetSlot(inner).expression.get());
  EXPECT_EQ(Eval(pool, outer), 3);
  EXPECT_EQ(Eval(pool, inner), 3);

  ReleaseCompiledText(pool, inner);
  ReleaseCompiledText(pool, outer);
  CZTExpression* first = pool.GetSlot(0).expression.get();
  int32_t index = -1;
  CompiledTextSlot& again = AcquireCompiledText(pool, L"1 + 2", found, index);
  EXPECT_TRUE(found);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(again.expression.get(), first);
  EXPECT_EQ(pool.GetSize(), 2);
}

TEST_F(CompiledTextPoolTest, IdleSlotsGoWithTheRootTheyWereCompiledAgainst) {
  CompiledTextPool& pool = GetApplicationCompiledTextPool(kCompiledTextRoleFirstText);
  bool found = true;
  const int32_t idle = Use(pool, L"1 + 2", found);
  const int32_t lent = Use(pool, L"3 + 4", found);
  ReleaseCompiledText(pool, idle);
  DestroyRootObject();
  root_ = CreateRootObject();
  root_->CreateBuiltInDefinitions();
  // Only the slot still lent survives; the idle one is never handed out again.
  EXPECT_EQ(pool.GetSize(), 1);
  EXPECT_EQ(pool.GetSlot(0).text, L"3 + 4");
  ReleaseCompiledText(pool, 0);
  (void)lent;
}

TEST_F(CompiledTextPoolTest, TextsMatchExactlyLetterCaseIncluded) {
  CompiledTextPool pool;
  bool found = false;
  const struct {
    const wchar_t* text;
    bool found;
    int32_t index;
  } cases[] = {
      {L"TRUE", false, 0}, {L"true", false, 1}, {L"TRUE ", false, 2}, {L"TRUE", true, 0},
  };
  for (const auto& c : cases) {
    const int32_t index = Use(pool, c.text, found);
    EXPECT_EQ(found, c.found) << std::wstring(c.text).size();
    EXPECT_EQ(index, c.index);
    ReleaseCompiledText(pool, index);
  }
  // A new slot starts with an empty handle and no text.
  int32_t index = -1;
  CompiledTextSlot& fresh = AcquireCompiledText(pool, L"", found, index);
  EXPECT_FALSE(found);
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(fresh.inUse);
  EXPECT_TRUE(fresh.text.empty());
  EXPECT_EQ(fresh.expression->GetHandleFlags(), 0x0C);
  EXPECT_EQ(fresh.expression->GetCodeLength(), 0);
}

TEST_F(CompiledTextPoolTest, ReleaseOutsideThePoolChangesNothing) {
  CompiledTextPool pool;
  bool found = false;
  Use(pool, L"1", found);
  for (int32_t index : {-1, 1, 5}) ReleaseCompiledText(pool, index);
  EXPECT_TRUE(pool.GetSlot(0).inUse);
  CompiledTextPool empty;
  ReleaseCompiledText(empty, 0);
  EXPECT_EQ(empty.GetSize(), 0);
}

TEST_F(CompiledTextPoolTest, CompactionKeepsLentSlotsInOrder) {
  CompiledTextPool pool;
  bool found = false;
  const wchar_t* texts[] = {L"1", L"2", L"3", L"4", L"5"};
  std::vector<CZTExpression*> handles;
  for (const wchar_t* text : texts) {
    Use(pool, text, found);
    handles.push_back(pool.GetSlot(pool.GetSize() - 1).expression.get());
  }
  ReleaseCompiledText(pool, 0);
  ReleaseCompiledText(pool, 2);
  ReleaseCompiledText(pool, 4);
  CompactCompiledTextPool(pool);
  ASSERT_EQ(pool.GetSize(), 2);
  EXPECT_EQ(pool.GetSlot(0).text, L"2");
  EXPECT_EQ(pool.GetSlot(0).expression.get(), handles[1]);
  EXPECT_EQ(pool.GetSlot(1).text, L"4");
  EXPECT_EQ(pool.GetSlot(1).expression.get(), handles[3]);
  EXPECT_TRUE(pool.GetSlot(0).inUse && pool.GetSlot(1).inUse);
  EXPECT_EQ(Eval(pool, 1), 4);
  ReleaseCompiledText(pool, 0);
  ReleaseCompiledText(pool, 1);
  CompactCompiledTextPool(pool);
  EXPECT_EQ(pool.GetSize(), 0);
}

TEST_F(CompiledTextPoolTest, CompactionPairCompactsOncePerPair) {
  CompiledTextPool& application = GetApplicationCompiledTextPool(kCompiledTextRoleFirstText);
  CompiledTextPool& thread = GetThreadConditionPool();
  auto addFreeSlots = [&] {
    bool found = false;
    ReleaseCompiledText(application, Use(application, L"1", found));
    ReleaseCompiledText(thread, Use(thread, L"2", found));
  };
  addFreeSlots();
  EndCompactExpressionPools();  // no Begin before it
  EXPECT_EQ(application.GetSize(), 1);
  EXPECT_EQ(thread.GetSize(), 1);
  BeginCompactExpressionPools();
  EXPECT_EQ(application.GetSize(), 0);
  EXPECT_EQ(thread.GetSize(), 0);
  addFreeSlots();
  BeginCompactExpressionPools();  // already inside a pair
  EXPECT_EQ(application.GetSize(), 1);
  EndCompactExpressionPools();
  EXPECT_EQ(application.GetSize(), 0);
  EXPECT_EQ(thread.GetSize(), 0);
}

TEST_F(CompiledTextPoolTest, RoleSelectsTheApplicationsPoolOrTheThreadsOwn) {
  EXPECT_EQ(SelectCompiledTextPool(0), nullptr);
  EXPECT_EQ(SelectCompiledTextPool(5), nullptr);
  EXPECT_EQ(SelectCompiledTextPool(kCompiledTextRoleListText),
            &GetApplicationCompiledTextPool(kCompiledTextRoleListText));
  EXPECT_EQ(SelectCompiledTextPool(kCompiledTextRoleCondition),
            &GetApplicationCompiledTextPool(kCompiledTextRoleCondition));

  SetMultiThreadMode(true);
  EXPECT_EQ(SelectCompiledTextPool(kCompiledTextRoleListText), &GetThreadListTextPool());
  EXPECT_EQ(SelectCompiledTextPool(kCompiledTextRoleFirstText), &GetThreadFirstTextPool());
  EXPECT_EQ(SelectCompiledTextPool(kCompiledTextRoleSecondText), &GetThreadSecondTextPool());
  EXPECT_EQ(SelectCompiledTextPool(kCompiledTextRoleCondition), &GetThreadConditionPool());

  // The application's release goes to the pool of the calling thread.
  bool found = false;
  CompiledTextPool& mine = *SelectCompiledTextPool(kCompiledTextRoleSecondText);
  const int32_t index = Use(mine, L"7", found);
  CompiledTextPool* theirs = nullptr;
  int32_t theirSize = -1;
  std::thread([&] {
    theirs = SelectCompiledTextPool(kCompiledTextRoleSecondText);
    theirSize = theirs->GetSize();
    ReleaseExpressionCacheEntry3(index);  // not in this thread's pool: ignored
  }).join();
  EXPECT_NE(theirs, &mine);
  EXPECT_EQ(theirSize, 0);
  EXPECT_TRUE(mine.GetSlot(index).inUse);
  ReleaseCompiledText(kCompiledTextRoleFirstText, index);  // another role
  EXPECT_TRUE(mine.GetSlot(index).inUse);
  ReleaseExpressionCacheEntry3(index);
  EXPECT_FALSE(mine.GetSlot(index).inUse);

  SetMultiThreadMode(false);
  CompiledTextPool& application = GetApplicationCompiledTextPool(kCompiledTextRoleListText);
  const int32_t appIndex = Use(application, L"8", found);
  ReleaseExpressionCacheEntry1(appIndex);
  EXPECT_FALSE(application.GetSlot(appIndex).inUse);
}

TEST_F(CompiledTextPoolTest, ClearingTheThreadsCachesEmptiesItsPoolsOnly) {
  bool found = false;
  for (int32_t role = 1; role <= 4; ++role) {
    Use(*GetThreadCompiledTextPool(role), L"1", found);
    Use(GetApplicationCompiledTextPool(role), L"1", found);
  }
  ClearThreadExpressionCaches();
  for (int32_t role = 1; role <= 4; ++role) {
    EXPECT_EQ(GetThreadCompiledTextPool(role)->GetSize(), 0);
    EXPECT_EQ(GetApplicationCompiledTextPool(role).GetSize(), 1);
  }
}

TEST_F(CompiledTextPoolTest, AFullPoolRecompilesIdleSlotsInPlaceAndGrowsOnlyForLentOnes) {
  CompiledTextPool pool;
  bool found = true;
  const int32_t kept = static_cast<int32_t>(kMaxKeptCompiledTexts);
  // The first slot stays lent throughout: neither its place nor its
  // expression may change while the others are recycled.
  const int32_t lent = Use(pool, L"40 + 2", found);
  CZTExpression* lentExpression = pool.GetSlot(lent).expression.get();
  for (int32_t i = 1; i < kept; ++i) ReleaseCompiledText(pool, Use(pool, std::to_wstring(i), found));
  ASSERT_EQ(pool.GetSize(), kept);

  // Ever new texts: the pool stays at its limit, each in a slot of its own
  // round the pool, and each evaluates to its own value.
  for (int32_t n = 0; n < 3 * kept; ++n) {
    const int32_t index = Use(pool, std::to_wstring(100000 + n), found);
    EXPECT_FALSE(found);
    EXPECT_NE(index, lent);
    ASSERT_EQ(Eval(pool, index), 100000 + n);
    ReleaseCompiledText(pool, index);
  }
  EXPECT_EQ(pool.GetSize(), kept);
  EXPECT_EQ(pool.GetSlot(lent).expression.get(), lentExpression);
  EXPECT_EQ(Eval(pool, lent), 42);
  // A recent text is still found.
  const int32_t recent = Use(pool, std::to_wstring(100000 + 3 * kept - 1), found);
  EXPECT_TRUE(found);
  ReleaseCompiledText(pool, recent);

  // With every slot lent, nesting goes on: the pool grows.
  std::vector<int32_t> held;
  for (int32_t i = 0; i < kept; ++i) {
    held.push_back(Use(pool, L"7", found));
  }
  EXPECT_EQ(pool.GetSize(), kept + 1);
  EXPECT_EQ(Eval(pool, held.back()), 7);
  for (int32_t index : held) ReleaseCompiledText(pool, index);
}

}  // namespace
