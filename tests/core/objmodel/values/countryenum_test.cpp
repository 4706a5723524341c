#include "core/objmodel/values/countryenum.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztenumdefinition.h"

namespace {

TEST(CountryEnumTest, FillsAllCountriesInNumberOrder) {
  CZTEnumDefinition def;
  FillCountryEnumeration(&def);
  ASSERT_EQ(def.GetCount(), 225u);
  for (size_t i = 0; i < def.GetCount(); ++i) {
    EXPECT_EQ(def.GetAt(i)->number, static_cast<int32_t>(i));
    EXPECT_STREQ(def.GetAt(i)->displayText, L"");
  }
  const struct { int32_t number; const wchar_t* name; } kSamples[] = {
      {0, L"NotSpecified"}, {1, L"is"}, {2, L"irish"}, {5, L"usa"}, {15, L"uk"},
      {103, L"german"}, {175, L"china"}, {182, L"japanese"}, {224, L"mh"}};
  for (const auto& s : kSamples) EXPECT_STREQ(def.FindByNumber(s.number)->name, s.name);
  EXPECT_EQ(def.FindByNumber(kZTCountry_End), nullptr);
}

TEST(CountryEnumTest, RefillKeepsExistingEnumerators) {
  CZTEnumDefinition def;
  def.AddEnumerator(0, L"None");
  def.AddEnumerator(5, L"america");
  FillCountryEnumeration(&def);
  FillCountryEnumeration(&def);
  ASSERT_EQ(def.GetCount(), 225u);
  EXPECT_STREQ(def.FindByNumber(0)->name, L"None");
  EXPECT_STREQ(def.FindByNumber(5)->name, L"america");
  FillCountryEnumeration(nullptr);
}

TEST(CountryEnumTest, NamesMatchExactly) {
  CZTEnumDefinition def;
  FillCountryEnumeration(&def);
  ASSERT_NE(def.FindByName(L"new_zealand", false), nullptr);
  EXPECT_EQ(def.FindByName(L"New_zealand", true), nullptr);
  EXPECT_EQ(def.FindByName(L"new zealand", true), nullptr);
}

}  // namespace
