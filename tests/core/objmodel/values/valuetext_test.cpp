// Value texts: token readers, the writers, and the reader/writer dispatch by
// kind, checked from tables and by reading back what was written.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

struct TokenCase {
  const wchar_t* text;
  int32_t status;
  int32_t value;
};

template <typename Reader>
void CheckTokens(const std::vector<TokenCase>& cases, Reader read) {
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "text: " << std::string(c.text, c.text + wcslen(c.text)));
    const wchar_t* cursor = c.text;
    TokenReadResult result;
    wchar_t stop = L'?';
    read(result, &cursor, L";", &stop);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.value, c.value);
  }
}

std::wstring Written(wchar_t* (*write)(int32_t, wchar_t*), int32_t value) {
  std::wstring buffer(kValueTextBufferSize, L'\0');
  write(value, buffer.data());
  return buffer.c_str();
}

}  // namespace

TEST(ValueTokens, Int4TokensFromTable) {
  CheckTokens({{L" 42 ", 0, 42},
               {L"-17", 0, -17},
               {L"+5", 0, 5},
               {L"12.7", 2, 12},
               {L"12a", -1, INT_MAX},
               {L"", 1, INT_MAX},
               {L"  \t ", 1, INT_MAX},
               {L"-2147483648", 0, INT_MIN},
               // Outside 32 bits: refused, never saturated into a plausible value.
               {L"2147483648", -1, INT_MAX},
               {L"-99999999999", -1, INT_MAX},
               {L"99999999999999999999999", -1, INT_MAX}},
              [](auto& r, auto c, auto d, auto s) { ReadInt4Token(r, c, d, s); });
}

TEST(ValueTokens, Uint4TokensFromTable) {
  const int32_t unset = static_cast<int32_t>(0xFFFFFFFFu);
  CheckTokens({{L"4000000000", 0, static_cast<int32_t>(4000000000u)},
               {L"7.9", 2, 7},
               {L"", 1, unset},
               {L"x", -1, unset},
               {L"-5", -1, unset},  // would wrap to 4294967291
               {L"4294967296", -1, unset}},
              [](auto& r, auto c, auto d, auto s) { ReadUint4Token(r, c, d, s); });
}

TEST(ValueTokens, BoolTokensAreTrueUnlessEmptyOrZero) {
  CheckTokens({{L"", 0, 0}, {L"0", 0, 0}, {L" 0 ", 0, 0}, {L"no", 0, 1}, {L"FALSE", 0, 1}, {L"00", 0, 1}},
              [](auto& r, auto c, auto d, auto s) { ReadBoolToken(r, c, d, s); });
}

TEST(ValueTokens, TimeSpanTokensFromTable) {
  auto inUnit = [](int32_t unit) {
    return [unit](auto& r, auto c, auto d, auto s) { ReadTimeSpanToken(r, c, d, s, unit); };
  };
  CheckTokens({{L"1D2h", 0, 93600},
               {L"-1h30m", 0, -5400},
               {L"1h30", 0, 3630},
               {L"1h 30m", -1, 0},
               {L"2m,", 0, 120},
               {L"", 1, INT_MAX},
               {L"45", 0, 45},
               // 24856 days pass 32 bits; the sum must not wrap.
               {L"24856D", -1, 0},
               {L"99999999999999999999s", -1, 0}},
              inUnit(kSpanUnitSeconds));
  CheckTokens({{L"90", 0, 5400}, {L"1.5", 0, 60}}, inUnit(kSpanUnitMinutes));
  CheckTokens({{L"1.5", 0, 3600}, {L"-2", 0, -7200}, {L"596524", -1, 0}}, inUnit(kSpanUnitHours));
  CheckTokens({{L"2", 0, 172800}}, inUnit(kSpanUnitDays));
}

TEST(ValueTokens, TimeSpanUnitsTextFromTable) {
  struct Case {
    int32_t value;
    int32_t largest;
    const wchar_t* text;
  } cases[] = {{5400, 2, L"1h30m"}, {5400, 0, L"5400s"},  {0, 2, L"0s"},     {-90, 2, L"-1m30s"},
               {93600, 3, L"1D2h"}, {93600, 2, L"26h"},   {5400, 1, L"90m"}, {INT_MAX, 3, L""},
               {INT_MIN, 3, L"-24855D3h14m8s"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeSpanUnits(c.value, c.largest), c.text) << c.value << " " << c.largest;
    if (c.value == INT_MAX || c.value == INT_MIN) continue;
    // What the units form writes reads back as the same span.
    const std::wstring text = FormatTimeSpanUnits(c.value, c.largest);
    const wchar_t* cursor = text.c_str();
    TokenReadResult back;
    ReadTimeSpanToken(back, &cursor, L";", nullptr, kSpanUnitSeconds);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.value, c.value);
  }
}

