// Copying values, subtrees and duplicates between objects, single two-way
// links and pegs.
#include <gtest/gtest.h>

#include <vector>

#include "core/objmodel/objects/objectcopy.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "tests/core/objmodel/deletefixture.h"

namespace {

enum : uint32_t {
  kInts = 50010,     // Int4, several values
  kFixed = 50011,    // Int4, read-only
  kOwned = 50012,    // Object, owns its objects (reverse kOwnedBy)
  kOwnedBy = 50013,  // Object, names the owner
};
constexpr int32_t kOtherClass = 300;  // a plain class of its own

class CopyObjectsTest : public DeleteFixture {
 protected:
  void SetUp() override {
    DeleteFixture::SetUp();
    Plain(L"Code", kZTOObject_Code, kValueTypeSymbol);
    Plain(L"Ints", kInts, kValueTypeInt4);
    Plain(L"Fixed", kFixed, kValueTypeInt4);
    root->GetPropertyDef(kFixed)->SetReadOnly(true);
    Link(L"Owned", kOwned, true, kOwnedBy);
    Link(L"OwnedBy", kOwnedBy, false, kOwned);
    root->LookupOrCreateClassDef(kOtherClass, CZTStringPool::Instance().Intern(L"Other"));
    // Undo finds objects by id, the project included.
    project->SetObjectID(static_cast<int32_t>(project->NewObjectID()));
    root->RegisterObjectID(project);
    SetCommandManager(&manager);
  }
  void TearDown() override {
    manager.Clear();
    SetCommandManager(nullptr);
    DeleteFixture::TearDown();
  }

  CZTObject* Child(const wchar_t* code, CZTObject* parent) { return Make(code, parent); }
  // Undone creations stay, marked deleted, while the redo record holds them.
  bool Gone(int32_t id) {
    CZTObject* object = root->LookupObjectFromObjectID(id);
    return object == nullptr || object->GetStatusFlag() == kDeleted;
  }
  static void SetInts(CZTObject* object, const std::vector<int>& values) {
    object->RemovePropertyValueAt(kInts, -1, false);
    for (int v : values) object->PutPropertyValue(kInts, CZTValue(v), 0);
  }
  static std::vector<int> Ints(CZTObject* object, uint32_t id = kInts) {
    std::vector<CZTValue> values;
    object->GetPropertyValues(id, values);
    std::vector<int> out;
    for (const CZTValue& v : values) out.push_back(v.GetInt4());
    return out;
  }
  static std::vector<CZTObject*> Objects(CZTObject* object, uint32_t id) {
    std::vector<CZTValue> values;
    object->GetPropertyValues(id, values);
    std::vector<CZTObject*> out;
    for (const CZTValue& v : values) out.push_back(v.GetObject());
    return out;
  }

