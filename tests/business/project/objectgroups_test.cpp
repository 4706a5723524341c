// Group trees that a grouping expression builds over a list of objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/objects/objectgroups.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztgroupingexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

class ObjectGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    ASSERT_NE(project_, nullptr);
    // The group properties' definitions come with the table view, not built
    // yet; the lists need to be known as multi-valued.
    struct Def {
      const wchar_t* code;
      uint32_t id;
      int32_t type;
      bool multi;
    } defs[] = {
        {L"ObjectGroup_Parent", kObjectGroup_Parent, kValueTypeObject, false},
        {L"ObjectGroup_Child", kObjectGroup_Child, kValueTypeObject, true},
        {L"ObjectGroup_PropertyKey", kObjectGroup_PropertyKey, kValueTypeInt4, false},
        {L"ObjectGroup_SummaryPosition", kObjectGroup_SummaryPosition, kValueTypeInt4, false},
        {L"ObjectGroup_SummaryType", kObjectGroup_SummaryType, kValueTypeInt4, false},
        {L"ObjectGroup_Level", kObjectGroup_Level, kValueTypeInt4, false},
        {L"ObjectGroup_ChildObjectId", kObjectGroup_ChildObjectId, kValueTypeInt4, true},
        {L"GroupKey1", 40101, kValueTypeSymbol, false},
        {L"GroupKey2", 40102, kValueTypeInt4, false},
    };
    for (const Def& d : defs) {
      CZTPropertyDef* def = root_->GetPropertyDef(d.id, false);
      if (!def) root_->RegisterPropertyDef(def, d.code, d.id, d.type, d.multi, false);
    }
    rootGroup_ = new CZTObject(L"Groups", kZTOObject);
  }
  void TearDown() override {
    // The tree goes through its own deletion; a root group that got no level
    // (nothing built) is deleted here.
    CZTObject* tree = rootGroup_;
    DeleteGroupTree(tree);
    delete tree;
    DestroyRootObject();
  }
  CZTObject* Make(const wchar_t* key, int32_t second) {
    CZTObject* object = project_->CreateChildOfClass((std::wstring(L"O") + std::to_wstring(objects_.size())).c_str(),
                                                     0, kZTOObject, true, true);
    object->PutPropertyValue(40101, CZTValue(CZTStringPool::Instance().Intern(key)), 0);
    object->PutPropertyValue(40102, CZTValue(second), 0);
    objects_.push_back(object);
    return object;
  }
  static int32_t Int(const CZTObject* o, uint32_t id) {
    CZTValue v;
    return o->GetPropertyValue(id, v, 1) ? v.GetInt4() : -12345;
  }
  int32_t Parse(CZTGroupingExpression& grouping, const wchar_t* text) {
    const wchar_t* cursor = text;
    wchar_t stop = 0;
    return grouping.ParseText(&cursor, L";", &stop);
  }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
  CZTObject* rootGroup_ = nullptr;
  std::vector<CZTObject*> objects_;
  std::vector<CZTObject*> created_;
};

}  // namespace

TEST_F(ObjectGroupsTest, OneLevelGroupsRunsOfEqualKeys) {
  // Given out of order: the build sorts by the key first.
  CZTObject* b1 = Make(L"B", 1);
  CZTObject* a1 = Make(L"A", 1);
  CZTObject* c1 = Make(L"C", 1);
  CZTObject* b2 = Make(L"B", 2);
  CZTObject* a2 = Make(L"A", 2);
  CZTObject* b3 = Make(L"B", 3);
  CZTGroupingExpression grouping;
  ASSERT_EQ(Parse(grouping, L"GroupKey1,e,a,n"), 0);
  std::vector<CZTObject*> list = objects_;
  ASSERT_EQ(BuildGroups(grouping, rootGroup_, list, created_), 0);
  EXPECT_EQ(list, (std::vector<CZTObject*>{a1, a2, b1, b2, b3, c1}));

  ASSERT_EQ(created_.size(), 3u);
  EXPECT_EQ(Int(rootGroup_, kObjectGroup_Level), 2);
  ASSERT_EQ(GetGroupChildCount(rootGroup_), 3);
  const std::vector<std::vector<CZTObject*>> members = {{a1, a2}, {b1, b2, b3}, {c1}};
  for (int32_t g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    CZTObject* group = GetGroupChild(rootGroup_, g);
    ASSERT_TRUE(IsGroupObject(group));
    EXPECT_EQ(Int(group, kObjectGroup_Level), 1);
    EXPECT_EQ(GetGroupPropertyKey(group), 40101);
    EXPECT_EQ(Int(group, kObjectGroup_SummaryType), kTGroupingExprSummaryType_Average);
    EXPECT_EQ(Int(group, kObjectGroup_SummaryPosition), kTGroupingExprSummaryPosition_None);
    EXPECT_EQ(group->GetValueCount(kObjectGroup_Child), 0);
    ASSERT_EQ(GetGroupChildCount(group), static_cast<int32_t>(members[g].size()));
    for (size_t m = 0; m < members[g].size(); ++m)
      EXPECT_EQ(GetGroupChild(group, static_cast<int32_t>(m)), members[g][m]);
    // The group row shows the first member's key.
    CZTValue key;
    ASSERT_TRUE(group->GetPropertyValue(40101, key, 1));
    const wchar_t* letters[] = {L"A", L"B", L"C"};
    EXPECT_EQ(key.GetSymbol(), CZTStringPool::Instance().Intern(letters[g]));
    EXPECT_EQ(GetGroupRepresentative(group), members[g][0]);
  }
  EXPECT_EQ(GetGroupMemberAt(rootGroup_, 0), a1);
  EXPECT_EQ(GetGroupRepresentative(a1), a1);
  CZTValue value;
  ASSERT_TRUE(GetGroupValue(rootGroup_, 40102, value));
  EXPECT_EQ(value.GetInt4(), 1);
  EXPECT_FALSE(IsGroupObject(a1));
}