TEST(ValueTokens, ColorTextsFromTable) {
  struct Case {
    const wchar_t* text;
    int32_t status;
    int32_t color;
  } cases[] = {{L"RGB(255, 0, 0)", 0, 255},     {L"rgb(1,2,3)", -1, -1},    {L"RGB(256,0,0)", 0, 0},
               {L"x RGB(1,2,3) y", 0, 0x030201}, {L"", 0, -1},             {L"RGB(1,2", -1, -1},
               {L"RGB(,,)", 0, 0}};
  for (const Case& c : cases) {
    TokenReadResult result;
    ParseColorText(result, c.text);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.value, c.color);
  }
  // Every colour, "no colour" included, reads back from its own text.
  for (int32_t color : {kNoColor, 0, 0x0000FF, 0x123456, 0xFFFFFF}) {
    const std::wstring text = Written(AppendColorText, color);
    TokenReadResult back;
    ParseColorText(back, text.c_str());
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.value, color) << std::string(text.begin(), text.end());
  }
  EXPECT_EQ(Written(AppendColorText, 0x030201), L"RGB(1,2,3)");
}

TEST(ValueTokens, EnumTokensPreferNamesOverLongNames) {
  CZTEnumDefinition definition;
  definition.AddEnumerator(1, L"Open", L"Closed");
  definition.AddEnumerator(2, L"Closed", L"Done");
  CheckTokens({{L"Open", 0, 1}, {L"Closed", 0, 2}, {L"Done", 0, 2}, {L"open", -1, INT_MAX}, {L"", 1, INT_MAX}},
              [&](auto& r, auto c, auto d, auto s) { ReadEnumToken(r, c, d, s, &definition); });

  std::wstring buffer(kValueTextBufferSize, L'\0');
  AppendEnumText(CZTEnum(2), buffer.data(), &definition, true);
  EXPECT_STREQ(buffer.c_str(), L"Done");
  buffer[0] = 0;
  AppendEnumText(CZTEnum(2), buffer.data(), &definition, false);
  EXPECT_STREQ(buffer.c_str(), L"Closed");
  buffer[0] = 0;
  AppendEnumText(CZTEnum(7), buffer.data(), &definition, false);
  AppendEnumText(CZTEnum(INT_MAX), buffer.data(), &definition, false);
  EXPECT_STREQ(buffer.c_str(), L"");
}

TEST(ValueTokens, ClippingCountsUtf16Units) {
  std::wstring buffer(kValueTextBufferSize, L'\0');
  // 7,998 units used: a character beyond U+FFFF (two units) no longer fits.
  AppendValueTextClipped(buffer.data(), std::wstring(7998, L'a'));
  wchar_t* end = AppendValueTextClipped(buffer.data(), L"\U0001F600b");
  EXPECT_EQ(end - buffer.data(), 7998);
  buffer[0] = 0;
  end = AppendValueTextClipped(buffer.data(), std::wstring(5000, L'\U0001F600'));
  EXPECT_EQ(end - buffer.data(), 3999);
}

class ValueText : public RootFixture {
 protected:
  int Parse(CZTValue& value, const wchar_t* text, int kind, uint32_t propertyID = 0, int32_t unit = 0,
            int decimalMode = 0) {
    const wchar_t* cursor = text;
    wchar_t stop = 0;
    return ParseValueText(value, &cursor, kind, &stop, 0, decimalMode, L";", propertyID, unit);
  }
  std::wstring Edit(const CZTValue& value, uint32_t propertyID = 0, int32_t spanKind = 1) {
    std::wstring buffer(kValueTextBufferSize, L'\0');
    FormatValueText(value, buffer.data(), 0, 0, propertyID, 0, spanKind, 0, 0);
    return buffer.c_str();
  }
  std::wstring Display(const CZTValue& value, uint32_t propertyID = 0) {
    std::wstring buffer(kValueTextBufferSize, L'\0');
    AppendValueDisplayText(value, buffer.data(), 0, 0, propertyID, 0, 1, 0, 0, 0);
    return buffer.c_str();
  }
};

