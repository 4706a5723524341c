#include "core/objmodel/rights/enumvalues.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

using Numbers = std::vector<int32_t>;

class EnumValuesTest : public RootFixture {
 protected:
  CZTPropertyDef* DefineEnum(uint32_t id, const wchar_t* code, std::initializer_list<int32_t> numbers) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeEnum, false, false);
    CZTEnumDefinition* enumeration = def->GetEnumDef(true);
    for (int32_t n : numbers) {
      ZTEnumerator* e = enumeration->AddEnumerator(n, (std::wstring(L"E") + std::to_wstring(n)).c_str());
      e->displayText = CZTStringPool::Instance().Intern((std::wstring(L"Text") + std::to_wstring(n)).c_str());
    }
    return def;
  }
};

TEST_F(EnumValuesTest, FixedListsAndSortedUnitTerms) {
  Numbers orderTypes;
  CollectEnumValues(DefineEnum(171, L"Order_OrderType", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), orderTypes, false);
  EXPECT_EQ(orderTypes, (Numbers{0, 1, 2, 3, 4, 6, 9, 7, 8}));
  CZTPropertyDef* unitTerm = DefineEnum(361, L"ZTGTimeChartProps_UnitTerm", {3, 1, 2});
  Numbers sorted;
  CollectEnumValues(unitTerm, sorted, true);
  EXPECT_EQ(sorted, (Numbers{2, 3, 1}));
  Numbers unsorted;
  CollectEnumValues(unitTerm, unsorted, false);
  EXPECT_EQ(unsorted, (Numbers{1, 2, 3}));  // the enumeration keeps number order
}

TEST_F(EnumValuesTest, ObjectsNarrowTheListAndTheEditCheckFollowsIt) {
  CZTPropertyDef* instruction = DefineEnum(390, L"EM_InstructionType", {0, 1, 2, 3, 4});
  CZTObject plain(L"P", kZTOObject);
  Numbers offered;
  CollectAllowedEnumValues(&plain, instruction, offered, false);
  EXPECT_EQ(offered, (Numbers{1, 2, 3, 0}));
  EXPECT_TRUE(IsEnumValueAllowed(&plain, instruction, 0));
  EXPECT_FALSE(IsEnumValueAllowed(&plain, instruction, 4));
  // Without an object the whole enumeration is offered.
  EXPECT_TRUE(IsEnumValueAllowed(nullptr, instruction, 4));
  // The edit check refuses the value but not the property.
  CZTValue four(CZTEnum(4));
  CZTValue two(CZTEnum(2));
  EXPECT_FALSE(IsPropertyEditable(&plain, 390, &four));
  EXPECT_TRUE(IsPropertyEditable(&plain, 390, &two));
  EXPECT_TRUE(IsPropertyEditable(&plain, 390, nullptr));
}

bool OnlyEvenNumbers(const CZTObject*, uint32_t, Numbers& out) {
  out = {2, 4};
  return true;
}

TEST_F(EnumValuesTest, RegisteredListsDecideAndDefaultsAreChecked) {
  CZTPropertyDef* def = DefineEnum(50010, L"Kind", {1, 2, 3, 4});
  CZTObject plain(L"P", kZTOObject);
  def->SetDefaultValue(CZTValue(CZTEnum(3)));
  EXPECT_TRUE(IsDefaultEnumValueAllowed(&plain, def));
  RegisterEnumValueList(50010, OnlyEvenNumbers);
  EXPECT_FALSE(IsEnumValueAllowed(&plain, def, 3));
  EXPECT_FALSE(IsDefaultEnumValueAllowed(&plain, def));
  std::wstring name;
  EXPECT_TRUE(GetEnumeratorNameFromNumberText(&plain, def, L"4", name));
  EXPECT_EQ(name, L"E4");
  EXPECT_FALSE(GetEnumeratorNameFromNumberText(&plain, def, L"3", name));
  RegisterEnumValueList(50010, nullptr);
  EXPECT_TRUE(IsEnumValueAllowed(&plain, def, 3));
  EXPECT_FALSE(IsDefaultEnumValueAllowed(nullptr, def));
}

TEST_F(EnumValuesTest, TextsAndNames) {
  CZTPropertyDef* def = DefineEnum(50011, L"Kind", {0, 1, 2});
  EXPECT_STREQ(GetEnumeratorText(def, 1), L"Text1");
  EXPECT_STREQ(GetEnumeratorText(def, 9), L"");
  std::wstring name;
  EXPECT_TRUE(GetEnumeratorNameFromText(def, L"Text2", name));
  EXPECT_EQ(name, L"E2");
  EXPECT_FALSE(GetEnumeratorNameFromText(def, L"text2", name));  // case counts
  EXPECT_TRUE(GetEnumeratorNameFromNumberText(nullptr, def, L"0", name));
  EXPECT_EQ(name, L"E0");
  EXPECT_FALSE(GetEnumeratorNameFromNumberText(nullptr, def, L"00", name));
}

TEST(ParseIntegerList, TokensAndFailures) {
  struct Case {
    const wchar_t* text;
    bool ok;
    Numbers numbers;
  } cases[] = {
      {L"1;;2", true, {1, 2}}, {L"1;x", false, {}}, {L"0", true, {0}},  {L"00", false, {}},
      {L";;", false, {}},      {L"-3;7", true, {-3, 7}}, {nullptr, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text ? k.text : L"(null)");
    Numbers out{99};
    EXPECT_EQ(ParseIntegerList(k.text, out), k.ok);
    EXPECT_EQ(out, k.numbers);
  }
}

}  // namespace
