// Ownership tree, codes, child index and marks of the object base.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertyids.h"

namespace {

InternedString Code(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

// owner with children "A", "B", "A" (in that order), built without a root.
struct Tree {
  std::unique_ptr<CZTObject> owner = std::make_unique<CZTObject>();
  CZTObject* a1 = nullptr;
  CZTObject* b = nullptr;
  CZTObject* a2 = nullptr;
  Tree() {
    a1 = Add(L"A");
    b = Add(L"B");
    a2 = Add(L"A");
  }
  CZTObject* Add(const wchar_t* code) {
    auto* child = new CZTObject();
    child->SetCode(code);
    owner->AddChild(child, 0, false);
    return child;
  }
  // Installs an index directly, as CreateChildIndex does through the root.
  CZTChildIndex* Index() {
    auto* index = new CZTChildIndex();
    owner->PutObjectValue(kObject_ChildIndex, index);
    index->Build(owner.get(), CZTChildIndex::kKeyByCode);
    return index;
  }
};

}  // namespace

TEST(ZTObjectTreeTest, NavigationAnswersPositionsAndMisses) {
  Tree t;
  EXPECT_EQ(t.owner->GetChildCount(), 3);
  EXPECT_EQ(t.owner->GetChildAt(1), t.a1);
  EXPECT_EQ(t.owner->GetChildAt(0), t.a2);
  EXPECT_EQ(t.owner->GetChildAt(4), nullptr);
  EXPECT_EQ(t.owner->GetChildAt(-1), nullptr);
  EXPECT_EQ(t.b->GetParent(), t.owner.get());
  EXPECT_EQ(t.b->GetOwner(), t.owner.get());
  EXPECT_EQ(t.b->GetIndexInParent(), 2);
  EXPECT_EQ(t.owner->GetIndexInParent(), kNotInParent);
  EXPECT_EQ(t.owner->GetParent(), nullptr);

  CZTValue owned;
  ASSERT_TRUE(t.b->GetPropertyValue(kOwnedObjectID, owned, 1));
  EXPECT_EQ(owned.GetUint4(), static_cast<uint32_t>(-1));  // the owner is unregistered
  EXPECT_EQ(t.owner->GetValueCount(kOwnedObjectID), 0);

  CZTValue* const* begin = nullptr;
  CZTValue* const* end = nullptr;
  EXPECT_EQ(t.owner->GetChildRange(begin, end), 3);
  EXPECT_EQ(end - begin, 3);
  EXPECT_EQ((*begin)->GetObject(), t.a1);
  CZTObject leaf;
  EXPECT_EQ(leaf.GetChildRange(begin, end), 0);
  EXPECT_EQ(begin, end);
}

TEST(ZTObjectTreeTest, SetParentMovesTheObjectBetweenOwners) {
  Tree t;
  CZTObject other;
  auto* first = new CZTObject();
  other.AddChild(first, 0, false);

  t.b->SetParent(&other, 1);
  EXPECT_EQ(t.b->GetParent(), &other);
  EXPECT_EQ(other.GetChildAt(1), t.b);
  EXPECT_EQ(other.GetChildAt(2), first);
  EXPECT_EQ(t.owner->GetChildCount(), 2);
  EXPECT_EQ(t.owner->GetChildAt(2), t.a2);
  EXPECT_EQ(t.b->GetValueCount(kZTOObject_Parent), 1);

  EXPECT_TRUE(t.b->DetachFromOwner());
  EXPECT_EQ(t.b->GetParent(), nullptr);
  EXPECT_EQ(other.GetChildCount(), 1);
  EXPECT_TRUE(t.b->DetachFromOwner());  // a tree root: nothing to do
  EXPECT_FALSE(t.b->RemoveParentLink(true, nullptr));
  delete t.b;
}

TEST(ZTObjectTreeTest, AddChildListLinksBothSides) {
  CZTObject owner;
  CZTObject previous;
  std::vector<CZTObject*> children{new CZTObject(), new CZTObject()};
  previous.AddChild(children[1], 0, false);  // names another owner first
  ASSERT_TRUE(owner.AddChildList(children, false));
  EXPECT_EQ(owner.GetChildCount(), 2);
  EXPECT_EQ(children[0]->GetParent(), &owner);
  EXPECT_EQ(children[1]->GetParent(), &owner);
  EXPECT_EQ(children[1]->GetValueCount(kZTOObject_Parent), 1);
  previous.RemovePropertyValueAt(kZTOObject_Child, -1, false);  // owner deletes it
  EXPECT_TRUE(owner.AddChildList({}, false));
}

TEST(ZTObjectTreeTest, FindByCodeScansInOrderWithoutIndex) {
  Tree t;
  EXPECT_EQ(t.owner->FindChild(L"A", false), t.a1);
  EXPECT_EQ(t.owner->FindChild(L"B", false), t.b);
  EXPECT_EQ(t.owner->FindChild(L"C", false), nullptr);
  EXPECT_EQ(t.owner->FindChildInIndex(Code(L"A")), nullptr);  // no index

  t.b->SetDisplayCode(Code(L"Bee"));
  EXPECT_EQ(t.owner->FindChild(L"Bee", false), nullptr);
  EXPECT_EQ(t.owner->FindChild(L"Bee", true), t.b);
  EXPECT_EQ(t.b->GetDisplayCode(false), Code(L"Bee"));
  t.b->SetDisplayCode(CZTStringPool::Empty());
  EXPECT_EQ(t.b->GetDisplayCode(false), CZTStringPool::Empty());
  EXPECT_EQ(t.b->GetDisplayCode(true), Code(L"B"));
}

TEST(ZTObjectTreeTest, ChildIndexFollowsCodesAndChildWrites) {
  Tree t;
  CZTChildIndex* index = t.Index();
  EXPECT_TRUE(t.owner->HasChildIndex());
  EXPECT_EQ(index->CountKey(Code(L"A")), 2u);
  EXPECT_EQ(t.owner->FindChildByCode(Code(L"B"), false), t.b);

  // A code change moves the entry to the new code.
  t.b->SetCode(L"B2");
  EXPECT_EQ(t.owner->FindChildInIndex(Code(L"B2")), t.b);
  EXPECT_EQ(t.owner->FindChildInIndex(Code(L"B")), nullptr);

  // Adding, modifying and removing children keep the index in step.
  auto* c = new CZTObject();
  c->SetCode(L"C");
  t.owner->AddChild(c, 0, false);
  EXPECT_EQ(t.owner->FindChildInIndex(Code(L"C")), c);
  t.owner->RemovePropertyValue(kZTOObject_Child, CZTValue(c), true);
  EXPECT_EQ(t.owner->FindChildInIndex(Code(L"C")), nullptr);
  delete c;
  t.owner->RemovePropertyValueAt(kZTOObject_Child, 1, false);  // a1 leaves the list
  EXPECT_EQ(index->CountKey(Code(L"A")), 1u);
  delete t.a1;

  // With the display flag a child is found by its display string although
  // the index has no entry for it.
  t.a2->SetDisplayCode(Code(L"Shown"));
  EXPECT_EQ(t.owner->FindChildByCode(Code(L"Shown"), false), nullptr);
  EXPECT_EQ(t.owner->FindChildByCode(Code(L"Shown"), true), t.a2);

  t.owner->RemovePropertyValueAt(kZTOObject_Child, -1, false);
  EXPECT_EQ(index->Size(), 0u);
  delete t.b;
  delete t.a2;
}

TEST(ZTObjectTreeTest, MarksRecurseThroughChildren) {
  Tree t;
  auto* grandchild = new CZTObject();
  t.b->AddChild(grandchild, 0, false);
  t.owner->SetMark(3, true);
  for (CZTObject* o : {t.owner.get(), t.a1, t.b, grandchild}) {
    EXPECT_EQ(o->GetObjectFlags() & 0x03E0, 1 << 7);
    EXPECT_TRUE(o->IsMarked(3));
  }
  t.owner->SetMark(7, true);
  EXPECT_EQ(grandchild->GetObjectFlags() & 0x03E0, 1 << 7);
  t.owner->SetMarks(0x11, true);  // marks 1 and 5
  EXPECT_EQ(grandchild->GetObjectFlags() & 0x03E0, (1 << 5) | (1 << 7) | (1 << 9));
  t.owner->SetAllMarks(false);
  EXPECT_EQ(grandchild->GetObjectFlags() & 0x03E0, 0);
}

TEST(ZTObjectTreeTest, CollectingDescendantsAndLeaves) {
  Tree t;
  auto* grandchild = new CZTObject();
  t.b->AddChild(grandchild, 0, false);
  std::vector<CZTObject*> all;
  t.owner->CollectDescendants(all);
  EXPECT_EQ(all, (std::vector<CZTObject*>{t.a1, t.b, grandchild, t.a2}));

  std::vector<CZTObject*> leaves;
  t.owner->GetLeafChildren(leaves, false);
  EXPECT_EQ(leaves, (std::vector<CZTObject*>{t.a1, grandchild, t.a2}));
  CZTObject lone;
  leaves.clear();
  lone.GetLeafChildren(leaves, true);
  EXPECT_EQ(leaves, std::vector<CZTObject*>{&lone});
  EXPECT_EQ(t.owner->FindChildOfClass(0), nullptr);  // children without class never match
}
