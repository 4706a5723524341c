// The peg link object's field properties and the child index's upkeep.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

class PegLinkTest : public RootFixture {};

CZTValue EnumValue(int32_t number) {
  CZTValue value;
  value.SetEnum(number);
  return value;
}

}  // namespace

TEST_F(PegLinkTest, NewPegPresentsItsFieldsFirst) {
  CZTLinkObject peg;
  EXPECT_EQ(peg.GetValueCount(kZTBPeg_Type), 1);
  EXPECT_EQ(peg.GetValueCount(kZTBPeg_LeftInstruction), 0);
  EXPECT_EQ(peg.GetValueCount(kZTBPeg_RightInstruction), 0);
  CZTValue type;
  ASSERT_TRUE(peg.GetPropertyValue(kZTBPeg_Type, type, 7));
  EXPECT_EQ(type.GetType(), kValueTypeEnum);
  EXPECT_EQ(type.GetInt4(), 255);

  CZTObject plain;
  EXPECT_EQ(peg.GetPropertyCount(), plain.GetPropertyCount() + 3);
  EXPECT_EQ(peg.GetPropertyIDAt(0), kZTBPeg_LeftInstruction);
  EXPECT_EQ(peg.GetPropertyIDAt(1), kZTBPeg_RightInstruction);
  EXPECT_EQ(peg.GetPropertyIDAt(2), kZTBPeg_Type);
  EXPECT_EQ(peg.GetPropertyIDAt(3), plain.GetPropertyIDAt(0));
}

TEST_F(PegLinkTest, RemovingFieldsNeedsTheHeldValue) {
  CZTLinkObject peg;
  CZTObject right;
  ASSERT_TRUE(peg.PutPropertyValue(kZTBPeg_Type, EnumValue(1), 5));
  EXPECT_FALSE(peg.RemovePropertyValue(kZTBPeg_Type, EnumValue(2), false));
  EXPECT_EQ(peg.GetPegType(), 1);
  EXPECT_TRUE(peg.RemovePropertyValue(kZTBPeg_Type, EnumValue(1), false));
  EXPECT_EQ(peg.GetPegType(), kPegTypeNotSet);

  ASSERT_TRUE(peg.PutPropertyValue(kZTBPeg_RightInstruction, CZTValue(&right), 1));
  EXPECT_FALSE(peg.RemovePropertyValueAt(kZTBPeg_RightInstruction, 2, false));
  EXPECT_EQ(peg.GetRightInstruction(), &right);
  EXPECT_TRUE(peg.RemovePropertyValueAt(kZTBPeg_RightInstruction, -1, false));
  EXPECT_EQ(peg.GetRightInstruction(), nullptr);
}

TEST_F(PegLinkTest, ResolvingAnUnknownIdStoresNull) {
  CZTLinkObject peg;
  CZTObject left;
  peg.SetLeftInstruction(&left);
  CZTValue byId;
  byId.SetObjectID(1234567);  // no object has it (deleted)
  EXPECT_TRUE(peg.PutPropertyValueResolving(kZTBPeg_LeftInstruction, byId, 1));
  EXPECT_EQ(peg.GetLeftInstruction(), nullptr);
}

TEST_F(PegLinkTest, ValuesOfTheWrongKindAreRefused) {
  CZTLinkObject peg;
  CZTObject left;
  peg.SetLeftInstruction(&left);
  EXPECT_FALSE(peg.PutPropertyValue(kZTBPeg_LeftInstruction, CZTValue(42), 1));
  CZTValue text(CZTStringPool::Instance().Intern(L"x"));
  EXPECT_FALSE(peg.ModifyPropertyValue(kZTBPeg_Type, text, 1));
  EXPECT_EQ(peg.GetLeftInstruction(), &left);
  EXPECT_EQ(peg.GetPegType(), kPegTypeNotSet);
}

TEST_F(PegLinkTest, DetachAndLinkFixed) {
  CZTLinkObject peg;
  EXPECT_FALSE(peg.DetachFromRightInstruction());
  CZTObject right;
  right.PutPropertyValue(kZTOObject_LeftPeg, CZTValue(static_cast<CZTObject*>(&peg)), 0);
  peg.SetRightInstruction(&right);
  EXPECT_TRUE(peg.DetachFromRightInstruction());
  EXPECT_EQ(peg.GetRightInstruction(), nullptr);
  EXPECT_EQ(right.GetValueCount(kZTOObject_LeftPeg), 0);

  EXPECT_FALSE(peg.GetLinkFixed());
  peg.SetLinkFixed(true);
  peg.SetLinkFixed(true);
  EXPECT_EQ(peg.GetValueCount(kZTBPeg_LinkFixed), 1);  // replaced, not added
  EXPECT_TRUE(peg.GetLinkFixed());
  peg.SetLinkFixed(false);
  EXPECT_FALSE(peg.GetLinkFixed());
}

TEST(ChildIndexTest, RemovingAChildFiledUnderAnOldDisplayKeyLeavesNoEntry) {
  auto owner = std::make_unique<CZTObject>();
  auto* child = new CZTObject();
  child->SetDisplayCode(CZTStringPool::Instance().Intern(L"Old"));
  owner->AddChild(child, 0, false);
  CZTChildIndex index;
  ASSERT_TRUE(index.Build(owner.get(), CZTChildIndex::kKeyByDisplayString));
  EXPECT_EQ(index.CountKey(CZTStringPool::Instance().Intern(L"Old")), 1u);

  child->SetDisplayCode(CZTStringPool::Instance().Intern(L"New"));
  EXPECT_TRUE(index.RemoveChild(child));
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_TRUE(index.RemoveChild(child));  // not there: still true
  EXPECT_FALSE(index.RemoveChild(nullptr));
  EXPECT_FALSE(index.AddChild(nullptr));
  EXPECT_FALSE(index.Build(nullptr, CZTChildIndex::kKeyByCode));
}
