#include "core/objmodel/definitions/ztenumdefinition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int32_t> Numbers(const CZTEnumDefinition& def) {
  std::vector<int32_t> out;
  for (const ZTEnumerator* e : def.Enumerators()) out.push_back(e->number);
  return out;
}

int Parse(CZTEnumDefinition& def, const wchar_t* text) {
  const wchar_t* cursor = text;
  wchar_t terminator = 0;
  return def.ParseText(&cursor, L"", &terminator);
}

TEST(EnumDefinition, ParsesItemsIntoNumberOrderAndTrimsFields) {
  CZTEnumDefinition def;
  ASSERT_EQ(Parse(def, L"3,c,,,; 1 , a ,Shown,Al,Long;2,b"), 0);
  EXPECT_EQ(Numbers(def), (std::vector<int32_t>{1, 2, 3}));
  const ZTEnumerator* a = def.FindByNumber(1);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->name, L"a");
  EXPECT_STREQ(a->displayText, L"Shown");
  EXPECT_STREQ(a->alias, L"Al");
  EXPECT_STREQ(a->longName, L"Long");
}

TEST(EnumDefinition, EmptyItemBecomesEmptyEntryAndRoundTrips) {
  CZTEnumDefinition def;
  ASSERT_EQ(Parse(def, L"1,a,,,;;2,b,,,"), 0);
  EXPECT_EQ(Numbers(def), (std::vector<int32_t>{1, 2, ZTEnumerator::kEmptyNumber}));
  std::wstring text;
  def.ToText(text);
  EXPECT_EQ(text, L"1,a,,,;2,b,,,;");
}

TEST(EnumDefinition, EmptyTextAnswersOneAndLeavesNothing) {
  CZTEnumDefinition def;
  def.AddEnumerator(5, L"x");
  EXPECT_EQ(Parse(def, L"   "), 1);
  EXPECT_EQ(def.GetCount(), 0u);
}

TEST(EnumDefinition, EqualNumbersKeepLaterFirst) {
  CZTEnumDefinition def;
  ASSERT_EQ(Parse(def, L"1,first;1,second"), 0);
  ASSERT_EQ(def.GetCount(), 2u);
  EXPECT_STREQ(def.FindByNumber(1)->name, L"second");
  EXPECT_EQ(def.AddEnumerator(1, L"third"), nullptr);
  def.RemoveDuplicateNumbers();
  ASSERT_EQ(def.GetCount(), 1u);
  EXPECT_STREQ(def.GetAt(0)->name, L"second");
}

TEST(EnumDefinition, FindByNameLooksAtLongNamesOnlyWhenAsked) {
  CZTEnumDefinition def;
  def.AddEnumerator(1, L"short", L"LongForm");
  EXPECT_EQ(def.FindByName(L"LongForm", false), nullptr);
  EXPECT_NE(def.FindByName(L"LongForm", true), nullptr);
  EXPECT_NE(def.FindByInternedName(CZTStringPool::Instance().Intern(L"LongForm")), nullptr);
}

// A clone copies number, name, display text and alias; long names and
// descriptions are not copied, so the long name no longer finds it.
TEST(EnumDefinition, CloneCopiesNumberNameDisplayTextAndAliasOnly) {
  CZTEnumDefinition def;
  ASSERT_EQ(Parse(def, L"1,a,Shown,Al,Long"), 0);
  def.GetAt(0)->description = CZTStringPool::Instance().Intern(L"Explained");
  std::unique_ptr<CZTEnumDefinition> copy(def.Clone());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetCount(), 1u);
  const ZTEnumerator* e = copy->GetAt(0);
  EXPECT_NE(e, def.GetAt(0));
  EXPECT_EQ(e->number, 1);
  EXPECT_STREQ(e->name, L"a");
  EXPECT_STREQ(e->displayText, L"Shown");
  EXPECT_STREQ(e->alias, L"Al");
  EXPECT_STREQ(e->longName, L"");
  EXPECT_STREQ(e->description, L"");
  EXPECT_EQ(copy->FindByName(L"Long", true), nullptr);
  EXPECT_NE(copy->FindByName(L"a", true), nullptr);
}

TEST(EnumDefinition, ToTextBufferCutsAtBufferSize) {
  CZTEnumDefinition def;
  std::wstring longName(9000, L'n');
  def.AddEnumerator(1, longName.c_str());
  std::vector<wchar_t> buffer(CZTEnumDefinition::kItemBufferSize);
  wchar_t* end = CZTEnumDefinition::ToTextBuffer(&def, buffer.data());
  EXPECT_EQ(end - buffer.data(), 7999);
  EXPECT_EQ(*end, 0);
  EXPECT_EQ(CZTEnumDefinition::ToTextBuffer(&def, nullptr), nullptr);
}

}  // namespace
