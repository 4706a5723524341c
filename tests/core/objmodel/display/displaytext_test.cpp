#include "core/objmodel/display/displaytext.h"

#include <gtest/gtest.h>

#include <string>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"
#include "../rootfixture.h"

namespace {

CZTValue Sym(const std::wstring& text) {
  CZTValue value;
  value.SetSymbol(CZTStringPool::Instance().Intern(text.c_str()));
  return value;
}

TEST(MessageArguments, PlaceholdersAreReplacedInOnePassWithoutEscape) {
  struct Case {
    const wchar_t* format;
    const wchar_t* expected;
  } cases[] = {
      {L"%2 before %1", L"B before A"},
      {L"ends in %", L"ends in %"},
      {L"last %1", L"last A"},
      {L"%3 stays", L"%3 stays"},
      {L"%%1", L"%A"},
      {L"%0 and %1%2", L"%0 and AB"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(FormatTextMessage2(c.format, Sym(L"A"), Sym(L"B")), c.expected) << c.format;
  // An argument's own placeholder is not expanded again.
  EXPECT_STREQ(FormatTextMessage2(L"%1", Sym(L"%2"), Sym(L"B")), L"%2");
}

TEST(MessageArguments, ArgumentsAndResultAreCutAt7999Utf16Units) {
  const InternedString one = FormatTextMessage1(L"%1", Sym(std::wstring(10000, L'x')));
  EXPECT_EQ(std::wstring(one).size(), 7999u);
  const InternedString joined = FormatTextMessage2(L"%1%2", Sym(std::wstring(4500, L'a')), Sym(std::wstring(4500, L'b')));
  EXPECT_EQ(std::wstring(joined).size(), 7999u);
  // A character beyond U+FFFF takes two units and is never split.
  std::wstring wide(7998, L'a');
  wide += static_cast<wchar_t>(0x1F600);
  EXPECT_EQ(std::wstring(SubstituteMessageArguments(wide, {})).size(), 7998u);
}

TEST(MessageArguments, NullFormatGivesTheEmptyTextAndResultsAreShared) {
  EXPECT_STREQ(FormatTextMessage1(nullptr, Sym(L"A")), L"");
  EXPECT_EQ(FormatTextMessage1(L"x%1", Sym(L"A")), FormatTextMessage1(L"%1A", Sym(L"x")));
}

TEST(MessageArguments, AnIdWithoutTextGivesTheEmptyText) {
  EXPECT_STREQ(FormatLangMessage(0x7FFFFFF0u), L"");
  EXPECT_STREQ(FormatLangMessage2(0x7FFFFFF0u, Sym(L"A"), Sym(L"B")), L"");
}

TEST(DescriptionText, EscapesFollowTheMode) {
  struct Case {
    const wchar_t* text;
    int32_t mode;
    const wchar_t* expected;
  } cases[] = {
      {L"a\\nb", 0, L"a\\nb"}, {L"a\\nb", 1, L"ab"},   {L"a\\nb", 2, L"a\nb"},
      {L"a\\\\b", 1, L"a\\b"}, {L"a\\tb", 2, L"atb"}, {L"ab\\", 2, L"ab"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(FormatDescriptionText(CZTStringPool::Instance().Intern(c.text), c.mode), c.expected)
        << c.text << " mode " << c.mode;
}

TEST(PropertyNames, ForbiddenCharactersAndAllDigitNamesAreInvalid) {
  struct Case {
    const wchar_t* name;
    bool valid;
  } cases[] = {
      {L"Work_123", false}, {L"Work_12a3", true}, {L"123", false},   {L"Work-Time", false},
      {L"Work_", true},     {L"A b", false},      {L"A|b", false},   {L"A$:?@`{}~_x", true},
      {L"A;b", false},      {L"A[b", false},      {L" 12 ", false},  {nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidPropertyName(c.name), c.valid) << (c.name ? c.name : L"null");
  EXPECT_TRUE(HasNoQuoteOrBackslash(nullptr));
  EXPECT_FALSE(HasNoQuoteOrBackslash(L"it's"));
  EXPECT_FALSE(HasNoQuoteOrBackslash(L"a\\b"));
}

TEST(TextHelpers, TextAfterLastChar) {
  EXPECT_EQ(TextAfterLastChar(nullptr, L'_'), nullptr);
  EXPECT_STREQ(TextAfterLastChar(L"Work_Start_Time", L'_'), L"Time");
  EXPECT_STREQ(TextAfterLastChar(L"Code", L'_'), L"Code");
}

using DisplayNames = RootFixture;

TEST_F(DisplayNames, MissingDefinitionsGiveTheDocumentedFallbacks) {
  const std::wstring psiName = zt::FindLangString(192, zt::GetCurrentLanguage()).value_or(L"");
  for (int32_t method : {0, 1, 2, 7}) {
    EXPECT_STREQ(GetPropertyDisplayName(49999, method), L"NULL") << method;
    EXPECT_EQ(std::wstring(GetClassDisplayName(kZTGSupplyDemand, method)), psiName) << method;
    EXPECT_STREQ(GetEnumValueDisplayText(49999, 42, method), L"42") << method;
  }
  EXPECT_STREQ(GetClassDisplayName(9999, 2), L"");
  EXPECT_STREQ(GetPropertyCode(49999), L"");
  EXPECT_STREQ(GetObjectDisplayText(nullptr, 2), L"");
  EXPECT_EQ(GetDisplayTextPropertyID(nullptr), 3u);
}

TEST_F(DisplayNames, ClassNameFollowsTheMethod) {
  EXPECT_STREQ(GetClassDisplayName(kZTBProject, 0), L"Project");
  std::wstring search = L"ROJ";
  EXPECT_TRUE(ObjectMatchesSearchText(root->GetClassDef(kZTBProject), search));
  EXPECT_EQ(search, L"roj");
}

}  // namespace