  CZTCommandManager manager;
};

using Objs = std::vector<CZTObject*>;

TEST_F(CopyObjectsTest, CopyPropertyValueReplacesValuesAndMovesReverseLinks) {
  CZTObject* s = Make(L"S", project);
  CZTObject* t = Make(L"T", project);
  CZTObject* a = Make(L"A", project);
  CZTObject* b = Make(L"B", project);
  CZTObject* c = Make(L"C", project);
  Befriend(t, a);
  Befriend(t, b);
  Befriend(s, c);
  Befriend(s, a);
  SetInts(t, {1, 2, 3});
  SetInts(s, {7, 8});

  EXPECT_TRUE(CopyPropertyValue(t, kInts, s, false));
  EXPECT_EQ(Ints(t), (std::vector<int>{7, 8}));
  EXPECT_TRUE(CopyPropertyValue(t, kFriend, s, false));
  EXPECT_EQ(Objects(t, kFriend), (Objs{c, a}));
  EXPECT_EQ(Objects(b, kFriendOf), Objs{});
  EXPECT_EQ(Objects(a, kFriendOf), (Objs{s, t}));  // once, after the source
  EXPECT_EQ(Objects(c, kFriendOf), (Objs{s, t}));
  EXPECT_EQ(Objects(s, kFriend), (Objs{c, a}));  // the source is untouched
}

TEST_F(CopyObjectsTest, CopyPropertyValuesRefusesWithoutChange) {
  CZTObject* s = Make(L"S", project);
  CZTObject* t = Make(L"T", project);
  CZTObject* owned = Make(L"O", nullptr);
  CZTObject* other = Make(L"X", nullptr);
  s->PutPropertyValue(kOwned, CZTValue(owned), 0);
  owned->PutPropertyValue(kOwnedBy, CZTValue(s), 0);
  t->PutPropertyValue(kOwned, CZTValue(other), 0);
  other->PutPropertyValue(kOwnedBy, CZTValue(t), 0);
  s->PutPropertyValue(kFixed, CZTValue(5), 0);
  t->PutPropertyValue(kFixed, CZTValue(1), 0);
  s->PutPropertyValue(kInts, CZTValue(9), 0);
  struct Case {
    uint32_t targetID, sourceID;
    bool force;
  } const cases[] = {
      {kOwned, kOwned, true},               // owns its objects
      {kOwnedBy, kOwnedBy, true},           // its reverse owns them
      {kZTOObject_Parent, kZTOObject_Parent, true},
      {kZTOObject_Child, kZTOObject_Child, true},
      {kFixed, kFixed, false},              // read-only
      {60001, 60001, true},                 // no definition
      {kFriend, 60001, true},               // source property without one
      {kFriend, kOwned, true},              // source property owns
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(CopyPropertyValues(t, c.targetID, s, c.sourceID, c.force)) << c.targetID << "<-" << c.sourceID;
  }
  EXPECT_EQ(Objects(t, kOwned), Objs{other});
  EXPECT_EQ(Objects(other, kOwnedBy), Objs{t});
  EXPECT_EQ(t->GetParent(), project);
  EXPECT_EQ(Ints(t, kFixed), std::vector<int>{1});
  EXPECT_EQ(Objects(t, kFriend), Objs{});

  EXPECT_TRUE(CopyPropertyValues(t, kFixed, s, kFixed, true));
  EXPECT_EQ(Ints(t, kFixed), std::vector<int>{5});
  EXPECT_TRUE(CopyPropertyValues(t, kInts, t, kInts, false));  // onto itself: kept
  EXPECT_EQ(Ints(t), std::vector<int>{});
  EXPECT_TRUE(CopyPropertyValues(s, kInts, s, kInts, false));
  EXPECT_EQ(Ints(s), std::vector<int>{9});
}

TEST_F(CopyObjectsTest, CopyBetweenPropertiesLinksBackThroughTheTargetProperty) {
  CZTObject* s = Make(L"S", project);
  CZTObject* t = Make(L"T", project);
  CZTObject* x = Make(L"X", project);
  Befriend(x, s);  // s holds x in FriendOf
  EXPECT_TRUE(CopyPropertyValues(t, kFriend, s, kFriendOf, false));
  EXPECT_EQ(Objects(t, kFriend), Objs{x});
  EXPECT_EQ(Objects(x, kFriendOf), Objs{t});
  EXPECT_EQ(Objects(x, kFriend), Objs{s});
}

TEST_F(CopyObjectsTest, CopyPropertiesSkipsIdentityOwnedAndExcluded) {
  CZTObject* s = Make(L"S", project);
  CZTObject* t = Make(L"T", project);
  CZTObject* f = Make(L"F", project);
  CZTObject* owned = Make(L"O", nullptr);
  s->PutPropertyValue(kOwned, CZTValue(owned), 0);
  owned->PutPropertyValue(kOwnedBy, CZTValue(s), 0);
  Befriend(s, f);
  SetInts(s, {4, 5});
  s->PutPropertyValue(kFixed, CZTValue(3), 0);
  const int32_t sid = s->GetObjectID();
  const int32_t tid = t->GetObjectID();
  const std::vector<uint32_t> excluded{kFixed};

  EXPECT_TRUE(CopyProperties(t, s, &excluded, true));
  EXPECT_EQ(t->GetObjectID(), tid);
  EXPECT_EQ(s->GetObjectID(), sid);
  EXPECT_EQ(t->GetParent(), project);
  EXPECT_EQ(project->GetChildCount(), 3);
  EXPECT_EQ(t->GetCode(), s->GetCode());
  EXPECT_EQ(Ints(t), (std::vector<int>{4, 5}));
  EXPECT_EQ(Ints(t, kFixed), std::vector<int>{});
  EXPECT_EQ(Objects(t, kOwned), Objs{});
  EXPECT_EQ(Objects(t, kFriend), Objs{f});
  EXPECT_EQ(Objects(f, kFriendOf), (Objs{s, t}));

  EXPECT_TRUE(CopyProperties(t, s, nullptr, false));  // read-only needs force
  EXPECT_EQ(Ints(t, kFixed), std::vector<int>{});
  EXPECT_FALSE(CopyProperties(nullptr, s, nullptr, false));
}

TEST_F(CopyObjectsTest, SetObjectLinkKeepsTheReverseInStep) {
  CZTObject* o = Make(L"O", project);
  CZTObject* a = Make(L"A", project);
  CZTObject* b = Make(L"B", project);
  EXPECT_TRUE(SetObjectLink(o, kFriend, nullptr, kFriendOf));  // nothing to remove
  EXPECT_TRUE(SetObjectLink(o, kFriend, a, kFriendOf));
  EXPECT_EQ(Objects(o, kFriend), Objs{a});
  EXPECT_EQ(Objects(a, kFriendOf), Objs{o});
  EXPECT_TRUE(SetObjectLink(o, kFriend, b, kFriendOf));
  EXPECT_EQ(Objects(o, kFriend), Objs{b});
  EXPECT_EQ(Objects(a, kFriendOf), Objs{});
  EXPECT_EQ(Objects(b, kFriendOf), Objs{o});
  EXPECT_TRUE(SetObjectLink(o, kFriend, nullptr, kFriendOf));
  EXPECT_EQ(Objects(o, kFriend), Objs{});
  EXPECT_EQ(Objects(b, kFriendOf), Objs{});
  EXPECT_FALSE(SetObjectLink(nullptr, kFriend, a, kFriendOf));
  EXPECT_FALSE(SetObjectLink(o, 60001, a, kFriendOf));  // no definition: no half link
  EXPECT_EQ(Objects(a, kFriendOf), Objs{});
}

TEST_F(CopyObjectsTest, CopyPropertiesFromOverwritesByPositionAndKeepsTheRest) {
  CZTObject* s = Make(L"S", project);
  CZTObject* t = Make(L"T", project);
  CZTObject* f = Make(L"F", project);
  CZTObject* owned = Make(L"O", nullptr);
  s->PutPropertyValue(kOwned, CZTValue(owned), 0);
  owned->PutPropertyValue(kOwnedBy, CZTValue(s), 0);
  CZTObject* g = Make(L"G", project);
  CZTObject* h = Make(L"H", project);
  Befriend(s, f);
  Befriend(t, g);
  Befriend(t, h);
  SetInts(s, {7});
  SetInts(t, {1, 2, 3});
  EXPECT_TRUE(t->CopyPropertiesFrom(s, false, false));
  EXPECT_EQ(Ints(t), (std::vector<int>{7, 2, 3}));
  EXPECT_EQ(Objects(t, kFriend), (Objs{f, h}));
  EXPECT_EQ(Objects(f, kFriendOf), (Objs{s, t}));
  EXPECT_EQ(Objects(g, kFriendOf), Objs{});  // replaced: no back link left
  EXPECT_EQ(Objects(h, kFriendOf), Objs{t});
  EXPECT_EQ(Objects(t, kOwned), Objs{});
  EXPECT_EQ(t->GetParent(), project);
}

TEST_F(CopyObjectsTest, DuplicateCopiesValuesAndOwnedObjectsAndUndoes) {
  CZTObject* x = Make(L"X", project);
  CZTObject* f = Make(L"F", project);
  CZTObject* owned = Make(L"O", nullptr);
  x->PutPropertyValue(kOwned, CZTValue(owned), 0);
  owned->PutPropertyValue(kOwnedBy, CZTValue(x), 0);
  SetInts(owned, {11});
  Befriend(x, f);
  SetInts(x, {1, 2});

  CZTObject* copy = x->Duplicate(nullptr, true, false);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, x);
  const int32_t copyID = copy->GetObjectID();
  EXPECT_NE(copyID, x->GetObjectID());
  EXPECT_EQ(copy->GetCode(), x->GetCode());
  EXPECT_EQ(copy->GetClassNumber(), x->GetClassNumber());
  EXPECT_EQ(Ints(copy), (std::vector<int>{1, 2}));
  EXPECT_EQ(Objects(copy, kFriend), Objs{f});  // links are shared
  EXPECT_EQ(Objects(f, kFriendOf), (Objs{x, copy}));
  const Objs copiedOwned = Objects(copy, kOwned);  // owned objects are not
  ASSERT_EQ(copiedOwned.size(), 1u);
  ASSERT_NE(copiedOwned[0], nullptr);
  EXPECT_NE(copiedOwned[0], owned);
  EXPECT_EQ(copiedOwned[0]->GetCode(), owned->GetCode());
  EXPECT_EQ(Ints(copiedOwned[0]), std::vector<int>{11});
  EXPECT_EQ(Objects(copiedOwned[0], kOwnedBy), Objs{copy});
  const int32_t copiedOwnedID = copiedOwned[0]->GetObjectID();
  EXPECT_EQ(Objects(owned, kOwnedBy), Objs{x});

