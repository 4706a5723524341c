// The property repository, the expression repository's where-used text and
// the user expression repositories with their child routines.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/classtable.h"
#include "core/objmodel/definitions/userexprrepository.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztexpressionrepository.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/definitions/ztpropertyrepository.h"
#include "core/objmodel/root/ztrootobject.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

constexpr int32_t kNoClass = 0xFFFF;

class RepositoryTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTOUserExpressionRepository, pool.Intern(L"UserExprRepository"));
    root->LookupOrCreateClassDef(kZTOExpressionRepository, pool.Intern(L"ExpressionRepository"));
    root->LookupOrCreateClassDef(kZTOPropertyRepository, pool.Intern(L"PropertyRepository"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"ExpressionRepository_ValidProperties",
                              kExpressionRepository_ValidProperties, kValueTypeObject, true, false);
    root->RegisterPropertyDef(def, L"UserExprRepository_Expression",
                              kUserExprRepository_Expression, kValueTypeExpression, false, false);
    root->RegisterPropertyDef(def, L"Bag_Number", 40010, kValueTypeInt4, true, false);
  }
};

TEST_F(RepositoryTest, FactoryBuildsTheRegisteredClasses) {
  CZTObjectFactory factory;
  struct Case {
    int32_t number;
    const std::type_info& type;
  } const cases[] = {
      {kZTOUserExpressionRepository, typeid(CZTUserExprRepository)},
      {kZTOExpressionRepository, typeid(CZTExpressionRepository)},
      {kZTOPropertyRepository, typeid(CZTPropertyRepository)},
  };
  for (const Case& c : cases) {
    CZTObject* object = factory.CreateObject(L"X", c.number, false, -1, false);
    ASSERT_NE(object, nullptr) << c.number;
    EXPECT_EQ(object->GetRuntimeClass(), c.type) << c.number;
    EXPECT_EQ(object->GetClassNumber(), c.number);
    delete object;
  }
  // Rows of the class table that still name these classes.
  EXPECT_STREQ(FindClassTableRow(kZTOPropertyRepository)->className, "CZTPropertyRepository");
}

TEST_F(RepositoryTest, PropertyRepositoryKeepsItsIdAsAPlainField) {
  CZTPropertyRepository bag;
  EXPECT_STREQ(bag.GetCode(), L"");
  bag.SetObjectID(500001);
  root->RegisterObjectID(&bag);
  ASSERT_EQ(root->LookupObjectFromObjectID(500001), &bag);

  CZTValue id;
  ASSERT_TRUE(bag.GetPropertyValue(kZTOObject_ObjectID, id, 1));
  EXPECT_EQ(id.GetType(), kValueTypeUint4);
  EXPECT_EQ(id.GetUint4(), 500001u);
  EXPECT_EQ(bag.GetValueCount(kZTOObject_ObjectID), 1);

  // Writing the id changes the field only: the id table still maps the old id.
  EXPECT_TRUE(bag.PutPropertyValue(kZTOObject_ObjectID, CZTValue(777), 1));
  EXPECT_EQ(bag.GetObjectID(), 777);
  EXPECT_EQ(root->LookupObjectFromObjectID(777), nullptr);
  // Nor was the old entry taken out: with the old id back it is found again.
  bag.SetObjectID(500001);
  EXPECT_EQ(root->LookupObjectFromObjectID(500001), &bag);
  root->UnregisterObjectID(&bag);
  bag.SetObjectID(777);

  // Position 2 is refused and keeps the id.
  EXPECT_FALSE(bag.PutPropertyValue(kZTOObject_ObjectID, CZTValue(5), 2));
  EXPECT_FALSE(bag.ModifyPropertyValue(kZTOObject_ObjectID, CZTValue(5), 2));
  EXPECT_EQ(bag.GetObjectID(), 777);

  // The move form empties its source.
  CZTValue moved(888);
  EXPECT_TRUE(bag.PutPropertyValueMove(kZTOObject_ObjectID, moved, 0));
  EXPECT_EQ(bag.GetObjectID(), 888);
  EXPECT_TRUE(moved.IsEmpty());

  // Removing by value clears the id only when it matches.
  EXPECT_FALSE(bag.RemovePropertyValue(kZTOObject_ObjectID, CZTValue(1), true));
  EXPECT_EQ(bag.GetObjectID(), 888);
  EXPECT_TRUE(bag.RemovePropertyValue(kZTOObject_ObjectID, CZTValue(888), true));
  EXPECT_EQ(bag.GetObjectID(), 0);
}