TEST_F(ValueText, ReadsAndWritesBackEachScalarKind) {
  struct Case {
    int kind;
    const wchar_t* text;
    int status;
    const wchar_t* written;  // what the value writes back
  } cases[] = {
      {kValueTypeInt4, L" 42 ", 0, L"42"},
      {kValueTypeInt4, L"42.5", 2, L"42"},
      {kValueTypeInt4, L"4x", -1, L""},
      {kValueTypeInt4, L"", 1, L"2147483647"},
      {kValueTypeUint4, L"17", 0, L"17"},
      {kValueTypeUint4, L"", 1, L""},
      {kValueTypeBool, L"0", 0, L"0"},
      {kValueTypeBool, L"no", 0, L"1"},
      {kValueTypeTime, L"2024/05/01 08:30", 0, L"2024/05/01 08:30:00"},
      {kValueTypeTime, L"2024/05/01 08:30 x", -1, L""},
      {kValueTypeTimeSpan, L"1D2h", 0, L"1D2h"},
      {kValueTypeTimeSpan, L"", 1, L""},
      {kValueTypeTimeOfDay, L"25:00", 0, L"01:00:00"},
      {kValueTypeTimeOfDay, L"8:05:09", 0, L"08:05:09"},
      {kValueTypeColor, L"RGB(1,2,3)", 0, L"RGB(1,2,3)"},
      {kValueTypeColor, L"", 0, L""},
      {kValueTypeFloat8, L"2.5", 0, L"2.5"},
      {kValueTypeFloat8, L"", 1, L""},
      {kValueTypeFloat8, L"1e999", -1, L""},
      {kValueTypeSymbol, L" abc ", 0, L"abc"},
      {kValueTypeWBSKey, L"1.2.3", 0, L"1.2.3"},
      {kValueTypeObject, L"anything", 0, L""},
      // Records not built yet are refused, never taken as an empty value.
      {kValueTypeExpression, L"ME.Code", -1, L""},
      {kValueTypeFilterExpr, L"Code,1,0", -1, L""},
      {kValueTypeShiftExpr, L"", 1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " text " << std::string(c.text, c.text + wcslen(c.text)));
    CZTValue value;
    EXPECT_EQ(Parse(value, c.text, c.kind), c.status);
    if (c.status == -1) {
      EXPECT_TRUE(value.IsEmpty());
      continue;
    }
    if (c.kind != kValueTypeObject) {
      EXPECT_EQ(value.GetType(), c.kind);
    }
    EXPECT_EQ(Edit(value), c.written);
    value.Reset();
  }
}

TEST_F(ValueText, ListReadersMoveOnAfterEveryToken) {
  // A caller reading ";"-separated values must always reach the end, even
  // through tokens that fail and kinds that take the whole rest.
  for (int kind : {kValueTypeInt4, kValueTypeColor, kValueTypeExpression, kValueTypeTime}) {
    const wchar_t* cursor = L"1;x;RGB(1,2,3);2";
    int tokens = 0;
    while (cursor != nullptr && tokens < 10) {
      CZTValue value;
      wchar_t stop = 0;
      ParseValueText(value, &cursor, kind, &stop, 0, 0, L";", 0, 0);
      value.Reset();
      ++tokens;
    }
    EXPECT_LT(tokens, 10) << kind;
  }
}

TEST_F(ValueText, ExpressionsCompileUpToTheSeparatorOutsideLiterals) {
  const wchar_t* cursor = L"'a;b' + 'c';1 +;";
  wchar_t stop = 0;
  CZTValue value;
  ASSERT_EQ(ParseValueText(value, &cursor, kValueTypeExpression, &stop, 0, 0, L";", 0, 0), 0);
  EXPECT_EQ(value.GetType(), kValueTypeExpression);
  EXPECT_EQ(stop, L';');
  EXPECT_EQ(Edit(value), L"'a;b' + 'c'");
  // A text that does not compile is refused and leaves no value.
  EXPECT_EQ(ParseValueText(value, &cursor, kValueTypeExpression, &stop, 0, 0, L";", 0, 0), -1);
  EXPECT_FALSE(value.IsSet());
  // Nothing left: an empty value, and the cursor ends.
  EXPECT_EQ(ParseValueText(value, &cursor, kValueTypeExpression, &stop, 0, 0, L";", 0, 0), 0);
  EXPECT_FALSE(value.IsSet());
  EXPECT_EQ(cursor, nullptr);
}

