#include <string>
#include <vector>

#include "business/rights/checkoutinfo.h"
#include "core/objmodel/objects/objectpathref.h"
#include "core/objmodel/rights/editrightrules.h"
#include "tests/core/objmodel/editrightsfixture.h"

namespace {

using EditRights = EditRightsFixture;

std::vector<CZTObject*> Listed(CZTObject* object, uint32_t propertyID) {
  std::vector<CZTValue> values;
  object->GetPropertyValues(propertyID, values);
  std::vector<CZTObject*> out;
  for (const CZTValue& v : values) out.push_back(v.GetObject());
  return out;
}

TEST_F(EditRights, InForceOnlyForAnOpenSharedDocumentWithExclusiveControl) {
  CZTObject* work = Make(kZTBWork, L"W");
  ASSERT_EQ(project->GetLoginUser(), alice);
  EXPECT_TRUE(IsEditRightControlActive());
  EXPECT_FALSE(CanEditObject(work));

  struct Case {
    const char* name;
    void (*change)(EditRightsFixture&);
  } cases[] = {
      {"checks off", [](EditRightsFixture&) { SetEditRightChecksEnabled(false); }},
      {"download-only copy", [](EditRightsFixture& f) { f.session.SetDownloadOnlyCopy(true); }},
      {"logged out", [](EditRightsFixture& f) { f.session.Logout(); }},
      {"local document", [](EditRightsFixture& f) { f.session.SetDataServerDocument(false); }},
      {"no exclusive control",
       [](EditRightsFixture& f) { f.project->ModifyPropertyValue(kProject_ObjectExclusiveControl, CZTValue(CZTEnum(0)), 1); }},
      {"no session", [](EditRightsFixture&) { SetDataServerSession(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*this);
    EXPECT_FALSE(IsEditRightControlActive());
    EXPECT_TRUE(CanEditObject(work));
    // Rights are still answered from the lists.
    EXPECT_FALSE(UserHasEditRight(work, alice));
    SetEditRightChecksEnabled(true);
    SetDataServerSession(&session);
    session.SetDownloadOnlyCopy(false);
    session.SetLoggedIn(L"alice", L"S");
    session.SetDataServerDocument(true);
    project->RemovePropertyValueAt(kProject_ObjectExclusiveControl, -1, false);
    project->PutPropertyValue(kProject_ObjectExclusiveControl, CZTValue(CZTEnum(1)), 0);
  }
}

TEST_F(EditRights, ControlledObjectsAndJudgingByOperation) {
  CZTObject* work = Make(kZTBWork, L"W");
  CZTObject* input = Make(kZTBInputInstruction, L"I", work);
  CZTObject* use = Make(kZTBUseInstruction, L"U", work);
  CZTObject* item = Make(kZTBItem, L"IT");
  CZTObject* container = Make(kZTBResource, L"Resources");
  container->PutPropertyValue(kTableID, CZTValue(108), 0);
  EXPECT_TRUE(IsEditRightControlledObject(work));
  EXPECT_TRUE(IsEditRightControlledObject(input));
  EXPECT_FALSE(IsEditRightControlledObject(item));
  EXPECT_FALSE(IsEditRightControlledObject(container));
  EXPECT_FALSE(IsEditRightControlledObject(nullptr));
  EXPECT_TRUE(CanEditObject(item));
  EXPECT_TRUE(CanEditObject(container));

  Put(work, kObject_UserDuringChange, alice);
  EXPECT_TRUE(CanEditObject(use));  // the instruction is judged by its operation
  EXPECT_FALSE(UserHasEditRight(use, bob));
  EXPECT_FALSE(UserHasEditRight(use, nullptr));

  // A peg needs both operations; one whose instruction has no operation
  // refuses everybody.
  CZTObject* order = Make(kZTBOrder, L"O");
  CZTObject* orderInput = Make(kZTBInputInstruction, L"OI", order);
  CZTObject* peg = Make(kZTBPeg, L"PG");
  Put(peg, kZTBPeg_LeftInstruction, input);
  Put(peg, kZTBPeg_RightInstruction, orderInput);
  EXPECT_FALSE(UserHasEditRight(peg, alice));
  peg->ModifyPropertyValue(kZTBPeg_RightInstruction, CZTValue(use), 1);
  EXPECT_TRUE(UserHasEditRight(peg, alice));
}

// Used without the business rules, the machinery judges objects by their
// class numbers alone: an instruction by the work that owns it, one that an
// order owns by itself; and it passes no right on.
TEST_F(EditRights, WithoutBusinessRulesObjectsAreJudgedByClassNumbers) {
  IZTEditRightRules* rules = GetEditRightRules();
  SetEditRightRules(nullptr);
  CZTObject* work = Make(kZTBWork, L"W");
  CZTObject* use = Make(kZTBUseInstruction, L"U", work);
  CZTObject* order = Make(kZTBOrder, L"O");
  CZTObject* orderInput = Make(kZTBInputInstruction, L"OI", order);
  Put(work, kObject_UserDuringChange, alice);
  EXPECT_TRUE(CanEditObject(use));
  EXPECT_FALSE(UserHasEditRight(use, bob));
  EXPECT_FALSE(CanEditObject(orderInput));
  order->PutPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(1)), 0);
  CheckOutObject(order, bob);
  EXPECT_TRUE(IsCheckedOutBy(order, bob));
  EXPECT_FALSE(IsInChangeList(work, bob));
  SetEditRightRules(rules);
}

TEST_F(EditRights, CheckOutListsAndOwnership) {
  CZTObject* work = Make(kZTBWork, L"W");
  Put(work, kObject_UserDuringCheckOut, alice);
  EXPECT_FALSE(IsCheckedOutByOtherUser(work, alice));
  EXPECT_EQ(FindOtherCheckOutUser(work, alice), nullptr);
  Put(work, kObject_UserDuringCheckOut, bob);
  EXPECT_TRUE(IsCheckedOutByOtherUser(work, alice));
  EXPECT_EQ(FindOtherCheckOutUser(work, alice), bob);
  EXPECT_FALSE(IsCheckedOutByOtherUser(work, nullptr));

  // Owners: a group owns for its direct members only.
  CZTUser* group = MakeUser(L"team");
  CZTUser* outer = MakeUser(L"outer");
  Put(alice, kUser_UserGroup, group);
  Put(group, kUser_UserGroup_Rev, alice);
  Put(group, kUser_UserGroupMember, alice);
  Put(group, kUser_UserGroup, outer);
  Put(outer, kUser_UserGroup_Rev, group);
  Put(outer, kUser_UserGroupMember, group);
  CZTObject* owned = Make(kZTBResource, L"R");
  EXPECT_TRUE(IsOwnedByLoginUser(owned, false));
  EXPECT_FALSE(IsOwnedByLoginUser(owned, true));
  Put(owned, kObject_OwnerUser, group);
  EXPECT_TRUE(IsOwnedByLoginUser(owned, true));
  EXPECT_FALSE(IsOwnerOrUnowned(owned, bob));
  owned->ModifyPropertyValue(kObject_OwnerUser, CZTValue(static_cast<CZTObject*>(outer)), 1);
  EXPECT_FALSE(IsOwnedByLoginUser(owned, false));
}

TEST_F(EditRights, CheckOutAndUndoKeepBothSidesAndStayOutOfUndoHistory) {
  CZTObject* resource = Make(kZTBResource, L"R");
  ASSERT_TRUE(CanCheckOut(resource));
  CheckOutObject(resource, alice);
  CheckOutObject(resource, alice);  // the second time changes nothing
  EXPECT_EQ(Listed(resource, kObject_UserDuringCheckOut), std::vector<CZTObject*>{alice});
  EXPECT_EQ(Listed(resource, kObject_UserDuringChange), std::vector<CZTObject*>{alice});
  EXPECT_EQ(Listed(alice, kObject_UserDuringCheckOut_Rev), std::vector<CZTObject*>{resource});
  EXPECT_EQ(Listed(alice, kObject_UserDuringChange_Rev), std::vector<CZTObject*>{resource});
  EXPECT_TRUE(CanEditObject(resource));
  EXPECT_FALSE(CanCheckOut(resource));  // already checked out
  CheckOutObject(resource, nullptr);
  EXPECT_EQ(resource->GetValueCount(kObject_UserDuringCheckOut), 1);

  UndoCheckOut(resource, alice, false);
  EXPECT_EQ(resource->GetValueCount(kObject_UserDuringCheckOut), 0);
  EXPECT_EQ(resource->GetValueCount(kObject_UserDuringChange), 0);
  EXPECT_EQ(alice->GetValueCount(kObject_UserDuringCheckOut_Rev), 0);
  EXPECT_FALSE(CanEditObject(resource));
}

TEST_F(EditRights, CanCheckOutRefusals) {
  CZTObject* resource = Make(kZTBResource, L"R");
  CheckOutObject(resource, bob);
  EXPECT_FALSE(CanCheckOut(resource));  // somebody else holds it
  resource->PutPropertyValue(kObject_SharedObject, CZTValue(CZTEnum(1)), 0);
  EXPECT_TRUE(CanCheckOut(resource));  // shared objects can be held together
  EXPECT_FALSE(CanCheckOut(Make(kZTBItem, L"IT")));
  CZTObject* foreign = Make(kZTBOrder, L"O");
  Put(foreign, kObject_OwnerUser, bob);
  EXPECT_FALSE(CanCheckOut(foreign));
}

TEST_F(EditRights, UndoOtherUsersCheckOutOfAWorkKeepsTheRemainingHoldersRight) {
  CZTObject* work = Make(kZTBWork, L"W");
  CheckOutObject(work, alice);
  CheckOutObject(work, bob);
  ASSERT_EQ(work->GetValueCount(kObject_UserDuringChange), 2);
  UndoCheckOut(work, alice, true);
  EXPECT_EQ(Listed(work, kObject_UserDuringCheckOut), std::vector<CZTObject*>{alice});
  EXPECT_EQ(Listed(work, kObject_UserDuringChange), std::vector<CZTObject*>{alice});
  EXPECT_EQ(bob->GetValueCount(kObject_UserDuringChange_Rev), 0);
  EXPECT_TRUE(CanEditObject(work));
}

TEST_F(EditRights, NewObjectsAreRecordedAndCheckedOutOutsideLoading) {
  CZTObject* idle = Make(kZTBOrder, L"O1");
  RegisterNewObjectForEditRights(idle);
  EXPECT_TRUE(IsCheckedOutBy(idle, alice));
  EXPECT_TRUE(CanEditObject(idle));

  root->SetEditMode(kEditMode_Reading);
  CZTObject* read = Make(kZTBOrder, L"O2");
  RegisterNewObjectForEditRights(read);
  EXPECT_FALSE(IsCheckedOutBy(read, alice));
  root->SetEditMode(kEditMode_Idle);
  SetEditRightChecksEnabled(false);
  CZTObject* transferred = Make(kZTBOrder, L"O3");
  RegisterNewObjectForEditRights(transferred);
  EXPECT_FALSE(IsCheckedOutBy(transferred, alice));
}

// ---- Lists ---------------------------------------------------------------------

TEST_F(EditRights, FiltersTakeOutRefusedObjects) {
  CZTObject* a = Make(kZTBWork, L"A");
  CZTObject* b = Make(kZTBWork, L"B");
  CZTObject* c = Make(kZTBWork, L"C");
  CheckOutObject(a, alice);
  CheckOutObject(c, alice);
  ObjectList list{a, b, c};
  EXPECT_TRUE(FilterEditableObjects(list));
  EXPECT_EQ(list, (ObjectList{c, a}));
  ObjectList all{a, c};
  EXPECT_FALSE(FilterEditableObjects(all));
  EXPECT_EQ(all, (ObjectList{a, c}));

  CZTObject* item = Make(kZTBItem, L"IT");
  CZTObject* order = Make(kZTBOrder, L"O");
  ObjectList deletion{item, order};
  EXPECT_TRUE(FilterDeletableObjects(deletion));
  EXPECT_EQ(deletion, ObjectList{item});
  EXPECT_FALSE(FilterDeletableObjects(deletion));

  ObjectList withRight{b, item, a};
  EXPECT_TRUE(FilterObjectsWithRight(withRight));
  EXPECT_EQ(withRight, (ObjectList{item, a}));

  EXPECT_FALSE(CanEditAllObjects({a, b}));
  EXPECT_TRUE(CanEditAllObjects({a, item, nullptr}));
  session.SetDataServerDocument(false);
  ObjectList untouched{a, b, c};
  EXPECT_TRUE(CanEditAllObjects(untouched));
  EXPECT_FALSE(FilterEditableObjects(untouched));
  EXPECT_FALSE(FilterDeletableObjects(untouched));
}

TEST_F(EditRights, FilterEditableValuesDropsNullsOnlyWhenSomethingWasRefused) {
  CZTObject* mine = Make(kZTBWork, L"A");
  CZTObject* refused = Make(kZTBWork, L"B");
  CZTObject* item = Make(kZTBItem, L"IT");
  CheckOutObject(mine, alice);
  std::vector<CZTValue> clean;
  clean.emplace_back(mine);
  clean.emplace_back(nullptr);
  clean.emplace_back(item);
  EXPECT_FALSE(FilterEditableValues(clean));
  EXPECT_EQ(clean.size(), 3u);
  clean.emplace_back(refused);
  EXPECT_TRUE(FilterEditableValues(clean));
  ASSERT_EQ(clean.size(), 2u);
  EXPECT_EQ(clean[0].GetObject(), mine);
  EXPECT_EQ(clean[1].GetObject(), item);
}

TEST_F(EditRights, ExemptPropertiesAndCheckOutClasses) {
  for (uint32_t id : {203u, 204u, 205u, 208u, 229u, 477u, 478u, 1170u, 1357u, 1358u, 1359u, 1402u, 1403u, 1404u,
                      1405u, 1431u, 4074u, 4075u})
    EXPECT_FALSE(IsEditRightControlledProperty(id)) << id;
  EXPECT_TRUE(IsEditRightControlledProperty(1406));
  EXPECT_TRUE(IsEditRightControlledProperty(kZTOObject_Code));
  EXPECT_TRUE(IsCheckOutClass(kZTBWork));
  EXPECT_FALSE(IsCheckOutClass(kZTBPeg));
  std::vector<int32_t> values;
  GetAllowedInheritValues(Make(kZTBItem, L"IT"), values);
  EXPECT_EQ(values, (std::vector<int32_t>{0, 1, 2}));
  values.clear();
  GetAllowedInheritValues(nullptr, values);
  EXPECT_EQ(values, std::vector<int32_t>{0});
}

TEST_F(EditRights, ListCheckOutCountsAndRelease) {
  CZTObject* order = Make(kZTBOrder, L"O");
  CZTObject* work = Make(kZTBWork, L"W");
  CZTObject* resource = Make(kZTBResource, L"R");
  CZTObject* item = Make(kZTBItem, L"IT");
  EXPECT_TRUE(CanCheckOutObjects({order, work, item}));
  CheckOutObjects({order, work, resource, item, nullptr}, true);
  EXPECT_FALSE(IsCheckedOutBy(item, alice));
  EXPECT_FALSE(CanCheckOutObjects({order, work}));  // nothing left to check out
  EXPECT_TRUE(AnyObjectCheckedOutByLoginUser({item, work}));
  EXPECT_FALSE(AnyObjectCheckedOutByOtherUser({item, work}));
  CheckOutCounts counts;
  EXPECT_TRUE(CountCheckedOutObjects(alice, counts));
  EXPECT_EQ(counts.orders, 1);
  EXPECT_EQ(counts.works, 1);
  EXPECT_EQ(counts.resources, 1);

  ReleaseAllCheckOutsOfUser(alice);
  EXPECT_EQ(alice->GetValueCount(kObject_UserDuringCheckOut_Rev), 0);
  EXPECT_EQ(alice->GetValueCount(kObject_UserDuringChange_Rev), 0);
  for (CZTObject* object : {order, work, resource}) {
    EXPECT_EQ(object->GetValueCount(kObject_UserDuringCheckOut), 0);
    EXPECT_EQ(object->GetValueCount(kObject_UserDuringChange), 0);
  }
  CheckOutCounts none;
  EXPECT_FALSE(CountCheckedOutObjects(alice, none));
}

TEST_F(EditRights, LoginSelectionFailureRecordListsAtMost999) {
  CheckOutFailureRecord record;
  for (int i = 0; i < 1001; ++i) {
    CZTObject* held = Make(kZTBResource, (L"R" + std::to_wstring(i)).c_str());
    Put(held, kObject_UserDuringCheckOut, bob);
    EXPECT_FALSE(TryCheckOutForLogin(held, 1, record));
  }
  EXPECT_EQ(record.count, 1001);
  EXPECT_EQ(record.objects.size(), 999u);
}

TEST_F(EditRights, LoginSelectionAsksForWholeTablesAndDropsHopelessOnes) {
  CZTObject* resources = Make(kZTBResource, L"Resource");
  resources->PutPropertyValue(kTableID, CZTValue(108), 0);
  Make(kZTBResource, L"R1", resources);
  Make(kZTBResource, L"R2", resources);
  CZTObject* works = Make(kZTBWork, L"Task");
  works->PutPropertyValue(kTableID, CZTValue(141), 0);
  CZTObject* taken = Make(kZTBWork, L"T1", works);
  Put(taken, kObject_UserDuringCheckOut, bob);

  CheckOutTableMap tables{{108, {}}, {141, {}}, {999, {}}};
  CheckOutFailureMap failures;
  SelectLoginCheckOuts(tables, failures, 1);
  ASSERT_EQ(tables.count(108), 1u);
  EXPECT_TRUE(tables[108].empty());   // the whole table
  EXPECT_EQ(tables.count(141), 0u);   // nothing could be had
  EXPECT_EQ(tables.count(999), 1u);   // a table the project cannot list stays
  EXPECT_EQ(failures[141].count, 1);
}

// ---- Check-out information from the server ---------------------------------------

class CheckOutInfo : public EditRightsFixture {
 protected:
  void SetUp() override {
    EditRightsFixture::SetUp();
    items = Make(kZTBItem, L"Item");
    items->PutPropertyValue(kTableID, CZTValue(107), 0);
    i1 = Make(kZTBItem, L"I1", items);
    i2 = Make(kZTBItem, L"I2", items);
    info = Make(kZTOObject, L"info");
  }
  void Set(uint32_t propertyID, const wchar_t* text) {
    info->PutPropertyValue(propertyID, CZTValue(CZTStringPool::Instance().Intern(text)), 0);
  }
  CZTObject* items = nullptr;
  CZTObject* i1 = nullptr;
  CZTObject* i2 = nullptr;
  CZTObject* info = nullptr;
};

TEST_F(CheckOutInfo, EmptyUserCodeChangesNothing) {
  Set(kCheckOutInfoUserCode, L"");
  Set(kCheckOutInfoTableName, L"Item");
  ApplyCheckOutInfo(info);
  EXPECT_EQ(i1->GetValueCount(kObject_UserDuringCheckOut), 0);
}

TEST_F(CheckOutInfo, TableOfTheLoginUserAndOfAnotherUser) {
  Set(kCheckOutInfoUserCode, L"alice");
  Set(kCheckOutInfoTableName, L"Item");
  ApplyCheckOutInfo(info);
  EXPECT_TRUE(IsCheckedOutBy(i1, alice));
  EXPECT_TRUE(IsCheckedOutBy(i2, alice));

  // Another user does not get what the login user is changing.
  CZTObject* info2 = Make(kZTOObject, L"info2");
  info2->PutPropertyValue(kCheckOutInfoUserCode, CZTValue(CZTStringPool::Instance().Intern(L"carol")), 0);
  info2->PutPropertyValue(kCheckOutInfoTableName, CZTValue(CZTStringPool::Instance().Intern(L"Item")), 0);
  UndoCheckOut(i2, alice, false);
  // Items are outside edit rights, so a check-out gives no change entry by
  // itself; the login user is changing i1.
  Put(i1, kObject_UserDuringChange, alice);
  ApplyCheckOutInfo(info2);
  CZTObject* carol = project->FindOrCreateUser(CZTStringPool::Instance().Intern(L"carol"), false);
  ASSERT_NE(carol, nullptr);
  EXPECT_FALSE(IsCheckedOutBy(i1, carol));
  EXPECT_TRUE(IsCheckedOutBy(i2, carol));

  // Cancel lists come after the check-out lists.
  CZTObject* info3 = Make(kZTOObject, L"info3");
  info3->PutPropertyValue(kCheckOutInfoUserCode, CZTValue(CZTStringPool::Instance().Intern(L"alice")), 0);
  info3->PutPropertyValue(kCheckOutInfoOtherUsersCancelTableName, CZTValue(CZTStringPool::Instance().Intern(L"Item")), 0);
  info3->PutPropertyValue(kCheckOutInfoCancelTableName, CZTValue(CZTStringPool::Instance().Intern(L"Nothing")), 0);
  ApplyCheckOutInfo(info3);
  EXPECT_FALSE(IsCheckedOutBy(i2, carol));
  EXPECT_TRUE(IsCheckedOutBy(i1, alice));
}

TEST_F(CheckOutInfo, PathsThatLeadNowhereAreSkipped) {
  PathContext context;
  std::wstring path;
  ASSERT_EQ(BuildContextPath(i2, &context, path), 0);
  Set(kCheckOutInfoUserCode, L"bob");
  Set(kCheckOutInfoWBS, L"Nowhere:None");
  Set(kCheckOutInfoWBS, path.c_str());
  ApplyCheckOutInfo(info);
  EXPECT_TRUE(IsCheckedOutBy(i2, bob));
  EXPECT_FALSE(IsCheckedOutBy(i1, bob));
}

}  // namespace