TEST_F(ObjectGroupsTest, SecondLevelSplitsEachGroupAgain) {
  Make(L"A", 1);
  Make(L"A", 2);
  Make(L"B", 1);
  Make(L"B", 1);
  CZTGroupingExpression grouping;
  ASSERT_EQ(Parse(grouping, L"GroupKey1,e,s,b;GroupKey2,e,c,a"), 0);
  std::vector<CZTObject*> list = objects_;
  ASSERT_EQ(BuildGroups(grouping, rootGroup_, list, created_), 0);
  EXPECT_EQ(Int(rootGroup_, kObjectGroup_Level), 3);
  ASSERT_EQ(GetGroupChildCount(rootGroup_), 2);
  CZTObject* a = GetGroupChild(rootGroup_, 0);
  CZTObject* b = GetGroupChild(rootGroup_, 1);
  EXPECT_EQ(Int(a, kObjectGroup_Level), 2);
  EXPECT_EQ(GetGroupChildCount(a), 2);  // keys 1 and 2
  EXPECT_EQ(GetGroupChildCount(b), 1);  // key 1 twice
  EXPECT_EQ(GetGroupChildCount(GetGroupChild(b, 0)), 2);
  EXPECT_EQ(GetGroupPropertyKey(GetGroupChild(a, 0)), 40102);

  // A grouping whose expression does not compile builds nothing.
  CZTGroupingExpression broken;
  broken.Elements().resize(1);
  broken.Elements()[0].Expression.CompileText(L"(((+");
  std::vector<CZTObject*> created;
  CZTObject other(L"Other", kZTOObject);
  EXPECT_LT(BuildGroups(broken, &other, list, created), 0);
  EXPECT_TRUE(created.empty());
}

TEST_F(ObjectGroupsTest, IdentityKeysFollowTheKeyValueAndSurviveRebuilds) {
  Make(L"A", 1);
  Make(L"A", 2);
  Make(L"B", 1);
  CZTGroupingExpression grouping;
  ASSERT_EQ(Parse(grouping, L"GroupKey1,e,s,b;GroupKey2,e,s,b"), 0);
  std::vector<CZTObject*> list = objects_;
  ASSERT_EQ(BuildGroups(grouping, rootGroup_, list, created_), 0);
  CZTObject* a = GetGroupChild(rootGroup_, 0);
  CZTObject* b = GetGroupChild(rootGroup_, 1);
  CZTObject* a1 = GetGroupChild(a, 0);
  CZTObject* b1 = GetGroupChild(b, 0);
  // Property 40101 in the upper bits, the first text unit in the lower ones;
  // such a pattern has its top bit set and stays as it is.
  EXPECT_EQ(GetGroupIdentityKey(a, false), static_cast<int32_t>(0xCA500041u));
  EXPECT_EQ(GetGroupIdentityKey(b, false), static_cast<int32_t>(0xCA500042u));
  // Int4 key 1 of property 40102.
  EXPECT_EQ(GetGroupIdentityKey(a1, false), static_cast<int32_t>(0xCA600001u));
  EXPECT_EQ(GetGroupIdentityKey(a1, false), GetGroupIdentityKey(b1, false));
  // The groups above tell A/1 from B/1.
  EXPECT_NE(GetGroupIdentityKey(a1, true), GetGroupIdentityKey(b1, true));
  for (CZTObject* g : {a, b, a1, b1}) EXPECT_LE(GetGroupIdentityKey(g, true), 0);
  EXPECT_EQ(GetGroupIdentityKey(nullptr, true), 0);

  const int32_t before = GetGroupIdentityKey(b1, true);
  DeleteGroupTree(rootGroup_);
  ASSERT_EQ(rootGroup_, nullptr);
  rootGroup_ = new CZTObject(L"Groups", kZTOObject);
  created_.clear();
  list = objects_;
  ASSERT_EQ(BuildGroups(grouping, rootGroup_, list, created_), 0);
  EXPECT_EQ(GetGroupIdentityKey(GetGroupChild(GetGroupChild(rootGroup_, 1), 0), true), before);
}

