#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/handle/expressionslimer.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/handle/privatecopies.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

double NumberOf(const CZTValue& value) {
  double number = -1;
  return ValueAsDouble(value, number) ? number : -1;
}

class PrivateCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMultiThreadMode(false);
    ClearThreadExpressionCaches();
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    root_->SetUnicodeStrings(false);
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
    for (int i = 0; i < 8; ++i) {
      CZTObject* object =
          root_->CreateObject((L"o" + std::to_wstring(i)).c_str(), 0, true, true);
      object->PutPropertyValue(50001, CZTValue(i), 0);
      objects_.push_back(object);
    }
  }
  void TearDown() override {
    SetMultiThreadMode(false);
    SetPrivateCopyFailureForTesting(false);
    ClearThreadExpressionCaches();
    DestroyRootObject();
  }

  // A handle as an archive leaves it: marked for its rebuild.
  static void LoadMarked(CZTExpression& expression, const std::string& text, int32_t tokens) {
    std::vector<uint8_t> bytes;
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(tokens) >> shift));
    bytes.insert(bytes.end(), static_cast<size_t>(tokens), 0);
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    zt::CArchive archive(zt::CArchive::load, bytes);
    expression.Serialize(archive);
  }

  static int32_t Eval(CZTExpression& expression, CZTObject* me, CZTValue& result) {
    return expression.EvaluateEx(me, nullptr, nullptr, nullptr, result, nullptr, 0, true);
  }

  CZTRootObject* root_ = nullptr;
  std::vector<CZTObject*> objects_;
};

TEST_F(PrivateCopyTest, ThreadsEvaluateTheirOwnCopiesOfASharedExpression) {
  CZTExpression shared(L"X * 3 + 1 > 10", kNoClass, kNoClass, kNoClass);
  const uint8_t flags = shared.GetHandleFlags();
  SetMultiThreadMode(true);
  constexpr int kThreads = 4;
  std::barrier sync(kThreads);
  std::vector<const CZTExpression*> copies(kThreads, nullptr);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 2000; ++round) {
        CZTObject* me = objects_[static_cast<size_t>((round + t) % 8)];
        const int x = static_cast<int>((round + t) % 8);
        CZTValue result;
        if (Eval(shared, me, result) != 0 || result.GetBool() != (x * 3 + 1 > 10)) ++wrong;
      }
      copies[static_cast<size_t>(t)] = FindPrivateCopy(&shared);
      // All threads alive, so no copy's address can be reused by another.
      sync.arrive_and_wait();
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_NE(copies[static_cast<size_t>(t)], nullptr);
    EXPECT_NE(copies[static_cast<size_t>(t)], &shared);
    for (int u = 0; u < t; ++u)
      EXPECT_NE(copies[static_cast<size_t>(t)], copies[static_cast<size_t>(u)]);
  }
  EXPECT_EQ(shared.GetHandleFlags(), flags);
  // Every entry that offers it goes through the copy; this thread has none yet.
  EXPECT_EQ(FindPrivateCopy(&shared), nullptr);
  CZTValue value;
  EXPECT_EQ(shared.EvaluateWithValues(objects_[5], nullptr, nullptr, value, false, 0, true), 0);
  EXPECT_TRUE(value.GetBool());
  EXPECT_NE(FindPrivateCopy(&shared), nullptr);
}

TEST_F(PrivateCopyTest, TheSourceStaysUnpreparedWhileCopiesAreRebuilt) {
  CZTExpression loaded;
  LoadMarked(loaded, "X+1", 3);
  ASSERT_TRUE(loaded.GetHandleFlags() & kFormRebuild);
  SetMultiThreadMode(true);
  CZTValue result;
  EXPECT_EQ(Eval(loaded, objects_[4], result), 0);
  EXPECT_EQ(NumberOf(result), 5);
  EXPECT_TRUE(loaded.GetHandleFlags() & kFormRebuild);
  CZTExpression* copy = FindPrivateCopy(&loaded);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetHandleFlags() & kFormRebuild);
  // The copy is kept, not refreshed, when the source changes.
  loaded.CompileText(L"X+2");
  EXPECT_EQ(Eval(loaded, objects_[4], result), 0);
  EXPECT_EQ(NumberOf(result), 5);
  EXPECT_EQ(FindPrivateCopy(&loaded), copy);
  // Outside multi-thread mode, and when the caller declines, the source runs.
  EXPECT_EQ(loaded.EvaluateEx(objects_[4], nullptr, nullptr, nullptr, result, nullptr, 0, false),
            0);
  EXPECT_EQ(NumberOf(result), 6);
  SetMultiThreadMode(false);
  EXPECT_EQ(Eval(loaded, objects_[1], result), 0);
  EXPECT_EQ(NumberOf(result), 3);
}

