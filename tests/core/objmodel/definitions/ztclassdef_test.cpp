#include "core/objmodel/definitions/ztclassdef.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

class ClassDef : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    for (uint32_t id : {100u, 101u, 102u}) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, (L"P" + std::to_wstring(id)).c_str(), id, kValueTypeInt4,
                                false, false);
    }
    CZTPropertyDef* user = nullptr;
    root->RegisterPropertyDef(user, L"UserProp", 103, kValueTypeInt4, false, false);
    def = root->LookupOrCreateClassDef(120, CZTStringPool::Instance().Intern(L"Thing"));
    ASSERT_NE(def, nullptr);
  }
  CZTClassDef* def = nullptr;
};

TEST_F(ClassDef, UsableListHasIdsThenUserCodes) {
  def->AddUsableProperty(100, true);
  def->AddUsableProperty(100, true);
  def->AddUsableProperty(101, false);
  def->AddUsableProperty(102, false);
  def->PutSymbolValue(kZTOClassDef_UserUsableProperty, CZTStringPool::Instance().Intern(L"UserProp"));
  EXPECT_EQ(def->GetUsablePropertyCount(), 4);
  EXPECT_EQ(def->GetDisplayedPropertyCount(), 2);
  ASSERT_NE(def->GetUsablePropertyDef(4), nullptr);
  EXPECT_EQ(def->GetUsablePropertyDef(4)->GetPropertyID(), 103);
  EXPECT_EQ(def->GetUsablePropertyDef(5), nullptr);
  EXPECT_TRUE(def->HasUsableProperty(103));
  EXPECT_TRUE(def->IsDisplayedProperty(103));
  EXPECT_FALSE(def->AddDisplayedProperty(0xFFFF));
  EXPECT_FALSE(def->AddDisplayedProperty(999));
}

TEST_F(ClassDef, ClassIDIsAnsweredFromTheNumber) {
  CZTValue value;
  ASSERT_TRUE(def->GetPropertyValue(kZTOClassDef_ClassID, value, 1));
  EXPECT_EQ(value.GetInt4(), 120);
  EXPECT_EQ(def->GetPropertyIDAt(0), kZTOClassDef_ClassID);
  EXPECT_FALSE(def->RemovePropertyValueAt(kZTOClassDef_ClassID, 2, false));
  EXPECT_EQ(def->GetDefinedClassNumber(), 120);
  EXPECT_EQ(def->GetObjectID(), 4220);
}

TEST_F(ClassDef, RenameRekeysAndIgnoresSameCode) {
  def->SetName(L"Thing");
  EXPECT_EQ(root->FindClassDefByName(CZTStringPool::Instance().Intern(L"Thing")), def);
  def->SetName(L"Renamed");
  EXPECT_EQ(root->FindClassDefByName(CZTStringPool::Instance().Intern(L"Renamed")), def);
  EXPECT_EQ(root->FindClassDefByName(CZTStringPool::Instance().Intern(L"Thing")), nullptr);
}

TEST_F(ClassDef, RemoveDuplicateDisplayedKeepsFirstOccurrences) {
  CZTPropertyDef* p100 = root->GetPropertyDef(100);
  CZTPropertyDef* p101 = root->GetPropertyDef(101);
  for (CZTPropertyDef* p : {p100, p101, p100})
    def->PutPropertyValue(kZTOClassDef_DisplayedProperties, CZTValue(static_cast<CZTObject*>(p)), 0);
  EXPECT_TRUE(def->RemoveDuplicateDisplayedProperties());
  ASSERT_EQ(def->GetDisplayedPropertyCount(), 2);
  EXPECT_EQ(def->GetDisplayedPropertyDef(1), p100);
  EXPECT_EQ(def->GetDisplayedPropertyDef(2), p101);
  EXPECT_EQ(def->GetOwningPropertyID(0), kNoPropertyID);
}

}  // namespace
