// Group trees that a grouping expression builds over a list of objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/ztbproject.h"
#include "core/objmodel/objectgroups.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztgroupingexpression.h"
#include "core/objmodel/ztpropertydef.h"
#include "core/objmodel/ztpropertyids.h"
#include "core/objmodel/ztrootobject.h"

namespace {

class ObjectGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = root_->CreateProject(L"P");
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
  broken.Elements()[0].Expression = L"(((+";
  std::vector<CZTObject*> created;
  CZTObject other(L"Other", kZTOObject);
  EXPECT_LT(BuildGroups(broken, &other, list, created), 0);
  EXPECT_TRUE(created.empty());
}
