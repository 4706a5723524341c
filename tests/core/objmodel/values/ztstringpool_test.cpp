#include "core/objmodel/values/ztstringpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/expr/form/expressiontoken.h"
#include "core/objmodel/root/threadmode.h"

namespace {

CZTStringPool& Pool() { return CZTStringPool::Instance(); }

TEST(StringPool, EqualTextsShareOnePointerAndCaseMatters) {
  InternedString a = Pool().Intern(L"PoolTest_Alpha");
  std::wstring copy = L"PoolTest_Alpha";
  EXPECT_EQ(a, Pool().Intern(copy.c_str()));
  EXPECT_EQ(a, Pool().InternString(L"PoolTest_AlphaXYZ", 14));
  EXPECT_STREQ(a, L"PoolTest_Alpha");
  EXPECT_NE(a, Pool().Intern(L"pooltest_alpha"));
}

TEST(StringPool, EmptyTextsGiveTheSharedEmptyStringOutsideThePool) {
  const std::size_t before = Pool().Size();
  EXPECT_EQ(CZTStringPool::Empty(), Pool().Intern(nullptr));
  EXPECT_EQ(CZTStringPool::Empty(), Pool().Intern(L""));
  EXPECT_EQ(CZTStringPool::Empty(), Pool().InternString(L"\0abc", 4));
  EXPECT_EQ(CZTStringPool::Empty(), Pool().InternString(L"abc", 0));
  std::wstring empty;
  EXPECT_EQ(CZTStringPool::Empty(), Pool().InternWString(empty));
  EXPECT_NE(CZTStringPool::Empty(), nullptr);
  EXPECT_EQ(before, Pool().Size());
}

TEST(StringPool, InternWStringTakesOverNewTextAndFindsExistingOne) {
  // A text of its own on every run: only a text new to the pool is taken over.
  static int run = 0;
  const std::wstring text = L"PoolTest_TakenOver_" + std::to_wstring(++run);
  std::wstring fresh = text;
  InternedString p = Pool().InternWString(fresh);
  EXPECT_TRUE(fresh.empty());
  std::wstring again = text;
  EXPECT_EQ(p, Pool().InternWString(again));
  EXPECT_FALSE(again.empty()) << "a pooled text is found, not taken over";
  EXPECT_EQ(p, text);
}

TEST(StringPool, TextsAreComparedByExactLengthAndUnits) {
  // Embedded zeros and equal hashes must not make two texts one.
  const wchar_t withZero[] = L"PoolTest_ab\0cd";
  InternedString whole = Pool().InternString(withZero, 14);
  EXPECT_NE(whole, Pool().Intern(L"PoolTest_ab"));
  EXPECT_EQ(whole, Pool().InternString(withZero, 14));
  EXPECT_NE(whole, Pool().InternString(L"PoolTest_ab\0cx", 14));
  EXPECT_STREQ(whole, L"PoolTest_ab");
  // A unit above U+FFFF hashes as its surrogate pair, which is another text.
  if constexpr (sizeof(wchar_t) == 4) {
    const wchar_t single[] = {L'P', static_cast<wchar_t>(0x1F600), L'\0'};
    const wchar_t pair[] = {L'P', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L'\0'};
    EXPECT_NE(Pool().Intern(single), Pool().Intern(pair));
    EXPECT_EQ(Pool().Intern(single), Pool().InternString(single, 2));
  }
}

TEST(StringPool, PooledTextsStayInPlaceWhileThePoolGrows) {
  // Enough text to grow the table several times and to fill many arena
  // regions, plus texts too long to share a region with others.
  static int run = 0;
  const std::wstring prefix = L"PoolTest_Growth_" + std::to_wstring(++run) + L"_";
  std::vector<std::wstring> texts;
  for (int i = 0; i < 150000; ++i) texts.push_back(prefix + std::to_wstring(i) + L"_padding_padding");
  for (std::size_t length : {2047u, 2049u, 8191u, 8193u, 70000u}) texts.push_back(prefix + std::wstring(length, L'x'));
  std::vector<InternedString> pointers;
  const std::size_t before = Pool().Size();
  for (const auto& text : texts) pointers.push_back(Pool().InternString(text.data(), text.size()));
  EXPECT_EQ(before + texts.size(), Pool().Size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(pointers[i], Pool().Intern(texts[i].c_str())) << i;
    ASSERT_EQ(texts[i], pointers[i]) << i;
  }
}

TEST(StringPool, ReadInternedTokenTrimsAndNormalisesLineBreaks) {
  const wchar_t* cursor = L"  a\nb  ,rest";
  InternedString token = nullptr;
  wchar_t delimiter = 0;
  EXPECT_EQ(0, Pool().ReadInternedToken(cursor, L",", &token, &delimiter));
  EXPECT_EQ(L',', delimiter);
  EXPECT_EQ(Pool().Intern(L"a\r\nb"), token);
  ASSERT_NE(cursor, nullptr);
  EXPECT_STREQ(L"rest", cursor);

  const wchar_t* none = nullptr;
  delimiter = L'x';
  EXPECT_EQ(0, Pool().ReadInternedToken(none, L",", &token, &delimiter));
  EXPECT_EQ(0, delimiter);
}

TEST(StringPool, ConcurrentInterningInMultiThreadModeYieldsOneNodePerText) {
  SetMultiThreadMode(true);
  constexpr int kThreads = 8;
  // Enough texts that the table grows while the threads race.
  constexpr int kTexts = 20000;
  // Texts of their own on every run: a repeated run must not find them pooled.
  static int run = 0;
  const std::wstring prefix = L"PoolTest_Concurrent_" + std::to_wstring(++run) + L"_";
  std::vector<std::vector<InternedString>> results(kThreads, std::vector<InternedString>(kTexts));
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kTexts; ++i) {
        std::wstring text = prefix + std::to_wstring(i);
        results[t][i] = Pool().Intern(text.c_str());
      }
    });
  }
  const std::size_t before = Pool().Size();
  go = true;
  for (auto& th : threads) th.join();
  SetMultiThreadMode(false);
  EXPECT_EQ(before + kTexts, Pool().Size());
  for (int i = 0; i < kTexts; ++i)
    for (int t = 1; t < kThreads; ++t) ASSERT_EQ(results[0][i], results[t][i]) << i;
}

