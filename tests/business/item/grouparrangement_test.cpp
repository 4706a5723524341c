#include "business/item/grouparrangement.h"

#include <string>
#include <vector>

#include "../itemfixture.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/messages/ztmessage.h"

namespace {

constexpr uint32_t kItemGroup = 1114, kItemGroupRev = 1115, kItemContents = 814, kItemContentsRev = 815;
constexpr uint32_t kResGroup = 1252, kResGroupRev = 1253, kResContents = 812, kResContentsRev = 813;

class GroupArrangementTest : public ItemFixture {
 protected:
  void BeforeProject() override {
    root->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
    // Counted messages keep their objects in this list.
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"MsgRelatedObject", 64, kValueTypeObject, true, false);
  }
  void SetUp() override {
    ItemFixture::SetUp();
    project->SetLimitOfNumSameMessages(100);
    project->CreateChildOfClass(L"Messages", 0, kZTOMessage, true, true);
  }

  // The member names the group; the group's reverse list holds the member
  // whether or not the definitions keep it.
  static void Name(CZTObject* member, CZTObject* group, uint32_t id, uint32_t rev) {
    member->PutPropertyValue(id, CZTValue(group), 0);
    if (Listed(group, rev).empty() || Listed(group, rev).back() != member) group->PutPropertyValue(rev, CZTValue(member), 0);
  }
  static void NameItem(CZTObject* member, CZTObject* group) { Name(member, group, kItemGroup, kItemGroupRev); }

  static std::vector<CZTObject*> Listed(CZTObject* object, uint32_t id) {
    std::vector<CZTObject*> out;
    for (int32_t i = 1, n = object->GetValueCount(id); i <= n; ++i) {
      CZTValue value;
      if (object->GetPropertyValue(id, value, i)) out.push_back(value.GetObject());
    }
    return out;
  }

  std::vector<std::wstring> MessageTexts(int32_t id) {
    std::vector<std::wstring> out;
    std::vector<CZTObject*> children;
    project->GetMessageContainer()->GetChildList(children);
    for (CZTObject* child : children)
      if (auto* m = dynamic_cast<CZTMessage*>(child); m && m->GetMsgID() == id) out.emplace_back(m->GetMsgString());
    return out;
  }

  static std::vector<CZTBGroup*> Groups(std::initializer_list<CZTBGroup*> list) { return list; }
};

using Objects = std::vector<CZTObject*>;

TEST_F(GroupArrangementTest, MembersAndBackLinksFollowTheGroupNames) {
  CZTBItem* g = MakeItem(L"G");
  CZTBItem* a = MakeItem(L"A");
  CZTBItem* b = MakeItem(L"B");
  CZTBItem* stale = MakeItem(L"Stale");
  NameItem(a, g);
  NameItem(b, g);
  // Contents left from an earlier arrangement go.
  g->PutPropertyValue(kItemContents, CZTValue(static_cast<CZTObject*>(stale)), 0);
  stale->PutPropertyValue(kItemContentsRev, CZTValue(static_cast<CZTObject*>(g)), 0);

  ArrangeItemGroups(project);

  EXPECT_EQ(Listed(g, kItemContents), (Objects{a, b}));
  EXPECT_EQ(Listed(a, kItemContentsRev), (Objects{g}));
  EXPECT_EQ(Listed(b, kItemContentsRev), (Objects{g}));
  EXPECT_TRUE(Listed(stale, kItemContentsRev).empty());
  EXPECT_TRUE(Listed(g, kItemContentsRev).empty());

  // A second run gives the same, without doubled links.
  ArrangeItemGroups(project);
  EXPECT_EQ(Listed(g, kItemContents), (Objects{a, b}));
  EXPECT_EQ(Listed(a, kItemContentsRev), (Objects{g}));
}

TEST_F(GroupArrangementTest, NestedGroupsFlattenToTheirLeavesOnce) {
  CZTBItem* g = MakeItem(L"G");
  CZTBItem* h = MakeItem(L"H");
  CZTBItem* c = MakeItem(L"C");
  CZTBItem* d = MakeItem(L"D");
  NameItem(h, g);
  NameItem(c, h);
  NameItem(d, h);
  NameItem(c, g);  // also directly in G: listed once

  ArrangeGroups(Groups({g, h, c, d}));

  EXPECT_EQ(Listed(g, kItemContents), (Objects{c, d}));
  EXPECT_EQ(Listed(h, kItemContents), (Objects{c, d}));
  EXPECT_EQ(Listed(c, kItemContentsRev), (Objects{g, h}));
  EXPECT_EQ(Listed(d, kItemContentsRev), (Objects{g, h}));
  EXPECT_TRUE(Listed(h, kItemContentsRev).empty());
  EXPECT_FALSE(g->IsInvalid());
}

