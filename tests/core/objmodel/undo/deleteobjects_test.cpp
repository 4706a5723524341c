// Deleting lists of objects: children, pegs and incoming links go with them,
// nothing dangles in the owners or the id tables, and a command run or
// worker threads defer the destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/runningcommand.h"
#include "core/objmodel/root/threadmode.h"
#include "platform/userinterface.h"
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

// What a deletion shows: nothing, or the caption and its three steps.
class RecordingProgress : public zt::UserInterface {
 public:
  int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return IDOK; }
  void BeginProgress(std::wstring_view text, int32_t) override { steps.emplace_back(text); }
  void StepProgress(int32_t) override {}
  void EndProgress() override {}
  void SetStatusText(std::wstring_view text) override { captions.emplace_back(text); }
  void WriteMessageWindow(std::wstring_view) override {}
  std::vector<std::wstring> captions;
  std::vector<std::wstring> steps;
};

CZTObject* g_runningCommandForTest = nullptr;
CZTObject* RunningCommandForTest() { return g_runningCommandForTest; }

TEST_F(DeleteObjectsTest, LongDeletionsShowTheRunningCommandsCaption) {
  auto& pool = CZTStringPool::Instance();
  CZTObject aliased(L"Nightly", kZTOObject);
  aliased.PutPropertyValue(kDisplayString, CZTValue(pool.Intern(L"Nightly plan")), 0);
  aliased.PutPropertyValue(kDisplayAlias, CZTValue(pool.Intern(L"Plan by night")), 0);
  CZTObject shown(L"Weekly", kZTOObject);
  shown.PutPropertyValue(kDisplayString, CZTValue(pool.Intern(L"Weekly plan")), 0);
  CZTObject bare(L"Daily", kZTOObject);

  struct Case {
    size_t count;
    bool showProgress;
    bool silent;
    CZTObject* command;
    const wchar_t* caption;  // null: nothing shown
  };
  const Case cases[] = {
      {10001, true, false, nullptr, L"Deleting Objects"},
      {10001, true, false, &aliased, L"Plan by night"},
      {10001, true, false, &shown, L"Weekly plan"},
      {10001, true, false, &bare, L"Daily"},
      {10000, true, false, nullptr, nullptr},
      {10001, false, false, nullptr, nullptr},
      {10001, true, true, nullptr, nullptr},
  };
  const RunningCommandLookup installed = GetRunningCommandLookup();
  SetRunningCommandLookup(&RunningCommandForTest);
  auto ui = std::make_shared<RecordingProgress>();
  auto previousUi = zt::SetUserInterface(ui);
  const bool wasSilent = zt::IsSilentMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << (c.showProgress ? " shown" : "")
                                      << (c.silent ? " silent" : "") << " "
                                      << (c.caption ? "caption" : "no caption"));
    ui->captions.clear();
    ui->steps.clear();
    g_runningCommandForTest = c.command;
    zt::SetSilentMode(c.silent);
    std::vector<CZTObject*> list;
    for (size_t i = 0; i < c.count; ++i) list.push_back(Make(L"x"));
    EXPECT_TRUE(DeleteObjectList(list, c.showProgress, nullptr));
    if (c.caption == nullptr) {
      EXPECT_TRUE(ui->captions.empty());
      EXPECT_TRUE(ui->steps.empty());
    } else {
      EXPECT_EQ(ui->captions, std::vector<std::wstring>{c.caption});
      EXPECT_EQ(ui->steps, (std::vector<std::wstring>{L"Expanding", L"Removing links", L"Deleting objects"}));
    }
  }
  zt::SetSilentMode(wasSilent);
  zt::SetUserInterface(previousUi);
  SetRunningCommandLookup(installed);
  g_runningCommandForTest = nullptr;
}

TEST_F(DeleteObjectsTest, EmptyAndNullListsDoNothing) {
  EXPECT_TRUE(DeleteObjectList({}, true, nullptr));
  EXPECT_TRUE(DeleteObjectList({nullptr}, true, nullptr));
}

}  // namespace
