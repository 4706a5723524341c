#include "core/objmodel/values/textutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::wstring>;

TEST(ReadToken, ReadsTrimmedTokensUpToEachDelimiterUntilTheTextIsUsedUp) {
  const wchar_t* cursor = L"  a , b;c ";
  wchar_t out[16];
  EXPECT_EQ(ReadToken(&cursor, L",;", out, 16), L',');
  EXPECT_STREQ(out, L"a");
  EXPECT_EQ(ReadToken(&cursor, L",;", out, 16), L';');
  EXPECT_STREQ(out, L"b");
  EXPECT_EQ(ReadToken(&cursor, L",;", out, 16), 0);
  EXPECT_STREQ(out, L"c");
  EXPECT_EQ(cursor, nullptr);
  // A used-up cursor keeps giving the empty token.
  EXPECT_EQ(ReadToken(&cursor, L",;", out, 16), 0);
  EXPECT_STREQ(out, L"");
}

TEST(ReadToken, CutsToTheBufferTakesAllWithEmptySetAndToleratesNulls) {
  wchar_t out[8];
  const wchar_t* cursor = L"abcdef,x";
  EXPECT_EQ(ReadToken(&cursor, L",", out, 4), L',');
  EXPECT_STREQ(out, L"abc");
  EXPECT_STREQ(cursor, L"x");

  cursor = L" a;b\u3000";  // the ideographic space is white space too
  EXPECT_EQ(ReadTokenAlias(&cursor, L"", out, 8), 0);
  EXPECT_STREQ(out, L"a;b");
  EXPECT_EQ(cursor, nullptr);

  cursor = L"abc";
  EXPECT_EQ(ReadToken(&cursor, nullptr, out, 8), 0);
  EXPECT_STREQ(out, L"");
  EXPECT_EQ(ReadToken(nullptr, L",", out, 8), 0);
  cursor = L"a,b";
  EXPECT_EQ(ReadToken(&cursor, L",", nullptr, 0), L',');  // no buffer: token dropped
  EXPECT_STREQ(cursor, L"b");
}

struct CsvRead {
  int result;
  std::wstring field;
};

std::vector<CsvRead> ReadAllCsv(const wchar_t* text, const wchar_t* delimiters, bool trim,
                                std::size_t size = 64) {
  TextFieldReader reader{text};
  std::vector<CsvRead> fields;
  std::vector<wchar_t> out(size);
  for (int guard = 0; guard < 20; ++guard) {
    const int r = ReadCsvField(reader, out.data(), size, delimiters, 0, trim);
    fields.push_back({r, out.data()});
    if (r != kCsvFieldRead)
      break;
  }
  return fields;
}

