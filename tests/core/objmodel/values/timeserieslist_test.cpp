// Texts of times, times of day and time series, and the series' archive form.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/time/timevaluetext.h"
#include "platform/archive.h"

namespace {

constexpr UTime k20240501 = 1714521600;  // 2024-05-01 00:00:00 UTC
constexpr UTime k20240601 = 1717200000;  // 2024-06-01 00:00:00 UTC

TokenReadResult ReadTime(const wchar_t* text, int32_t dateOrder) {
  const wchar_t* cursor = text;
  TokenReadResult result;
  ReadTimeToken(result, &cursor, L";", nullptr, dateOrder);
  return result;
}

int ParseSeries(TimeSeriesList& list, const wchar_t* text) {
  const wchar_t* cursor = text;
  wchar_t stop = L'?';
  return list.ParseText(&cursor, L";", &stop, 0);
}

std::wstring Text(const TimeSeriesList& list, std::size_t size = 8000) {
  std::wstring buffer(size, L'\0');
  list.FormatText(buffer.data(), size, 0);
  return buffer.c_str();
}

}  // namespace

TEST(TimeValueText, TimeTokensFromTable) {
  struct Case {
    const wchar_t* text;
    int32_t order;
    int32_t status;
    UTime time;
  } cases[] = {
      {L"2024/05/01 08:30", 0, 0, k20240501 + 8 * 3600 + 30 * 60},
      {L"2024/05/01", 0, 0, k20240501},
      {L"05/01/2024 08:30:15", 1, 0, k20240501 + 8 * 3600 + 30 * 60 + 15},
      {L"01/05/2024", 2, 0, k20240501},
      {L"2024/05/01 08:30 x", 0, -1, INT_MAX},
      {L"", 0, 1, INT_MAX},
      {L"hello", 0, -1, INT_MAX},
      {L"1970/01/01", 0, -1, INT_MAX},  // before the shown range
      {L"2024/13/01", 0, -1, INT_MAX},
  };
  for (const Case& c : cases) {
    const TokenReadResult result = ReadTime(c.text, c.order);
    EXPECT_EQ(result.status, c.status) << std::string(c.text, c.text + wcslen(c.text));
    if (c.status == 0) {
      EXPECT_EQ(result.value, c.time);
    }
  }
  // A token longer than a time token holds is refused, not cut to a time.
  const std::wstring padded = L"2024/05/01" + std::wstring(300, L' ') + L"x";
  EXPECT_EQ(ReadTime(padded.c_str(), 0).status, -1);
}

TEST(TimeValueText, TimesAndTimesOfDayReadBackFromTheirTexts) {
  for (int32_t order : {0, 1, 2}) {
    for (UTime time : {k20240501 + 3723, UTime{86401}, UTime{2145916799}}) {  // ..2037-12-31 23:59:59
      std::wstring buffer(8000, L'\0');
      AppendTimeText(time, buffer.data(), order);
      const TokenReadResult back = ReadTime(buffer.c_str(), order);
      EXPECT_EQ(back.status, 0) << order;
      EXPECT_EQ(back.value, time) << order;
    }
  }
  struct Case {
    int32_t seconds;
    const wchar_t* text;
  } clock[] = {{3723, L"01:02:03"}, {90000, L"01:00:00"}, {0, L"00:00:00"}, {-1, L"23:59:59"}, {INT_MAX, L""}};
  for (const Case& c : clock) {
    std::wstring buffer(8000, L'\0');
    AppendTimeOfDayText(c.seconds, buffer.data());
    EXPECT_EQ(buffer.c_str(), std::wstring(c.text));
  }
  const wchar_t* cursor = L"25:00";
  TokenReadResult result;
  ReadTimeOfDayToken(result, &cursor, L";", nullptr);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.value, 90000);
}

TEST(TimeSeriesText, ReadsItemsFromTable) {
  struct Case {
    const wchar_t* text;
    int status;
    std::vector<UTime> entries;
  } cases[] = {
      {L"2024/05/01 08:00;bad;2024/06/01 08:00", 0, {k20240501 + 28800, INT_MAX, k20240601 + 28800}},
      {L"2024/05/01 08:00;bad", -1, {k20240501 + 28800, INT_MAX}},
      {L"", 1, {}},
      {L"2024/05/01;", 0, {k20240501}},
      // Empty items closed by ";" are entries without time (the writer's form).
      {L"2024/05/01;;2024/06/01", 0, {k20240501, INT_MAX, k20240601}},
      {L";", 0, {INT_MAX}},
  };
  for (const Case& c : cases) {
    TimeSeriesList list;
    EXPECT_EQ(ParseSeries(list, c.text), c.status) << std::string(c.text, c.text + wcslen(c.text));
    EXPECT_EQ(list.Entries(), c.entries);
  }
}

TEST(TimeSeriesText, EveryWrittenSeriesReadsBackWithItsEntriesWithoutTime) {
  const std::vector<std::vector<UTime>> series = {
      {},
      {k20240501},
      {INT_MAX},
      {k20240501, INT_MAX, k20240601},
      {INT_MAX, k20240501},
      {k20240501, INT_MAX},
      {INT_MAX, INT_MAX},
  };
  for (const auto& entries : series) {
    const TimeSeriesList list(entries);
    const std::wstring text = Text(list);
    TimeSeriesList back;
    ParseSeries(back, text.c_str());
    EXPECT_EQ(back.Entries(), entries) << std::string(text.begin(), text.end());
  }
  EXPECT_EQ(Text(TimeSeriesList({k20240501, INT_MAX})), L"2024/05/01 00:00:00;;");
}

TEST(TimeSeriesText, ShortBuffersHoldWholeEntriesOnly) {
  const TimeSeriesList list({k20240501, k20240601});
  EXPECT_EQ(Text(list, 30), L"2024/05/01 00:00:00");
  EXPECT_EQ(Text(list, 10), L"");
  EXPECT_EQ(Text(list, 40), L"2024/05/01 00:00:00;2024/06/01 00:00:00");
}

TEST(TimeSeriesText, EqualityFollowsTheEntries) {
  const TimeSeriesList a({k20240501, k20240601});
  EXPECT_EQ(a.Compare(TimeSeriesList({k20240501, k20240601})), 0);
  EXPECT_NE(a.Compare(TimeSeriesList({k20240501, k20240601, k20240601})), 0);
  EXPECT_TRUE(a.IsEqualRecord(TimeSeriesList({k20240501, k20240601})));
  EXPECT_FALSE(a.IsEqualRecord(TimeSeriesList({k20240501})));
  // Series that differ only past what an 8,000-character text holds.
  std::vector<UTime> many(500, k20240501);
  std::vector<UTime> other = many;
  other.back() = k20240601;
  EXPECT_NE(TimeSeriesList(many).Compare(TimeSeriesList(other)), 0);
}

TEST(TimeSeriesText, ArchiveFormKeepsEntriesAndRefusesNegativeCounts) {
  TimeSeriesList list({k20240501, INT_MAX, k20240601});
  zt::CArchive store(zt::CArchive::store);
  list.Serialize(store);
  std::vector<std::uint8_t> bytes = store.TakeBytes();
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(bytes[0], 3);
  zt::CArchive load(zt::CArchive::load, bytes);
  TimeSeriesList back;
  back.Serialize(load);
  EXPECT_EQ(back.Entries(), list.Entries());

  zt::CArchive bad(zt::CArchive::load, {0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_THROW(back.Serialize(bad), zt::CArchiveException);
}