TEST_F(PrivateCopyTest, ANewCopyReplacesTheOldAndClearingDestroysThem) {
  CZTExpression source(L"X + 1", kNoClass, kNoClass, kNoClass);
  EXPECT_EQ(FindPrivateCopy(&source), nullptr);
  CZTExpression* first = MakePrivateCopy(&source);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetStorageText(), source.GetStorageText());
  EXPECT_EQ(FindPrivateCopy(&source), first);
  // The map owns the copies: while a load lists copies, their destruction
  // shows as their leaving the list.
  root_->CreateArchiveVersionInfo(1);
  root_->SetEditMode(kEditMode_Reading);
  CZTExpressionSlimer& slimer = *root_->GetArchiveVersionInfo()->slimer;
  CZTExpression* second = MakePrivateCopy(&source);
  EXPECT_EQ(FindPrivateCopy(&source), second);
  EXPECT_EQ(GetThreadPrivateCopies().size(), 1u);
  EXPECT_TRUE(slimer.Contains(second));
  ClearThreadExpressionCaches();
  EXPECT_FALSE(slimer.Contains(second));
  EXPECT_EQ(FindPrivateCopy(&source), nullptr);
  EXPECT_EQ(MakePrivateCopy(nullptr), nullptr);
}

TEST_F(PrivateCopyTest, ADestroyedSourceTakesItsCopyAlong) {
  // A new expression at a dead source's address must not find the old copy.
  auto* source = new CZTExpression(L"X + 1", kNoClass, kNoClass, kNoClass);
  ASSERT_NE(MakePrivateCopy(source), nullptr);
  const CZTExpression* address = source;
  delete source;
  EXPECT_EQ(FindPrivateCopy(address), nullptr);
  EXPECT_TRUE(GetThreadPrivateCopies().empty());
}

TEST_F(PrivateCopyTest, CopiesDieWithTheirThread) {
  CZTExpression source(L"X + 1", kNoClass, kNoClass, kNoClass);
  root_->CreateArchiveVersionInfo(1);
  root_->SetEditMode(kEditMode_Reading);
  CZTExpressionSlimer& slimer = *root_->GetArchiveVersionInfo()->slimer;
  const CZTExpression* copy = nullptr;
  bool listedWhileAlive = false;
  std::thread([&] {
    copy = MakePrivateCopy(&source);
    listedWhileAlive = slimer.Contains(copy);
  }).join();
  EXPECT_TRUE(listedWhileAlive);
  EXPECT_FALSE(slimer.Contains(copy));
  EXPECT_EQ(FindPrivateCopy(&source), nullptr);
}

TEST_F(PrivateCopyTest, WithoutACopyATemporaryHandleRunsAndTheSourceLosesItsMark) {
  CZTExpression loaded;
  LoadMarked(loaded, "X*2", 3);
  CZTExpression simple;
  LoadMarked(simple, "X", 1);
  ASSERT_NE(simple.GetSimplifiedForm(), nullptr);
  SetMultiThreadMode(true);
  SetPrivateCopyFailureForTesting(true);
  CZTValue result;
  EXPECT_EQ(Eval(loaded, objects_[3], result), 0);
  EXPECT_EQ(NumberOf(result), 6);
  EXPECT_EQ(Eval(simple, objects_[7], result), 0);
  EXPECT_EQ(NumberOf(result), 7);
  std::vector<CZTValue> values;
  EXPECT_EQ(simple.EvaluateToList(objects_[2], nullptr, nullptr, nullptr, values, nullptr, 0,
                                  true),
            simple.EvaluateToList(objects_[2], nullptr, nullptr, nullptr, values, nullptr, 0,
                                  false));
  for (const CZTExpression* source : {&loaded, &simple}) {
    EXPECT_EQ(FindPrivateCopy(source), nullptr);
    EXPECT_FALSE(source->GetHandleFlags() & (kFormRebuild | kFormBusy));
  }
  EXPECT_FALSE(loaded.GetCompleteForm()->m_flags & kFormRebuild);
}

}  // namespace