TEST_F(GroupArrangementTest, LoopIsReportedForTheGroupAndOthersStillArrange) {
  CZTBItem* g = MakeItem(L"G");
  CZTBItem* h = MakeItem(L"H");
  CZTBItem* a = MakeItem(L"A");
  CZTBItem* other = MakeItem(L"Other");
  CZTBItem* b = MakeItem(L"B");
  NameItem(h, g);
  NameItem(g, h);
  NameItem(a, h);
  NameItem(b, other);

  ArrangeGroups(Groups({g, h, a, other, b}));

  // G's flattening meets G again through H and stops with G emptied, so
  // H's own run then finds G empty rather than a loop.
  EXPECT_EQ(MessageTexts(kMsgGroupLoop), std::vector<std::wstring>{L"品目グループ<G>にループが発生しました。"});
  EXPECT_TRUE(g->IsInvalid());
  EXPECT_EQ(g->GetValueCount(kZTBReasonToBeInvalidated), 1);
  EXPECT_TRUE(Listed(g, kItemContents).empty());
  EXPECT_FALSE(h->IsInvalid());
  EXPECT_EQ(Listed(h, kItemContents), (Objects{a}));
  EXPECT_EQ(Listed(other, kItemContents), (Objects{b}));
  EXPECT_FALSE(other->IsInvalid());

  // Once the loop is broken the reasons and the flag go.
  g->RemovePropertyValue(kItemGroup, CZTValue(static_cast<CZTObject*>(h)), true);
  h->RemovePropertyValue(kItemGroupRev, CZTValue(static_cast<CZTObject*>(g)), true);
  ArrangeGroups(Groups({g, h, a, other, b}));
  EXPECT_FALSE(g->IsInvalid());
  EXPECT_EQ(Listed(g, kItemContents), (Objects{a}));
}

TEST_F(GroupArrangementTest, EmptyNestedGroupIsCountedOnce) {
  CZTBItem* g = MakeItem(L"G");
  CZTBItem* e = MakeItem(L"E");
  CZTBItem* a = MakeItem(L"A");
  CZTBItem* outside = MakeItem(L"Outside");
  NameItem(e, g);
  NameItem(a, g);
  // E is a group (Outside names it) but is not arranged here: no contents.
  NameItem(outside, e);

  ArrangeGroups(Groups({g, a}));
  project->FlushMessages();

  EXPECT_EQ(Listed(g, kItemContents), (Objects{a}));
  const auto empties = MessageTexts(kMsgEmptyItemGroup);
  ASSERT_EQ(empties.size(), 1u);
  EXPECT_EQ(empties[0], L"空の品目グループを1個みつけました。");
}

TEST_F(GroupArrangementTest, ObjectThatIsNoGroupLosesGroupReasons) {
  CZTBItem* x = MakeItem(L"X");
  CZTBItem* y = MakeItem(L"Y");
  for (CZTBItem* item : {x, y}) {
    item->AddInvalidReason(kMsgGroupDepthExceeded);
    item->AddInvalidReason(kMsgGroupLoop);
  }
  y->AddInvalidReason(12547);

  ArrangeGroups(Groups({x, y}));

  EXPECT_FALSE(x->IsInvalid());
  EXPECT_EQ(x->GetValueCount(kZTBReasonToBeInvalidated), 0);
  EXPECT_TRUE(y->IsInvalid());
  EXPECT_EQ(y->GetValueCount(kZTBReasonToBeInvalidated), 1);
}

TEST_F(GroupArrangementTest, ResourceGroupsUseTheResourceProperties) {
  auto* g = new CZTBResource(L"RG");
  auto* h = new CZTBResource(L"RH");
  auto* r = new CZTBResource(L"R");
  for (CZTBResource* resource : {g, h, r}) CZTObject::LinkChild(project, resource);
  Name(h, g, kResGroup, kResGroupRev);
  Name(r, h, kResGroup, kResGroupRev);

  ArrangeGroups(Groups({g, h, r}));

  EXPECT_EQ(Listed(g, kResContents), (Objects{r}));
  EXPECT_EQ(Listed(h, kResContents), (Objects{r}));
  EXPECT_EQ(Listed(r, kResContentsRev), (Objects{g, h}));
  EXPECT_TRUE(Listed(g, kItemContents).empty());
}

}  // namespace
