#include "platform/guid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Guid, TextFormIsBracedUpperCaseInFieldOrder) {
  const GUID g = {0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
  EXPECT_EQ(zt::GuidToString(g), L"{0123ABCD-4567-89EF-FEDC-BA9876543210}");
  EXPECT_EQ(zt::GuidToString(zt::kNullGuid), L"{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, ReadsBothCasesAndRoundTrips) {
  GUID g{};
  ASSERT_TRUE(zt::GuidFromString(L"{0123abcd-4567-89ef-fedc-BA9876543210}", g));
  EXPECT_EQ(g.Data1, 0x0123ABCDu);
  EXPECT_EQ(g.Data2, 0x4567);
  EXPECT_EQ(g.Data3, 0x89EF);
  EXPECT_EQ(g.Data4[0], 0xFE);
  EXPECT_EQ(g.Data4[7], 0x10);
  for (int i = 0; i < 50; ++i) {
    const GUID made = zt::CreateGuid();
    GUID back{};
    ASSERT_TRUE(zt::GuidFromString(zt::GuidToString(made), back));
    EXPECT_TRUE(back == made);
  }
}

TEST(Guid, RejectsMalformedTextAndLeavesResultAlone) {
  const wchar_t* bad[] = {
      L"",
      L"0123ABCD-4567-89EF-FEDC-BA9876543210",     // no braces
      L"{0123ABCD-4567-89EF-FEDC-BA9876543210",    // one brace
      L"{0123ABCD-4567-89EF-FEDC-BA987654321}",    // short
      L"{0123ABCD-4567-89EF-FEDC-BA98765432100}",  // long
      L"{0123ABCD+4567-89EF-FEDC-BA9876543210}",   // dash misplaced
      L"{0123ABCD-4567-89EF-FEDCB-A9876543210}",
      L"{0123ABCG-4567-89EF-FEDC-BA9876543210}",   // not hexadecimal
      L" {0123ABCD-4567-89EF-FEDC-BA9876543210}",
      // Split so that the escape stops before the 0; one element.
      (L"{0123ABCD-4567-89EF-FEDC-BA98765432\x0661" L"0}"),  // non-ASCII digit
  };
  for (const wchar_t* text : bad) {
    GUID g = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_FALSE(zt::GuidFromString(text, g)) << text;
    EXPECT_EQ(g.Data1, 1u) << text;
  }
}

TEST(Guid, CreatedGuidsAreDistinctRandomVersion) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 1000; ++i) {
    const GUID g = zt::CreateGuid();
    EXPECT_TRUE(seen.insert(zt::GuidToString(g)).second);
    EXPECT_EQ(g.Data3 >> 12, 4) << "random (version 4) GUID";
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80) << "RFC 4122 variant";
  }
}

}  // namespace