TEST(StringPool, ReserveKeepsPointersAndPresizes) {
  InternedString p = Pool().Intern(L"PoolTest_BeforeReserve");
  Pool().Reserve();
  EXPECT_GE(Pool().BucketCount(), 2000003u);
  EXPECT_EQ(p, Pool().Intern(L"PoolTest_BeforeReserve"));
}

TEST(StringPool, ConstantTokensAreSharedBoolNumbers) {
  const ExpressionToken& yes = GetTrueToken();
  const ExpressionToken& no = GetFalseToken();
  EXPECT_EQ(&yes, &GetTrueToken());
  EXPECT_EQ(yes.name, Pool().Intern(L"TRUE"));
  EXPECT_EQ(no.name, Pool().Intern(L"FALSE"));
  EXPECT_EQ(yes.value, 1.0);
  EXPECT_EQ(no.value, 0.0);
  for (const ExpressionToken* token : {&yes, &no}) {
    EXPECT_EQ(token->kind, TokenKind::NUM);
    EXPECT_EQ(token->valueType, 39);
    EXPECT_EQ(token->function, nullptr);
  }
}

TEST(StringPool, CompareTextTriples) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  } cases[] = {
      {L"RGB(1,2,3)", L"RGB(1,3,0)", 1},
      {L"RGB(1,3,0)", L"RGB(1,2,3)", -1},
      {L"RGB(255,0,0)", L"RGB( 255, 0 ,0)", 0},
      {L"RGB(1;2;3)", L"RGB(1,2,3)", -2},
      {L"RGB(,2,3)", L"RGB(1,2,3)", -2},
      {L"RGB(1,,3)", L"RGB(1,2,3)", -2},
      {L"RGB(1,2,)", L"RGB(1,2,3)", -2},
      {L"RGB(1,2,3", L"RGB(1,2,3)", -2},
      {L")1,2,3(", L"RGB(1,2,3)", -2},
      {nullptr, L"RGB(1,2,3)", -2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, CompareTextTriples(c.a, c.b)) << (c.a ? c.a : L"null");
}

}  // namespace
