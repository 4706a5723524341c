// Deleting lists of objects: children, pegs and incoming links go with them,
// nothing dangles in the owners or the id tables, and a command run or
// worker threads defer the destruction.
#include <gtest/gtest.h>

#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/threadmode.h"
#include "tests/core/objmodel/deletefixture.h"

namespace {

class DeleteObjectsTest : public DeleteFixture {};

TEST_F(DeleteObjectsTest, DeletesChildrenAndCutsIncomingLinks) {
  CZTObject* owner = Make(L"owner", project);
  CZTObject* x = Make(L"x", owner);
  CZTObject* c1 = Make(L"c1", x);
  CZTObject* c2 = Make(L"c2", x);
  CZTObject* keep = Make(L"keep", owner);
  CZTObject* survivor = Make(L"survivor", project);
  Befriend(survivor, x);
  Befriend(survivor, c1);
  Befriend(x, survivor);
  const int32_t ids[] = {x->GetObjectID(), c1->GetObjectID(), c2->GetObjectID()};

  EXPECT_TRUE(DeleteObjectList({x}, false, nullptr));

  ASSERT_EQ(owner->GetChildCount(), 1);
  EXPECT_EQ(owner->GetChildAt(1), keep);
  EXPECT_EQ(survivor->GetValueCount(kFriend), 0);
  EXPECT_EQ(survivor->GetValueCount(kFriendOf), 0);
  for (int32_t id : ids) EXPECT_FALSE(Resolves(id)) << id;
  EXPECT_TRUE(Resolves(keep->GetObjectID()));
}

TEST_F(DeleteObjectsTest, ExcludedReverseKeepsItsBackLinks) {
  CZTObject* x = Make(L"x", project);
  CZTObject* survivor = Make(L"survivor", project);
  Befriend(x, survivor);  // survivor holds x in FriendOf
  const std::vector<uint32_t> excluded{kFriendOf};
  // Unlinking alone shows the effect without leaving a dangling pointer.
  x->UnlinkForDeletion(false, &excluded);
  EXPECT_EQ(survivor->GetValueCount(kFriendOf), 1);
  EXPECT_EQ(x->GetValueCount(kFriend), 0);  // its own side goes in any case
  survivor->RemovePropertyValueAt(kFriendOf, -1, false);
}

TEST_F(DeleteObjectsTest, CollectsDependentsThroughTheOwningListThenLeftPegs) {
  CZTObject* x = Make(L"x", project);
  CZTObject* c1 = Make(L"c1", x);
  CZTObject* g = Make(L"g", c1);
  CZTObject* c2 = Make(L"c2", x);
  CZTObject* left = Make(L"left", project);
  CZTLinkObject* in = Peg(left, x);
  std::vector<CZTObject*> out;
  x->CollectDependentObjects(out);
  EXPECT_EQ(out, (std::vector<CZTObject*>{c1, c2, g, in}));
}

TEST_F(DeleteObjectsTest, WorkWithPegsTakesRightPegsAndLeavesLeftObjectsClean) {
  CZTObject* left = Make(L"left", project);
  CZTObject* work = Make(L"work", project);
  CZTObject* right = Make(L"right", project);
  CZTLinkObject* in = Peg(left, work);
  CZTLinkObject* out = Peg(work, right);
  const int32_t pegIDs[] = {in->GetObjectID(), out->GetObjectID()};

  EXPECT_TRUE(DeleteObjectList({work}, false, nullptr));

  EXPECT_EQ(left->GetValueCount(kZTOObject_RightPeg), 0);
  EXPECT_EQ(right->GetValueCount(kZTOObject_LeftPeg), 0);
  for (int32_t id : pegIDs) EXPECT_FALSE(Resolves(id));
  EXPECT_EQ(project->GetChildCount(), 2);
}

TEST_F(DeleteObjectsTest, OwnerAndChildListedTogetherAreDestroyedOnce) {
  CZTObject* x = Make(L"x", project);
  CZTObject* child = Make(L"child", x);
  const int32_t childID = child->GetObjectID();
  // Both orders: the list is sorted by address inside.
  EXPECT_TRUE(DeleteObjectList({child, x, child}, false, nullptr));
  EXPECT_FALSE(Resolves(childID));
  EXPECT_EQ(project->GetChildCount(), 0);
}

TEST_F(DeleteObjectsTest, CommandRunUnlinksAndQueuesUntilTheRunEnds) {
  CZTObject* x = Make(L"x", project);
  CZTObject* survivor = Make(L"survivor", project);
  Befriend(survivor, x);
  const int32_t id = x->GetObjectID();

  root->SetEditMode(kEditMode_CommandRun);
  EXPECT_TRUE(DeleteObjectList({x}, false, nullptr));
  EXPECT_TRUE(Resolves(id));  // still in memory and in the tree
  EXPECT_EQ(x->GetParent(), project);
  EXPECT_EQ(survivor->GetValueCount(kFriend), 0);
  EXPECT_EQ(root->GetQueuedDeletionCount(), 1u);
  EXPECT_TRUE(root->DeleteQueuedObjects());  // refused during the run
  EXPECT_TRUE(Resolves(id));

  root->SetEditMode(kEditMode_Idle);
  EXPECT_TRUE(root->DeleteQueuedObjects());
  EXPECT_EQ(root->GetQueuedDeletionCount(), 0u);
  EXPECT_FALSE(Resolves(id));
  EXPECT_EQ(project->GetChildCount(), 1);
}

TEST_F(DeleteObjectsTest, RemovedPegIsQueuedDuringACommandRun) {
  CZTObject* left = Make(L"left", project);
  CZTObject* right = Make(L"right", project);
  CZTLinkObject* peg = Peg(left, right);
  root->SetEditMode(kEditMode_CommandRun);
  EXPECT_TRUE(left->RemovePeg(peg));
  EXPECT_EQ(peg->GetStatusFlag(), kDeleted);
  EXPECT_EQ(peg->GetLeftInstruction(), nullptr);
  EXPECT_EQ(right->GetValueCount(kZTOObject_LeftPeg), 0);
  EXPECT_EQ(root->GetQueuedDeletionCount(), 1u);
  root->SetEditMode(kEditMode_Idle);
  root->DeleteQueuedObjects();
  EXPECT_EQ(root->GetQueuedDeletionCount(), 0u);
}

TEST_F(DeleteObjectsTest, MultiThreadModeMarksAndQueuesEverything) {
  CZTObject* x = Make(L"x", project);
  CZTObject* child = Make(L"child", x);
  SetMultiThreadMode(true);
  EXPECT_TRUE(DeleteObjectList({x}, false, nullptr));
  SetMultiThreadMode(false);
  EXPECT_EQ(x->GetStatusFlag(), kDeleted);
  EXPECT_EQ(child->GetStatusFlag(), kDeleted);
  EXPECT_EQ(root->GetQueuedDeletionCount(), 1u);
  root->SetEditMode(kEditMode_Idle);
  root->DeleteQueuedObjects();
  EXPECT_EQ(project->GetChildCount(), 0);
}

TEST_F(DeleteObjectsTest, EmptyAndNullListsDoNothing) {
  EXPECT_TRUE(DeleteObjectList({}, true, nullptr));
  EXPECT_TRUE(DeleteObjectList({nullptr}, true, nullptr));
}

}  // namespace