  while (manager.CanUndo()) manager.Undo();
  EXPECT_TRUE(Gone(copyID));
  EXPECT_TRUE(Gone(copiedOwnedID));
  EXPECT_EQ(Objects(f, kFriendOf), Objs{x});
  EXPECT_EQ(Objects(x, kFriend), Objs{f});
  EXPECT_EQ(Objects(x, kOwned), Objs{owned});
  EXPECT_EQ(Ints(x), (std::vector<int>{1, 2}));
}

TEST_F(CopyObjectsTest, DuplicateWithoutClassIsNull) {
  CZTObject loose;
  loose.SetClassDef(nullptr);
  EXPECT_EQ(loose.Duplicate(nullptr, false, false), nullptr);
}

class CopyTreeTest : public CopyObjectsTest {
 protected:
  void SetUp() override {
    CopyObjectsTest::SetUp();
    source = Make(L"Src", project);
    a = Child(L"A", source);
    b = root->CreateObject(L"B", kOtherClass, true, true);
    ASSERT_NE(b, nullptr);
    CZTObject::LinkChild(source, b);
    c = Child(L"C", source);
    grandchild = Child(L"A1", a);
    SetInts(source, {3});
    SetInts(grandchild, {8, 9});
    target = Make(L"Dst", project);
  }
  void ExpectCopiedTree() {
    ASSERT_EQ(target->GetChildCount(), 3);
    const wchar_t* codes[] = {L"A", L"B", L"C"};
    const int32_t classes[] = {kZTOObject, kOtherClass, kZTOObject};
    for (int32_t i = 0; i < 3; ++i) {
      CZTObject* child = target->GetChildAt(i + 1);
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(child->GetCode(), CZTStringPool::Instance().Intern(codes[i]));
      EXPECT_EQ(child->GetClassNumber(), classes[i]);
      EXPECT_EQ(child->GetParent(), target);
      EXPECT_NE(child, source->GetChildAt(i + 1));
      EXPECT_TRUE(Resolves(child->GetObjectID()));
    }
    CZTObject* copiedA = target->GetChildAt(1);
    ASSERT_EQ(copiedA->GetChildCount(), 1);
    EXPECT_EQ(Ints(copiedA->GetChildAt(1)), (std::vector<int>{8, 9}));
    EXPECT_EQ(Ints(target), std::vector<int>{3});
    EXPECT_EQ(source->GetChildCount(), 3);
    EXPECT_EQ(a->GetChildCount(), 1);
  }

