#include "core/objmodel/definitions/indexedspecnames.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

class IndexedSpecNamesTest : public RootFixture {
 protected:
  const CZTPropertyDef* Define(const wchar_t* name, TValueType type, uint32_t id = 50100) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, name, id + next++, type, true, false);
    return def;
  }
  uint32_t next = 0;
};

TEST_F(IndexedSpecNamesTest, NameAndValueTypeGiveTheKindAndNumber) {
  struct Case {
    const wchar_t* name;
    TValueType type;
    int32_t kind;
    int32_t number;  // -1: left as it was
  } cases[] = {
      {L"Res_Spec1", kValueTypeObject, kIndexedSpec_ResSpec, 1},
      {L"Res_Spec1", kValueTypeWBSRef, 0, 1},
      {L"Res_Spec12Code", kValueTypeWBSRef, kIndexedSpec_ResSpecCode, 12},
      {L"Res_Spec12code", kValueTypeWBSRef, 0, 12},
      {L"Order_Spec3_Rev", kValueTypeObject, kIndexedSpec_OrderSpecRev, 3},
      {L"Item_Spec7", kValueTypeObject, kIndexedSpec_ItemSpec, 7},
      {L"Order_NumSpec3", kValueTypeFloat8, kIndexedSpec_OrderNumSpec, 3},
      {L"Order_NumSpec3Min", kValueTypeFloat8, 0, 3},
      {L"Res_NumSpec3", kValueTypeFloat8, 0, 3},
      {L"Res_NumSpec3Max", kValueTypeFloat8, kIndexedSpec_ResNumSpecMax, 3},
      {L"Item_Spec1_Rev2", kValueTypeObject, 0, -1},
      {L"Work_Teardown2_Rev", kValueTypeObject, kIndexedSpec_WorkTeardownRev, 2},
      {L"Res_Spec1", kValueTypeSymbol, 0, -1},
      {L"Res_Spec", kValueTypeObject, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.name << " " << k.type);
    int32_t number = -1;
    EXPECT_EQ(ParseIndexedSpecPropertyName(Define(k.name, k.type), number), k.kind);
    EXPECT_EQ(number, k.number);
  }
}

TEST_F(IndexedSpecNamesTest, UserVariantSkipsBuiltInIdsAndTeardowns) {
  int32_t number = 0;
  EXPECT_EQ(ParseUserIndexedSpecPropertyName(Define(L"Res_Spec2", kValueTypeObject, 1000), number), 0);
  EXPECT_EQ(ParseUserIndexedSpecPropertyName(Define(L"Work_Teardown2", kValueTypeObject), number), 0);
  EXPECT_EQ(IsUserIndexedSpecProperty(Define(L"Work_Change2", kValueTypeObject)), kIndexedSpec_WorkChange);
}

}  // namespace
