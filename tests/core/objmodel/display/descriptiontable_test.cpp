#include "core/objmodel/display/descriptiontable.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "../rootfixture.h"

namespace {

TEST(TableFields, QuotesAreDroppedAndProtectTabs) {
  const wchar_t* cursor = L"a\t\"b\tc\"d\r\nx";
  std::wstring field;
  EXPECT_EQ(ReadTableField(cursor, field), TableFieldResult::kField);
  EXPECT_EQ(field, L"a");
  EXPECT_EQ(ReadTableField(cursor, field), TableFieldResult::kField);
  EXPECT_EQ(field, L"b\tcd");
  EXPECT_EQ(ReadTableField(cursor, field), TableFieldResult::kLineEnd);
  EXPECT_EQ(ReadTableField(cursor, field), TableFieldResult::kField);
  EXPECT_EQ(field, L"x");
  EXPECT_EQ(ReadTableField(cursor, field), TableFieldResult::kTextEnd);
}

class DescriptionTable : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"DisplayString", kDisplayString, kValueTypeSymbol, true, false);
    def = nullptr;
    root->RegisterPropertyDef(def, L"DescriptionString", kDescriptionString, kValueTypeSymbol, true, false);
  }
};

TEST_F(DescriptionTable, NamesClassesSkipsUnknownCodesAndStopsAtMinusOne) {
  ParseDescriptionTable(
      L"// comment\tProject\t\tno\r\n"
      L"2\tNoSuchProperty\t\tX\tY\r\n"
      L"1\tProject\t\t\"Pro\tject\"\tA \\n plan\r\n"
      L"-1\r\n"
      L"1\tObject\t\tLate\r\n");
  EXPECT_STREQ(GetClassDisplayName(kZTBProject, 1), L"Pro\tject");
  EXPECT_STREQ(GetDefinitionDescription(root->GetClassDef(kZTBProject), 2), L"A \n plan");
  EXPECT_STREQ(GetClassDisplayName(kZTOObject, 1), L"Object");
}

}  // namespace