  CZTObject* source = nullptr;
  CZTObject* a = nullptr;
  CZTObject* b = nullptr;
  CZTObject* c = nullptr;
  CZTObject* grandchild = nullptr;
  CZTObject* target = nullptr;
};

TEST_F(CopyTreeTest, CopiesChildrenInOrderWithCodesClassesAndValues) {
  EXPECT_TRUE(target->CopyTreeFrom(source, false));
  ExpectCopiedTree();
  EXPECT_FALSE(manager.CanUndo());
}

TEST_F(CopyTreeTest, UndoableCopyUndoesToTheStartState) {
  EXPECT_TRUE(target->CopyTreeFrom(source, true));
  ExpectCopiedTree();
  std::vector<int32_t> ids;
  for (int32_t i = 1; i <= 3; ++i) ids.push_back(target->GetChildAt(i)->GetObjectID());
  while (manager.CanUndo()) manager.Undo();
  EXPECT_EQ(target->GetChildCount(), 0);
  EXPECT_EQ(Ints(target), std::vector<int>{});
  for (int32_t id : ids) EXPECT_TRUE(Gone(id));
  EXPECT_EQ(source->GetChildCount(), 3);
}

TEST_F(CopyTreeTest, RefusesACopyIntoItsOwnSubtree) {
  EXPECT_FALSE(a->CopyTreeFrom(source, false));
  EXPECT_FALSE(source->CopyTreeFrom(source, false));
  EXPECT_FALSE(target->CopyTreeFrom(nullptr, false));
  EXPECT_EQ(a->GetChildCount(), 1);
  EXPECT_EQ(source->GetChildCount(), 3);
}