TEST_F(ObjectGroupsTest, IdentityKeyOfOtherKindsComesFromTheMembers) {
  // A key of a kind that is no plain number (a WBS key here): the members'
  // ids stand for the group, and the child groups' keys for a group above,
  // whose own children ask for its key in turn.
  CZTPropertyDef* def = nullptr;
  root_->RegisterPropertyDef(def, L"GroupWbs", 40103, kValueTypeWBSKey, false, false);
  for (const wchar_t* key : {L"W1", L"W1", L"W2"}) {
    CZTObject* o = Make(key, 1);
    CZTValue wbs;
    wbs.SetRaw(static_cast<uint32_t>(kValueTypeWBSKey) << kValueKindShift,
               reinterpret_cast<uintptr_t>(CZTStringPool::Instance().Intern(key)));
    o->PutPropertyValue(40103, wbs, 0);
  }
  CZTGroupingExpression grouping;
  ASSERT_EQ(Parse(grouping, L"GroupWbs,e,s,b;GroupKey2,e,s,b"), 0);
  std::vector<CZTObject*> list = objects_;
  ASSERT_EQ(BuildGroups(grouping, rootGroup_, list, created_), 0);
  ASSERT_EQ(GetGroupChildCount(rootGroup_), 2);
  CZTObject* w1 = GetGroupChild(rootGroup_, 0);
  ASSERT_EQ(GetGroupPropertyKey(w1), 40103);
  CZTObject* w1Level1 = GetGroupChild(w1, 0);
  // The level-1 group below groups by an Int4, so its own key is plain; the
  // upper group's key needs its children's keys with their parents, which
  // ask for the upper group's key again: this must end.
  EXPECT_EQ(GetGroupIdentityKey(w1Level1, false), static_cast<int32_t>(0xCA600001u));
  const int32_t upper = GetGroupIdentityKey(w1, true);
  EXPECT_LE(upper, 0);
  EXPECT_EQ(GetGroupIdentityKey(w1, true), upper);
  EXPECT_LE(GetGroupIdentityKey(w1Level1, true), 0);

  // A one-level grouping by the WBS key: -|id1 ^ id2| in the low 20 bits.
  DeleteGroupTree(rootGroup_);
  rootGroup_ = new CZTObject(L"Groups", kZTOObject);
  created_.clear();
  CZTGroupingExpression single;
  ASSERT_EQ(Parse(single, L"GroupWbs,e,s,b"), 0);
  list = objects_;
  ASSERT_EQ(BuildGroups(single, rootGroup_, list, created_), 0);
  CZTObject* first = GetGroupChild(rootGroup_, 0);
  ASSERT_EQ(GetGroupChildCount(first), 2);
  const int32_t x = GetGroupChild(first, 0)->GetObjectID() ^ GetGroupChild(first, 1)->GetObjectID();
  const uint32_t e = static_cast<uint32_t>(-std::abs(x)) & 0xFFFFF;
  const uint32_t f = (40103u << 20) | e;
  EXPECT_EQ(GetGroupIdentityKey(first, false),
            (f & 0x80000000u) ? static_cast<int32_t>(f) : -static_cast<int32_t>(f));
  EXPECT_NE(GetGroupIdentityKey(first, false), GetGroupIdentityKey(GetGroupChild(rootGroup_, 1), false));
}

TEST_F(ObjectGroupsTest, RemoveFromGroupsFindsTheObjectAtAnyLevel) {
  CZTObject* a1 = Make(L"A", 1);
  CZTObject* a2 = Make(L"A", 1);
  CZTObject* b1 = Make(L"B", 1);
  CZTGroupingExpression grouping;
  ASSERT_EQ(Parse(grouping, L"GroupKey1,e,s,b;GroupKey2,e,s,b"), 0);
  std::vector<CZTObject*> list = objects_;
  ASSERT_EQ(BuildGroups(grouping, rootGroup_, list, created_), 0);
  CZTObject* aLevel1 = GetGroupChild(GetGroupChild(rootGroup_, 0), 0);
  ASSERT_EQ(GetGroupChildCount(aLevel1), 2);

  EXPECT_TRUE(RemoveFromGroups(a1, rootGroup_));
  ASSERT_EQ(GetGroupChildCount(aLevel1), 1);
  EXPECT_EQ(GetGroupChild(aLevel1, 0), a2);
  EXPECT_FALSE(RemoveFromGroups(a1, rootGroup_));  // gone already
  // A registered object is no group: nothing is searched below it.
  EXPECT_FALSE(RemoveFromGroups(b1, a2));
  EXPECT_FALSE(RemoveFromGroups(nullptr, rootGroup_));
  EXPECT_FALSE(RemoveFromGroups(b1, nullptr));
  EXPECT_TRUE(RemoveFromGroups(b1, GetGroupChild(rootGroup_, 1)));
  EXPECT_EQ(GetGroupChildCount(GetGroupChild(GetGroupChild(rootGroup_, 1), 0)), 0);
  // The other groups keep their members.
  EXPECT_EQ(GetGroupChild(aLevel1, 0), a2);
}
