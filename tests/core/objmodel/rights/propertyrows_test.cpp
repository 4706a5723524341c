#include "core/objmodel/rights/propertyrows.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

TEST(PropertyTabSortKey, PaletteAndOtherClasses) {
  EXPECT_LT(GetPropertyTabSortKey(80, 148), GetPropertyTabSortKey(85, 148));
  EXPECT_LT(GetPropertyTabSortKey(85, 148), GetPropertyTabSortKey(50, 148));
  EXPECT_LT(GetPropertyTabSortKey(58, 148), GetPropertyTabSortKey(27, 148));
  EXPECT_EQ(GetPropertyTabSortKey(85, 43), 53);
  EXPECT_EQ(GetPropertyTabSortKey(83, 43), 17);
  EXPECT_EQ(GetPropertyTabSortKey(83, 148), 83);
  EXPECT_GT(GetPropertyTabSortKey(40, 43), GetPropertyTabSortKey(8999, 43));
  EXPECT_EQ(GetPropertyTabSortKey(41, 148), 9001);
}

class ArrayRowsTest : public RootFixture {
 protected:
  CZTPropertyDef* Define(uint32_t id, bool readOnly) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, (L"P" + std::to_wstring(id)).c_str(), id, kValueTypeInt4, true, readOnly);
    return def;
  }
};

TEST_F(ArrayRowsTest, NamedElementsWritableListsAndTheWeek) {
  CZTPropertyDef* named = Define(50001, false);
  for (const wchar_t* name : {L"Mon", L"", L"Wed", L"Thu", L"Fri"})
    named->PutPropertyValue(2776, CZTValue(CZTStringPool::Instance().Intern(name)), 0);
  Define(50002, false);
  Define(50003, true);
  CZTObject object(L"O", kZTOObject);
  for (int32_t v : {1, 2, 3}) object.PutPropertyValue(50001, CZTValue(v), 0);
  for (int32_t v : {1, 2}) object.PutPropertyValue(50002, CZTValue(v), 0);
  EXPECT_EQ(GetArrayRowCount(&object, 50001), 5);
  std::wstring label;
  GetArrayRowLabel(&object, 50001, 1, label);
  EXPECT_EQ(label, L"[Mon]");
  GetArrayRowLabel(&object, 50001, 2, label);
  EXPECT_EQ(label, L"[2]");
  EXPECT_FALSE(HasNewElementRow(&object, 50001));

  EXPECT_EQ(GetArrayRowCount(&object, 50002), 2);
  GetArrayRowLabel(&object, 50002, 2, label);
  EXPECT_EQ(label, L"[2]");
  GetArrayRowLabel(&object, 50002, 3, label);
  EXPECT_NE(label, L"[3]");  // the new-data row
  EXPECT_TRUE(HasNewElementRow(&object, 50002));
  EXPECT_FALSE(HasNewElementRow(&object, 50003));

  EXPECT_EQ(GetArrayRowCount(&object, 371), 7);
  EXPECT_FALSE(HasNewElementRow(&object, 371));
  EXPECT_EQ(GetArrayRowCount(nullptr, 50001), 0);
  GetArrayRowLabel(nullptr, 50001, 1, label);
  EXPECT_TRUE(label.empty());
}

}  // namespace