class CreatePegTest : public CopyObjectsTest {
 protected:
  void SetUp() override {
    CopyObjectsTest::SetUp();
    // The peg class proper belongs to the business objects; its link part
    // is all a peg needs here.
    if (!CZTObjectFactory::IsClassAvailable(kZTBPeg)) {
      CZTObjectFactory::RegisterClass(
          kZTBPeg, "CZTBPeg", [](const wchar_t*, int32_t) -> CZTObject* { return new CZTLinkObject(); },
          [](InternedString, int32_t) -> CZTObject* { return new CZTLinkObject(); });
    }
  }
};

TEST_F(CreatePegTest, LinksBothEndsAndUndoRemovesIt) {
  CZTObject* left = Make(L"L", project);
  CZTObject* right = Make(L"R", project);
  CZTObject* peg = left->CreatePeg(right, nullptr, true);
  ASSERT_NE(peg, nullptr);
  auto* link = dynamic_cast<CZTLinkObject*>(peg);
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(peg->HasEmptyCode());
  EXPECT_EQ(link->GetLeftInstruction(), left);
  EXPECT_EQ(link->GetRightInstruction(), right);
  EXPECT_EQ(Objects(left, kZTOObject_RightPeg), Objs{peg});
  EXPECT_EQ(Objects(right, kZTOObject_LeftPeg), Objs{peg});
  const int32_t id = peg->GetObjectID();
  EXPECT_TRUE(Resolves(id));

  while (manager.CanUndo()) manager.Undo();
  EXPECT_TRUE(Gone(id));
  EXPECT_EQ(Objects(left, kZTOObject_RightPeg), Objs{});
  EXPECT_EQ(Objects(right, kZTOObject_LeftPeg), Objs{});
  EXPECT_EQ(left->CreatePeg(nullptr, nullptr, false), nullptr);
}

}  // namespace
