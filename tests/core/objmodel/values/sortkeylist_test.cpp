// Sort-key lists: reading and writing their text, and the value dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

class SortKeyListTest : public RootFixture {};

std::wstring Format(const SortKeyList& list, std::size_t size) {
  std::wstring buffer(size, L'\0');
  list.FormatText(buffer.data(), size, 0, true);
  return buffer.c_str();
}

}  // namespace

TEST_F(SortKeyListTest, ParseResults) {
  const struct {
    const wchar_t* text;
    const wchar_t* delimiters;
    int32_t status;
    std::size_t keys;
  } cases[] = {
      {L"1,A", L";", -6, 0},     // the direction is case-sensitive
      {L"1, a ", L";", 0, 1},    // blanks around it are removed
      {L"1", L";", -2, 0},       // no ","
      {L"", L";", 1, 0},
      {L"1,a", L",", -2, 0},     // "," ends the token first
      {L"1,a;2,d;3,a", L";", 0, 3},
      {L"1,a;2", L";", -2, 0},         // a bad key drops those read before
  };
  for (const auto& c : cases) {
    SortKeyList list;
    const wchar_t* cursor = c.text;
    wchar_t stop = 0;
    EXPECT_EQ(list.ParseText(&cursor, c.delimiters, &stop, 0xffff, 0xffff, 0xffff), c.status) << c.text;
    EXPECT_EQ(list.GetCount(), c.keys) << c.text;
  }
  SortKeyList list;
  EXPECT_EQ(list.ParseText(nullptr, L";", nullptr, 0xffff, 0xffff, 0xffff), -1);
}

TEST_F(SortKeyListTest, LastCommaSeparatesTheDirection) {
  // The expression keeps its own commas: what fails here is the compile of
  // "NOSUCH(1, 2)", not the key's form.
  SortKeyList list;
  const wchar_t* cursor = L"NOSUCH(1, 2), d";
  const int32_t status = list.ParseText(&cursor, L";", nullptr, 0xffff, 0xffff, 0xffff);
  EXPECT_LT(status, 0);
  EXPECT_NE(status, -2);
  EXPECT_NE(status, -6);
  EXPECT_EQ(list.GetCount(), 0u);

  cursor = L"7, d";
  ASSERT_EQ(list.ParseText(&cursor, L";", nullptr, 0xffff, 0xffff, 0xffff), 0);
  EXPECT_EQ(list.At(0).Ascending, 0);
  EXPECT_EQ(list.GetExpressionAt(0)->GetText(), L"7");
  EXPECT_EQ(list.GetExpressionAt(-1), nullptr);
  EXPECT_EQ(list.GetExpressionAt(1), nullptr);
}

TEST_F(SortKeyListTest, WrittenTextsReadBackWholeKeysOnly) {
  SortKeyList list;
  const wchar_t* cursor = L"12345678,a;9,d";
  ASSERT_EQ(list.ParseText(&cursor, L";", nullptr, 0xffff, 0xffff, 0xffff), 0);
  const std::wstring full = Format(list, 8000);
  EXPECT_EQ(full, L"12345678,a;9,d");
  // A key that does not fit is left out whole, never cut after its ",".
  for (std::size_t size : {10u, 11u, 14u}) {
    const std::wstring cut = Format(list, size);
    EXPECT_LE(cut.size(), size - 1);
    SortKeyList back;
    const wchar_t* again = cut.c_str();
    EXPECT_GE(back.ParseText(&again, L";", nullptr, 0xffff, 0xffff, 0xffff), 0) << cut;
  }
  EXPECT_EQ(Format(list, 12), L"12345678,a");
}