TEST_F(RepositoryTest, PropertyRepositoryStoresFixedIdsAsOrdinaryValues) {
  CZTPropertyRepository bag;
  EXPECT_EQ(bag.GetPropertyCount(), 1);
  EXPECT_EQ(bag.GetPropertyIDAt(0), kZTOObject_ObjectID);

  // The code property is a stored value here; the object's code stays.
  InternedString text = CZTStringPool::Instance().Intern(L"Stored");
  EXPECT_TRUE(bag.PutPropertyValue(kZTOObject_Code, CZTValue(text), 0));
  EXPECT_STREQ(bag.GetCode(), L"");
  CZTValue read;
  ASSERT_TRUE(bag.GetPropertyValue(kZTOObject_Code, read, 1));
  EXPECT_EQ(read.GetSymbol(), text);
  EXPECT_TRUE(bag.PutPropertyValue(40010, CZTValue(7), 0));
  EXPECT_TRUE(bag.PutPropertyValue(40010, CZTValue(8), 0));

  EXPECT_EQ(bag.GetPropertyCount(), 3);
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < bag.GetPropertyCount(); ++i) ids.push_back(bag.GetPropertyIDAt(i));
  EXPECT_EQ(ids, (std::vector<uint32_t>{kZTOObject_ObjectID, kZTOObject_Code, 40010}));
  EXPECT_EQ(bag.GetValueCount(40010), 2);

  InternedString other = CZTStringPool::Instance().Intern(L"Other");
  EXPECT_TRUE(bag.ModifyPropertyValue(kZTOObject_Code, CZTValue(other), 1));
  ASSERT_TRUE(bag.GetPropertyValue(kZTOObject_Code, read, 1));
  EXPECT_EQ(read.GetSymbol(), other);
  EXPECT_TRUE(bag.RemovePropertyValueAt(kZTOObject_Code, 1, false));
  EXPECT_EQ(bag.GetValueCount(kZTOObject_Code), 0);
  EXPECT_STREQ(bag.GetCode(), L"");
  // The id is no stored value: removing it by position leaves it alone.
  bag.SetObjectID(42);
  EXPECT_FALSE(bag.RemovePropertyValueAt(kZTOObject_ObjectID, 1, false));
  EXPECT_EQ(bag.GetObjectID(), 42);
}