TEST(ReadCsvField, ReadsQuotedFieldsDoubledQuotesAndTrims) {
  struct Case {
    const wchar_t* text;
    bool trim;
    Strings fields;  // fields read with result 0, then the end
  } cases[] = {
      {L"\"a,b\",c", false, {L"a,b", L"c"}},
      {L"\"a\"\"b\",x", false, {L"a\"b", L"x"}},
      {L"a,,b", false, {L"a", L"", L"b"}},
      {L"  a  , b", true, {L"a", L"b"}},
      {L"  a  , b", false, {L"  a  ", L" b"}},
      {L"  \"q\" ,z", true, {L"\"q\"", L"z"}},  // a quote after leading spaces is text
      {L"x\"y,z", false, {L"x\"y", L"z"}},        // a quote inside a field is text
      {L"\"a\"\rjunk,b", false, {L"a", L"b"}},   // text after the closing quote is dropped
      {L"\"a\"b,c", false, {L"a\"b,c"}},          // a quote that does not close is text
      {L"\"line1\nline2\",c", false, {L"line1\nline2", L"c"}},
      {L"a\r,b", false, {L"a\r", L"b"}},          // CR outside the set is text
      {L"\"open", false, {L"open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
    const auto fields = ReadAllCsv(c.text, L",", c.trim);
    ASSERT_EQ(fields.size(), c.fields.size() + 1);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(fields[i].result, kCsvFieldRead);
      EXPECT_EQ(fields[i].field, c.fields[i]);
    }
    EXPECT_EQ(fields.back().result, kCsvFieldEndOfRecord);
  }
}

TEST(ReadCsvField, StopsAtLineFeedWithoutMovingAndReportsCutAndBadQuote) {
  TextFieldReader reader{L"a,b\nc"};
  wchar_t out[16];
  EXPECT_EQ(ReadCsvField(reader, out, 16, L",", 0, false), kCsvFieldRead);
  EXPECT_EQ(ReadCsvField(reader, out, 16, L",", 0, false), kCsvFieldRead);
  EXPECT_STREQ(out, L"b");
  const wchar_t* atLineFeed = reader.cursor;
  EXPECT_EQ(*atLineFeed, L'\n');
  EXPECT_EQ(ReadCsvField(reader, out, 16, L",", 0, false), kCsvFieldEndOfRecord);
  EXPECT_EQ(reader.cursor, atLineFeed);

  TextFieldReader empty{L""};
  EXPECT_EQ(ReadCsvField(empty, out, 16, L",", 0, false), kCsvFieldEndOfRecord);
  EXPECT_STREQ(out, L"");

  // size - 2 characters fit; one more is cut.
  EXPECT_EQ(ReadAllCsv(L"abc", L",", false, 5)[0].result, kCsvFieldRead);
  EXPECT_EQ(ReadAllCsv(L"abcd", L",", false, 5)[0].result, kCsvFieldTooLong);
  EXPECT_EQ(ReadAllCsv(L"\"\"\"\"\"\"", L",", false, 3)[0].result, kCsvFieldTooLong);
  EXPECT_EQ(ReadAllCsv(L"\"a\"\r\",c", L",", false)[0].result, kCsvFieldBadQuote);

  TextFieldReader any{L"ab"};
  EXPECT_FALSE(ReadCsvFieldOk(any, nullptr, 16, L",", 0, false));  // no buffer: nothing fits
  TextFieldReader ok{L"ab"};
  EXPECT_TRUE(ReadCsvFieldOk(ok, out, 16, L",", 0, false));
}

TEST(ReadSimpleField, ReadsRecordsFieldByFieldAndReportsTheirEnds) {
  TextFieldReader reader{L"a;\"x;y\"z\r\nb\n"};
  wchar_t out[16];
  EXPECT_TRUE(ReadSimpleField(reader, out, 16, L';'));
  EXPECT_STREQ(out, L"a");
  EXPECT_TRUE(ReadSimpleField(reader, out, 16, L';'));
  EXPECT_STREQ(out, L"x;yz");
  EXPECT_FALSE(ReadSimpleField(reader, out, 16, L';'));  // CR LF: end of record
  EXPECT_TRUE(ReadSimpleField(reader, out, 16, L';'));
  EXPECT_STREQ(out, L"b");
  EXPECT_FALSE(ReadSimpleField(reader, out, 16, L';'));  // lone LF
  EXPECT_EQ(*reader.cursor, 0);

  TextFieldReader longField{L"abcd"};
  EXPECT_FALSE(ReadSimpleField(longField, out, 5, L';'));
  TextFieldReader fits{L"abc"};
  EXPECT_TRUE(ReadSimpleField(fits, out, 5, L';'));
  EXPECT_STREQ(out, L"abc");
}

TEST(SkipLineBreak, MovesPastTheNextLineBreak) {
  struct Case {
    const wchar_t* text;
    bool result;
    const wchar_t* rest;
  } cases[] = {
      {L"\r\nxy", true, L"xy"},
      {L"ab\ncd", true, L"cd"},
      {L"ab\r\ncd", true, L"cd"},
      {L"ab\r", true, L""},  // CR at the very end: never past the zero
      {L"a", false, L"a"},
      {L"abc", false, L""},
  };
  for (const Case& c : cases) {
    const wchar_t* cursor = c.text;
    EXPECT_EQ(SkipLineBreak(&cursor), c.result) << testing::PrintToString(std::wstring(c.text));
    EXPECT_STREQ(cursor, c.rest);
  }
}

TEST(TextFunctions, TrimLowerAndSplitOnce) {
  EXPECT_EQ(TrimText(L" \t a b \r\n"), L"a b");
  EXPECT_EQ(TrimText(L"   "), L"");
  EXPECT_EQ(ToLowerText(L"ÄBC Straße"), L"äbc straße");

  std::wstring left = L"L", right = L"R";
  EXPECT_FALSE(SplitOnce(L"", L"=", left, right));
  EXPECT_EQ(left, L"L");
  EXPECT_FALSE(SplitOnce(L" a=b ", L"", left, right));
  EXPECT_EQ(left, L" a=b ");
  EXPECT_TRUE(SplitOnce(L" key = a=b ", L"=", left, right));
  EXPECT_EQ(left, L"key");
  EXPECT_EQ(right, L"a=b");
  right = L"kept";
  EXPECT_FALSE(SplitOnce(L" solo ", L"=", left, right));
  EXPECT_EQ(left, L"solo");
  EXPECT_EQ(right, L"kept");
}

TEST(TextFunctions, SplitTextAndSplitAnyOf) {
  struct Case {
    const wchar_t* text;
    const wchar_t* separator;
    bool trim;
    bool result;
    Strings parts;
  } cases[] = {
      {L"a,b,", L",", false, true, {L"a", L"b", L""}},
      {L" a :: b ", L"::", true, true, {L"a", L"b"}},
      {L" a :: b ", L"::", false, true, {L" a ", L" b "}},
      {L"abc", L"", false, true, {L"abc"}},
      {L"", L",", false, false, {}},
  };
  for (const Case& c : cases) {
    Strings parts;
    EXPECT_EQ(SplitText(c.text, c.separator, parts, c.trim), c.result);
    EXPECT_EQ(parts, c.parts) << testing::PrintToString(std::wstring(c.text));
  }
  EXPECT_EQ(SplitAnyOf(L",a", L","), (Strings{L"", L"a"}));
  EXPECT_EQ(SplitAnyOf(L"a;b,,c,", L",;"), (Strings{L"a", L"b", L"", L"c", L""}));
  EXPECT_EQ(SplitAnyOf(L"abc", L""), (Strings{L"abc"}));
  EXPECT_EQ(SplitAnyOf(L"", L","), (Strings{L""}));
}

TEST(TextFunctions, ReplaceAllKeepsTheTextOutsideMatches) {
  EXPECT_EQ(ReplaceAll(L"Foo foo", L"foo", L"bar", false), L"bar bar");
  EXPECT_EQ(ReplaceAll(L"Foo foo", L"foo", L"bar", true), L"Foo bar");
  EXPECT_EQ(ReplaceAll(L"aaa", L"aa", L"b", true), L"ba");  // no overlaps
  EXPECT_EQ(ReplaceAll(L"xÄy", L"ä", L"-", false), L"x-y");
  EXPECT_EQ(ReplaceAll(L"AbC", L"b", L"BBB", false), L"ABBBC");
  EXPECT_EQ(ReplaceAll(L"abc", L"", L"x", true), L"abc");
  EXPECT_EQ(ReplaceAll(L"", L"a", L"x", true), L"");
}

TEST(TextFunctions, JoinStringsAndJoinTable) {
  EXPECT_EQ(JoinStrings({L"a", L"b", L"c"}, L", "), L"a, b, c");
  EXPECT_EQ(JoinStrings({}, L","), L"");
  EXPECT_EQ(JoinTable({{L"a", L"b"}, {L"c"}}, L"|", {L"[", L"]"}, L"\n"), L"[a|b]\n[c]");
}

TEST(TextFunctions, ExpandTabsStaysInsideTheBuffer) {
  wchar_t out[16];
  EXPECT_STREQ(ExpandTabs(L"a\tb", out, 16, 2), L"a  b");
  // Writing stops once size - width characters are written.
  EXPECT_STREQ(ExpandTabs(L"abcdefgh", out, 6, 2), L"abcd");
  EXPECT_STREQ(ExpandTabs(L"a\t\t\tb", out, 6, 4), L"a    ");
  // Width 0 drops tabs and still leaves room for the terminating zero.
  EXPECT_STREQ(ExpandTabs(L"abcdefgh", out, 4, 0), L"abc");
  EXPECT_STREQ(ExpandTabs(L"abc", out, 2, 8), L"");
}

TEST(TextFunctions, NormalizeLineBreaksToEachKind) {
  const std::wstring text = L"a\r\nb\rc\nd";
  const struct {
    int kind;
    const wchar_t* expected;
  } cases[] = {{kLineBreakCrLf, L"a\r\nb\r\nc\r\nd"},
               {kLineBreakCr, L"a\rb\rc\rd"},
               {kLineBreakLf, L"a\nb\nc\nd"},
               {7, L"a\\nb\\nc\\nd"}};
  for (const auto& c : cases) {
    std::wstring out = L"old";
    NormalizeLineBreaks(text, c.kind, out);
    EXPECT_EQ(out, c.expected) << c.kind;
  }
}

TEST(TextFunctions, TruncateAndCharacterTests) {
  EXPECT_EQ(TruncateWithEllipsis(L"abcdefgh", 6), L"abc...");
  EXPECT_EQ(TruncateWithEllipsis(L"abcdefgh", 3), L"abcdefgh");
  EXPECT_EQ(TruncateWithEllipsis(L"abc", 6), L"abc");

  const struct {
    const wchar_t* text;
    bool flag;
    bool expected;
  } numeric[] = {{L"0123", false, true}, {L"", false, false}, {L"-1", false, false},
                 {L"-12.5", true, true}, {L"1.2.3", true, false}, {L".", true, false},
                 {L"-", true, true},      {L"1-2", true, false}, {L"", true, false}};
  for (const auto& c : numeric)
    EXPECT_EQ(IsNumericText(c.text, c.flag), c.expected) << testing::PrintToString(std::wstring(c.text));

  const struct {
    const wchar_t* text;
    bool expected;
  } addresses[] = {{L"192.168.0.1", true}, {L"256.1.1.1", false}, {L"1.2.3", false},
                   {L"1.2.3.4.5", false},  {L" 10 . 0.0.1", true}, {L"1..2.3", false},
                   {L"1.2.3.", false},      {L"1.2.3.999999999999", false}};
  for (const auto& c : addresses)
    EXPECT_EQ(IsIPv4Address(c.text), c.expected) << testing::PrintToString(std::wstring(c.text));
}

TEST(TextFunctions, SplitAccountName) {
  std::wstring domain, user;
  SplitAccountName(L"CORP\\jo", domain, user, true);
  EXPECT_EQ(domain, L"CORP");
  EXPECT_EQ(user, L"jo");
  SplitAccountName(L"jo@corp.example", domain, user, true);
  EXPECT_EQ(domain, L"corp.example");
  EXPECT_EQ(user, L"jo");
  SplitAccountName(L"CORP\\jo", domain, user, false);
  EXPECT_EQ(domain, L"");
  EXPECT_EQ(user, L"CORP\\jo");
}

TEST(PathFunctions, JoinAndTakePathsApart) {
  EXPECT_EQ(JoinPath(L"", L"f.txt"), L"f.txt");
  EXPECT_EQ(JoinPath(L"/d", L""), L"/d");
  EXPECT_EQ(JoinPath(L"/d/", L"f"), L"/d/f");
  EXPECT_EQ(JoinPath(L"C:\\d\\", L"f"), L"C:\\d\\f");
  EXPECT_EQ(JoinPath(L"/d", L"f"), L"/d/f");

  EXPECT_EQ(GetFolderOfPath(L"C:\\a\\b.txt", false), L"C:\\a");
  EXPECT_EQ(GetFolderOfPath(L"C:\\a\\b.txt", true), L"C:\\a\\");
  EXPECT_EQ(GetFolderOfPath(L"/a/b.txt", false), L"/a");
  EXPECT_EQ(GetFolderOfPath(L"b.txt", true), L"");

  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* extension;
  } cases[] = {{L"C:\\a\\b.txt", L"C:\\a", L"b", L"txt"},
               {L"b.txt", L"", L"b.txt", L"txt"},
               {L"/a/b", L"/a", L"b", L""},
               {L"C:\\a.d\\b", L"C:\\a.d", L"b", L""},  // a dot in a folder is no extension
               {L"/a/b.tar.gz", L"/a", L"b.tar", L"gz"}};
  for (const auto& c : cases) {
    std::wstring folder, name, extension;
    SplitPathAndExtension(c.path, folder, name, extension);
    EXPECT_EQ(folder, c.folder) << testing::PrintToString(std::wstring(c.path));
    EXPECT_EQ(name, c.name) << testing::PrintToString(std::wstring(c.path));
    EXPECT_EQ(extension, c.extension) << testing::PrintToString(std::wstring(c.path));
  }

  const std::wstring folder = GetModuleFolder();
  EXPECT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), L'/');
}

}  // namespace