TEST_F(ValueText, TimeSpanWritersByTextKind) {
  CZTValue span = CZTValue::FromTimeSpan(5400);
  std::wstring buffer(kValueTextBufferSize, L'\0');
  FormatValueText(span, buffer.data(), 0, 0, 0, kSpanUnitMinutes, kTimeSpanTextUnitCount, 0, 0);
  EXPECT_STREQ(buffer.c_str(), L"90");
  buffer[0] = 0;
  FormatValueText(span, buffer.data(), 0, 0, 0, kSpanUnitHours, kTimeSpanTextUnits, 0, 0);
  EXPECT_STREQ(buffer.c_str(), L"1h30m");
  buffer[0] = 0;
  FormatValueText(span, buffer.data(), 0, 0, 0, 7, kTimeSpanTextUnitCount, 0, 0);
  EXPECT_STREQ(buffer.c_str(), L"");
}

TEST_F(ValueText, IntAndBoolWriteFromTheStartOthersAppend) {
  std::wstring buffer(kValueTextBufferSize, L'\0');
  AppendValueTextClipped(buffer.data(), L"abc");
  CZTValue flag;
  flag.SetBool(true);
  FormatValueText(flag, buffer.data(), 0, 0, 0, 0, 0, 0, 0);
  EXPECT_STREQ(buffer.c_str(), L"1");
  CZTValue symbol(CZTStringPool::Instance().Intern(L"xy"));
  FormatValueText(symbol, buffer.data(), 0, 0, 0, 0, 0, 0, 0);
  EXPECT_STREQ(buffer.c_str(), L"1xy");

  const std::wstring longText(10000, L'z');
  CZTValue big(CZTStringPool::Instance().Intern(longText.c_str()));
  buffer[0] = 0;
  wchar_t* end = FormatValueText(big, buffer.data(), 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(end - buffer.data(), 7999);
  EXPECT_EQ(FormatValueText(big, nullptr, 0, 0, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(ValueText, EnumValuesUseThePropertysEnumeration) {
  CZTPropertyDef* definition = nullptr;
  root->RegisterPropertyDef(definition, L"Status", 4000, kValueTypeEnum, false, false);
  definition->GetEnumDef(true)->AddEnumerator(3, L"Ready", L"Ready to go");
  CZTPropertyDef* plain = nullptr;
  root->RegisterPropertyDef(plain, L"NoEnum", 4001, kValueTypeEnum, false, false);

  CZTValue value;
  EXPECT_EQ(Parse(value, L"Ready", kValueTypeEnum, 4000), 0);
  EXPECT_EQ(value.GetInt4(), 3);
  EXPECT_EQ(Edit(value, 4000), L"Ready");
  std::wstring buffer(kValueTextBufferSize, L'\0');
  AppendValueDisplayText(value, buffer.data(), 0, 0, 4000, 0, 0, 0, 1, 0);
  EXPECT_STREQ(buffer.c_str(), L"Ready to go");
  // No enumeration, or no definition at all: nothing names an enumerator.
  EXPECT_EQ(Parse(value, L"Ready", kValueTypeEnum, 4001), -1);
  EXPECT_EQ(Parse(value, L"Ready", kValueTypeEnum, 4999), -1);
  EXPECT_TRUE(value.IsEmpty());
}

TEST_F(ValueText, ObjectTextsShowTheResourceRootAsStar) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  auto* resources = new CZTObject(L"Resources", kZTOObject);
  CZTObject::LinkChild(project, resources);
  resources->PutPropertyValue(kTableID, CZTValue(108), 0);
  auto* machine = new CZTObject(L"M1", kZTOObject);
  CZTObject::LinkChild(resources, machine);

  EXPECT_EQ(Edit(CZTValue(resources)), L"*");
  EXPECT_EQ(Display(CZTValue(resources)), L"*");
  EXPECT_EQ(Display(CZTValue(resources), kZTOObject_Child), L"Resources");
  EXPECT_EQ(Display(CZTValue(resources), kCommand_Import_DBIO), L"Resources");
  EXPECT_EQ(Edit(CZTValue(machine)), L"M1");
  CZTValue none;
  none.SetObjectID(kNoObjectID);
  EXPECT_EQ(Edit(none), L"");
}

TEST_F(ValueText, StructuredKindsReadAndWriteTheirRecordTexts) {
  struct Case {
    int kind;
    const wchar_t* text;
    const wchar_t* written;
  } cases[] = {
      {kValueTypeDateExpr, L"Mon - Fri;2024/04/29", L"Mon-Fri;2024/04/29"},
      {kValueTypeTimeExpr, L"B[+1D];C", L"B[1D];C"},
      {kValueTypeResLockV9, L"PS;30%P", L"PS;30%P"},
      {kValueTypeResBufferTime, L"1H/m$G", L"1H/m$G"},
      {kValueTypeOrderRel, L"O2,P3,4", L"O2,P3,4"},
      {kValueTypeHalfwayProcess, L"I=A,Q=2", L"I=A,Q=2"},
      {kValueTypeOrderResultV9, L"P1,C,3,M", L"P1,C,3,M"},
      {kValueTypeGroupingExpression, L"1+2,e,s,b", L"1+2,e,s,b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CZTValue value;
    ASSERT_EQ(Parse(value, c.text, c.kind, 0xffff), 0);
    ASSERT_EQ(value.GetType(), c.kind);
    ASSERT_NE(value.GetRecord(), nullptr);
    EXPECT_EQ(Edit(value), c.written);
    EXPECT_EQ(Display(value), c.written);
    // Appended after what the buffer holds, also through the capacity writers.
    std::wstring buffer(kValueTextBufferSize, L'\0');
    buffer.replace(0, 2, L"x:");
    FormatStructuredEditText(value, buffer.data(), kValueTextBufferSize, 0, 0, 0, 0, 1, 0, 0);
    EXPECT_EQ(std::wstring(buffer.c_str()), std::wstring(L"x:") + c.written);
    // What was written reads back to the same text.
    CZTValue back;
    ASSERT_EQ(Parse(back, Edit(value).c_str(), c.kind, 0xffff), 0);
    EXPECT_EQ(Edit(back), c.written);
  }
}

TEST_F(ValueText, StructuredKindsRefuseTextsThatAreNotTheirs) {
  struct Case {
    int kind;
    const wchar_t* text;
    int status;
  } cases[] = {
      {kValueTypeDateExpr, L"Someday", -1},
      {kValueTypeTimeExpr, L"Q[1D]", -1},
      {kValueTypeResLockV9, L"P?", -1},
      // The grouping's own codes are passed on; the elements read stay.
      {kValueTypeGroupingExpression, L"a,b", -2},
      {kValueTypeGroupingExpression, L"1,i,s,b", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << std::string(c.text, c.text + wcslen(c.text)));
    CZTValue value;
    EXPECT_EQ(Parse(value, c.text, c.kind, 0xffff), c.status);
    if (c.status == -1) {
      EXPECT_TRUE(value.IsEmpty());
    }
  }
  // Empty texts are the kinds' empty records.
  CZTValue value;
  EXPECT_EQ(Parse(value, L"", kValueTypeDateExpr), 1);
  EXPECT_EQ(Parse(value, L"", kValueTypeGroupingExpression), 1);
  EXPECT_EQ(Edit(value), L"");
}

TEST_F(ValueText, HalfwayListsAreCutToTheCallersCapacityByWholeEntries) {
  CZTValue value;
  ASSERT_EQ(Parse(value, L"I=A,Q=2;I=B,Q=3", kValueTypeHalfwayProcess), 0);
  const std::wstring whole = Edit(value);
  ASSERT_EQ(whole, L"I=A,Q=2;I=B,Q=3");
  std::wstring buffer(64, L'\0');
  FormatStructuredDisplayText(value, buffer.data(), 10, 0, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(std::wstring(buffer.c_str()), L"I=A,Q=2");
}

TEST_F(ValueText, GroupingTextsReachTheStructuredWriters) {
  CZTValue value;
  ASSERT_EQ(Parse(value, L"1+2,e,s,b", kValueTypeGroupingExpression), 0);
  std::wstring buffer(kValueTextBufferSize, L'\0');
  FormatStructuredDisplayText(value, buffer.data(), kValueTextBufferSize, 0, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(std::wstring(buffer.c_str()), L"1+2,e,s,b");
}
