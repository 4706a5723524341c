// Reads and counts of the object base under a root: which ids answer the
// code (built-in aliases, user WBS-key properties) and which read the value
// store, and how a definition's deletion or type decides it at read time.
#include <gtest/gtest.h>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

class ObjectReads : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->RegisterPropertyDef(key, L"R_Key", 50010, kValueTypeWBSKey, false, false);
    root->RegisterPropertyDef(qty, L"R_Qty", 50011, kValueTypeInt4, false, false);
  }
  void TearDown() override { DestroyRootObject(); }

  static const wchar_t* Text(const CZTObject& object, uint32_t id) {
    CZTValue value;
    if (!object.GetPropertyValue(id, value, 1) || value.GetSymbol() == nullptr) return L"<none>";
    return value.GetSymbol();
  }

  CZTRootObject* root = nullptr;
  CZTPropertyDef* key = nullptr;
  CZTPropertyDef* qty = nullptr;
};

TEST_F(ObjectReads, CodeAliasesAnswerTheCodeAndOtherIdsTheStore) {
  ASSERT_NE(key, nullptr);
  ASSERT_NE(qty, nullptr);
  CZTObject object(L"A", 0);
  object.PutPropertyValue(1001, CZTValue(7), 0);  // a plain stored id
  object.PutPropertyValue(50011, CZTValue(5), 0);
  const uint32_t aliases[] = {kZTOObject_Code, kItem_Code, kExpressionRepository_Code, 50010};
  for (uint32_t id : aliases) {
    EXPECT_STREQ(Text(object, id), L"A") << id;
    EXPECT_EQ(object.GetValueCount(id), 1) << id;
    CZTValue value;
    EXPECT_TRUE(object.GetPropertyValue(id, value, 5)) << id;  // any position
    EXPECT_TRUE(CZTObject::IsCodeAlias(id)) << id;
  }
  for (uint32_t id : {1001u, 50011u, 1856u, 49999u})
    EXPECT_FALSE(CZTObject::IsCodeAlias(id)) << id;
  CZTValue value;
  ASSERT_TRUE(object.GetPropertyValue(1001, value, 0));
  EXPECT_EQ(value.GetInt4(), 7);
  ASSERT_TRUE(object.GetPropertyValue(50011, value, 1));
  EXPECT_EQ(value.GetInt4(), 5);
  EXPECT_FALSE(object.GetPropertyValue(50011, value, -1));
  EXPECT_FALSE(object.GetPropertyValue(0x10000 + 50011, value, 1));  // wider than a store id
  EXPECT_EQ(object.GetValueCount(0x10000 + 50010), 0);

  // Writing the user key writes the code; an empty code counts 0.
  CZTValue code;
  code.SetSymbol(CZTStringPool::Instance().Intern(L"B"));
  object.PutPropertyValue(50010, code, 0);
  EXPECT_EQ(object.GetCode(), CZTStringPool::Instance().Intern(L"B"));
  object.RemovePropertyValueAt(50010, 1, false);
  EXPECT_EQ(object.GetValueCount(50010), 0);
  EXPECT_EQ(object.GetValueCount(kZTOObject_Code), 0);
}

TEST_F(ObjectReads, TheDefinitionDecidesAtEveryRead) {
  CZTObject object(L"A", 0);
  EXPECT_EQ(object.GetValueCount(50010), 1);
  // A deleted definition counts as none: the id is a plain stored property.
  key->SetStatusFlagDirect(kDeleted);
  EXPECT_FALSE(CZTObject::IsCodeAlias(50010));
  EXPECT_EQ(object.GetValueCount(50010), 0);
  object.PutPropertyValue(50010, CZTValue(3), 0);
  EXPECT_EQ(object.GetCode(), CZTStringPool::Instance().Intern(L"A"));
  CZTValue value;
  ASSERT_TRUE(object.GetPropertyValue(50010, value, 1));
  EXPECT_EQ(value.GetInt4(), 3);
  // Restored, it answers the code again, whatever the store holds.
  key->SetStatusFlagDirect(kNone);
  EXPECT_STREQ(Text(object, 50010), L"A");
  EXPECT_EQ(object.GetValueCount(50010), 1);
  // A type change takes effect at the next read too.
  qty->SetValueType(kValueTypeWBSKey);
  EXPECT_STREQ(Text(object, 50011), L"A");
  qty->SetValueType(kValueTypeInt4);
  EXPECT_EQ(object.GetValueCount(50011), 0);
}

TEST(ObjectReadsWithoutRoot, UserIdsAreStoredProperties) {
  DestroyRootObject();
  CZTObject object;
  object.PutPropertyValue(50010, CZTValue(4), 0);
  EXPECT_FALSE(CZTObject::IsCodeAlias(50010));
  EXPECT_EQ(object.GetValueCount(50010), 1);
  CZTValue value;
  ASSERT_TRUE(object.GetPropertyValue(50010, value, 0));
  EXPECT_EQ(value.GetInt4(), 4);
}

}  // namespace
