// The business classes' deletion rules and the administrator rules that
// IsObjectDeletable and IsPropertyEditable ask.
#include <gtest/gtest.h>

#include "business/rights/currentusertype.h"
#include "business/rights/relatedobjects.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/rights/objectrules.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "tests/core/objmodel/editrightsfixture.h"

namespace {

enum : uint32_t {
  kItemInputWork = 240,
  kMasterWork = 500,
  kPegType = 137,
  kUserType = 3895,
  kUserGroupProperty = 3655,
};

class DeletionRulesTest : public EditRightsFixture {
 protected:
  void SetUp() override {
    EditRightsFixture::SetUp();
    root->LookupOrCreateClassDef(kZTBMaster, CZTStringPool::Instance().Intern(L"Master"));
    // Outside a data-server document the rights do not come into it.
    session.SetDataServerDocument(false);
    // The user type is read through its definition, as the project reads it.
    CZTPropertyDef* def = nullptr;
    if (root->GetPropertyDef(kUserType) == nullptr)
      root->RegisterPropertyDef(def, L"User_UserType", kUserType, kValueTypeEnum, false, false);
  }
  void SetUserType(CZTObject* user, int32_t type) {
    user->RemovePropertyValueAt(kUserType, -1, false);
    user->PutPropertyValue(kUserType, CZTValue(CZTEnum(type)), 0);
  }
};

TEST_F(DeletionRulesTest, ItemsAndMastersStayWhileAMasterBelowIsInUse) {
  CZTObject* free = Make(kZTBItem, L"Free");
  CZTObject* withWork = Make(kZTBItem, L"WithWork");
  withWork->PutPropertyValue(kItemInputWork, CZTValue(free), 0);
  CZTObject* item = Make(kZTBItem, L"Item");
  CZTObject* master = Make(kZTBMaster, L"Process", item);
  CZTObject* sub = Make(kZTBMaster, L"Sub", master);
  EXPECT_TRUE(IsObjectDeletable(free));
  EXPECT_FALSE(IsObjectDeletable(withWork));
  EXPECT_TRUE(IsObjectDeletable(item));
  EXPECT_TRUE(IsObjectDeletable(master));
  // A master in use two levels down keeps its parents.
  sub->PutPropertyValue(kMasterWork, CZTValue(free), 0);
  EXPECT_FALSE(IsObjectDeletable(sub));
  EXPECT_FALSE(IsObjectDeletable(master));
  EXPECT_FALSE(IsObjectDeletable(item));
}

TEST_F(DeletionRulesTest, OnlyPegsBetweenOrdersGo) {
  for (auto [type, deletable] : {std::pair{0, false}, {1, true}, {2, true}, {255, false}}) {
    CZTObject* peg = Make(kZTBPeg, L"Peg");
    peg->PutPropertyValue(kPegType, CZTValue(CZTEnum(type)), 0);
    EXPECT_EQ(IsObjectDeletable(peg), deletable) << type;
  }
}

TEST_F(DeletionRulesTest, AdministratorsChangeUserTypesAndOtherSitesUsers) {
  CZTPropertyDef* def = nullptr;
  if (root->GetPropertyDef(kUserGroupProperty) == nullptr)
    root->RegisterPropertyDef(def, L"User_UserGroup", kUserGroupProperty, kValueTypeObject, false, false);
  CZTUser* carol = MakeUser(L"carol");
  carol->RemovePropertyValueAt(kUser_UserSite, -1, false);
  carol->PutPropertyValue(kUser_UserSite, CZTValue(CZTStringPool::Instance().Intern(L"T")), 0);
  SetUserType(alice, 0);
  EXPECT_FALSE(CurrentUserHasUserType());
  EXPECT_FALSE(IsPropertyEditable(bob, kUserGroupProperty, nullptr));
  EXPECT_FALSE(IsObjectDeletable(carol));
  SetUserType(alice, 1);
  EXPECT_TRUE(CurrentUserHasUserType());
  EXPECT_TRUE(IsPropertyEditable(bob, kUserGroupProperty, nullptr));
  EXPECT_TRUE(IsObjectDeletable(carol));
  // A user of the login user's own site stays.
  EXPECT_FALSE(IsObjectDeletable(bob));
}


TEST_F(DeletionRulesTest, MasterInstructionsTakeTheirMasterAlongOnlyWhileLoggedIn) {
  root->LookupOrCreateClassDef(kZTBMasterUseInstruction, CZTStringPool::Instance().Intern(L"MasterUseInstruction"));
  CZTObject* master = Make(kZTBMaster, L"M");
  CZTObject* instruction = Make(kZTBMasterUseInstruction, L"U", master);
  std::vector<CZTObject*> related;
  EXPECT_TRUE(CollectRelatedObjects(instruction, related, false));
  EXPECT_EQ(related, std::vector<CZTObject*>{master});
  session.Logout();
  related.clear();
  EXPECT_FALSE(CollectRelatedObjects(instruction, related, false));
  EXPECT_TRUE(related.empty());
  EXPECT_FALSE(CollectRelatedObjects(master, related, false));
}

}  // namespace
