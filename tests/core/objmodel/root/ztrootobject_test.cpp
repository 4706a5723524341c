#include "core/objmodel/root/ztrootobject.h"

#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

using RootObject = RootFixture;

TEST_F(RootObject, IsCurrentAndRegisteredUnderIdOne) {
  EXPECT_EQ(GetRootObject(), root);
  EXPECT_EQ(root->LookupObjectFromObjectID(1), root);
  EXPECT_STREQ(root->GetCode(), L"root");
  EXPECT_TRUE(root->IsUnicodeStrings());
  EXPECT_EQ(root->GetClassID(), kZTORootObject);
}

TEST_F(RootObject, FixedPropertiesComeFirstAndKeepTheirWidths) {
  EXPECT_EQ(root->GetPropertyIDAt(0), kNextObjectID);
  EXPECT_EQ(root->GetPropertyIDAt(2), kNextMessageID);
  EXPECT_EQ(root->GetPropertyIDAt(3), kZTOObject_Code);
  CZTValue value;
  ASSERT_TRUE(root->GetPropertyValue(kNextObjectID, value, 1));
  EXPECT_EQ(value.GetType(), kValueTypeUint4);
  EXPECT_EQ(value.GetUint4(), 1000000u);

  value.SetUint4(70000);
  ASSERT_TRUE(root->PutPropertyValue(kNextLocaleID, value, 1));
  CZTValue read;
  ASSERT_TRUE(root->GetPropertyValue(kNextLocaleID, read, 0));
  EXPECT_EQ(read.GetUint4(), 4464u);  // 16 bits kept
  EXPECT_FALSE(root->PutPropertyValue(kNextLocaleID, value, 2));
}

TEST_F(RootObject, RemovingNextObjectIDLeavesNoValue) {
  EXPECT_EQ(root->GetValueCount(kNextObjectID), 1);
  CZTValue any;
  EXPECT_TRUE(root->RemovePropertyValue(kNextObjectID, any, true));
  EXPECT_EQ(root->GetValueCount(kNextObjectID), 0);
}

// Every project gets a code of its own, also the third one.
TEST_F(RootObject, ProjectsGetUniqueCodesAndLastIsActive) {
  CZTBProject* first = CZTBProject::From(root->CreateProject(L"Project"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(root->GetActiveProject(), first);
  CZTBProject* second = CZTBProject::From(root->CreateProject(L"Project"));
  CZTBProject* third = CZTBProject::From(root->CreateProject(L"Project"));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_STREQ(second->GetCode(), L"Project2");
  EXPECT_STREQ(third->GetCode(), L"Project3");
  EXPECT_EQ(root->GetActiveProject(), third);
  EXPECT_EQ(root->GetProject(0), first);
  EXPECT_EQ(root->GetProject(3), nullptr);
  EXPECT_EQ(root->GetProject(-1), nullptr);
}

TEST_F(RootObject, ProjectCreatedWhileReadingHasNoIdAndNoDisplayOrder) {
  root->SetEditMode(kEditMode_Reading);
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetObjectID(), -1);
  EXPECT_EQ(project->GetValueCount(kDisplayOrder), 0);
}

TEST_F(RootObject, ClassDefinitionsAreFoundByNumberAndCode) {
  CZTClassDef* def = root->GetClassDef(kZTOPropertyDef, true);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->GetObjectID(), 4100 + kZTOPropertyDef);
  EXPECT_EQ(root->FindClassDefByName(CZTStringPool::Instance().Intern(L"PropertyDef"), true), def);
  EXPECT_EQ(root->LookupOrCreateClassDef(kZTOPropertyDef, CZTStringPool::Empty()), def);
  EXPECT_EQ(root->GetClassDef(200, true), nullptr);
}

TEST_F(RootObject, ValidityChecks) {
  EXPECT_TRUE(CZTRootObject::IsValidClassID(255));
  EXPECT_FALSE(CZTRootObject::IsValidClassID(256));
  EXPECT_FALSE(CZTRootObject::IsValidPropertyID(0xFFFF));
  EXPECT_FALSE(CZTRootObject::IsValidValueType(48));
}

TEST(RootTeardown, ARootWithoutDefinitionsDeletesItsProjectsWhileWholeAndStopsBeingCurrent) {
  // No built-in definitions, so no property-definition container: the
  // projects are among the children the root itself must delete.
  CZTRootObject* root = CreateRootObject();
  CZTBProject* first = CZTBProject::From(root->CreateProject(L"Project"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(root->CreateProject(L"Project"), nullptr);
  ASSERT_EQ(root->GetProjectCount(), 2);
  delete root;  // not through DestroyRootObject: the root clears the pointer itself
  EXPECT_EQ(GetRootObject(), nullptr);
}

}  // namespace