TEST_F(SortKeyListTest, ValueDispatchReadsWritesAndCopies) {
  CZTValue value;
  const wchar_t* cursor = L"1,a;2,d";
  wchar_t stop = 0;
  ASSERT_EQ(ParseValueText(value, &cursor, kValueTypeSortExpression, &stop, 0, 0, L";", 0, 0), 0);
  ASSERT_EQ(value.GetType(), kValueTypeSortExpression);
  auto* list = static_cast<SortKeyList*>(value.GetRecord());
  ASSERT_EQ(list->GetCount(), 2u);

  CZTValue copy;
  CZTValue::CloneFrom(copy, value, false);
  ASSERT_NE(copy.GetRecord(), value.GetRecord());
  EXPECT_EQ(static_cast<SortKeyList*>(copy.GetRecord())->GetCount(), 2u);
  EXPECT_FALSE(CZTValue::Equals(copy, value));  // equal only when sharing a list

  // A malformed key leaves an empty list; a missing cursor empties the value.
  const wchar_t* bad = L"1";
  EXPECT_EQ(ParseValueText(value, &bad, kValueTypeSortExpression, &stop, 0, 0, L";", 0, 0), -2);
  ASSERT_EQ(value.GetType(), kValueTypeSortExpression);
  EXPECT_EQ(static_cast<SortKeyList*>(value.GetRecord())->GetCount(), 0u);
  EXPECT_EQ(ParseValueText(value, nullptr, kValueTypeSortExpression, &stop, 0, 0, L";", 0, 0), -1);
  EXPECT_TRUE(value.IsEmpty());
}

TEST_F(SortKeyListTest, ResizeAndNewKeys) {
  SortKeyList list;
  list.Resize(3);
  EXPECT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(list.At(2).Ascending, 0);
  EXPECT_TRUE(list.At(2).Expression.GetText().empty());
  list.Resize(1);
  EXPECT_EQ(list.GetCount(), 1u);
  CZTExpression out;
  list.GetExpression(out, 5);
  EXPECT_TRUE(out.GetText().empty());
}

TEST_F(SortKeyListTest, ArchiveFormRoundTripsKeysAndDirections) {
  SortKeyList list;
  const wchar_t* cursor = L"1 + 2,a;3,d;'x,y',a";
  wchar_t stop = 0;
  ASSERT_EQ(list.ParseText(&cursor, L";", &stop, 0xffff, 0xffff, 0xffff), 0);
  zt::CArchive out(zt::CArchive::store);
  list.Serialize(out);
  const std::vector<uint8_t> bytes = out.TakeBytes();
  // count 3, then direction 1 and the first expression's record (3 tokens).
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12),
            (std::vector<uint8_t>{3, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}));

  SortKeyList back;
  back.Resize(5);
  zt::CArchive in(zt::CArchive::load, bytes);
  back.Serialize(in);
  EXPECT_EQ(in.GetPosition(), bytes.size());
  EXPECT_EQ(Format(back, 8000), Format(list, 8000));

  // Any non-zero direction reads as ascending; truncated data is an error.
  std::vector<uint8_t> seven = bytes;
  seven[4] = 7;
  zt::CArchive sevenIn(zt::CArchive::load, seven);
  back.Serialize(sevenIn);
  EXPECT_EQ(back.At(0).Ascending, 1);
  for (std::size_t n : {std::size_t{0}, std::size_t{6}, bytes.size() - 1}) {
    zt::CArchive cut(zt::CArchive::load,
                     std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_THROW(back.Serialize(cut), zt::CArchiveException) << n;
  }
  const std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF};
  zt::CArchive negativeIn(zt::CArchive::load, negative);
  EXPECT_THROW(back.Serialize(negativeIn), zt::CArchiveException);
}

TEST_F(SortKeyListTest, SortValueRoundTripsThroughTheValueArchive) {
  CZTValue value;
  const wchar_t* text = L"2,d";
  wchar_t stop = 0;
  ASSERT_EQ(ParseValueText(value, &text, kValueTypeSortExpression, &stop, 0, 0, L";", 0, 0), 0);
  zt::CArchive out(zt::CArchive::store);
  value.WriteToArchive(out, 0, nullptr);
  const std::vector<uint8_t> bytes = out.TakeBytes();
  zt::CArchive in(zt::CArchive::load, bytes);
  CZTValue back;
  back.ReadFromArchive(in, 0, nullptr);
  ASSERT_EQ(back.GetType(), kValueTypeSortExpression);
  EXPECT_EQ(Format(*static_cast<SortKeyList*>(back.GetRecord()), 100), L"2,d");
}