TEST_F(RepositoryTest, WhereUsedIsComputedAtEveryReadAndNeverWritten) {
  CZTExpressionRepository entry(L"Entry");
  EXPECT_EQ(entry.GetClassID(), kZTOExpressionRepository);
  EXPECT_EQ(entry.GetPropertyIDAt(0), kExpressionRepository_WhereUsed);
  EXPECT_EQ(entry.GetPropertyIDAt(1), entry.CZTObject::GetPropertyIDAt(0));
  EXPECT_EQ(entry.GetValueCount(kExpressionRepository_WhereUsed), 1);

  CZTValue text;
  ASSERT_TRUE(entry.GetPropertyValue(kExpressionRepository_WhereUsed, text, 1));
  EXPECT_EQ(text.GetType(), kValueTypeSymbol);
  EXPECT_STREQ(text.GetSymbol(), L"");

  CZTPropertyDef* first = nullptr;
  CZTPropertyDef* second = nullptr;
  root->RegisterPropertyDef(first, L"Work_Qty", 40011, kValueTypeFloat8, false, false);
  root->RegisterPropertyDef(second, L"Work_Due", 40012, kValueTypeTime, false, false);
  auto& pool = CZTStringPool::Instance();
  first->PutPropertyValue(kDisplayString, CZTValue(pool.Intern(L"Quantity")), 0);
  second->PutPropertyValue(kDisplayString, CZTValue(pool.Intern(L"Due date")), 0);
  second->PutPropertyValue(kDisplayAlias, CZTValue(pool.Intern(L"Deadline")), 0);

  entry.PutPropertyValue(kExpressionRepository_ValidProperties, CZTValue(first), 0);
  ASSERT_TRUE(entry.GetPropertyValue(kExpressionRepository_WhereUsed, text, 1));
  EXPECT_STREQ(text.GetSymbol(), L"Quantity");
  entry.PutPropertyValue(kExpressionRepository_ValidProperties, CZTValue(second), 0);
  std::vector<CZTValue> values;
  ASSERT_TRUE(entry.GetPropertyValues(kExpressionRepository_WhereUsed, values));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_STREQ(values[0].GetSymbol(), L"Quantity;Deadline");

  CZTValue written(pool.Intern(L"Somewhere"));
  EXPECT_FALSE(entry.PutPropertyValue(kExpressionRepository_WhereUsed, written, 0));
  EXPECT_FALSE(entry.PutPropertyValueResolving(kExpressionRepository_WhereUsed, written, 0));
  EXPECT_FALSE(entry.ModifyPropertyValue(kExpressionRepository_WhereUsed, written, 1));
  EXPECT_FALSE(entry.PutPropertyValueMove(kExpressionRepository_WhereUsed, written, 0));
  EXPECT_FALSE(entry.PutPropertyValueMoveResolving(kExpressionRepository_WhereUsed, written, 0));
  EXPECT_FALSE(written.IsEmpty());
  EXPECT_FALSE(entry.RemovePropertyValueAt(kExpressionRepository_WhereUsed, 1, false));
  EXPECT_EQ(entry.GetStoredEntryValueCount(kExpressionRepository_WhereUsed), 0);
  ASSERT_TRUE(entry.GetPropertyValue(kExpressionRepository_WhereUsed, text, 1));
  EXPECT_STREQ(text.GetSymbol(), L"Quantity;Deadline");
}

TEST_F(RepositoryTest, UserExpressionsAreStoredAsCopiesUnderTheirName) {
  CZTObject container(L"Rules", kZTOObject);
  CZTExpression first(L"1 + 2", kNoClass, kNoClass, kNoClass);
  CZTUserExprRepository* made = SetUserExpression(&container, L"Rule", first);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetClassID(), kZTOUserExpressionRepository);
  EXPECT_STREQ(made->GetCode(), L"Rule");
  EXPECT_EQ(made->GetParent(), &container);
  EXPECT_EQ(container.GetChildCount(), 1);

  CZTExpression read;
  made->GetExpression(read);
  EXPECT_EQ(read.GetStorageText(), first.GetStorageText());

  // A second store replaces the expression in the same child.
  CZTExpression second(L"3 * 4", kNoClass, kNoClass, kNoClass);
  EXPECT_EQ(SetUserExpression(&container, L"Rule", second), made);
  EXPECT_EQ(container.GetChildCount(), 1);
  EXPECT_EQ(made->GetValueCount(kUserExprRepository_Expression), 1);
  made->GetExpression(read);
  EXPECT_EQ(read.GetStorageText(), second.GetStorageText());

  // Without a stored expression the answer is the empty expression.
  CZTUserExprRepository empty(L"Empty");
  empty.GetExpression(read);
  EXPECT_EQ(read.GetStorageText(), CZTExpression().GetStorageText());
  EXPECT_EQ(SetUserExpression(nullptr, L"Rule", first), nullptr);
}

TEST_F(RepositoryTest, DeleteChildByCodeRemovesTheFirstMatchOnly) {
  CZTObject container(L"Rules", kZTOObject);
  CZTExpression expression(L"1", kNoClass, kNoClass, kNoClass);
  SetUserExpression(&container, L"A", expression);
  SetUserExpression(&container, L"B", expression);
  ASSERT_EQ(container.GetChildCount(), 2);

  DeleteChildByCode(&container, L"Missing");
  EXPECT_EQ(container.GetChildCount(), 2);
  DeleteChildByCode(&container, L"A");
  ASSERT_EQ(container.GetChildCount(), 1);
  EXPECT_STREQ(container.GetChildAt(1)->GetCode(), L"B");
  DeleteChildByCode(nullptr, L"B");
}

}  // namespace
