// Group membership and administrator questions about users.
#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "business/project/ztuser.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class UserQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    root_->LookupOrCreateClassDef(kClassNumberUser, CZTStringPool::Instance().Intern(L"User"));
    CZTUser::RegisterPropertyDefs(root_);
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    userRoot_ = new CZTObject(L"Users", 0);
    CZTObject::LinkChild(project_, userRoot_);
    userRoot_->PutPropertyValue(kTableID, CZTValue(158), 0);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTUser* AddUser(const wchar_t* code) {
    auto* user = new CZTUser(code);
    CZTObject::LinkChild(userRoot_, user);
    return user;
  }
  // Makes the group a group (someone names it) and lists the member.
  void AddMember(CZTUser* group, CZTUser* member) {
    group->PutPropertyValue(kUser_UserGroup_Rev, CZTValue(static_cast<CZTObject*>(member)), 0);
    group->PutPropertyValue(kUser_UserGroupMember, CZTValue(static_cast<CZTObject*>(member)), 0);
  }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
  CZTObject* userRoot_ = nullptr;
};

TEST_F(UserQueriesTest, ContainsUserWalksNestedGroupsAndEndsOnLoops) {
  CZTUser* alice = AddUser(L"alice");
  CZTUser* bob = AddUser(L"bob");
  CZTUser* outer = AddUser(L"outer");
  CZTUser* inner = AddUser(L"inner");
  AddMember(outer, inner);
  AddMember(inner, alice);
  // A loop between the two groups must not recurse for ever.
  AddMember(inner, outer);

  EXPECT_TRUE(outer->ContainsUser(alice));
  EXPECT_FALSE(outer->ContainsUser(bob));
  EXPECT_FALSE(outer->ContainsUser(nullptr));
  // A plain user answers only for itself or its code.
  EXPECT_FALSE(bob->IsGroup());
  EXPECT_FALSE(bob->ContainsUser(alice));
  CZTUser sameCode(L"bob");
  EXPECT_TRUE(bob->ContainsUser(&sameCode));
}

TEST_F(UserQueriesTest, SitesAdministratorsAndCheckOut) {
  CZTUser* local = AddUser(L"u");
  CZTUser* remote = AddUser(L"u");
  remote->PutPropertyValue(kUser_UserSite, CZTValue(CZTStringPool::Instance().Intern(L"Osaka")), 0);
  auto& pool = CZTStringPool::Instance();
  EXPECT_EQ(CZTUser::FindUserByCodeAndSite(userRoot_, pool.Intern(L"u"), pool.Intern(L"Osaka")), remote);
  EXPECT_EQ(CZTUser::FindUserByCodeAndSite(userRoot_, pool.Intern(L"u"), CZTStringPool::Empty()), local);
  EXPECT_EQ(CZTUser::FindUserByCodeAndSite(userRoot_, pool.Intern(L"x"), CZTStringPool::Empty()), nullptr);

  CZTPropertyDef* def = nullptr;
  root_->RegisterPropertyDef(def, L"User_UserType", 3895, kValueTypeEnum, false, false);
  CZTValue admin;
  admin.SetEnum(1);
  EXPECT_FALSE(CZTUser::IsAdministrator(local));
  local->PutPropertyValue(3895, admin, 0);
  EXPECT_TRUE(CZTUser::IsAdministrator(local));
  // Not connected to a data server: nobody is logged in.
  EXPECT_TRUE(project_->CurrentUserHasUserType());

  EXPECT_EQ(project_->FindCheckedOutUserAtSite(L"Osaka", false), nullptr);
  remote->PutPropertyValue(3657, admin, 0);
  EXPECT_EQ(project_->FindCheckedOutUserAtSite(L"Osaka", true), remote);
  EXPECT_EQ(project_->FindCheckedOutUserAtSite(L"osaka", true), nullptr);
}

TEST_F(UserQueriesTest, RemoveFromAllGroupsClearsBothSides) {
  CZTUser* user = AddUser(L"u");
  CZTUser* g1 = AddUser(L"g1");
  CZTUser* g2 = AddUser(L"g2");
  CZTUser* other = AddUser(L"o");
  for (CZTUser* g : {g1, g2}) {
    user->PutPropertyValue(kUser_UserGroup, CZTValue(static_cast<CZTObject*>(g)), 0);
    g->PutPropertyValue(kUser_UserGroup_Rev, CZTValue(static_cast<CZTObject*>(user)), 0);
  }
  g1->PutPropertyValue(kUser_UserGroup_Rev, CZTValue(static_cast<CZTObject*>(other)), 0);
  user->RemoveFromAllGroups(true);
  EXPECT_EQ(user->GetValueCount(kUser_UserGroup), 0);
  EXPECT_EQ(g2->GetValueCount(kUser_UserGroup_Rev), 0);
  ASSERT_EQ(g1->GetValueCount(kUser_UserGroup_Rev), 1);
  CZTValue kept;
  ASSERT_TRUE(g1->GetPropertyValue(kUser_UserGroup_Rev, kept, 1));
  EXPECT_EQ(kept.GetObjectPointer(), other);
}

}  // namespace
