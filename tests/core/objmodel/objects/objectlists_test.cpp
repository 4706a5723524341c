// Object list routines, ownership traversal, deletion marking and the
// TempInt stack.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/objectlists.h"
#include "tests/core/objmodel/deletefixture.h"

namespace {

class ObjectListsTest : public DeleteFixture {};

TEST_F(ObjectListsTest, RemoveDuplicatesKeepsFirstOccurrencesAndLeavesTempIntAlone) {
  CZTObject* a = Make(L"a", project);
  CZTObject* b = Make(L"b", project);
  CZTObject* c = Make(L"c", project);
  PushTempInt(a, 42);  // a caller's scratch value must survive
  std::vector<CZTObject*> list{c, a, c, b, a};
  RemoveDuplicatesKeepingOrder(list);
  EXPECT_EQ(list, (std::vector<CZTObject*>{c, a, b}));
  EXPECT_EQ(GetTempInt(a), 42);
  EXPECT_EQ(b->GetValueCount(kTempInt), 0);

  std::vector<CZTObject*> withNull{b, nullptr, b, nullptr};
  RemoveDuplicatesKeepingOrder(withNull);
  EXPECT_EQ(withNull, (std::vector<CZTObject*>{nullptr, b}));
}

TEST_F(ObjectListsTest, FilterKeepsEntriesWhoseConditionHoldsInOrder) {
  CZTObject* a = Make(L"a", project);
  CZTObject* b = Make(L"b", project);
  const std::vector<CZTObject*> start{b, nullptr, a, b};

  std::vector<CZTObject*> unfiltered = start;
  FilterObjectList(unfiltered, nullptr, a, nullptr);
  EXPECT_EQ(unfiltered, start);  // no condition: nulls stay too

  struct Case {
    const wchar_t* condition;
    std::vector<CZTObject*> kept;
  };
  const Case cases[] = {
      {L"ME == OTHER", {a}},        // OTHER is a
      {L"1 == 1", {b, a, b}},       // nulls go whenever there is a condition
      {L"256", {}},                 // a zero low byte does not hold
      {L"ME.NoSuchName", {}},       // an evaluation error does not hold
  };
  for (const Case& c : cases) {
    CZTExpression condition;
    condition.CompileText(c.condition);
    std::vector<CZTObject*> list = start;
    FilterObjectList(list, &condition, a, nullptr);
    EXPECT_EQ(list, c.kept) << std::string(c.condition, c.condition + wcslen(c.condition));
  }
}

TEST_F(ObjectListsTest, TempIntWorksAsAStack) {
  CZTObject* o = Make(L"o", project);
  EXPECT_FALSE(PopTempInt(o));
  EXPECT_EQ(GetTempInt(o), -1);
  PushTempInt(o, 4);
  PushTempInt(o, 7);
  EXPECT_EQ(GetLastTempInt(o), 7);
  EXPECT_TRUE(PopTempInt(o));
  EXPECT_EQ(GetLastTempInt(o), 4);
  EXPECT_TRUE(PopTempInt(o));
  EXPECT_EQ(o->GetValueCount(kTempInt), 0);
  SetTempInt(o, 9);
  SetTempInt(o, 10);
  EXPECT_EQ(o->GetValueCount(kTempInt), 1);
  EXPECT_EQ(GetTempInt(nullptr), -1);
}

TEST_F(ObjectListsTest, OwnershipRoutines) {
  CZTObject* order = Make(L"order", project);
  CZTObject* work = Make(L"work", order);
  CZTObject* other = Make(L"other", project);
  std::vector<CZTObject*> list{work, order, other};
  RemoveOwnedDescendants(list);
  std::sort(list.begin(), list.end());
  std::vector<CZTObject*> expected{order, other};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(list, expected);

  EXPECT_EQ(GetChildPosition(order), 1);
  EXPECT_EQ(GetChildPosition(other), 2);
  EXPECT_EQ(GetChildPosition(project), 1);  // no parent
  EXPECT_TRUE(IsSelfOrDescendant(order, work));
  EXPECT_TRUE(IsSelfOrDescendant(nullptr, nullptr));
  EXPECT_FALSE(IsSelfOrDescendant(work, order));

  std::vector<CZTObject*> owned{order};
  ExpandWithOwnedObjects(owned);
  EXPECT_EQ(owned.size(), 2u);
}

TEST_F(ObjectListsTest, CollectObjectsToDeleteMarksTheOwnedTreeAndClearsTheMarks) {
  CZTObject* x = Make(L"x", project);
  CZTObject* c1 = Make(L"c1", x);
  CZTObject* c2 = Make(L"c2", x);
  std::vector<CZTObject*> list{x};
  std::vector<CZTObject*> marked;
  std::vector<CZTObject*> before;
  CollectObjectsToDelete(list, marked, &before, false, false);
  EXPECT_EQ(marked, (std::vector<CZTObject*>{x, c1, c2}));
  EXPECT_EQ(before, (std::vector<CZTObject*>{x}));
  for (CZTObject* object : {x, c1, c2}) EXPECT_FALSE(IsAboutToBeDeleted(object));

  marked.clear();
  CollectObjectsToDelete(list, marked, nullptr, true, false);
  for (CZTObject* object : {x, c1, c2}) EXPECT_TRUE(IsAboutToBeDeleted(object));
}

TEST_F(ObjectListsTest, MoveLinksToHandsOverLinksWithTheirInverse) {
  CZTObject* oldOne = Make(L"old", project);
  CZTObject* newOne = Make(L"new", project);
  CZTObject* target = Make(L"target", project);
  Befriend(oldOne, target);
  MoveLinksTo(oldOne, newOne);
  EXPECT_EQ(oldOne->GetValueCount(kFriend), 0);
  CZTValue value;
  ASSERT_TRUE(newOne->GetPropertyValue(kFriend, value, 1));
  EXPECT_EQ(value.GetObject(), target);
  ASSERT_TRUE(target->GetPropertyValue(kFriendOf, value, 1));
  EXPECT_EQ(value.GetObject(), newOne);
}

}  // namespace
